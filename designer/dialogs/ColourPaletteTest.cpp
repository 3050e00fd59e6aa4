// The element dialogs' colour buttons' drop-down without a window: each button's cells
// against its automatic entry and the sixteen colours written out as red, green, blue; a
// choice of each cell as the button then reports it; the keyboard's moves over two rows
// and a short last row; the cells' places with the automatic entry's swatch.

#include <gtest/gtest.h>

#include <cwchar>

#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/ColourPalette.h"
#include "designer/dialogs/testing/PaletteChecks.h"

namespace dialogs {
namespace {

struct Rgb {
    int r, g, b;
};

// The drop-down's colours in order, as red, green, blue: dark and light of each hue.
constexpr Rgb kExpected[16] = {
    {0, 0, 0},     {128, 128, 128}, {128, 0, 0},     {255, 0, 0},     {128, 128, 0}, {255, 255, 0},
    {0, 128, 0},   {0, 255, 0},     {0, 128, 128},   {0, 255, 255},   {0, 0, 128},   {0, 0, 255},
    {128, 0, 128}, {255, 0, 255},   {192, 192, 192}, {255, 255, 255},
};

int32_t Stored(const Rgb& c) { return c.r | c.g << 8 | c.b << 16; }

std::wstring Html(const Rgb& c) {
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

ColourChoice PaperBackground() { return ColourChoice(AutomaticEntry{L"默认", 0xFFFFFF}); }

// The buttons of the dialogs: their automatic entry (label, colour shown beside it), the
// sixteen colours in rows of eight, "其他..."; every cell chosen is what the button reports.
TEST(ColourPalette, EachDialogButtonOffersItsEntryTheColoursAndOther) {
    const struct {
        const char* name;
        ColourChoice button;
        const wchar_t* label; // nullptr: no automatic entry
        int32_t shown;
    } buttons[] = {
        {"line", ColourChoice::LineColour(), L"默认", 0},
        {"border", ColourChoice::PlainColour(), nullptr, 0},
        {"fill", ColourChoice::FillColour(), L"无", -1},
        {"paper", PaperBackground(), L"默认", 0xFFFFFF},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const ColourPalette palette = b.button.Palette();
        const auto& cells = palette.Cells();
        EXPECT_EQ(palette.Columns(), 8);
        ASSERT_EQ(cells.size(), b.label != nullptr ? 18u : 17u);
        size_t i = 0;
        if (b.label != nullptr) {
            EXPECT_EQ(cells[0].kind, PaletteCellKind::kAutomatic);
            EXPECT_EQ(cells[0].text, b.label);
            EXPECT_EQ(cells[0].shown, b.shown);
            // The entry stands for -1, whatever it shows.
            EXPECT_EQ(palette.Choose(0), (PaletteChoice{false, -1}));
            ColourChoice button = b.button;
            button.Load(0x00FF00);
            button.Load(palette.Choose(0).colour);
            EXPECT_TRUE(button.IsAutomatic());
            EXPECT_EQ(button.Value(), -1);
            EXPECT_EQ(button.ShownColour(), b.shown);
            EXPECT_EQ(palette.CellOf(button.Value()), 0);
            i = 1;
        }
        for (const Rgb& c : kExpected) {
            EXPECT_EQ(cells[i].kind, PaletteCellKind::kColour) << i;
            EXPECT_EQ(cells[i].text, Html(c)) << i;
            EXPECT_EQ(palette.Choose(static_cast<int>(i)), (PaletteChoice{false, Stored(c)})) << i;
            ColourChoice button = b.button;
            button.Load(palette.Choose(static_cast<int>(i)).colour);
            EXPECT_FALSE(button.IsAutomatic()) << i;
            EXPECT_EQ(button.Value(), Stored(c)) << i;
            // The open drop-down marks the colour chosen.
            EXPECT_EQ(palette.CellOf(button.Value()), static_cast<int>(i));
            ++i;
        }
        EXPECT_EQ(cells.back().kind, PaletteCellKind::kOther);
        EXPECT_EQ(cells.back().text, L"其他...");
        EXPECT_TRUE(palette.Choose(static_cast<int>(cells.size()) - 1).askDialog);
    }
}

// Where the drop-down opens: on the automatic entry while it is chosen (a stored -1), on
// the button's colour, else on the first swatch with nothing marked.
TEST(ColourPalette, DialogDropDownStartsOnTheButtonsChoice) {
    const struct {
        const char* name;
        ColourChoice button;
        int32_t stored;
        std::optional<int> marked;
        int start;
    } cases[] = {
        {"line, none stored", ColourChoice::LineColour(), -1, 0, 0},
        {"line, black", ColourChoice::LineColour(), 0, 1, 1},
        {"fill, red", ColourChoice::FillColour(), 0x0000FF, 4, 4},
        {"fill, a dialog colour", ColourChoice::FillColour(), 0x123456, std::nullopt, 1},
        {"border, red", ColourChoice::PlainColour(), 0x0000FF, 3, 3},
        // Without an automatic entry -1 is no cell's colour.
        {"border, none stored", ColourChoice::PlainColour(), -1, std::nullopt, 0},
        {"paper, white", PaperBackground(), 0xFFFFFF, 16, 16},
        {"paper, default", PaperBackground(), -1, 0, 0},
    };
    for (const auto& c : cases) {
        ColourChoice button = c.button;
        button.Load(c.stored);
        const ColourPalette palette = button.Palette();
        EXPECT_EQ(palette.CellOf(button.Value()), c.marked) << c.name;
        EXPECT_EQ(palette.StartCell(button.Value()), c.start) << c.name;
    }
}

TEST(ColourPalette, KeyboardMovesOverRowsOfAnyLength) {
    const ColourPalette line = ColourChoice::LineColour().Palette();    // 0 "默认", 1-16, 17 "其他..."
    const ColourPalette border = ColourChoice::PlainColour().Palette(); // 0-15, 16 "其他..."
    // Ten colours in rows of four: 0 "无", 1-4, 5-8, 9-10, 11 "其他...".
    const ColourPalette shortRow(AutomaticCell{L"无", -1, -1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4);
    using K = PaletteKey;
    const struct {
        const ColourPalette* palette;
        const char* name;
        int from;
        K key;
        int to;
    } moves[] = {
        {&line, "line", 0, K::kDown, 1},
        {&line, "line", 4, K::kUp, 0},
        {&line, "line", 4, K::kDown, 12},
        {&line, "line", 12, K::kDown, 17},
        {&line, "line", 17, K::kUp, 9},
        {&line, "line", 16, K::kRight, 17},
        {&line, "line", 17, K::kRight, 17},
        {&line, "line", 9, K::kLeft, 8},
        {&line, "line", 5, K::kEnd, 17},
        {&border, "border", 3, K::kUp, 3},
        {&border, "border", 0, K::kLeft, 0},
        {&border, "border", 7, K::kDown, 15},
        {&border, "border", 15, K::kDown, 16},
        {&border, "border", 16, K::kUp, 8},
        {&border, "border", 16, K::kHome, 0},
        // Down from a column the short last row lacks reaches "其他..."; up from it, the
        // last row's first swatch.
        {&shortRow, "short", 6, K::kDown, 10},
        {&shortRow, "short", 7, K::kDown, 11},
        {&shortRow, "short", 10, K::kDown, 11},
        {&shortRow, "short", 11, K::kUp, 9},
        {&shortRow, "short", 9, K::kUp, 5},
        {&shortRow, "short", 2, K::kUp, 0},
    };
    for (const auto& m : moves)
        EXPECT_EQ(m.palette->Move(m.from, m.key), m.to)
            << m.name << " " << m.from << " key " << static_cast<int>(m.key);
}

// For a small and a large font: every cell inside the window and apart; swatches square in
// rows of eight; the automatic entry's swatch inside its row and clear of its label, which
// is centred in the row; a point tells its cell.
TEST(ColourPalette, DialogCellsKeepTheirRoomAtAnyFont) {
    const PaletteMetrics metrics[] = {{13, 40}, {26, 90}, {40, 400}};
    const struct {
        const char* name;
        ColourChoice button;
        bool swatch;
    } buttons[] = {
        {"line", ColourChoice::LineColour(), true},
        {"fill", ColourChoice::FillColour(), false},
        {"border", ColourChoice::PlainColour(), false},
    };
    for (const auto& b : buttons) {
        const ColourPalette palette = b.button.Palette();
        for (const PaletteMetrics& m : metrics) {
            SCOPED_TRACE(std::string(b.name) + " line " + std::to_string(m.lineHeight));
            const PaletteLayout layout = palette.LayOut(m);
            dialogstest::ExpectCellsInsideAndApart(palette, layout);
            if (HasFatalFailure()) return;
            const int first = b.button.Automatic() ? 1 : 0;
            for (int s = 0; s < 16; ++s) {
                const PaletteRect& r = layout.cells[first + s];
                EXPECT_EQ(r.width, r.height) << s;
                EXPECT_EQ(r.y, layout.cells[first + (s / 8) * 8].y) << s;
                EXPECT_EQ(r.x, layout.cells[first + s % 8].x) << s;
            }
            EXPECT_GT(layout.cells[first + 8].y, layout.cells[first].y);
            EXPECT_EQ(layout.automaticSwatch.IsEmpty(), !b.swatch);
            if (!b.swatch) continue;
            const PaletteRect& row = layout.cells[0];
            const PaletteRect& swatch = layout.automaticSwatch;
            EXPECT_GE(swatch.height, m.lineHeight);
            EXPECT_GE(swatch.x, row.x);
            EXPECT_GE(swatch.y, row.y);
            EXPECT_LE(swatch.y + swatch.height, row.y + row.height);
            // The label, m.textWidth wide at the row's middle, starts right of the swatch.
            EXPECT_GT(row.x + (row.width - m.textWidth) / 2, swatch.x + swatch.width);
        }
    }
}

} // namespace
} // namespace dialogs
