#pragma once
// Unit conversions of the print-side model. The label image keeps lengths in 0.01 mm; the
// engine keeps each length twice, in 0.1 mm and in printer dots, both rounded half away
// from zero in single precision.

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

} // namespace korvex
