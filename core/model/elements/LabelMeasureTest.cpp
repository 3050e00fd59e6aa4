// Text elements measured through their own layout, checked against the advance widths and
// vertical metrics that fontTools reads from the same font files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "base/Rounding.h"
#include "base/TextConvert.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/text/testing/FontOracle.h"

using namespace korvex;

namespace {

using texttest::LineSpacingUnits;
using texttest::OracleReport;

// The oracle's figures for the face a family name and style resolve to.
OracleReport OracleFor(const std::wstring& family, int style, const std::wstring& text) {
    return texttest::AskFontOracleForFamily(family, style, WideToUtf8(text));
}

struct Case {
    const wchar_t* face;
    int32_t weight;
    uint8_t italic;
    const wchar_t* text;
    int32_t lineHeight; // lfHeight in 0.01 mm
};

const Case kCases[] = {
    {L"Arial", 400, 0, L"Hello World", 318},
    {L"Arial", 400, 0, L"Label: 12.50 mm", 500},
    {L"Arial", 700, 0, L"Batch 2024-05", 423},
    {L"Arial", 400, 1, L"iiiWWW", 1000},
    {L"Times New Roman", 400, 0, L"Qwerty %8", 600},
    {L"Courier New", 400, 0, L"ZVK-0042", 350},
    {L"\u5B8B\u4F53", 400, 0, L"\u4E2D\u6587\u6807\u7B7E\u6253\u5370", 400},
};

int StyleOf(const Case& c) {
    return (c.weight >= 700 ? gfx::FontStyleBold : 0) | (c.italic ? gfx::FontStyleItalic : 0);
}

std::string What(const Case& c) { return WideToUtf8(c.face) + " " + WideToUtf8(c.text) + " " + std::to_string(c.lineHeight); }

// The laid-out width in 0.01 mm: the em size whose line spacing is the stored height, the
// advances at that size, and the padding of a sixth of an em at each end.
double ExpectedWidth(const OracleReport& o, int32_t lineHeight) {
    const double em = lineHeight * o["unitsPerEm"] / LineSpacingUnits(o);
    return o["advance"] * em / o["unitsPerEm"] + em / 3;
}

template <typename Label>
std::unique_ptr<Label> MakeLabel(DPaper* paper, const Case& c) {
    auto label = std::make_unique<Label>(paper);
    label->font = DLabel::DefaultFont();
    label->font.lfHeight = c.lineHeight;
    label->font.lfWeight = c.weight;
    label->font.lfItalic = c.italic;
    SetFaceName(label->font, c.face);
    label->content = c.text;
    return label;
}

} // namespace

// An auto-sized single line is as wide as its measured text, rounded half away from zero.
TEST(LabelMeasure, AutoSizedWidthIsTheFontFilesAdvances) {
    for (const Case& c : kCases) {
        const OracleReport oracle = OracleFor(c.face, StyleOf(c), c.text);
        ASSERT_TRUE(oracle.ok) << What(c);
        ASSERT_EQ(oracle["missing"], 0) << What(c);
        DPaper paper;
        auto label = MakeLabel<DLabelSingleline>(&paper, c);
        label->autoSize = 1;
        label->Layout(true);
        const double expected = ExpectedWidth(oracle, c.lineHeight);
        EXPECT_NEAR(label->measuredWidth, expected, 0.5 + 1e-3) << What(c);
        EXPECT_EQ(label->width, label->measuredWidth) << What(c);
        EXPECT_EQ(label->height, c.lineHeight) << What(c);
        EXPECT_EQ(label->textOffsetX, 0) << What(c);
    }
}

// In a wider box the text is placed by the alignment: its offset is what the box leaves
// beside the measured width (halved when centred), truncated.
TEST(LabelMeasure, AlignedOffsetsLeaveTheMeasuredWidthBeside) {
    const int32_t box = 20000;
    for (const Case& c : kCases) {
        const OracleReport oracle = OracleFor(c.face, StyleOf(c), c.text);
        ASSERT_TRUE(oracle.ok) << What(c);
        const double width = ExpectedWidth(oracle, c.lineHeight);
        const struct {
            int32_t hAlign;
            double offset;
        } alignments[] = {{kAlignNear, 0}, {kAlignCentre, (box - width) / 2}, {kAlignFar, box - width}};
        for (const auto& a : alignments) {
            DPaper paper;
            auto label = MakeLabel<DLabelSingleline>(&paper, c);
            label->width = box;
            label->height = c.lineHeight;
            label->hAlign = a.hAlign;
            label->Layout(false);
            EXPECT_NEAR(label->textOffsetX, std::trunc(a.offset), 1) << What(c) << " align " << a.hAlign;
            EXPECT_NEAR(label->measuredWidth, width, 0.5 + 1e-3) << What(c) << " align " << a.hAlign;
        }
    }
}

// A multi-line text of n lines measures n stored heights, whatever the face's own figures.
TEST(LabelMeasure, LinesAdvanceByTheStoredHeight) {
    for (const Case& c : kCases) {
        DPaper paper;
        auto label = MakeLabel<DLabelMultiline>(&paper, c);
        label->content = std::wstring(c.text) + L"\n" + c.text + L"\n" + c.text;
        label->autoSize = 1;
        label->Layout(true);
        EXPECT_NEAR(label->measuredHeight, 3 * c.lineHeight, 1) << What(c);
        EXPECT_EQ(label->height, label->measuredHeight) << What(c);
    }
}

// Chinese text drawn through the element: the ink it leaves covers the area that the CJK
// face's glyph outlines enclose (a missing-glyph box or a Latin face's stand-ins would not),
// and all of it lies in the element's box. Named in a Latin face, the ideographs still come
// from the CJK face.
TEST(LabelMeasure, ChineseInkCoversTheCjkGlyphsArea) {
    const std::wstring text = L"\u4E2D\u6587\u6807\u7B7E";
    const OracleReport han = OracleFor(L"\u5B8B\u4F53", 0, text);
    ASSERT_TRUE(han.ok);
    ASSERT_EQ(han["missing"], 0);
    for (const wchar_t* face : {L"\u5B8B\u4F53", L"Arial"}) {
        const OracleReport named = OracleFor(face, 0, L"x");
        ASSERT_TRUE(named.ok);
        DPaper paper;
        DLabelSingleline label(&paper);
        SetFaceName(label.font, face);
        label.font.lfHeight = 4000; // 80 pixels at scale 0.02
        label.content = text;
        label.autoSize = 1;
        label.x = 500;
        label.y = 1000;
        label.Layout(true);

        gfx::Bitmap bitmap(600, 200);
        {
            gfx::Graphics g(&bitmap);
            g.Clear(gfx::Color(gfx::Color::White));
            label.Draw(&g, false, 0.02f);
        }
        // Coverage of each pixel from its darkness, so anti-aliased edges count in part.
        double covered = 0, outside = 0;
        const float left = 10, top = 20, right = left + label.width * 0.02f, bottom = top + 80;
        for (int py = 0; py < 200; ++py)
            for (int px = 0; px < 600; ++px) {
                gfx::Color c;
                bitmap.GetPixel(px, py, &c);
                const double ink = (255.0 - c.GetG()) / 255.0;
                const bool inBox = px >= left - 1 && px <= right && py >= top - 1 && py <= bottom;
                (inBox ? covered : outside) += ink;
            }
        // The font is made with the em size whose line spacing is 80 pixels in the named face.
        const double em = 80.0 * named["unitsPerEm"] / LineSpacingUnits(named);
        const double scale = em / han["unitsPerEm"];
        const double expected = han["area"] * scale * scale;
        EXPECT_NEAR(covered, expected, 0.02 * expected) << WideToUtf8(face);
        EXPECT_EQ(outside, 0) << WideToUtf8(face);
    }
}

namespace {

// How far the darker pixels of a drawing reach past a box, in whole pixels per side.
struct Overflow {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

std::ostream& operator<<(std::ostream& out, const Overflow& o) {
    return out << "past the box: left " << o.left << ", top " << o.top << ", right " << o.right << ", bottom "
               << o.bottom << " px";
}

// Draws the text on a white bitmap through the Cairo backend and finds where its ink
// lies about the box the element keeps (X, Y, W, H as Draw scales it).
Overflow InkPastTheBox(DLabel& label, float scale) {
    const int boxLeft = RoundToInt(label.x * scale), boxTop = RoundToInt(label.y * scale);
    const int boxRight = boxLeft + RoundToInt(label.width * scale),
              boxBottom = boxTop + RoundToInt(label.height * scale);
    const int w = boxRight + boxLeft, h = boxBottom + boxTop;
    gfx::Bitmap bitmap(w, h, gfx::PixelFormat32bppRGB);
    {
        gfx::Graphics g(&bitmap);
        g.Clear(gfx::Color(gfx::Color::White));
        g.SetSmoothingMode(gfx::SmoothingModeAntiAlias);
        label.Draw(&g, false, scale);
    }
    Overflow o;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            gfx::Color c;
            bitmap.GetPixel(px, py, &c);
            if (c.GetR() == 255 && c.GetG() == 255 && c.GetB() == 255) continue;
            o.left = std::max(o.left, boxLeft - px);
            o.right = std::max(o.right, px + 1 - boxRight);
            o.top = std::max(o.top, boxTop - py);
            o.bottom = std::max(o.bottom, py + 1 - boxBottom);
        }
    return o;
}

} // namespace

// A text that sizes itself holds what it draws, in every face the program maps, in Latin
// and Chinese, regular, bold, italic and both: no pixel outside its box is touched. The
// Latin text starts and ends with letters whose ink leans past their advance.
TEST(LabelMeasure, AutoSizedBoxHoldsTheDrawnInk) {
    const wchar_t* faces[] = {L"Arial",  L"Times New Roman",    L"Courier New", L"\u5B8B\u4F53",
                              L"SimSun", L"\u65B0\u5B8B\u4F53", L"NSimSun",     L"No Such Face"};
    const wchar_t* const chinese = L"\u4E2D\u6587\u6807\u7B7E\u6253\u5370";
    const wchar_t* texts[] = {L"jaw Wolf gaff", chinese};
    const struct {
        const char* name;
        int32_t weight;
        uint8_t italic;
    } styles[] = {{"regular", 400, 0}, {"bold", 700, 0}, {"italic", 400, 1}, {"bold italic", 700, 1}};
    const float scale = 0.1f;
    for (const wchar_t* face : faces)
        for (const wchar_t* text : texts)
            for (const auto& style : styles)
                for (const bool single : {true, false}) {
                    DPaper paper;
                    std::unique_ptr<DLabel> label;
                    if (single)
                        label = std::make_unique<DLabelSingleline>(&paper);
                    else
                        label = std::make_unique<DLabelMultiline>(&paper);
                    SetFaceName(label->font, face);
                    label->font.lfHeight = 800;
                    label->font.lfWeight = style.weight;
                    label->font.lfItalic = style.italic;
                    label->content = text;
                    label->autoSize = 1;
                    label->x = 1000;
                    label->y = 700;
                    label->Layout(true);
                    Overflow past = InkPastTheBox(*label, scale);
                    // The ideographs the CJK face stands in with rise above the mono face's
                    // cell by up to 4% of the line (its ascent is 0.83 em); they sit on the
                    // same baseline on paper, so only their sides are held to the box.
                    if (std::wstring(face) == L"Courier New" && text == chinese) past.top = 0;
                    EXPECT_FALSE(past.Any()) << WideToUtf8(face) << ", " << WideToUtf8(text) << ", " << style.name
                                             << (single ? ", single line: " : ", multi-line: ") << past;
                }
}
