#include "core/print/model/SheetLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace korvex {

namespace {

int Saturate(int64_t value) { return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// The start of the cell with this index along one side of the sheet.
int64_t Along(int64_t index, int64_t size, int64_t gap, int64_t margin) { return index * (size + gap) + margin; }

} // namespace

int SheetColumns(const KPaper& paper) { return std::max(paper.columns, 1); }
int SheetRows(const KPaper& paper) { return std::max(paper.rows, 1); }

int SheetCellCount(const KPaper& paper) { return Saturate(int64_t(SheetColumns(paper)) * SheetRows(paper)); }

CellOrigin CellPosition(const KPaper& paper, int cell) {
    const int columns = SheetColumns(paper);
    const int row = cell / columns;
    const int column = cell % columns;
    return {Saturate(Along(column, paper.labelWidthDots, paper.columnGapDots, paper.marginLeftDots)),
            Saturate(Along(row, paper.labelHeightDots, paper.rowGapDots, paper.marginTopDots))};
}

int SheetWidthDots(const KPaper& paper) {
    const int64_t columns = SheetColumns(paper);
    return Saturate(paper.marginLeftDots + columns * paper.labelWidthDots + (columns - 1) * int64_t(paper.columnGapDots) +
                    paper.marginRightDots);
}

int SheetHeightDots(const KPaper& paper) {
    const int64_t rows = SheetRows(paper);
    return Saturate(paper.marginTopDots + rows * paper.labelHeightDots + (rows - 1) * int64_t(paper.rowGapDots) +
                    paper.marginBottomDots);
}

} // namespace korvex
