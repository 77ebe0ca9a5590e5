#include "component/document/FillStyles.h"

#include <array>

namespace docuvel {
namespace {

struct AcceptedName {
    std::string_view name;
    std::int16_t style;
};

constexpr AcceptedName kAccepted[] = {
    {"solid", 1},
    {"hollow", 2},
    {"transparent", 2},
    {"none", 2},
    {"empty", 2},
    {"verticalline", 3},
    {"vertical line", 3},
    {"line", 3},
    {"lines", 3},
    {"vertical lines", 3},
    {"vertical", 3},
    {"horizontalline", 4},
    {"horizontal line", 4},
    {"horizontal", 4},
    {"horizontal lines", 4},
    {"grid", 5},
    {"gridline", 5},
    {"grid line", 5},
    {"grid lines", 5},
    {"gridlines", 5},
    {"diagonal grid", 6},
    {"diagonal gridline", 6},
    {"diagonal grid lines", 6},
    {"diagonal grid line", 6},
    {"diagonal gridlines", 6},
    {"diagonal", 7},
    {"diagonal line", 7},
    {"diagonal lines", 7},
    {"reverse diagonal", 8},
    {"reverse diagonal lines", 8},
    {"reverse diagonal line", 8},
};

// Indexed by style - 1.
constexpr std::array<std::string_view, 8> kNames = {
    "Solid",     "Transparent",        "Vertical Lines", "Horizontal Lines",
    "Gridlines", "Diagonal Gridlines", "Diagonal",       "Reverse Diagonal"};

} // namespace

std::optional<std::int16_t> fillStyleOfName(std::string_view lowerCaseName) {
    for (const AcceptedName& n : kAccepted)
        if (n.name == lowerCaseName)
            return n.style;
    return std::nullopt;
}

std::string_view fillStyleName(std::int16_t style) {
    return isFillStyle(style) ? kNames[std::size_t(style - 1)] : std::string_view();
}

} // namespace docuvel
