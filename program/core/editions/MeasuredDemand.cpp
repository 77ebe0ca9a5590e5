// An existing service by its measured demand, 220.87.
#include "program/core/editions/Format.h"
#include "program/core/editions/MethodSteps_p.h"

namespace ampleton::editions {

using namespace detail;

namespace {

bool isAtNameplate(const Load& l) {
    return l.kind == LoadKind::Appliance || l.kind == LoadKind::Portable ||
           l.kind == LoadKind::Lighting;
}

} // namespace

MeasuredResult measuredDemandMethod(const Project& p, const ExistingService& existing) {
    const EditionRules& rules = rulesOf(p.edition);
    MeasuredResult r;
    r.existingRating = existing.serviceRating;
    const bool thirtyDays = existing.record == MeasuredRecord::ThirtyDays;
    const bool wholeMethodBarred = rules.renewablesBar == RenewablesBar::WholeMethod;
    const auto renewablesReading = wholeMethodBarred ? Reading::RenewablesBarWholeMethod
                                                     : Reading::RenewablesBarThirtyDayRecord;
    Trail trail;
    if (existing.renewables && (wholeMethodBarred || thirtyDays)) {
        r.permitted = false;
        trail.detail(StepId::NotPermitted, section::kMeasured,
                     std::string("Not permitted: the service has renewable energy generation or "
                                 "peak shaving") +
                         (wholeMethodBarred ? "" : " and the demand was recorded over 30 days"),
                     std::nullopt, renewablesReading);
        r.steps = trail.take();
        return r;
    }

    const double peak = *existing.measuredPeakKva;
    std::string text = "125 % of the highest demand measured, " + formatNumber(peak) + " kVA (" +
                       std::string(nameOf(kMeasuredRecords, existing.record).caption) + ", " +
                       std::string(nameOf(kDemandIntervals, existing.interval).caption) + ")";
    if (thirtyDays)
        text += "; a 30-day recording counts only when it includes the larger of the heating or "
                "cooling load";
    if (existing.interval == DemandInterval::Hourly)
        text += "; hourly data understates a 15-minute peak";
    trail.counted(StepId::MeasuredPeak, section::kMeasured, text, peak * 1000 * 125 / 100,
                  existing.renewables ? std::optional(renewablesReading) : std::nullopt);

    const LoadList atNameplate = loadsWhere(p, isAtNameplate, Which::NewOnly);
    if (!atNameplate.empty())
        trail.counted(StepId::NewLoads, section::kMeasured,
                      "New loads at nameplate, 100 %: " +
                          howMany(atNameplate.size(), "load", "loads"),
                      nameplateSum(atNameplate));
    addDryerSteps(trail, loadsOf(p, LoadKind::Dryer, Which::NewOnly),
                  Reading::DryerOnLaundryCircuit);
    addEvseSteps(trail, loadsOf(p, LoadKind::EvCharger, Which::NewOnly), rules, std::nullopt);
    addCookingSteps(trail, loadsOf(p, LoadKind::Cooking, Which::NewOnly));
    addNoncoincidentSteps(trail, heatingCoolingSides(p, Which::NewOnly));

    r.netLoad = trail.net();
    r.amperes = addNetLoadAndAmperes(trail, section::kMeasured).amperes;
    r.fits = double(*r.amperes) <= existing.serviceRating;
    addExistingServiceCheck(trail, section::kMeasured, *r.amperes, existing.serviceRating);
    r.steps = trail.take();
    return r;
}

} // namespace ampleton::editions
