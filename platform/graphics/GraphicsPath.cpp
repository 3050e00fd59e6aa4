/*
 * Stores a path as two parallel arrays, points_ and types_, where each type byte holds a kind
 * (start, line or Bezier) plus flag bits such as the close-subpath flag. The Add methods check
 * their input first and then append through AppendPoint, AppendBeziers or AppendClosedFigure, and
 * figureOpen_ decides whether a new point continues the last figure or starts a new one. Errors
 * are recorded through Fail in lastStatus_, which GetLastStatus reads and clears. Flattening,
 * stroke bounds and hit testing go through the PathGeometry helpers, and IsVisible caches the
 * flattened figures in flattened_, so methods that change points or types drop that cache first.
 */
#include "platform/graphics/GraphicsPath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include "platform/graphics/Matrix.h"
#include "platform/graphics/PathGeometry.h"
#include "platform/graphics/Pen.h"

namespace gfx {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Used to reject NaN and infinite coordinates before anything is appended.
bool Finite(const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

bool ValidKind(uint8_t type) {
    // The mask keeps only the kind bits, so a close flag on the point does not affect the check.
    uint8_t kind = type & PathPointTypePathTypeMask;
    return kind == PathPointTypeStart || kind == PathPointTypeLine || kind == PathPointTypeBezier;
}

// A stored sequence describes a path when it begins with a start point, every kind is
// known and Bezier points come in threes behind a point of their figure.
bool ValidStored(const PointF* points, const uint8_t* types, int count) {
    // An empty sequence is a valid empty path, and this early return also keeps types[0] from
    // being read when there are no points.
    if (count == 0) return true;
    if ((types[0] & PathPointTypePathTypeMask) != PathPointTypeStart) return false;
    // Counts consecutive Bezier points. For example, start, B, B, B, line passes, but start, B, B,
    // line fails at the line because the run of 2 is not a multiple of 3.
    int bezierRun = 0;
    for (int i = 0; i < count; ++i) {
        if (!ValidKind(types[i]) || !Finite(points[i])) return false;
        bool bezier = (types[i] & PathPointTypePathTypeMask) == PathPointTypeBezier;
        if (bezier) {
            ++bezierRun;
        } else {
            if (bezierRun % 3 != 0) return false;
            bezierRun = 0;
        }
        // A figure ends at a close flag, at the last point or before the next start point. The i +
        // 1 == count test comes before types[i + 1] so that the read never runs past the end.
        bool closesOrStarts = (types[i] & PathPointTypeCloseSubpath) != 0 ||
                              i + 1 == count || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        // A figure must not end partway through a Bezier triple.
        if (closesOrStarts && bezierRun % 3 != 0) return false;
    }
    return true;
}

PointF ToF(const Point& p) { return PointF(p); }

std::vector<PointF> ToF(const Point* points, int count) {
    std::vector<PointF> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(ToF(points[i]));
    return out;
}

// The curve parameter of the point where a ray at angle theta (radians) from the centre
// meets the ellipse with radii rx, ry, taken in the same turn as theta.
double EllipseParameter(double theta, double rx, double ry) {
    // atan2 gives the parameter t whose point (rx cos t, ry sin t) lies on the ray at theta. The
    // two loops then move t to within half a turn of theta, so theta 3π gives 3π rather than π.
    double t = std::atan2(rx * std::sin(theta), ry * std::cos(theta));
    while (t - theta > kPi) t -= 2 * kPi;
    while (theta - t > kPi) t += 2 * kPi;
    return t;
}

// Bezier points of an elliptical arc, pieces of at most 90 degrees: the start point and
// three points per piece.
std::vector<PointF> ArcBeziers(const RectF& rect, float startAngle, float sweepAngle) {
    // The ellipse is the one inscribed in rect, with its centre at the middle of the rectangle.
    double rx = rect.Width / 2.0, ry = rect.Height / 2.0;
    double cx = rect.X + rx, cy = rect.Y + ry;
    // Sweeps beyond one turn are cut back, so 720 degrees draws the same four pieces as 360
    // degrees.
    double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
    auto point = [&](double t) { return PointF(float(cx + rx * std::cos(t)), float(cy + ry * std::sin(t))); };

    // Angles stay in degrees and are converted to radians for each piece.
    double angle = startAngle;
    double t1 = EllipseParameter(angle * kPi / 180, rx, ry);
    std::vector<PointF> out{point(t1)};
    double remaining = sweep;
    while (std::fabs(remaining) > 1e-6) {
        // A sweep of 200 degrees is split into pieces of 90, 90 and 20 degrees, and -200 degrees
        // into -90, -90 and -20.
        double piece = std::fabs(remaining) > 90 ? (remaining > 0 ? 90 : -90) : remaining;
        angle += piece;
        remaining -= piece;
        double t2 = EllipseParameter(angle * kPi / 180, rx, ry);
        // Keep the parameter moving the way of the sweep even across a full turn.
        if (piece > 0) while (t2 <= t1) t2 += 2 * kPi;
        else while (t2 >= t1) t2 -= 2 * kPi;
        // This is the usual cubic control distance for a parameter span of Δ: k = 4/3·tan(Δ/4).
        // For a 90-degree piece on a circle, k is about 0.5523.
        double k = 4.0 / 3.0 * std::tan((t2 - t1) / 4);
        // The first control point lies along the tangent (-rx sin t1, ry cos t1) from the start.
        // The next one lies backward along the tangent at t2 from the end point.
        out.emplace_back(float(cx + rx * std::cos(t1) - k * rx * std::sin(t1)),
                         float(cy + ry * std::sin(t1) + k * ry * std::cos(t1)));
        out.emplace_back(float(cx + rx * std::cos(t2) + k * rx * std::sin(t2)),
                         float(cy + ry * std::sin(t2) - k * ry * std::cos(t2)));
        out.push_back(point(t2));
        t1 = t2;
    }
    return out;
}

} // namespace

// An unknown fill mode leaves the path empty and records InvalidParameter.
GraphicsPath::GraphicsPath(FillMode fillMode) {
    if (fillMode == FillModeAlternate || fillMode == FillModeWinding) fillMode_ = fillMode;
    else Fail(InvalidParameter);
}

GraphicsPath::GraphicsPath(const PointF* points, const uint8_t* types, int count, FillMode fillMode) {
    SetFromStored(points, types, count, fillMode);
}

// A negative count or null points is passed on as null, so SetFromStored rejects it the same way,
// and ToF never reads from null or reserves a negative size.
GraphicsPath::GraphicsPath(const Point* points, const uint8_t* types, int count, FillMode fillMode) {
    if (count < 0 || (count > 0 && points == nullptr)) {
        SetFromStored(nullptr, types, count, fillMode);
        return;
    }
    std::vector<PointF> converted = ToF(points, count);
    SetFromStored(converted.data(), types, count, fillMode);
}

// The source is left empty with no open figure. Its cached flattening moves along with the points
// it belongs to.
GraphicsPath::GraphicsPath(GraphicsPath&& other) noexcept
    : points_(std::move(other.points_)), types_(std::move(other.types_)), fillMode_(other.fillMode_),
      figureOpen_(other.figureOpen_), lastStatus_(other.lastStatus_), flattened_(std::move(other.flattened_)) {
    other.points_.clear();
    other.types_.clear();
    other.figureOpen_ = false;
}

// The self-move guard matters here because the source is cleared after the move.
GraphicsPath& GraphicsPath::operator=(GraphicsPath&& other) noexcept {
    if (this == &other) return *this;
    points_ = std::move(other.points_);
    types_ = std::move(other.types_);
    fillMode_ = other.fillMode_;
    figureOpen_ = other.figureOpen_;
    lastStatus_ = other.lastStatus_;
    flattened_ = std::move(other.flattened_);
    other.points_.clear();
    other.types_.clear();
    other.figureOpen_ = false;
    other.ForgetFlattened();
    return *this;
}

// Takes over the vectors only after every check passes. On failure they are left untouched and the
// path stays empty. The size is limited to INT_MAX because counts elsewhere are ints.
GraphicsPath::GraphicsPath(std::vector<PointF>&& points, std::vector<uint8_t>&& types, FillMode fillMode) {
    bool sizesOk = points.size() == types.size() && points.size() <= size_t(INT_MAX);
    bool modeOk = fillMode == FillModeAlternate || fillMode == FillModeWinding;
    if (!sizesOk || !modeOk || !ValidStored(points.data(), types.data(), static_cast<int>(points.size()))) {
        Fail(InvalidParameter);
        return;
    }
    fillMode_ = fillMode;
    points_ = std::move(points);
    types_ = std::move(types);
    // Without a close flag on the last point, the next Add continues the last figure rather than
    // starting a new one.
    figureOpen_ = !types_.empty() && (types_.back() & PathPointTypeCloseSubpath) == 0;
}

// Checks shared by the array constructors. A count of 0 accepts null pointers, and on failure
// nothing is copied.
void GraphicsPath::SetFromStored(const PointF* points, const uint8_t* types, int count, FillMode fillMode) {
    bool pointersOk = count == 0 || (points != nullptr && types != nullptr);
    bool modeOk = fillMode == FillModeAlternate || fillMode == FillModeWinding;
    if (count < 0 || !pointersOk || !modeOk || !ValidStored(points, types, count)) {
        Fail(InvalidParameter);
        return;
    }
    fillMode_ = fillMode;
    points_.assign(points, points + count);
    types_.assign(types, types + count);
    figureOpen_ = count > 0 && (types_.back() & PathPointTypeCloseSubpath) == 0;
}

// Only failures are stored, so a later Ok result never hides an earlier error. lastStatus_ is
// changed even from const methods.
Status GraphicsPath::Fail(Status status) const {
    if (status != Ok) lastStatus_ = status;
    return status;
}

// Reading the status clears it, so a second call returns Ok.
Status GraphicsPath::GetLastStatus() const {
    Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

// The fill mode also returns to alternate, while lastStatus_ is kept.
Status GraphicsPath::Reset() {
    ForgetFlattened();
    points_.clear();
    types_.clear();
    fillMode_ = FillModeAlternate;
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode fillMode) {
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding) return Fail(InvalidParameter);
    fillMode_ = fillMode;
    return Ok;
}

// Only the next appended point changes: it becomes a start point. The stored data is not touched,
// so the cache stays.
Status GraphicsPath::StartFigure() {
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::CloseFigure() {
    ForgetFlattened();
    if (!types_.empty()) types_.back() |= PathPointTypeCloseSubpath;
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::CloseAllFigures() {
    ForgetFlattened();
    // figure.last is the index of each figure's final point, which gets the close flag.
    for (const Figure& figure : SplitFigures(*this)) types_[figure.last] |= PathPointTypeCloseSubpath;
    figureOpen_ = false;
    return Ok;
}

// With no open figure, p always becomes a start point, whatever kind was asked for. With
// joinIfOpen, a point equal to the current end is skipped, so AddLine(0,0,10,0) followed by
// AddLine(10,0,10,10) stores three points, not four.
void GraphicsPath::AppendPoint(const PointF& p, uint8_t kind, bool joinIfOpen) {
    ForgetFlattened();
    if (!figureOpen_) {
        points_.push_back(p);
        types_.push_back(PathPointTypeStart);
        figureOpen_ = true;
        return;
    }
    if (joinIfOpen && points_.back() == p) return;
    points_.push_back(p);
    types_.push_back(kind);
}

Status GraphicsPath::AddLine(const PointF& a, const PointF& b) {
    PointF points[2] = {a, b};
    return AddLines(points, 2);
}

Status GraphicsPath::AddLine(float x1, float y1, float x2, float y2) { return AddLine(PointF(x1, y1), PointF(x2, y2)); }
Status GraphicsPath::AddLine(const Point& a, const Point& b) { return AddLine(ToF(a), ToF(b)); }
Status GraphicsPath::AddLine(int x1, int y1, int x2, int y2) { return AddLine(Point(x1, y1), Point(x2, y2)); }

Status GraphicsPath::AddLines(const PointF* points, int count) {
    // Every point is checked before any is appended, so a failing call leaves the path unchanged.
    if (points == nullptr || count <= 0) return Fail(InvalidParameter);
    for (int i = 0; i < count; ++i)
        if (!Finite(points[i])) return Fail(InvalidParameter);
    // If a figure is open and its end differs from points[0], a line joins the previous end to
    // this first point.
    AppendPoint(points[0], PathPointTypeLine, true);
    for (int i = 1; i < count; ++i) AppendPoint(points[i], PathPointTypeLine, false);
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, int count) {
    if (points == nullptr || count <= 0) return Fail(InvalidParameter);
    std::vector<PointF> converted = ToF(points, count);
    return AddLines(converted.data(), count);
}

void GraphicsPath::AppendBeziers(const PointF* points, int count) {
    // The first point is joined or starts a figure, and the remaining count - 1 points, a multiple
    // of 3, are the Bezier triples.
    AppendPoint(points[0], PathPointTypeLine, true);
    for (int i = 1; i < count; ++i) AppendPoint(points[i], PathPointTypeBezier, false);
}

Status GraphicsPath::AddArc(const RectF& rect, float startAngle, float sweepAngle) {
    bool finite = std::isfinite(rect.X) && std::isfinite(rect.Y) && std::isfinite(rect.Width) &&
                  std::isfinite(rect.Height) && std::isfinite(startAngle) && std::isfinite(sweepAngle);
    // Unlike AddRectangle and AddEllipse, a zero or negative size is an error here.
    if (!finite || rect.Width <= 0 || rect.Height <= 0) return Fail(InvalidParameter);
    // ArcBeziers returns 1 + 3n points for n pieces, which is the layout AppendBeziers expects.
    std::vector<PointF> points = ArcBeziers(rect, startAngle, sweepAngle);
    AppendBeziers(points.data(), static_cast<int>(points.size()));
    return Ok;
}

Status GraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    return AddArc(RectF(x, y, width, height), startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(const Rect& rect, float startAngle, float sweepAngle) {
    return AddArc(RectF(rect), startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(int x, int y, int width, int height, float startAngle, float sweepAngle) {
    return AddArc(Rect(x, y, width, height), startAngle, sweepAngle);
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
    PointF points[4] = {p1, p2, p3, p4};
    return AddBeziers(points, 4);
}

Status GraphicsPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
}

Status GraphicsPath::AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
    return AddBezier(ToF(p1), ToF(p2), ToF(p3), ToF(p4));
}

Status GraphicsPath::AddBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return AddBezier(Point(x1, y1), Point(x2, y2), Point(x3, y3), Point(x4, y4));
}

Status GraphicsPath::AddBeziers(const PointF* points, int count) {
    // Valid counts are 4, 7, 10 and so on: one start point followed by whole triples.
    if (points == nullptr || count < 4 || (count - 1) % 3 != 0) return Fail(InvalidParameter);
    for (int i = 0; i < count; ++i)
        if (!Finite(points[i])) return Fail(InvalidParameter);
    AppendBeziers(points, count);
    return Ok;
}

Status GraphicsPath::AddBeziers(const Point* points, int count) {
    if (points == nullptr || count < 4) return Fail(InvalidParameter);
    std::vector<PointF> converted = ToF(points, count);
    return AddBeziers(converted.data(), count);
}

// Always opens a new figure, even if one is already open, and sets the close flag on its last
// point. count must be at least 1, or types_.back() has no element to read.
void GraphicsPath::AppendClosedFigure(const PointF* points, const uint8_t* types, int count) {
    ForgetFlattened();
    for (int i = 0; i < count; ++i) {
        points_.push_back(points[i]);
        // Whatever type the caller gives for the first point, it is stored as a start point.
        types_.push_back(i == 0 ? uint8_t(PathPointTypeStart) : types[i]);
    }
    types_.back() |= PathPointTypeCloseSubpath;
    figureOpen_ = false;
}

Status GraphicsPath::AddRectangle(const RectF& rect) {
    bool finite = std::isfinite(rect.X) && std::isfinite(rect.Y) && std::isfinite(rect.Width) && std::isfinite(rect.Height);
    if (!finite) return Fail(InvalidParameter);
    // A rectangle with a zero side adds nothing and still succeeds. Negative sizes are accepted as
    // given.
    if (rect.Width == 0 || rect.Height == 0) return Ok;
    PointF points[4] = {{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y},
                        {rect.X + rect.Width, rect.Y + rect.Height}, {rect.X, rect.Y + rect.Height}};
    const uint8_t types[4] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine, PathPointTypeLine};
    AppendClosedFigure(points, types, 4);
    return Ok;
}

Status GraphicsPath::AddRectangle(const Rect& rect) { return AddRectangle(RectF(rect)); }

Status GraphicsPath::AddRectangles(const RectF* rects, int count) {
    if (rects == nullptr || count <= 0) return Fail(InvalidParameter);
    for (int i = 0; i < count; ++i)
        if (Status s = AddRectangle(rects[i]); s != Ok) return s;
    return Ok;
}

Status GraphicsPath::AddRectangles(const Rect* rects, int count) {
    if (rects == nullptr || count <= 0) return Fail(InvalidParameter);
    for (int i = 0; i < count; ++i)
        if (Status s = AddRectangle(rects[i]); s != Ok) return s;
    return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect) {
    bool finite = std::isfinite(rect.X) && std::isfinite(rect.Y) && std::isfinite(rect.Width) && std::isfinite(rect.Height);
    if (!finite) return Fail(InvalidParameter);
    if (rect.Width == 0 || rect.Height == 0) return Ok;
    // A full turn gives 13 points: the start point plus four 90-degree pieces of three points
    // each.
    std::vector<PointF> points = ArcBeziers(rect, 0, 360);
    std::vector<uint8_t> types(points.size(), PathPointTypeBezier);
    AppendClosedFigure(points.data(), types.data(), static_cast<int>(points.size()));
    return Ok;
}

Status GraphicsPath::AddEllipse(float x, float y, float width, float height) { return AddEllipse(RectF(x, y, width, height)); }
Status GraphicsPath::AddEllipse(const Rect& rect) { return AddEllipse(RectF(rect)); }
Status GraphicsPath::AddEllipse(int x, int y, int width, int height) { return AddEllipse(Rect(x, y, width, height)); }

Status GraphicsPath::AddPolygon(const PointF* points, int count) {
    if (points == nullptr || count < 3) return Fail(InvalidParameter);
    for (int i = 0; i < count; ++i)
        if (!Finite(points[i])) return Fail(InvalidParameter);
    // The first type is replaced by a start point in AppendClosedFigure, and the closing edge
    // comes from the close flag rather than from a repeated point.
    std::vector<uint8_t> types(count, PathPointTypeLine);
    AppendClosedFigure(points, types.data(), count);
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, int count) {
    if (points == nullptr || count < 3) return Fail(InvalidParameter);
    std::vector<PointF> converted = ToF(points, count);
    return AddPolygon(converted.data(), count);
}

Status GraphicsPath::AddPath(const GraphicsPath* path, bool connect) {
    if (path == nullptr) return Fail(InvalidParameter);
    if (path->points_.empty()) return Ok;
    // Inserting a path's own vectors into themselves could invalidate the iterators being read, so
    // a copy is taken first.
    GraphicsPath copy = *path; // the argument may be this path
    ForgetFlattened();
    size_t first = points_.size();
    points_.insert(points_.end(), copy.points_.begin(), copy.points_.end());
    types_.insert(types_.end(), copy.types_.begin(), copy.types_.end());
    // Connecting turns the appended start point into a line point, keeping its other flag bits, so
    // it continues this path's open figure.
    if (connect && figureOpen_ && first > 0) types_[first] = (types_[first] & ~PathPointTypePathTypeMask) | PathPointTypeLine;
    // Whether a figure stays open after this call depends on the appended path.
    figureOpen_ = copy.figureOpen_;
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
    if (matrix == nullptr) return Fail(InvalidParameter);
    ForgetFlattened();
    if (!points_.empty()) matrix->TransformPoints(points_.data(), GetPointCount());
    return Ok;
}

// The !(flatness > 0) test also rejects NaN. The result holds only start and line points, with the
// close flags kept, while the fill mode and figureOpen_ stay as they were.
Status GraphicsPath::Flatten(const Matrix* matrix, float flatness) {
    if (!(flatness > 0)) return Fail(InvalidParameter);
    std::vector<Polyline> figures = FlattenPath(*this, matrix, flatness);
    std::vector<PointF> points;
    std::vector<uint8_t> types;
    for (const Polyline& line : figures) {
        for (size_t i = 0; i < line.points.size(); ++i) {
            points.push_back(line.points[i]);
            types.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
        }
        if (line.closed) types.back() |= PathPointTypeCloseSubpath;
    }
    // FlattenPath has already read the old points, so the cache is dropped only when they are
    // about to be replaced.
    ForgetFlattened();
    points_ = std::move(points);
    types_ = std::move(types);
    return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const {
    if (bounds == nullptr) return Fail(InvalidParameter);
    *bounds = RectF();
    // An empty path reports an empty rectangle with status Ok.
    if (points_.empty()) return Ok;
    if (pen != nullptr) {
        float width = pen->GetWidth();
        if (matrix != nullptr) {
            auto m = matrix->Elements();
            // The pen width is scaled by the square root of the matrix's area factor, so a uniform
            // scale by 2 doubles it and a scale of (2, 3) multiplies it by about 2.45.
            width *= std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
        }
        *bounds = StrokeBounds(FlattenPath(*this, matrix, 0.25f), width, pen->GetMiterLimit());
        return Ok;
    }
    // Without a pen, the bounds cover the stored control points, so a curve's box can be larger
    // than the curve itself.
    std::vector<PointF> points = points_;
    if (matrix != nullptr) matrix->TransformPoints(points.data(), GetPointCount());
    float left = points[0].X, top = points[0].Y, right = left, bottom = top;
    for (const PointF& p : points) {
        left = std::min(left, p.X);
        top = std::min(top, p.Y);
        right = std::max(right, p.X);
        bottom = std::max(bottom, p.Y);
    }
    *bounds = RectF(left, top, right - left, bottom - top);
    return Ok;
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const {
    if (bounds == nullptr) return Fail(InvalidParameter);
    RectF exact;
    if (Status s = GetBounds(&exact, matrix, pen); s != Ok) return s;
    // Edges are rounded outward. With X 1.5 and Width 2.2, left becomes 1 and right becomes
    // ceil(3.7) = 4, which gives a width of 3.
    const double edges[4] = {std::floor(static_cast<double>(exact.X)), std::floor(static_cast<double>(exact.Y)),
                             std::ceil(static_cast<double>(exact.X) + exact.Width),
                             std::ceil(static_cast<double>(exact.Y) + exact.Height)};
    if (std::any_of(std::begin(edges), std::end(edges), [](double v) { return std::isnan(v); })) {
        *bounds = Rect();
        return Fail(ValueOverflow);
    }
    // Edges and sides are worked out in 64 bits (the distance between two ints may not fit
    // in one) and cut to the int range, which the status then reports.
    auto saturate = [](double v) { return static_cast<int64_t>(std::clamp(v, double(INT_MIN), double(INT_MAX))); };
    const int64_t left = saturate(edges[0]), top = saturate(edges[1]);
    const int64_t right = saturate(edges[2]), bottom = saturate(edges[3]);
    // If left is INT_MIN and right is INT_MAX, the difference is 2^32 - 1, which is capped at
    // INT_MAX and reported as ValueOverflow.
    const int64_t width = std::min<int64_t>(right - left, INT_MAX), height = std::min<int64_t>(bottom - top, INT_MAX);
    *bounds = Rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
    const bool cut = std::any_of(std::begin(edges), std::end(edges), [](double v) { return v < INT_MIN || v > INT_MAX; });
    if (cut || width < right - left || height < bottom - top) return Fail(ValueOverflow);
    return Ok;
}

bool GraphicsPath::IsVisible(float x, float y) const {
    // The flattening is built on first use and kept until a change to the path drops it. Points
    // are tested in path coordinates, with no matrix applied.
    if (!flattened_) flattened_ = std::make_shared<const std::vector<Polyline>>(FlattenPath(*this, nullptr, 0.25f));
    return InsideFilled(*flattened_, fillMode_, x, y);
}

Status GraphicsPath::GetPathPoints(PointF* points, int count) const {
    // The buffer must hold at least the number of stored points, and only that many entries are
    // written.
    if (points == nullptr || count < GetPointCount()) return Fail(InvalidParameter);
    std::copy(points_.begin(), points_.end(), points);
    return Ok;
}

Status GraphicsPath::GetPathPoints(Point* points, int count) const {
    if (points == nullptr || count < GetPointCount()) return Fail(InvalidParameter);
    // Rounds halves upward, so 2.5 becomes 3 and -2.5 becomes -2, then clamps the result to the
    // int range.
    auto round = [](float v) {
        return static_cast<int>(std::clamp(std::floor(static_cast<double>(v) + 0.5), -2147483648.0, 2147483647.0));
    };
    for (size_t i = 0; i < points_.size(); ++i) points[i] = Point(round(points_[i].X), round(points_[i].Y));
    return Ok;
}

Status GraphicsPath::GetPathTypes(uint8_t* types, int count) const {
    if (types == nullptr || count < GetPointCount()) return Fail(InvalidParameter);
    std::copy(types_.begin(), types_.end(), types);
    return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* point) const {
    // An empty path has no last point, so the call fails with InvalidParameter.
    if (point == nullptr || points_.empty()) return Fail(InvalidParameter);
    *point = points_.back();
    return Ok;
}

} // namespace gfx
