#pragma once
// The fill styles 1 to 8: the names a client may give for a style, and the name each style reads
// back as.

#include <cstdint>
#include <optional>
#include <string_view>

namespace docuvel {

constexpr bool isFillStyle(std::int64_t style) {
    return style >= 1 && style <= 8;
}

// Looks up a lower-case style name, matched whole.
std::optional<std::int16_t> fillStyleOfName(std::string_view lowerCaseName);
// "Solid", "Transparent", "Vertical Lines", ... for the styles 1 to 8; empty for any other.
std::string_view fillStyleName(std::int16_t style);

} // namespace docuvel
