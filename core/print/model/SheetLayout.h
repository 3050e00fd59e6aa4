#pragma once
// Where the label cells of one sheet lie. A sheet holds rows x columns labels (each
// counted as at least 1), filled row by row; cell i lies in row i / columns and column
// i mod columns. Positions are printer dots from the sheet's top-left corner.

#include "core/print/model/KPaper.h"

namespace korvex {

struct CellOrigin {
    int x = 0;
    int y = 0;
    // A position in dots within the cell as a position on the sheet, saturating as every
    // sum of stored positions does.
    int SheetX(int cellX) const;
    int SheetY(int cellY) const;
    friend bool operator==(const CellOrigin&, const CellOrigin&) = default;
};

int SheetColumns(const KPaper& paper);
int SheetRows(const KPaper& paper);
// Labels on one sheet (at most INT_MAX).
int SheetCellCount(const KPaper& paper);

// The top-left corner of a cell: column x (label width + column gap) + left margin, and
// row x (label height + row gap) + top margin. Sums beyond the int range saturate.
CellOrigin CellPosition(const KPaper& paper, int cell);

// count cells of the size with the gap between neighbours and a margin at each end
// (count at least 1); sums beyond the int range saturate.
int SheetSpan(int count, int size, int gap, int marginBefore, int marginAfter);

// The whole sheet: margins, label cells and the gaps between them, in dots and in 0.1 mm
// (saturating).
int SheetWidthDots(const KPaper& paper);
int SheetHeightDots(const KPaper& paper);
int SheetWidthTenths(const KPaper& paper);
int SheetHeightTenths(const KPaper& paper);

} // namespace korvex
