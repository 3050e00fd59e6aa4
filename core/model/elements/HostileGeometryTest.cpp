// Elements read from a file may hold any int32 position and size and any float outline
// point: bounds, handles, layout and drawing must stay defined for all of them.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/model/elements/Box.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Path.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"

using namespace korvex;

TEST(HostileGeometry, BoundsAndHandlesSaturate) {
    DPaper page;
    DBox box(&page);
    box.x = INT_MAX - 5;
    box.y = INT_MIN + 5;
    box.width = 100;
    box.height = -100;
    RECT b;
    box.GetBounds(&b);
    EXPECT_EQ(b, (RECT{INT_MAX - 5, INT_MIN + 5, INT_MAX, INT_MIN}));
    DHitInfo hit;
    const POINT corner{INT_MAX - 5, INT_MIN + 5};
    EXPECT_TRUE(box.HitTestHandle(&corner, &hit, 1.0f, false));
    EXPECT_EQ(Midpoint(INT_MAX, INT_MAX - 2), INT_MAX - 1);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
}

TEST(HostileGeometry, TextOffsetsSaturate) {
    DPaper page;
    DLabelSingleline single(&page);
    single.SetContent(L"text");
    single.width = INT_MIN;
    single.hAlign = kAlignFar;
    single.Layout(false);
    DLabelMultiline multi(&page);
    multi.SetContent(L"text");
    multi.width = INT_MAX;
    multi.height = INT_MAX;
    multi.hAlign = kAlignFar;
    multi.vAlign = kAlignFar;
    multi.Layout(false);
    EXPECT_GE(multi.textOffsetX, 0);
    EXPECT_GE(multi.textOffsetY, 0);
}

TEST(HostileGeometry, HugeIconOutlineDraws) {
    auto outline = std::make_shared<gfx::GraphicsPath>();
    const gfx::PointF points[] = {{-3e9f, 0}, {3e9f, 0}, {3e9f, 5e9f}};
    outline->AddPolygon(points, 3);
    DPaper page;
    const POINT at{0, 0};
    DPath icon(&page, &at);
    icon.width = icon.height = 400;
    icon.path = outline;
    gfx::Bitmap canvas(40, 40, gfx::PixelFormat24bppRGB);
    gfx::Graphics graphics(&canvas);
    graphics.Clear(gfx::Color(255, 255, 255, 255));
    icon.Draw(&graphics, false, 0.1f);
    gfx::Color c;
    canvas.GetPixel(15, 5, &c); // inside the triangle, whose own origin lands on the box corner
    EXPECT_EQ(c, gfx::Color(255, 0, 0, 0));
}

// The most negative angle turns like its remainder in one full turn.
TEST(HostileGeometry, AnyAngleCanBeUndone) {
    DPaper page;
    DBox box(&page);
    box.width = box.height = 100;
    box.angle = INT_MIN; // -2147483648 = -5965232 x 360 - 128
    const POINT inside{-50, 10};
    DBox same(&page);
    same.width = same.height = 100;
    same.angle = -128;
    EXPECT_EQ(box.HitTest(&inside, 1.0f), same.HitTest(&inside, 1.0f));
    RECT start;
    box.GetBounds(&start);
    box.DragHandle(kHandleRight, 0, 0, 0, 0, 30, 0, false, &start);
    same.DragHandle(kHandleRight, 0, 0, 0, 0, 30, 0, false, &start);
    EXPECT_EQ(box.width, same.width);
}
