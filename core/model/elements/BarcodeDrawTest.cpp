// How the barcode elements draw, on the recording backend: the symbol stretched over the
// box (one-dimensional, unrounded) or in whole 0.01 mm modules (two-dimensional), the
// logo on its white box, the selection frame and the turn about the corner.

#include <gtest/gtest.h>

#include <memory>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/RecordingBackend.h"

using namespace korvex;

namespace {

using Recording = gfx::RecordingGraphics;

gfx::RectF BoundsOf(const gfx::DrawRecord& call) {
    gfx::RectF b;
    call.path->GetBounds(&b);
    return b;
}

} // namespace

TEST(BarcodeDrawing, BarsFillTheUnroundedBox) {
    DPaper paper;
    DBarcode barcode(&paper);
    barcode.x = 105;
    barcode.y = 207;
    barcode.SetParameters(L"123456", L"Code 128", 2, 1000, 1, 2.0f, false, false, false, false, false, nullptr);
    Recording r;
    barcode.Draw(r.graphics(), true, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "FillPath");
    EXPECT_EQ(calls[0].paint, "brush 0xFF000000");
    const gfx::RectF b = BoundsOf(calls[0]);
    EXPECT_NEAR(b.X, 10.5f, 1e-3f);
    EXPECT_NEAR(b.Y, 20.7f, 1e-3f);
    EXPECT_NEAR(b.Width, barcode.width * 0.1f, 1e-3f);
    EXPECT_NEAR(b.Height, barcode.height * 0.1f, 1e-3f);
    EXPECT_EQ(calls[1].op, "DrawRectangle");
    EXPECT_EQ(calls[1].paint, "pen 0xFF00FF00 1 dash 4,4");
    ASSERT_EQ(calls[1].values.size(), 4u);
    EXPECT_NEAR(calls[1].values[0], 10.5f, 1e-4f);
    EXPECT_NEAR(calls[1].values[1], 20.7f, 1e-4f);
    EXPECT_NEAR(calls[1].values[2], barcode.width * 0.1f, 1e-3f);
}

TEST(BarcodeDrawing, TurnsAboutTheUnroundedCorner) {
    DPaper paper;
    DBarcode barcode(&paper);
    barcode.x = 105;
    barcode.y = 207;
    barcode.angle = 90;
    barcode.SetParameters(L"1", L"Code 128", 1, 500, 1, 2.0f, false, false, false, false, false, nullptr);
    Recording r;
    barcode.Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 1u);
    gfx::PointF corner{10.5f, 20.7f};
    calls[0].transform.TransformPoints(&corner);
    EXPECT_NEAR(corner.X, 10.5f, 1e-3f);
    EXPECT_NEAR(corner.Y, 20.7f, 1e-3f);
    gfx::PointF right{11.5f, 20.7f};
    calls[0].transform.TransformPoints(&right);
    EXPECT_NEAR(right.X, 10.5f, 1e-3f); // a quarter turn clockwise: right goes down
    EXPECT_NEAR(right.Y, 21.7f, 1e-3f);
}

// A module is a whole number of 0.01 mm: at factor 3 and 203 dpi, 3 x 2540 / 203 = 37
// (37.5 exactly), so the symbol is drawn 37 x scale per module and comes out a little
// smaller than the box.
TEST(BarcodeDrawing, TwoDimensionalModulesAreWholeHundredthsOfAMillimetre) {
    DPaper paper;
    DBarcode2D code(&paper);
    code.x = 1000;
    code.y = 2000;
    code.SetParameters(L"HELLO", L"QR Code", 3, 3, 0, -1, 1, true);
    Recording r;
    code.Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const gfx::RectF b = BoundsOf(calls[0]);
    const float modules = static_cast<float>(code.symbol->width);
    EXPECT_NEAR(b.X, 100.0f, 1e-3f);
    EXPECT_NEAR(b.Y, 200.0f, 1e-3f);
    EXPECT_NEAR(b.Width, modules * 3.7f, 1e-3f);
    EXPECT_LT(b.Width, code.width * 0.1f);
}

TEST(BarcodeDrawing, LogoSitsOnAWhiteBoxInTheMiddle) {
    DPaper paper;
    DBarcode2D code(&paper);
    code.SetParameters(L"HELLO", L"QR Code", 4, 4, 0, -1, 3, true);
    const auto logo = std::make_shared<const gfx::Bitmap>(20, 10, gfx::PixelFormat24bppRGB);
    code.logo = logo;
    Recording r;
    code.Draw(r.graphics(), true, 1.0f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "FillPath");
    EXPECT_EQ(calls[1].op, "FillPath");
    EXPECT_EQ(calls[1].paint, "brush 0xFFFFFFFF");
    EXPECT_EQ(calls[2].op, "DrawImage");
    EXPECT_EQ(calls[2].image, logo.get());
    EXPECT_EQ(calls[3].op, "DrawRectangle");
    const gfx::RectF symbol = BoundsOf(calls[0]);
    const gfx::RectF box = BoundsOf(calls[1]);
    EXPECT_NEAR(box.Width, symbol.Width * 0.23f, 1e-2f);
    EXPECT_NEAR(box.X + box.Width / 2, symbol.X + symbol.Width / 2, 1e-2f);
    EXPECT_NEAR(box.Y + box.Height / 2, symbol.Y + symbol.Height / 2, 1e-2f);
    // The picture fills 80 % of the box, a tenth of its width in from the corner.
    const float r10 = box.Width * 0.1f;
    ASSERT_GE(calls[2].values.size(), 4u);
    EXPECT_NEAR(calls[2].values[0], box.X + r10, 1e-2f);
    EXPECT_NEAR(calls[2].values[1], box.Y + r10, 1e-2f);
    EXPECT_NEAR(calls[2].values[2], box.Width * 0.8f, 1e-2f);
}
