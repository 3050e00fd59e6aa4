#pragma once
// Stored angles are whole degrees of any int32 value; these take them within one turn.

#include <cstdint>

namespace korvex {

// The angle within one turn with its sign kept: -370 gives -10, 370 gives 10. A result
// of at most 359 either way can always be negated.
constexpr int32_t ReduceAngle(int32_t degrees) { return degrees % 360; }

// The angle within one turn counted from 0 to 359: a negative angle counts back from the
// full turn, so -90 gives 270.
constexpr int32_t ReduceAngleNonNegative(int32_t degrees) {
    const int32_t reduced = ReduceAngle(degrees);
    return reduced < 0 ? reduced + 360 : reduced;
}

} // namespace korvex
