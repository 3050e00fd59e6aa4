#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Pen.h"

namespace gfx {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<int> Types(const GraphicsPath& path) { return std::vector<int>(path.Types().begin(), path.Types().end()); }

void ExpectNear(const PointF& actual, double x, double y) {
    EXPECT_NEAR(actual.X, x, 1e-3);
    EXPECT_NEAR(actual.Y, y, 1e-3);
}

TEST(GraphicsPath, FiguresKeepTheirPointTypes) {
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(10, 0, 10, 10); // continues from the same point: no repeated point
    path.AddLine(20, 20, 30, 30);
    path.CloseFigure();
    path.AddRectangle(Rect(1, 2, 3, 4));
    path.StartFigure();
    path.AddLine(0.5f, 0.5f, 1.5f, 1.5f);
    EXPECT_EQ(Types(path), (std::vector<int>{0, 1, 1, 1, 0x81, 0, 1, 1, 0x81, 0, 1}));
    const PointF rectangle[] = {{1, 2}, {4, 2}, {4, 6}, {1, 6}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(path.Points()[5 + i], rectangle[i]);
}

TEST(GraphicsPath, EllipseIsFourQuarterCurvesFromTheRight) {
    GraphicsPath path;
    path.AddEllipse(0, 0, 100, 50);
    ASSERT_EQ(path.GetPointCount(), 13);
    std::vector<int> types(13, 3);
    types[0] = 0;
    types[12] = 0x83;
    EXPECT_EQ(Types(path), types);
    const double k = 4.0 / 3.0 * std::tan(kPi / 8); // control distance of a quarter circle
    ExpectNear(path.Points()[0], 100, 25);
    ExpectNear(path.Points()[1], 100, 25 + k * 25);
    ExpectNear(path.Points()[2], 50 + k * 50, 50);
    ExpectNear(path.Points()[3], 50, 50); // bottom, a quarter turn clockwise
    ExpectNear(path.Points()[6], 0, 25);
    ExpectNear(path.Points()[9], 50, 0);
    RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 0, 1e-4);
    EXPECT_NEAR(bounds.Width, 100, 1e-4);
    EXPECT_NEAR(bounds.Height, 50, 1e-4);
}

TEST(GraphicsPath, ArcsStartOnTheRayAtTheirAngle) {
    GraphicsPath path;
    path.AddArc(0.0f, 0.0f, 200.0f, 100.0f, 45.0f, 10.0f);
    // The ray at 45 degrees from the centre (100, 50) meets the ellipse where
    // x - 100 = y - 50 = d with (d/100)^2 + (d/50)^2 = 1.
    double d = 1.0 / std::sqrt(1.0 / 10000 + 1.0 / 2500);
    ExpectNear(path.Points()[0], 100 + d, 50 + d);
    EXPECT_EQ(path.GetPointCount(), 4);

    GraphicsPath backwards;
    backwards.AddArc(0, 0, 100, 100, 90, -90);
    ExpectNear(backwards.Points()[0], 50, 100);
    ExpectNear(backwards.Points()[3], 100, 50);

    GraphicsPath half;
    half.AddArc(0, 0, 100, 100, 0, 180); // two curves of 90 degrees
    EXPECT_EQ(Types(half), (std::vector<int>{0, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(half.AddArc(0, 0, 0, 10, 0, 90), InvalidParameter);
}

TEST(GraphicsPath, ArcBoundsIncludeTheControlPoints) {
    // A quarter of the circle of radius 50 about (50, 50) from 45 to 135 degrees. Its
    // control points reach below the circle: y = 50 + 50 sin 45 + k 50 cos 45.
    GraphicsPath path;
    path.AddArc(0, 0, 100, 100, 45, 90);
    const double k = 4.0 / 3.0 * std::tan(kPi / 8);
    const double s = std::sqrt(0.5);
    RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 50 - 50 * s, 1e-3);
    EXPECT_NEAR(bounds.Y, 50 + 50 * s, 1e-3);
    EXPECT_NEAR(bounds.GetRight(), 50 + 50 * s, 1e-3);
    EXPECT_NEAR(bounds.GetBottom(), 50 + 50 * s + k * 50 * s, 1e-3);
    Rect outer;
    path.GetBounds(&outer);
    EXPECT_EQ(outer, Rect(14, 85, 72, 20)); // floor of the left and top, ceiling of right and bottom
}

TEST(GraphicsPath, RoundedRectangleFromFourArcs) {
    GraphicsPath path;
    const int x = 10, y = 20, w = 100, h = 60, d = 20;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + w - d, y, d, d, 270, 90);
    path.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path.AddArc(x, y + h - d, d, d, 90, 90);
    path.CloseFigure();
    // Each arc after the first joins the figure with a line to its start point.
    EXPECT_EQ(Types(path), (std::vector<int>{0, 3, 3, 3, 1, 3, 3, 3, 1, 3, 3, 3, 1, 3, 3, 0x83}));
    Rect bounds;
    path.GetBounds(&bounds);
    EXPECT_EQ(bounds, Rect(x, y, w, h));
    EXPECT_TRUE(path.IsVisible(60, 50));
    EXPECT_FALSE(path.IsVisible(11, 21)); // cut off by the rounded corner
}

TEST(GraphicsPath, StoredPointsAreCheckedAndKeptExactly) {
    struct Case {
        std::vector<uint8_t> types;
        bool valid;
    };
    const Case cases[] = {
        {{0, 1, 1}, true},
        {{0, 0x21, 0xA1}, true},          // marker and close flags are kept
        {{0, 3, 3, 3}, true},
        {{0, 3, 3, 0x83, 0, 1}, true},
        {{1, 1}, false},                  // no start point
        {{0, 2}, false},                  // unknown kind
        {{0, 3, 3}, false},               // Bezier points not in threes
        {{0, 3, 3, 0x83, 0, 3}, false},
        {{0, 3, 1, 3}, false},
        {{}, true},
    };
    for (const Case& c : cases) {
        std::vector<PointF> points(c.types.size(), PointF(1, 2));
        GraphicsPath path(points.data(), c.types.data(), int(c.types.size()));
        // The constructor that takes the vectors over checks them the same way.
        GraphicsPath adopted(std::vector<PointF>(points), std::vector<uint8_t>(c.types));
        for (GraphicsPath* p : {&path, &adopted}) {
            EXPECT_EQ(p->GetLastStatus(), c.valid ? Ok : InvalidParameter) << ::testing::PrintToString(c.types);
            EXPECT_EQ(p->GetPointCount(), c.valid ? int(c.types.size()) : 0);
            if (c.valid) {
                EXPECT_EQ(p->Types(), c.types);
                EXPECT_EQ(p->Points(), points);
            }
        }
    }
    EXPECT_EQ(GraphicsPath(std::vector<PointF>(3), std::vector<uint8_t>{0, 1}).GetLastStatus(), InvalidParameter);
    EXPECT_EQ(GraphicsPath(std::vector<PointF>{{0, 0}, {NAN, 1}}, std::vector<uint8_t>{0, 1}).GetLastStatus(),
              InvalidParameter);
    EXPECT_EQ(GraphicsPath(std::vector<PointF>(2), std::vector<uint8_t>{0, 1}, FillMode(7)).GetLastStatus(),
              InvalidParameter);
    GraphicsPath open(std::vector<PointF>{{0, 0}, {4, 0}}, std::vector<uint8_t>{0, 1}, FillModeWinding);
    EXPECT_EQ(open.GetFillMode(), FillModeWinding);
    open.AddLine(4.0f, 0.0f, 4.0f, 4.0f); // an open figure continues
    EXPECT_EQ(open.GetPointCount(), 3);
    const uint8_t types[] = {0, 1};
    const PointF bad[] = {{0, 0}, {NAN, 1}};
    EXPECT_EQ(GraphicsPath(bad, types, 2).GetLastStatus(), InvalidParameter);
    EXPECT_EQ(GraphicsPath(static_cast<const PointF*>(nullptr), types, 2).GetLastStatus(), InvalidParameter);
    EXPECT_EQ(GraphicsPath(bad, types, -1).GetLastStatus(), InvalidParameter);
    const Point integers[] = {{3, 4}, {5, 6}};
    GraphicsPath fromIntegers(integers, types, 2, FillModeWinding);
    EXPECT_EQ(fromIntegers.GetFillMode(), FillModeWinding);
    EXPECT_EQ(fromIntegers.Points()[1], PointF(5, 6));
}

TEST(GraphicsPath, BoundsTransformAndPen) {
    GraphicsPath path;
    path.AddLine(0.5f, 0.2f, 10.2f, 5.7f);
    Rect outer;
    path.GetBounds(&outer);
    EXPECT_EQ(outer, Rect(0, 0, 11, 6));

    GraphicsPath box;
    box.AddRectangle(Rect(0, 0, 10, 10));
    Pen pen(Color(Color::Black), 2);
    RectF widened;
    box.GetBounds(&widened, nullptr, &pen);
    EXPECT_EQ(widened, RectF(-1, -1, 12, 12));
    Matrix twice(2, 0, 0, 2, 5, 0);
    box.GetBounds(&widened, &twice);
    EXPECT_EQ(widened, RectF(5, 0, 20, 20));

    GraphicsPath open;
    const PointF v[] = {{0, 0}, {10, 0}, {10, 10}};
    open.AddLines(v, 3);
    open.GetBounds(&widened, nullptr, &pen); // flat caps at the ends, a mitred corner
    EXPECT_EQ(widened, RectF(0, -1, 11, 11));

    Matrix shift(1, 0, 0, 1, 3, 4);
    box.Transform(&shift);
    EXPECT_EQ(box.Points()[2], PointF(13, 14));
}

// Integer bounds hold what an int rectangle can; beyond that they are cut to the int range
// and the status says so (the distance between two far edges does not fit in an int).
TEST(GraphicsPath, IntegerBoundsBeyondTheIntRangeAreCutAndReported) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<PointF> points;
        Matrix matrix;
        Status status;
        Rect bounds;
    } cases[] = {
        {"small", {{0.5f, 0.2f}, {10.2f, 5.7f}}, Matrix(), Ok, Rect(0, 0, 11, 6)},
        {"two thousand million wide", {{0, 1}, {2e9f, 3}}, Matrix(), Ok, Rect(0, 1, 2000000000, 2)},
        {"both edges inside, the width not", {{-2e9f, 0}, {2e9f, 4}}, Matrix(), ValueOverflow,
         Rect(-2000000000, 0, INT_MAX, 4)},
        {"edges beyond the range", {{-3e9f, 0}, {3e9f, 5e9f}}, Matrix(), ValueOverflow, Rect(INT_MIN, 0, INT_MAX, INT_MAX)},
        {"far right", {{3e9f, 1}, {3e9f, 2}}, Matrix(), ValueOverflow, Rect(INT_MAX, 1, 0, 1)},
        {"wider than a float", {{-3e38f, 0}, {3e38f, 1}}, Matrix(), ValueOverflow, Rect(INT_MIN, 0, INT_MAX, 1)},
        {"not a number", {{0, 0}, {1, 1}}, Matrix(inf, 0, 0, 1, 0, 0), ValueOverflow, Rect()},
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        path.AddLines(c.points.data(), int(c.points.size()));
        Rect bounds(7, 7, 7, 7);
        EXPECT_EQ(path.GetBounds(&bounds, &c.matrix), c.status) << c.name;
        EXPECT_EQ(bounds, c.bounds) << c.name;
    }
}

TEST(GraphicsPath, FillModesDecideOverlaps) {
    GraphicsPath path;
    path.AddRectangle(Rect(0, 0, 10, 10));
    path.AddRectangle(Rect(5, 0, 10, 10));
    EXPECT_TRUE(path.IsVisible(2, 5));
    EXPECT_FALSE(path.IsVisible(7, 5)); // covered twice: a hole under the even-odd rule
    path.SetFillMode(FillModeWinding);
    EXPECT_TRUE(path.IsVisible(7, 5));
}

TEST(GraphicsPath, CloneResetAndCopies) {
    GraphicsPath path(FillModeWinding);
    path.AddEllipse(0, 0, 4, 4);
    auto clone = path.Clone();
    path.Reset();
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.GetFillMode(), FillModeAlternate);
    EXPECT_EQ(clone->GetPointCount(), 13);
    EXPECT_EQ(clone->GetFillMode(), FillModeWinding);
    GraphicsPath joined;
    joined.AddPath(clone.get(), false);
    joined.AddPath(&joined, false);
    EXPECT_EQ(joined.GetPointCount(), 26);
    PointF last;
    EXPECT_EQ(path.GetLastPoint(&last), InvalidParameter);
    EXPECT_EQ(path.AddLines(static_cast<const PointF*>(nullptr), 3), InvalidParameter);
    EXPECT_EQ(path.AddPolygon(static_cast<const PointF*>(nullptr), 2), InvalidParameter);
}

TEST(GraphicsPath, MovingTakesTheFiguresAndLeavesAnEmptyPath) {
    GraphicsPath path(FillModeWinding);
    path.AddEllipse(0, 0, 4, 4);
    path.AddLine(10.0f, 10.0f, 20.0f, 10.0f); // an open figure
    const std::vector<PointF> points = path.Points();
    const PointF* storage = path.Points().data();
    GraphicsPath moved(std::move(path));
    EXPECT_EQ(moved.Points(), points);
    EXPECT_EQ(moved.Points().data(), storage); // taken over, not copied
    EXPECT_EQ(moved.GetFillMode(), FillModeWinding);
    GraphicsPath assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Points(), points);
    // What was moved from is an empty path that starts a new figure.
    for (GraphicsPath* left : {&path, &moved}) {
        EXPECT_EQ(left->GetPointCount(), 0);
        EXPECT_EQ(left->AddLine(1.0f, 1.0f, 2.0f, 2.0f), Ok);
        EXPECT_EQ(left->Types(), (std::vector<uint8_t>{PathPointTypeStart, PathPointTypeLine}));
    }
    // The open figure moved along and goes on.
    assigned.AddLine(20.0f, 10.0f, 20.0f, 20.0f);
    EXPECT_EQ(assigned.GetPointCount(), int(points.size()) + 1);
}

TEST(GraphicsPath, FlattenTurnsCurvesIntoLines) {
    GraphicsPath path;
    path.AddEllipse(0, 0, 100, 100);
    ASSERT_EQ(path.Flatten(), Ok);
    for (size_t i = 1; i < path.Types().size(); ++i) EXPECT_EQ(path.Types()[i] & 7, 1);
    for (const PointF& p : path.Points()) EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 50), 50, 0.3);
}


// Hit tests keep the flattened path: every change of the path must show in the next one.
TEST(GraphicsPath, HitTestFollowsEveryChange) {
    using Change = void (*)(GraphicsPath&);
    auto square = [](float x) {
        GraphicsPath path;
        path.AddRectangle(RectF(x, 0, 10, 10));
        return path;
    };
    struct Case {
        const char* what;
        Change build;
        Change change;
        PointF probe;
        bool before, after;
    };
    const Change kSquare = [](GraphicsPath& p) { p.AddRectangle(RectF(0, 0, 10, 10)); };
    // An open figure, filled as the triangle above its diagonal.
    const Change kCorner = [](GraphicsPath& p) {
        p.AddLine(0.0f, 0.0f, 10.0f, 0.0f);
        p.AddLine(10.0f, 0.0f, 10.0f, 10.0f);
    };
    const Change kBase = [](GraphicsPath& p) { p.AddLine(0.0f, 0.0f, 10.0f, 0.0f); };
    const Change kNothing = [](GraphicsPath&) {};
    static const PointF kTriangle[] = {{20, 0}, {30, 0}, {30, 10}};
    const Case cases[] = {
        {"AddLine", kCorner, [](GraphicsPath& p) { p.AddLine(10.0f, 10.0f, 0.0f, 10.0f); }, {2, 8}, false, true},
        {"AddLines", kCorner,
         [](GraphicsPath& p) {
             const PointF more[] = {{0, 10}, {0, 5}};
             p.AddLines(more, 2);
         },
         {2, 8}, false, true},
        {"AddBezier", kBase, [](GraphicsPath& p) { p.AddBezier(10.0f, 0.0f, 10.0f, 10.0f, 0.0f, 10.0f, 0.0f, 10.0f); },
         {5, 5}, false, true},
        {"AddBeziers", kBase,
         [](GraphicsPath& p) {
             const PointF curve[] = {{10, 0}, {10, 10}, {0, 10}, {0, 10}};
             p.AddBeziers(curve, 4);
         },
         {5, 5}, false, true},
        {"AddArc", kNothing, [](GraphicsPath& p) { p.AddArc(0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 360.0f); }, {5, 5}, false,
         true},
        {"AddRectangle", kSquare, [](GraphicsPath& p) { p.AddRectangle(RectF(20, 0, 10, 10)); }, {25, 5}, false, true},
        {"AddRectangles", kSquare,
         [](GraphicsPath& p) {
             const RectF more[] = {{40, 0, 10, 10}, {20, 0, 10, 10}};
             p.AddRectangles(more, 2);
         },
         {25, 5}, false, true},
        {"AddEllipse", kSquare, [](GraphicsPath& p) { p.AddEllipse(20.0f, 0.0f, 10.0f, 10.0f); }, {25, 5}, false, true},
        {"AddPolygon", kSquare, [](GraphicsPath& p) { p.AddPolygon(kTriangle, 3); }, {28, 2}, false, true},
        {"AddPath", kSquare,
         [](GraphicsPath& p) {
             GraphicsPath other;
             other.AddRectangle(RectF(20, 0, 10, 10));
             p.AddPath(&other, false);
         },
         {25, 5}, false, true},
        // Covered twice: a hole under the even-odd rule.
        {"AddPath of itself", kSquare, [](GraphicsPath& p) { p.AddPath(&p, false); }, {5, 5}, true, false},
        {"Transform", kSquare,
         [](GraphicsPath& p) {
             Matrix right(1, 0, 0, 1, 20, 0);
             p.Transform(&right);
         },
         {5, 5}, true, false},
        {"Flatten with a matrix", kSquare,
         [](GraphicsPath& p) {
             Matrix right(1, 0, 0, 1, 20, 0);
             p.Flatten(&right);
         },
         {5, 5}, true, false},
        // So coarse that the circle becomes the diamond of its chords.
        {"Flatten", [](GraphicsPath& p) { p.AddEllipse(0.0f, 0.0f, 20.0f, 20.0f); },
         [](GraphicsPath& p) { p.Flatten(nullptr, 100.0f); }, {16, 16}, true, false},
        {"Reset", kSquare, [](GraphicsPath& p) { p.Reset(); }, {5, 5}, true, false},
        {"SetFillMode",
         [](GraphicsPath& p) {
             p.AddRectangle(RectF(0, 0, 10, 10));
             p.AddRectangle(RectF(5, 0, 10, 10));
         },
         [](GraphicsPath& p) { p.SetFillMode(FillModeWinding); }, {7, 5}, false, true},
        {"StartFigure and lines", kCorner,
         [](GraphicsPath& p) {
             p.StartFigure();
             p.AddLines(kTriangle, 3);
         },
         {28, 2}, false, true},
        {"CloseFigure and lines", kCorner,
         [](GraphicsPath& p) {
             p.CloseFigure();
             p.AddLines(kTriangle, 3);
         },
         {28, 2}, false, true},
        {"CloseAllFigures and a polygon", kCorner,
         [](GraphicsPath& p) {
             p.CloseAllFigures();
             p.AddPolygon(kTriangle, 3);
         },
         {28, 2}, false, true},
        {"move assignment", kSquare,
         [](GraphicsPath& p) {
             GraphicsPath other;
             other.AddRectangle(RectF(20, 0, 10, 10));
             p = std::move(other);
         },
         {5, 5}, true, false},
        {"copy assignment", kSquare,
         [](GraphicsPath& p) {
             GraphicsPath other;
             other.AddRectangle(RectF(20, 0, 10, 10));
             p = other;
         },
         {25, 5}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicsPath path;
        c.build(path);
        ASSERT_EQ(path.IsVisible(c.probe.X, c.probe.Y), c.before);
        c.change(path);
        EXPECT_EQ(path.IsVisible(c.probe.X, c.probe.Y), c.after);
        // A path made afresh from the same points has never been hit-tested.
        const GraphicsPath fresh(path.Points().data(), path.Types().data(), path.GetPointCount(), path.GetFillMode());
        EXPECT_EQ(fresh.IsVisible(c.probe.X, c.probe.Y), c.after);
    }
    // Copies share what was flattened, and each still follows its own changes.
    GraphicsPath original = square(0);
    ASSERT_TRUE(original.IsVisible(5, 5));
    GraphicsPath copy = original;
    GraphicsPath moved = square(0);
    ASSERT_TRUE(moved.IsVisible(5, 5));
    GraphicsPath taken(std::move(moved));
    Matrix right(1, 0, 0, 1, 20, 0);
    copy.Transform(&right);
    taken.Transform(&right);
    EXPECT_TRUE(original.IsVisible(5, 5));
    EXPECT_FALSE(copy.IsVisible(5, 5));
    EXPECT_TRUE(copy.IsVisible(25, 5));
    EXPECT_TRUE(taken.IsVisible(25, 5));
    EXPECT_FALSE(moved.IsVisible(5, 5));
}

} // namespace
} // namespace gfx
