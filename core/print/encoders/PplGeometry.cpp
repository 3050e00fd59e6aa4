/*
 * Computes the solid bars that the PPL encoders print for lines, outlines and table grids, plus
 * the turn and count codes they write. Every bar is pulled back by half the thickness to centre
 * the pen on the path. The half comes from integer division, so thickness 3 gives 1. GridBars
 * serves both grid orders: it adds two outer edges, then walks running row and column offsets and
 * adds two bars for each present, unmerged cell.
 */
#include "core/print/encoders/PplGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "base/Angles.h"

namespace korvex {
namespace {

// Stops at the vector's end; an empty range sums to 0.
int SumRange(const std::vector<int>& values, size_t first, size_t count) {
    int sum = 0;
    for (size_t i = first; i < first + count && i < values.size(); ++i) sum += values[i];
    return sum;
}

// A span of 1 or less counts one; a span past the end is cut there.
size_t SpanWithin(int32_t span, size_t first, size_t total) {
    // In GridBars, first is always below total. E.g. span 9 at column 0 of a one-column table
    // gives 1.
    const size_t wanted = span > 1 ? size_t(span) : 1;
    return std::min(wanted, total - first);
}

} // namespace

// E.g. (100,50)-(20,50) at thickness 3 gives left 20, top 49, 80 wide and 3 high.
std::optional<Bar> LineBar(int x1, int y1, int x2, int y2, int thickness) {
    const int half = thickness / 2;
    if (x1 == x2 && y1 != y2) return Bar{x1 - half, std::min(y1, y2), thickness, std::abs(y1 - y2)};
    if (y1 == y2 && x1 != x2) return Bar{std::min(x1, x2), y1 - half, std::abs(x1 - x2), thickness};
    return std::nullopt;
}

// E.g. (10,20,100,50) at thickness 3 gives (9,19,103,53).
Bar OutlineBox(int x, int y, int width, int height, int thickness) {
    const int half = thickness / 2;
    return Bar{x - half, y - half, width + thickness, height + thickness};
}

namespace {

// Which horizontal edge of each cell a grid draws; the outer edge opposite it closes the grid.
enum class CellEdge { Lower, Upper };

std::vector<Bar> GridBars(int x, int y, int thickness, const std::vector<int>& rowHeights,
                          const std::vector<int>& columnWidths, const std::vector<std::vector<KTableCell>>& cells,
                          CellEdge edge) {
    const int half = thickness / 2;
    const int totalWidth = SumRange(columnWidths, 0, columnWidths.size());
    const int totalHeight = SumRange(rowHeights, 0, rowHeights.size());
    std::vector<Bar> bars;
    if (edge == CellEdge::Lower) {
        // The upper and left edges run the table's width and height: the first row's right
        // edges and the last row's lower edges close the far corners.
        bars.push_back({x - half, y - half, totalWidth, thickness});
        bars.push_back({x - half, y - half, thickness, totalHeight});
    } else {
        // From this side the closing edges are the lower and left ones, each a full thickness
        // longer so the lower-left corner fills.
        bars.push_back({x - half, y + totalHeight - half, totalWidth + thickness, thickness});
        bars.push_back({x - half, y - half, thickness, totalHeight + thickness});
    }

    int rowTop = y;
    for (size_t r = 0; r < rowHeights.size(); ++r) {
        int cellLeft = x;
        for (size_t c = 0; c < columnWidths.size(); ++c) {
            // Missing cells draw nothing, but the offsets below still advance past them.
            const bool present = r < cells.size() && c < cells[r].size();
            if (present && cells[r][c].merged == 0) {
                // E.g. colSpan 2 over widths 50 and 60 gives 110.
                const int cellWidth = SumRange(columnWidths, c, SpanWithin(cells[r][c].colSpan, c, columnWidths.size()));
                const int cellHeight = SumRange(rowHeights, r, SpanWithin(cells[r][c].rowSpan, r, rowHeights.size()));
                const int edgeY = edge == CellEdge::Lower ? rowTop + cellHeight : rowTop;
                bars.push_back({cellLeft - half, edgeY - half, cellWidth + thickness, thickness});
                bars.push_back({cellLeft + cellWidth - half, rowTop - half, thickness, cellHeight + thickness});
            }
            // Offsets step one column and one row at a time, so cells under a span are reached too
            // and rely on their merged flag to draw nothing.
            cellLeft += columnWidths[c];
        }
        rowTop += rowHeights[r];
    }
    return bars;
}

} // namespace

std::vector<Bar> TableGridBars(int x, int y, int thickness, const std::vector<int>& rowHeights,
                               const std::vector<int>& columnWidths,
                               const std::vector<std::vector<KTableCell>>& cells) {
    return GridBars(x, y, thickness, rowHeights, columnWidths, cells, CellEdge::Lower);
}

std::vector<Bar> TableGridBarsFromBelow(int x, int y, int thickness, const std::vector<int>& rowHeights,
                                        const std::vector<int>& columnWidths,
                                        const std::vector<std::vector<KTableCell>>& cells) {
    return GridBars(x, y, thickness, rowHeights, columnWidths, cells, CellEdge::Upper);
}

std::optional<int> QuarterTurns(int angle) {
    const int normal = ReduceAngleNonNegative(angle);
    // E.g. -90 gives 3, as the tests show; 45 gives nothing.
    if (normal % 90 != 0) return std::nullopt;
    return normal / 90;
}

std::optional<char> CountDigit(int value, int largest) {
    if (value < 0 || value > largest) return std::nullopt;
    // E.g. 24 gives 'O'.
    if (value < 10) return char('0' + value);
    return char('A' + (value - 10));
}

} // namespace korvex
