/*
 * Turns a Calculation into the text the service load window shows. describeResults formats each
 * method's figures through figuresOf and the small formatting helpers, marks the method with the
 * smaller net load, and adds the checks of an existing service and the warnings. methodTrails
 * lists the methods whose steps can be shown, and stepRows turns one trail's steps into rows.
 * Nothing is kept between calls: every string is built from the calculation passed in.
 */
#include "program/windows/service/ServiceResults.h"

#include "program/core/editions/EditionRules.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/MethodNames.h"

namespace ampleton {

using namespace editions;

namespace {

// Built from the view's pointer and length, so the text need not end in a null; the bytes are read
// as UTF-8.
QString qtext(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString va(double value) {
    return QString::fromStdString(formatVa(value));
}

// formatNumber's text followed by a space and the unit, so a figure of 78 gives "78 A".
QString amperes(double value) {
    return QString::fromStdString(formatNumber(value)) + QStringLiteral(" A");
}

// A conductor size followed by the unit sizeUnit gives for it, as in "4 AWG".
QString size(std::string_view s) {
    return qtext(s) + QLatin1Char(' ') + qtext(sizeUnit(s));
}

MethodFigures figuresOf(const MethodResult& r) {
    const ServiceSize& s = r.service;
    MethodFigures f;
    f.netLoad = va(r.netLoad);
    f.amperes = amperes(double(s.amperes));
    // With no rating, the figure says in words that the amperes are beyond the table, in place of
    // a number.
    f.service = s.rating ? amperes(*s.rating) : QStringLiteral("beyond Table 240.6(A)");
    // The conductors come as a set: when present each size is shown, and when absent copper,
    // aluminum and gec all share one message, so no figure is left blank.
    if (s.conductors) {
        f.copper = size(s.conductors->copper);
        f.aluminum = size(s.conductors->aluminum);
        f.gec = size(s.conductors->gecCopper) + QStringLiteral(" Cu or ") +
                size(s.conductors->gecAluminum) + QStringLiteral(" Al");
    } else {
        f.copper = f.aluminum = f.gec = QStringLiteral("no table size above 400 A");
    }
    return f;
}

// Only `fits` chooses the wording; the amounts are not compared here. When over, the excess is
// amps minus rating: 154 A against 100 A reads "over the 100 A service by 54 A".
QString verdict(bool fits, double amps, double rating) {
    const QString service = QStringLiteral("the %1 service").arg(amperes(rating));
    return fits ? QStringLiteral("fits ") + service
                : QStringLiteral("over %1 by %2").arg(service, amperes(amps - rating));
}

} // namespace

ResultsText describeResults(const Calculation& c) {
    ResultsText r;
    r.edition = qtext(editionName(c.edition));
    r.standard = figuresOf(c.standard);
    r.optional = figuresOf(c.optional);
    // Equal net loads give Neither, so no method is marked. With 18,600 VA standard and 16,600 VA
    // optional, Optional is marked.
    r.smaller = c.standard.netLoad < c.optional.netLoad   ? SmallerMethod::Standard
                : c.optional.netLoad < c.standard.netLoad ? SmallerMethod::Optional
                                                          : SmallerMethod::Neither;
    if (c.existing) {
        const ExistingResult& e = *c.existing;
        const ServiceSize& s = e.result.service;
        r.existing =
            ServiceCheck{qtext(existingMethodSection(e.method)),
                         va(e.result.netLoad) + QStringLiteral(", ") + amperes(double(s.amperes)),
                         verdict(e.fits, double(s.amperes), e.existingRating), e.fits};
    }
    if (c.measured) {
        const MeasuredResult& m = *c.measured;
        // Starts as refused with empty figures. It is filled only when the method is permitted and
        // net load, amperes and fits all have values, so a permitted result that lacks any of them
        // still reads "not permitted".
        ServiceCheck check{qtext(section::kMeasured), {}, QStringLiteral("not permitted"), false};
        if (m.permitted && m.netLoad && m.amperes && m.fits) {
            check.figures = va(*m.netLoad) + QStringLiteral(", ") + amperes(double(*m.amperes));
            check.verdict = verdict(*m.fits, double(*m.amperes), m.existingRating);
            check.fits = *m.fits;
        }
        r.measured = check;
    }
    for (const Warning& w : c.warnings)
        r.warnings << QString::fromStdString(w.text);
    return r;
}

QString methodTitle(Method method, std::string_view basis) {
    const MethodName& m = methodName(method);
    // An empty basis takes the table's own, so methodTitle(Method::Optional) gives "Optional
    // method (220.82)".
    return QStringLiteral("%1 (%2)").arg(qtext(m.name), qtext(basis.empty() ? m.basis : basis));
}

std::vector<MethodTrail> methodTrails(const Calculation& c) {
    // Each trail points at steps inside `c`, so the list is only good while that calculation lives
    // unchanged. Standard and Optional always come first; the existing check's trail takes its
    // method's section as its basis.
    std::vector<MethodTrail> trails = {
        {Method::Standard, methodTitle(Method::Standard), &c.standard.steps},
        {Method::Optional, methodTitle(Method::Optional), &c.optional.steps},
    };
    if (c.existing)
        trails.push_back({Method::Existing,
                          methodTitle(Method::Existing, existingMethodSection(c.existing->method)),
                          &c.existing->result.steps});
    if (c.measured)
        trails.push_back({Method::Measured, methodTitle(Method::Measured), &c.measured->steps});
    return trails;
}

std::vector<StepRow> stepRows(const Steps& steps) {
    std::vector<StepRow> rows;
    rows.reserve(steps.size());
    for (const Step& s : steps)
        rows.push_back({QString::fromStdString(s.section), QString::fromStdString(s.text),
                        s.va ? va(*s.va) : QString(), s.counted});
    return rows;
}

} // namespace ampleton
