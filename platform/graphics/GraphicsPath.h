#pragma once
// A path of figures made of lines and cubic Bezier curves. Every point carries a type
// byte (start 0, line 1, Bezier 3 in the low bits; 0x80 closes the figure; 0x10 and 0x20
// are kept as given), and label files store those bytes as they are, so the path keeps
// them exactly. Arcs and ellipses are approximated by Bezier curves of at most 90 degrees.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Status.h"

namespace gfx {

class Font;
class FontFamily;
class StringFormat;
class Matrix;
class Pen;
struct Polyline;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    // A path from stored points and type bytes. A type sequence that does not describe a
    // path (first point not a start, an unknown kind, Bezier points not in threes,
    // non-finite coordinates) leaves the path empty with the status InvalidParameter.
    GraphicsPath(const PointF* points, const uint8_t* types, int count, FillMode fillMode = FillModeAlternate);
    GraphicsPath(const Point* points, const uint8_t* types, int count, FillMode fillMode = FillModeAlternate);
    // The same, taking over the vectors instead of copying them (large glyph runs).
    GraphicsPath(std::vector<PointF>&& points, std::vector<uint8_t>&& types, FillMode fillMode = FillModeAlternate);

    GraphicsPath(const GraphicsPath&) = default;
    GraphicsPath& operator=(const GraphicsPath&) = default;
    // Moving takes the figures without copying them and leaves an empty path behind.
    GraphicsPath(GraphicsPath&& other) noexcept;
    GraphicsPath& operator=(GraphicsPath&& other) noexcept;
    std::unique_ptr<GraphicsPath> Clone() const { return std::make_unique<GraphicsPath>(*this); }

    // Removes every point and sets the fill mode back to alternate.
    Status Reset();
    FillMode GetFillMode() const { return fillMode_; }
    Status SetFillMode(FillMode fillMode);

    // The next figure starts a new figure without closing the current one.
    Status StartFigure();
    // Closes the current figure (flag 0x80 on its last point); the next one starts anew.
    Status CloseFigure();
    Status CloseAllFigures();

    // Lines, curves and arcs continue the current open figure: their first point joins
    // the figure's last point with a line unless the two coincide.
    Status AddLine(const PointF& a, const PointF& b);
    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLine(const Point& a, const Point& b);
    Status AddLine(int x1, int y1, int x2, int y2);
    Status AddLines(const PointF* points, int count);
    Status AddLines(const Point* points, int count);
    // Angles in degrees, clockwise from the positive x axis; a start angle names the point
    // where a ray from the centre at that angle meets the ellipse.
    Status AddArc(const RectF& rect, float startAngle, float sweepAngle);
    Status AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status AddArc(const Rect& rect, float startAngle, float sweepAngle);
    Status AddArc(int x, int y, int width, int height, float startAngle, float sweepAngle);
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    Status AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4);
    Status AddBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // count = 1 + 3 * curves
    Status AddBeziers(const PointF* points, int count);
    Status AddBeziers(const Point* points, int count);

    // Closed figures of their own: rectangles (x, y) -> (x + w, y) -> (x + w, y + h) ->
    // (x, y + h); ellipses as four Bezier curves from the rightmost point, clockwise;
    // polygons through their points. A rectangle without area adds nothing.
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect);
    Status AddRectangles(const RectF* rects, int count);
    Status AddRectangles(const Rect* rects, int count);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(float x, float y, float width, float height);
    Status AddEllipse(const Rect& rect);
    Status AddEllipse(int x, int y, int width, int height);
    Status AddPolygon(const PointF* points, int count);
    Status AddPolygon(const Point* points, int count);
    // Appends every figure of another path; with connect, its first figure continues the
    // current open figure.
    Status AddPath(const GraphicsPath* path, bool connect);

    // Glyph outlines of a text as closed figures (font style bits: 1 bold, 2 italic,
    // 4 underline, 8 strike-out; emSize in world units).
    Status AddString(const std::wstring& text, const FontFamily& family, int style, float emSize, const RectF& layout,
                     const StringFormat* format);
    Status AddString(const std::wstring& text, const FontFamily& family, int style, float emSize, const PointF& origin,
                     const StringFormat* format);

    Status Transform(const Matrix* matrix);
    // Replaces every curve by line segments no further than flatness from it.
    Status Flatten(const Matrix* matrix = nullptr, float flatness = 0.25f);

    // Bounds of every point, Bezier control points included, after the optional matrix;
    // with a pen the outline the pen would draw is included. The integer form rounds
    // outwards (floor of left and top, ceiling of right and bottom); bounds that an int
    // rectangle cannot hold (an edge or a side beyond the int range) come out cut to that
    // range with the status ValueOverflow.
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;

    // Whether (x, y) lies inside the filled path under its fill mode. The path is
    // flattened once and kept for the hit tests that follow until it changes, so even
    // this const call is not for two threads at once.
    bool IsVisible(float x, float y) const;

    int GetPointCount() const { return static_cast<int>(points_.size()); }
    Status GetPathPoints(PointF* points, int count) const;
    Status GetPathPoints(Point* points, int count) const;
    Status GetPathTypes(uint8_t* types, int count) const;
    Status GetLastPoint(PointF* point) const;
    const std::vector<PointF>& Points() const { return points_; }
    const std::vector<uint8_t>& Types() const { return types_; }

    Status GetLastStatus() const;

private:
    void SetFromStored(const PointF* points, const uint8_t* types, int count, FillMode fillMode);
    // Appends a point that continues the current figure (or starts one).
    void AppendPoint(const PointF& p, uint8_t kind, bool joinIfOpen);
    void AppendBeziers(const PointF* points, int count);
    void AppendClosedFigure(const PointF* points, const uint8_t* types, int count);
    Status Fail(Status status) const;
    // Every change of the points or their types calls this.
    void ForgetFlattened() { flattened_.reset(); }

    std::vector<PointF> points_;
    std::vector<uint8_t> types_;
    FillMode fillMode_ = FillModeAlternate;
    bool figureOpen_ = false; // the last point belongs to a figure that may be continued
    mutable Status lastStatus_ = Ok;
    // The figures as IsVisible flattens them; copies of a path share them, as they never
    // change once made.
    mutable std::shared_ptr<const std::vector<Polyline>> flattened_;
};

} // namespace gfx
