// An existing dwelling: 220.83 (A) without and (B) with new heating or air conditioning.
#include "program/core/editions/Format.h"
#include "program/core/editions/MethodSteps_p.h"

#include <algorithm>

namespace ampleton::editions {

using namespace detail;

namespace {

constexpr double kFullDemandUpTo = 8000;

bool isHeatingOrCooling(const Load& l) {
    return l.kind == LoadKind::Heating || l.kind == LoadKind::Cooling ||
           l.kind == LoadKind::HeatPump;
}

LoadList heatingBy(const LoadList& heating, std::initializer_list<HeatingArrangement> which) {
    LoadList out;
    for (const Load* l : heating)
        if (std::find(which.begin(), which.end(), l->arrangement) != which.end())
            out.push_back(l);
    return out;
}

// 220.83(A): existing heating and air conditioning join the other loads at nameplate.
double addHeatingCoolingWithOtherLoads(Trail& trail, const Project& p, const LoadList& heating) {
    const LoadList heatPumps = loadsOf(p, LoadKind::HeatPump);
    const LoadList cooling = loadsOf(p, LoadKind::Cooling);
    const LoadList counted =
        heatingBy(heating, {HeatingArrangement::Central, HeatingArrangement::FewerThanFour,
                            HeatingArrangement::FourOrMore});
    if (counted.empty() && heatPumps.empty() && cooling.empty())
        return 0;
    double va = nameplateSum(counted) + nameplateSum(cooling);
    for (const Load* hp : heatPumps)
        va += hp->va + hp->supplementaryVa;
    trail.detail(StepId::ExistingHeatingCooling, section::kExistingA,
                 "Heating and air conditioning at nameplate: " +
                     howMany(counted.size(), "space heating load", "space heating loads") + ", " +
                     howMany(cooling.size(), "air conditioner", "air conditioners") + ", " +
                     howMany(heatPumps.size(), "heat pump", "heat pumps") +
                     " (compressor and supplementary heat)",
                 va, Reading::ExistingHeatingCoolingIncluded);
    return va;
}

// 220.83(B): the larger connected load of air conditioning or space heating, at 100 %; four or
// more separately controlled units go with the other loads.
double addLargerOfHeatingOrCooling(Trail& trail, const Project& p, const LoadList& heating) {
    const LoadList heatPumps = loadsOf(p, LoadKind::HeatPump);
    const LoadList cooling = loadsOf(p, LoadKind::Cooling);
    const LoadList heatingAtFull =
        heatingBy(heating, {HeatingArrangement::Central, HeatingArrangement::FewerThanFour});
    double coolingVa = nameplateSum(cooling);
    double heatingVa = nameplateSum(heatingAtFull);
    for (const Load* hp : heatPumps) {
        coolingVa += hp->va;
        heatingVa += heatPumpHeating(*hp);
    }
    if (!cooling.empty() || !heatPumps.empty())
        trail.detail(StepId::CoolingSide, section::kExistingB,
                     "Air conditioning: " +
                         howMany(cooling.size(), "air conditioner", "air conditioners") + " and " +
                         howMany(heatPumps.size(), "heat-pump compressor", "heat-pump compressors"),
                     coolingVa);
    if (!heatingAtFull.empty() || !heatPumps.empty())
        trail.detail(StepId::HeatingSide, section::kExistingB,
                     "Space heating: " +
                         howMany(heatingAtFull.size(), "central or fewer-than-four-unit load",
                                 "central or fewer-than-four-unit loads") +
                         " and " + heatPumpsHeatingText(heatPumps),
                     heatingVa);
    trail.counted(StepId::HeatingCooling, section::kExistingB,
                  std::string("The larger connected load of air conditioning or space heating, "
                              "but not both, at 100 %: ") +
                      (heatingVa > coolingVa ? "space heating" : "air conditioning"),
                  std::max(heatingVa, coolingVa));

    const LoadList fourOrMore = heatingBy(heating, {HeatingArrangement::FourOrMore});
    if (fourOrMore.empty())
        return 0;
    trail.detail(StepId::FourOrMoreSelection, section::kExistingB,
                 "Space heating of four or more separately controlled units: " +
                     formatVa(nameplateSum(fourOrMore)) + " with the other loads",
                 nameplateSum(fourOrMore), Reading::FourOrMoreUnitsWithOtherLoads);
    return nameplateSum(fourOrMore);
}

} // namespace

std::string_view existingMethodSection(ExistingMethod method) {
    return method == ExistingMethod::WithoutNewHeatingCooling ? section::kExistingA
                                                              : section::kExistingB;
}

ExistingResult existingDwellingMethod(const Project& p, const ExistingService& existing) {
    const EditionRules& rules = rulesOf(p.edition);
    ExistingResult r;
    r.existingRating = existing.serviceRating;
    r.method =
        std::any_of(p.loads.begin(), p.loads.end(),
                    [](const Load& l) { return l.counts() && l.isNew && isHeatingOrCooling(l); })
            ? ExistingMethod::WithNewHeatingCooling
            : ExistingMethod::WithoutNewHeatingCooling;
    const std::string_view base = existingMethodSection(r.method);

    Trail trail;
    // The floor area as 220.82(B)(1) has it; only where the edition counts garages is that a
    // reading.
    const auto areaReading = rules.garageArea == GarageArea::Included
                                 ? std::optional(Reading::ExistingFloorArea)
                                 : std::nullopt;
    double load = addNameplateLoads(trail, p, rules, base, areaReading);
    const LoadList heating = loadsOf(p, LoadKind::Heating);
    load += r.method == ExistingMethod::WithoutNewHeatingCooling
                ? addHeatingCoolingWithOtherLoads(trail, p, heating)
                : addLargerOfHeatingOrCooling(trail, p, heating);
    trail.detail(StepId::GeneralLoad, base,
                 r.method == ExistingMethod::WithoutNewHeatingCooling ? "Load" : "Other loads",
                 load);
    addFortyPercentDemand(
        trail, base,
        r.method == ExistingMethod::WithoutNewHeatingCooling ? "Load demand" : "Other loads demand",
        load, kFullDemandUpTo);

    const LoadList storage = heatingBy(heating, {HeatingArrangement::ThermalStorage});
    if (!storage.empty())
        trail.counted(StepId::ThermalStorage, base,
                      "Thermal storage heating: " + formatVa(nameplateSum(storage)),
                      nameplateSum(storage), Reading::ThermalStorageAtFull);

    r.result = finishMethod(trail, rules, base, {}, existing.serviceRating);
    r.fits = double(r.result.service.amperes) <= existing.serviceRating;
    return r;
}

} // namespace ampleton::editions
