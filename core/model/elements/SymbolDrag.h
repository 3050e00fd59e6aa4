#pragma once
// Handle drags of the barcode elements, which can only grow or shrink by whole units (a
// module factor of a two-dimensional code, a narrow-bar width of a barcode). Offsets are
// in the element's unrotated frame, lengths in 0.01 mm.

#include <cstdint>

#include "base/WinTypes.h"

namespace korvex {

// The edges of the box that a box handle (kinds 0-7) moves.
struct MovingEdges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};
MovingEdges EdgesOfHandle(int kind);

// One axis of a symbol: the length of one unit, the number of units at the start of the
// drag, the most units the symbol may have, and how many units a pointer travel of one
// unit is worth.
struct UnitAxis {
    int32_t unit = 0;
    int32_t count = 0;
    int32_t maxCount = 0;
    float gain = 1.0f;
};

// The number of units between two edges of the start bounds.
int32_t UnitCount(int32_t low, int32_t high, int32_t unit);

// Moves the low edge (left or top) or the high edge (right or bottom) by the pointer
// offset d turned into whole units. The move is taken only while the symbol keeps from
// 1 to maxCount units; an edge never passes its opposite one. Returns the distance moved.
int64_t MoveLowEdge(int32_t& low, int32_t high, int32_t d, const UnitAxis& axis);
int64_t MoveHighEdge(int32_t low, int32_t& high, int32_t d, const UnitAxis& axis);

// Adds a distance to an edge, saturating at the int32 range.
int32_t ShiftEdge(int32_t edge, int64_t distance);

} // namespace korvex
