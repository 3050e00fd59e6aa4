/*
 * Tests that measuring and outlining text give the figures the font files themselves hold, as a
 * separate font oracle reports them from the same file and face index the library picked. The
 * helpers resolve a family to its primary face's file, pull line spacing from the oracle's table
 * figures, and take bounds, figure structure and enclosed area from a PathData. Each test builds
 * fonts through FontOf, measures or outlines through the engine's public calls, and compares the
 * result with the oracle's numbers scaled by em size over units per em. The outline-store test and
 * the upright test hold the library's lock while they call faces directly.
 */
#include "platform/graphics/text/TextEngine.h"

#include "platform/graphics/text/testing/FontOracle.h"
#include "base/TextConvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace gfx::text {
namespace {

using korvex::WideToUtf8;

// Pairs the library's family for the name with a style bit mask (default 0, no bits) and an em
// size in world units.
TextFont FontOf(const std::wstring& family, float emSize, int style = 0) {
    return TextFont{FontLibrary::Instance().FindFamily(family), style, emSize};
}

// The default format with padding off, so a one-line width is the plain sum of the advances, with
// no sixth of an em added at either end.
TextFormat Typographic() {
    TextFormat format;
    format.padded = false;
    return format;
}

// The file and face index the font's primary face comes from.
std::pair<std::string, int> FileOf(const TextFont& font) {
    // The lock is held while the face is looked up and read. Only the file name and face index
    // leave this scope.
    auto lock = FontLibrary::Instance().Lock();
    FontFace* face = FontLibrary::Instance().Face(*font.family, font.style);
    return {face->File(), face->Index()};
}

// Line spacing as the oracle's table figures give it.
double OracleLineSpacing(const texttest::OracleReport& o) {
    // The cell height comes from the win ascent and descent. The hhea line gap is added only as
    // far as it exceeds the difference between cell and typographic height: with a cell of 2000, a
    // typographic height of 1900 and a gap of 150, the result is 2000 + max(0, 150 - 100) = 2050.
    const double cell = o["winAscent"] + o["winDescent"];
    const double typographic = o["hheaAscender"] - o["hheaDescender"];
    return cell + std::max(0.0, o["hheaLineGap"] - (cell - typographic));
}

// For every face, size and text, the typographic width must equal the oracle's summed advances
// times size over unitsPerEm, within a relative 1e-5. The height must equal one line spacing.
TEST(TextEngine, WidthsMatchTheAdvancesInTheFontFile) {
    const std::vector<std::wstring> texts = {L"Hello World", L"ZVKLocal 2024", L"iiiWWW", L"Label: 12.50 mm",
                                             L"Ärger über Öl"};
    std::vector<std::string> utf8;
    for (const std::wstring& text : texts) utf8.push_back(WideToUtf8(text));
    const float sizes[] = {12, 37.5f, 318};
    for (const std::wstring face : {L"Arial", L"Times New Roman", L"Courier New"}) {
        // The file does not depend on the size, so the oracle is asked once per face, at em 1, for
        // all texts.
        const auto [file, index] = FileOf(FontOf(face, 1));
        const texttest::OracleReport oracle = texttest::AskFontOracle(file, index, utf8);
        ASSERT_TRUE(oracle.ok);
        for (float size : sizes) {
            const TextFont font = FontOf(face, size);
            const double scale = size / oracle["unitsPerEm"];
            for (size_t k = 0; k < texts.size(); ++k) {
                const std::string key = ":" + std::to_string(k);
                // No character may be missing from the primary face, so fallback faces never enter
                // the advances being compared.
                ASSERT_EQ(oracle["missing" + key], 0);
                const double expected = oracle["advance" + key] * scale;
                const TextMeasure typographic = MeasureText(texts[k], font, {}, Typographic());
                EXPECT_NEAR(typographic.width, expected, expected * 1e-5) << utf8[k] << " " << size;
                EXPECT_NEAR(typographic.height, OracleLineSpacing(oracle) * scale, 1e-3 * size);
                // The default format pads each end by a sixth of an em.
                const TextMeasure padded = MeasureText(texts[k], font, {}, TextFormat{});
                EXPECT_NEAR(padded.width, expected + size / 3.0, expected * 1e-5) << utf8[k];
                EXPECT_EQ(padded.linesFilled, 1);
                // Every text here is one line of single wchar_t code points, so all of its
                // characters count as fitted.
                EXPECT_EQ(padded.codepointsFitted, static_cast<int>(texts[k].size()));
            }
        }
    }
}

// "\r\n" counts as one break, so "one\r\ntwo\nthree" has three lines. A lone "\n" gives two,
// because the empty line after a break still counts.
TEST(TextEngine, LinesAdvanceByTheLineSpacing) {
    const TextFont font = FontOf(L"Arial", 100);
    const double lineSpacing = 100.0 * 2355 / 2048;
    const struct {
        std::wstring text;
        int lines;
    } cases[] = {{L"one", 1}, {L"one\ntwo", 2}, {L"one\r\ntwo\nthree", 3}, {L"\n", 2}};
    for (const auto& c : cases) {
        const TextMeasure m = MeasureText(c.text, font, {}, TextFormat{});
        EXPECT_EQ(m.linesFilled, c.lines);
        EXPECT_NEAR(m.height, c.lines * lineSpacing, 1e-3);
    }
}

// By default only trailing spaces drop out of the width, while leading ones count.
// measureTrailingSpaces brings the trailing ones back.
TEST(TextEngine, TrailingSpacesAreLeftOutOfTheWidth) {
    const TextFont font = FontOf(L"Arial", 50);
    const float plain = MeasureText(L"Label", font, {}, TextFormat{}).width;
    EXPECT_FLOAT_EQ(MeasureText(L"Label   ", font, {}, TextFormat{}).width, plain);
    EXPECT_GT(MeasureText(L"   Label", font, {}, TextFormat{}).width, plain);
    TextFormat trailing;
    trailing.measureTrailingSpaces = true;
    EXPECT_GT(MeasureText(L"Label   ", font, {}, trailing).width, plain);
}

// Both the CJK family and Arial, through fallback, must draw every character, including the
// full-width comma and full stop, from the same CJK face. Its width and height are then checked
// against that file.
TEST(TextEngine, ChineseTextUsesTheCjkFace) {
    const std::wstring text = L"中文标签打印测试，宋体。";
    for (const std::wstring face : {L"宋体", L"Arial"}) {
        const TextFont font = FontOf(face, 20);
        for (const GlyphChoice& choice : ChooseGlyphs(text, font)) {
            EXPECT_NE(choice.glyph, 0u);
            EXPECT_EQ(choice.family, "AR PL UMing CN");
        }
    }
    const TextFont song = FontOf(L"宋体", 20);
    const auto [file, index] = FileOf(song);
    const texttest::OracleReport oracle = texttest::AskFontOracle(file, index, WideToUtf8(text));
    ASSERT_TRUE(oracle.ok);
    EXPECT_EQ(oracle["missing"], 0);
    const TextMeasure m = MeasureText(text, song, {}, Typographic());
    EXPECT_NEAR(m.width, oracle["advance"] * 20 / oracle["unitsPerEm"], 1e-3);
    EXPECT_NEAR(m.height, OracleLineSpacing(oracle) * 20 / oracle["unitsPerEm"], 1e-3);
}

// The expected width sums each part's advances from its own file. "Price " keeps its space because
// the space sits inside the line, not at its end.
TEST(TextEngine, MixedTextMeasuresEachPartInItsOwnFace) {
    const TextFont arial = FontOf(L"Arial", 64);
    const TextFont song = FontOf(L"宋体", 64);
    const auto [latinFile, latinIndex] = FileOf(arial);
    const auto [hanFile, hanIndex] = FileOf(song);
    const texttest::OracleReport latin = texttest::AskFontOracle(latinFile, latinIndex, "Price ");
    const texttest::OracleReport han = texttest::AskFontOracle(hanFile, hanIndex, "价格");
    const double expected = latin["advance"] * 64 / latin["unitsPerEm"] + han["advance"] * 64 / han["unitsPerEm"];
    EXPECT_NEAR(MeasureText(L"Price 价格", arial, {}, Typographic()).width, expected, 1e-3);
    // The line keeps the Latin font's spacing.
    EXPECT_NEAR(MeasureText(L"Price 价格", arial, {}, Typographic()).height, 64.0 * 2355 / 2048, 1e-3);
}

// With fallback off, a character the face lacks maps to glyph 0 of the face Arial resolves to,
// rather than to a glyph of another face.
TEST(TextEngine, WithoutFallbackMissingCharactersShowTheMissingGlyph) {
    for (const GlyphChoice& choice : ChooseGlyphs(L"中", FontOf(L"Arial", 10), false)) {
        EXPECT_EQ(choice.glyph, 0u);
        EXPECT_EQ(choice.family, "Liberation Sans");
    }
}

// The space's advance is found as the difference between two words and "label label". The box
// holds two words, a space and the padding (10/3 at em 10), plus 1 unit of slack, which is less
// than a third word. Five words therefore break 2, 2, 1 into three lines.
TEST(TextEngine, WrapsInTheBox) {
    const TextFont font = FontOf(L"Arial", 10);
    const float word = MeasureText(L"label", font, {}, Typographic()).width;
    const float space = MeasureText(L"label label", font, {}, Typographic()).width - 2 * word;
    // Room for two words and the padding, not three.
    const TextBox box{0, 0, 2 * word + space + 10.0f / 3 + 1, 0};
    const TextMeasure m = MeasureText(L"label label label label label", font, box, TextFormat{});
    EXPECT_EQ(m.linesFilled, 3);
    // The measured width is the widest line: two words, one space and the padding. The space at
    // each break is not counted.
    EXPECT_NEAR(m.width, 2 * word + space + 10.0f / 3, 1e-3);
    // All 29 code points count as fitted, including the spaces at the breaks.
    EXPECT_EQ(m.codepointsFitted, 29);
    EXPECT_LE(m.width, box.width);
}

// Checks the figure structure paths expect: a start, then line or Bezier points (Beziers
// in threes), the last point closing the figure.
void ExpectClosedFigures(const PathData& path, int* figures) {
    // The low three bits hold a point's kind and kPointCloseFlag marks a figure's last point. A
    // Bezier comes as three points, and only its third may carry the flag. A start met before the
    // close flag fails the line-kind assertion, and a figure still open at the end fails
    // EXPECT_TRUE.
    ASSERT_EQ(path.points.size(), path.types.size());
    *figures = 0;
    size_t i = 0;
    while (i < path.types.size()) {
        ASSERT_EQ(path.types[i], kPointStart) << "point " << i;
        ++*figures;
        ++i;
        bool closed = false;
        while (i < path.types.size() && !closed) {
            const uint8_t kind = path.types[i] & 0x07;
            if (kind == kPointBezier) {
                ASSERT_LE(i + 3, path.types.size());
                EXPECT_EQ(path.types[i + 1] & 0x07, kPointBezier);
                EXPECT_EQ(path.types[i + 2] & 0x07, kPointBezier);
                EXPECT_EQ(path.types[i] & kPointCloseFlag, 0);
                EXPECT_EQ(path.types[i + 1] & kPointCloseFlag, 0);
                closed = (path.types[i + 2] & kPointCloseFlag) != 0;
                i += 3;
            } else {
                ASSERT_EQ(kind, kPointLine) << "point " << i;
                closed = (path.types[i] & kPointCloseFlag) != 0;
                ++i;
            }
        }
        EXPECT_TRUE(closed) << "figure " << *figures;
    }
}

// The bounds start inverted so the first point sets all four sides. An empty path leaves them
// inverted.
struct Bounds {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
};

Bounds BoundsOf(const PathData& path) {
    Bounds b;
    for (const Point2& p : path.points) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

TEST(TextEngine, OutlinesAreClosedFigures) {
    for (const std::wstring face : {L"Arial", L"宋体"}) {
        PathData path;
        OutlineText(L"Hello 中文 Ölß", FontOf(face, 30, kStyleBold | kStyleItalic), {}, TextFormat{}, path);
        int figures = 0;
        ExpectClosedFigures(path, &figures);
        EXPECT_GT(figures, 10);
    }
}

// Boxes are y-down and the baseline sits winAscent below the box top. Ink measured upward from the
// baseline (inkTop, inkBottom) is therefore subtracted from top + ascent.
TEST(TextEngine, OutlineBoundsMatchTheGlyphInk) {
    const float size = 200;
    for (const std::wstring face : {L"Arial", L"宋体"}) {
        const std::wstring text = face == L"Arial" ? L"Hello World" : L"中文标签";
        const TextFont font = FontOf(face, size);
        const auto [file, index] = FileOf(font);
        const texttest::OracleReport oracle = texttest::AskFontOracle(file, index, WideToUtf8(text));
        const double scale = size / oracle["unitsPerEm"];
        const double ascent = oracle["winAscent"] * scale;
        PathData path;
        const TextBox origin{40, 30, 0, 0};
        OutlineText(text, font, origin, Typographic(), path);
        const Bounds b = BoundsOf(path);
        // Control points of the outlines may stand a little beyond the ink.
        const double tolerance = 0.01 * size;
        EXPECT_NEAR(b.left, 40 + oracle["inkLeft"] * scale, tolerance);
        EXPECT_NEAR(b.right, 40 + oracle["inkRight"] * scale, tolerance);
        EXPECT_NEAR(b.top, 30 + ascent - oracle["inkTop"] * scale, tolerance);
        EXPECT_NEAR(b.bottom, 30 + ascent - oracle["inkBottom"] * scale, tolerance);
    }
}

// The area the figures enclose (signed, y down), curves cut into short lines.
double EnclosedArea(const PathData& path) {
    // Shoelace sum: each edge adds the cross product of its ends, and the total is twice the
    // signed area. A Bezier is cut into 64 chords from the previous point through its three
    // points.
    double twice = 0;
    Point2 start{}, last{};
    auto edge = [&](Point2 to) {
        twice += double(last.x) * to.y - double(to.x) * last.y;
        last = to;
    };
    for (size_t i = 0; i < path.points.size(); ++i) {
        const uint8_t kind = path.types[i] & ~kPointCloseFlag;
        if (kind == kPointStart) {
            start = last = path.points[i];
        } else if (kind == kPointBezier) {
            const Point2 p0 = last, p1 = path.points[i], p2 = path.points[i + 1], p3 = path.points[i + 2];
            for (int k = 1; k <= 64; ++k) {
                const float t = float(k) / 64, u = 1 - t;
                edge({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                      u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
            }
            // This skips the Bezier's other two points, so the close-flag check below reads the
            // third point of the Bezier.
            i += 2;
        } else {
            edge(path.points[i]);
        }
        // A closed figure adds the edge back to its start. Without it the shoelace sum would miss
        // the closing side.
        if ((path.types[i] & kPointCloseFlag) != 0) edge(start);
    }
    return twice / 2;
}

// The outlines enclose the glyphs' area as the font file describes them, the first time a
// glyph is drawn and every time after.
TEST(TextEngine, OutlinesEncloseTheGlyphArea) {
    const struct {
        std::wstring face;
        std::wstring text;
    } cases[] = {{L"Arial", L"Receiver 1234 g@&"}, {L"Times New Roman", L"Qwerty%8"}, {L"宋体", L"中文标签"}};
    const float size = 50;
    for (const auto& c : cases) {
        const TextFont font = FontOf(c.face, size);
        const auto [file, index] = FileOf(font);
        const texttest::OracleReport oracle = texttest::AskFontOracle(file, index, WideToUtf8(c.text));
        ASSERT_TRUE(oracle.ok);
        const double scale = size / oracle["unitsPerEm"];
        // The first pass loads the glyphs' outlines and the second draws the kept ones. Both must
        // enclose the same area.
        for (int pass = 0; pass < 2; ++pass) {
            PathData path;
            OutlineText(c.text, font, {5, 7, 0, 0}, Typographic(), path);
            // Area scales with the square of the linear scale. The tolerance is 0.2% of the
            // expected area.
            const double expected = oracle["area"] * scale * scale;
            EXPECT_NEAR(std::fabs(EnclosedArea(path)), expected, expected * 2e-3) << WideToUtf8(c.text) << " pass " << pass;
        }
    }
}

// Whatever the box and alignment, every outline point, control points included, must lie within
// the rectangle the same call reported. Every code point must also count as fitted.
TEST(TextEngine, OutlinesStayInsideTheMeasuredBox) {
    const struct {
        std::wstring face;
        std::wstring text;
        TextBox box;
        Alignment horizontal, vertical;
    } cases[] = {
        {L"Arial", L"Label 123", {0, 0, 0, 0}, Alignment::Near, Alignment::Near},
        {L"Arial", L"Batch 2024-05 lot 7 of 12", {10, 20, 300, 400}, Alignment::Center, Alignment::Center},
        {L"宋体", L"中文标签打印测试中文标签", {5, 5, 260, 300}, Alignment::Far, Alignment::Far},
        {L"Arial", L"Mixed 中文 text", {0, 0, 200, 0}, Alignment::Center, Alignment::Near},
    };
    for (const auto& c : cases) {
        TextFormat format;
        format.horizontal = c.horizontal;
        format.vertical = c.vertical;
        PathData path;
        const TextMeasure m = OutlineText(c.text, FontOf(c.face, 40), c.box, format, path);
        const Bounds b = BoundsOf(path);
        EXPECT_GE(b.left, m.x) << WideToUtf8(c.text);
        EXPECT_LE(b.right, m.x + m.width) << WideToUtf8(c.text);
        EXPECT_GE(b.top, m.y) << WideToUtf8(c.text);
        EXPECT_LE(b.bottom, m.y + m.height) << WideToUtf8(c.text);
        EXPECT_EQ(m.codepointsFitted, static_cast<int>(c.text.size()));
    }
}

// Glyph outlines are kept between calls: a kept outline, and one loaded again after the
// store was emptied, draw exactly as the first did, and the store never passes its limit.
TEST(TextEngine, KeptGlyphOutlinesDrawTheSameAndStayBounded) {
    FontLibrary& library = FontLibrary::Instance();
    // The lock is held for the whole test because faces are called directly, not through
    // OutlineText.
    auto lock = library.Lock();
    struct Case {
        const wchar_t* family;
        int style;
        char32_t character;
        bool overflows; // the face has glyphs enough to fill the store
    } cases[] = {{L"宋体", 0, U'标', true}, {L"Arial", 2, U'g', false}, {L"宋体", 1, U'签', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.family) + " style " + std::to_string(c.style));
        FontFace* face = library.Face(*library.FindFamily(c.family), c.style);
        ASSERT_NE(face, nullptr);
        const uint32_t glyph = face->GlyphIndex(c.character);
        ASSERT_NE(glyph, 0u);
        auto outline = [&](float scale, float x, float baseline) {
            PathData out;
            face->AppendOutline(glyph, scale, x, baseline, out);
            return out;
        };
        const PathData first = outline(0.037f, 13.25f, 40.5f);
        ASSERT_GT(first.points.size(), 4u);
        // Thousands of other glyphs (a Chinese face's overflow the store, which is emptied on
        // the way).
        bool emptied = false;
        size_t before = face->KeptOutlinePoints();
        // Glyph indexes 1 to 3999 are outlined only to fill the store. A drop in the kept point
        // count means the store was emptied, and the loop stops at the first drop.
        for (uint32_t other = 1; other < 4000 && !emptied; ++other) {
            PathData scratch;
            face->AppendOutline(other, 0.01f, 0, 0, scratch);
            ASSERT_LE(face->KeptOutlinePoints(), FontFace::kKeptOutlinePoints);
            emptied = face->KeptOutlinePoints() < before;
            before = face->KeptOutlinePoints();
        }
        EXPECT_EQ(emptied, c.overflows);
        // The first pass reloads the outline when the store was emptied and the second draws the
        // kept copy. Both must match the first outline point for point, with exact float equality.
        for (int pass = 0; pass < 2; ++pass) { // loaded again, then kept
            const PathData again = outline(0.037f, 13.25f, 40.5f);
            ASSERT_EQ(again.points.size(), first.points.size());
            EXPECT_EQ(again.types, first.types);
            for (size_t i = 0; i < first.points.size(); ++i) {
                ASSERT_EQ(again.points[i].x, first.points[i].x) << i;
                ASSERT_EQ(again.points[i].y, first.points[i].y) << i;
            }
        }
        // Elsewhere and at another size it is the same figure moved and scaled.
        const PathData moved = outline(0.074f, -6.5f, 3.0f);
        ASSERT_EQ(moved.points.size(), first.points.size());
        for (size_t i = 0; i < first.points.size(); ++i) {
            EXPECT_NEAR(moved.points[i].x + 6.5f, 2 * (first.points[i].x - 13.25f), 1e-3f);
            EXPECT_NEAR(moved.points[i].y - 3.0f, 2 * (first.points[i].y - 40.5f), 1e-3f);
        }
    }
}

// Two lines with both underline and strike-out add two bars per line, so four more closed figures
// than the plain text.
TEST(TextEngine, UnderlineAndStrikeoutAddOneBarPerLine) {
    const TextFont plain = FontOf(L"Arial", 40);
    int plainFigures = 0, decoratedFigures = 0;
    PathData path;
    OutlineText(L"ab\ncd", plain, {}, TextFormat{}, path);
    ExpectClosedFigures(path, &plainFigures);
    PathData decorated;
    OutlineText(L"ab\ncd", FontOf(L"Arial", 40, kStyleUnderline | kStyleStrikeout), {}, TextFormat{}, decorated);
    ExpectClosedFigures(decorated, &decoratedFigures);
    EXPECT_EQ(decoratedFigures, plainFigures + 4);
}

// A lone high surrogate, a value past 0x10FFFF and -1 must each measure as U+FFFD, and the text
// must still produce outlines.
TEST(TextEngine, InvalidCodePointsDrawAsReplacementCharacters) {
    const std::wstring bad = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000),
                              static_cast<wchar_t>(-1), L'b'};
    const std::wstring replaced = {L'a', 0xFFFD, 0xFFFD, 0xFFFD, L'b'};
    const TextFont font = FontOf(L"Arial", 20);
    EXPECT_FLOAT_EQ(MeasureText(bad, font, {}, TextFormat{}).width, MeasureText(replaced, font, {}, TextFormat{}).width);
    PathData path;
    OutlineText(bad, font, {}, TextFormat{}, path);
    EXPECT_FALSE(path.points.empty());
}

// A drawing keeps the glyphs an area can show (and, on lines that reach into it, the
// nearest kKeptBeside beside it on each side) and leaves out the rest, however long the text.
TEST(TextEngine, GlyphsOutsideTheShownAreaAreLeftOut) {
    const TextFont font = FontOf(L"Arial", 20); // 'a' and 'H' advance about 11 and 14 units
    std::wstring lines; // 1,000 lines "abc", 23 units apart
    for (int i = 0; i < 1000; ++i) lines += L"abc\n";
    const std::wstring longLine(100000, L'a');
    struct Case {
        const char* name;
        std::wstring text;
        ShownArea area;
        size_t fewest, most; // glyphs drawn
    } cases[] = {
        {"one long line, area at its start", longLine, {0, 0, 200, 30}, 18, 26 + kKeptBeside},
        {"one long line, area in its middle", longLine, {50000, -5, 50200, 30}, 18 + 2 * kKeptBeside,
         26 + 2 * kKeptBeside},
        {"one long line, area above it", longLine, {0, -100, 200, -60}, 0, 0},
        {"many lines, area over three", lines, {0, 230, 1000, 290}, 9, 18},
        {"many lines, area beside them", lines, {300, 0, 400, 30000}, 3 * 1000, 3 * 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t drawn = 0;
        LeftOut leftOut;
        ASSERT_TRUE(PlaceGlyphs(c.text, font, {}, TextFormat{}, [&](const PlacedGlyph&) { ++drawn; }, &c.area, &leftOut));
        EXPECT_GE(drawn, c.fewest);
        EXPECT_LE(drawn, c.most);
        // Each character that is not a newline is one glyph, so drawn and left-out glyphs must add
        // up to that count.
        const size_t glyphs = c.text.size() - std::count(c.text.begin(), c.text.end(), L'\n');
        EXPECT_EQ(drawn + leftOut.glyphs, glyphs);
        // The outlines hold the same glyphs.
        PathData some, all;
        OutlineText(c.text, font, {}, TextFormat{}, some, &c.area);
        // Kept glyphs here come as whole "abc" lines or as runs of 'a', so the points per glyph
        // are the same in both paths. The check is skipped for the 100,000-glyph line to keep the
        // full outline small.
        if (c.text.size() <= 5000) {
            OutlineText(c.text, font, {}, TextFormat{}, all);
            EXPECT_EQ(all.points.size() * drawn, some.points.size() * glyphs);
        }
    }
    // Without an area every glyph is drawn.
    size_t drawn = 0;
    PlaceGlyphs(longLine, font, {}, TextFormat{}, [&](const PlacedGlyph&) { ++drawn; });
    EXPECT_EQ(drawn, longLine.size());
}

// Whether the glyphs left out had a curve or a slanted edge: a fill of level and upright
// edges alone is rasterised differently.
TEST(TextEngine, LeftOutGlyphsSayWhetherAnyIsSlanted) {
    FontLibrary& library = FontLibrary::Instance();
    {
        auto lock = library.Lock();
        FontFace* regular = library.Face(*library.FindFamily(L"Arial"), 0);
        FontFace* italic = library.Face(*library.FindFamily(L"Arial"), 2);
        ASSERT_NE(regular, nullptr);
        ASSERT_NE(italic, nullptr);
        // A glyph made only of level and upright edges counts as upright, and so does the
        // outline-less space. Curves, diagonals and the italic H do not.
        for (const wchar_t c : std::wstring(L"HILTEF-_|")) EXPECT_TRUE(regular->Upright(regular->GlyphIndex(c))) << char(c);
        for (const wchar_t c : std::wstring(L"oaAVX/1")) EXPECT_FALSE(regular->Upright(regular->GlyphIndex(c))) << char(c);
        EXPECT_FALSE(italic->Upright(italic->GlyphIndex(U'H')));
        EXPECT_TRUE(regular->Upright(regular->GlyphIndex(U' ')));
    }
    const TextFont font = FontOf(L"Arial", 20);
    const ShownArea area{0, 0, 100, 30};
    struct Case {
        std::wstring text;
        bool slanted;
    } cases[] = {
        {std::wstring(500, L'H'), false},
        {std::wstring(500, L'H') + L"o", true},
        {L"o" + std::wstring(500, L'H'), false}, // shown
        {std::wstring(300, L'I') + L"\n" + std::wstring(300, L'a'), true},
    };
    // The area shows about the first 100 units of the first line. Only the glyphs beyond it, or on
    // later lines, are left out and decide slanted. A leading 'o' that is shown does not make the
    // result slanted.
    for (const Case& c : cases) {
        LeftOut leftOut;
        PathData out;
        OutlineText(c.text, font, {}, TextFormat{}, out, &area, &leftOut);
        EXPECT_GT(leftOut.glyphs, 0u);
        EXPECT_EQ(leftOut.slanted, c.slanted) << WideToUtf8(c.text.substr(0, 3)) << "..." << c.text.size();
    }
}

// A null family, or an em size that is zero, negative or NaN, measures zero width. The box's x is
// still reported as the measure's x.
TEST(TextEngine, UnusableFontsMeasureNothing) {
    const TextMeasure none = MeasureText(L"abc", TextFont{nullptr, 0, 10}, {3, 4, 0, 0}, TextFormat{});
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.x, 3);
    EXPECT_EQ(MeasureText(L"abc", FontOf(L"Arial", 0), {}, TextFormat{}).width, 0);
    EXPECT_EQ(MeasureText(L"abc", FontOf(L"Arial", -5), {}, TextFormat{}).width, 0);
    EXPECT_EQ(MeasureText(L"abc", FontOf(L"Arial", NAN), {}, TextFormat{}).width, 0);
}

} // namespace
} // namespace gfx::text
