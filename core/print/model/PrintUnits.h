#pragma once
// Unit conversions of the print-side model. The label image keeps lengths in 0.01 mm; the
// engine keeps each length twice, in 0.1 mm and in printer dots, both rounded half away
// from zero in single precision.

#include <climits>
#include <cstdint>

#include "base/Rounding.h"

namespace korvex {

// 0.01 mm to 0.1 mm.
inline int ToTenths(int32_t hundredths) { return RoundToInt(static_cast<float>(hundredths) / 10.0f); }

// 0.01 mm to printer dots. The product is formed exactly before the division by 2540, so
// a large value never overflows on the way.
inline int ToDots(int32_t hundredths, int dpi) {
    const int64_t product = int64_t(hundredths) * dpi;
    return RoundToInt(static_cast<float>(product) / 2540.0f);
}

// Whole degrees; a negative stored angle stays negative.
inline int NormaliseAngle(int32_t degrees) { return degrees % 360; }

// Sums of stored values (position plus size, moved positions) saturate instead of
// overflowing, so a hostile image cannot reach undefined behaviour through them.
inline int SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

} // namespace korvex
