#include "program/core/editions/CalculationOutput.h"

#include "platform/text/cp1252.h"
#include "program/core/editions/Format.h"
#include "program/core/editions/JsonText_p.h"
#include "program/core/editions/MethodNames.h"

#include <algorithm>
#include <cctype>

namespace ampleton::editions {

using detail::jsonList;
using detail::JsonMembers;

namespace {

void optionalNumber(JsonMembers& m, std::string_view key, std::optional<double> value) {
    if (value)
        m.number(key, *value);
    else
        m.null(key);
}

void optionalText(JsonMembers& m, std::string_view key, std::optional<std::string_view> value) {
    if (value)
        m.text(key, *value);
    else
        m.null(key);
}

std::string stepsJson(const Steps& steps, std::string_view indent) {
    std::vector<std::string> items;
    for (const Step& s : steps) {
        JsonMembers m;
        m.text("section", s.section);
        m.text("text", s.text);
        optionalNumber(m, "va", s.va);
        items.push_back(m.oneLine());
    }
    return jsonList(items, indent);
}

void resultMembers(JsonMembers& m, const MethodResult& r) {
    const ServiceSize& s = r.service;
    const auto& c = s.conductors;
    m.number("netLoad", r.netLoad);
    m.number("amps", double(s.amperes));
    optionalNumber(m, "serviceRating", s.rating ? std::optional<double>(*s.rating) : std::nullopt);
    optionalText(m, "copper", c ? std::optional(c->copper) : std::nullopt);
    optionalText(m, "aluminum", c ? std::optional(c->aluminum) : std::nullopt);
    optionalText(m, "gecCopper", c ? std::optional(c->gecCopper) : std::nullopt);
    optionalText(m, "gecAluminum", c ? std::optional(c->gecAluminum) : std::nullopt);
}

std::string resultJson(const MethodResult& r) {
    JsonMembers m;
    resultMembers(m, r);
    m.raw("steps", stepsJson(r.steps, "    "));
    return m.block("  ");
}

std::string existingJson(const ExistingResult& e) {
    JsonMembers m;
    m.text("method", existingMethodSection(e.method));
    resultMembers(m, e.result);
    m.number("existingRating", e.existingRating);
    m.flag("fits", e.fits);
    m.raw("steps", stepsJson(e.result.steps, "    "));
    return m.block("  ");
}

std::string measuredJson(const MeasuredResult& r) {
    JsonMembers m;
    m.flag("permitted", r.permitted);
    optionalNumber(m, "netLoad", r.netLoad);
    optionalNumber(m, "amps", r.amperes ? std::optional<double>(double(*r.amperes)) : std::nullopt);
    m.number("existingRating", r.existingRating);
    if (r.fits)
        m.flag("fits", *r.fits);
    else
        m.null("fits");
    m.raw("steps", stepsJson(r.steps, "    "));
    return m.block("  ");
}

} // namespace

std::string calculationJson(const Calculation& c) {
    JsonMembers m;
    m.text("edition", editionName(c.edition));
    m.raw("standard", resultJson(c.standard));
    m.raw("optional", resultJson(c.optional));
    if (c.existing)
        m.raw("existing", existingJson(*c.existing));
    if (c.measured)
        m.raw("measured", measuredJson(*c.measured));
    std::vector<std::string> warnings;
    for (const Warning& w : c.warnings)
        warnings.push_back(jsonString(w.text));
    m.raw("warnings", jsonList(warnings, "  "));
    return m.block("") + "\n";
}

// ---- text report --------------------------------------------------------------------------------

namespace {

constexpr std::size_t kSectionWidth = 26;
constexpr std::size_t kVaWidth = 14;

std::string padded(std::string_view text, std::size_t to) {
    std::string out(text);
    if (cp1252::length(text) < to)
        out.append(to - cp1252::length(text), ' ');
    return out;
}

// "  220.41, 220.5(C)             4,500 VA  General lighting and general-use receptacles: ..."
void writeSteps(std::string& out, const Steps& steps) {
    for (const Step& s : steps) {
        const std::string va = s.va ? formatVa(*s.va) : "";
        out += "  " + padded(s.section, kSectionWidth) + " " +
               std::string(kVaWidth > va.size() ? kVaWidth - va.size() : 0, ' ') + va + "  " +
               s.text + "\n";
    }
}

// "STANDARD METHOD (Article 220, Parts III and IV)"
std::string methodHeading(Method method, std::string_view basis) {
    std::string heading(methodName(method).name);
    for (char& c : heading)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return "\n" + heading + " (" + std::string(basis) + ")\n";
}

void writeResult(std::string& out, const MethodResult& r) {
    const ServiceSize& s = r.service;
    out += "  = " + formatVa(r.netLoad) + ", " + std::to_string(s.amperes) + " A";
    if (s.rating)
        out += ", service " + std::to_string(*s.rating) + " A";
    if (s.conductors)
        out += ", " + std::string(s.conductors->copper) + " Cu / " +
               std::string(s.conductors->aluminum) + " Al, GEC " +
               std::string(s.conductors->gecCopper) + " Cu / " +
               std::string(s.conductors->gecAluminum) + " Al";
    out += "\n";
}

} // namespace

std::string calculationReport(const Project& p, const Calculation& c) {
    std::string out = "Service load calculation, one-family dwelling, " +
                      std::string(editionName(c.edition)) + ", 120/240 V\n";
    const Job& j = p.job;
    for (const auto& [label, value] : {std::pair{"Job", &j.name},
                                       {"Address", &j.address},
                                       {"Owner", &j.owner},
                                       {"Permit", &j.permit},
                                       {"Prepared by", &j.preparedBy}})
        if (!value->empty())
            out += std::string(label) + ": " + *value + "\n";

    out += methodHeading(Method::Standard, methodName(Method::Standard).basis);
    writeSteps(out, c.standard.steps);
    writeResult(out, c.standard);
    out += methodHeading(Method::Optional, methodName(Method::Optional).basis);
    writeSteps(out, c.optional.steps);
    writeResult(out, c.optional);
    if (c.existing) {
        out += methodHeading(Method::Existing, existingMethodSection(c.existing->method));
        writeSteps(out, c.existing->result.steps);
        writeResult(out, c.existing->result);
    }
    if (c.measured) {
        out += methodHeading(Method::Measured, methodName(Method::Measured).basis);
        writeSteps(out, c.measured->steps);
    }
    if (!c.warnings.empty()) {
        out += "\nWARNINGS\n";
        for (const Warning& w : c.warnings)
            out += "  " + w.text + "\n";
    }
    return out;
}

} // namespace ampleton::editions
