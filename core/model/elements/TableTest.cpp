#include "core/model/elements/Table.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "core/model/elements/TableResize.h"
#include "base/ThreadOwner.h"

using namespace korvex;

namespace {

using Sizes = std::vector<int32_t>;

struct Drag {
    POINT start;
    POINT last;
};

// Presses on a handle or border and moves through the given points as the canvas does.
DHitInfo PressAndDrag(DElement& element, POINT press, std::initializer_list<POINT> moves, bool shift,
                      float zoom = 1.0f) {
    DHitInfo hit;
    EXPECT_TRUE(element.HitTestHandle(&press, &hit, zoom, true)) << press.x << "," << press.y;
    Drag drag{press, press};
    for (POINT to : moves) {
        element.DragHandle(hit.kind, hit.index, hit.subIndex, to.x - drag.last.x, to.y - drag.last.y,
                           to.x - drag.start.x, to.y - drag.start.y, shift, &hit.startBounds);
        drag.last = to;
    }
    element.EndResize(&hit.startBounds);
    return hit;
}

// A table at (1000, 1000) with the given sizes; 254 dpi so the handle tolerance at zoom 1
// is 30 units and the border tolerance 20 + the pen width.
const POINT kTableCorner{1000, 1000};

struct TableFixture {
    DPaper paper;
    DTable table;
    explicit TableFixture(const Sizes& heights, const Sizes& widths, int thickness = 0)
        : table(&paper, &kTableCorner, int(heights.size()), int(widths.size()), 0, 0, thickness, 0, -1, 0) {
        paper.dpi = 254;
        table.rowHeights = heights;
        table.columnWidths = widths;
    }
};

} // namespace

TEST(TableResize, DistributeSharesInProportion) {
    struct Case {
        Sizes captured;
        int newTotal;
        Sizes expected;
    } cases[] = {
        {{100, 100, 100}, 1000, {333, 333, 334}},
        {{0, 0, 0}, 1000, {333, 333, 334}},
        {{100, 100, 100}, 0, {0, 0, 0}},
        {{100, 100, 100}, -40, {0, 0, 0}},
        {{100, 100, 100}, 50, {17, 17, 16}},
        {{1000, 1000}, 2300, {1150, 1150}},
        {{100, 300}, 200, {50, 150}},
        {{500}, 77, {77}},
        {{0, 0, 0, 0, 0, 0}, 1000, {167, 167, 167, 167, 167, 165}},
        {{1, 1, 1, 1}, 2, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        CaptureTableSizes(nullptr, 0, c.captured.data(), int(c.captured.size()));
        Sizes values(c.captured.size(), -7);
        DistributeColumnWidths(c.newTotal, values.data(), int(values.size()));
        EXPECT_EQ(values, c.expected) << c.newTotal;
        EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0), std::max(c.newTotal, 0));
    }
}

TEST(TableResize, CaptureKeepsTotalsAndIgnoresMissingArrays) {
    const Sizes heights{10, 20, 30};
    const Sizes widths{5, 6};
    CaptureTableSizes(heights.data(), 3, widths.data(), 2);
    EXPECT_EQ(CapturedRowHeights().sizes, heights);
    EXPECT_EQ(CapturedRowHeights().total, 60);
    EXPECT_EQ(CapturedColumnWidths().total, 11);
    CaptureTableSizes(nullptr, 3, widths.data(), 0);
    EXPECT_TRUE(CapturedRowHeights().sizes.empty());
    EXPECT_EQ(CapturedRowHeights().total, 0);
    EXPECT_TRUE(CapturedColumnWidths().sizes.empty());
}

TEST(TableResize, DistributeIgnoresAnotherCount) {
    const Sizes captured{100, 100, 100};
    CaptureTableSizes(captured.data(), 3, nullptr, 0);
    Sizes values{1, 2};
    DistributeRowHeights(1000, values.data(), 2);
    EXPECT_EQ(values, (Sizes{1, 2}));
    DistributeRowHeights(1000, nullptr, 3);
    DistributeColumnWidths(1000, values.data(), 2); // nothing captured for columns
    EXPECT_EQ(values, (Sizes{1, 2}));
}

TEST(TableResizeDeathTest, ScratchUsedFromASecondThreadStops) {
    if (!kThreadOwnerChecked) GTEST_SKIP() << "thread checks are compiled out";
    Sizes sizes = {10, 20};
    CaptureTableSizes(sizes.data(), 2, sizes.data(), 2); // this thread owns the scratch
    EXPECT_DEATH(std::thread([&sizes] { DistributeRowHeights(60, sizes.data(), 2); }).join(),
                 "The table resizing scratch is used from a thread other than the one that owns it");
    DistributeRowHeights(60, sizes.data(), 2);
    EXPECT_EQ(sizes, (Sizes{20, 40}));
}

TEST(Table, ConstructorsAndDeepCopies) {
    DPaper paper;
    const POINT at{100, 200};
    DTable table(&paper, &at, 2, 3, 700, 400, 30, 0x0000FF, 0xFFFFFF, 2);
    EXPECT_EQ(table.type, kTypeTable);
    EXPECT_STREQ(table.GetTypeName(), L"表格");
    EXPECT_EQ(table.rowHeights, (Sizes{400, 400}));
    EXPECT_EQ(table.columnWidths, (Sizes{700, 700, 700}));
    ASSERT_EQ(table.cells.size(), 2u);
    EXPECT_EQ(table.cells[1][2], (TableCell{1, 1, 0}));
    RECT r;
    table.GetBounds(&r);
    EXPECT_EQ(r, (RECT{100, 200, 2200, 1000}));

    DTable copy(table, 9);
    copy.columnWidths[0] = 1;
    copy.cells[0][0].colSpan = 2;
    EXPECT_EQ(table.columnWidths[0], 700);
    EXPECT_EQ(table.cells[0][0].colSpan, 1);
    EXPECT_EQ(copy.id, 9);
    EXPECT_EQ(DTable(table).id, table.id);

    DTable empty(&paper);
    EXPECT_EQ(empty.rows, 0);
    EXPECT_TRUE(empty.rowHeights.empty());
    EXPECT_EQ(empty.GetTotalWidth(), 0);
    DTable noColumns(&paper, &at, 3, 0, 700, 400, 30, 0, -1, 0);
    EXPECT_EQ(noColumns.rowHeights.size(), 3u);
    EXPECT_TRUE(noColumns.columnWidths.empty());
    EXPECT_TRUE(noColumns.cells.empty());
}

TEST(Table, SetBoundsOnlyMoves) {
    TableFixture f({400, 400}, {1000, 1000});
    const RECT larger{0, 0, 9000, 9000};
    f.table.SetBounds(&larger);
    RECT r;
    f.table.GetBounds(&r);
    EXPECT_EQ(r, (RECT{0, 0, 2000, 800}));
}

// Table at (1000, 1000), rows {400, 600}, columns {1000, 500, 500}: bounds to (3000, 2000),
// the row border at y 1400, the column borders at x 2000 and 2500. Pen 10, so the border
// tolerance is 30.
TEST(Table, HandleAndBorderHitTest) {
    TableFixture f({400, 600}, {1000, 500, 500}, 10);
    struct Case {
        POINT p;
        bool hits;
        int kind, index, subIndex;
    } cases[] = {
        {{1000, 1000}, true, 0, 0, 0},  {{3000, 2000}, true, 4, 0, 0},  {{2000, 1000}, true, 1, 0, 0},
        {{1500, 1400}, true, 9, 0, 1},  {{1500, 1430}, true, 9, 0, 1},  {{1500, 1431}, false, 0, 0, 0},
        {{2000, 1700}, true, 10, 1, 0}, {{2530, 1700}, true, 10, 2, 0}, {{2200, 1700}, false, 0, 0, 0},
        {{900, 1400}, false, 0, 0, 0},  {{2000, 2100}, false, 0, 0, 0}, {{2000, 1400}, true, 9, 0, 1},
    };
    for (const Case& c : cases) {
        DHitInfo hit;
        ASSERT_EQ(f.table.HitTestHandle(&c.p, &hit, 1.0f, false), c.hits) << c.p.x << "," << c.p.y;
        if (!c.hits) continue;
        EXPECT_EQ(hit.kind, c.kind) << c.p.x << "," << c.p.y;
        EXPECT_EQ(hit.index, c.index);
        EXPECT_EQ(hit.subIndex, c.subIndex);
        EXPECT_EQ(hit.startBounds, (RECT{1000, 1000, 3000, 2000}));
    }
}

TEST(Table, LowestRowBorderWinsWhenBordersCrowd) {
    TableFixture f({400, 10, 10, 400}, {1000}, 0); // borders at 1400, 1410, 1420
    DHitInfo hit;
    const POINT p{1500, 1410};
    ASSERT_TRUE(f.table.HitTestHandle(&p, &hit, 1.0f, false));
    EXPECT_EQ(hit.kind, kHandleRowBorder);
    EXPECT_EQ(hit.subIndex, 3);
}

TEST(Table, SingleCellHasNoInnerBorders) {
    TableFixture f({400}, {1000}, 0);
    DHitInfo hit;
    const POINT inside{1500, 1200};
    EXPECT_FALSE(f.table.HitTestHandle(&inside, &hit, 1.0f, false));
    PressAndDrag(f.table, {2000, 1200}, {{2100, 1200}}, true);
    EXPECT_EQ(f.table.columnWidths, (Sizes{1100}));
}

TEST(Table, ShiftScalesEveryRowAndColumn) {
    struct Case {
        POINT press;
        POINT to;
        Sizes heights, widths;
        RECT bounds;
    } cases[] = {
        // Right handle by 300 in two steps.
        {{3000, 1500}, {3300, 1500}, {500, 500}, {1150, 1150}, {1000, 1000, 3300, 2000}},
        // Bottom-right corner.
        {{3000, 2000}, {2000, 2500}, {750, 750}, {500, 500}, {1000, 1000, 2000, 2500}},
        // Top-left corner: the far corner stays.
        {{1000, 1000}, {1500, 500}, {750, 750}, {750, 750}, {1500, 500, 3000, 2000}},
        // Left handle dragged past the right edge: one unit wide.
        {{1000, 1500}, {4000, 1500}, {500, 500}, {1, 0}, {2999, 1000, 3000, 2000}},
    };
    for (const Case& c : cases) {
        TableFixture f({500, 500}, {1000, 1000});
        const POINT mid{(c.press.x + c.to.x) / 2, (c.press.y + c.to.y) / 2};
        PressAndDrag(f.table, c.press, {mid, c.to}, true);
        EXPECT_EQ(f.table.rowHeights, c.heights) << c.to.x << "," << c.to.y;
        EXPECT_EQ(f.table.columnWidths, c.widths) << c.to.x << "," << c.to.y;
        RECT r;
        f.table.GetBounds(&r);
        EXPECT_EQ(r, c.bounds) << c.to.x << "," << c.to.y;
    }
}

TEST(Table, WithoutShiftOnlyTheOuterRowOrColumnChanges) {
    struct Case {
        POINT press;
        std::initializer_list<POINT> moves;
        Sizes heights, widths;
        RECT bounds;
    } cases[] = {
        {{3000, 1500}, {{3100, 1500}, {3300, 1500}}, {500, 500}, {1000, 1300}, {1000, 1000, 3300, 2000}},
        {{1000, 1500}, {{1100, 1500}, {1400, 1500}}, {500, 500}, {600, 1000}, {1400, 1000, 3000, 2000}},
        {{1000, 1000}, {{900, 800}}, {700, 500}, {1100, 1000}, {900, 800, 3000, 2000}},
        {{2000, 1000}, {{2000, 1200}}, {300, 500}, {1000, 1000}, {1000, 1200, 3000, 2000}},
        {{3000, 1000}, {{3200, 900}}, {600, 500}, {1000, 1200}, {1000, 900, 3200, 2000}},
        {{3000, 2000}, {{2900, 2100}}, {500, 600}, {1000, 900}, {1000, 1000, 2900, 2100}},
        {{2000, 2000}, {{2000, 1000}}, {500, 0}, {1000, 1000}, {1000, 1000, 3000, 1500}},
        {{1000, 2000}, {{1200, 2300}}, {500, 800}, {800, 1000}, {1200, 1000, 3000, 2300}},
        // The outer column never goes below 0.
        {{1000, 1500}, {{2500, 1500}}, {500, 500}, {0, 1000}, {2000, 1000, 3000, 2000}},
    };
    for (const Case& c : cases) {
        TableFixture f({500, 500}, {1000, 1000});
        PressAndDrag(f.table, c.press, c.moves, false);
        EXPECT_EQ(f.table.rowHeights, c.heights) << c.press.x << "," << c.press.y;
        EXPECT_EQ(f.table.columnWidths, c.widths) << c.press.x << "," << c.press.y;
        RECT r;
        f.table.GetBounds(&r);
        EXPECT_EQ(r, c.bounds) << c.press.x << "," << c.press.y;
    }
}

TEST(Table, DraggingInnerBorders) {
    struct Case {
        POINT press;
        POINT to;
        bool shift;
        Sizes heights, widths;
    } cases[] = {
        // Row border at 1500 moves; the two rows keep their sum.
        {{1500, 1500}, {1500, 1700}, false, {700, 300}, {1000, 1000}},
        {{1500, 1500}, {1500, 1300}, false, {300, 700}, {1000, 1000}},
        // Neither row goes below 0 nor beyond the sum.
        {{1500, 1500}, {1500, 2600}, false, {1000, 0}, {1000, 1000}},
        {{1500, 1500}, {1500, 100}, false, {0, 1000}, {1000, 1000}},
        // With Shift the upper row and the table grow.
        {{1500, 1500}, {1500, 1800}, true, {800, 500}, {1000, 1000}},
        {{1500, 1500}, {1500, 900}, true, {0, 500}, {1000, 1000}},
        // Column border at 2000.
        {{2000, 1200}, {2400, 1200}, false, {500, 500}, {1400, 600}},
        {{2000, 1200}, {1800, 1200}, true, {500, 500}, {800, 1000}},
    };
    for (const Case& c : cases) {
        TableFixture f({500, 500}, {1000, 1000});
        PressAndDrag(f.table, c.press, {{(c.press.x + c.to.x) / 2, (c.press.y + c.to.y) / 2}, c.to}, c.shift);
        EXPECT_EQ(f.table.rowHeights, c.heights) << c.to.x << "," << c.to.y << " shift " << c.shift;
        EXPECT_EQ(f.table.columnWidths, c.widths) << c.to.x << "," << c.to.y << " shift " << c.shift;
        EXPECT_EQ(f.table.x, 1000);
        EXPECT_EQ(f.table.y, 1000);
    }
}

TEST(Table, BrokenHitRecordsOrGridsChangeNothing) {
    TableFixture f({500, 500}, {1000, 1000});
    const RECT start{1000, 1000, 3000, 2000};
    for (int border : {0, 2, -1, 99}) {
        f.table.DragHandle(kHandleRowBorder, 0, border, 50, 50, 50, 50, false, &start);
        f.table.DragHandle(kHandleColumnBorder, border, 0, 50, 50, 50, 50, true, &start);
    }
    f.table.DragHandle(kHandleLineEnd, 0, 0, 50, 50, 50, 50, false, &start);
    EXPECT_EQ(f.table.rowHeights, (Sizes{500, 500}));
    EXPECT_EQ(f.table.columnWidths, (Sizes{1000, 1000}));

    // Counts that disagree with the arrays are never walked past.
    f.table.rows = 5;
    f.table.columns = 7;
    DHitInfo hit;
    const POINT inside{1500, 1500};
    EXPECT_FALSE(f.table.HitTestHandle(&inside, &hit, 1.0f, false));
    f.table.DragHandle(kHandleRowBorder, 0, 4, 50, 50, 50, 50, false, &start);
    f.table.DragHandle(kHandleLeft, 0, 0, 50, 50, 50, 50, false, &start);
    EXPECT_EQ(f.table.rowHeights, (Sizes{500, 500}));
    EXPECT_EQ(f.table.columnWidths, (Sizes{1000, 1000}));
}

TEST(Table, RotatedDragWorksInTheTablesFrame) {
    TableFixture f({500, 500}, {1000, 1000});
    f.table.angle = 90;
    // Unrotated right-edge middle (3000, 1500) lies at (500, 3000) on the screen; moving
    // 300 down the screen is 300 along the table's own x axis.
    PressAndDrag(f.table, {500, 3000}, {{500, 3300}}, true);
    EXPECT_EQ(f.table.columnWidths, (Sizes{1150, 1150}));
    EXPECT_EQ(f.table.x, 1000);
    EXPECT_EQ(f.table.y, 1000);
    // The left-middle handle (1000, 1500) lies at (500, 1000) on the screen. Moving it 200
    // down the screen narrows the first column by 200, and the table's corner moves down
    // the screen so that its right side stays at y 3300.
    PressAndDrag(f.table, {500, 1000}, {{500, 1200}}, false);
    EXPECT_EQ(f.table.columnWidths, (Sizes{950, 1150}));
    EXPECT_EQ(f.table.x, 1000);
    EXPECT_EQ(f.table.y, 1200);
}
