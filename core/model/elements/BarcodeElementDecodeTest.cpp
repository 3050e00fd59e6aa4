// Barcode elements drawn through the Cairo backend at one screen pixel per printer dot
// and read back by an independent decoder, upright and turned.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"

using namespace korvex;

namespace {

// Square picture of 900 pixels on each side.
constexpr int kSide = 900;
constexpr int32_t kDpi = 203;
// One screen pixel per printer dot.
constexpr float kScale = static_cast<float>(kDpi) / 2540.0f;
// The element's corner in the middle of the picture, so that any turn about it stays inside.
constexpr int32_t kCorner = 450 * 2540 / kDpi;

// Converts the rendering to one grey byte per pixel and hands it to ZXing limited to one format,
// returning marker strings on failure so a mismatch shows in the expectation message.
std::string Decode(gfx::Bitmap& bitmap, ZXing::BarcodeFormat format, bool code39Extended = false) {
    gfx::BitmapData data;
    // Locks as 24-bit RGB, so the loop below can read three bytes per pixel.
    if (bitmap.LockBits(nullptr, gfx::ImageLockModeRead, gfx::PixelFormat24bppRGB, &data) != gfx::Ok) return "<no bits>";
    std::vector<uint8_t> grey(static_cast<size_t>(data.Width) * data.Height);
    for (int y = 0; y < data.Height; ++y) {
        // Each row starts at Scan0 plus y times Stride, because Stride can exceed three bytes
        // times the width.
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < data.Width; ++x) {
            // A plain average of the three channels: black bars give 0 and the white background
            // 255.
            grey[static_cast<size_t>(y) * data.Width + x] = static_cast<uint8_t>((row[3 * x] + row[3 * x + 1] + row[3 * x + 2]) / 3);
        }
    }
    // Unlocked before decoding because grey already holds its own copy of the pixels.
    bitmap.UnlockBits(&data);
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    // Lets the decoder find turned symbols, which the 90-, 180-, 225- and 270-degree cases need.
    hints.setTryRotate(true);
    // Check sums are validated, so a misread Code 39 or Interleaved 2 of 5 cannot pass as a
    // different text.
    hints.setValidateCode39CheckSum(true);
    // Extended Code 39 decoding is turned on only for the case that asks for it.
    hints.setTryCode39ExtendedMode(code39Extended);
    hints.setValidateITFCheckSum(true);
    const auto result = ZXing::ReadBarcode({grey.data(), data.Width, data.Height, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid()) return "<no symbol>";
    return result.text();
}

std::unique_ptr<gfx::Bitmap> Render(DElement& element) {
    // Every element gets a fresh white picture, so nothing from an earlier case remains.
    auto bitmap = std::make_unique<gfx::Bitmap>(kSide, kSide, gfx::PixelFormat24bppRGB);
    gfx::Graphics graphics(bitmap.get());
    graphics.Clear(gfx::Color(255, 255, 255, 255));
    // Not selected, so no frame is drawn and every dark pixel belongs to the symbol or its text.
    element.Draw(&graphics, false, kScale);
    return bitmap;
}

gfx::Color PixelAt(const gfx::Bitmap& bitmap, int x, int y) {
    gfx::Color c;
    bitmap.GetPixel(x, y, &c);
    return c;
}

// The smallest rectangle holding every dark pixel: {left, top, right, bottom}, exclusive.
std::vector<int> DarkBounds(const gfx::Bitmap& bitmap) {
    // Starts inverted, so a picture without dark pixels returns left and top 900 with right and
    // bottom 0.
    std::vector<int> b = {kSide, kSide, 0, 0};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // A red channel below 128 counts as dark.
            if (PixelAt(bitmap, x, y).GetR() >= 128) continue;
            b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
        }
    }
    return b;
}

} // namespace

TEST(BarcodeElementDecode, OneDimensionalBarcodesReadBack) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* content;
        int narrow;
        int angle;
        ZXing::BarcodeFormat format;
        std::string expected;
    } cases[] = {
        {L"Code 128", L"ZVK-0042", 2, 0, ZXing::BarcodeFormat::Code128, "ZVK-0042"},
        {L"code 128", L"Label 7", 3, 90, ZXing::BarcodeFormat::Code128, "Label 7"},
        {L"Code 39", L"ABC-123", 2, 180, ZXing::BarcodeFormat::Code39, "ABC-123"},
        {L"Code 93", L"TEST93", 2, 270, ZXing::BarcodeFormat::Code93, "TEST93"},
        {L"EAN 13", L"590123412345", 2, 0, ZXing::BarcodeFormat::EAN13, "5901234123457"},
        {L"UPC A", L"03600029145", 3, 0, ZXing::BarcodeFormat::UPCA, "036000291452"},
    };
    // Each case gets its own paper at 203 dpi, so one screen pixel equals one printer dot.
    for (const Case& c : cases) {
        DPaper paper;
        paper.dpi = kDpi;
        DBarcode barcode(&paper);
        barcode.x = kCorner;
        barcode.y = kCorner;
        barcode.angle = c.angle;
        // A bar height of 1500 is 120 dots at 203 dpi; no text is shown, so the box holds the bars
        // alone.
        ASSERT_TRUE(barcode.SetParameters(c.content, c.symbology, c.narrow, 1500, 1, 2.0f, false, false, false, false,
                                          false, nullptr));
        ASSERT_TRUE(barcode.symbol) << c.expected;
        const auto bitmap = Render(barcode);
        // For EAN 13 and UPC A the decoder reports the check digit the engine appended, so the
        // expected text is one digit longer than the content.
        EXPECT_EQ(Decode(*bitmap, c.format), c.expected) << c.expected << " at " << c.angle;
        // The box comparison runs only upright, where box and dark pixels line up.
        if (c.angle != 0) continue;
        // Upright, the bars fill the element's box.
        const std::vector<int> b = DarkBounds(*bitmap);
        // kCorner times kScale is about 450 pixels, the middle of the picture.
        const float left = kCorner * kScale;
        // One pixel of tolerance either way for edges that fall between pixels.
        EXPECT_NEAR(b[0], left, 1.0f) << c.expected;
        EXPECT_NEAR(b[1], left, 1.0f) << c.expected;
        EXPECT_NEAR(b[2], left + barcode.width * kScale, 1.0f) << c.expected;
        EXPECT_NEAR(b[3], left + barcode.height * kScale, 1.0f) << c.expected;
    }
}

// The human-readable text below or above the bars, and the symbologies the test above
// leaves out, drawn the way a label shows them.
TEST(BarcodeElementDecode, BarcodesWithTheirTextReadBack) {
    using ZXing::BarcodeFormat;
    struct Case {
        const wchar_t* symbology;
        const wchar_t* content;
        bool textAbove;
        int angle;
        BarcodeFormat format;
        std::string expected;
    } cases[] = {
        {L"Code 128", L"ZVK-0042", false, 0, BarcodeFormat::Code128, "ZVK-0042"},
        {L"Code 128", L"ZVK-0042", true, 90, BarcodeFormat::Code128, "ZVK-0042"},
        {L"Code 128 A", L"LOT 7", true, 0, BarcodeFormat::Code128, "LOT 7"},
        {L"Code 128 B", L"Lot 7", false, 0, BarcodeFormat::Code128, "Lot 7"},
        {L"Code 128 C", L"20240601", true, 0, BarcodeFormat::Code128, "20240601"},
        {L"Code 39", L"ABC-123", true, 0, BarcodeFormat::Code39, "ABC-123"},
        {L"Code 39 Extended", L"abc-123", false, 0, BarcodeFormat::Code39, "abc-123"},
        {L"Code 93", L"TEST93", true, 0, BarcodeFormat::Code93, "TEST93"},
        {L"Code 93 Extended", L"test 93", false, 0, BarcodeFormat::Code93, "test 93"},
        {L"Codabar", L"123456", false, 0, BarcodeFormat::Codabar, "123456"},
        {L"EAN 8", L"1234567", false, 0, BarcodeFormat::EAN8, "12345670"},
        {L"EAN 13", L"590123412345", true, 0, BarcodeFormat::EAN13, "5901234123457"},
        {L"UPC A", L"03600029145", false, 270, BarcodeFormat::UPCA, "036000291452"},
        {L"UPC E", L"0123456", false, 0, BarcodeFormat::UPCE, "01234565"},
        {L"Interleaved 2 of 5", L"12345", true, 180, BarcodeFormat::ITF, "123457"},
    };
    for (const Case& c : cases) {
        DPaper paper;
        paper.dpi = kDpi;
        DBarcode barcode(&paper);
        barcode.x = kCorner;
        barcode.y = kCorner;
        barcode.angle = c.angle;
        // Every case shows the text, appends the check digit and uses narrow width 2, bar height
        // 1200 and ratio 2.5.
        ASSERT_TRUE(barcode.SetParameters(c.content, c.symbology, 2, 1200, 1, 2.5f, true, true, c.textAbove, true, false,
                                          nullptr))
            << c.expected;
        ASSERT_TRUE(barcode.symbol) << c.expected;
        // 1200 × 203 / 2540 rounds to 96 dots of bars, so a height over 100 must include the text
        // band.
        EXPECT_GT(barcode.symbol->height, 100) << c.expected; // 96 dots of bars and the text
        const auto bitmap = Render(barcode);
        // Only Code 39 Extended needs the decoder's extended mode.
        const bool extended = std::wstring(c.symbology) == L"Code 39 Extended";
        EXPECT_EQ(Decode(*bitmap, c.format, extended), c.expected)
            << c.expected << (c.textAbove ? " text above" : " text below") << " at " << c.angle;
    }
}

TEST(BarcodeElementDecode, TwoDimensionalCodesReadBack) {
    struct Case {
        const wchar_t* symbology;
        const wchar_t* text;
        int xFactor, yFactor;
        int angle;
        ZXing::BarcodeFormat format;
    } cases[] = {
        {L"QR Code", L"https://label.invalid/item?id=42", 3, 3, 0, ZXing::BarcodeFormat::QRCode},
        {L"QR Code", L"条码 label 42", 4, 4, 90, ZXing::BarcodeFormat::QRCode},
        {L"QR Code", L"0123456789", 5, 5, 225, ZXing::BarcodeFormat::QRCode},
        {L"PDF 417", L"Label file 2D code", 2, 2, 0, ZXing::BarcodeFormat::PDF417},
        {L"pdf 417", L"Turned", 3, 2, 180, ZXing::BarcodeFormat::PDF417},
    };
    for (const Case& c : cases) {
        DPaper paper;
        paper.dpi = kDpi;
        DBarcode2D code(&paper);
        code.x = kCorner;
        code.y = kCorner;
        // 225 degrees checks a turn that is not a quarter turn.
        code.angle = c.angle;
        // Version, mask, level and autoExtent are the same for every case; only symbology, text,
        // factors and angle vary.
        ASSERT_TRUE(code.SetParameters(c.text, c.symbology, c.xFactor, c.yFactor, 0, -1, 1, true));
        ASSERT_TRUE(code.symbol);
        const auto bitmap = Render(code);
        // The wide text, including non-Latin characters, is compared as UTF-8, the form ZXing
        // returns under ZX_USE_UTF8.
        const std::string expected = WideToUtf8(c.text);
        EXPECT_EQ(Decode(*bitmap, c.format), expected) << expected << " at " << c.angle;
    }
}

// The logo lies on a white box in the middle and, at the highest correction level, the
// symbol still reads.
TEST(BarcodeElementDecode, QrCodeWithLogoStillReads) {
    DPaper paper;
    paper.dpi = kDpi;
    DBarcode2D code(&paper);
    // 100 × 2540 / 203 = 1251, which at kScale lands at about pixel 100.
    code.x = 100 * 2540 / kDpi;
    code.y = 100 * 2540 / kDpi;
    // Level 3 is the highest correction level, so the modules hidden by the logo can still be
    // recovered.
    ASSERT_TRUE(code.SetParameters(L"Logo in the middle", L"QR Code", 6, 6, 0, -1, 3, true));
    // A solid red 8 × 8 picture, easy to tell apart from the black modules and the white box.
    auto logo = std::make_shared<gfx::Bitmap>(8, 8, gfx::PixelFormat24bppRGB);
    {
        gfx::Graphics g(logo.get());
        g.Clear(gfx::Color(255, 255, 0, 0));
    }
    code.logo = std::move(logo);
    const auto bitmap = Render(code);
    // At factor 6 a module is 6 × 2540 / 203 = 75 hundredths, about 6 pixels, so the symbol's side
    // in pixels is its module count times 6.
    const int side = code.symbol->width * 6;
    const int middle = 100 + side / 2;
    EXPECT_EQ(PixelAt(*bitmap, middle, middle), gfx::Color(255, 255, 0, 0));
    // Inside the rounded box but outside the picture: white.
    const int boxEdge = 100 + side / 2 - static_cast<int>(side * 0.23f * 0.45f);
    EXPECT_EQ(PixelAt(*bitmap, boxEdge, middle), gfx::Color(255, 255, 255, 255));
    // Decoded last, with the logo in place.
    EXPECT_EQ(Decode(*bitmap, ZXing::BarcodeFormat::QRCode), "Logo in the middle");
}
