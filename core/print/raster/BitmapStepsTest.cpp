#include "core/print/raster/BitmapSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/print/raster/testing/BitmapPictures.h"
#include "core/print/raster/testing/ImageOracles.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using rastertest::FromPicture;
using rastertest::ToPicture;
using Picture = std::vector<std::string>;

namespace {

Picture Filled(int width, int height, char c) { return Picture(size_t(height), std::string(size_t(width), c)); }

Picture HalfBlack(int width, int height) {
    Picture p = Filled(width, height, '.');
    for (auto& row : p) row.replace(0, size_t(width / 2), size_t(width / 2), '#');
    return p;
}

} // namespace

TEST(BitmapSteps, MakeBitmapRefusesSizesItCannotHold) {
    struct Case {
        int width, height;
        bool made;
    } cases[] = {
        {1, 1, true}, {300, 200, true}, {0, 10, false}, {10, 0, false}, {-1, 10, false},
        {40000, 1, false}, {20000, 20000, false},
    };
    for (const Case& c : cases) {
        const BitmapPtr bitmap = MakeBitmap(c.width, c.height, gfx::PixelFormat24bppRGB);
        EXPECT_EQ(bitmap != nullptr, c.made) << c.width << " x " << c.height;
        if (bitmap) {
            EXPECT_EQ(bitmap->GetWidth(), c.width);
        }
    }
}

TEST(BitmapSteps, OtsuThresholdOfBitmaps) {
    struct Case {
        const char* name;
        Picture picture;
        int threshold;
    } cases[] = {
        {"100 x 80, half black", HalfBlack(100, 80), 14},
        {"all white", Filled(100, 80, '.'), 254},
        {"all black", Filled(100, 80, '#'), 2},
        {"transparent is blank paper", Filled(100, 80, 't'), 254},
    };
    for (const Case& c : cases) EXPECT_EQ(OtsuThreshold(*FromPicture(c.picture)), c.threshold) << c.name;
}

TEST(BitmapSteps, BitmapFromMemory) {
    testsupport::TempDir dir;
    // A PNG written by an independent encoder.
    const auto png = dir / "two.png";
    const testsupport::RunResult made =
        testsupport::RunProgram({"/usr/bin/python3", "-c",
                                 "import sys\nfrom PIL import Image\n"
                                 "im = Image.new('RGB', (3, 2), (255, 255, 255))\n"
                                 "im.putpixel((1, 0), (0, 0, 0))\nim.save(sys.argv[1])\n",
                                 png.string()});
    ASSERT_TRUE(made.Succeeded()) << made.Describe();
    const std::string bytes = testsupport::ReadFile(png);
    const BitmapPtr bitmap = BitmapFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(ToPicture(*bitmap), (Picture{".#.", "..."}));

    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(BitmapFromMemory(garbage, sizeof garbage));
    EXPECT_FALSE(BitmapFromMemory(nullptr, 10));
    EXPECT_FALSE(BitmapFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), 0));
    EXPECT_FALSE(BitmapFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() / 2));
}

TEST(BitmapSteps, RotationSizesAndOffsets) {
    struct Case {
        int angle;
        int width, height;
        gfx::Point offset;
    } cases[] = {
        {90, 40, 100, {-40, 0}},
        {180, 100, 40, {-100, -40}},
        {270, 40, 100, {0, -100}},
        {-90, 40, 100, {0, -100}},
        {360, 100, 40, {0, 0}},
    };
    for (const Case& c : cases) {
        gfx::Point offset(7, 7);
        const BitmapPtr turned = RotateBitmap(FromPicture(Filled(100, 40, '.')), c.angle, &offset);
        ASSERT_TRUE(turned) << c.angle;
        EXPECT_EQ(turned->GetWidth(), c.width) << c.angle;
        EXPECT_EQ(turned->GetHeight(), c.height) << c.angle;
        EXPECT_EQ(offset, c.offset) << c.angle;
        EXPECT_EQ(turned->GetPixelFormat(), gfx::PixelFormat24bppRGB);
    }
}

TEST(BitmapSteps, QuarterTurnsMoveEveryDotExactly) {
    const Picture picture = {
        "##....",
        "#.....",
        "......",
    };
    struct Case {
        int angle;
        Picture expected;
    } cases[] = {
        {90, {".##", "..#", "...", "...", "...", "..."}},
        {180, {"......", ".....#", "....##"}},
        {270, {"...", "...", "...", "...", "#..", "##."}},
    };
    for (const Case& c : cases) {
        const BitmapPtr turned = RotateBitmap(FromPicture(picture), c.angle);
        ASSERT_TRUE(turned) << c.angle;
        EXPECT_EQ(ToPicture(*turned), c.expected) << c.angle;
    }
}

TEST(BitmapSteps, RotationAtAnOddAngleKeepsTheWholeDrawing) {
    gfx::Point offset;
    const BitmapPtr turned = RotateBitmap(FromPicture(Filled(100, 40, '#')), 30, &offset);
    ASSERT_TRUE(turned);
    // Corners (0,0), (86.6,50), (66.6,84.6), (-20,34.6), rounded.
    EXPECT_EQ(turned->GetWidth(), 107);
    EXPECT_EQ(turned->GetHeight(), 85);
    EXPECT_EQ(offset, gfx::Point(-20, 0));
    const Picture p = ToPicture(*turned);
    EXPECT_EQ(p[42][53], '#'); // the middle is drawn
    EXPECT_EQ(p[0][106], '.'); // a corner outside the turned box stays white
}

TEST(BitmapSteps, RotationFailsCleanly) {
    EXPECT_FALSE(RotateBitmap(nullptr, 90));
    gfx::Point offset(3, 4);
    EXPECT_FALSE(RotateBitmap(std::make_unique<gfx::Bitmap>(0, 0), 90, &offset));
    EXPECT_EQ(offset, gfx::Point(3, 4));
}

TEST(BitmapSteps, Resize) {
    BitmapPtr bitmap = FromPicture({"#.", ".#"});
    const gfx::Bitmap* original = bitmap.get();
    bitmap = ResizeBitmap(std::move(bitmap), 2, 2);
    EXPECT_EQ(bitmap.get(), original); // its own size: the same bitmap

    const BitmapPtr stretched = ResizeBitmap(std::move(bitmap), 4, 4);
    ASSERT_TRUE(stretched);
    EXPECT_EQ(stretched->GetWidth(), 4);
    const Picture p = ToPicture(*stretched);
    EXPECT_EQ(p[0][0], '#');
    EXPECT_EQ(p[3][3], '#');
    EXPECT_EQ(p[0][3], '.');
    EXPECT_EQ(p[3][0], '.');

    EXPECT_FALSE(ResizeBitmap(FromPicture({"#"}), 0, 5));
    EXPECT_FALSE(ResizeBitmap(FromPicture({"#"}), 5, 0));
    EXPECT_FALSE(ResizeBitmap(nullptr, 5, 5));
}

TEST(BitmapSteps, MonochromeBitsForBothPolarities) {
    // 100 x 80, left half black: threshold 14, so black is dark and white is not.
    BitmapPtr ones = ToMonochrome(FromPicture(HalfBlack(100, 80)), true);
    ASSERT_TRUE(ones);
    EXPECT_EQ(ones->GetPixelFormat(), gfx::PixelFormat1bppIndexed);
    const auto setBits = rastertest::Bits(*ones);
    EXPECT_EQ(setBits[0], std::string(50, '1') + std::string(50, '0'));
    EXPECT_EQ(setBits[79], setBits[0]);

    BitmapPtr zeros = ToMonochrome(FromPicture(HalfBlack(100, 80)), false);
    ASSERT_TRUE(zeros);
    EXPECT_EQ(rastertest::Bits(*zeros)[0], std::string(50, '0') + std::string(50, '1'));
}

TEST(BitmapSteps, MonochromeEdgeCases) {
    // All white: threshold 254, nothing is dark.
    BitmapPtr white = ToMonochrome(FromPicture(Filled(100, 80, '.')), true);
    ASSERT_TRUE(white);
    EXPECT_EQ(rastertest::Bits(*white)[40], std::string(100, '0'));
    // All black: threshold 2, every pixel is dark.
    BitmapPtr black = ToMonochrome(FromPicture(Filled(100, 80, '#')), true);
    ASSERT_TRUE(black);
    EXPECT_EQ(rastertest::Bits(*black)[40], std::string(100, '1'));
    // Pure green has the luminance 150, against a threshold taken from the red channel
    // (green pixels count as red 0): with white around it the threshold is low and
    // green stays light.
    Picture greenOnWhite = Filled(100, 80, '.');
    greenOnWhite[10].replace(0, 40, 40, 'g');
    BitmapPtr green = ToMonochrome(FromPicture(greenOnWhite), true);
    ASSERT_TRUE(green);
    EXPECT_EQ(rastertest::Bits(*green)[10], std::string(100, '0'));
    // A tiny black drawing stays black.
    BitmapPtr tiny = ToMonochrome(FromPicture({"##"}), true);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(rastertest::Bits(*tiny)[0], "11");
    // A transparent picture prints nothing rather than a black box.
    Picture logo = Filled(60, 60, 't');
    for (int y = 20; y < 40; ++y) logo[size_t(y)].replace(20, 20, 20, '#');
    BitmapPtr transparent = ToMonochrome(FromPicture(logo), true);
    ASSERT_TRUE(transparent);
    const auto bits = rastertest::Bits(*transparent);
    EXPECT_EQ(bits[0], std::string(60, '0'));
    EXPECT_EQ(bits[30], std::string(20, '0') + std::string(20, '1') + std::string(20, '0'));

    EXPECT_FALSE(ToMonochrome(nullptr, true));
    EXPECT_FALSE(ToMonochrome(std::make_unique<gfx::Bitmap>(0, 5), true));
}
