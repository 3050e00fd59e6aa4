#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

// One page of a toolbar picture as straight ARGB values, row by row.
struct Page {
    int width = 0, height = 0;
    std::vector<gfx::Color> pixels;
    const gfx::Color& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Page PageOf(CTIFBitmap& tif, int frame) {
    Page page;
    EXPECT_TRUE(tif.SelectFrame(frame));
    page.width = tif.bitmap().GetWidth();
    page.height = tif.bitmap().GetHeight();
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            gfx::Color c;
            tif.bitmap().GetPixel(x, y, &c);
            page.pixels.push_back(c);
        }
    return page;
}

// Every toolbar picture, by id: its normal and disabled pages at 16 and at 32 pixels.
struct Picture {
    uint32_t id;
    Page normal, disabled, normalLarge, disabledLarge;
};

const std::vector<Picture>& ToolbarPictures() {
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> all;
        for (const ResourceEntry& entry : ResourceEntries()) {
            if (std::string_view(entry.type) != "tif") continue;
            auto small = CTIFBitmap::FromResource(entry.id);
            auto large = CTIFBitmap::FromResource("TIF2X", entry.id);
            if (!small || !large) {
                ADD_FAILURE() << "picture " << entry.id << " does not decode in both sizes";
                continue;
            }
            all.push_back({entry.id, PageOf(*small, 0), PageOf(*small, 1), PageOf(*large, 0), PageOf(*large, 1)});
        }
        return all;
    }();
    return pictures;
}

TEST(ToolbarPictures, EveryPictureDecodesWithTwoPagesAtItsSize) {
    // 19 main, 14 font, 10 object and 16 alignment toolbar pictures.
    EXPECT_EQ(ToolbarPictures().size(), 59u);
    for (const ResourceEntry& entry : ResourceEntries()) {
        const std::string_view type = entry.type;
        if (type != "tif" && type != "tif2x") continue;
        SCOPED_TRACE(std::string(type) + " " + std::to_string(entry.id));
        auto tif = CTIFBitmap::FromMemory(entry.data, int(entry.size));
        ASSERT_TRUE(tif);
        EXPECT_EQ(tif->FrameCount(), 2);
        const int size = type == "tif" ? 16 : 32;
        for (int frame : {0, 1}) {
            ASSERT_TRUE(tif->SelectFrame(frame));
            EXPECT_EQ(tif->bitmap().GetWidth(), size);
            EXPECT_EQ(tif->bitmap().GetHeight(), size);
        }
        EXPECT_FALSE(tif->SelectFrame(2));
        EXPECT_NE(FindResource(type == "tif" ? "tif2x" : "tif", entry.id), nullptr) << "no other size";
    }
    EXPECT_EQ(CTIFBitmap::FromResource(12519), nullptr); // a PNG, not a TIF
    EXPECT_EQ(CTIFBitmap::FromResource(1), nullptr);
    EXPECT_EQ(CTIFBitmap::FromResource(nullptr, 313), nullptr);
}

int Visibly(const Page& a, const Page& b) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const gfx::Color &p = a.pixels[i], &q = b.pixels[i];
        // Compared as drawn over white, so colour hidden by a clear pixel does not count.
        auto over = [](const gfx::Color& c, int channel) { return (channel * c.GetA() + 255 * (255 - c.GetA())) / 255; };
        const int d = std::max({std::abs(over(p, p.GetR()) - over(q, q.GetR())),
                                std::abs(over(p, p.GetG()) - over(q, q.GetG())),
                                std::abs(over(p, p.GetB()) - over(q, q.GetB()))});
        count += d > 64;
    }
    return count;
}

// Two commands never show the same picture: any two differ clearly in a few pixels at
// least (zoom in and zoom out, the closest pair, differ in the plus sign's upright).
TEST(ToolbarPictures, NoTwoLookAlike) {
    const auto& pictures = ToolbarPictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            SCOPED_TRACE(std::to_string(pictures[i].id) + " and " + std::to_string(pictures[j].id));
            EXPECT_GE(Visibly(pictures[i].normal, pictures[j].normal), 4);
            EXPECT_GE(Visibly(pictures[i].normalLarge, pictures[j].normalLarge), 16);
        }
    }
}

int Luminance(const gfx::Color& c) { return (299 * c.GetR() + 587 * c.GetG() + 114 * c.GetB()) / 1000; }

// The disabled page is the normal one greyed: the same shape, neutral greys, and the
// normal page's light and dark kept in order but lighter and closer together.
void ExpectGreyedForm(const Page& normal, const Page& disabled) {
    ASSERT_EQ(normal.pixels.size(), disabled.pixels.size());
    std::vector<std::pair<int, int>> tones; // (normal luminance, disabled grey) of solid pixels
    for (size_t i = 0; i < normal.pixels.size(); ++i) {
        const gfx::Color &n = normal.pixels[i], &d = disabled.pixels[i];
        ASSERT_EQ(n.GetA(), d.GetA()) << "pixel " << i;
        if (d.GetA() < 128) continue;
        EXPECT_LE(std::max({d.GetR(), d.GetG(), d.GetB()}) - std::min({d.GetR(), d.GetG(), d.GetB()}), 2)
            << "pixel " << i << " is not grey";
        tones.emplace_back(Luminance(n), d.GetG());
    }
    ASSERT_FALSE(tones.empty());
    std::sort(tones.begin(), tones.end());
    for (size_t i = 1; i < tones.size(); ++i)
        EXPECT_GE(tones[i].second + 2, tones[i - 1].second) << "tones out of order";
    const auto [darkest, greyOfDarkest] = tones.front();
    const auto [lightest, greyOfLightest] = tones.back();
    EXPECT_GT(greyOfDarkest, darkest + 60) << "not lighter";
    EXPECT_LE(greyOfLightest - greyOfDarkest, std::max(lightest - darkest, 0)) << "contrast not reduced";
}

TEST(ToolbarPictures, DisabledPageIsTheGreyedNormalPage) {
    for (const Picture& p : ToolbarPictures()) {
        SCOPED_TRACE(p.id);
        ExpectGreyedForm(p.normal, p.disabled);
        ExpectGreyedForm(p.normalLarge, p.disabledLarge);
    }
}

// Alpha of a 32-pixel page reduced to 16 pixels by averaging each 2 x 2 block.
std::vector<int> HalvedAlpha(const Page& large) {
    std::vector<int> alpha;
    for (int y = 0; y < large.height; y += 2)
        for (int x = 0; x < large.width; x += 2)
            alpha.push_back((large.at(x, y).GetA() + large.at(x + 1, y).GetA() + large.at(x, y + 1).GetA() +
                             large.at(x + 1, y + 1).GetA()) / 4);
    return alpha;
}

int Distance(const std::vector<int>& alpha, const Page& small) {
    int sum = 0;
    for (size_t i = 0; i < alpha.size(); ++i) sum += std::abs(alpha[i] - small.pixels[i].GetA());
    return sum;
}

// The 32-pixel form is the same design drawn larger: reduced, it is nearer to its own
// 16-pixel form than to any other picture.
TEST(ToolbarPictures, LargeFormIsTheSameDesign) {
    const auto& pictures = ToolbarPictures();
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.id);
        const std::vector<int> halved = HalvedAlpha(p.normalLarge);
        const int own = Distance(halved, p.normal);
        for (const Picture& other : pictures) {
            if (other.id == p.id) continue;
            EXPECT_LT(own, Distance(halved, other.normal)) << "nearer to " << other.id;
        }
    }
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
