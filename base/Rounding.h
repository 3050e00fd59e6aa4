#pragma once
// Rounding half away from zero, the rounding rule of the label model.

namespace korvex {

double RoundHalfAway(double x);

// The half is added in single precision. Values beyond the int range saturate and NaN
// gives 0, so a hostile size never becomes undefined behaviour.
int RoundToInt(float x);

} // namespace korvex
