#pragma once
// The one bound on coordinates and sizes that come from files on their way into device space.
// A page is at most 32767 points a side; at 2400 dots per inch that is about 1.1 million pixels,
// so 2^26 leaves a wide margin for logical units and transforms, while any sum or difference of
// two bounded values, and a bounded value plus a pen or font size, still fits in 32 bits.

#include <cmath>
#include <cstdint>

namespace gdi {

inline constexpr std::int32_t kCoordinateLimit = 1 << 26;

// The most pixels a device has along a side, with a margin: a page of 32767 points at 2400 dots
// per inch is about 1.1 million. Work done for each device pixel stops there.
inline constexpr std::int32_t kDevicePixelLimit = 1 << 21;

// v held within ±kCoordinateLimit.
constexpr std::int32_t clampCoordinate(std::int64_t v) {
    return v < -kCoordinateLimit  ? -kCoordinateLimit
           : v > kCoordinateLimit ? kCoordinateLimit
                                  : std::int32_t(v);
}

// The nearest whole coordinate within ±kCoordinateLimit; not-a-number is 0.
inline std::int32_t roundCoordinate(double v) {
    if (std::isnan(v))
        return 0;
    if (v <= -kCoordinateLimit)
        return -kCoordinateLimit;
    if (v >= kCoordinateLimit)
        return kCoordinateLimit;
    return std::int32_t(std::lround(v));
}

// The pixel that holds device point v: its floor, within ±kCoordinateLimit; not-a-number is 0.
inline std::int32_t floorCoordinate(double v) {
    return roundCoordinate(std::floor(v));
}

} // namespace gdi
