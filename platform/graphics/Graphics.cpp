/*
 * Implements Graphics, which keeps its transforms, page settings, modes, clip and saved states in
 * one DrawContext and passes that context, with each validated drawing call, to a GraphicsBackend.
 * The float form of each shape and image call checks Ready, then its arguments, and returns Ok
 * without drawing when the clip is known to be empty. Integer, point and field-list overloads
 * convert to RectF or PointF and funnel into that one checked form. Every transform or page setter
 * changes the world matrix or page settings and then calls UpdateDevice, so the device matrix the
 * backend draws with stays current. Failures pass through Record so GetLastStatus can report them
 * later.
 */
#include "platform/graphics/Graphics.h"

#include <cmath>
#include <cstdio>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/DrawingLayer.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"

namespace gfx {

// Only these four smoothing modes count as anti-aliased; every other mode, the default included,
// draws aliased.
bool DrawContext::AntiAliased() const {
    return smoothing == SmoothingModeAntiAlias || smoothing == SmoothingModeHighQuality ||
           smoothing == SmoothingModeAntiAlias8x4 || smoothing == SmoothingModeAntiAlias8x8;
}

// True for every offset mode except Half and HighQuality, which put pixel centres on half
// coordinates instead.
bool DrawContext::PixelCentresOnIntegers() const {
    return pixelOffset != PixelOffsetModeHalf && pixelOffset != PixelOffsetModeHighQuality;
}

namespace {

// Formats one number into a 64-byte buffer; snprintf truncates anything longer, so the result
// always fits.
std::string Format(const char* format, double a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

// Joins the values with commas and no spaces for the state log, e.g. {1.5, 2} becomes "1.5,2".
std::string Numbers(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) {
        if (!out.empty()) out += ",";
        out += Format("%g", v);
    }
    return out;
}

// Rejects NaN and either infinity; the drawing calls use it so that no non-finite coordinate
// reaches the backend.
bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Returns an empty vector for a null array or a count of zero or less; its callers have already
// required at least two points.
std::vector<PointF> ToF(const Point* points, int count) {
    std::vector<PointF> out;
    if (points == nullptr || count <= 0) return out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.emplace_back(points[i]);
    return out;
}

} // namespace

Graphics::Graphics(Bitmap* bitmap) {
    // A null bitmap keeps InvalidParameter as the reason; otherwise the reason is whatever
    // ForBitmap stored in status.
    Status status = InvalidParameter;
    if (bitmap != nullptr) backend_ = CairoBackend::ForBitmap(bitmap, &status);
    if (!backend_) {
        // broken_ is what Ready reports for every later drawing call, and lastStatus_ lets the
        // first GetLastStatus see the failure too.
        broken_ = status;
        lastStatus_ = status;
        return;
    }
    // The dpi comes from the backend and feeds UpdateDevice's page-unit scaling and the
    // physical-size DrawImage.
    context_.dpiX = backend_->DpiX();
    context_.dpiY = backend_->DpiY();
}

Graphics::Graphics(InkCanvas* canvas) : backend_(CairoBackend::ForInkCanvas(canvas)) {
    if (!backend_) {
        broken_ = InvalidParameter;
        lastStatus_ = InvalidParameter;
        return;
    }
    context_.dpiX = backend_->DpiX();
    context_.dpiY = backend_->DpiY();
}

Graphics::Graphics(std::unique_ptr<GraphicsBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) {
        broken_ = InvalidParameter;
        lastStatus_ = InvalidParameter;
        return;
    }
    context_.dpiX = backend_->DpiX();
    context_.dpiY = backend_->DpiY();
}

Graphics::~Graphics() = default;

// Only failures are stored, so a later successful call does not hide an earlier error. lastStatus_
// is mutable so that const getters can record too.
Status Graphics::Record(Status status) const {
    if (status != Ok) lastStatus_ = status;
    return status;
}

Status Graphics::GetLastStatus() const {
    // Reading the status clears it: a second call returns Ok unless something failed in between.
    Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

// Without a backend there is nothing to draw on, so the stored construction failure is returned
// instead.
Status Graphics::Ready() const { return backend_ ? Ok : broken_; }

void Graphics::UpdateDevice() {
    // device = world transform, then a scale of page units to pixels appended after it. dpi /
    // UnitsPerInch is pixels per page unit: if a unit is one inch (1 per inch) at 96 dpi, sx is 96
    // × pageScale.
    context_.device = context_.world;
    float sx = context_.dpiX / UnitsPerInch(context_.pageUnit, context_.dpiX) * context_.pageScale;
    float sy = context_.dpiY / UnitsPerInch(context_.pageUnit, context_.dpiY) * context_.pageScale;
    // When both factors are exactly 1, the scale is skipped and device is an exact copy of world,
    // which is what CanDrawLayers needs for whole-pixel layers.
    if (sx != 1.0f || sy != 1.0f) context_.device.Scale(sx, sy, MatrixOrderAppend);
}

GraphicsState Graphics::Save() {
    // Tokens count up from 1 and are never reused within one Graphics, so a stale token cannot
    // match a newer state.
    GraphicsState token = nextToken_++;
    // The saved copy of the context includes the clip list and clipEmpty, so Restore brings back
    // the clip as well.
    saved_.push_back({token, context_, renderingOrigin_});
    Note([&] { return "Save(" + std::to_string(token) + ")"; });
    return token;
}

Status Graphics::Restore(GraphicsState state) {
    // Searches from the newest entry back. Erasing from i to the end drops the restored state and
    // all states saved after it, so each token can be restored only once.
    for (size_t i = saved_.size(); i-- > 0;) {
        if (saved_[i].token != state) continue;
        context_ = saved_[i].context;
        renderingOrigin_ = saved_[i].renderingOrigin;
        saved_.erase(saved_.begin() + static_cast<std::ptrdiff_t>(i), saved_.end());
        Note([&] { return "Restore(" + std::to_string(state) + ")"; });
        return Ok;
    }
    // An unknown or already restored token changes nothing and still returns Ok.
    return Ok;
}

Status Graphics::SetTransform(const Matrix* matrix) {
    // A null matrix is recorded as InvalidParameter and leaves the world transform as it was.
    if (matrix == nullptr) return Record(InvalidParameter);
    context_.world = *matrix;
    UpdateDevice();
    Note([&] {
        auto m = matrix->Elements();
        return "SetTransform(" + Numbers({m[0], m[1], m[2], m[3], m[4], m[5]}) + ")";
    });
    return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const {
    if (matrix == nullptr) return Record(InvalidParameter);
    *matrix = context_.world;
    return Ok;
}

Status Graphics::ResetTransform() {
    context_.world.Reset();
    UpdateDevice();
    Note([] { return std::string("ResetTransform()"); });
    return Ok;
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    if (matrix == nullptr) return Record(InvalidParameter);
    // If the matrix multiply fails, its status is recorded and UpdateDevice is not called, leaving
    // the device transform unchanged.
    if (Status s = context_.world.Multiply(matrix, order); s != Ok) return Record(s);
    UpdateDevice();
    Note([&] {
        auto m = matrix->Elements();
        return "MultiplyTransform(" + Numbers({m[0], m[1], m[2], m[3], m[4], m[5]}) + ", " + std::to_string(order) +
               ")";
    });
    return Ok;
}

Status Graphics::TranslateTransform(float dx, float dy, MatrixOrder order) {
    // The translate, scale and rotate setters all work alike: they record any failure from the
    // matrix operation and recompute the device transform only on success.
    if (Status s = context_.world.Translate(dx, dy, order); s != Ok) return Record(s);
    UpdateDevice();
    Note([&] { return "TranslateTransform(" + Numbers({dx, dy}) + ", " + std::to_string(order) + ")"; });
    return Ok;
}

Status Graphics::ScaleTransform(float sx, float sy, MatrixOrder order) {
    if (Status s = context_.world.Scale(sx, sy, order); s != Ok) return Record(s);
    UpdateDevice();
    Note([&] { return "ScaleTransform(" + Numbers({sx, sy}) + ", " + std::to_string(order) + ")"; });
    return Ok;
}

Status Graphics::RotateTransform(float angle, MatrixOrder order) {
    if (Status s = context_.world.Rotate(angle, order); s != Ok) return Record(s);
    UpdateDevice();
    Note([&] { return "RotateTransform(" + Numbers({angle}) + ", " + std::to_string(order) + ")"; });
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit) {
    // The range check relies on the Unit enumerators from UnitDisplay to UnitMillimeter being
    // contiguous.
    if (unit < UnitDisplay || unit > UnitMillimeter) return Record(InvalidParameter);
    context_.pageUnit = unit;
    UpdateDevice();
    Note([&] { return "SetPageUnit(" + std::to_string(unit) + ")"; });
    return Ok;
}

Status Graphics::SetPageScale(float scale) {
    // !(scale > 0) also rejects NaN, since comparisons with NaN are false; isfinite rejects
    // infinity. So 0, -1 and NaN all give InvalidParameter.
    if (!(scale > 0) || !std::isfinite(scale)) return Record(InvalidParameter);
    context_.pageScale = scale;
    UpdateDevice();
    Note([&] { return "SetPageScale(" + Numbers({scale}) + ")"; });
    return Ok;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    // The mode setters below validate against an enumerator range, so any value outside the first
    // and last enumerator is rejected before it is stored.
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return Record(InvalidParameter);
    context_.smoothing = mode;
    Note([&] { return "SetSmoothingMode(" + std::to_string(mode) + ")"; });
    return Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
    if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return Record(InvalidParameter);
    context_.pixelOffset = mode;
    Note([&] { return "SetPixelOffsetMode(" + std::to_string(mode) + ")"; });
    return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) return Record(InvalidParameter);
    context_.interpolation = mode;
    Note([&] { return "SetInterpolationMode(" + std::to_string(mode) + ")"; });
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode) {
    // Only the two listed compositing modes are accepted; every other value is rejected.
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy) return Record(InvalidParameter);
    context_.compositing = mode;
    Note([&] { return "SetCompositingMode(" + std::to_string(mode) + ")"; });
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit) return Record(InvalidParameter);
    context_.textRendering = hint;
    Note([&] { return "SetTextRenderingHint(" + std::to_string(hint) + ")"; });
    return Ok;
}

Status Graphics::SetRenderingOrigin(int x, int y) {
    // Stored and returned by GetRenderingOrigin, and saved and restored with the state; this file
    // passes it to nothing that draws.
    renderingOrigin_ = Point(x, y);
    Note([&] { return "SetRenderingOrigin(" + Numbers({double(x), double(y)}) + ")"; });
    return Ok;
}

Status Graphics::GetRenderingOrigin(int* x, int* y) const {
    if (x == nullptr || y == nullptr) return Record(InvalidParameter);
    *x = renderingOrigin_.X;
    *y = renderingOrigin_.Y;
    return Ok;
}

Status Graphics::CombineClip(GraphicsPath devicePath, CombineMode mode) {
    // Modes other than Replace and Intersect give NotImplemented and leave the clip unchanged.
    if (mode != CombineModeReplace && mode != CombineModeIntersect) return Record(NotImplemented);
    if (mode == CombineModeReplace) {
        // Replace starts a fresh list; with Intersect the new path is just appended, so the clip
        // is the intersection of every path in the list.
        context_.clip.clear();
        context_.clipEmpty = false;
    }
    RectF bounds;
    devicePath.GetBounds(&bounds);
    // A path with no points or an empty bounding area makes the whole clip empty. The flag stays
    // set until a Replace, a ResetClip or a Restore, even if more paths are added later.
    if (devicePath.GetPointCount() == 0 || bounds.IsEmptyArea()) context_.clipEmpty = true;
    context_.clip.push_back(std::move(devicePath));
    return Ok;
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
    if (path == nullptr) return Record(InvalidParameter);
    // The path is copied and moved into device pixels by the current device transform, so
    // transforms set later do not move the clip.
    GraphicsPath device = *path;
    device.Transform(&context_.device);
    Note([&] {
        RectF b;
        // The log shows the caller's path in world units, before the transform is applied.
        path->GetBounds(&b);
        return "SetClip(path " + std::to_string(path->GetPointCount()) + " points, " +
               Numbers({b.X, b.Y, b.Width, b.Height}) + ", " + std::to_string(mode) + ")";
    });
    return CombineClip(std::move(device), mode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
    // Non-finite rectangles are rejected before any path is built, so the clip is left as it was.
    if (!Finite({rect.X, rect.Y, rect.Width, rect.Height})) return Record(InvalidParameter);
    GraphicsPath device;
    device.AddRectangle(rect);
    device.Transform(&context_.device);
    Note([&] {
        return "SetClip(" + Numbers({rect.X, rect.Y, rect.Width, rect.Height}) + ", " + std::to_string(mode) + ")";
    });
    return CombineClip(std::move(device), mode);
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode) { return SetClip(RectF(rect), mode); }
Status Graphics::IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
Status Graphics::IntersectClip(const Rect& rect) { return SetClip(RectF(rect), CombineModeIntersect); }

// Clears every clip path and the empty flag; the clip then covers the whole surface.
Status Graphics::ResetClip() {
    context_.clip.clear();
    context_.clipEmpty = false;
    Note([] { return std::string("ResetClip()"); });
    return Ok;
}

Status Graphics::Clear(const Color& color) {
    // Unlike the shape calls, Clear does not check clipEmpty; the backend gets the context and
    // handles the clip itself.
    if (Status s = Ready(); s != Ok) return Record(s);
    return Record(backend_->Clear(context_, color));
}

// ---- lines ----

Status Graphics::DrawLine(const Pen* pen, int x1, int y1, int x2, int y2) {
    return DrawLine(pen, PointF(float(x1), float(y1)), PointF(float(x2), float(y2)));
}

Status Graphics::DrawLine(const Pen* pen, float x1, float y1, float x2, float y2) {
    return DrawLine(pen, PointF(x1, y1), PointF(x2, y2));
}

Status Graphics::DrawLine(const Pen* pen, const Point& a, const Point& b) { return DrawLine(pen, PointF(a), PointF(b)); }

Status Graphics::DrawLine(const Pen* pen, const PointF& a, const PointF& b) {
    if (Status s = Ready(); s != Ok) return Record(s);
    // Argument checks come after Ready, so on a broken Graphics the construction status is
    // reported, not InvalidParameter.
    if (pen == nullptr || !Finite({a.X, a.Y, b.X, b.Y})) return Record(InvalidParameter);
    // An empty clip means nothing could show, so the call succeeds without reaching the backend.
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawLine(context_, *pen, a, b));
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, int count) {
    // Checked here as well, before conversion, because ToF would return an empty vector for a bad
    // count.
    if (points == nullptr || count < 2) return Record(InvalidParameter);
    std::vector<PointF> converted = ToF(points, count);
    return DrawLines(pen, converted.data(), count);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, int count) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (pen == nullptr || points == nullptr || count < 2) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawLines(context_, *pen, points, count));
}

// ---- rectangles ----

Status Graphics::DrawRectangle(const Pen* pen, int x, int y, int width, int height) {
    return DrawRectangle(pen, RectF(float(x), float(y), float(width), float(height)));
}

Status Graphics::DrawRectangle(const Pen* pen, float x, float y, float width, float height) {
    return DrawRectangle(pen, RectF(x, y, width, height));
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& rect) { return DrawRectangle(pen, RectF(rect)); }

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (pen == nullptr || !Finite({rect.X, rect.Y, rect.Width, rect.Height})) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawRectangle(context_, *pen, rect));
}

Status Graphics::FillRectangle(const Brush* brush, int x, int y, int width, int height) {
    return FillRectangle(brush, RectF(float(x), float(y), float(width), float(height)));
}

Status Graphics::FillRectangle(const Brush* brush, float x, float y, float width, float height) {
    return FillRectangle(brush, RectF(x, y, width, height));
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect) { return FillRectangle(brush, RectF(rect)); }

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (brush == nullptr || !Finite({rect.X, rect.Y, rect.Width, rect.Height})) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->FillRectangle(context_, *brush, rect));
}

// ---- ellipses ----

Status Graphics::DrawEllipse(const Pen* pen, int x, int y, int width, int height) {
    return DrawEllipse(pen, RectF(float(x), float(y), float(width), float(height)));
}

Status Graphics::DrawEllipse(const Pen* pen, float x, float y, float width, float height) {
    return DrawEllipse(pen, RectF(x, y, width, height));
}

Status Graphics::DrawEllipse(const Pen* pen, const Rect& rect) { return DrawEllipse(pen, RectF(rect)); }

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (pen == nullptr || !Finite({rect.X, rect.Y, rect.Width, rect.Height})) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawEllipse(context_, *pen, rect));
}

Status Graphics::FillEllipse(const Brush* brush, int x, int y, int width, int height) {
    return FillEllipse(brush, RectF(float(x), float(y), float(width), float(height)));
}

Status Graphics::FillEllipse(const Brush* brush, float x, float y, float width, float height) {
    return FillEllipse(brush, RectF(x, y, width, height));
}

Status Graphics::FillEllipse(const Brush* brush, const Rect& rect) { return FillEllipse(brush, RectF(rect)); }

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (brush == nullptr || !Finite({rect.X, rect.Y, rect.Width, rect.Height})) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->FillEllipse(context_, *brush, rect));
}

// ---- polygons ----

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, int count) {
    if (points == nullptr || count < 2) return Record(InvalidParameter);
    std::vector<PointF> converted = ToF(points, count);
    return DrawPolygon(pen, converted.data(), count);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, int count) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (pen == nullptr || points == nullptr || count < 2) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawPolygon(context_, *pen, points, count));
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, int count, FillMode fillMode) {
    if (points == nullptr || count < 2) return Record(InvalidParameter);
    std::vector<PointF> converted = ToF(points, count);
    return FillPolygon(brush, converted.data(), count, fillMode);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode fillMode) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (brush == nullptr || points == nullptr || count < 2) return Record(InvalidParameter);
    // Only Alternate and Winding are accepted; any other value is rejected before the clip check.
    if (fillMode != FillModeAlternate && fillMode != FillModeWinding) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->FillPolygon(context_, *brush, points, count, fillMode));
}

// ---- arcs and paths ----

Status Graphics::DrawArc(const Pen* pen, int x, int y, int width, int height, float startAngle, float sweepAngle) {
    return DrawArc(pen, RectF(float(x), float(y), float(width), float(height)), startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle) {
    return DrawArc(pen, RectF(x, y, width, height), startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, const Rect& rect, float startAngle, float sweepAngle) {
    return DrawArc(pen, RectF(rect), startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, float startAngle, float sweepAngle) {
    if (Status s = Ready(); s != Ok) return Record(s);
    // The angles must be finite as well as the rectangle.
    if (pen == nullptr || !Finite({rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle}))
        return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawArc(context_, *pen, rect, startAngle, sweepAngle));
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (pen == nullptr || path == nullptr) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawPath(context_, *pen, *path));
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (brush == nullptr || path == nullptr) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->FillPath(context_, *brush, *path));
}

// ---- images ----

Status Graphics::DrawImage(const Bitmap* image, int x, int y) { return DrawImage(image, float(x), float(y)); }

Status Graphics::DrawImage(const Bitmap* image, float x, float y) {
    // Checked here because the width divides by the image's resolution. The full form makes the
    // remaining checks, Ready among them.
    if (image == nullptr || image->GetWidth() == 0) return Record(InvalidParameter);
    // Physical size: inches of the image in page units of this Graphics.
    float unitsX = UnitsPerInch(context_.pageUnit, context_.dpiX) / context_.pageScale;
    float unitsY = UnitsPerInch(context_.pageUnit, context_.dpiY) / context_.pageScale;
    float width = image->GetWidth() / image->GetHorizontalResolution() * unitsX;
    float height = image->GetHeight() / image->GetVerticalResolution() * unitsY;
    return DrawImage(image, RectF(x, y, width, height));
}

Status Graphics::DrawImage(const Bitmap* image, int x, int y, int width, int height) {
    return DrawImage(image, RectF(float(x), float(y), float(width), float(height)));
}

Status Graphics::DrawImage(const Bitmap* image, float x, float y, float width, float height) {
    return DrawImage(image, RectF(x, y, width, height));
}

Status Graphics::DrawImage(const Bitmap* image, const Rect& destination) { return DrawImage(image, RectF(destination)); }

Status Graphics::DrawImage(const Bitmap* image, const RectF& destination) {
    if (image == nullptr) return Record(InvalidParameter);
    // The source is the whole image in pixels, so the image is stretched to fill the destination.
    return DrawImage(image, destination, 0.0f, 0.0f, float(image->GetWidth()), float(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(const Bitmap* image, const Rect& destination, int srcX, int srcY, int srcWidth, int srcHeight,
                           Unit srcUnit) {
    return DrawImage(image, RectF(destination), float(srcX), float(srcY), float(srcWidth), float(srcHeight), srcUnit);
}

Status Graphics::DrawImage(const Bitmap* image, const RectF& destination, float srcX, float srcY, float srcWidth,
                           float srcHeight, Unit srcUnit) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0) return Record(InvalidParameter);
    if (!Finite({destination.X, destination.Y, destination.Width, destination.Height, srcX, srcY, srcWidth, srcHeight}))
        return Record(InvalidParameter);
    // Only pixel source units are supported. The unit is checked before the source size, so a
    // non-pixel unit gives NotImplemented even when the width or height is zero.
    if (srcUnit != UnitPixel) return Record(NotImplemented);
    if (srcWidth <= 0 || srcHeight <= 0) return Record(InvalidParameter);
    if (context_.clipEmpty) return Ok;
    return Record(backend_->DrawImage(context_, *image, destination, RectF(srcX, srcY, srcWidth, srcHeight)));
}

bool Graphics::CanDrawLayers() const {
    // Layers need a backend that draws them and a device transform that is a whole-pixel
    // translation.
    if (!backend_ || !backend_->DrawsLayers()) return false;
    const auto m = context_.device.Elements();
    // Accepts only integral values below 1e8 in magnitude; NaN and infinity fail both tests.
    // Translation (3, 4) passes, (3.5, 4) fails, and any scale, shear or rotation fails the checks
    // on m[0] to m[3].
    const auto whole = [](float v) { return std::fabs(v) < 1e8f && v == std::floor(v); };
    return m[0] == 1.0f && m[1] == 0.0f && m[2] == 0.0f && m[3] == 1.0f && whole(m[4]) && whole(m[5]);
}

Status Graphics::DrawLayer(const DrawingLayer& layer) {
    // Wraps the single layer in a one-element array so both entry points share the checks in
    // DrawLayers.
    const DrawingLayer* one = &layer;
    return DrawLayers(&one, 1);
}

Status Graphics::DrawLayers(const DrawingLayer* const* layers, size_t count) {
    if (Status s = Ready(); s != Ok) return Record(s);
    // A null array is allowed only when the count is zero.
    if (layers == nullptr && count > 0) return Record(InvalidParameter);
    // Checked before the empty clip and count tests, so on a backend or transform that cannot take
    // layers even a zero count gives NotImplemented, and the caller falls back to drawing as
    // usual.
    if (!CanDrawLayers()) return Record(NotImplemented);
    if (context_.clipEmpty || count == 0) return Ok;
    return Record(backend_->DrawLayers(context_, layers, count));
}

} // namespace gfx
