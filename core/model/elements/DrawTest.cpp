// Drawing orders checked on the recording backend, which logs every call with its
// arguments and the world transform in force.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/drawing/LineStyles.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Select.h"
#include "core/model/elements/Table.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/RecordingBackend.h"

using namespace korvex;

namespace {

using Recording = gfx::RecordingGraphics;

using Lines = std::vector<std::string>;

// The 1-pixel dashed green selection pen in the form the recording backend writes it; the expected
// line of every selected box-shaped element below ends with a DrawRectangle in this pen.
const char* kSelectionPen = "pen 0xFF00FF00 1 dash 4,4";

// Where the transform takes a point, computed from its elements.
gfx::PointF Apply(const gfx::Matrix& m, float px, float py) {
    // The point is taken as a row vector: x' = x·e[0] + y·e[2] + e[4] and y' = x·e[1] + y·e[3] +
    // e[5], with e[4] and e[5] as the offsets.
    const auto e = m.Elements();
    return {px * e[0] + py * e[2] + e[4], px * e[1] + py * e[3] + e[5]};
}

} // namespace

// Position and size are scaled and rounded one by one: 105 -> 10.5 -> 11, -105 -> -11,
// 1234 -> 123, 1235 -> 124 (not right - left of rounded edges).
TEST(Drawing, ShapesFillThenOutlineThenSelectionFrame) {
    DPaper paper;
    const POINT a{105, -105}, b{105 + 1234, -105 + 1235};
    DEllipse ellipse(&paper, &a, &b);
    DBox box(&paper, &a, &b);
    DDiamond diamond(&paper, &a, &b);
    // The colour and thickness fields are reached through each concrete class, so the generic
    // lambda is instantiated for whichever shape the pointer matches.
    for (DElement* e : std::initializer_list<DElement*>{&ellipse, &box, &diamond}) {
        auto set = [](auto& shape) {
            shape.fillColour = 0x0000FF;   // red
            shape.borderColour = 0x00FF00; // green
            shape.thickness = 30;          // 3 pixels
        };
        if (e == &ellipse) set(ellipse);
        if (e == &box) set(box);
        if (e == &diamond) set(diamond);
    }
    {
        Recording r;
        // Selected, so three calls follow on the same rounded box: fill, outline, then the frame.
        // Colours are in Windows order, so 0x0000FF gives the ARGB brush 0xFFFF0000, and thickness
        // 30 at scale 0.1 gives a 3-pixel pen.
        ellipse.Draw(r.graphics(), true, 0.1f);
        EXPECT_EQ(r.Lines(), (Lines{"FillEllipse(brush 0xFFFF0000, 11,-11,123,124)",
                                    "DrawEllipse(pen 0xFF00FF00 3, 11,-11,123,124)",
                                    std::string("DrawRectangle(") + kSelectionPen + ", 11,-11,123,124)"}));
    }
    {
        Recording r;
        // Unselected, so no frame. The corners run left, top, right, bottom: (11, -11+62 = 51),
        // (11+61 = 72, -11), (11+123 = 134, 51) and (72, -11+124 = 113).
        diamond.Draw(r.graphics(), false, 0.1f);
        // Midpoints with halves by integer division: 123 / 2 = 61, 124 / 2 = 62.
        EXPECT_EQ(r.Lines(), (Lines{"FillPolygon(brush 0xFFFF0000, 11,51,72,-11,134,51,72,113)",
                                    "DrawPolygon(pen 0xFF00FF00 3, 11,51,72,-11,134,51,72,113)"}));
    }
    {
        Recording r;
        box.Draw(r.graphics(), true, 0.1f);
        // A box is drawn as a path rather than as a rectangle, so only the op names and the
        // outline's points can be checked here.
        const auto calls = r.Calls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].op, "FillPath");
        EXPECT_EQ(calls[1].op, "DrawPath");
        EXPECT_EQ(calls[2].ToString(), std::string("DrawRectangle(") + kSelectionPen + ", 11,-11,123,124)");
        // The path recorded with the DrawPath call is the outline; its four corners are the
        // rounded box's edges, and the start point is repeated to close it.
        const gfx::GraphicsPath& outline = *calls[1].path;
        const std::vector<gfx::PointF> expected = {{11, -11}, {134, -11}, {134, 113}, {11, 113}, {11, -11}};
        ASSERT_EQ(outline.Points().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(outline.Points()[i].X, expected[i].X) << i;
            EXPECT_EQ(outline.Points()[i].Y, expected[i].Y) << i;
        }
        EXPECT_EQ(outline.Types().front(), gfx::PathPointTypeStart);
        EXPECT_EQ(outline.Types().back() & gfx::PathPointTypeCloseSubpath, gfx::PathPointTypeCloseSubpath);
    }
}

// Shapes with no fill colour set draw only their outline, and an unselected box adds no frame, so
// the three elements give exactly three calls.
TEST(Drawing, NoFillAndNoFrameUnlessAsked) {
    DPaper paper;
    const POINT a{0, 0}, b{1000, 500};
    DEllipse ellipse(&paper, &a, &b);
    DDiamond diamond(&paper, &a, &b);
    DBox box(&paper, &a, &b);
    box.lineStyle = kLineDot;
    Recording r;
    ellipse.Draw(r.graphics(), false, 0.1f);
    diamond.Draw(r.graphics(), false, 0.1f);
    box.Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "DrawEllipse");
    EXPECT_EQ(calls[1].op, "DrawPolygon");
    EXPECT_EQ(calls[2].op, "DrawPath");
    EXPECT_EQ(calls[2].paint, "pen 0xFF000000 2 dash 2,2"); // dotted: w, w with w = 2
    // Zero is black in a Windows colour value, not "no fill", so setting it adds a fill before the
    // outline.
    box.fillColour = 0;
    Recording filled;
    box.Draw(filled.graphics(), false, 0.1f);
    ASSERT_EQ(filled.Calls().size(), 2u);
    EXPECT_EQ(filled.Calls()[0].paint, "brush 0xFF000000");
}

TEST(Drawing, RoundedRectangleUsesQuarterArcs) {
    DPaper paper;
    const POINT a{0, 0}, b{1000, 600};
    DBox box(&paper, &a, &b);
    // The rounded path's bounds must still be exactly the 100 x 60 pixel box: the arcs stay inside
    // the corners.
    box.cornerRadius = 100; // 10 pixels at scale 0.1
    Recording r;
    box.Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const gfx::GraphicsPath& outline = *calls[0].path;
    gfx::RectF bounds;
    outline.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 0, 1e-3);
    EXPECT_NEAR(bounds.Y, 0, 1e-3);
    EXPECT_NEAR(bounds.Width, 100, 1e-3);
    EXPECT_NEAR(bounds.Height, 60, 1e-3);
    // The figure starts on the left side at the top-left arc's start and is closed.
    EXPECT_FLOAT_EQ(outline.Points().front().X, 0);
    // The first point is one radius (10 pixels) below the top-left corner, where the top-left arc
    // starts.
    EXPECT_FLOAT_EQ(outline.Points().front().Y, 10);
    // A square's outline has 5 points, so more than 5 shows that arcs were added.
    EXPECT_GT(outline.GetPointCount(), 5);
    EXPECT_TRUE(outline.Types().back() & gfx::PathPointTypeCloseSubpath);
    // No corner point of the square lies on the outline.
    for (const gfx::PointF& p : outline.Points()) EXPECT_FALSE(p.X == 0 && p.Y == 0);
}

// 0.3 pixels is below half a pixel, so the corners are square. The outline is still the 5-point
// square rather than an empty path.
TEST(Drawing, RadiusBelowHalfAPixelDrawsASquareRatherThanNothing) {
    DPaper paper;
    const POINT a{0, 0}, b{1000, 600};
    DBox box(&paper, &a, &b);
    box.cornerRadius = 3; // 0.3 pixels at scale 0.1
    Recording r;
    box.Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path->GetPointCount(), 5);
    // The recorded form of a path call gives its point count and its bounds instead of every
    // point.
    EXPECT_EQ(calls[0].ToString(), "DrawPath(pen 0xFF000000 2, path 5 points, 0,0,100,60)");
}

// The drawing turns about the element's scaled top-left corner, prepended to whatever
// transform the canvas has set, and the state is restored afterwards.
TEST(Drawing, RotationTurnsAboutTheTopLeftCorner) {
    DPaper paper;
    const POINT a{1000, 2000}, b{3000, 2500};
    DBox box(&paper, &a, &b);
    box.angle = 30;
    Recording r;
    // A canvas transform already in force; the element's rotation must come on top of it and must
    // leave it as it was afterwards.
    r.graphics()->TranslateTransform(50, 60);
    box.Draw(r.graphics(), true, 0.1f);

    // AllLines also holds state calls, which Calls leaves out: all[0] is the canvas's own
    // translate, so the save comes right after it.
    const auto all = r.AllLines();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[1].rfind("Save(1)", 0), 0u) << all[1];
    EXPECT_EQ(all.back().rfind("Restore(1)", 0), 0u) << all.back();
    gfx::Matrix after;
    r.graphics()->GetTransform(&after);
    // After the Restore the transform is the canvas's translate alone, with no rotation left
    // behind.
    EXPECT_EQ(after, gfx::Matrix(1, 0, 0, 1, 50, 60));

    const double radians = 30 * std::numbers::pi / 180;
    for (const gfx::DrawRecord& call : r.Calls()) {
        // The scaled corner (100, 200) lands on (150, 260): the corner plus the canvas offset. So
        // the turn is about that corner and is applied before the translate.
        const gfx::PointF pivot = Apply(call.transform, 100, 200);
        EXPECT_NEAR(pivot.X, 150, 1e-3);
        EXPECT_NEAR(pivot.Y, 260, 1e-3);
        // A positive angle takes the x axis to (cos, sin), which turns clockwise on a y-down
        // screen. At 30 degrees the point lands on (158.660, 265).
        const gfx::PointF along = Apply(call.transform, 110, 200); // 10 pixels along the top edge
        EXPECT_NEAR(along.X, 150 + 10 * std::cos(radians), 1e-3);
        EXPECT_NEAR(along.Y, 260 + 10 * std::sin(radians), 1e-3);
        const gfx::PointF down = Apply(call.transform, 100, 210); // 10 pixels down the left edge
        // The y axis goes to (-sin, cos), so the point lands on (145, 268.660).
        EXPECT_NEAR(down.X, 150 - 10 * std::sin(radians), 1e-3);
        EXPECT_NEAR(down.Y, 260 + 10 * std::cos(radians), 1e-3);
    }
    ASSERT_EQ(r.Calls().size(), 2u);
    // The loop above also checked this call, so the frame has the same turned transform as the
    // fill.
    EXPECT_EQ(r.Calls()[1].op, "DrawRectangle"); // the selection frame turns with the shape
}

TEST(Drawing, UnrotatedElementsLeaveTheStateAlone) {
    DPaper paper;
    DEllipse ellipse(&paper);
    Recording r;
    // At angle 0 no Save, Restore or transform call may appear, even with the selection frame
    // drawn.
    ellipse.Draw(r.graphics(), true, 1.0f);
    for (const std::string& line : r.AllLines()) {
        EXPECT_EQ(line.find("Save"), std::string::npos) << line;
        EXPECT_EQ(line.find("Transform"), std::string::npos) << line;
    }
}

TEST(Drawing, LineStylesAndPenWidths) {
    struct Case {
        int style;
        std::string paint;
    } cases[] = {
        {0, "pen 0xFF0000FF 3"},
        {1, "pen 0xFF0000FF 3 dash 18,6,6,6,6"},
        {2, "pen 0xFF0000FF 3 dash 3,3"},
        {3, "pen 0xFF0000FF 3 dash 9,6,3,6"},
        {4, "pen 0xFF0000FF 3 dash 9,3,3,3,3,3"},
        {9, "pen 0xFF0000FF 3"},
        {-1, "pen 0xFF0000FF 3"},
    };
    for (const Case& c : cases) {
        DPaper paper;
        const POINT from{105, 200}, to{1005, -200};
        DLine line(&paper, &from, &to);
        line.colour = 0xFF0000; // blue in a Windows colour value
        line.thickness = 25;    // 2.5 -> 3 pixels
        line.lineStyle = c.style;
        Recording r;
        line.Draw(r.graphics(), true, 0.1f); // a line has no selection frame
        // The ends scale and round one by one: 105 becomes 10.5 and then 11, 1005 becomes 100.5
        // and then 101, and ±200 becomes ±20.
        EXPECT_EQ(r.Lines(), (Lines{"DrawLine(" + c.paint + ", 11,20,101,-20)"})) << c.style;
    }
}

TEST(Drawing, RubberBandIsADashedCyanRectangle) {
    DPaper paper;
    // The corners are given right-to-left. The band still draws at left 0.5, which rounds to 1,
    // with a width of 2000 units, or 200 pixels.
    const POINT a{2005, 1000}, b{5, 3000};
    DSelect band(&paper, &a, &b);
    Recording r;
    band.Draw(r.graphics(), true, 0.1f);
    // A single rectangle in a 1-pixel dashed cyan pen; being selected adds no second frame.
    EXPECT_EQ(r.Lines(), (Lines{"DrawRectangle(pen 0xFF00FFFF 1 dash 4,4, 1,100,200,200)"}));
}

TEST(Drawing, HandlesAreCirclesFilledThenOutlined) {
    DPaper paper;
    const POINT a{1000, 2000}, b{3000, 2500};
    DBox box(&paper, &a, &b);
    gfx::Pen black(gfx::Color(gfx::Color::Black), 1.0f);
    gfx::SolidBrush green(gfx::Color(gfx::Color::Lime));
    Recording r;
    box.DrawHandles(r.graphics(), &black, &green, 0.1f);
    // L, T, R, B = 100, 200, 300, 250; middles 200 and 225.
    const int centres[8][2] = {{100, 200}, {200, 200}, {300, 200}, {300, 225},
                               {300, 250}, {200, 250}, {100, 250}, {100, 225}};
    Lines expected;
    for (const auto& c : centres) {
        // Each handle is a circle of radius 4, so its box starts 4 pixels up and left of the
        // centre and is 8 x 8.
        const std::string box4 = std::to_string(c[0] - 4) + "," + std::to_string(c[1] - 4) + ",8,8)";
        expected.push_back("FillEllipse(brush 0xFF00FF00, " + box4);
        expected.push_back("DrawEllipse(pen 0xFF000000 1, " + box4);
    }
    EXPECT_EQ(r.Lines(), expected);

    // Turned by 90 degrees about (L, T): (300, 250) goes to (100 - 50, 200 + 200).
    box.angle = 90;
    Recording turned;
    box.DrawHandles(turned.graphics(), &black, &green, 0.1f);
    const auto calls = turned.Calls();
    ASSERT_EQ(calls.size(), 16u);
    // Each handle takes two calls, so calls[8] is the fill of the fifth handle, the bottom-right
    // one. Relative to (100, 200) it is (200, 50), which the turn takes to (-50, 200), giving the
    // centre (50, 400) and the box 46,396.
    EXPECT_EQ(calls[8].ToString(), "FillEllipse(brush 0xFF00FF00, 46,396,8,8)");
    // The handles are turned by moving their centres, not by turning the graphics, so no transform
    // is in force.
    EXPECT_TRUE(calls[8].transform.IsIdentity());

    const POINT from{105, 200}, to{1005, -200};
    DLine line(&paper, &from, &to);
    Recording ends;
    line.DrawHandles(ends.graphics(), &black, &green, 0.1f);
    // A line has only two handles, one at each scaled end: (11, 20) and (101, -20), each less 4.
    EXPECT_EQ(ends.Lines(), (Lines{"FillEllipse(brush 0xFF00FF00, 7,16,8,8)", "DrawEllipse(pen 0xFF000000 1, 7,16,8,8)",
                                   "FillEllipse(brush 0xFF00FF00, 97,-24,8,8)",
                                   "DrawEllipse(pen 0xFF000000 1, 97,-24,8,8)"}));
}

// A 2 x 2 table whose first cell spans both columns: one bottom edge across row 0 and
// nothing for the merged cell.
TEST(Drawing, TableCellsDrawTheirBottomAndRightEdges) {
    DPaper paper;
    const POINT at{1000, 2000};
    // Placed at (100, 200) pixels. Columns of 300 and 500 units give 30 and 50 pixels, rows of 200
    // and 400 give 20 and 40, and the outer box is therefore 80 x 60.
    DTable table(&paper, &at, 2, 2, 0, 0, 20, 0x000000, 0xFFFFFF, 0);
    table.columnWidths = {300, 500};
    table.rowHeights = {200, 400};
    table.cells[0][0].colSpan = 2;
    table.cells[0][1].merged = 1;
    Recording r;
    // The order is the fill, the outer top and left edges, then each cell's bottom and right edges
    // row by row, and the selection frame last.
    table.Draw(r.graphics(), true, 0.1f);
    const std::string pen = "pen 0xFF000000 2";
    EXPECT_EQ(r.Lines(), (Lines{
                             "FillRectangle(brush 0xFFFFFFFF, 100,200,80,60)",
                             "DrawLine(" + pen + ", 100,200,180,200)",
                             "DrawLine(" + pen + ", 100,200,100,260)",
                             "DrawLine(" + pen + ", 100,220,180,220)", // row 0, spanned bottom
                             "DrawLine(" + pen + ", 180,200,180,220)",
                             "DrawLine(" + pen + ", 100,260,130,260)", // row 1
                             "DrawLine(" + pen + ", 130,220,130,260)",
                             "DrawLine(" + pen + ", 130,260,180,260)",
                             "DrawLine(" + pen + ", 180,220,180,260)",
                             std::string("DrawRectangle(") + kSelectionPen + ", 100,200,80,60)",
                         }));
}

TEST(Drawing, TableSpansPastTheGridStopAtItsEdge) {
    DPaper paper;
    const POINT at{0, 0};
    // Thickness 10 at scale 1 with style 3 gives the dash 30,20,10,20, which is 10·(3,2,1,2). No
    // fill call appears among the 10 lines.
    DTable table(&paper, &at, 2, 2, 100, 100, 10, 0, -1, 3);
    table.cells[1][1].colSpan = 50; // from a damaged file
    table.cells[1][1].rowSpan = 7;
    table.cells[0][0].rowSpan = -3;
    Recording r;
    table.Draw(r.graphics(), false, 1.0f);
    const auto lines = r.Lines();
    // The two outer edges plus a bottom and a right edge for each of the four cells, damaged spans
    // included.
    ASSERT_EQ(lines.size(), 2u + 8u);
    EXPECT_EQ(lines[0], "DrawLine(pen 0xFF000000 10 dash 30,20,10,20, 0,0,200,0)");
    // Cell (0,0) has rowSpan -3, which covers no rows, so its bottom edge lies on the table's top
    // edge from x 0 to 100.
    EXPECT_EQ(lines[2], "DrawLine(pen 0xFF000000 10 dash 30,20,10,20, 0,0,100,0)"); // no rows: height 0
    // Cell (1,1) asks for 50 columns and 7 rows. Its edges still end at the grid's far edge, at x
    // and y 200.
    EXPECT_EQ(lines[8], "DrawLine(pen 0xFF000000 10 dash 30,20,10,20, 100,200,200,200)");
    EXPECT_EQ(lines[9], "DrawLine(pen 0xFF000000 10 dash 30,20,10,20, 200,100,200,200)");
}

TEST(Drawing, PictureIsStretchedIntoItsBox) {
    DPaper paper;
    const POINT at{1000, 500};
    DImage image(&paper, &at);
    image.width = 4000;
    image.height = 1000;
    Recording empty;
    image.Draw(empty.graphics(), false, 0.1f);
    // With no bitmap, an unselected image draws nothing at all.
    EXPECT_TRUE(empty.Lines().empty());
    image.Draw(empty.graphics(), true, 0.1f);
    // The recording held nothing before, so after the selected draw its only line is the frame:
    // (1000, 500) and 4000 x 1000 units scale to 100,50,400,100.
    EXPECT_EQ(empty.Lines(), (Lines{std::string("DrawRectangle(") + kSelectionPen + ", 100,50,400,100)"}));

    const auto picture = std::make_shared<const gfx::Bitmap>(20, 10);
    image.bitmap = picture;
    // The copy draws the very bitmap object the source holds.
    DImage copy(image, paper.NewId());
    Recording r;
    copy.Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "DrawImage");
    EXPECT_EQ(calls[0].image, picture.get());
    // The whole 20 x 10 bitmap, source rectangle 0,0,20,10, is stretched into the 400 x 100 pixel
    // box.
    EXPECT_NE(calls[0].ToString().find("100,50,400,100,0,0,20,10"), std::string::npos) << calls[0].ToString();
}

// An outline 200 x 100 units drawn into a 400 x 400 pixel box is stretched by 2 across
// and 4 down, with its origin on the box's corner.
TEST(Drawing, IconIsStretchedFromItsOwnBounds) {
    DPaper paper;
    auto outline = std::make_shared<gfx::GraphicsPath>();
    // The triangle's bounds are 200 x 100 path units.
    const gfx::PointF triangle[3] = {{0, 0}, {200, 50}, {0, 100}};
    outline->AddPolygon(triangle, 3);
    const POINT at{1000, 2000};
    DPath icon(&paper, &at);
    icon.width = 4000;
    icon.height = 4000;
    icon.fillColour = 0x00FF00;
    icon.backColour = 0x0000FF;
    icon.path = outline;
    Recording r;
    icon.Draw(r.graphics(), false, 0.1f);
    const auto calls = r.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "FillPath");
    EXPECT_EQ(calls[0].paint, "brush 0xFF00FF00");
    // Only the fill is drawn, under the matrix that scales by 2 and 4 and moves to the box corner
    // (100, 200).
    EXPECT_EQ(calls[0].transform, gfx::Matrix(2, 0, 0, 4, 100, 200));
    gfx::Matrix after;
    r.graphics()->GetTransform(&after);
    // The icon's stretch is undone after drawing, so the canvas is back to identity.
    EXPECT_TRUE(after.IsIdentity());

    EXPECT_EQ(icon.GetPointCount(), 3);
    std::vector<PathPoint> points;
    // The points come back in the path's own units, not stretched: (200, 50) stays (200, 50), and
    // the last point carries the close flag.
    icon.GetPoints(points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].type, gfx::PathPointTypeLine);
    EXPECT_FLOAT_EQ(points[1].x, 200);
    EXPECT_FLOAT_EQ(points[1].y, 50);
    EXPECT_EQ(points[2].type, gfx::PathPointTypeLine | gfx::PathPointTypeCloseSubpath);
}

TEST(Drawing, FlatIconOrMissingOutlineDrawsNothing) {
    DPaper paper;
    auto flat = std::make_shared<gfx::GraphicsPath>();
    // A horizontal line has bounds of zero height, so there is nothing to stretch it from.
    flat->AddLine(0.0f, 5.0f, 100.0f, 5.0f);
    DPath icon(&paper);
    icon.path = flat;
    Recording r;
    icon.Draw(r.graphics(), false, 1.0f);
    icon.path = nullptr;
    icon.Draw(r.graphics(), false, 1.0f);
    icon.path = std::make_shared<const gfx::GraphicsPath>();
    icon.Draw(r.graphics(), false, 1.0f);
    // The flat, null and empty outlines together leave the recording empty.
    EXPECT_TRUE(r.Lines().empty());
}
