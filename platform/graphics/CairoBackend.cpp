#include "platform/graphics/CairoBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/CairoAliasedFill.h"
#include "platform/graphics/CairoCoverageCache.h"
#include "platform/graphics/DrawingLayer.h"
#include "platform/graphics/GlyphCoverage.h"
#include "platform/graphics/InkCanvas.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/PixelFrame.h"
#include "platform/graphics/TextOutline.h"
#include "platform/graphics/text/PathData.h"
#include "platform/graphics/text/TextEngine.h"

namespace gfx {

// ---- targets ----

CairoBitmapTarget::CairoBitmapTarget(Bitmap* bitmap) : bitmap_(bitmap) {}

cairo_t* CairoBitmapTarget::Begin() {
    PixelFrame* frame = BitmapAccess::Frame(*bitmap_);
    if (frame == nullptr || BitmapAccess::Locked(*bitmap_)) return nullptr;
    cairo_surface_t* surface = frame->DrawingSurface();
    if (surface == nullptr) return nullptr;
    return cairo_create(surface);
}

void CairoBitmapTarget::End(cairo_t* cr) {
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

float CairoBitmapTarget::DpiX() const { return bitmap_->GetHorizontalResolution(); }
float CairoBitmapTarget::DpiY() const { return bitmap_->GetVerticalResolution(); }

bool CairoBitmapTarget::ClearDirect(const Color& color) {
    PixelFrame* frame = BitmapAccess::Frame(*bitmap_);
    if (frame == nullptr || BitmapAccess::Locked(*bitmap_) || frame->Indexed()) return false;
    frame->SyncPixels();
    frame->Fill(color.GetValue());
    frame->PixelsWritten();
    return true;
}

cairo_surface_t* CairoBitmapTarget::RgbSurface() {
    PixelFrame* frame = BitmapAccess::Frame(*bitmap_);
    if (frame == nullptr || BitmapAccess::Locked(*bitmap_)) return nullptr;
    cairo_surface_t* surface = frame->DrawingSurface();
    if (surface == nullptr || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) return nullptr;
    return surface;
}

CairoContextTarget::CairoContextTarget(cairo_t* cr, float dpiX, float dpiY) : cr_(cr), dpiX_(dpiX), dpiY_(dpiY) {}

cairo_t* CairoContextTarget::Begin() {
    if (cr_ == nullptr || cairo_status(cr_) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    return cr_;
}

void CairoContextTarget::End(cairo_t* cr) { cairo_restore(cr); }

// ---- drawing ----

namespace {

class Session {
public:
    explicit Session(CairoTarget& target) : target_(target), cr_(target.Begin()) {}
    ~Session() {
        if (cr_ != nullptr) target_.End(cr_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    cairo_t* cr() const { return cr_; }
    Status Result() const {
        if (cr_ == nullptr) return WrongState;
        switch (cairo_status(cr_)) {
        case CAIRO_STATUS_SUCCESS: return Ok;
        case CAIRO_STATUS_NO_MEMORY: return OutOfMemory;
        default: return GenericError;
        }
    }

private:
    CairoTarget& target_;
    cairo_t* cr_;
};

// Pixel centres sit on whole device coordinates unless the pixel offset mode says
// otherwise; Cairo samples pixel centres at half-way points, so geometry moves by half a
// pixel.
double CentreShift(const DrawContext& context) { return context.PixelCentresOnIntegers() ? 0.5 : 0.0; }

bool Finite(const Matrix& m) {
    for (float v : m.Elements())
        if (!std::isfinite(v)) return false;
    return true;
}

// Figures to draw: points with their type bytes, from a path or straight from the text
// layout (whose points are the text engine's own).
template <class P>
struct FigureRun {
    const P* points = nullptr;
    const uint8_t* types = nullptr;
    int count = 0;
    FillMode fillMode = FillModeAlternate;
};

FigureRun<PointF> RunOf(const GraphicsPath& path) {
    return {path.Points().data(), path.Types().data(), path.GetPointCount(), path.GetFillMode()};
}

FigureRun<text::Point2> RunOf(const text::PathData& figures, FillMode fillMode) {
    return {figures.points.data(), figures.types.data(), static_cast<int>(figures.points.size()), fillMode};
}

PointF AsPointF(const PointF& p) { return p; }
PointF AsPointF(const text::Point2& p) { return PointF(p.x, p.y); }

// The last point of the figure that starts at first: where the next figure starts or a
// point closes it.
int FigureEnd(const uint8_t* types, int count, int first) {
    for (int i = first;; ++i) {
        const bool closes = (types[i] & PathPointTypeCloseSubpath) != 0;
        const bool nextStarts = i + 1 == count || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (closes || nextStarts) return i;
    }
}

// Figures in device pixels, as the steps Cairo is handed. Cairo would keep an error for
// good on a context that met a non-finite coordinate (fatal for a window's context), so such
// a path records nothing and the call fails instead. Drawing in device pixels (an identity
// transform, as rasters for printers are drawn) maps every point to itself.
template <class P>
bool RecordDevicePath(const FigureRun<P>& run, const Matrix& device, double shift, DevicePath& out) {
    out.Clear();
    const int count = run.count;
    const uint8_t* types = run.types;
    const bool identity = device.IsIdentity();
    // Each point mapped once, kept for the figures below.
    thread_local std::vector<PointF> mapped;
    mapped.resize(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const PointF d = identity ? AsPointF(run.points[i]) : device.Apply(AsPointF(run.points[i]));
        if (!std::isfinite(d.X) || !std::isfinite(d.Y)) return false;
        mapped[size_t(i)] = d;
    }
    out.steps.reserve(size_t(count) + 1);
    out.coords.reserve(size_t(count) * 2);
    auto point = [&](int i) {
        const PointF& d = mapped[size_t(i)];
        out.AddPoint(d.X + shift, d.Y + shift);
    };
    for (int first = 0; first < count;) {
        const int last = FigureEnd(types, count, first);
        out.steps.push_back(DevicePath::kMove);
        point(first);
        for (int i = first + 1; i <= last; ++i) {
            const bool bezier = (types[i] & PathPointTypePathTypeMask) == PathPointTypeBezier;
            if (bezier && i + 2 <= last) {
                out.steps.push_back(DevicePath::kCurve);
                point(i);
                point(i + 1);
                point(i + 2);
                i += 2;
            } else {
                out.steps.push_back(DevicePath::kLine);
                point(i);
            }
        }
        if ((types[last] & PathPointTypeCloseSubpath) != 0) out.steps.push_back(DevicePath::kClose);
        first = last + 1;
    }
    return true;
}

// The device box of figures handed to Cairo (their points and control points).
struct DeviceBounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

template <class P>
bool AppendDevicePath(cairo_t* cr, const FigureRun<P>& run, const Matrix& device, double shift,
                      DeviceBounds* bounds = nullptr) {
    thread_local DevicePath recorded;
    if (!RecordDevicePath(run, device, shift, recorded)) return false;
    ReplayPath(cr, recorded, 0, 0);
    if (bounds != nullptr) *bounds = {recorded.minX, recorded.minY, recorded.maxX, recorded.maxY};
    return true;
}

bool AppendDevicePath(cairo_t* cr, const GraphicsPath& path, const Matrix& device, double shift,
                      DeviceBounds* bounds = nullptr) {
    return AppendDevicePath(cr, RunOf(path), device, shift, bounds);
}

// Tells a target that tracks ink the pixels figures may touch: their box, widened by reach
// (a stroke's half pen and more) and a pixel of smoothing.
void NoteFigures(CairoTarget& target, const DeviceBounds& b, double reach) {
    const double r = reach + 1;
    target.NoteInk(std::floor(b.minX - r), std::floor(b.minY - r), std::ceil(b.maxX + r), std::ceil(b.maxY + r));
}

void ApplyCommon(cairo_t* cr, const DrawContext& context) {
    double shift = CentreShift(context);
    for (const GraphicsPath& clip : context.clip) {
        cairo_new_path(cr);
        if (!AppendDevicePath(cr, clip, Matrix(), shift)) cairo_new_path(cr); // a broken clip hides everything
        cairo_set_fill_rule(cr, clip.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); // clip regions are whole pixels
        cairo_clip(cr);
    }
    cairo_new_path(cr);
    cairo_set_operator(cr, context.compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, context.AntiAliased() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

bool SameFigures(const std::vector<GraphicsPath>& a, const std::vector<GraphicsPath>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& p = a[i].Points();
        const auto& q = b[i].Points();
        if (a[i].GetFillMode() != b[i].GetFillMode() || a[i].Types() != b[i].Types() || p.size() != q.size()) return false;
        for (size_t j = 0; j < p.size(); ++j) {
            if (!(p[j].X == q[j].X && p[j].Y == q[j].Y)) return false;
        }
    }
    return true;
}

// The pixels the context's clip leaves when Cairo holds it as one rectangle (as it does for a
// rectangle on whole pixels); false for any other clip. Asking Cairo costs a context, and a
// repaint draws hundreds of figures under one clip, so the last answer is kept.
bool ClipBox(CairoTarget& target, const DrawContext& context, PixelBox* box) {
    if (context.clip.empty()) return true;
    struct Answer {
        std::vector<GraphicsPath> clip;
        double shift = 0;
        bool one = false;
        PixelBox box;
    };
    thread_local Answer last;
    const double shift = CentreShift(context);
    if (last.shift == shift && !last.clip.empty() && SameFigures(last.clip, context.clip)) {
        if (last.one) *box = last.box;
        return last.one;
    }
    cairo_t* cr = target.Begin();
    if (cr == nullptr) return false;
    ApplyCommon(cr, context);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    Answer answer{context.clip, shift, list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1, {}};
    if (answer.one) {
        const cairo_rectangle_t& r = list->rectangles[0];
        answer.box = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                      static_cast<int>(r.y + r.height)};
    }
    cairo_rectangle_list_destroy(list);
    target.End(cr);
    last = std::move(answer);
    if (last.one) *box = last.box;
    return last.one;
}

// Draws through the kept coverage when the drawing is one whose pixels it reproduces:
// smoothed, an opaque colour laid OVER an RGB bitmap, clipped to whole-pixel rectangles at
// most. False when the caller must draw as usual.
template <class P>
bool DrawCovered(CairoTarget& target, const DrawContext& context, const Color& color, const FigureRun<P>& run,
                 CoveragePaint paint, int margin, const std::function<void(cairo_t*)>& setUp) {
    if (!context.AntiAliased() || context.compositing != CompositingModeSourceOver || color.GetA() != 255) return false;
    if (run.count == 0 || !Finite(context.device)) return false;
    const double shift = CentreShift(context);
    cairo_surface_t* surface = target.RgbSurface();
    if (surface == nullptr) return false;
    PixelBox clip{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    if (!ClipBox(target, context, &clip)) return false;
    thread_local DevicePath path;
    if (!RecordDevicePath(run, context.device, shift, path)) return false;
    if (target.TracksInk()) NoteFigures(target, {path.minX, path.minY, path.maxX, path.maxY}, margin);
    // Figures wholly outside the clip or the surface draw nothing, and need no coverage.
    const double reach = margin + 1.0;
    if (path.maxX + reach < std::max(clip.x0, 0) || path.maxY + reach < std::max(clip.y0, 0) ||
        path.minX - reach >= std::min(clip.x1, cairo_image_surface_get_width(surface)) ||
        path.minY - reach >= std::min(clip.y1, cairo_image_surface_get_height(surface))) {
        return true;
    }
    const uint32_t pixel = 0xFF000000u | (uint32_t(color.GetR()) << 16) | (uint32_t(color.GetG()) << 8) | color.GetB();
    return DrawWithCoverage(surface, clip, path, paint, margin, pixel, setUp);
}

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

Color BrushColor(const Brush& brush) {
    if (brush.GetType() == BrushTypeSolidColor) return static_cast<const SolidBrush&>(brush).color();
    return Color(0);
}

cairo_matrix_t ToCairo(const Matrix& m, bool linearOnly) {
    auto e = m.Elements();
    cairo_matrix_t out;
    cairo_matrix_init(&out, e[0], e[1], e[2], e[3], linearOnly ? 0 : e[4], linearOnly ? 0 : e[5]);
    return out;
}

bool Invertible(const cairo_matrix_t& m) {
    double det = m.xx * m.yy - m.xy * m.yx;
    return std::isfinite(det) && std::fabs(det) > 1e-12;
}

cairo_line_cap_t CapOf(LineCap cap) {
    switch (cap) {
    case LineCapSquare: return CAIRO_LINE_CAP_SQUARE;
    case LineCapRound: return CAIRO_LINE_CAP_ROUND;
    default: return CAIRO_LINE_CAP_BUTT;
    }
}

cairo_line_join_t JoinOf(LineJoin join) {
    switch (join) {
    case LineJoinBevel: return CAIRO_LINE_JOIN_BEVEL;
    case LineJoinRound: return CAIRO_LINE_JOIN_ROUND;
    default: return CAIRO_LINE_JOIN_MITER;
    }
}

// Line width, dashes, caps and joins (not the colour), with the pen's width in world units (or one device
// pixel when it would be thinner). The path must already be in device coordinates.
void ApplyPen(cairo_t* cr, const DrawContext& context, const Pen& pen) {
    cairo_matrix_t linear = ToCairo(context.device, true);
    double scale = std::sqrt(std::fabs(linear.xx * linear.yy - linear.xy * linear.yx));
    double width = pen.GetWidth();
    bool thin = !(width * scale >= 1.0) || !Invertible(linear);
    if (thin) {
        cairo_identity_matrix(cr);
        width = 1.0;
    } else {
        cairo_set_matrix(cr, &linear);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CapOf(pen.GetStartCap()));
    cairo_set_line_join(cr, JoinOf(pen.GetLineJoin()));
    cairo_set_miter_limit(cr, pen.GetMiterLimit());
    std::vector<float> lengths = pen.DashLengths();
    std::vector<double> dashes;
    double sum = 0;
    for (float v : lengths) {
        dashes.push_back(double(v) * width);
        sum += dashes.back();
    }
    // Cairo refuses (for good) a dash array that adds up to 0; such a pen draws solid.
    if (!dashes.empty() && sum > 0 && std::isfinite(sum))
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), pen.GetDashOffset() * width);
}

// Inset pens stay inside rectangles and ellipses: the figure shrinks by half the pen.
RectF InsetFor(const Pen& pen, const RectF& rect) {
    if (pen.GetAlignment() != PenAlignmentInset) return rect;
    float half = pen.GetWidth() / 2;
    if (rect.Width <= pen.GetWidth() || rect.Height <= pen.GetWidth()) return rect;
    return RectF(rect.X + half, rect.Y + half, rect.Width - 2 * half, rect.Height - 2 * half);
}

// Curves that Cairo flattens count as curves even where they come out straight.
bool HasCurves(const uint8_t* types, int count) {
    return std::any_of(types, types + count, [](uint8_t type) {
        return (type & PathPointTypePathTypeMask) == PathPointTypeBezier;
    });
}

// Black or white by luminance, as the one-bit conversions see them.
bool IsDark(const Color& c) { return (299 * c.GetR() + 587 * c.GetG() + 114 * c.GetB()) / 1000 < 128; }

} // namespace

void CairoTarget::SetSource(cairo_t* cr, const Color& color) { SetColor(cr, color); }

// ---- ink canvas ----

CairoInkTarget::CairoInkTarget(InkCanvas* canvas) : canvas_(canvas) {}

cairo_t* CairoInkTarget::Begin() {
    cairo_surface_t* surface = InkCanvasAccess::DrawingSurface(*canvas_);
    return surface == nullptr ? nullptr : cairo_create(surface);
}

void CairoInkTarget::End(cairo_t* cr) {
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

bool CairoInkTarget::ClearDirect(const Color& color) {
    if (canvas_->Width() == 0) return false;
    // Clearing a bitmap without alpha stores the colour as it is, whatever its alpha.
    const uint8_t ink = IsDark(color) ? 0xFF : 0x00;
    for (int y = 0; y < canvas_->Height(); ++y) std::memset(canvas_->Row(y), ink, size_t(canvas_->Width()));
    return true;
}

// On white paper, black laid over with coverage c leaves 255 - c in every channel of a
// bitmap, which is ink added OVER; white takes ink away (DEST_OUT). A colour copied in
// (SOURCE) replaces the pixel: black becomes full ink, white as much ink as it lacks alpha.
void CairoInkTarget::SetSource(cairo_t* cr, const Color& color) {
    const double alpha = color.GetA() / 255.0;
    const bool dark = IsDark(color);
    if (cairo_get_operator(cr) == CAIRO_OPERATOR_SOURCE) {
        cairo_set_source_rgba(cr, 0, 0, 0, dark ? 1.0 : 1.0 - alpha);
        return;
    }
    cairo_set_operator(cr, dark ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
}

// ---- backend ----

CairoBackend::CairoBackend(std::unique_ptr<CairoTarget> target) : target_(std::move(target)) {}

std::unique_ptr<CairoBackend> CairoBackend::ForInkCanvas(InkCanvas* canvas) {
    if (canvas == nullptr || canvas->Width() == 0) return nullptr;
    return std::make_unique<CairoBackend>(std::make_unique<CairoInkTarget>(canvas));
}

std::unique_ptr<CairoBackend> CairoBackend::ForBitmap(Bitmap* bitmap, Status* status) {
    *status = InvalidParameter;
    if (bitmap == nullptr || bitmap->GetWidth() == 0) return nullptr;
    if (bitmap->GetPixelFormat() == PixelFormat1bppIndexed) return nullptr;
    if (BitmapAccess::Locked(*bitmap)) {
        *status = WrongState;
        return nullptr;
    }
    *status = Ok;
    return std::make_unique<CairoBackend>(std::make_unique<CairoBitmapTarget>(bitmap));
}

namespace {

// Pixels a stroke may reach beyond its figures: half the pen as drawn, as far as a miter
// or a square cap may take it, a pixel of smoothing and one to spare.
double StrokeReach(const DrawContext& context, const Pen& pen) {
    const cairo_matrix_t linear = ToCairo(context.device, true);
    const double stretch = std::max(std::fabs(linear.xx) + std::fabs(linear.xy), std::fabs(linear.yx) + std::fabs(linear.yy));
    const double drawn = std::max(1.0, double(pen.GetWidth()) * stretch);
    return drawn / 2 * std::max(1.5, double(pen.GetMiterLimit())) + 2;
}

int StrokeMargin(const DrawContext& context, const Pen& pen) {
    const double reach = StrokeReach(context, pen);
    return reach < 64 ? static_cast<int>(std::ceil(reach)) : -1;
}

} // namespace

Status CairoBackend::Stroke(const DrawContext& context, const Pen& pen, const GraphicsPath& path) {
    if (path.GetPointCount() == 0) return Ok;
    if (!Finite(context.device)) return InvalidParameter;
    if (const int margin = StrokeMargin(context, pen); margin >= 0 &&
        DrawCovered(*target_, context, pen.color(), RunOf(path), CoveragePaint::kStroke, margin,
                    [&](cairo_t* cr) { ApplyPen(cr, context, pen); })) {
        return Ok;
    }
    Session session(*target_);
    cairo_t* cr = session.cr();
    if (cr == nullptr) return WrongState;
    ApplyCommon(cr, context);
    DeviceBounds bounds;
    if (!AppendDevicePath(cr, path, context.device, CentreShift(context), &bounds)) {
        cairo_new_path(cr);
        return InvalidParameter;
    }
    if (target_->TracksInk()) NoteFigures(*target_, bounds, StrokeReach(context, pen));
    ApplyPen(cr, context, pen);
    target_->SetSource(cr, pen.color());
    cairo_stroke(cr);
    return session.Result();
}

namespace {

template <class P>
Status FillFigures(CairoTarget& target, const DrawContext& context, const Brush& brush, const FigureRun<P>& run) {
    if (run.count == 0) return Ok;
    if (!Finite(context.device)) return InvalidParameter;
    const cairo_fill_rule_t rule = run.fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
    if (DrawCovered(target, context, BrushColor(brush), run, CoveragePaint::kFill, 1,
                    [rule](cairo_t* cr) { cairo_set_fill_rule(cr, rule); })) {
        return Ok;
    }
    Session session(target);
    cairo_t* cr = session.cr();
    if (cr == nullptr) return WrongState;
    ApplyCommon(cr, context);
    DeviceBounds bounds;
    if (!AppendDevicePath(cr, run, context.device, CentreShift(context), &bounds)) {
        cairo_new_path(cr);
        return InvalidParameter;
    }
    if (target.TracksInk()) NoteFigures(target, bounds, 0);
    cairo_set_fill_rule(cr, run.fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    target.SetSource(cr, BrushColor(brush));
    if (context.AntiAliased() || !FillAliased(cr, HasCurves(run.types, run.count))) cairo_fill(cr);
    return session.Result();
}

// Figures a path could not hold (a coordinate beyond float range) draw nothing.
bool Storable(const text::PathData& figures) {
    return std::all_of(figures.points.begin(), figures.points.end(),
                       [](const text::Point2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

} // namespace

Status CairoBackend::Fill(const DrawContext& context, const Brush& brush, const GraphicsPath& path) {
    return FillFigures(*target_, context, brush, RunOf(path));
}

Status CairoBackend::Clear(const DrawContext& context, const Color& color) {
    if (context.clip.empty() && target_->ClearDirect(color)) return Ok;
    Session session(*target_);
    cairo_t* cr = session.cr();
    if (cr == nullptr) return WrongState;
    ApplyCommon(cr, context);
    if (target_->TracksInk()) target_->NoteInk(-INFINITY, -INFINITY, INFINITY, INFINITY);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    target_->SetSource(cr, color);
    cairo_paint(cr);
    return session.Result();
}

Status CairoBackend::DrawLine(const DrawContext& context, const Pen& pen, const PointF& a, const PointF& b) {
    GraphicsPath path;
    path.AddLine(a, b);
    return Stroke(context, pen, path);
}

Status CairoBackend::DrawLines(const DrawContext& context, const Pen& pen, const PointF* points, int count) {
    GraphicsPath path;
    if (Status s = path.AddLines(points, count); s != Ok) return s;
    return Stroke(context, pen, path);
}

Status CairoBackend::DrawRectangle(const DrawContext& context, const Pen& pen, const RectF& rect) {
    GraphicsPath path;
    path.AddRectangle(InsetFor(pen, rect));
    return Stroke(context, pen, path);
}

Status CairoBackend::FillRectangle(const DrawContext& context, const Brush& brush, const RectF& rect) {
    GraphicsPath path;
    path.AddRectangle(rect);
    return Fill(context, brush, path);
}

Status CairoBackend::DrawEllipse(const DrawContext& context, const Pen& pen, const RectF& rect) {
    GraphicsPath path;
    path.AddEllipse(InsetFor(pen, rect));
    return Stroke(context, pen, path);
}

Status CairoBackend::FillEllipse(const DrawContext& context, const Brush& brush, const RectF& rect) {
    GraphicsPath path;
    path.AddEllipse(rect);
    return Fill(context, brush, path);
}

Status CairoBackend::DrawPolygon(const DrawContext& context, const Pen& pen, const PointF* points, int count) {
    GraphicsPath path;
    if (count == 2) {
        path.AddLines(points, count);
        path.CloseFigure();
    } else if (Status s = path.AddPolygon(points, count); s != Ok) {
        return s;
    }
    return Stroke(context, pen, path);
}

Status CairoBackend::FillPolygon(const DrawContext& context, const Brush& brush, const PointF* points, int count,
                                 FillMode fillMode) {
    if (count < 3) return Ok; // two points enclose nothing
    GraphicsPath path(fillMode);
    if (Status s = path.AddPolygon(points, count); s != Ok) return s;
    return Fill(context, brush, path);
}

Status CairoBackend::DrawArc(const DrawContext& context, const Pen& pen, const RectF& rect, float startAngle,
                             float sweepAngle) {
    GraphicsPath path;
    if (Status s = path.AddArc(rect, startAngle, sweepAngle); s != Ok) return s;
    return Stroke(context, pen, path);
}

Status CairoBackend::DrawPath(const DrawContext& context, const Pen& pen, const GraphicsPath& path) {
    return Stroke(context, pen, path);
}

Status CairoBackend::FillPath(const DrawContext& context, const Brush& brush, const GraphicsPath& path) {
    return Fill(context, brush, path);
}

namespace {

// The device pixels a destination covers when it is a rectangle on whole pixels; false
// for any other.
bool WholePixelBox(const cairo_matrix_t& device, const RectF& destination, PixelBox* box) {
    if (device.xy != 0 || device.yx != 0) return false;
    double x0 = destination.X, y0 = destination.Y;
    double x1 = double(destination.X) + destination.Width, y1 = double(destination.Y) + destination.Height;
    cairo_matrix_transform_point(&device, &x0, &y0);
    cairo_matrix_transform_point(&device, &x1, &y1);
    for (const double v : {x0, y0, x1, y1}) {
        if (!(std::fabs(v) < 1e8) || v != std::floor(v)) return false;
    }
    *box = {static_cast<int>(std::min(x0, x1)), static_cast<int>(std::min(y0, y1)), static_cast<int>(std::max(x0, x1)),
            static_cast<int>(std::max(y0, y1))};
    return true;
}

// Draws a picture through the kept pictures when its pixels are ones they reproduce: laid
// OVER an RGB bitmap on a rectangle of whole pixels inside the clip. False when the
// caller must draw as usual.
bool DrawKeptPicture(CairoTarget& target, const DrawContext& context, const cairo_matrix_t& device,
                     const RectF& destination, cairo_pattern_t* pattern, const std::function<void(cairo_t*)>& fill) {
    if (context.compositing != CompositingModeSourceOver) return false;
    cairo_surface_t* source = nullptr;
    if (cairo_pattern_get_surface(pattern, &source) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_t* surface = target.RgbSurface();
    if (surface == nullptr) return false;
    PixelBox box;
    if (!WholePixelBox(device, destination, &box)) return false;
    PixelBox clip{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    if (!ClipBox(target, context, &clip)) return false;
    cairo_matrix_t toSource;
    cairo_pattern_get_matrix(pattern, &toSource);
    const std::vector<double> state = {toSource.xx, toSource.yx, toSource.xy, toSource.yy, toSource.x0, toSource.y0,
                                       device.xx, device.yx, device.xy, device.yy, device.x0, device.y0,
                                       destination.X, destination.Y, destination.Width, destination.Height,
                                       double(cairo_pattern_get_filter(pattern)),
                                       double(cairo_pattern_get_extend(pattern)),
                                       context.AntiAliased() ? 1.0 : 0.0};
    const bool antialiased = context.AntiAliased();
    if (target.TracksInk()) target.NoteInk(box.x0, box.y0, box.x1, box.y1);
    return DrawWithKeptPicture(surface, clip, box, source, state, [&](cairo_t* cr) {
        cairo_set_antialias(cr, antialiased ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        fill(cr);
    });
}

} // namespace

Status CairoBackend::DrawImage(const DrawContext& context, const Bitmap& image, const RectF& destination,
                               const RectF& source) {
    if (!target_->DrawsPictures()) return NotImplemented;
    PixelFrame* frame = BitmapAccess::Frame(image);
    if (frame == nullptr) return InvalidParameter;
    if (BitmapAccess::Locked(image)) return WrongState;
    if (destination.Width == 0 || destination.Height == 0) return Ok;
    if (!Finite(context.device)) return InvalidParameter;
    cairo_matrix_t device = ToCairo(context.device, false);
    if (!Invertible(device)) return Ok; // squashed to nothing
    // Pattern space (source pixels) from user space (world units of the destination).
    double sx = source.Width / destination.Width, sy = source.Height / destination.Height;
    cairo_matrix_t toSource;
    cairo_matrix_init(&toSource, sx, 0, 0, sy, source.X - destination.X * sx, source.Y - destination.Y * sy);
    bool usable = std::isfinite(toSource.x0) && std::isfinite(toSource.y0) && Invertible(toSource);
    if (!usable) return InvalidParameter;

    cairo_surface_t* surface = frame->SourceSurface();
    if (surface == nullptr) return OutOfMemory;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);
    cairo_pattern_set_matrix(pattern, &toSource);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    switch (context.interpolation) {
    case InterpolationModeNearestNeighbor: cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST); break;
    case InterpolationModeHighQuality:
    case InterpolationModeHighQualityBicubic:
    case InterpolationModeBicubic: cairo_pattern_set_filter(pattern, CAIRO_FILTER_BEST); break;
    default: cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD); break;
    }

    if (target_->TracksInk()) {
        DeviceBounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
        const double xs[] = {destination.X, double(destination.X) + destination.Width};
        const double ys[] = {destination.Y, double(destination.Y) + destination.Height};
        for (double x : xs) {
            for (double y : ys) {
                double dx = x, dy = y;
                cairo_matrix_transform_point(&device, &dx, &dy);
                b = {std::min(b.minX, dx), std::min(b.minY, dy), std::max(b.maxX, dx), std::max(b.maxY, dy)};
            }
        }
        NoteFigures(*target_, b, 0);
    }
    // Images land on whole pixels: the destination rectangle is not moved to pixel centres.
    auto fill = [&](cairo_t* cr) {
        cairo_set_matrix(cr, &device);
        cairo_rectangle(cr, destination.X, destination.Y, destination.Width, destination.Height);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
    };
    if (DrawKeptPicture(*target_, context, device, destination, pattern, fill)) {
        cairo_pattern_destroy(pattern);
        return Ok;
    }
    Session session(*target_);
    cairo_t* cr = session.cr();
    if (cr == nullptr) {
        cairo_pattern_destroy(pattern);
        return WrongState;
    }
    ApplyCommon(cr, context);
    fill(cr);
    cairo_pattern_destroy(pattern);
    return session.Result();
}

namespace {

// The pixels an ink canvas's drawing is clipped to, when the clip is one rectangle. Cairo
// is asked once for a clip on a canvas of a size; the answer is kept for the next string.
bool InkClipBox(CairoTarget& target, const DrawContext& context, const InkCanvas& canvas, InkClip* box) {
    *box = InkClip{0, 0, canvas.Width(), canvas.Height()};
    if (context.clip.empty()) return true;
    struct Answer {
        std::vector<GraphicsPath> clip;
        double shift = 0;
        int width = 0, height = 0;
        bool one = false;
        InkClip box;
    };
    thread_local Answer last;
    const double shift = CentreShift(context);
    if (last.shift == shift && last.width == canvas.Width() && last.height == canvas.Height() && !last.clip.empty() &&
        SameFigures(last.clip, context.clip)) {
        if (last.one) *box = last.box;
        return last.one;
    }
    cairo_t* cr = target.Begin();
    if (cr == nullptr) return false;
    ApplyCommon(cr, context);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    Answer answer{context.clip, shift, canvas.Width(), canvas.Height(),
                  list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= 1, {}};
    if (answer.one && list->num_rectangles == 1) {
        const cairo_rectangle_t& r = list->rectangles[0];
        answer.box = {int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.x + r.width)),
                      int(std::ceil(r.y + r.height))};
        // Whole pixels only: a clip with a partial pixel is drawn as usual.
        answer.one = answer.box.x0 == r.x && answer.box.y0 == r.y && answer.box.x1 == r.x + r.width &&
                     answer.box.y1 == r.y + r.height;
    }
    cairo_rectangle_list_destroy(list);
    target.End(cr);
    last = std::move(answer);
    if (last.one) *box = last.box;
    return last.one;
}

// The part of the world a drawing under the context can show: the extents of the clip Cairo
// holds (the surface, a window's clip, the context's clip figures), a pixel wider on every
// side, taken back through the device transform. The device box goes to device. False when
// it cannot be told.
bool ShownWorldArea(CairoTarget& target, const DrawContext& context, text::ShownArea* area, RectF* device) {
    Matrix toWorld = context.device;
    if (!Finite(toWorld) || toWorld.Invert() != Ok) return false;
    cairo_t* cr = target.Begin();
    if (cr == nullptr) return false;
    ApplyCommon(cr, context);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    target.End(cr);
    // Device pixels hold the world's points moved by the shift.
    const double shift = CentreShift(context);
    const RectF box(float(x1 - shift - 1), float(y1 - shift - 1), float(x2 - x1 + 2), float(y2 - y1 + 2));
    if (!std::isfinite(box.X) || !std::isfinite(box.Y) || !std::isfinite(box.Width) || !std::isfinite(box.Height))
        return false;
    const PointF corners[] = {toWorld.Apply(PointF(box.X, box.Y)), toWorld.Apply(PointF(box.GetRight(), box.Y)),
                              toWorld.Apply(PointF(box.X, box.GetBottom())),
                              toWorld.Apply(PointF(box.GetRight(), box.GetBottom()))};
    *area = {corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const PointF& p : corners) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
        area->left = std::min(area->left, p.X), area->right = std::max(area->right, p.X);
        area->top = std::min(area->top, p.Y), area->bottom = std::max(area->bottom, p.Y);
    }
    *device = box;
    return true;
}

// A figure without area and with a slanted edge, above the device box: it keeps a fill
// whose other figures are all level and upright from being rasterised as boxes, and draws
// nothing, as nothing above the clip does.
void AppendSlantedNothing(const DrawContext& context, const RectF& device, text::PathData& out) {
    Matrix toWorld = context.device;
    if (toWorld.Invert() != Ok) return;
    const PointF a = toWorld.Apply(PointF(device.X + 0.25f, device.Y - 3.0f));
    const PointF b = toWorld.Apply(PointF(device.X + 0.75f, device.Y - 2.0f));
    out.Start({a.X, a.Y});
    out.Line({b.X, b.Y});
    out.Close();
}

// Text on an ink canvas from kept glyph coverage: smoothed, opaque black laid OVER, moved
// by a translation only, clipped to a rectangle of whole pixels at most. False when the
// caller must fill the outlines as usual.
bool InkFromGlyphs(CairoTarget& target, const DrawContext& context, const std::wstring& text, const Font& font,
                   const RectF& layout, const StringFormat* format, const Brush& brush) {
    InkCanvas* canvas = target.Ink();
    if (canvas == nullptr || canvas->Width() == 0 || !KeepsGlyphCoverage()) return false;
    if (context.compositing != CompositingModeSourceOver || brush.GetType() != BrushTypeSolidColor) return false;
    const Color color = BrushColor(brush);
    if (color.GetA() != 255 || !IsDark(color)) return false;
    const auto e = context.device.Elements();
    if (e[0] != 1.0f || e[1] != 0.0f || e[2] != 0.0f || e[3] != 1.0f || !std::isfinite(e[4]) || !std::isfinite(e[5]))
        return false;
    InkClip clip;
    if (!InkClipBox(target, context, *canvas, &clip)) return false;
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return true; // clipped away
    const double shift = CentreShift(context);
    return InkStringGlyphs(*canvas, clip, text, font, layout, format, context, double(e[4]) + shift,
                           double(e[5]) + shift);
}

} // namespace

Status CairoBackend::DrawString(const DrawContext& context, const std::wstring& text, const Font& font,
                                const RectF& layout, const StringFormat* format, const Brush& brush) {
    bool aliasedText = context.textRendering == TextRenderingHintSingleBitPerPixel ||
                       context.textRendering == TextRenderingHintSingleBitPerPixelGridFit;
    if (!aliasedText && InkFromGlyphs(*target_, context, text, font, layout, format, brush)) return Ok;
    // Filled straight from the text engine's figures, without building a path. A long text
    // brings only the glyphs the clip can show.
    text::ShownArea area;
    RectF device;
    const bool culls = text.size() > text::kKeptBeside && ShownWorldArea(*target_, context, &area, &device);
    text::LeftOut leftOut;
    text::PathData& outline = FigureBuffer();
    if (Status s = OutlineString(outline, text, font, layout, format, context, culls ? &area : nullptr, &leftOut); s != Ok)
        return s;
    if (leftOut.slanted) AppendSlantedNothing(context, device, outline);
    if (leftOut.glyphs > 0 && target_->TracksInk()) target_->NoteLeftOut();
    DrawContext textContext = context;
    textContext.smoothing = aliasedText ? SmoothingModeNone : SmoothingModeAntiAlias;
    const Status drawn = Storable(outline) ? FillFigures(*target_, textContext, brush, RunOf(outline, FillModeWinding)) : Ok;
    ReleaseIfLarge(outline);
    return drawn;
}

namespace {

// The RGB image surface a context draws on, with the rectangles of whole pixels its clip
// leaves, when it draws there pixel for pixel (identity matrix, no device offset); null
// for any other surface or clip.
cairo_surface_t* RgbPixels(cairo_t* cr, std::vector<PixelBox>* clip) {
    cairo_surface_t* surface = cairo_get_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
        return nullptr;
    }
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (offsetX != 0 || offsetY != 0 || m.xx != 1 || m.yx != 0 || m.xy != 0 || m.yy != 1 || m.x0 != 0 || m.y0 != 0)
        return nullptr;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    bool whole = list->status == CAIRO_STATUS_SUCCESS;
    clip->clear();
    for (int i = 0; whole && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        const PixelBox box{int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height)};
        whole = box.x0 == r.x && box.y0 == r.y && box.x1 == r.x + r.width && box.y1 == r.y + r.height;
        clip->push_back(box);
    }
    cairo_rectangle_list_destroy(list);
    return whole ? surface : nullptr;
}

} // namespace

namespace {

// The runs of a layer laid straight into an RGB surface at (x, y), within the clip.
void LayRuns(cairo_surface_t* surface, const PixelBox& clip, const DrawingLayer& layer, int x, int y) {
    const int x0 = std::max(clip.x0, 0);
    const int y0 = std::max(clip.y0, 0);
    const int x1 = std::min(clip.x1, cairo_image_surface_get_width(surface));
    const int y1 = std::min(clip.y1, cairo_image_surface_get_height(surface));
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint32_t* pixels = layer.Pixels().data();
    for (const DrawingLayer::Run& run : layer.Runs()) {
        const int64_t row = int64_t(y) + run.y;
        if (row < y0 || row >= y1) continue;
        const int64_t from = std::max<int64_t>(int64_t(x) + run.x0, x0);
        const int64_t to = std::min<int64_t>(int64_t(x) + run.x1, x1);
        if (from >= to) continue;
        auto* target = reinterpret_cast<uint32_t*>(data + size_t(row) * size_t(stride)) + from;
        const uint32_t* source = pixels + run.offset + (from - (int64_t(x) + run.x0));
        if (run.opaque) {
            std::memcpy(target, source, size_t(to - from) * sizeof(uint32_t));
        } else {
            BlendPremultipliedRow(target, source, int(to - from));
        }
    }
}

// The layer as a whole image of its bounds, for Cairo to composite.
cairo_surface_t* LayerImage(const DrawingLayer& layer) {
    const Rect& box = layer.Bounds();
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width, box.Height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (const DrawingLayer::Run& run : layer.Runs()) {
        std::memcpy(data + size_t(run.y) * size_t(stride) + size_t(run.x0) * 4, layer.Pixels().data() + run.offset,
                    size_t(run.x1 - run.x0) * sizeof(uint32_t));
    }
    cairo_surface_mark_dirty(image);
    return image;
}

} // namespace

// On an RGB surface the layers are laid down with Cairo's own blend, so a layer of figures
// that do not overlap leaves exactly the pixels drawing them there would; elsewhere Cairo
// composites them.
Status CairoBackend::DrawLayers(const DrawContext& context, const DrawingLayer* const* layers, size_t count) {
    if (!target_->DrawsPictures()) return NotImplemented;
    const auto m = context.device.Elements();
    const int dx = static_cast<int>(m[4]);
    const int dy = static_cast<int>(m[5]);
    Session session(*target_);
    cairo_t* cr = session.cr();
    if (cr == nullptr) return WrongState;
    ApplyCommon(cr, context);
    thread_local std::vector<PixelBox> clip;
    cairo_surface_t* rgb = context.compositing == CompositingModeSourceOver ? RgbPixels(cr, &clip) : nullptr;
    if (rgb != nullptr) cairo_surface_flush(rgb);
    for (size_t i = 0; i < count; ++i) {
        const DrawingLayer* layer = layers[i];
        if (layer == nullptr || layer->Bounds().IsEmptyArea()) continue;
        const Rect& box = layer->Bounds();
        const int x = box.X + dx;
        const int y = box.Y + dy;
        if (target_->TracksInk()) target_->NoteInk(x, y, double(x) + box.Width, double(y) + box.Height);
        if (rgb != nullptr) {
            // Each part of the clip the layer meets takes the runs inside it.
            for (const PixelBox& part : clip) {
                if (part.x0 < x + box.Width && x < part.x1 && part.y0 < y + box.Height && y < part.y1)
                    LayRuns(rgb, part, *layer, x, y);
            }
            continue;
        }
        cairo_surface_t* source = LayerImage(*layer);
        cairo_set_source_surface(cr, source, x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, x, y, box.Width, box.Height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_surface_destroy(source);
    }
    if (rgb != nullptr) cairo_surface_mark_dirty(rgb);
    return session.Result();
}

} // namespace gfx
