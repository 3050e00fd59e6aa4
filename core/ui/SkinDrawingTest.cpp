// Skins: the nine-part rectangles, the artwork's sizes, looks and opacity, and skins drawn
// into bitmaps, compared with the skin they should show.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// A failed read is reported as a test failure naming the coordinates; the test then goes on with
// the unread colour.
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
    // Each case uses a 12 x 12 skin. In the first, grid {3,3,9,9} leaves 3-pixel corners, so on
    // the 40 x 20 target at (10,20) the right corners start at 50 - 3 = 47 and the top edge spans
    // 40 - 3 - 3 = 34 pixels, {13,20,47,23}. A 4 x 4 target gives spans of 4 - 6, clamped to 0; a
    // target 6 wide keeps only the left and right edges, 20 - 6 = 14 high.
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
        // The lists are in NineGridParts' order, so a reordering fails as a wrong rectangle would;
        // with grid {3,3,20,20} the far edges clamp to 12, emptying the right column and bottom
        // row.
        EXPECT_EQ(NineGridParts(12, 12, c.grid, c.target), c.parts);
    }
}

// Sizes the drawing code relies on: skins drawn at their own size, and those whose grid or
// layout (the sheet list's 17-pixel bar, the page frame's insets) assumes one.
TEST(SkinArt, SkinsHaveTheSizesTheirDrawingExpects) {
    struct Case {
        std::vector<uint32_t> ids;
        int width, height;
    };
    const Case cases[] = {
        {{13436, 13437, 13438, 13439, 13440, 13441, 13442}, 78, 30},
        {{12512}, 138, 4},
        {{12513}, 7, 12},
        {{12500, 12501, 12502, 12503, 12514, 12515}, 16, 15},
        {{12506, 12507, 12508, 12509, 12516, 12517}, 15, 16},
        {{skin::kScrollThumb}, 12, 12},
        {{12521, 12522, 12528, 12529, 12530}, 17, 17},
        {{12525, 12526, 12531}, 17, 34},
        {{12527}, 57, 52},
        {{13434, 13435}, 21, 21},
        {{13386, 13387, 13388, 13377, 13378, 13379, 13380}, 50, 27},
        {{13392, 13393}, 57, 27},
        {{13449, 13450, 13484, 13485}, 110, 27},
        {{skin::kButtonNormal, skin::kButtonHover, skin::kButtonPressed}, 24, 24},
    };
    // ASSERT_NE ends the whole test at the first id that does not load, as the size checks would
    // read through a null pointer.
    for (const Case& c : cases) {
        for (uint32_t id : c.ids) {
            SCOPED_TRACE(id);
            const gfx::Bitmap* skin = GetSkinBitmap(id);
            ASSERT_NE(skin, nullptr);
            EXPECT_EQ(skin->GetWidth(), c.width);
            EXPECT_EQ(skin->GetHeight(), c.height);
        }
    }
}

// Pixels of two skins of one size that differ clearly in some channel.
int ClearlyDifferent(const gfx::Bitmap& a, const gfx::Bitmap& b) {
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const gfx::Color p = PixelOf(a, x, y), q = PixelOf(b, x, y);
            // The largest difference over the four channels; a pixel counts when it exceeds 24 of
            // 255. b is read at a's coordinates, so the two skins must be of one size.
            const int d = std::max({std::abs(p.GetR() - q.GetR()), std::abs(p.GetG() - q.GetG()),
                                    std::abs(p.GetB() - q.GetB()), std::abs(p.GetA() - q.GetA())});
            count += d > 24;
        }
    }
    return count;
}

// Each look of a widget (normal, hover, pressed, disabled, at an end, checked, focused) is
// told from the widget's other looks at a glance.
TEST(SkinArt, TheLooksOfAWidgetDifferVisibly) {
    const std::vector<std::vector<uint32_t>> widgets = {
        {12500, 12501, 12514},
        {12503, 12502, 12515},
        {12508, 12506, 12516},
        {12509, 12507, 12517},
        {12528, 12529, 12530},
        {12521, 12522},
        {12525, 12526},
        {13436, 13437, 13438, 13439, 13440, 13441, 13442},
        {13434, 13435},
        {13387, 13388, 13386},
        {13377, 13378},
        {13379, 13380},
        {13392, 13393},
        {13449, 13450},
        {13484, 13485},
        {skin::kButtonNormal, skin::kButtonHover, skin::kButtonPressed},
    };
    // Every pair of looks within one widget is compared and must differ in at least 6 pixels: the
    // 7 up-down looks make 21 pairs.
    for (const auto& looks : widgets) {
        for (size_t i = 0; i < looks.size(); ++i) {
            for (size_t j = i + 1; j < looks.size(); ++j) {
                SCOPED_TRACE(std::to_string(looks[i]) + " and " + std::to_string(looks[j]));
                const gfx::Bitmap* a = GetSkinBitmap(looks[i]);
                const gfx::Bitmap* b = GetSkinBitmap(looks[j]);
                ASSERT_TRUE(a && b);
                EXPECT_GE(ClearlyDifferent(*a, *b), 6);
            }
        }
    }
}

// The plain functions copy a skin's pixels, alpha included: a clear pixel in such a skin
// would punch a hole into the window. Only the canvas' blended skins may be clear.
TEST(SkinArt, CopiedSkinsAreOpaque) {
    const std::set<uint32_t> blended = {skin::kScrollThumb, 12512, 12513};
    std::vector<uint32_t> ids;
    // The whole range is tried though some ids may have no skin: those are skipped below, and the
    // final count guards against checking almost nothing. Of the 57 ids, 3 are blended, so at most
    // 54 are checked.
    for (uint32_t id = 12500; id <= 12531; ++id) ids.push_back(id);
    for (uint32_t id : {13377, 13378, 13379, 13380, 13386, 13387, 13388, 13392, 13393, 13434, 13435, 13436, 13437,
                        13438, 13439, 13440, 13441, 13442, 13449, 13450, 13484, 13485})
        ids.push_back(id);
    for (uint32_t id : {skin::kButtonNormal, skin::kButtonHover, skin::kButtonPressed}) ids.push_back(id);
    int checked = 0;
    for (uint32_t id : ids) {
        const gfx::Bitmap* skin = GetSkinBitmap(id);
        if (skin == nullptr || blended.count(id) != 0) continue;
        ++checked;
        int clear = 0;
        for (int y = 0; y < skin->GetHeight(); ++y)
            for (int x = 0; x < skin->GetWidth(); ++x) clear += PixelOf(*skin, x, y).GetA() != 255;
        EXPECT_EQ(clear, 0) << id;
    }
    EXPECT_GT(checked, 40);
}

TEST(SkinCache, LoadsEachSkinOnceAndMissingOnesDrawNothing) {
    // The same pointer twice shows the bitmap is kept, not reloaded; for the missing id every
    // drawing function must return before recording anything, the nine-part ones too, though their
    // grid is valid.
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

// The plain button (a one-pixel border around a flat face) keeps its border one pixel
// wide in nine parts, while stretching it whole widens the border.
TEST(SkinDrawing, NineGridKeepsTheFrameThinWhereStretchingWidensIt) {
    const gfx::Bitmap* button = GetSkinBitmap(skin::kButtonNormal);
    ASSERT_NE(button, nullptr);
    const int w = button->GetWidth(), h = button->GetHeight();
    // These check the artwork the test relies on: the frame colour at the middle of the top and
    // left edges, and the face colour one pixel inward.
    const gfx::Color frame = PixelOf(*button, w / 2, 0);
    const gfx::Color fill = PixelOf(*button, w / 2, h / 2);
    ASSERT_EQ(PixelOf(*button, 0, h / 2), frame);
    ASSERT_EQ(PixelOf(*button, 1, h / 2), fill);
    ASSERT_NE(frame, fill);
    // The target is 40 x 24 inside a 50 x 34 bitmap. With the 24 x 24 skin and grid {5,5,19,19},
    // corners are 5 pixels each way, so the edges stretch over 40 - 10 = 30 and 24 - 10 = 14
    // pixels and the one-pixel frame stays one pixel.
    const RECT target{5, 5, 45, 29};
    const RECT grid = skin::kButtonGrid;
    using Draw = std::function<void(gfx::Graphics*)>;
    const std::pair<const char*, Draw> nineParts[] = {
        {"copied", [&](gfx::Graphics* g) { DrawSkinBitmapNineGrid(g, &target, &grid, skin::kButtonNormal); }},
        {"blended", [&](gfx::Graphics* g) { DrawSkinBitmapAlphaNineGrid(g, &target, &grid, skin::kButtonNormal); }},
    };
    for (const auto& [name, draw] : nineParts) {
        SCOPED_TRACE(name);
        gfx::Bitmap bitmap(50, 34);
        gfx::Graphics g(&bitmap);
        draw(&g);
        // The target's outermost rows and columns: top 5, left 5, right 45 - 1, bottom 29 - 1.
        for (POINT edge : {POINT{25, 5}, POINT{5, 17}, POINT{44, 17}, POINT{25, 28}}) {
            EXPECT_EQ(PixelOf(bitmap, edge.x, edge.y), frame) << edge.x << "," << edge.y;
        }
        // The corners come over unscaled.
        EXPECT_EQ(PixelOf(bitmap, 5, 5), PixelOf(*button, 0, 0));
        EXPECT_EQ(PixelOf(bitmap, 44, 28), PixelOf(*button, w - 1, h - 1));
        // One pixel inside each frame edge, and the middle, must be face.
        for (POINT inside : {POINT{6, 17}, POINT{25, 6}, POINT{43, 17}, POINT{25, 17}}) {
            EXPECT_EQ(PixelOf(bitmap, inside.x, inside.y), fill) << inside.x << "," << inside.y;
        }
        // Just outside the target the new bitmap must still be fully clear, so no part spills
        // over.
        for (POINT outside : {POINT{4, 5}, POINT{45, 17}, POINT{25, 29}}) {
            EXPECT_EQ(PixelOf(bitmap, outside.x, outside.y).GetA(), 0) << outside.x << "," << outside.y;
        }
    }
    gfx::Bitmap stretched(50, 34);
    gfx::Graphics g(&stretched);
    DrawSkinBitmapStretched(&g, &target, skin::kButtonNormal);
    // Stretched whole, 24 source columns cover 40, so target column 6, one in from the edge, still
    // samples the skin's border column under nearest-neighbour sampling.
    EXPECT_EQ(PixelOf(stretched, 6, 17), frame);
}

TEST(SkinDrawing, TargetSmallerThanTheCornersDrawsOnlyTheCorners) {
    // Corners of 4 pixels each cover the 4 x 4 target between them.
    const RECT target{2, 2, 6, 6};
    const RECT grid{4, 4, 20, 20};
    gfx::Bitmap bitmap(10, 10);
    gfx::Graphics g(&bitmap);
    // With grid {4,4,20,20} on the 24 x 24 skin each corner is 4 x 4, and as the target is only 4
    // wide the far corners start at 6 - 4 = 2: all four land on {2,2,6,6} and no edge or centre is
    // drawn. The Ok status shows no draw failed.
    DrawSkinBitmapNineGrid(&g, &target, &grid, skin::kButtonNormal);
    EXPECT_EQ(g.GetLastStatus(), gfx::Ok);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Opaque inside the target and nowhere else: the opaque button's corners cover it
            // fully.
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(PixelOf(bitmap, x, y).GetA() == 255, inside) << x << "," << y;
        }
    }
}

// The up-down painted through the manager shows the skin of its state.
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
        // The up-down sits at (10,10) in a white 120 x 60 root, so skin pixel (x, y) is bitmap
        // pixel (10 + x, 10 + y); value 5 is below the maximum of 10. It is not focusable, so
        // clicks in the pressed cases keep their own look; only the focused case turns focus on.
        upDown->x = upDown->y = 10;
        upDown->maximum = 10;
        upDown->value = 5;
        upDown->focusable = false;
        c.setup(manager, *upDown);
        gfx::Bitmap bitmap(120, 60);
        gfx::Graphics g(&bitmap);
        manager.Paint(g, RECT{0, 0, 120, 60}, RECT{0, 0, 120, 60});

        // The arrows (where no number is drawn) are the state's skin, pixel for pixel.
        const gfx::Bitmap& expected = *GetSkinBitmap(c.skin);
        int mismatched = 0;
        // Columns from 32 onward are compared; the columns before hold the number, checked
        // separately below.
        for (int y = 0; y < expected.GetHeight(); ++y)
            for (int x = 32; x < expected.GetWidth(); ++x)
                mismatched += PixelOf(bitmap, 10 + x, 10 + y) != PixelOf(expected, x, y);
        EXPECT_EQ(mismatched, 0);
        // The number is drawn over the field: some pixel there differs from the skin.
        int differing = 0;
        // Bitmap columns 14..39 and rows 12..37 are skin columns 4..29 and rows 2..27, inside the
        // number field.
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
    box->SetSize(21, 21);
    // The state map sends flags 0 to the normal skin and kImageChecked to the checked one; the box
    // is the skin's size at the root's origin, so all 21 x 21 pixels must match the skin exactly.
    box->stateBitmaps = {{0, skin::kCheckBoxNormal}, {kImageChecked, skin::kCheckBoxChecked}};
    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        box->stateFlags = checked ? kImageChecked : 0;
        gfx::Bitmap bitmap(40, 40);
        gfx::Graphics g(&bitmap);
        manager.Paint(g, RECT{0, 0, 40, 40}, RECT{0, 0, 40, 40});
        const gfx::Bitmap& expected = *GetSkinBitmap(checked ? skin::kCheckBoxChecked : skin::kCheckBoxNormal);
        int mismatched = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) mismatched += PixelOf(bitmap, x, y) != PixelOf(expected, x, y);
        EXPECT_EQ(mismatched, 0);
    }
}

TEST(SkinDrawing, ControlBackgroundSkinIsStretchedOrDrawnInNineParts) {
    UIManager manager;
    UIControl control(&manager);
    control.SetSize(60, 40);
    control.backgroundBitmap = skin::kScrollThumb;
    const RECT rect = control.GetRootRect();
    for (bool nine : {false, true}) {
        // An empty RECT means no grid, so the skin is stretched in one recorded call; grid
        // {2,2,10,10} on the 12 x 12 thumb over 60 x 40 leaves 2-pixel corners and spans of 56 and
        // 36, so all nine parts are non-empty, one call each.
        control.nineGrid = nine ? RECT{2, 2, 10, 10} : RECT{};
        gfx::RecordingGraphics g;
        control.Paint(g.graphics(), &rect, &rect);
        EXPECT_EQ(g.Calls().size(), nine ? 9u : 1u);
    }
}

} // namespace
} // namespace korvex
