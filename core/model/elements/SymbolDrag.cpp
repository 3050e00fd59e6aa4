#include "core/model/elements/SymbolDrag.h"

#include <algorithm>

#include "base/Rounding.h"
#include "base/Saturating.h"

namespace korvex {
namespace {

// Whole units for a pointer offset; 0 for a zero offset, which moves no edge.
int32_t UnitsFor(int32_t d, const UnitAxis& axis) {
    return RoundToInt(axis.gain * static_cast<float>(d) / static_cast<float>(axis.unit));
}

} // namespace

MovingEdges EdgesOfHandle(int kind) {
    MovingEdges e;
    e.left = kind == 0 || kind == 6 || kind == 7;
    e.top = kind == 0 || kind == 1 || kind == 2;
    e.right = kind == 2 || kind == 3 || kind == 4;
    e.bottom = kind == 4 || kind == 5 || kind == 6;
    return e;
}

int32_t UnitCount(int32_t low, int32_t high, int32_t unit) {
    if (unit <= 0) return 0;
    return Saturate((int64_t(high) - int64_t(low)) / unit);
}

int32_t ShiftEdge(int32_t edge, int64_t distance) { return Saturate(int64_t(edge) + distance); }

// A positive offset on the low edge takes units away (at least one must stay); a negative
// one adds them (at most maxCount in all).
int64_t MoveLowEdge(int32_t& low, int32_t high, int32_t d, const UnitAxis& axis) {
    if (d == 0 || axis.unit <= 0) return 0;
    const int32_t k = UnitsFor(d, axis);
    const bool allowed = d > 0 ? k <= axis.count - 1 : k >= axis.count - axis.maxCount;
    if (!allowed) return 0;
    const int32_t before = low;
    low = std::min(ShiftEdge(low, int64_t(k) * axis.unit), high);
    return int64_t(low) - before;
}

int64_t MoveHighEdge(int32_t low, int32_t& high, int32_t d, const UnitAxis& axis) {
    if (d == 0 || axis.unit <= 0) return 0;
    const int32_t k = UnitsFor(d, axis);
    const bool allowed = d > 0 ? k <= axis.maxCount - axis.count : k >= 1 - axis.count;
    if (!allowed) return 0;
    const int32_t before = high;
    high = std::max(ShiftEdge(high, int64_t(k) * axis.unit), low);
    return int64_t(high) - before;
}

} // namespace korvex
