// The Optional method, 220.82.
#include "program/core/editions/Format.h"
#include "program/core/editions/MethodSteps_p.h"

#include <algorithm>

namespace ampleton::editions {

using namespace detail;

namespace {

constexpr double kFullDemandUpTo = 10000;

struct ArrangementSelection {
    HeatingArrangement arrangement;
    StepId step;
    std::string_view item;
    int percent;
};

// 220.82(C)(3) to (6) for space heating by its arrangement.
constexpr ArrangementSelection kSelections[] = {
    {HeatingArrangement::Central, StepId::CentralHeatingSelection, "(3)", 65},
    {HeatingArrangement::FewerThanFour, StepId::FewerThanFourSelection, "(4)", 65},
    {HeatingArrangement::FourOrMore, StepId::FourOrMoreSelection, "(5)", 40},
    {HeatingArrangement::ThermalStorage, StepId::ThermalStorage, "(6)", 100},
};

std::string item(std::string_view number) {
    return std::string(section::kOptionalHeatingCooling) + std::string(number);
}

void addHeatingAndCooling(Trail& trail, const Project& p) {
    const LoadList cooling = loadsOf(p, LoadKind::Cooling);
    const LoadList heatPumps = loadsOf(p, LoadKind::HeatPump);
    const LoadList heating = loadsOf(p, LoadKind::Heating);
    if (cooling.empty() && heatPumps.empty() && heating.empty())
        return;

    double coolingVa = nameplateSum(cooling);
    for (const Load* hp : heatPumps)
        coolingVa += hp->va;
    std::string coolingText = "(1) Air conditioning and cooling at 100 %: " +
                              howMany(cooling.size(), "air conditioner", "air conditioners");
    if (!heatPumps.empty())
        coolingText +=
            " and " + howMany(heatPumps.size(), "heat-pump compressor", "heat-pump compressors");
    trail.detail(StepId::CoolingSide, item("(1)"), coolingText, coolingVa);

    double heatingVa = 0;
    int selections = 0;
    if (!heatPumps.empty()) {
        std::size_t alone = 0, withBackup = 0;
        double va = 0;
        for (const Load* hp : heatPumps) {
            if (hp->supplementaryVa > 0) {
                ++withBackup;
                va += (hp->interlocked ? 0 : hp->va) + hp->supplementaryVa * 65 / 100;
            } else {
                ++alone;
                va += hp->va;
            }
        }
        std::string text, numbers;
        if (alone > 0) {
            text = "(2) " + howMany(alone, "heat pump", "heat pumps") +
                   " without supplementary heat, compressor at 100 %";
            numbers = "(2)";
        }
        if (withBackup > 0) {
            text += std::string(alone > 0 ? "; " : "") + "(3) " +
                    howMany(withBackup, "heat pump", "heat pumps") + " with" +
                    " supplementary heat, compressor at 100 % (left out where interlocked) and "
                    "65 % of the supplementary heat";
            numbers += numbers.empty() ? "(3)" : ", (3)";
        }
        trail.detail(StepId::HeatPumpSelection, item(numbers), text, va);
        heatingVa += va;
        selections += (alone > 0) + (withBackup > 0);
    }
    for (const ArrangementSelection& s : kSelections) {
        LoadList loads;
        for (const Load* l : heating)
            if (l->arrangement == s.arrangement)
                loads.push_back(l);
        if (loads.empty())
            continue;
        const double va = nameplateSum(loads) * s.percent / 100;
        trail.detail(s.step, item(s.item),
                     std::string(s.item) + " Space heating, " +
                         std::string(nameOf(kHeatingArrangements, s.arrangement).caption) + ": " +
                         formatVa(nameplateSum(loads)) + " at " + std::to_string(s.percent) + " %",
                     va);
        heatingVa += va;
        ++selections;
    }
    if (selections > 0)
        trail.detail(
            StepId::HeatingSelections, section::kOptionalHeatingCooling,
            selections > 1 ? "Space heating, the selections added" : "Space heating", heatingVa,
            selections > 1 ? std::optional(Reading::CoexistingHeatingAdded) : std::nullopt);
    trail.counted(StepId::HeatingCooling, section::kOptionalHeatingCooling,
                  std::string("Heating and air-conditioning load: the larger, ") +
                      (heatingVa > coolingVa ? "space heating" : "air conditioning"),
                  std::max(heatingVa, coolingVa));
}

} // namespace

MethodResult optionalMethod(const Project& p) {
    const EditionRules& rules = rulesOf(p.edition);
    Trail trail;
    const double general = addNameplateLoads(trail, p, rules, section::kOptionalGeneralDemand);
    trail.detail(StepId::GeneralLoad, section::kOptionalGeneralDemand, "General loads", general);
    addFortyPercentDemand(trail, section::kOptionalGeneralDemand, "General loads demand", general,
                          kFullDemandUpTo);
    addHeatingAndCooling(trail, p);
    return finishMethod(trail, rules, section::kOptional,
                        "220.82(A): the method applies to a service of 100 A or more");
}

} // namespace ampleton::editions
