#include <gtest/gtest.h>

#include "core/model/resources/ImageResources.h"
#include "core/model/resources/ResourceTable.h"
#include "platform/graphics/Graphics.h"
#include "testsupport/TempDir.h"

namespace korvex {
namespace {

std::string ThreePages() { return testsupport::ReadFile(RESOURCE_TESTDATA "/three-pages.tif"); }

gfx::ARGB At(const gfx::Bitmap& bitmap, int x, int y) {
    gfx::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

TEST(ImageResources, TexturesAndFramesAreEmbedded) {
    for (uint32_t id : {kTextureBoxGrain, kTextureCloth, kTextureWall}) {
        auto texture = LoadPngResource(id);
        ASSERT_TRUE(texture) << id;
        EXPECT_EQ(texture->GetLastStatus(), gfx::Ok);
        EXPECT_EQ(texture->GetWidth(), 64);
        EXPECT_EQ(texture->GetHeight(), 64);
    }
    for (uint32_t id = 10009; id <= 10020; ++id) {
        ASSERT_NE(FindResource("PNG", id), nullptr) << id; // the type is found whatever its case
        EXPECT_EQ(LoadPngResource(id)->GetWidth(), 32);
    }
    EXPECT_EQ(LoadImageResource("bitmap", 12512)->GetWidth(), 138);
    EXPECT_EQ(LoadImageResource("bitmap", 12513)->GetHeight(), 12);
    EXPECT_EQ(LoadPngResource(4242), nullptr);
    EXPECT_EQ(LoadImageResource(nullptr, 12519), nullptr);
}

TEST(ImageResources, ToolbarPicturesHaveANormalAndADisabledFrame) {
    const uint32_t ids[] = {311, 326, 450, 457, 469, 479, 492};
    for (uint32_t id : ids) {
        auto tif = CTIFBitmap::FromResource(id);
        ASSERT_TRUE(tif) << id;
        EXPECT_EQ(tif->FrameCount(), 2);
        EXPECT_EQ(tif->bitmap().GetWidth(), 16);
        EXPECT_TRUE(tif->SelectFrame(1));
        EXPECT_FALSE(tif->SelectFrame(2));
    }
    EXPECT_EQ(CTIFBitmap::FromResource(12519), nullptr); // a PNG, not a TIF
    EXPECT_EQ(CTIFBitmap::FromResource(1), nullptr);
}

TEST(CTIFBitmap, SelectsAndDrawsPages) {
    std::string bytes = ThreePages();
    auto tif = CTIFBitmap::FromMemory(bytes.data(), int(bytes.size()));
    ASSERT_TRUE(tif);
    bytes.assign(bytes.size(), '\0'); // the image keeps no reference to the caller's bytes
    for (int i : {0, 1, 2}) EXPECT_TRUE(tif->SelectFrame(i));
    EXPECT_EQ(tif->bitmap().GetLastStatus(), gfx::Ok);
    for (int i : {3, -1}) {
        EXPECT_FALSE(tif->SelectFrame(i)) << i;
        EXPECT_EQ(tif->bitmap().GetLastStatus(), gfx::InvalidParameter) << i;
        EXPECT_EQ(tif->bitmap().GetActiveFrame(), 2u) << i;
    }

    gfx::Bitmap target(8, 8, gfx::PixelFormat24bppRGB);
    gfx::Graphics g(&target);
    g.Clear(gfx::Color(gfx::Color::White));
    ASSERT_TRUE(tif->SelectFrame(1));
    g.SetInterpolationMode(gfx::InterpolationModeNearestNeighbor);
    ASSERT_TRUE(tif->Draw(&g, gfx::Rect(0, 0, 4, 4)));
    EXPECT_EQ(At(target, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(At(target, 3, 3), 0xFF00FF00u);
    EXPECT_EQ(At(target, 4, 4), gfx::Color::White);
    tif->SelectFrame(2);
    ASSERT_TRUE(tif->Draw(&g, gfx::Rect(4, 4, 4, 4), 1, 1));
    EXPECT_EQ(At(target, 7, 7), 0xFF0000FFu);
    EXPECT_FALSE(tif->Draw(&g, gfx::Rect(0, 0, 4, 4), 0, 5));
    EXPECT_EQ(g.GetLastStatus(), gfx::InvalidParameter);
    EXPECT_FALSE(tif->Draw(nullptr, gfx::Rect(0, 0, 1, 1)));
}

TEST(CTIFBitmap, RefusesWhatIsNotAnImage) {
    const char garbage[] = "II*\0garbage that is no tiff";
    EXPECT_EQ(CTIFBitmap::FromMemory(garbage, int(sizeof garbage)), nullptr);
    EXPECT_EQ(CTIFBitmap::FromMemory(nullptr, 10), nullptr);
    std::string bytes = ThreePages();
    EXPECT_EQ(CTIFBitmap::FromMemory(bytes.data(), -1), nullptr);
    EXPECT_EQ(CTIFBitmap::FromMemory(bytes.data(), int(bytes.size() / 2)), nullptr);
}

TEST(ImageResources, PngEncoderIsFoundAndEncodes) {
    gfx::Clsid clsid;
    ASSERT_TRUE(GetPngEncoderClsid(&clsid));
    EXPECT_FALSE(GetPngEncoderClsid(nullptr));
    gfx::Bitmap picture(3, 3);
    picture.SetPixel(1, 1, gfx::Color(0xFF123456));
    std::vector<uint8_t> png;
    ASSERT_EQ(picture.Save(png, clsid), gfx::Ok);
    auto back = gfx::Bitmap::FromMemory(png.data(), png.size());
    EXPECT_EQ(At(*back, 1, 1), 0xFF123456u);
    EXPECT_EQ(picture.Save(png, gfx::Clsid{}), gfx::InvalidParameter);
}

} // namespace
} // namespace korvex
