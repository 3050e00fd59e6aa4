/*
 * Unit tests for the PPL helpers. They cover the symbology tables, field-data checks and quoting,
 * bar geometry for lines, outlines and table grids, and the turn and count codes. They also check
 * how ellipse graphics are cut and placed on a sheet. The table tests trace exact bar lists, and
 * one checks that both grid orders cover the same dots.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/print/encoders/PplFieldData.h"
#include "core/print/encoders/PplGeometry.h"
#include "core/print/encoders/PplGraphics.h"
#include "core/print/encoders/PplSymbologyTables.h"

namespace korvex {
namespace {

TEST(PplSymbologyTables, NamesMatchExactlyWithCase) {
    // Each case pairs a designer name and check flag with the expected PPLA letter (0 for none)
    // and PPLB code (empty for none).
    struct Case {
        const wchar_t* name;
        bool check;
        char ppla;
        const char* pplb;
    };
    // Names must match exactly, so a lower-case variant, a trailing-space variant or an empty name
    // maps to nothing. The check flag picks a variant, e.g. Code 39 gives 'a' without it and 'h'
    // with it.
    const Case cases[] = {
        {L"Codabar", false, 'i', "K"},
        {L"Code 39", false, 'a', "3"},
        {L"Code 39", true, 'h', "3C"},
        {L"Code 39 Extended", true, 0, "3C"},
        {L"Code 93", false, 'o', "9"},
        {L"Code 128", true, 'e', "1"},
        {L"Code 128 B", false, 'e', "1B"},
        {L"EAN 8", false, 'g', "E80"},
        {L"EAN 13", false, 'f', "E30"},
        {L"Interleaved 2 of 5", true, 'j', "2"},
        {L"Interleaved 2 of 5", false, 'd', "2"},
        {L"Plessey", false, 'k', ""},
        {L"UPC A", false, 'b', "UA0"},
        {L"UPC E", false, 'c', "UE0"},
        {L"Postnet", false, 'p', "P"},
        {L"Telepen", false, 't', ""},
        {L"Code 11", false, 0, ""},
        {L"Standard 2 of 5", false, 0, ""},
        {L"Code 93 Extended", false, 0, ""},
        {L"code 128", false, 0, ""},
        {L"Code 128 ", false, 0, ""},
        {L"", false, 0, ""},
    };
    for (const Case& c : cases) {
        // The trace shows the name's length, not the wide name itself.
        SCOPED_TRACE(testing::Message() << "name " << std::wstring(c.name).size() << " chars, check " << c.check);
        EXPECT_EQ(PplaCodeLetter(c.name, c.check), c.ppla);
        EXPECT_EQ(PplbSymbologyCode(c.name, c.check), std::string_view(c.pplb));
    }
}

TEST(PplSymbologyTables, WideBarIsTheDesignersRatioForWideNarrowCodesOnly) {
    // Wide bars are the narrow dots times the ratio, e.g. 2 x 2.5 = 5. Codes without a wide/narrow
    // ratio give 0; a zero, NaN or huge ratio for a code that has one gives nothing.
    EXPECT_EQ(WideBarDots(L"Code 39", 2, 2.5f), 5);
    EXPECT_EQ(WideBarDots(L"Codabar", 3, 2.0f), 6);
    EXPECT_EQ(WideBarDots(L"Interleaved 2 of 5", 1, 3.0f), 3);
    EXPECT_EQ(WideBarDots(L"Code 128", 2, 2.5f), 0);
    EXPECT_EQ(WideBarDots(L"EAN 13", 2, 0.0f), 0);
    EXPECT_EQ(WideBarDots(L"Code 39", 2, 0.0f), std::nullopt);
    EXPECT_EQ(WideBarDots(L"Code 39", 2, std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(WideBarDots(L"Code 39", 2, 1e30f), std::nullopt);
}

TEST(PplFieldData, ControlCharactersAreFound) {
    EXPECT_FALSE(HasControlCharacters(L"AB 12-\"\\~^\u00e9\u4e2d"));
    for (const wchar_t* text : {L"A\rB", L"A\nB", L"\x01", L"\x02L", L"x\x1b", L"\x7f", L"tab\t"}) {
        EXPECT_TRUE(HasControlCharacters(text));
    }
    // The explicit length keeps the embedded NUL in the string.
    EXPECT_TRUE(HasControlCharacters(std::wstring(L"a\0b", 3)));
}

TEST(PplFieldData, PplbStringsEscapeQuoteAndBackslash) {
    // Output is wrapped in quotes, and each quote and backslash gets a backslash before it.
    // Non-ASCII text comes out as the bytes shown, and the comma is left alone.
    EXPECT_EQ(PplbQuoted(L"AB12"), "\"AB12\"");
    EXPECT_EQ(PplbQuoted(L"say \"hi\""), "\"say \\\"hi\\\"\"");
    EXPECT_EQ(PplbQuoted(L"C:\\dir\\"), "\"C:\\\\dir\\\\\"");
    EXPECT_EQ(PplbQuoted(L"\\\""), "\"\\\\\\\"\"");
    EXPECT_EQ(PplbQuoted(L""), "\"\"");
    EXPECT_EQ(PplbQuoted(L"\u4e2d,P1"), "\"\xe4\xb8\xad,P1\"");
}

TEST(PplGeometry, LineBarsAreCentredOnTheLine) {
    EXPECT_EQ(LineBar(100, 50, 20, 50, 3), (Bar{20, 49, 80, 3}));
    EXPECT_EQ(LineBar(30, 90, 30, 40, 2), (Bar{29, 40, 2, 50}));
    // Thickness 1 halves to 0, so the bar starts on the line itself.
    EXPECT_EQ(LineBar(30, 40, 30, 90, 1), (Bar{30, 40, 1, 50}));
    EXPECT_EQ(LineBar(0, 0, 10, 10, 2), std::nullopt);
    EXPECT_EQ(LineBar(5, 5, 5, 5, 2), std::nullopt);
    EXPECT_EQ(OutlineBox(10, 20, 100, 50, 3), (Bar{9, 19, 103, 53}));
    EXPECT_EQ(OutlineBox(10, 20, 100, 50, 0), (Bar{10, 20, 100, 50}));
}

KTableCell Cell(int rowSpan, int colSpan, bool merged) {
    KTableCell cell;
    cell.rowSpan = rowSpan;
    cell.colSpan = colSpan;
    // merged is stored as 1 or 0.
    cell.merged = merged ? 1 : 0;
    return cell;
}

TEST(PplGeometry, TableGridDrawsEveryVisibleCellsLowerAndRightEdge) {
    // 2 x 2, the first cell spanning both columns.
    const std::vector<std::vector<KTableCell>> cells = {{Cell(1, 2, false), Cell(1, 1, true)},
                                                        {Cell(1, 1, false), Cell(1, 1, false)}};
    // The table sits at (100, 200) with pen 4, so every bar starts 2 before its edge. Rows are 30
    // and 40, columns 50 and 60, 110 x 70 in all.
    const std::vector<Bar> bars = TableGridBars(100, 200, 4, {30, 40}, {50, 60}, cells);
    // The unlabelled pairs are row 1's cells. Their lower edges sit at 200 + 70 - 2 = 268, and
    // their right edges at 100 + 50 - 2 = 148 and 208, each 40 + 4 high from 228.
    const std::vector<Bar> expected = {
        {98, 198, 110, 4}, // top edge, the table's width long
        {98, 198, 4, 70},  // left edge, the table's height long
        {98, 228, 114, 4}, // row 0 spanning cell: lower edge across both columns
        {208, 198, 4, 34}, // and its right edge
        {98, 268, 54, 4},  {148, 228, 4, 44},
        {148, 268, 64, 4}, {208, 228, 4, 44},
    };
    EXPECT_EQ(bars, expected);
}

// The dots a list of bars covers.
std::set<std::pair<int, int>> Covered(const std::vector<Bar>& bars) {
    // A set, so dots covered by more than one bar count once.
    std::set<std::pair<int, int>> dots;
    for (const Bar& bar : bars) {
        for (int y = bar.top; y < bar.top + bar.height; ++y) {
            for (int x = bar.left; x < bar.left + bar.width; ++x) dots.emplace(x, y);
        }
    }
    return dots;
}

TEST(PplGeometry, TableGridFromBelowDrawsEveryVisibleCellsUpperAndRightEdge) {
    // 2 x 2, the first cell spanning both columns.
    const std::vector<std::vector<KTableCell>> cells = {{Cell(1, 2, false), Cell(1, 1, true)},
                                                        {Cell(1, 1, false), Cell(1, 1, false)}};
    // From below, the closing lower edge sits at 200 + 70 - 2 = 268, and both it and the left edge
    // are a full 4 longer.
    const std::vector<Bar> bars = TableGridBarsFromBelow(100, 200, 4, {30, 40}, {50, 60}, cells);
    const std::vector<Bar> expected = {
        {98, 268, 114, 4}, // the table's lower edge
        {98, 198, 4, 74},  // left edge
        {98, 198, 114, 4}, // row 0 spanning cell: upper edge across both columns
        {208, 198, 4, 34}, // and its right edge
        {98, 228, 54, 4},  {148, 228, 4, 44},
        {148, 228, 64, 4}, {208, 228, 4, 44},
    };
    // The bar lists differ between the two orders, yet the dots they cover must match.
    EXPECT_EQ(bars, expected);
    // Drawn from either side, the grid covers the same dots.
    EXPECT_EQ(Covered(bars), Covered(TableGridBars(100, 200, 4, {30, 40}, {50, 60}, cells)));
}

TEST(PplGeometry, TableSpansPastTheEdgeAreCut) {
    // A single 50 x 30 cell claiming 5 rows and 9 columns.
    const std::vector<std::vector<KTableCell>> cells = {{Cell(5, 9, false)}};
    const std::vector<Bar> bars = TableGridBars(0, 0, 2, {30}, {50}, cells);
    ASSERT_EQ(bars.size(), 4u);
    // Cut to the one cell, the lower edge is at 30 - 1 and 50 + 2 wide; the right edge is at 50 -
    // 1 and 30 + 2 high.
    EXPECT_EQ(bars[2], (Bar{-1, 29, 52, 2}));
    EXPECT_EQ(bars[3], (Bar{49, -1, 2, 32}));
    // Fewer cells than the table claims: the missing ones draw nothing.
    EXPECT_EQ(TableGridBars(0, 0, 2, {30, 30}, {50}, cells).size(), 4u);
}

TEST(PplGeometry, QuarterTurnsAndCountDigits) {
    EXPECT_EQ(QuarterTurns(0), 0);
    EXPECT_EQ(QuarterTurns(90), 1);
    EXPECT_EQ(QuarterTurns(180), 2);
    EXPECT_EQ(QuarterTurns(270), 3);
    EXPECT_EQ(QuarterTurns(-90), 3);
    EXPECT_EQ(QuarterTurns(-180), 2);
    EXPECT_EQ(QuarterTurns(45), std::nullopt);
    EXPECT_EQ(QuarterTurns(-45), std::nullopt);
    EXPECT_EQ(CountDigit(0, 24), '0');
    EXPECT_EQ(CountDigit(9, 24), '9');
    EXPECT_EQ(CountDigit(10, 24), 'A');
    // 10 is 'A', so 24 is 14 letters on; raising largest to 25 admits 'P'.
    EXPECT_EQ(CountDigit(24, 24), 'O');
    EXPECT_EQ(CountDigit(25, 24), std::nullopt);
    EXPECT_EQ(CountDigit(25, 25), 'P');
    EXPECT_EQ(CountDigit(-1, 24), std::nullopt);
}

// Unturned figures go out as the part of them that lands on the sheet, placed there.
TEST(PplGraphics, FiguresKeepOnlyTheirPartOnTheSheet) {
    // CellOrigin{} leaves element dots as sheet dots, as the expected corners show.
    const gfx::Size sheet(400, 300);
    struct Case {
        const char* name;
        int x, y, width, height, angle;
        std::optional<gfx::Point> topLeft;
        gfx::Size size;
    } cases[] = {
        {"inside", 10, 20, 100, 50, 0, gfx::Point(10, 20), gfx::Size(100, 50)},
        {"across the left edge", -30, 20, 100, 50, 0, gfx::Point(0, 20), gfx::Size(70, 50)},
        {"across the bottom-right corner", 350, 280, 100, 50, 0, gfx::Point(350, 280), gfx::Size(50, 20)},
        {"140,000 x 0.01 mm at 203 dpi", -5000, -5000, 11189, 11189, 0, gfx::Point(0, 0), gfx::Size(400, 300)},
        {"past the right edge", 400, 20, 100, 50, 0, std::nullopt, {}},
        {"turned 90 degrees, inside", 80, 20, 100, 50, 90, gfx::Point(30, 20), gfx::Size(50, 100)},
        {"turned 90 degrees across the left edge: no larger than the sheet, whole", 30, 20, 100, 50, 90,
         gfx::Point(-20, 20), gfx::Size(50, 100)},
        {"turned -90 degrees, larger than the sheet: cut", 30, 460, 500, 300, -90, gfx::Point(30, 0),
         gfx::Size(300, 300)},
        {"turned 30 degrees: whole", -30, 20, 100, 50, 30, gfx::Point(-55, 20), gfx::Size(112, 93)},
    };
    // A figure far past every edge comes out as the whole sheet at (0, 0). One turned 90 degrees
    // about its corner at x 80 lies its height to the left, at 30. Turned -90 and larger than the
    // sheet, it is cut to 300 x 300.
    for (const Case& c : cases) {
        KEllipse ellipse;
        ellipse.xDots = c.x, ellipse.yDots = c.y, ellipse.widthDots = c.width, ellipse.heightDots = c.height;
        ellipse.thicknessDots = 2, ellipse.fillColour = 0, ellipse.angle = c.angle;
        const std::optional<PplGraphic> graphic = EllipseGraphic(ellipse, CellOrigin{}, sheet);
        // A case without a topLeft expects nothing at all.
        ASSERT_EQ(graphic.has_value(), c.topLeft.has_value()) << c.name;
        if (!graphic) continue;
        EXPECT_EQ(graphic->topLeft, *c.topLeft) << c.name;
        EXPECT_EQ(graphic->size, c.size) << c.name;
    }
}

} // namespace
} // namespace korvex
