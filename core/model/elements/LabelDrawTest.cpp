// Text elements drawn on the recording backend (the order and arguments of the calls) and
// through Cairo (where the ink lands).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "base/TextConvert.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/RecordingBackend.h"

using namespace korvex;

namespace {

using Recording = gfx::RecordingGraphics;

// Colours as the recording backend reports them, alpha first. The Windows colour values set on
// labels are blue-green-red, so fontColour 0xFF0000 is recorded as kBlue.
const gfx::ARGB kYellow = 0xFFFFFF00;
const gfx::ARGB kBlue = 0xFF0000FF;
const gfx::ARGB kBlack = 0xFF000000;
const gfx::ARGB kWhite = 0xFFFFFFFF;

// A text box at (1000, 2000) sized 3000 x 500 in 0.01 mm: (100, 200, 300, 50) at scale 0.1.
template <typename Label>
std::unique_ptr<Label> Text(DPaper* paper, const wchar_t* content) {
    // A line height of 500 is 5 mm of line spacing, which is 50 pixels at scale 0.1. Layout(false)
    // keeps the box and fills in the measured size and offsets that the tests read.
    auto label = std::make_unique<Label>(paper);
    label->font.lfHeight = 500;
    SetFaceName(label->font, L"Arial");
    label->x = 1000;
    label->y = 2000;
    label->width = 3000;
    label->height = 500;
    label->content = content;
    label->fontColour = 0xFF0000; // blue as a Windows colour value
    label->backColour = 0x00FFFF; // yellow
    label->Layout(false);
    return label;
}

// The size is asserted before the loop, so a short record stops the test instead of indexing past
// its values. The colour must match exactly; each value must be within 0.01.
void ExpectRecord(const gfx::DrawRecord& record, const char* op, gfx::ARGB colour, std::vector<float> values) {
    EXPECT_EQ(record.op, op);
    EXPECT_EQ(record.color.GetValue(), colour) << record.ToString();
    ASSERT_EQ(record.values.size(), values.size()) << record.ToString();
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(record.values[i], values[i], 0.01) << record.ToString();
}

} // namespace

// The fill covers the measured text across the whole box height, then the text, then the
// selection frame; the measure on the screen agrees with the layout's.
TEST(LabelDrawing, SingleLineFillsTheTextAcrossTheBoxHeight) {
    DPaper paper;
    auto label = Text<DLabelSingleline>(&paper, L"Yellow");
    Recording r;
    // Passing selected as true adds the third call, the selection frame. Scale 0.1 maps (1000,
    // 2000) to (100, 200).
    label->Draw(r.graphics(), true, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "FillRectangle");
    EXPECT_EQ(calls[0].color.GetValue(), kYellow);
    EXPECT_FLOAT_EQ(calls[0].values[0], 100);
    EXPECT_FLOAT_EQ(calls[0].values[1], 200);
    // The fill is as wide as the measured text, scaled and within one pixel, not the 300-pixel
    // box.
    EXPECT_NEAR(calls[0].values[2], label->measuredWidth * 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].values[3], 50);
    // The string's layout rectangle is the whole box; the format does the aligning inside it.
    ExpectRecord(calls[1], "DrawString", kBlue, {100, 200, 300, 50});
    EXPECT_EQ(calls[1].text, L"Yellow");
    // The selection frame is drawn in opaque green around the whole box.
    ExpectRecord(calls[2], "DrawRectangle", 0xFF00FF00, {100, 200, 300, 50});
}

TEST(LabelDrawing, RightAlignedFillFollowsTheText) {
    DPaper paper;
    auto label = Text<DLabelSingleline>(&paper, L"Right");
    label->hAlign = kAlignFar;
    // Layout runs again so textOffsetX follows the new alignment; drawing uses the stored offset.
    label->Layout(false);
    Recording r;
    label->Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 2u);
    // Far alignment puts the fill's right edge, x plus width, on the box's right edge: 100 + 300 =
    // 400.
    EXPECT_NEAR(calls[0].values[0] + calls[0].values[2], 400, 0.5f);
    EXPECT_NEAR(calls[0].values[0], 100 + label->textOffsetX * 0.1f, 1.0f);
}

// fills says whether a fill call comes before the text. fill is its colour. wholeBox says whether
// it covers the box rather than only the text. text is the string's colour.
struct ColourCase {
    uint8_t invert;
    uint8_t areaInvert;
    int32_t fontColour;
    int32_t backColour;
    bool fills;
    gfx::ARGB fill;
    bool wholeBox;
    gfx::ARGB text;
};

// Inverted text swaps the colours: a background of none gives white text on a fill of the
// font colour. Area inversion fills the whole box.
TEST(LabelDrawing, ColoursAndInversion) {
    // In row three, inversion with no background (-1) masks -1 to 0xFFFFFF for white text and
    // fills with font colour 0, black. The last two rows show that area inversion without
    // inversion fills the whole box with the background colour, or draws no fill when there is
    // none.
    const ColourCase cases[] = {
        {0, 0, 0xFF0000, -1, false, 0, false, kBlue},
        {0, 0, 0xFF0000, 0x00FFFF, true, kYellow, false, kBlue},
        {1, 0, 0x000000, -1, true, kBlack, false, kWhite},
        {1, 0, 0xFF0000, 0x00FFFF, true, kBlue, false, kYellow},
        {1, 1, 0x000000, -1, true, kBlack, true, kWhite},
        {0, 1, 0xFF0000, 0x00FFFF, true, kYellow, true, kBlue},
        {0, 1, 0xFF0000, -1, false, 0, false, kBlue},
    };
    for (const ColourCase& c : cases) {
        for (bool single : {true, false}) {
            DPaper paper;
            std::unique_ptr<DLabel> label;
            if (single)
                label = Text<DLabelSingleline>(&paper, L"Swap");
            else
                label = Text<DLabelMultiline>(&paper, L"Swap");
            label->invert = c.invert;
            label->areaInvert = c.areaInvert;
            label->fontColour = c.fontColour;
            label->backColour = c.backColour;
            Recording r;
            label->Draw(r.graphics(), false, 0.1f);
            const auto calls = r.Calls();
            const std::string what = std::to_string(c.invert) + std::to_string(c.areaInvert) + (single ? " single" : " multi");
            // Drawing unselected gives either a fill and the text, or the text alone, with no
            // selection frame.
            ASSERT_EQ(calls.size(), c.fills ? 2u : 1u) << what;
            const gfx::DrawRecord& text = calls.back();
            EXPECT_EQ(text.op, "DrawString") << what;
            EXPECT_EQ(text.color.GetValue(), c.text) << what;
            if (!c.fills) continue;
            EXPECT_EQ(calls[0].color.GetValue(), c.fill) << what;
            if (c.wholeBox) {
                ExpectRecord(calls[0], "FillRectangle", c.fill, {100, 200, 300, 50});
            } else {
                // A partial fill spans only the measured text, so it is narrower than the
                // 300-pixel box.
                EXPECT_LT(calls[0].values[2], 300) << what; // only the text's extent
            }
        }
    }
}

// The text is set with the format the element's kind and alignment call for: single-line
// text never wraps and aligns only across; multi-line text wraps and aligns both ways;
// auto-sized text is drawn from the corner with near alignment. Alignments outside 0-2
// count as near.
TEST(LabelDrawing, StringFormatFollowsKindAndAlignment) {
    using gfx::StringAlignmentCenter;
    using gfx::StringAlignmentFar;
    using gfx::StringAlignmentNear;
    // flags are the expected format flags. inBox says whether the layout rectangle is the box or a
    // zero-sized one at its corner.
    struct Case {
        bool single;
        uint8_t autoSize;
        int32_t hAlign, vAlign;
        int flags;
        gfx::StringAlignment alignment, lineAlignment;
        bool inBox;
    } cases[] = {
        {true, 0, kAlignNear, kAlignNear, gfx::StringFormatFlagsNoWrap, StringAlignmentNear, StringAlignmentNear, true},
        {true, 0, kAlignCentre, kAlignFar, gfx::StringFormatFlagsNoWrap, StringAlignmentCenter, StringAlignmentNear, true},
        {true, 0, kAlignFar, kAlignCentre, gfx::StringFormatFlagsNoWrap, StringAlignmentFar, StringAlignmentNear, true},
        {true, 0, 5, 7, gfx::StringFormatFlagsNoWrap, StringAlignmentNear, StringAlignmentNear, true},
        {true, 1, kAlignFar, kAlignFar, gfx::StringFormatFlagsNoWrap, StringAlignmentNear, StringAlignmentNear, false},
        {false, 0, kAlignNear, kAlignNear, 0, StringAlignmentNear, StringAlignmentNear, true},
        {false, 0, kAlignCentre, kAlignCentre, 0, StringAlignmentCenter, StringAlignmentCenter, true},
        {false, 0, kAlignFar, kAlignFar, 0, StringAlignmentFar, StringAlignmentFar, true},
        {false, 0, 5, 7, 0, StringAlignmentNear, StringAlignmentNear, true},
        {false, 1, kAlignFar, kAlignFar, 0, StringAlignmentNear, StringAlignmentNear, false},
    };
    // The rows show that single-line text always aligns near vertically, even when vAlign is far.
    // Codes 5 and 7 fall back to near. Auto-sized text ignores both alignments.
    for (const Case& c : cases) {
        const std::string what = std::string(c.single ? "single" : "multi") + " auto " + std::to_string(c.autoSize) +
                                 " h " + std::to_string(c.hAlign) + " v " + std::to_string(c.vAlign);
        DPaper paper;
        std::unique_ptr<DLabel> label;
        if (c.single)
            label = Text<DLabelSingleline>(&paper, L"Format");
        else
            label = Text<DLabelMultiline>(&paper, L"Format");
        label->autoSize = c.autoSize;
        label->hAlign = c.hAlign;
        label->vAlign = c.vAlign;
        // Without a background there is no fill, so the string is the only call, at index 0.
        label->backColour = -1;
        Recording r;
        label->Draw(r.graphics(), false, 0.1f);
        const auto calls = r.Calls();
        ASSERT_EQ(calls.size(), 1u) << what;
        const gfx::DrawRecord::TextSettings& set = calls[0].textSettings;
        ASSERT_TRUE(set.hasFormat) << what;
        EXPECT_EQ(set.formatFlags, c.flags) << what;
        EXPECT_EQ(set.alignment, c.alignment) << what;
        EXPECT_EQ(set.lineAlignment, c.lineAlignment) << what;
        const std::vector<float> layout = c.inBox ? std::vector<float>{100, 200, 300, 50} : std::vector<float>{100, 200, 0, 0};
        EXPECT_EQ(calls[0].values, layout) << what;
    }
}

// The stored font height is the line spacing: the drawn font is made in pixels with the em
// size whose line spacing is that height on the screen, with the LOGFONT's style bits; an
// unknown face draws with the generic sans-serif family.
TEST(LabelDrawing, FontLineSpacingIsTheStoredHeight) {
    // The rows show that weights 700 and 900 set the bold bit and 600 does not. Italic, underline
    // and strike-out each map to their own style bit.
    struct Case {
        const wchar_t* face;
        int32_t weight;
        uint8_t italic, underline, strikeOut;
        int style;
        bool known;
    } cases[] = {
        {L"Arial", 400, 0, 0, 0, gfx::FontStyleRegular, true},
        {L"Arial", 700, 0, 0, 0, gfx::FontStyleBold, true},
        {L"Arial", 600, 1, 0, 0, gfx::FontStyleItalic, true},
        {L"Times New Roman", 900, 1, 1, 1,
         gfx::FontStyleBold | gfx::FontStyleItalic | gfx::FontStyleUnderline | gfx::FontStyleStrikeout, true},
        {L"\u5B8B\u4F53", 400, 0, 1, 0, gfx::FontStyleUnderline, true},
        {L"No Such Face Anywhere", 400, 0, 0, 1, gfx::FontStyleStrikeout, false},
    };
    // The unknown-face row is expected to fall back to this family, so it must exist.
    const gfx::FontFamily* generic = gfx::FontFamily::GenericSansSerif();
    ASSERT_NE(generic, nullptr);
    for (const Case& c : cases) {
        for (bool single : {true, false}) {
            const std::string what = korvex::WideToUtf8(c.face) + (single ? " single" : " multi");
            DPaper paper;
            std::unique_ptr<DLabel> label;
            if (single)
                label = Text<DLabelSingleline>(&paper, L"Spacing");
            else
                label = Text<DLabelMultiline>(&paper, L"Spacing");
            SetFaceName(label->font, c.face);
            label->font.lfWeight = c.weight;
            label->font.lfItalic = c.italic;
            label->font.lfUnderline = c.underline;
            label->font.lfStrikeOut = c.strikeOut;
            label->backColour = -1;
            Recording r;
            label->Draw(r.graphics(), false, 0.1f);
            const auto calls = r.Calls();
            ASSERT_EQ(calls.size(), 1u) << what;
            const gfx::DrawRecord::TextSettings& set = calls[0].textSettings;
            EXPECT_EQ(set.family, c.known ? std::wstring(c.face) : generic->GetFamilyName()) << what;
            EXPECT_EQ(set.unit, gfx::UnitPixel) << what;
            EXPECT_EQ(set.style, c.style) << what;
            // The stored 500 is the line spacing: 500 x 0.1 gives 50 pixels on the screen. The em
            // size is derived from it and comes out smaller.
            EXPECT_NEAR(set.lineSpacing, 50.0f, 1e-3f) << what; // 500 x 0.1
            EXPECT_LT(set.emSize, 50.0f) << what;
        }
    }
}

// Layout(true) resizes the box to the text, so the fill spans the whole resized box. The string is
// laid out in a zero-sized rectangle at the corner.
TEST(LabelDrawing, AutoSizedTextDrawsFromTheCorner) {
    DPaper paper;
    auto single = Text<DLabelSingleline>(&paper, L"Auto");
    single->autoSize = 1;
    single->Layout(true);
    Recording r;
    single->Draw(r.graphics(), false, 0.1f);
    auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].values[3], 50); // the box height
    ExpectRecord(calls[1], "DrawString", kBlue, {100, 200, 0, 0});

    // Two lines of 500 each make a 1000-high box, which is 100 pixels at scale 0.1.
    auto multi = Text<DLabelMultiline>(&paper, L"Auto\nsized");
    multi->autoSize = 1;
    multi->Layout(true);
    Recording m;
    multi->Draw(m.graphics(), false, 0.1f);
    calls = m.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0].values[3], 100, 0.5f); // two lines of 50 pixels
    ExpectRecord(calls[1], "DrawString", kBlue, {100, 200, 0, 0});
}

// A multi-line fill spans only the measured lines, placed by the vertical alignment.
TEST(LabelDrawing, MultiLineFillSpansTheMeasuredLines) {
    DPaper paper;
    auto label = Text<DLabelMultiline>(&paper, L"Bottom");
    // The box becomes 300 pixels high. A far-aligned 50-pixel line then starts at 200 + 300 - 50 =
    // 450.
    label->height = 3000;
    label->vAlign = kAlignFar;
    label->Layout(false);
    Recording r;
    label->Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0].values[1], 200 + 300 - 50, 0.5f);
    EXPECT_NEAR(calls[0].values[3], 50, 0.5f);
    // The string still gets the full 300 x 300 box and aligns itself within it.
    ExpectRecord(calls[1], "DrawString", kBlue, {100, 200, 300, 300});
}

TEST(LabelDrawing, RotatedTextTurnsAboutItsCorner) {
    DPaper paper;
    auto label = Text<DLabelSingleline>(&paper, L"Turn");
    // The angle turns the box about its top-left corner (100, 200) on the screen.
    label->angle = 90;
    Recording r;
    label->Draw(r.graphics(), true, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const gfx::DrawRecord& call : calls) {
        // A point (x, y) maps to (x·e0 + y·e2 + e4, x·e1 + y·e3 + e5). Every call, including the
        // fill and the selection frame, must carry the same turn.
        const auto e = call.transform.Elements();
        // (100, 200) stays; (110, 200) goes 10 pixels down the screen.
        EXPECT_NEAR(100 * e[0] + 200 * e[2] + e[4], 100, 1e-3);
        EXPECT_NEAR(100 * e[1] + 200 * e[3] + e[5], 200, 1e-3);
        EXPECT_NEAR(110 * e[0] + 200 * e[2] + e[4], 100, 1e-3);
        EXPECT_NEAR(110 * e[1] + 200 * e[3] + e[5], 210, 1e-3);
    }
}

// Through Cairo: the text's ink stays inside its box; an area-inverted box is filled with
// the font colour and the text shows in white inside it.
TEST(LabelDrawing, InkLandsInTheBox) {
    DPaper paper;
    auto label = Text<DLabelSingleline>(&paper, L"HHHH");
    label->backColour = -1;
    label->fontColour = 0;
    // This surface is rasterised for real, so the checks are on pixels rather than on recorded
    // calls.
    gfx::Bitmap plain(500, 300);
    {
        gfx::Graphics g(&plain);
        g.Clear(gfx::Color(kWhite));
        label->Draw(&g, false, 0.1f);
    }
    // Counts every non-white pixel according to whether it falls inside the box (100 to 399
    // across, 200 to 249 down) or outside it.
    int inside = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 500; ++x) {
            gfx::Color c;
            plain.GetPixel(x, y, &c);
            if (c.GetValue() == kWhite) continue;
            const bool inBox = x >= 100 && x < 400 && y >= 200 && y < 250;
            (inBox ? inside : outside) += 1;
        }
    // At least some ink lands in the box, and none falls outside it.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    // With font colour 0 and no background, inversion fills with black and writes white text.
    label->invert = 1;
    label->areaInvert = 1;
    gfx::Bitmap inverted(500, 300);
    {
        gfx::Graphics g(&inverted);
        g.Clear(gfx::Color(kWhite));
        label->Draw(&g, false, 0.1f);
    }
    auto at = [&](int x, int y) {
        gfx::Color c;
        inverted.GetPixel(x, y, &c);
        return c.GetValue();
    };
    // Pixels just inside opposite corners of the box are black; pixels just left of it and just
    // below it stay white.
    EXPECT_EQ(at(101, 201), kBlack);
    EXPECT_EQ(at(398, 248), kBlack);
    EXPECT_EQ(at(99, 225), kWhite);
    EXPECT_EQ(at(250, 251), kWhite);
    // White pixels inside the black block can only come from the letters.
    int whiteInBox = 0;
    for (int y = 200; y < 250; ++y)
        for (int x = 100; x < 400; ++x) whiteInBox += at(x, y) == kWhite;
    EXPECT_GT(whiteInBox, 100); // the letters
}
