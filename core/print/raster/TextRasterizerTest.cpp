#include "core/print/raster/TextRasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/print/raster/PcxWriter.h"
#include "core/print/raster/RasterPipelines.h"
#include "core/print/raster/ZplGraphic.h"
#include "core/print/raster/testing/BitmapPictures.h"
#include "core/print/raster/testing/ImageOracles.h"
#include "platform/graphics/GlyphCoverage.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using rastertest::CountDark;
using rastertest::ToPicture;
using Picture = std::vector<std::string>;

namespace {

LOGFONTW Font(int heightDots, const std::wstring& face = L"Arial", int weight = 400) {
    LOGFONTW font;
    font.lfHeight = heightDots;
    font.lfWeight = weight;
    SetFaceName(font, face);
    return font;
}

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

// The extent of the dark pixels of a picture.
Ink InkOf(const Picture& p) {
    Ink ink;
    for (int y = 0; y < int(p.size()); ++y)
        for (int x = 0; x < int(p[size_t(y)].size()); ++x)
            if (p[size_t(y)][size_t(x)] == '#') {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

Picture Render(const std::wstring& text, const LOGFONTW& font, int width, int height, const TextBoxStyle& style) {
    BitmapPtr bitmap = RenderTextBitmap(text, font, width, height, style);
    return bitmap ? ToPicture(*bitmap) : Picture{};
}

} // namespace

TEST(TextRasterizer, HorizontalAlignmentPlacesTheInk) {
    struct Case {
        int hAlign;
        const char* name;
    } cases[] = {{0, "left"}, {1, "centre"}, {2, "right"}};
    for (const Case& c : cases) {
        TextBoxStyle style;
        style.hAlign = c.hAlign;
        style.singleLine = true;
        const Picture p = Render(L"ABC", Font(40), 300, 60, style);
        ASSERT_EQ(p.size(), 60u) << c.name;
        const Ink ink = InkOf(p);
        ASSERT_TRUE(ink.any()) << c.name;
        const int leftGap = ink.left, rightGap = 299 - ink.right;
        switch (c.hAlign) {
        case 0: EXPECT_LT(leftGap, 20) << c.name; break;
        case 1: EXPECT_NEAR(leftGap, rightGap, 4) << c.name; break;
        default: EXPECT_LT(rightGap, 20) << c.name; break;
        }
        EXPECT_LT(ink.top, 20) << c.name; // single-line text stays at the top
    }
}

TEST(TextRasterizer, VerticalAlignmentOnlyForMultiLineBoxes) {
    TextBoxStyle bottom;
    bottom.vAlign = 2;
    const Ink multi = InkOf(Render(L"Low", Font(30), 200, 200, bottom));
    ASSERT_TRUE(multi.any());
    EXPECT_GT(multi.top, 150);

    bottom.singleLine = true;
    const Ink single = InkOf(Render(L"Low", Font(30), 200, 200, bottom));
    ASSERT_TRUE(single.any());
    EXPECT_LT(single.top, 30);

    TextBoxStyle centre;
    centre.vAlign = 1;
    const Ink middle = InkOf(Render(L"Mid", Font(30), 200, 200, centre));
    ASSERT_TRUE(middle.any());
    EXPECT_GT(middle.top, 70);
    EXPECT_LT(middle.bottom, 130);
}

TEST(TextRasterizer, MultiLineTextWraps) {
    TextBoxStyle style;
    const Ink wrapped = InkOf(Render(L"one two three four five six", Font(20), 120, 200, style));
    ASSERT_TRUE(wrapped.any());
    EXPECT_GT(wrapped.bottom - wrapped.top, 25); // more than one line of 20 dots
    style.singleLine = true;
    const Ink single = InkOf(Render(L"one two three four five six", Font(20), 120, 200, style));
    EXPECT_LT(single.bottom - single.top, 25);
}

TEST(TextRasterizer, AutoSizeTakesTheMeasuredSize) {
    TextBoxStyle style;
    style.autoSize = true;
    style.hAlign = 2; // auto-size text is always left-aligned
    BitmapPtr short_ = RenderTextBitmap(L"Hi", Font(40), 999, 999, style);
    BitmapPtr long_ = RenderTextBitmap(L"Hi there, a longer line", Font(40), 999, 999, style);
    ASSERT_TRUE(short_);
    ASSERT_TRUE(long_);
    EXPECT_LT(short_->GetWidth(), long_->GetWidth());
    EXPECT_GE(short_->GetHeight(), 38); // about one line of 40 dots
    EXPECT_LE(short_->GetHeight(), 48);
    EXPECT_LT(InkOf(ToPicture(*short_)).left, 12);
    EXPECT_FALSE(RenderTextBitmap(L"", Font(40), 999, 999, style)); // measures empty
    // A measured size no bitmap can have gives nothing, on either road.
    EXPECT_FALSE(RenderTextBitmap(L"WWWW", Font(2000000000), 999, 999, style));
    std::vector<uint8_t> file;
    EXPECT_FALSE(PcxFromText(L"WWWW", Font(2000000000), 999, 999, 0, style, {}, file, nullptr));
    EXPECT_TRUE(file.empty());
}

// A text that sizes itself prints as wide as the box the designer gives it, in every style:
// both sides measure it in the same face, the printer at its line height in dots. At 254
// dpi a dot is 0.1 mm, ten of the designer's units.
TEST(TextRasterizer, AutoSizedTextPrintsAsWideAsTheDesignersBox) {
    TextBoxStyle style;
    style.autoSize = true;
    style.singleLine = true;
    const std::wstring text = L"Lot 42 \u4E2D\u6587\u6807\u7B7E";
    for (const wchar_t* face : {L"Arial", L"Times New Roman", L"\u5B8B\u4F53", L"No Such Face"})
        for (const int weight : {400, 700})
            for (const uint8_t italic : {0, 1}) {
                DPaper paper;
                DLabelSingleline designed(&paper);
                SetFaceName(designed.font, face);
                designed.font.lfHeight = 600;
                designed.font.lfWeight = weight;
                designed.font.lfItalic = italic;
                designed.content = text;
                designed.autoSize = 1;
                designed.Layout(true);
                LOGFONTW printed = designed.font;
                printed.lfHeight = 60;
                const BitmapPtr bitmap = RenderTextBitmap(text, printed, 0, 0, style);
                ASSERT_TRUE(bitmap);
                // The printer takes whole dots of the measured width.
                EXPECT_NEAR(bitmap->GetWidth(), designed.width / 10.0, 1.0)
                    << WideToUtf8(face) << " weight " << weight << " italic " << int(italic);
            }
}

namespace {

// The drawing with its colours swapped, as the ZPL road makes inverted text.
BitmapPtr Negative(BitmapPtr drawing) {
    gfx::BitmapData data;
    EXPECT_EQ(drawing->LockBits(nullptr, gfx::ImageLockModeRead | gfx::ImageLockModeWrite, gfx::PixelFormat24bppRGB,
                                &data),
              gfx::Ok);
    for (int y = 0; y < data.Height; ++y)
        for (int i = 0; i < 3 * data.Width; ++i) {
            uint8_t& channel = static_cast<uint8_t*>(data.Scan0)[size_t(y) * size_t(data.Stride) + size_t(i)];
            channel = uint8_t(255 - channel);
        }
    EXPECT_EQ(drawing->UnlockBits(&data), gfx::Ok);
    return drawing;
}

} // namespace

// Unturned text is drawn on an ink canvas and reduced from there; the printer graphics
// must be byte for byte those of the drawing on a bitmap taken through the bitmap steps.
// With strings filled whole (not laid down from kept glyph coverage), text drawn on an ink
// canvas, unturned or turned by a quarter turn, gives the bytes of the bitmap it stands for.
TEST(TextRasterizer, InkRoadGivesTheBitmapRoadsBytes) {
    gfx::KeepGlyphCoverage(false);
    struct Case {
        const char* name;
        std::wstring text;
        LOGFONTW font;
        int width, height;
        TextBoxStyle style;
    };
    auto styled = [](int hAlign, int vAlign, bool autoSize, bool singleLine, bool invert, bool areaInvert) {
        TextBoxStyle s;
        s.hAlign = hAlign, s.vAlign = vAlign, s.autoSize = autoSize, s.singleLine = singleLine;
        s.invert = invert, s.areaInvert = areaInvert;
        return s;
    };
    LOGFONTW italic = Font(33);
    italic.lfItalic = 1;
    italic.lfUnderline = 1;
    const Case cases[] = {
        {"single line", L"Receiver 1234", Font(40), 480, 64, styled(0, 0, false, true, false, false)},
        {"centred, wrapped, at the bottom", L"several words that wrap in the box", Font(27), 170, 140,
         styled(1, 2, false, false, false, false)},
        {"auto-size", L"Auto sized", Font(35), 10, 10, styled(2, 0, true, false, false, false)},
        {"inverted, box fitted", L"Inverted", Font(30), 200, 60, styled(0, 0, false, true, true, false)},
        {"inverted, whole area", L"Area", Font(30), 150, 50, styled(2, 1, false, false, true, true)},
        {"bold Chinese", L"\u4E2D\u6587\u6807\u7B7E 42", Font(38, L"\u5B8B\u4F53", 700), 260, 50,
         styled(0, 0, false, true, false, false)},
        {"italic underlined", L"gjpqy @&%", italic, 9, 9, styled(0, 0, true, false, false, false)},
    };
    for (const Case& c : cases) {
        for (const int angle : {0, 90, 180, 270}) {
            SCOPED_TRACE(std::string(c.name) + ", turned " + std::to_string(angle));
            std::string expectedZpl;
            BitmapPtr drawing = RenderTextBitmap(c.text, c.font, c.width, c.height, c.style);
            ASSERT_TRUE(drawing);
            if (c.style.invert) drawing = Negative(std::move(drawing));
            if (angle != 0) drawing = RotateBitmap(std::move(drawing), angle, nullptr);
            ASSERT_TRUE(ZplDownloadGraphic(ToMonochrome(std::move(drawing), true), "TEMP.GRF", expectedZpl));
            std::string zpl;
            ASSERT_TRUE(ZplTextGraphic(c.text, c.font, c.width, c.height, angle, c.style, {}, "TEMP.GRF", zpl, nullptr));
            EXPECT_EQ(zpl, expectedZpl);

            // Unturned, inverted text keeps its colours and is reduced the other way round.
            std::vector<uint8_t> expectedPcx, pcx;
            BitmapPtr pcxDrawing = RenderTextBitmap(c.text, c.font, c.width, c.height, c.style);
            if (angle != 0 && c.style.invert) pcxDrawing = Negative(std::move(pcxDrawing));
            if (angle != 0) pcxDrawing = RotateBitmap(std::move(pcxDrawing), angle, nullptr);
            ASSERT_TRUE(WritePcx(ToMonochrome(std::move(pcxDrawing), angle == 0 && c.style.invert), expectedPcx));
            ASSERT_TRUE(PcxFromText(c.text, c.font, c.width, c.height, angle, c.style, {}, pcx, nullptr));
            EXPECT_EQ(pcx, expectedPcx);
        }
    }
    gfx::KeepGlyphCoverage(true);
}

TEST(TextRasterizer, InvertedTextGetsABoxFittedToIt) {
    TextBoxStyle style;
    style.invert = true;
    style.singleLine = true;
    const Picture p = Render(L"XY", Font(30), 200, 80, style);
    ASSERT_EQ(p.size(), 80u);
    EXPECT_EQ(p[79][199], '#');                        // outside the fitted box: black
    EXPECT_EQ(p[79][0], '#');
    const Ink ink = InkOf(p);
    EXPECT_EQ(ink.left, 0);
    EXPECT_LT(CountDark(p), 200 * 80);                 // the box around the text is white
    EXPECT_FALSE(RenderTextBitmap(L"", Font(30), 200, 80, style)); // empty measured bounds

    style.areaInvert = true; // drawn like plain text; the caller inverts the whole box
    const Picture area = Render(L"XY", Font(30), 200, 80, style);
    EXPECT_EQ(area[79][199], '.');
}

TEST(TextRasterizer, FontsAndFailures) {
    TextBoxStyle style;
    const int regular = CountDark(Render(L"Bold", Font(40), 200, 60, style));
    const int bold = CountDark(Render(L"Bold", Font(40, L"Arial", 700), 200, 60, style));
    EXPECT_GT(bold, regular);
    // A face that is not installed falls back to sans-serif.
    EXPECT_GT(CountDark(Render(L"Text", Font(40, L"No Such Face 123"), 200, 60, style)), 0);
    EXPECT_FALSE(RenderTextBitmap(L"Text", Font(0), 200, 60, style));
    EXPECT_FALSE(RenderTextBitmap(L"Text", Font(-20), 200, 60, style));
    EXPECT_FALSE(RenderTextBitmap(L"Text", Font(40), 0, 60, style));
    EXPECT_FALSE(RenderTextBitmap(L"Text", Font(40), 200, -1, style));
}

// In print: plain text is black on blank paper; inverted text prints its box and leaves
// the letters blank.
TEST(TextRasterizer, PcxFromTextPolarity) {
    testsupport::TempDir dir;
    auto decode = [&](const std::vector<uint8_t>& file) {
        const auto path = dir / "text.pcx";
        testsupport::WriteFile(path, std::string(file.begin(), file.end()));
        return rastertest::DecodePcxWithPil(path);
    };
    TextBoxStyle plain;
    plain.singleLine = true;
    std::vector<uint8_t> file;
    gfx::Size size;
    ASSERT_TRUE(PcxFromText(L"AB", Font(40), 120, 50, 0, plain, {}, file, nullptr, &size));
    EXPECT_EQ(size, gfx::Size(120, 50));
    auto printed = decode(file);
    ASSERT_TRUE(printed);
    EXPECT_EQ((*printed)[49][119], '.');
    EXPECT_GT(CountDark(*printed), 50);

    TextBoxStyle area = plain;
    area.invert = true;
    area.areaInvert = true;
    file.clear();
    ASSERT_TRUE(PcxFromText(L"AB", Font(40), 120, 50, 0, area, {}, file, nullptr, &size));
    const auto inverted = decode(file);
    ASSERT_TRUE(inverted);
    EXPECT_EQ((*inverted)[49][119], '#'); // the whole box prints
    EXPECT_EQ(CountDark(*inverted) + CountDark(*printed), 120 * 50);

    file.clear();
    gfx::Point offset;
    ASSERT_TRUE(PcxFromText(L"AB", Font(40), 120, 50, 90, plain, {}, file, &offset, &size));
    EXPECT_EQ(size, gfx::Size(50, 120));
    EXPECT_EQ(offset, gfx::Point(-50, 0));
}

// Inverted text turned by an angle that is not a quarter turn: the corners the turn adds
// around the text's box are blank paper, as they are for every other turned drawing; only
// the box itself prints.
TEST(TextRasterizer, TurnedInvertedPcxTextLeavesTheAddedCornersBlank) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        bool areaInvert;
        int angle;
    } cases[] = {{"box fitted to the text, 45", false, 45},
                 {"whole area, 45", true, 45},
                 {"whole area, 300", true, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBoxStyle style;
        style.singleLine = true;
        style.invert = true;
        style.areaInvert = c.areaInvert;
        std::vector<uint8_t> file;
        gfx::Size size;
        ASSERT_TRUE(PcxFromText(L"AB", Font(40), 120, 50, c.angle, style, {}, file, nullptr, &size));
        const auto path = dir / "turned.pcx";
        testsupport::WriteFile(path, std::string(file.begin(), file.end()));
        const auto printed = rastertest::DecodePcxWithPil(path);
        ASSERT_TRUE(printed);
        ASSERT_EQ(int(printed->size()), size.Height);
        const int right = size.Width - 1, bottom = size.Height - 1;
        EXPECT_EQ((*printed)[0][0], '.');
        EXPECT_EQ((*printed)[0][size_t(right)], '.');
        EXPECT_EQ((*printed)[size_t(bottom)][0], '.');
        EXPECT_EQ((*printed)[size_t(bottom)][size_t(right)], '.');
        EXPECT_GT(CountDark(*printed), 500); // the black box around the letters
    }
}
