#include "program/core/editions/DwellingConversion.h"

#include <array>

namespace ampleton::editions {

namespace {

struct EntryLoad {
    int entry;
    LoadKind kind;
    bool motor;
};

// The dwelling window's entries that are one load each, in the window's order.
constexpr std::array<EntryLoad, 14> kEntryLoads = {{
    {ampleton::HeatingLoad, LoadKind::Heating, false},
    {ampleton::CoolingLoad, LoadKind::Cooling, false},
    {ampleton::Cooktop, LoadKind::Cooking, false},
    {ampleton::Range, LoadKind::Cooking, false},
    {ampleton::WallOven, LoadKind::Cooking, false},
    {ampleton::Dryer, LoadKind::Dryer, false},
    {ampleton::WaterHeater, LoadKind::Appliance, false},
    {ampleton::AtticFan, LoadKind::Appliance, true},
    {ampleton::Compactor, LoadKind::Appliance, true},
    {ampleton::Dishwasher, LoadKind::Appliance, false},
    {ampleton::Disposal, LoadKind::Appliance, true},
    {ampleton::Jacuzzi, LoadKind::Appliance, true},
    {ampleton::SumpPump, LoadKind::Appliance, true},
    {ampleton::WellPump, LoadKind::Appliance, true},
}};

// Heat types 0..3 of the dwelling window's list.
constexpr std::array<HeatingArrangement, 4> kArrangementOfHeatType = {
    HeatingArrangement::ThermalStorage, HeatingArrangement::Central,
    HeatingArrangement::FewerThanFour, HeatingArrangement::FourOrMore};

std::string nameOr(const std::string& name, int entry) {
    return name.empty() ? std::string(kEntryCaptions[std::size_t(entry)]) : name;
}

} // namespace

Project projectFromDwelling(const DwellingInput& input, Edition edition) {
    const EntryValues values = readEntryValues(input);
    Project p;
    p.edition = edition;
    p.floorArea = values[ampleton::FloorArea];
    p.smallApplianceCircuits = values[ampleton::SmallApplianceCircuits];
    p.laundryCircuits = values[ampleton::LaundryCircuits];

    auto add = [&](int entry, LoadKind kind, std::string name) -> Load* {
        if (values[std::size_t(entry)] == 0)
            return nullptr;
        Load& load = p.loads.emplace_back();
        load.kind = kind;
        load.name = std::move(name);
        load.va = values[std::size_t(entry)];
        return &load;
    };
    for (const EntryLoad& e : kEntryLoads) {
        Load* load = add(e.entry, e.kind, std::string(kEntryCaptions[std::size_t(e.entry)]));
        if (!load)
            continue;
        load->motor = e.motor;
        // No heat type selected: central, the arrangement a project takes by default.
        if (e.kind == LoadKind::Heating && input.heatType >= 0 &&
            input.heatType < int(kArrangementOfHeatType.size()))
            load->arrangement = kArrangementOfHeatType[std::size_t(input.heatType)];
    }
    // The two named appliances: fastened in place unless marked portable.
    const std::pair<int, const OtherAppliance*> others[] = {
        {ampleton::OtherAppliance1, &input.otherApp1},
        {ampleton::OtherAppliance2, &input.otherApp2}};
    for (const auto& [entry, app] : others)
        if (Load* load =
                add(entry,
                    app->isPortable() && !app->isFixed() ? LoadKind::Portable : LoadKind::Appliance,
                    nameOr(app->name, entry)))
            load->motor = app->isMotor();
    if (Load* load = add(ampleton::OtherLighting, LoadKind::Lighting,
                         nameOr(input.otherLighting.name, ampleton::OtherLighting)))
        load->continuous = input.otherLighting.isContinuous();
    return p;
}

} // namespace ampleton::editions
