#include "program/core/editions/CookingDemand.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/MethodSteps_p.h"

#include <algorithm>

namespace ampleton::editions::detail {

void Trail::detail(StepId id, std::string_view section, std::string text, std::optional<double> va,
                   std::optional<Reading> reading) {
    if (reading) {
        if (!text.empty() && text.back() != '.')
            text += '.';
        text.append(" ").append(readingText(*reading));
    }
    steps_.push_back({id, std::string(section), std::move(text), va, false, reading});
}

void Trail::counted(StepId id, std::string_view section, std::string text, double va,
                    std::optional<Reading> reading) {
    detail(id, section, std::move(text), va, reading);
    steps_.back().counted = true;
    net_ += va;
}

LoadList loadsWhere(const Project& project, bool (*keep)(const Load&), Which which) {
    LoadList list;
    for (const Load& load : project.loads)
        if (load.counts() && keep(load) && (which == Which::All || load.isNew))
            list.push_back(&load);
    return list;
}

LoadList loadsOf(const Project& project, LoadKind kind, Which which) {
    LoadList list;
    for (const Load& load : project.loads)
        if (load.counts() && load.kind == kind && (which == Which::All || load.isNew))
            list.push_back(&load);
    return list;
}

double nameplateSum(const LoadList& loads) {
    double sum = 0;
    for (const Load* load : loads)
        sum += load->va;
    return sum;
}

std::string howMany(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string areaText(double ft2) {
    return formatNumber(ft2) + " ft²";
}

double heatPumpHeating(const Load& hp) {
    return hp.interlocked ? std::max(hp.va, hp.supplementaryVa) : hp.va + hp.supplementaryVa;
}

std::string heatPumpsHeatingText(const LoadList& heatPumps) {
    const auto interlocked = std::size_t(std::count_if(
        heatPumps.begin(), heatPumps.end(), [](const Load* hp) { return hp->interlocked; }));
    const std::size_t free = heatPumps.size() - interlocked;
    std::string text;
    if (free || !interlocked)
        text =
            howMany(free, "heat pump", "heat pumps") + ", compressor and supplementary heat added";
    if (interlocked)
        text += (text.empty() ? "" : " and ") +
                howMany(interlocked, "interlocked heat pump", "interlocked heat pumps") +
                ", the larger of compressor and supplementary heat";
    return text;
}

HeatingCoolingSides heatingCoolingSides(const Project& project, Which which) {
    HeatingCoolingSides s;
    s.heating = loadsOf(project, LoadKind::Heating, which);
    s.cooling = loadsOf(project, LoadKind::Cooling, which);
    s.heatPumps = loadsOf(project, LoadKind::HeatPump, which);
    s.heatingVa = nameplateSum(s.heating);
    s.coolingVa = nameplateSum(s.cooling);
    for (const Load* hp : s.heatPumps) {
        s.heatingVa += heatPumpHeating(*hp);
        s.coolingVa += hp->va;
    }
    return s;
}

void addNoncoincidentSteps(Trail& trail, const HeatingCoolingSides& s) {
    if (!s.any())
        return;
    std::string heating =
        "Heating side: " + howMany(s.heating.size(), "space heating load", "space heating loads") +
        " at 100 %";
    if (!s.heatPumps.empty())
        heating += " and " + heatPumpsHeatingText(s.heatPumps);
    trail.detail(StepId::HeatingSide, section::kHeating, heating, s.heatingVa);
    std::string cooling =
        "Cooling side: " + howMany(s.cooling.size(), "air conditioner", "air conditioners");
    if (!s.heatPumps.empty())
        cooling +=
            " and " + howMany(s.heatPumps.size(), "heat-pump compressor", "heat-pump compressors");
    trail.detail(StepId::CoolingSide, section::kAirConditioning, cooling + " at 100 %",
                 s.coolingVa);
    trail.counted(StepId::HeatingCooling, section::kNoncoincident,
                  std::string("Heating and cooling are noncoincident: ") +
                      (s.heatingCounted()          ? "the heating side is larger and counts"
                       : s.coolingVa > s.heatingVa ? "the cooling side is larger and counts"
                                                   : "equal sides; the cooling side counts"),
                  std::max(s.heatingVa, s.coolingVa));
}

void addDryerSteps(Trail& trail, const LoadList& dryers, Reading laundryReading) {
    LoadList own, onLaundry;
    for (const Load* d : dryers)
        (d->onLaundryCircuit ? onLaundry : own).push_back(d);
    if (!own.empty()) {
        double sum = 0;
        for (const Load* d : own)
            sum += std::max(kDryerMinimumVa, d->va);
        trail.counted(StepId::Dryers, section::kDryers,
                      "Clothes dryers: " + howMany(own.size(), "dryer", "dryers") + ", each at " +
                          formatVa(kDryerMinimumVa) + " or its nameplate, whichever is larger",
                      sum);
    }
    if (!onLaundry.empty())
        trail.detail(
            StepId::DryerOnLaundryCircuit,
            std::string(section::kDryers) + ", " + std::string(section::kLaundryCircuits),
            "Dryers on the laundry circuit: " + howMany(onLaundry.size(), "dryer", "dryers") +
                " of " + formatVa(nameplateSum(onLaundry)) + " nameplate, 0 VA",
            0, laundryReading);
}

void addEvseSteps(Trail& trail, const LoadList& chargers, const EditionRules& rules,
                  std::optional<Reading> nameplateReading) {
    if (chargers.empty())
        return;
    const std::string what = "EV chargers: " + howMany(chargers.size(), "EVSE", "EVSE");
    if (rules.evse == EvseRule::AtLeastMinimum7200VA) {
        double sum = 0;
        for (const Load* c : chargers)
            sum += std::max(kEvseMinimumVa, c->va);
        trail.counted(StepId::Evse, rules.evseSection,
                      what + ", each at 7,200 VA or its nameplate, whichever is larger", sum);
    } else {
        trail.counted(StepId::Evse, rules.evseSection, what + " at nameplate, 100 %",
                      nameplateSum(chargers), nameplateReading);
    }
}

namespace {

std::string columnCText(const ColumnCDemand& c) {
    std::string text = "Column C for " + howMany(std::size_t(c.count), "appliance", "appliances") +
                       ", " + formatVa(c.tableVa);
    if (c.increasePercent > 0)
        text += c.equalRatings
                    ? " + " + std::to_string(c.increasePercent) +
                          " % for the rating over 12 kW (Note 1)"
                    : " + " + std::to_string(c.increasePercent) +
                          " % for the average rating over 12 kW, ratings under 12 kW counted as "
                          "12 kW (Note 2)";
    return text;
}

std::string note3Text(const CookingDemand& d) {
    std::vector<std::string> parts;
    if (d.columnACount > 0)
        parts.push_back(howMany(std::size_t(d.columnACount), "appliance", "appliances") +
                        " under 3½ kW, " + formatVa(d.columnASum) + " at " +
                        std::to_string(d.columnAPercent) + " % (Column A)");
    if (d.columnBCount > 0)
        parts.push_back(howMany(std::size_t(d.columnBCount), "appliance", "appliances") +
                        " of 3½ to 8¾ kW, " + formatVa(d.columnBSum) + " at " +
                        std::to_string(d.columnBPercent) + " % (Column B)");
    if (d.note3ColumnC.count > 0)
        parts.push_back("over 8¾ kW by " + columnCText(d.note3ColumnC));
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

} // namespace

void addCookingSteps(Trail& trail, const LoadList& cooking) {
    std::vector<double> ratings;
    for (const Load* load : cooking)
        ratings.push_back(load->va);
    const CookingDemand d = cookingDemand(ratings);
    if (d.tableCount + d.nameplateCount == 0)
        return;
    if (d.waysDiffer()) {
        trail.detail(StepId::CookingColumnC, section::kCooking,
                     "Column C way: " + columnCText(d.columnC) +
                         (d.columnC.equalRatings && d.columnC.count > 1
                              ? ""
                              : ", every rating under 12 kW counted as 12 kW"),
                     d.columnC.demand);
        trail.detail(StepId::CookingNote3, section::kCooking, "Note 3 way: " + note3Text(d),
                     d.note3);
    }
    std::string text = "Cooking appliances: ";
    if (d.tableCount > 0) {
        text += howMany(std::size_t(d.tableCount), "appliance", "appliances") +
                " over 1¾ kW by Table 220.55, ";
        if (!d.waysDiffer())
            text += columnCText(d.columnC);
        else if (d.note3Counted)
            text += "the Note 3 way, lower than Column C";
        else
            text += "Column C, lower than the Note 3 way";
    }
    if (d.nameplateCount > 0)
        text += std::string(d.tableCount > 0 ? "; " : "") +
                howMany(std::size_t(d.nameplateCount), "appliance", "appliances") +
                " of 1¾ kW or less or over 27 kW at nameplate, " + formatVa(d.nameplateVa);
    trail.counted(StepId::Cooking, section::kCooking, text, d.demand);
}

double addGeneralLoads(Trail& trail, const Project& p, const GeneralLoadSections& sections,
                       double area, std::string_view areaNote, std::optional<Reading> areaReading) {
    trail.detail(
        StepId::GeneralLighting, sections.lighting,
        "General lighting and general-use receptacles: " + formatNumber(kGeneralLightingVaPerFt2) +
            " VA/ft² × " + areaText(area) + std::string(areaNote),
        kGeneralLightingVaPerFt2 * area, areaReading);
    trail.detail(StepId::SmallApplianceCircuits, sections.smallAppliance,
                 "Small-appliance branch circuits: " + std::to_string(p.smallApplianceCircuits) +
                     " × " + formatVa(kBranchCircuitVa),
                 kBranchCircuitVa * p.smallApplianceCircuits);
    trail.detail(StepId::LaundryCircuits, sections.laundry,
                 "Laundry branch circuits: " + std::to_string(p.laundryCircuits) + " × " +
                     formatVa(kBranchCircuitVa),
                 kBranchCircuitVa * p.laundryCircuits);
    return kGeneralLightingVaPerFt2 * area +
           kBranchCircuitVa * (p.smallApplianceCircuits + p.laundryCircuits);
}

namespace {

std::string sizeText(std::string_view size) {
    return std::string(size) + " " + std::string(sizeUnit(size));
}

} // namespace

ServiceSize addNetLoadAndAmperes(Trail& trail, std::string_view netSection) {
    const double net = trail.net();
    const ServiceSize s = sizeService(net);
    trail.detail(StepId::NetLoad, netSection, "Net computed load", net);
    trail.detail(StepId::Amperes, section::kRounding,
                 formatVa(net) + " ÷ 240 V = " + formatNumber(s.exactAmperes) + " A, " +
                     std::to_string(s.amperes) +
                     " A (a fraction of 0.5 A or more rounds up, less is dropped)",
                 std::nullopt);
    return s;
}

namespace {

void addServiceSteps(Trail& trail, const ServiceSize& s, const EditionRules& rules,
                     std::string_view ratingNote) {
    const std::string ratingSection =
        std::string(section::kMinimumService) + ", " + std::string(section::kStandardRatings);
    if (!s.rating) {
        trail.detail(StepId::ServiceRating, ratingSection,
                     "No standard rating of Table 240.6(A) reaches " + std::to_string(s.amperes) +
                         " A",
                     std::nullopt);
        return;
    }
    std::string rating = "Service rating " + std::to_string(*s.rating) +
                         " A: the smallest standard rating not below " + std::to_string(s.amperes) +
                         " A and not below 100 A";
    if (!ratingNote.empty())
        rating.append("; ").append(ratingNote);
    trail.detail(StepId::ServiceRating, ratingSection, rating, std::nullopt);
    if (!s.conductors) {
        trail.detail(StepId::ServiceConductors, rules.serviceConductorSection,
                     "No service conductor size: the table ends at 400 A; size the conductors "
                     "for " +
                         std::to_string(*s.rating) + " A by their ampacity (Table 310.16)",
                     std::nullopt);
        return;
    }
    const ConductorSizes& c = *s.conductors;
    const bool by83Percent = rules.edition == Edition::Nec2017;
    trail.detail(StepId::ServiceConductors, rules.serviceConductorSection,
                 "Service conductors for " + std::to_string(*s.rating) + " A: " +
                     sizeText(c.copper) + " copper or " + sizeText(c.aluminum) + " aluminum" +
                     (by83Percent ? ", 83 % of the rating by Table 310.15(B)(16)" : "") +
                     "; for 75 °C terminations, without adjustment or correction factors, the "
                     "conductors carrying the entire load of the dwelling",
                 std::nullopt);
    trail.detail(StepId::GroundingElectrodeConductor, section::kGroundingElectrodeConductor,
                 "Grounding electrode conductor: " + sizeText(c.gecCopper) + " copper or " +
                     sizeText(c.gecAluminum) +
                     " aluminum; where it alone connects a rod, pipe or plate electrode it need "
                     "not be larger than 6 AWG copper or 4 AWG aluminum (250.66(A)), a "
                     "concrete-encased electrode 4 AWG copper (250.66(B))",
                 std::nullopt);
}

} // namespace

MethodResult finishMethod(Trail& trail, const EditionRules& rules, std::string_view netSection,
                          std::string_view ratingNote, std::optional<double> existingRating) {
    MethodResult r;
    r.netLoad = trail.net();
    r.service = addNetLoadAndAmperes(trail, netSection);
    addServiceSteps(trail, r.service, rules, ratingNote);
    if (existingRating)
        addExistingServiceCheck(trail, netSection, r.service.amperes, *existingRating);
    r.steps = trail.take();
    return r;
}

void addExistingServiceCheck(Trail& trail, std::string_view section, std::int64_t amperes,
                             double existingRating) {
    const double over = double(amperes) - existingRating;
    trail.detail(StepId::ExistingServiceCheck, section,
                 "Existing service " + formatNumber(existingRating) +
                     " A: " + std::to_string(amperes) + " A " +
                     (over <= 0 ? "fits" : "exceeds it by " + formatNumber(over) + " A"),
                 std::nullopt);
}

} // namespace ampleton::editions::detail

namespace ampleton::editions::detail {

double addNameplateLoads(Trail& trail, const Project& p, const EditionRules& rules,
                         std::string_view base, std::optional<Reading> areaReading) {
    const std::string item1 = std::string(base) + "(1)", item2 = std::string(base) + "(2)",
                      item3 = std::string(base) + "(3)";
    double sum = addGeneralLoads(trail, p, {item1, item2, item2}, p.floorArea,
                                 p.garageArea > 0 ? " (floor area; the garage is excluded)" : "",
                                 p.garageArea > 0 ? areaReading : std::nullopt);

    auto nameplates = [&](StepId id, const LoadList& loads, std::string text,
                          std::optional<Reading> reading = {}) {
        if (loads.empty())
            return;
        sum += nameplateSum(loads);
        trail.detail(id, item3, std::move(text), nameplateSum(loads), reading);
    };
    const LoadList cooking = loadsOf(p, LoadKind::Cooking);
    nameplates(StepId::CookingNameplates, cooking,
               "Cooking appliances at nameplate: " +
                   howMany(cooking.size(), "appliance", "appliances"));
    LoadList dryers, onLaundry;
    for (const Load* d : loadsOf(p, LoadKind::Dryer))
        (d->onLaundryCircuit ? onLaundry : dryers).push_back(d);
    nameplates(StepId::Dryers, dryers,
               "Clothes dryers at nameplate: " + howMany(dryers.size(), "dryer", "dryers"));
    if (!onLaundry.empty())
        trail.detail(
            StepId::DryerOnLaundryCircuit, item3,
            "Dryers on the laundry circuit: " + howMany(onLaundry.size(), "dryer", "dryers") +
                ", covered by that circuit's 1,500 VA",
            0);
    LoadList appliances = loadsOf(p, LoadKind::Appliance);
    const LoadList portable = loadsOf(p, LoadKind::Portable);
    appliances.insert(appliances.end(), portable.begin(), portable.end());
    nameplates(StepId::Appliances, appliances,
               "Appliances fastened in place, permanently connected or on their own circuits, at "
               "nameplate: " +
                   howMany(appliances.size(), "appliance", "appliances"));
    const LoadList chargers = loadsOf(p, LoadKind::EvCharger);
    const bool evseReading = rules.evse == EvseRule::AtLeastMinimum7200VA;
    nameplates(StepId::Evse, chargers,
               "EV chargers at nameplate: " + howMany(chargers.size(), "EVSE", "EVSE"),
               evseReading ? std::optional(Reading::OptionalEvseAtNameplate) : std::nullopt);
    const LoadList lighting = loadsOf(p, LoadKind::Lighting);
    nameplates(StepId::OtherLighting, lighting,
               "Other lighting at nameplate: " + howMany(lighting.size(), "load", "loads"));
    return sum;
}

void addFortyPercentDemand(Trail& trail, std::string_view section, std::string_view what,
                           double load, double threshold) {
    // A load under the threshold stays as it is: never the threshold plus 40 % of a negative rest.
    const double first = std::min(load, threshold);
    const double rest = std::max(load - threshold, 0.0);
    std::string text = std::string(what) + ": first " + formatVa(first) + " at 100 %";
    if (rest > 0)
        text += ", the remaining " + formatVa(rest) + " at 40 %";
    trail.counted(StepId::GeneralDemand, section, text, first + rest * 40 / 100);
}

} // namespace ampleton::editions::detail
