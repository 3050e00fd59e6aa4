#pragma once
// Geometry shared by the PPLA and PPLB encoders, in whatever unit the caller works in
// (0.1 mm or dots). The designer strokes lines, outlines and table grids with the pen
// centred on the path, so a solid bar of thickness t drawn natively is placed t/2 before
// the path; bars of a grid reach t past their ends, which closes the corners.

#include <optional>
#include <vector>

#include "core/print/model/KTable.h"

namespace korvex {

// A filled, axis-parallel rectangle; y grows downwards.
struct Bar {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Bar&, const Bar&) = default;
};

// The bar of a horizontal (y1 == y2) or vertical (x1 == x2) line, flat-ended like the
// designer's; nothing for a slanted line or one whose ends coincide.
std::optional<Bar> LineBar(int x1, int y1, int x2, int y2, int thickness);

// The outer edges of a rectangle outline whose pen is centred on (x, y, width, height).
Bar OutlineBox(int x, int y, int width, int height, int thickness);

// The bars of a table grid at (x, y), in the order of PPLB's commands: the outer top and
// left edges (the table's width and height long), then for every cell that is not merged
// its lower and right edges at its spanned size. Spans that reach past the last row or
// column are cut at the table's edge.
std::vector<Bar> TableGridBars(int x, int y, int thickness, const std::vector<int>& rowHeights,
                               const std::vector<int>& columnWidths,
                               const std::vector<std::vector<KTableCell>>& cells);

// The same grid drawn from the other side, in the order of PPLA's records: the outer lower
// and left edges, then for every cell that is not merged its upper and right edges.
std::vector<Bar> TableGridBarsFromBelow(int x, int y, int thickness, const std::vector<int>& rowHeights,
                                        const std::vector<int>& columnWidths,
                                        const std::vector<std::vector<KTableCell>>& cells);

// The angle in quarter turns 0 to 3 when it is a multiple of 90 degrees (negative angles
// count clockwise from 360); nothing for any other angle.
std::optional<int> QuarterTurns(int angle);

// The digit of a small count in a fixed one-character field: 0-9 as digits, 10 upwards
// as "A", "B" ...; nothing above the largest value the field can hold.
std::optional<char> CountDigit(int value, int largest);

} // namespace korvex
