// The Standard method, Article 220 Parts III and IV.
#include "program/core/editions/CookingDemand.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/MethodSteps_p.h"

#include <algorithm>

namespace ampleton::editions {

using namespace detail;

namespace {

constexpr double kFirstTier = 3000;    // Table 220.42 / 220.45: at 100 %
constexpr double kSecondTier = 120000; // 3001..120000 VA at 35 %, the rest at 25 %

std::string generalLightingSection(const EditionRules& rules) {
    std::string section(rules.generalLightingSection);
    if (rules.floorAreaSection != rules.generalLightingSection)
        section.append(", ").append(rules.floorAreaSection);
    return section;
}

void addGeneralLighting(Trail& trail, const Project& p, const EditionRules& rules) {
    const bool withGarage = rules.garageArea == GarageArea::Included;
    const double area = p.floorArea + (withGarage ? p.garageArea : 0);
    std::string note;
    if (p.garageArea > 0)
        note = withGarage ? " (floor area " + areaText(p.floorArea) + " and attached garage " +
                                areaText(p.garageArea) + ": garages are not excluded)"
                          : " (floor area; the " + areaText(p.garageArea) + " garage is excluded)";
    const std::string lightingSection = generalLightingSection(rules);
    const double general = addGeneralLoads(
        trail, p, {lightingSection, section::kSmallApplianceCircuits, section::kLaundryCircuits},
        area, note);
    trail.detail(StepId::GeneralLoad, rules.generalLightingSection, "General lighting load",
                 general);

    const double first = std::min(general, kFirstTier);
    const double second = std::clamp(general - kFirstTier, 0.0, kSecondTier - kFirstTier);
    const double rest = std::max(general - kSecondTier, 0.0);
    std::string demand = "Lighting demand: first " + formatVa(first) + " at 100 %";
    if (second > 0)
        demand += ", next " + formatVa(second) + " at 35 %";
    if (rest > 0)
        demand += ", remaining " + formatVa(rest) + " at 25 %";
    trail.counted(StepId::LightingDemand, rules.lightingDemandSection, demand,
                  first + second * 35 / 100 + rest * 25 / 100);
}

// Appliances fastened in place, and in 2017 the cooking appliances of 1¾ kW or less (220.53
// leaves only ranges out there; Table 220.55 starts above 1¾ kW).
bool inApplianceGroup(const Load& l, const EditionRules& rules) {
    return l.kind == LoadKind::Appliance ||
           (rules.smallCookingInApplianceGroup && l.kind == LoadKind::Cooking &&
            l.va <= kCookingTableAboveVa);
}

// 220.53, and what the edition leaves out of its group.
void addFastenedAppliances(Trail& trail, const Project& p, const EditionRules& rules) {
    LoadList group, small;
    std::size_t smallCooking = 0;
    for (const Load& l : p.loads) {
        if (!l.counts())
            continue;
        if (!inApplianceGroup(l, rules))
            continue;
        if (l.va < rules.fastenedApplianceMinimumVa) {
            small.push_back(&l);
            continue;
        }
        group.push_back(&l);
        smallCooking += l.kind == LoadKind::Cooking;
    }
    if (!group.empty()) {
        const bool fourOrMore = group.size() >= 4;
        std::string text =
            "Appliances fastened in place: " + howMany(group.size(), "appliance", "appliances");
        if (rules.fastenedApplianceMinimumVa > 0)
            text += " of " + formatVa(rules.fastenedApplianceMinimumVa) + " or more";
        if (smallCooking > 0)
            text += " (with " + howMany(smallCooking, "cooking appliance", "cooking appliances") +
                    " of 1¾ kW or less: this edition leaves only ranges out of the group)";
        text += ", " + formatVa(nameplateSum(group)) +
                (fourOrMore ? " at 75 % for four or more" : " at 100 % for fewer than four");
        trail.counted(StepId::FastenedAppliances, section::kFastenedAppliances, text,
                      nameplateSum(group) * (fourOrMore ? 75 : 100) / 100);
    }
    if (!small.empty())
        trail.counted(StepId::SmallFastenedAppliances, section::kFastenedAppliances,
                      "Appliances fastened in place under " +
                          formatVa(rules.fastenedApplianceMinimumVa) + ": " +
                          howMany(small.size(), "appliance", "appliances") +
                          " at 100 %, outside the group of appliances rated ¼ hp or 500 W and "
                          "more",
                      nameplateSum(small));
}

// Cooking appliances that step 3 did not take into its group.
LoadList cookingByTable(const Project& p, const EditionRules& rules) {
    LoadList cooking;
    for (const Load* l : loadsOf(p, LoadKind::Cooking))
        if (!inApplianceGroup(*l, rules))
            cooking.push_back(l);
    return cooking;
}

struct Motor {
    const Load* load = nullptr;
    double va = 0;
};

// 25 % of the largest motor (220.50, 430.24), with the edition's reading of 220.60 for
// compressors and air conditioners.
void addLargestMotor(Trail& trail, const Project& p, const EditionRules& rules,
                     const HeatingCoolingSides& sides) {
    Motor largest;
    auto consider = [&](const Load* l, double va) {
        if (va > largest.va)
            largest = {l, va};
    };
    for (const Load& l : p.loads)
        if (l.counts() && l.motor &&
            (l.kind == LoadKind::Appliance || l.kind == LoadKind::Portable))
            consider(&l, l.va);

    const bool compressors = !sides.cooling.empty() || !sides.heatPumps.empty();
    const bool always = rules.noncoincidentMotor == NoncoincidentMotor::Always;
    const bool coolingCounts = !sides.heatingCounted();
    for (const Load* l : sides.cooling)
        if (always || coolingCounts)
            consider(l, l->va);
    for (const Load* hp : sides.heatPumps) {
        // On the heating side a compressor runs unless interlocked behind larger backup heat.
        const bool runsWithHeating = !(hp->interlocked && hp->va < hp->supplementaryVa);
        if (always || coolingCounts || runsWithHeating)
            consider(hp, hp->va);
    }
    if (!largest.load)
        return;
    std::optional<Reading> reading;
    if (compressors)
        reading = always ? Reading::MotorAlsoNoncoincident : Reading::MotorOnlyOnCountedSide;
    std::string section(section::kLargestMotor);
    if (compressors)
        section.append(", ").append(section::kNoncoincident);
    const std::string name = largest.load->name.empty()
                                 ? std::string(nameOf(kLoadKinds, largest.load->kind).caption)
                                 : largest.load->name;
    trail.counted(StepId::LargestMotor, section,
                  "Largest motor: 25 % of " + name + ", " + formatVa(largest.va),
                  largest.va * 25 / 100, reading);
}

} // namespace

MethodResult standardMethod(const Project& p) {
    const EditionRules& rules = rulesOf(p.edition);
    Trail trail;
    addGeneralLighting(trail, p, rules);
    addFastenedAppliances(trail, p, rules);

    const LoadList portable = loadsOf(p, LoadKind::Portable);
    if (!portable.empty())
        trail.counted(StepId::PortableAppliances, section::kSpecificLoads,
                      "Portable appliances on their own circuits: " +
                          howMany(portable.size(), "appliance", "appliances") + " at 100 %",
                      nameplateSum(portable));
    addDryerSteps(trail, loadsOf(p, LoadKind::Dryer), Reading::DryerOnLaundryCircuit);
    addCookingSteps(trail, cookingByTable(p, rules));
    const HeatingCoolingSides sides = heatingCoolingSides(p, Which::All);
    addNoncoincidentSteps(trail, sides);
    addEvseSteps(trail, loadsOf(p, LoadKind::EvCharger), rules, Reading::EvseAtNameplate);

    const LoadList lighting = loadsOf(p, LoadKind::Lighting);
    if (!lighting.empty()) {
        const auto continuous = std::count_if(lighting.begin(), lighting.end(),
                                              [](const Load* l) { return l->continuous; });
        std::string text =
            "Other lighting: " + howMany(lighting.size(), "load", "loads") + " at 100 %";
        if (continuous > 0)
            text += " (" + howMany(std::size_t(continuous), "continuous load", "continuous loads") +
                    ": its conductors carry 125 %, " + std::string(section::kContinuousConductors) +
                    "; the calculated load stays at 100 %)";
        trail.counted(StepId::OtherLighting, section::kLighting, text, nameplateSum(lighting));
    }
    addLargestMotor(trail, p, rules, sides);
    return finishMethod(trail, rules, section::kFeederLoad);
}

} // namespace ampleton::editions
