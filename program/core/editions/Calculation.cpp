#include "program/core/editions/Calculation.h"

#include "program/core/editions/EditionRules.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/MethodNames.h"

namespace ampleton::editions {

const Step* findStep(const Steps& steps, StepId id) {
    for (const Step& step : steps)
        if (step.id == id)
            return &step;
    return nullptr;
}

namespace {

void warnOver400A(std::vector<Warning>& warnings, std::string_view method, const MethodResult& r) {
    const ServiceSize& s = r.service;
    if (s.rating && *s.rating <= kLargestTabulatedService)
        return;
    std::string text = std::string(method) + ": " + formatVa(r.netLoad) + " needs ";
    text += s.rating ? "a " + std::to_string(*s.rating) + " A service"
                     : "more than Table 240.6(A)'s largest rating";
    text += "; above 400 A Table 310.12 gives no service conductor size.";
    warnings.push_back({WarningCode::ServiceOver400A, std::move(text)});
}

std::vector<Warning> warningsOf(const Project& p, const Calculation& c) {
    std::vector<Warning> w;
    if (p.smallApplianceCircuits < 2)
        w.push_back({WarningCode::FewSmallApplianceCircuits,
                     "Fewer than two small-appliance branch circuits: 210.11(C)(1) requires at "
                     "least two."});
    if (p.laundryCircuits < 1)
        w.push_back({WarningCode::NoLaundryCircuit,
                     "No laundry branch circuit: 210.11(C)(2) requires at least one."});
    warnOver400A(w, methodName(Method::Standard).name, c.standard);
    warnOver400A(w, methodName(Method::Optional).name, c.optional);
    if (c.existing)
        warnOver400A(w,
                     std::string(methodName(Method::Existing).name) + " (" +
                         std::string(existingMethodSection(c.existing->method)) + ")",
                     c.existing->result);
    if (c.measured && p.existing) {
        const ExistingService& e = *p.existing;
        if (!c.measured->permitted)
            w.push_back({WarningCode::RenewablesBarMeasuredDemand,
                         rulesOf(p.edition).renewablesBar == RenewablesBar::WholeMethod
                             ? "220.87 is not permitted: the service has renewable energy "
                               "generation or peak shaving."
                             : "220.87 is not permitted with a 30-day recording: the service has "
                               "renewable energy generation or peak shaving; a year of demand "
                               "data would be."});
        else if (e.record == MeasuredRecord::ThirtyDays)
            w.push_back({WarningCode::ThirtyDayRecord,
                         "The 30-day recording counts only when it was taken while the dwelling "
                         "was occupied and includes, by measurement or calculation, the larger of "
                         "the heating or cooling load and other seasonal loads (220.87)."});
        if (c.measured->permitted && e.interval == DemandInterval::Hourly)
            w.push_back({WarningCode::HourlyData,
                         "The measured peak comes from hourly data, which understates the "
                         "15-minute peak that 220.87 asks for."});
    }
    return w;
}

} // namespace

Calculation calculate(const Project& p) {
    Calculation c;
    c.edition = p.edition;
    c.standard = standardMethod(p);
    c.optional = optionalMethod(p);
    if (p.existing) {
        c.existing = existingDwellingMethod(p, *p.existing);
        if (p.existing->measuredPeakKva)
            c.measured = measuredDemandMethod(p, *p.existing);
    }
    c.warnings = warningsOf(p, c);
    return c;
}

} // namespace ampleton::editions
