#pragma once
// The five units of measure a client may work in, and their conversion to inches.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace docuvel {

enum class Unit : std::int16_t { Inches = 1, Centimeters, Millimeters, Twips, Points };

inline constexpr std::array<double, 5> kUnitsPerInch = {1.0, 2.54, 25.4, 1440.0, 72.0};

inline constexpr bool isUnit(int u) {
    return u >= 1 && u <= 5;
}

inline constexpr double unitsPerInch(Unit u) {
    return kUnitsPerInch[std::size_t(static_cast<int>(u) - 1)];
}

inline constexpr float toInches(float value, Unit u) {
    return float(double(value) / unitsPerInch(u));
}
inline constexpr float fromInches(float inches, Unit u) {
    return float(double(inches) * unitsPerInch(u));
}

// No page is more than 32767 points a side. Lengths on their way to a device are held to twice
// that, so a damaged value costs no more drawing than a page can show and no integer overflows;
// a font is held to the page itself, as no glyph larger than the page can be seen whole.
inline constexpr double kPageLimitPoints = 32767;
inline constexpr double kLengthLimitInches = 2 * kPageLimitPoints / 72;

// inches within ±kLengthLimitInches; not-a-number is 0.
inline double clampLength(double inches) {
    return std::isnan(inches) ? 0 : std::clamp(inches, -kLengthLimitInches, kLengthLimitInches);
}

// A font size in points within ±kPageLimitPoints; not-a-number is 0.
inline double clampFontSize(double points) {
    return std::isnan(points) ? 0 : std::clamp(points, -kPageLimitPoints, kPageLimitPoints);
}

} // namespace docuvel
