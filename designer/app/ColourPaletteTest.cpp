// The colour buttons' drop-down without a window: its cells and their names against the
// palette written out as red, green, blue, the names as the property pane reads them, the
// choices, the keyboard's moves and the cells' places for a small and a large font.

#include <gtest/gtest.h>

#include "designer/app/CommandIds.h"
#include "designer/app/PropertyRows.h"
#include "designer/app/ToolbarColours.h"
#include "designer/app/ToolbarValues.h"
#include "designer/dialogs/testing/PaletteChecks.h"

namespace app {
namespace {

struct Rgb {
    int r, g, b;
};

// The drop-down's colours in order, as red, green, blue.
constexpr Rgb kExpected[32] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},     {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}, {128, 128, 255}, {88, 48, 224},
    {128, 224, 0},   {0, 224, 128},   {192, 96, 0},    {255, 168, 255}, {216, 216, 0},   {236, 236, 236},
    {144, 0, 255},   {0, 136, 255},   {128, 160, 128}, {0, 96, 192},    {255, 128, 0},   {255, 80, 128},
    {255, 128, 192}, {96, 96, 96},
};

std::wstring Html(const Rgb& c) {
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

TEST(ColourPalette, EachButtonOffersThePaletteInOrderWithNoneWhereItMeansNoColour) {
    const struct {
        int command;
        bool none;
    } buttons[] = {{cmd::kFontColour, false}, {cmd::kBackColour, true}, {cmd::kLineColour, false},
                   {cmd::kFillColour, true}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.command);
        EXPECT_TRUE(IsColourButton(b.command));
        const ColourPalette palette = ButtonPalette(b.command);
        const auto& cells = palette.Cells();
        ASSERT_EQ(cells.size(), b.none ? 34u : 33u);
        size_t i = 0;
        if (b.none) {
            EXPECT_EQ(cells[0].kind, PaletteCellKind::kAutomatic);
            EXPECT_EQ(cells[0].text, L"无");
            EXPECT_EQ(palette.Choose(0), (PaletteChoice{false, -1}));
            i = 1;
        }
        for (const Rgb& c : kExpected) {
            EXPECT_EQ(cells[i].kind, PaletteCellKind::kColour);
            EXPECT_EQ(cells[i].text, Html(c)) << i;
            // Stored with red in the low byte, as the elements keep colours.
            EXPECT_EQ(palette.Choose(static_cast<int>(i)), (PaletteChoice{false, c.r | c.g << 8 | c.b << 16})) << i;
            ++i;
        }
        EXPECT_EQ(cells.back().kind, PaletteCellKind::kOther);
        EXPECT_EQ(cells.back().text, L"其他...");
        EXPECT_TRUE(palette.Choose(static_cast<int>(cells.size()) - 1).askDialog);
    }
    for (int other : {cmd::kSave, cmd::kFontName, 0}) EXPECT_FALSE(IsColourButton(other)) << other;
}

// What a swatch's tip says is what the property pane shows for the colour it sets, and the
// pane reads it back as that colour.
TEST(ColourPalette, NamesAreThePropertyPanesTexts) {
    PropertyRow row;
    row.kind = RowKind::kColour;
    row.autoLabel = L"无";
    row.autoColour = -1;
    const ColourPalette palette = ToolbarPalette(true);
    for (const PaletteCell& cell : palette.Cells()) {
        if (cell.kind != PaletteCellKind::kColour) continue;
        EXPECT_EQ(cell.text, ColourText(row, cell.colour));
        EXPECT_EQ(ParseColourText(row, cell.text), cell.colour) << cell.text;
    }
    EXPECT_EQ(ColourName(0x0000FF), L"#FF0000");
    EXPECT_EQ(ColourName(0xFF0000), L"#0000FF");
    EXPECT_EQ(ColourName(0x123456), L"#563412");
}

TEST(ColourPalette, KeyboardStartsOnTheButtonsColourAndMovesThroughTheCells) {
    const ColourPalette withNone = ToolbarPalette(true), without = ToolbarPalette(false);
    // Red is the 13th colour: cell 13 after "无", 12 without it.
    EXPECT_EQ(withNone.StartCell(0x0000FF), 13);
    EXPECT_EQ(without.StartCell(0x0000FF), 12);
    EXPECT_EQ(withNone.StartCell(-1), 0);
    EXPECT_EQ(withNone.CellOf(-1), 0);
    EXPECT_EQ(without.CellOf(-1), std::nullopt);
    // A colour from the dialog: no cell shows it, the keyboard starts on the first swatch.
    EXPECT_EQ(withNone.CellOf(0x123456), std::nullopt);
    EXPECT_EQ(withNone.StartCell(0x123456), 1);
    EXPECT_EQ(without.StartCell(0x123456), 0);

    using K = PaletteKey;
    const struct {
        bool none;
        int from;
        K key;
        int to;
    } moves[] = {
        // With "无" (cell 0), swatches 1-32 in rows of eight, "其他..." 33.
        {true, 1, K::kRight, 2},   {true, 8, K::kRight, 9},   {true, 9, K::kLeft, 8},   {true, 1, K::kLeft, 0},
        {true, 0, K::kLeft, 0},    {true, 33, K::kRight, 33}, {true, 5, K::kDown, 13},  {true, 13, K::kUp, 5},
        {true, 5, K::kUp, 0},      {true, 0, K::kUp, 0},      {true, 0, K::kDown, 1},   {true, 27, K::kDown, 33},
        {true, 32, K::kDown, 33},  {true, 33, K::kDown, 33},  {true, 33, K::kUp, 25},   {true, 32, K::kRight, 33},
        {true, 33, K::kLeft, 32},  {true, 12, K::kHome, 0},   {true, 12, K::kEnd, 33},
        // Without it: swatches 0-31, "其他..." 32; up from the first row stays.
        {false, 3, K::kUp, 3},     {false, 0, K::kLeft, 0},   {false, 0, K::kDown, 8},  {false, 24, K::kDown, 32},
        {false, 32, K::kUp, 24},   {false, 32, K::kDown, 32}, {false, 31, K::kRight, 32},
        // Out of range starts at the nearest cell.
        {false, 99, K::kLeft, 31}, {false, -4, K::kRight, 1},
    };
    for (const auto& m : moves)
        EXPECT_EQ((m.none ? withNone : without).Move(m.from, m.key), m.to)
            << m.none << " " << m.from << " key " << static_cast<int>(m.key);
}

// For a small and a large font: every cell inside the window, none overlapping; swatches
// square in rows of eight, the text rows hold their text; a point tells its cell.
TEST(ColourPalette, CellsLieInRowsOfEightAndHoldTheirTextAtAnyFont) {
    const PaletteMetrics metrics[] = {{13, 40}, {17, 52}, {26, 90}, {40, 400}};
    for (bool none : {true, false}) {
        const ColourPalette palette = ToolbarPalette(none);
        ASSERT_EQ(palette.Columns(), 8);
        for (const PaletteMetrics& m : metrics) {
            SCOPED_TRACE(std::to_string(none) + " line " + std::to_string(m.lineHeight));
            const PaletteLayout layout = palette.LayOut(m);
            dialogstest::ExpectCellsInsideAndApart(palette, layout);
            if (HasFatalFailure()) return;
            for (size_t i = 0; i < layout.cells.size(); ++i) {
                const PaletteRect& r = layout.cells[i];
                const PaletteCell& cell = palette.Cells()[i];
                if (cell.kind == PaletteCellKind::kColour) {
                    EXPECT_EQ(r.width, r.height);
                    EXPECT_GE(r.width, std::max(18, m.lineHeight));
                } else {
                    EXPECT_GE(r.height, m.lineHeight + 6);
                    EXPECT_GE(r.width, m.textWidth + 12);
                }
            }
            // Reading order: a row of eight swatches left to right, the next row below.
            const int first = none ? 1 : 0;
            for (int s = 1; s < 32; ++s) {
                const PaletteRect& a = layout.cells[first + s - 1];
                const PaletteRect& b = layout.cells[first + s];
                if (s % palette.Columns() == 0) {
                    EXPECT_GT(b.y, a.y) << s;
                    EXPECT_EQ(b.x, layout.cells[first].x) << s;
                } else {
                    EXPECT_EQ(b.y, a.y) << s;
                    EXPECT_GT(b.x, a.x) << s;
                }
            }
            if (none) {
                EXPECT_LT(layout.cells[0].y, layout.cells[1].y);
            }
            EXPECT_GT(layout.cells.back().y, layout.cells[first + 31].y);
            // Outside every cell: the margin, and the gap below the swatches.
            EXPECT_EQ(ColourPalette::HitTest(layout, 1, 1), std::nullopt);
            const PaletteRect& lastSwatch = layout.cells[first + 31];
            EXPECT_EQ(ColourPalette::HitTest(layout, lastSwatch.x, lastSwatch.y + lastSwatch.height + 1), std::nullopt);
        }
    }
}

} // namespace
} // namespace app
