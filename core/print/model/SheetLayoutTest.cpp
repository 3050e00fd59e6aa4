#include "core/print/model/SheetLayout.h"

#include <gtest/gtest.h>

#include <climits>

namespace korvex {
namespace {

void Sheet(KPaper& paper, int columns, int rows) {
    paper.columns = columns;
    paper.rows = rows;
    paper.labelWidthDots = 400;
    paper.labelHeightDots = 240;
    paper.columnGapDots = 16;
    paper.rowGapDots = 24;
    paper.marginLeftDots = 8;
    paper.marginTopDots = 12;
    paper.marginRightDots = 4;
    paper.marginBottomDots = 6;
    paper.labelWidthTenths = 500;
    paper.labelHeightTenths = 300;
    paper.columnGapTenths = 20;
    paper.rowGapTenths = 30;
    paper.marginLeftTenths = 10;
    paper.marginTopTenths = 15;
    paper.marginRightTenths = 5;
    paper.marginBottomTenths = 8;
}

TEST(SheetLayout, CellsFillRowByRow) {
    KPaper paper;
    Sheet(paper, 3, 2);
    EXPECT_EQ(SheetCellCount(paper), 6);
    struct Case {
        int cell;
        CellOrigin origin;
    };
    const Case cases[] = {
        {0, {8, 12}}, {1, {8 + 416, 12}}, {2, {8 + 832, 12}},
        {3, {8, 12 + 264}}, {4, {8 + 416, 12 + 264}}, {5, {8 + 832, 12 + 264}},
    };
    for (const Case& c : cases) EXPECT_EQ(CellPosition(paper, c.cell), c.origin) << c.cell;
    EXPECT_EQ(SheetWidthDots(paper), 8 + 3 * 400 + 2 * 16 + 4);
    EXPECT_EQ(SheetHeightDots(paper), 12 + 2 * 240 + 24 + 6);
    EXPECT_EQ(SheetWidthTenths(paper), 10 + 3 * 500 + 2 * 20 + 5);
    EXPECT_EQ(SheetHeightTenths(paper), 15 + 2 * 300 + 30 + 8);
}

TEST(SheetLayout, NoRowsOrColumnsCountsAsOne) {
    for (const auto& [columns, rows] : {std::pair{0, 0}, std::pair{-3, 1}, std::pair{1, -1}}) {
        KPaper paper;
        Sheet(paper, columns, rows);
        EXPECT_EQ(SheetCellCount(paper), 1);
        EXPECT_EQ(CellPosition(paper, 0), (CellOrigin{8, 12}));
        EXPECT_EQ(SheetWidthDots(paper), 8 + 400 + 4);
        EXPECT_EQ(SheetHeightDots(paper), 12 + 240 + 6);
        EXPECT_EQ(SheetWidthTenths(paper), 10 + 500 + 5);
        EXPECT_EQ(SheetHeightTenths(paper), 15 + 300 + 8);
    }
}

TEST(SheetLayout, HugeValuesSaturate) {
    KPaper paper;
    Sheet(paper, 100000, 100000);
    paper.labelWidthDots = INT_MAX;
    EXPECT_EQ(SheetCellCount(paper), INT_MAX);
    EXPECT_EQ(CellPosition(paper, 99999).x, INT_MAX);
    EXPECT_EQ(SheetWidthDots(paper), INT_MAX);
    paper.labelHeightTenths = INT_MIN;
    EXPECT_EQ(SheetHeightTenths(paper), INT_MIN);
    EXPECT_EQ(SheetSpan(3, INT_MAX, INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(SheetSpan(0, 10, 5, 1, 2), 13);
}

} // namespace
} // namespace korvex
