#include "program/core/editions/Format.h"

#include <charconv>
#include <cmath>

namespace ampleton::editions {

std::string formatNumber(double value) {
    if (!std::isfinite(value))
        return "?";
    char buf[400]; // %.2f of the largest double
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::abs(value), std::chars_format::fixed, 2);
    if (ec != std::errc())
        return "?";
    const std::string digits(buf, end);
    const auto point = digits.find('.');
    std::string fraction = digits.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string whole;
    for (std::size_t i = 0; i < point; ++i) {
        if (i > 0 && (point - i) % 3 == 0)
            whole += ',';
        whole += digits[i];
    }
    std::string out = (value < 0 && (whole != "0" || !fraction.empty()) ? "-" : "") + whole;
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

std::string formatVa(double va) {
    return formatNumber(va) + " VA";
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace ampleton::editions
