/*
 * Reads a rating or a plain number typed in a cell into a value, or into the reason it cannot be
 * read. Both readers trim the text and read a leading number with leadingNumber; they differ in
 * what may follow it. readRating turns the remainder into a unit factor with unitOf and unitFactor
 * and multiplies. readNumber accepts nothing after the number.
 */
#include "program/windows/service/RatingText.h"

#include "program/core/editions/ServiceSize.h"

#include <cctype>
#include <charconv>

namespace ampleton {
namespace {

constexpr std::string_view kNotANumber = "must be a number";
constexpr std::string_view kCommaUse =
    "a comma separates thousands (12,000); a fraction takes a point (7.5)";
constexpr double kLowVoltage = 120;

// "must be volt-amperes, or a number with its unit: ..."
std::string notARating() {
    // "must be " is eight characters, so index 8 is the first letter of the rating syntax, lowered
    // so it reads on in the sentence.
    std::string why = "must be " + std::string(kRatingSyntax);
    why[8] = char(std::tolower(static_cast<unsigned char>(why[8])));
    return why;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The number at the start of `text`: its value and what follows it, or why there is none.
struct Leading {
    double value = 0;
    std::string_view rest;
};

// Copies the sign, digits and point into digits without commas and parses that. For example,
// "12,000.5 W" gives 12000.5 with rest " W".
std::variant<Leading, std::string> leadingNumber(std::string_view text) {
    std::size_t i = 0;
    std::string digits;
    if (i < text.size() && text[i] == '-')
        digits += text[i++];
    // Whole part: groups of three after each comma.
    std::size_t group = 0;
    bool comma = false;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            ++group;
            any = true;
        } else if (c == ',' && any) {
            if (comma && group != 3)
                return std::string(kCommaUse);
            comma = true;
            group = 0;
        } else {
            break;
        }
    }
    if (comma && group != 3)
        return std::string(kCommaUse);
    // Digits after the point also count as a number, so ".5" is read even with no whole part.
    if (i < text.size() && text[i] == '.') {
        digits += text[i++];
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            digits += text[i];
            any = true;
        }
    }
    // A lone sign, or text starting with neither a digit nor a point, has no number.
    if (!any)
        return std::string(kNotANumber);
    Leading out;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::string(kNotANumber);
    out.rest = text.substr(i);
    return out;
}

// The unit after a rating's number, spaces dropped and in lower case.
std::string unitOf(std::string_view rest) {
    std::string unit;
    for (const char c : rest)
        if (!std::isspace(static_cast<unsigned char>(c)))
            unit += char(std::tolower(static_cast<unsigned char>(c)));
    return unit;
}

// Volt-amperes per unit, or nothing for a unit not known. "a" may name its voltage: "a@120v".
std::variant<double, std::string> unitFactor(std::string_view unit) {
    // No unit means volt-amperes, and watts take the same factor of 1.
    if (unit.empty() || unit == "va" || unit == "w")
        return 1.0;
    if (unit == "kw" || unit == "kva")
        return 1000.0;
    if (unit.front() != 'a')
        return notARating();
    unit.remove_prefix(1);
    const bool at = !unit.empty() && unit.front() == '@';
    if (at)
        unit.remove_prefix(1);
    const bool volts = !unit.empty() && unit.back() == 'v';
    if (volts)
        unit.remove_suffix(1);
    // A bare "a" multiplies by the service voltage. An "@" or "v" with no voltage between is
    // refused, and a voltage is read only with "@" or "v". For example, "30 A@120V" reaches here
    // as "a@120v" and gives 30 × 120 = 3600 VA.
    if (unit.empty())
        return at || volts ? std::variant<double, std::string>(notARating())
                           : editions::kServiceVolts;
    if (!at && !volts)
        return notARating();
    if (unit == "240")
        return editions::kServiceVolts;
    if (unit == "120")
        return kLowVoltage;
    return std::string("amperes are read at 120 V or 240 V");
}

} // namespace

ReadNumber readRating(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return std::string("must be given");
    const auto number = leadingNumber(text);
    if (const auto* why = std::get_if<std::string>(&number))
        return *why == kNotANumber ? notARating() : *why;
    const Leading& n = std::get<Leading>(number);
    const auto factor = unitFactor(unitOf(n.rest));
    if (const auto* why = std::get_if<std::string>(&factor))
        return *why;
    return n.value * std::get<double>(factor);
}

ReadNumber readNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return std::string("must be given");
    const auto number = leadingNumber(text);
    if (const auto* why = std::get_if<std::string>(&number))
        return *why;
    const Leading& n = std::get<Leading>(number);
    // Anything after the number but spaces, as in "7.5 ft", makes the text not a number.
    if (!trimmed(n.rest).empty())
        return std::string(kNotANumber);
    return n.value;
}

} // namespace ampleton
