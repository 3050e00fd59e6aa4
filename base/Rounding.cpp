/*
 * Rounds half away from zero: positives floor x + 0.5, the rest ceil x − 0.5, so −2.5 gives −3.
 */
#include "Rounding.h"

#include <climits>
#include <cmath>

namespace korvex {

double RoundHalfAway(double x) {
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

int RoundToInt(float x) {
    if (std::isnan(x)) return 0;
    const float rounded = x > 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
    // 2147483648 is 2^31, one past INT_MAX and exact in float, while INT_MIN itself still passes.
    if (rounded >= 2147483648.0f) return INT_MAX;
    if (rounded < -2147483648.0f) return INT_MIN;
    return static_cast<int>(rounded);
}

} // namespace korvex
