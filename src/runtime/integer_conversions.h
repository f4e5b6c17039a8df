// Double-to-integer conversions, one per rounding rule, each named by what it does. Every one saturates at the
// ends of its range and gives 0 for NaN, so no number a script computes can make a conversion undefined.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarnwick {

// A whole double, an infinity or NaN as a 64-bit integer: NaN gives 0, and 2^63 and beyond (either sign)
// give the end of the range.
inline int64_t saturatedInt64(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 0x1p63) return std::numeric_limits<int64_t>::max();
    if (whole <= -0x1p63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(whole);
}

// The floor rule of counts, positions and levels: 2.9 counts as 2 and -0.5 as -1. Numbers well inside the
// range (every subscript and count a script uses) are truncated and stepped down when that went up, which
// is exact there and far cheaper than the library floor; the rest, NaN included, take the general path.
inline int64_t floorToInt64(double x) {
    if (x > -0x1p62 && x < 0x1p62) {
        const auto whole = static_cast<int64_t>(x);
        return static_cast<double>(whole) > x ? whole - 1 : whole;
    }
    return saturatedInt64(std::floor(x));
}

// Toward zero: -2.9 gives -2.
inline int64_t truncateToInt64(double x) { return saturatedInt64(std::trunc(x)); }

// The nearest integer, ties to even (nearbyint in the default rounding mode): 2.5 gives 2 and 3.5 gives 4.
inline int64_t nearestInt64(double x) { return saturatedInt64(std::nearbyint(x)); }

// As nearestInt64, but saturated to +-(2^63 - 1), so that the result can always be negated: the range of a
// fraction's numerator.
inline int64_t nearestNegatableInt64(double x) {
    const int64_t n = nearestInt64(x);
    return n == std::numeric_limits<int64_t>::min() ? -std::numeric_limits<int64_t>::max() : n;
}

// The nearest integer, ties to even, saturated to the 32-bit range: the integer operands of \ and MOD.
// Its common case alone: true, with the number in `out`, for a whole number in range, which needs no rounding.
inline bool wholeInt32(double x, int32_t& out) {
    if (!(x > -0x1p31 && x < 0x1p31 - 1)) return false;
    out = static_cast<int32_t>(x);
    return static_cast<double>(out) == x;
}
inline int32_t nearestInt32(double x) {
    if (int32_t whole = 0; wholeInt32(x, whole)) return whole;
    return static_cast<int32_t>(std::clamp<int64_t>(nearestInt64(x), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace tarnwick
