#pragma once
// What a person types for a load's rating or another number of the project, read into the value
// the project keeps. A rating is volt-amperes unless it names another unit:
//
//     12000   12,000 VA   7200 W      volt-amperes (watts count one to one)
//     7.2 kW  7.2 kVA                 kilowatts, kilovolt-amperes
//     32 A    32 A @ 240   32A@240V   amperes at 240 V (the service's line-to-line voltage)
//     16 A @ 120   16A@120V           amperes at 120 V
//
// Letters in any case, spaces anywhere between the parts, commas between thousands.

#include <string>
#include <string_view>
#include <variant>

namespace ampleton {

// The hint a rating field shows: the units it takes, with examples.
inline constexpr std::string_view kRatingSyntax =
    "Volt-amperes, or a number with its unit: 7.2 kW, 7200 W, 32 A (at 240 V), 16 A @ 120 V";

// A value read, or why the text is none.
using ReadNumber = std::variant<double, std::string>;

// A rating in volt-amperes. A minus sign is read, so that the range check can say what is wrong.
ReadNumber readRating(std::string_view text);

// A plain number (an area, amperes, kVA): digits with commas between thousands and a decimal point.
ReadNumber readNumber(std::string_view text);

} // namespace ampleton
