#include "core/print/raster/ElementRasterizers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/print/raster/testing/BitmapPictures.h"

using namespace korvex;
using rastertest::CountDark;
using rastertest::ToPicture;
using Picture = std::vector<std::string>;
using Point = labelfile::PathPointRecord;

namespace {

Picture Draw(const BitmapPtr& bitmap) { return bitmap ? ToPicture(*bitmap) : Picture{}; }

// Dark and light runs along one row, e.g. "#5 .3 #5".
std::vector<int> Runs(const std::string& row) {
    std::vector<int> runs;
    for (size_t i = 0; i < row.size();) {
        size_t j = i;
        while (j < row.size() && row[j] == row[i]) ++j;
        runs.push_back(int(j - i));
        i = j;
    }
    return runs;
}

} // namespace

// Wherever the caller puts the line inside its box, the stroked line fills the bitmap:
// its widened bounds are moved to the origin in both directions before scaling.
TEST(ElementRasterizers, LineFillsItsBitmapWhereverItLies) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<gfx::PointF> points;
    } cases[] = {
        {"horizontal at y 0", 100, 10, {{0, 0}, {100, 0}}},
        {"horizontal at y 5", 100, 10, {{0, 5}, {100, 5}}},
        {"horizontal far down", 100, 10, {{0, 300}, {100, 300}}},
        {"vertical at x 5", 10, 100, {{5, 0}, {5, 100}}},
        {"vertical at x 0", 10, 100, {{0, 0}, {0, 100}}},
    };
    for (const Case& c : cases) {
        const Picture p = Draw(RasterizeLine(c.width, c.height, 10, -1, 0, c.points.data(), int(c.points.size())));
        ASSERT_EQ(p.size(), size_t(c.height)) << c.name;
        EXPECT_EQ(CountDark(p), c.width * c.height) << c.name;
    }
}

TEST(ElementRasterizers, LineWithoutAreaGivesNoBitmap) {
    const gfx::PointF vertical[] = {{0, 0}, {0, 100}};
    EXPECT_FALSE(RasterizeLine(0, 100, 5, -1, 0, vertical, 2));
    EXPECT_FALSE(RasterizeLine(100, 0, 5, -1, 0, vertical, 2));
    EXPECT_FALSE(RasterizeLine(10, 10, 5, -1, 0, nullptr, 2));
    EXPECT_FALSE(RasterizeLine(10, 10, 5, -1, 0, vertical, 0));
    const gfx::PointF same[] = {{3, 3}, {3, 3}};
    EXPECT_FALSE(RasterizeLine(10, 10, 0, -1, 0, same, 2)); // empty bounds
}

TEST(ElementRasterizers, DashStylesLeaveGaps) {
    // A 2-dot pen: dash arrays are multiples of the width, multiplied by it once more.
    const gfx::PointF line[] = {{0, 1}, {200, 1}};
    struct Case {
        int style;
        std::vector<int> leadingRuns; // dark, light, ...
    } cases[] = {
        {0, {200}},
        {1, {24, 8, 8, 8, 8, 24}},  // 6t*t, 2t*t, 2t*t, 2t*t, 2t*t and round again (odd count)
        {2, {4, 4, 4, 4}},
        {3, {12, 8, 4, 8, 12}},
        {4, {12, 4, 4, 4, 4, 4, 12}},
        {9, {200}}, // unknown styles draw solid
    };
    for (const Case& c : cases) {
        const Picture p = Draw(RasterizeLine(200, 2, 2, -1, c.style, line, 2));
        ASSERT_EQ(p.size(), 2u) << c.style;
        const std::vector<int> runs = Runs(p[0]);
        ASSERT_GE(runs.size(), c.leadingRuns.size()) << c.style << " " << p[0];
        EXPECT_EQ(std::vector<int>(runs.begin(), runs.begin() + long(c.leadingRuns.size())), c.leadingRuns)
            << c.style << " " << p[0];
        EXPECT_EQ(p[0][0], '#') << c.style;
    }
}

TEST(ElementRasterizers, EllipseFillAndOutline) {
    const Picture open = Draw(RasterizeEllipse(60, 40, 4, 0, -1));
    ASSERT_EQ(open.size(), 40u);
    EXPECT_EQ(open[20][30], '.'); // centre
    EXPECT_EQ(open[0][0], '.');   // corner outside the ellipse
    EXPECT_EQ(open[20][1], '#');  // left edge
    EXPECT_EQ(open[1][30], '#');  // top edge

    const Picture filled = Draw(RasterizeEllipse(60, 40, 4, 0, 0x0000FF));
    EXPECT_EQ(filled[20][30], '#');
    EXPECT_EQ(filled[0][0], '.');
    EXPECT_FALSE(RasterizeEllipse(60, 0, 4, 0, -1));
}

TEST(ElementRasterizers, BoxCornersAndFill) {
    const Picture square = Draw(RasterizeBox(80, 50, 0, 4, 0, -1));
    const Picture rounded = Draw(RasterizeBox(80, 50, 10, 4, 0, -1));
    ASSERT_EQ(square.size(), 50u);
    ASSERT_EQ(rounded.size(), 50u);
    EXPECT_EQ(square[0][0], '#');
    EXPECT_EQ(rounded[0][0], '.');
    EXPECT_EQ(square[25][40], '.');
    // The two differ only inside the corner squares.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool corner = (x < 12 || x >= 68) && (y < 12 || y >= 38);
            if (!corner) {
                EXPECT_EQ(square[size_t(y)][size_t(x)], rounded[size_t(y)][size_t(x)]) << x << "," << y;
            }
        }
    }
    // Black and white fill colours both fill black: colours only say whether to fill.
    const Picture black = Draw(RasterizeBox(80, 50, 0, 4, 0, 0x000000));
    const Picture white = Draw(RasterizeBox(80, 50, 0, 4, 0, 0xFFFFFF));
    EXPECT_EQ(CountDark(black), 80 * 50);
    EXPECT_EQ(black, white);
}

TEST(ElementRasterizers, PathIsFilledFromItsOwnOrigin) {
    // A right triangle in icon units 0..10, stretched to 40 x 20.
    const std::vector<Point> triangle = {{0, {}, 0, 0}, {1, {}, 10, 0}, {0x81, {}, 0, 10}};
    const Picture p = Draw(RasterizePath(40, 20, triangle));
    ASSERT_EQ(p.size(), 20u);
    EXPECT_EQ(p[1][1], '#');
    EXPECT_EQ(p[18][38], '.');
    EXPECT_EQ(p[2][36], '#');
    EXPECT_EQ(p[17][3], '#');

    const std::vector<Point> coincide = {{0, {}, 5, 5}, {1, {}, 5, 5}, {0x81, {}, 5, 5}};
    EXPECT_FALSE(RasterizePath(40, 20, coincide));
    const std::vector<Point> broken = {{1, {}, 0, 0}, {1, {}, 10, 0}, {1, {}, 0, 10}};
    EXPECT_FALSE(RasterizePath(40, 20, broken));
    EXPECT_FALSE(RasterizePath(0, 20, triangle));
    EXPECT_FALSE(RasterizePath(40, 20, {}));
}

namespace {

// Every pixel's colour inside the window of a bitmap, row by row.
std::vector<gfx::ARGB> PixelsIn(const gfx::Bitmap& bitmap, const RasterWindow& window) {
    std::vector<gfx::ARGB> pixels;
    for (int y = window.y; y < window.y + window.height; ++y)
        for (int x = window.x; x < window.x + window.width; ++x) {
            gfx::Color c;
            bitmap.GetPixel(x, y, &c);
            pixels.push_back(c.GetValue());
        }
    return pixels;
}

} // namespace

// A window of a drawing holds the very pixels the whole drawing has there, for figures
// crossing every edge of a sheet; the whole drawing is made the old way and cut here.
TEST(ElementRasterizers, WindowHoldsTheWholeDrawingsPixels) {
    const int w = 173, h = 121;
    const gfx::PointF slant[2] = {{0, 0}, {float(w), float(h)}};
    const gfx::PointF diamond[5] = {{0, 61}, {87, 0}, {float(w), 61}, {87, float(h)}, {0, 61}};
    const std::vector<Point> icon = {{0, {}, 0, 0}, {1, {}, 40, 5}, {1, {}, 12, 30}, {0x81, {}, 35, 33}};
    using Draw = std::function<BitmapPtr(const RasterWindow&)>;
    const struct Figure {
        const char* name;
        Draw draw;
    } figures[] = {
        {"filled ellipse", [](const RasterWindow& v) { return RasterizeEllipse(w, h, 3, 0, 0, v); }},
        {"dashed ellipse", [](const RasterWindow& v) { return RasterizeEllipse(w, h, 4, 1, -1, v); }},
        {"dotted rounded box", [](const RasterWindow& v) { return RasterizeBox(w, h, 17, 5, 2, -1, v); }},
        {"filled box", [](const RasterWindow& v) { return RasterizeBox(w, h, 0, 2, 3, 0, v); }},
        {"slanted line", [&](const RasterWindow& v) { return RasterizeLine(w, h, 7, -1, 4, slant, 2, v); }},
        {"diamond", [&](const RasterWindow& v) { return RasterizeLine(w, h, 3, 0, 0, diamond, 5, v); }},
        {"icon", [&](const RasterWindow& v) { return RasterizePath(w, h, icon, v); }},
    };
    // The drawing placed on a 100 x 80 sheet so that it crosses one edge or more.
    const struct Placement {
        const char* name;
        int left, top;
    } placements[] = {
        {"left edge", -60, -20},  {"right edge", 40, -20},         {"top edge", -30, -70},
        {"bottom edge", -30, 10}, {"top-left corner", -150, -100}, {"bottom-right corner", 90, 70},
        {"every edge", -40, -30},
    };
    for (const Figure& figure : figures) {
        const BitmapPtr whole = figure.draw(WholeDrawing(w, h));
        ASSERT_NE(whole, nullptr) << figure.name;
        for (const Placement& p : placements) {
            const RasterWindow window = VisiblePart(p.left, p.top, w, h, 100, 80);
            ASSERT_FALSE(window.Empty()) << figure.name << ", " << p.name;
            ASSERT_FALSE(window.IsWhole(w, h)) << figure.name << ", " << p.name;
            const BitmapPtr part = figure.draw(window);
            ASSERT_NE(part, nullptr) << figure.name << ", " << p.name;
            EXPECT_EQ(part->GetWidth(), window.width) << figure.name << ", " << p.name;
            EXPECT_EQ(part->GetHeight(), window.height) << figure.name << ", " << p.name;
            EXPECT_EQ(PixelsIn(*part, WholeDrawing(window.width, window.height)), PixelsIn(*whole, window))
                << figure.name << ", " << p.name;
        }
    }
}

// Far from the drawing's origin, where the coordinates take the most bits.
TEST(ElementRasterizers, WindowOfALargeDrawingHoldsItsPixels) {
    const int w = 4001, h = 2999;
    const BitmapPtr whole = RasterizeEllipse(w, h, 9, 1, -1);
    ASSERT_NE(whole, nullptr);
    for (const RasterWindow& window :
         {RasterWindow{3800, 1400, 201, 200}, RasterWindow{1900, 2799, 300, 200}, RasterWindow{613, 377, 257, 129}}) {
        const BitmapPtr part = RasterizeEllipse(w, h, 9, 1, -1, window);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(PixelsIn(*part, WholeDrawing(window.width, window.height)), PixelsIn(*whole, window)) << window.x;
    }
}

TEST(ElementRasterizers, VisiblePartOfADrawing) {
    struct Case {
        int left, top, width, height;
        RasterWindow expected;
    } cases[] = {
        {10, 10, 50, 40, {0, 0, 50, 40}},  // inside
        {-20, 5, 50, 40, {20, 0, 30, 40}}, // across the left edge
        {80, 70, 50, 40, {0, 0, 20, 10}},  // across the bottom-right corner
        {-1000, -1000, 3000, 3000, {1000, 1000, 100, 80}},
        {100, 0, 50, 40, {}}, // just past the right edge
        {-50, 0, 50, 40, {}}, // just before the left edge
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisiblePart(c.left, c.top, c.width, c.height, 100, 80), c.expected) << c.left << "," << c.top;
}

TEST(ElementRasterizers, WindowOutsideTheDrawingGivesNothing) {
    for (const RasterWindow& window :
         {RasterWindow{}, RasterWindow{-1, 0, 10, 10}, RasterWindow{0, 0, 61, 10}, RasterWindow{0, 35, 10, 6}}) {
        EXPECT_EQ(RasterizeEllipse(60, 40, 1, 0, 0, window), nullptr);
        EXPECT_EQ(RasterizeBox(60, 40, 0, 1, 0, 0, window), nullptr);
    }
}

namespace {

// Pixels of a that b has otherwise with no pixel of b's own colour next to them: where a
// drawing turned before it is drawn and one turned afterwards part by more than an edge.
int FarDifferences(const Picture& a, const Picture& b, int dx, int dy) {
    const auto at = [&](int x, int y) {
        const bool inside = y >= 0 && y < int(b.size()) && x >= 0 && x < int(b[size_t(y)].size());
        return inside ? b[size_t(y)][size_t(x)] : '.';
    };
    int far = 0;
    for (int y = 0; y < int(a.size()); ++y)
        for (int x = 0; x < int(a[size_t(y)].size()); ++x) {
            const char mine = a[size_t(y)][size_t(x)];
            bool near = false;
            for (int ny = -1; ny <= 1 && !near; ++ny)
                for (int nx = -1; nx <= 1 && !near; ++nx) near = at(x + dx + nx, y + dy + ny) == mine;
            far += near ? 0 : 1;
        }
    return far;
}

} // namespace

// A window of a figure or picture drawn turned holds what the whole drawing, turned after
// it is drawn, holds there, edges within a pixel.
TEST(ElementRasterizers, TurnedWindowHoldsTheTurnedDrawing) {
    const int w = 173, h = 121;
    const gfx::PointF diamond[5] = {{0, 61}, {87, 0}, {float(w), 61}, {87, float(h)}, {0, 61}};
    const std::vector<Point> icon = {{0, {}, 0, 0}, {1, {}, 40, 5}, {1, {}, 12, 30}, {0x81, {}, 35, 33}};
    gfx::Bitmap halves(2, 1, gfx::PixelFormat24bppRGB);
    halves.SetPixel(0, 0, gfx::Color(gfx::Color::Black));
    halves.SetPixel(1, 0, gfx::Color(gfx::Color::White));
    using Maker = std::function<BitmapPtr(const TurnedWindow&)>;
    const struct Figure {
        const char* name;
        Maker draw;
    } figures[] = {
        {"filled ellipse", [](const TurnedWindow& v) { return RasterizeEllipse(w, h, 3, 0, 0, v); }},
        {"dashed box", [](const TurnedWindow& v) { return RasterizeBox(w, h, 0, 4, 1, -1, v); }},
        {"diamond", [&](const TurnedWindow& v) { return RasterizeLine(w, h, 3, 0, 0, diamond, 5, v); }},
        {"icon", [&](const TurnedWindow& v) { return RasterizePath(w, h, icon, v); }},
        {"picture, black then white", [&](const TurnedWindow& v) { return RasterizePicture(halves, w, h, v); }},
    };
    for (const Figure& figure : figures) {
        for (const int angle : {33, 150, 300}) {
            SCOPED_TRACE(std::string(figure.name) + ", " + std::to_string(angle) + " degrees");
            gfx::Point offset;
            const BitmapPtr turned = RotateBitmap(figure.draw(WholeDrawing(w, h)), angle, &offset);
            ASSERT_NE(turned, nullptr);
            const gfx::Rect bounds = TurnedBounds(w, h, angle);
            ASSERT_EQ(offset, gfx::Point(bounds.X, bounds.Y));
            const Picture whole = Draw(turned);
            ASSERT_EQ(int(whole.size()), bounds.Height);
            TurnedWindow window;
            window.part = {20, 15, bounds.Width - 45, bounds.Height - 30};
            window.angle = angle;
            window.offset = offset;
            const Picture part = Draw(figure.draw(window));
            ASSERT_EQ(int(part.size()), window.part.height);
            ASSERT_EQ(int(part[0].size()), window.part.width);
            EXPECT_GT(CountDark(part), 500);
            EXPECT_EQ(FarDifferences(part, whole, window.part.x, window.part.y), 0);
        }
    }
    TurnedWindow past;
    past.part = {0, 0, TurnedBounds(w, h, 33).Width + 1, 10};
    past.angle = 33;
    EXPECT_EQ(RasterizeEllipse(w, h, 3, 0, 0, past), nullptr) << "a window reaching past the turned drawing";
}
