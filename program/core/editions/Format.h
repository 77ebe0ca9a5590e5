#pragma once
// Numbers and texts as the step texts, the report and the JSON output write them.

#include <string>
#include <string_view>

namespace ampleton::editions {

// With thousands separators and at most two decimals, trailing zeros dropped: "18,600", "1,380.5".
std::string formatNumber(double value);

// formatNumber with its unit: "18,600 VA".
std::string formatVa(double va);

// The shortest text that reads back as the same double ("21480", "6.2"); JSON has no infinity or
// NaN, which give "null".
std::string jsonNumber(double value);

// A JSON string: quotes, backslashes and control characters escaped, the rest as it is (UTF-8).
std::string jsonString(std::string_view text);

} // namespace ampleton::editions
