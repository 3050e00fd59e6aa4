// Skins: the nine-part rectangles, the stand-in artwork's sizes and colours, and skins
// drawn into bitmaps, told apart by colour.

#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "core/ui/SkinDrawing.h"
#include "core/ui/UIImage.h"
#include "core/ui/UIManager.h"
#include "core/ui/UINumericUpDown.h"
#include "core/ui/testing/UITestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/RecordingBackend.h"

namespace korvex {
namespace {

gfx::Color PixelOf(const gfx::Bitmap& bitmap, int x, int y) {
    gfx::Color c;
    EXPECT_EQ(bitmap.GetPixel(x, y, &c), gfx::Ok) << x << "," << y;
    return c;
}

TEST(SkinNineGrid, PartsOfTheTarget) {
    struct Case {
        const char* name;
        RECT grid, target;
        std::vector<SkinPart> parts;
    };
    const Case cases[] = {
        {"corners unscaled, edges and centre stretched",
         {3, 3, 9, 9},
         {10, 20, 50, 40},
         {{{0, 0, 3, 3}, {10, 20, 13, 23}},
          {{9, 0, 12, 3}, {47, 20, 50, 23}},
          {{0, 9, 3, 12}, {10, 37, 13, 40}},
          {{9, 9, 12, 12}, {47, 37, 50, 40}},
          {{3, 0, 9, 3}, {13, 20, 47, 23}},
          {{0, 3, 3, 9}, {10, 23, 13, 37}},
          {{9, 3, 12, 9}, {47, 23, 50, 37}},
          {{3, 9, 9, 12}, {13, 37, 47, 40}},
          {{3, 3, 9, 9}, {13, 23, 47, 37}}}},
        {"a target smaller than its corners: edges and centre clamped away",
         {3, 3, 9, 9},
         {0, 0, 4, 4},
         {{{0, 0, 3, 3}, {0, 0, 3, 3}},
          {{9, 0, 12, 3}, {1, 0, 4, 3}},
          {{0, 9, 3, 12}, {0, 1, 3, 4}},
          {{9, 9, 12, 12}, {1, 1, 4, 4}}}},
        {"a target as wide as its corners: no horizontal span",
         {3, 3, 9, 9},
         {0, 0, 6, 20},
         {{{0, 0, 3, 3}, {0, 0, 3, 3}},
          {{9, 0, 12, 3}, {3, 0, 6, 3}},
          {{0, 9, 3, 12}, {0, 17, 3, 20}},
          {{9, 9, 12, 12}, {3, 17, 6, 20}},
          {{0, 3, 3, 9}, {0, 3, 3, 17}},
          {{9, 3, 12, 9}, {3, 3, 6, 17}}}},
        {"a grid reaching the sides: empty sources left out",
         {0, 3, 12, 9},
         {10, 20, 50, 40},
         {{{0, 0, 12, 3}, {10, 20, 50, 23}}, {{0, 9, 12, 12}, {10, 37, 50, 40}}, {{0, 3, 12, 9}, {10, 23, 50, 37}}}},
        {"a grid beyond the skin is clamped into it",
         {3, 3, 20, 20},
         {0, 0, 20, 20},
         {{{0, 0, 3, 3}, {0, 0, 3, 3}},
          {{3, 0, 12, 3}, {3, 0, 20, 3}},
          {{0, 3, 3, 12}, {0, 3, 3, 20}},
          {{3, 3, 12, 12}, {3, 3, 20, 20}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NineGridParts(12, 12, c.grid, c.target), c.parts);
    }
}

TEST(SkinArt, StandInsHaveTheSizesTheWidgetsDrawThemAt) {
    struct Case {
        uint32_t id;
        int width, height;
    };
    const Case exact[] = {{13436, 78, 30}, {13437, 78, 30}, {13438, 78, 30}, {13439, 78, 30}, {13440, 78, 30},
                          {13441, 78, 30}, {13442, 78, 30}, {12512, 138, 4}, {12513, 7, 12}};
    for (const Case& c : exact) {
        SCOPED_TRACE(c.id);
        const gfx::Bitmap* skin = GetSkinBitmap(c.id);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->GetWidth(), c.width);
        EXPECT_EQ(skin->GetHeight(), c.height);
    }
    const gfx::Bitmap* thumb = GetSkinBitmap(skin::kScrollThumb);
    ASSERT_NE(thumb, nullptr);
    EXPECT_GT(thumb->GetWidth(), 8);
    EXPECT_GT(thumb->GetHeight(), 8);
}

// Where a skin shows its own colour: the up-down's number field above the digits, the
// middle of any other.
POINT ProbeOf(uint32_t id) {
    if (id >= skin::kUpDownAtMaximum && id <= skin::kUpDownFocused) return {16, 3};
    const gfx::Bitmap* skin = GetSkinBitmap(id);
    return {skin->GetWidth() / 2, skin->GetHeight() / 2};
}

TEST(SkinArt, EverySkinHasAColourOfItsOwn) {
    std::set<uint32_t> seen;
    for (uint32_t id : {12500, 12501, 12502, 12503, 12504, 12505, 12506, 12507, 12508, 12509, 12511, 12512, 12513,
                        12514, 12515, 12516, 12517, 13434, 13435, 13436, 13437, 13438, 13439, 13440, 13441, 13442}) {
        SCOPED_TRACE(id);
        const gfx::Bitmap* skin = GetSkinBitmap(id);
        ASSERT_NE(skin, nullptr);
        const POINT probe = ProbeOf(id);
        const gfx::Color colour = PixelOf(*skin, probe.x, probe.y);
        EXPECT_EQ(colour.GetA(), 255);
        EXPECT_TRUE(seen.insert(colour.GetValue()).second) << "shared colour";
    }
}

TEST(SkinCache, LoadsEachSkinOnceAndMissingOnesDrawNothing) {
    EXPECT_EQ(GetSkinBitmap(13438), GetSkinBitmap(13438));
    EXPECT_EQ(GetSkinBitmap(99999), nullptr);
    gfx::RecordingGraphics g;
    const RECT rect{0, 0, 10, 10};
    const RECT grid{1, 1, 2, 2};
    DrawSkinBitmap(g.graphics(), &rect, 99999);
    DrawSkinBitmapStretched(g.graphics(), &rect, 99999);
    DrawSkinBitmapNineGrid(g.graphics(), &rect, &grid, 99999);
    DrawSkinBitmapAlpha(g.graphics(), &rect, 99999);
    DrawSkinBitmapAlphaNineGrid(g.graphics(), &rect, &grid, 99999);
    EXPECT_TRUE(g.Lines().empty());
}

// The thumb (a flat skin with a one-pixel frame) keeps its frame one pixel wide in nine
// parts, while stretching it whole widens the frame.
TEST(SkinDrawing, NineGridKeepsTheFrameThinWhereStretchingWidensIt) {
    const gfx::Bitmap* thumb = GetSkinBitmap(skin::kScrollThumb);
    ASSERT_NE(thumb, nullptr);
    const gfx::Color frame = PixelOf(*thumb, 0, 0);
    const gfx::Color fill = PixelOf(*thumb, thumb->GetWidth() / 2, thumb->GetHeight() / 2);
    ASSERT_NE(frame, fill);
    const RECT target{5, 5, 45, 29};
    const RECT grid{1, 1, thumb->GetWidth() - 1, thumb->GetHeight() - 1};
    using Draw = std::function<void(gfx::Graphics*)>;
    const std::pair<const char*, Draw> nineParts[] = {
        {"copied", [&](gfx::Graphics* g) { DrawSkinBitmapNineGrid(g, &target, &grid, skin::kScrollThumb); }},
        {"blended", [&](gfx::Graphics* g) { DrawSkinBitmapAlphaNineGrid(g, &target, &grid, skin::kScrollThumb); }},
    };
    for (const auto& [name, draw] : nineParts) {
        SCOPED_TRACE(name);
        gfx::Bitmap bitmap(50, 34);
        gfx::Graphics g(&bitmap);
        draw(&g);
        for (POINT edge : {POINT{5, 5}, POINT{44, 5}, POINT{5, 28}, POINT{44, 28}, POINT{25, 5}, POINT{5, 17},
                           POINT{44, 17}, POINT{25, 28}}) {
            EXPECT_EQ(PixelOf(bitmap, edge.x, edge.y), frame) << edge.x << "," << edge.y;
        }
        for (POINT inside : {POINT{6, 6}, POINT{43, 27}, POINT{25, 17}}) {
            EXPECT_EQ(PixelOf(bitmap, inside.x, inside.y), fill) << inside.x << "," << inside.y;
        }
        for (POINT outside : {POINT{4, 5}, POINT{45, 17}, POINT{25, 29}}) {
            EXPECT_EQ(PixelOf(bitmap, outside.x, outside.y).GetA(), 0) << outside.x << "," << outside.y;
        }
    }
    gfx::Bitmap stretched(50, 34);
    gfx::Graphics g(&stretched);
    DrawSkinBitmapStretched(&g, &target, skin::kScrollThumb);
    EXPECT_EQ(PixelOf(stretched, 6, 6), frame);
}

TEST(SkinDrawing, TargetSmallerThanTheCornersDrawsOnlyTheCorners) {
    const RECT target{2, 2, 6, 6};
    const RECT grid{4, 4, 8, 8};
    gfx::Bitmap bitmap(10, 10);
    gfx::Graphics g(&bitmap);
    DrawSkinBitmapNineGrid(&g, &target, &grid, skin::kScrollThumb);
    EXPECT_EQ(g.GetLastStatus(), gfx::Ok);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(PixelOf(bitmap, x, y).GetA() == 255, inside) << x << "," << y;
        }
    }
}

// The up-down painted through the manager shows the skin of its state, found by colour.
TEST(SkinDrawing, UpDownShowsTheSkinOfItsState) {
    struct Case {
        const char* name;
        uint32_t skin;
        std::function<void(UIManager&, UINumericUpDown&)> setup;
    };
    const Case cases[] = {
        {"normal", skin::kUpDownNormal, [](UIManager&, UINumericUpDown&) {}},
        {"at the maximum", skin::kUpDownAtMaximum, [](UIManager&, UINumericUpDown& u) { u.value = 10; }},
        {"at the minimum", skin::kUpDownAtMinimum, [](UIManager&, UINumericUpDown& u) { u.value = 0; }},
        {"up pressed", skin::kUpDownUpPressed,
         [](UIManager& m, UINumericUpDown&) {
             m.OnMouseDown(POINT{50, 20});
         }},
        {"down pressed", skin::kUpDownDownPressed,
         [](UIManager& m, UINumericUpDown&) {
             m.OnMouseDown(POINT{75, 20});
         }},
        {"disabled", skin::kUpDownDisabled, [](UIManager&, UINumericUpDown& u) { u.SetEnabled(false); }},
        {"focused: the focus look covers the rest", skin::kUpDownFocused,
         [](UIManager& m, UINumericUpDown& u) {
             u.focusable = true;
             m.OnMouseDown(POINT{50, 20});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager manager;
        UIControl root(&manager);
        root.SetSize(120, 60);
        root.backgroundColor = RGB(255, 255, 255);
        manager.root = &root;
        auto* upDown = root.AddChild(std::make_unique<UINumericUpDown>(&manager));
        upDown->x = upDown->y = 10;
        upDown->maximum = 10;
        upDown->value = 5;
        upDown->focusable = false;
        c.setup(manager, *upDown);
        gfx::Bitmap bitmap(120, 60);
        gfx::Graphics g(&bitmap);
        manager.Paint(g, RECT{0, 0, 120, 60}, RECT{0, 0, 120, 60});

        const POINT probe = ProbeOf(c.skin);
        EXPECT_EQ(PixelOf(bitmap, 10 + probe.x, 10 + probe.y), PixelOf(*GetSkinBitmap(c.skin), probe.x, probe.y));
        // The number is drawn over the field: some pixel there differs from the skin.
        int differing = 0;
        for (int y = 12; y < 38; ++y) {
            for (int x = 14; x < 40; ++x) {
                differing += PixelOf(bitmap, x, y) != PixelOf(*GetSkinBitmap(c.skin), x - 10, y - 10);
            }
        }
        EXPECT_GT(differing, 0) << "no digit drawn";
    }
}

TEST(SkinDrawing, CheckBoxShowsItsCheckedSkin) {
    UIManager manager;
    UIControl root(&manager);
    root.SetSize(40, 40);
    manager.root = &root;
    auto* box = root.AddChild(std::make_unique<UICheckBox>(&manager));
    box->SetSize(13, 13);
    box->stateBitmaps = {{0, skin::kCheckBoxNormal}, {kImageChecked, skin::kCheckBoxChecked}};
    for (bool checked : {false, true}) {
        box->stateFlags = checked ? kImageChecked : 0;
        gfx::Bitmap bitmap(40, 40);
        gfx::Graphics g(&bitmap);
        manager.Paint(g, RECT{0, 0, 40, 40}, RECT{0, 0, 40, 40});
        const uint32_t id = checked ? skin::kCheckBoxChecked : skin::kCheckBoxNormal;
        EXPECT_EQ(PixelOf(bitmap, 6, 6), PixelOf(*GetSkinBitmap(id), 6, 6));
    }
}

TEST(SkinDrawing, ControlBackgroundSkinIsStretchedOrDrawnInNineParts) {
    UIManager manager;
    UIControl control(&manager);
    control.SetSize(60, 40);
    control.backgroundBitmap = skin::kScrollThumb;
    const RECT rect = control.GetRootRect();
    for (bool nine : {false, true}) {
        control.nineGrid = nine ? RECT{2, 2, 10, 10} : RECT{};
        gfx::RecordingGraphics g;
        control.Paint(g.graphics(), &rect, &rect);
        EXPECT_EQ(g.Calls().size(), nine ? 9u : 1u);
    }
}

} // namespace
} // namespace korvex
