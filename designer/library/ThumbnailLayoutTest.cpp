/*
 * Checks ThumbnailLayout's column and row counts, rectangles, hit testing, key steps and
 * scrolling; each table row's input is streamed into any failure.
 */
#include "designer/library/ThumbnailLayout.h"

#include <gtest/gtest.h>

namespace library {
namespace {

// Tiles of 60 with a caption of 18: cells 72 wide and 90 tall.
constexpr int kTile = 60, kCaption = 18, kCellW = 72, kCellH = 90;

TEST(ThumbnailLayout, ColumnsFollowThePanesWidth) {
    struct Case {
        int width, items, columns, rows;
    } cases[] = {
        {230, 20, 3, 7},  // the docked pane's width: three whole columns, no cut one
        {143, 20, 1, 20}, // just short of two
        {144, 20, 2, 10},
        {600, 20, 8, 3},
        {30, 5, 1, 5}, // narrower than one cell: still one column
        {0, 5, 1, 5},
        {230, 0, 3, 0},
    };
    for (const Case& c : cases) {
        // A 600 wide pane gives 8 columns of 72 with 24 left over, and 20 items in 8 columns round
        // up to 3 rows.
        const ThumbnailLayout layout(c.width, c.items, kTile, kCaption);
        EXPECT_EQ(layout.Columns(), c.columns) << c.width;
        EXPECT_EQ(layout.Rows(), c.rows) << c.width;
        EXPECT_EQ(layout.ContentHeight(), c.rows * kCellH) << c.width;
        // No cell reaches past the pane's right edge while one fits.
        for (int i = 0; i < c.items; ++i) {
            const TileRect cell = layout.Cell(i);
            // Below one cell's width the single column must overflow the pane, so the right edge
            // is checked only when a cell fits.
            if (c.width >= kCellW) {
                EXPECT_LE(cell.x + cell.width, c.width) << c.width << " item " << i;
            }
            // left_ is clamped at 0, so even the too-narrow panes start at x 0.
            EXPECT_GE(cell.x, 0);
        }
    }
}

TEST(ThumbnailLayout, CellsGoRowByRowCentredWithTheTileAboveItsCaption) {
    const ThumbnailLayout layout(230, 7, kTile, kCaption);
    // 230 - 3 x 72 = 14 left over: 7 on the left.
    EXPECT_EQ(layout.Cell(0), (TileRect{7, 0, kCellW, kCellH}));
    EXPECT_EQ(layout.Cell(2), (TileRect{7 + 2 * kCellW, 0, kCellW, kCellH}));
    EXPECT_EQ(layout.Cell(3), (TileRect{7, kCellH, kCellW, kCellH}));
    // Item 4 is in row 1, column 1, and its tile is inset by the margin of 6 on both axes.
    EXPECT_EQ(layout.Tile(4), (TileRect{7 + kCellW + 6, kCellH + 6, kTile, kTile}));
    // The caption sits under the tile, 1 in from each side of the cell.
    EXPECT_EQ(layout.Caption(4), (TileRect{7 + kCellW + 1, kCellH + 6 + kTile, kCellW - 2, kCaption}));
    EXPECT_EQ(layout.Cell(7), TileRect{}) << "past the last item";
    EXPECT_EQ(layout.Cell(-1), TileRect{});
}

TEST(ThumbnailLayout, PointsFindTheirItem) {
    const ThumbnailLayout layout(230, 7, kTile, kCaption);
    struct Case {
        int x, y, item;
    } cases[] = {
        {7, 0, 0},           {7 + kCellW - 1, kCellH - 1, 0}, {7 + kCellW, 0, 1}, {100, kCellH + 10, 4},
        {7 + 30, 2 * kCellH, 6}, {7 + kCellW + 1, 2 * kCellH, -1}, // the last row has one item
        {3, 10, -1},         // the margin left of the columns
        {7 + 3 * kCellW, 10, -1}, {10, -1, -1}, {10, 3 * kCellH, -1},
    };
    // For example, (223, 10) falls in column 3 of 3, and (80, 180) gives index 7 of 7; both return
    // -1.
    for (const Case& c : cases) EXPECT_EQ(layout.ItemAt(c.x, c.y), c.item) << c.x << "," << c.y;
}

TEST(ThumbnailLayout, KeysStepAcrossTheGrid) {
    const ThumbnailLayout layout(230, 7, kTile, kCaption);
    EXPECT_EQ(layout.Step(0, 1, 0), 1);
    EXPECT_EQ(layout.Step(2, 1, 0), 2) << "stays in its row";
    EXPECT_EQ(layout.Step(1, 0, 1), 4);
    // Item 5 moved down lands on index 8, past the last item, and is capped to 6.
    EXPECT_EQ(layout.Step(5, 0, 1), 6) << "the short last row: its last item";
    EXPECT_EQ(layout.Step(0, 0, -1), 0);
    EXPECT_EQ(layout.Step(-1, 1, 0), 0) << "nothing chosen yet: the first";
    // An empty layout gives -1 whatever the index.
    EXPECT_EQ(ThumbnailLayout(230, 0, kTile, kCaption).Step(0, 1, 0), -1);
}

TEST(ThumbnailLayout, ScrollingShowsTheWholeCellOnAStepOfTheScrollBar) {
    // Three columns of 20 items: row r starts at r x 90.
    const ThumbnailLayout layout(230, 20, kTile, kCaption);
    struct Case {
        const char* what;
        int item, top, viewHeight, step, scrolled;
    } cases[] = {
        {"shown whole: stays", 4, 0, 200, 10, 0},
        {"above: its upper edge", 3, 100, 200, 10, 90},
        {"above, off the steps: rounded down", 3, 100, 200, 20, 80},
        {"below: its lower edge", 9, 0, 200, 10, 160},
        {"below, off the steps: rounded up", 9, 0, 200, 25, 175},
        {"taller than the view: its upper edge", 9, 0, 50, 10, 270},
        {"taller than the view, off the steps", 9, 0, 50, 25, 250},
        {"no such item", 20, 40, 200, 10, 40},
    };
    for (const Case& c : cases) {
        // Item 9 sits at y 270; in a 200 tall view with step 25, the bottom-aligned 160 rounds up
        // to 175, which is below the upper edge's 250.
        const int scrolled = layout.ScrollToShow(c.item, c.top, c.viewHeight, c.step);
        EXPECT_EQ(scrolled, c.scrolled) << c.what;
        // This also holds for the missing item, but only because its top, 40, is already a
        // multiple of 10.
        EXPECT_EQ(scrolled % c.step, 0) << c.what;
        const TileRect cell = layout.Cell(c.item);
        // Cells taller than the view can't show whole, so the containment checks skip them and
        // missing items.
        if (cell.height > 0 && cell.height <= c.viewHeight) {
            EXPECT_LE(scrolled, cell.y) << c.what;
            EXPECT_GE(scrolled + c.viewHeight, cell.y + cell.height) << c.what;
        }
    }
}

} // namespace
} // namespace library
