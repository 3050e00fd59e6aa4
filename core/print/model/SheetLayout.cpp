#include "core/print/model/SheetLayout.h"

#include <algorithm>
#include <cstdint>

#include "base/Saturating.h"

namespace korvex {

namespace {

// The start of the cell with this index along one side of the sheet.
int64_t Along(int64_t index, int64_t size, int64_t gap, int64_t margin) { return index * (size + gap) + margin; }

} // namespace

int CellOrigin::SheetX(int cellX) const { return Saturate(int64_t(cellX) + x); }
int CellOrigin::SheetY(int cellY) const { return Saturate(int64_t(cellY) + y); }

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

int SheetSpan(int count, int size, int gap, int marginBefore, int marginAfter) {
    const int64_t cells = std::max(count, 1);
    return Saturate(int64_t(marginBefore) + cells * size + (cells - 1) * gap + marginAfter);
}

int SheetWidthDots(const KPaper& paper) {
    return SheetSpan(paper.columns, paper.labelWidthDots, paper.columnGapDots, paper.marginLeftDots,
                     paper.marginRightDots);
}

int SheetHeightDots(const KPaper& paper) {
    return SheetSpan(paper.rows, paper.labelHeightDots, paper.rowGapDots, paper.marginTopDots, paper.marginBottomDots);
}

int SheetWidthTenths(const KPaper& paper) {
    return SheetSpan(paper.columns, paper.labelWidthTenths, paper.columnGapTenths, paper.marginLeftTenths,
                     paper.marginRightTenths);
}

int SheetHeightTenths(const KPaper& paper) {
    return SheetSpan(paper.rows, paper.labelHeightTenths, paper.rowGapTenths, paper.marginTopTenths,
                     paper.marginBottomTenths);
}

} // namespace korvex
