#pragma once
// The backend that really draws, with Cairo. It draws on a target: a bitmap now; a window
// or a print job later, each through a cairo context that its owner provides
// (CairoContextTarget), so callers only ever see Graphics.
//
// Only platform code includes this header.

#include <cairo.h>

#include <memory>

#include "platform/graphics/GraphicsBackend.h"

namespace gfx {

class Bitmap;
class InkCanvas;

// Where the drawing lands. Begin hands out a context for one drawing call with the
// identity matrix in device pixels; End finishes that call.
class CairoTarget {
public:
    virtual ~CairoTarget() = default;
    virtual cairo_t* Begin() = 0;
    virtual void End(cairo_t* cr) = 0;
    virtual float DpiX() const = 0;
    virtual float DpiY() const = 0;
    // Clear without a clip may write the pixels directly (exact colours, alpha included).
    virtual bool ClearDirect(const Color& color) { return false; }
    // Makes the colour the source of the next drawing; called after the operator is set.
    virtual void SetSource(cairo_t* cr, const Color& color);
    // Whether pictures can be drawn on it.
    virtual bool DrawsPictures() const { return true; }
    // The RGB image surface drawing lands on, for pixels written directly; null when there
    // is none.
    virtual cairo_surface_t* RgbSurface() { return nullptr; }
    // The ink canvas drawing lands on, for pixels written directly; null when there is none.
    virtual InkCanvas* Ink() { return nullptr; }
    // Whether drawing calls tell the target, before they draw, the device pixels they may
    // touch: at least [x0, x1) x [y0, y1), possibly more (NoteInk).
    virtual bool TracksInk() const { return false; }
    virtual void NoteInk(double x0, double y0, double x1, double y1) {}
    // A drawing call left out figures that lay beyond the clip, so its ink reaches further
    // than its notes say.
    virtual void NoteLeftOut() {}
};

// Draws on a bitmap (not an indexed one); the bitmap must outlive the target.
class CairoBitmapTarget : public CairoTarget {
public:
    explicit CairoBitmapTarget(Bitmap* bitmap);
    cairo_t* Begin() override;
    void End(cairo_t* cr) override;
    float DpiX() const override;
    float DpiY() const override;
    bool ClearDirect(const Color& color) override;
    cairo_surface_t* RgbSurface() override;

private:
    Bitmap* bitmap_;
};

// Draws on an ink canvas; the canvas must outlive the target. Black and white become the
// operators that add and remove ink on its one channel, which leave every byte at 255 minus
// what a white RGB bitmap's channels would hold after the same drawing.
class CairoInkTarget : public CairoTarget {
public:
    explicit CairoInkTarget(InkCanvas* canvas);
    cairo_t* Begin() override;
    void End(cairo_t* cr) override;
    // Pixel sizes as a Bitmap's, so fonts sized in pixels measure the same on both.
    float DpiX() const override { return 96.0f; }
    float DpiY() const override { return 96.0f; }
    bool ClearDirect(const Color& color) override;
    void SetSource(cairo_t* cr, const Color& color) override;
    bool DrawsPictures() const override { return false; }
    InkCanvas* Ink() override { return canvas_; }

private:
    InkCanvas* canvas_;
};

// The drawing surface over an ink canvas's pixels (A8), owned by the canvas; null for an
// empty canvas.
class InkCanvasAccess {
public:
    static cairo_surface_t* DrawingSurface(InkCanvas& canvas);
};

// Draws through a context owned elsewhere (a window's paint context, a page of a PDF or
// PostScript print job). Every call is bracketed by cairo_save/cairo_restore.
class CairoContextTarget : public CairoTarget {
public:
    CairoContextTarget(cairo_t* cr, float dpiX, float dpiY);
    cairo_t* Begin() override;
    void End(cairo_t* cr) override;
    float DpiX() const override { return dpiX_; }
    float DpiY() const override { return dpiY_; }

private:
    cairo_t* cr_;
    float dpiX_;
    float dpiY_;
};

class CairoBackend : public GraphicsBackend {
public:
    explicit CairoBackend(std::unique_ptr<CairoTarget> target);
    // A backend on a bitmap, or null with the reason in *status when it cannot be drawn on.
    static std::unique_ptr<CairoBackend> ForBitmap(Bitmap* bitmap, Status* status);
    // A backend on an ink canvas, or null when the canvas is empty.
    static std::unique_ptr<CairoBackend> ForInkCanvas(InkCanvas* canvas);

    float DpiX() const override { return target_->DpiX(); }
    float DpiY() const override { return target_->DpiY(); }

    Status Clear(const DrawContext& context, const Color& color) override;
    Status DrawLine(const DrawContext& context, const Pen& pen, const PointF& a, const PointF& b) override;
    Status DrawLines(const DrawContext& context, const Pen& pen, const PointF* points, int count) override;
    Status DrawRectangle(const DrawContext& context, const Pen& pen, const RectF& rect) override;
    Status FillRectangle(const DrawContext& context, const Brush& brush, const RectF& rect) override;
    Status DrawEllipse(const DrawContext& context, const Pen& pen, const RectF& rect) override;
    Status FillEllipse(const DrawContext& context, const Brush& brush, const RectF& rect) override;
    Status DrawPolygon(const DrawContext& context, const Pen& pen, const PointF* points, int count) override;
    Status FillPolygon(const DrawContext& context, const Brush& brush, const PointF* points, int count,
                       FillMode fillMode) override;
    Status DrawArc(const DrawContext& context, const Pen& pen, const RectF& rect, float startAngle,
                   float sweepAngle) override;
    Status DrawPath(const DrawContext& context, const Pen& pen, const GraphicsPath& path) override;
    Status FillPath(const DrawContext& context, const Brush& brush, const GraphicsPath& path) override;
    Status DrawImage(const DrawContext& context, const Bitmap& image, const RectF& destination,
                     const RectF& source) override;
    Status DrawString(const DrawContext& context, const std::wstring& text, const Font& font, const RectF& layout,
                      const StringFormat* format, const Brush& brush) override;
    bool DrawsLayers() const override { return target_->DrawsPictures(); }
    Status DrawLayers(const DrawContext& context, const DrawingLayer* const* layers, size_t count) override;

private:
    Status Stroke(const DrawContext& context, const Pen& pen, const GraphicsPath& path);
    Status Fill(const DrawContext& context, const Brush& brush, const GraphicsPath& path);

    std::unique_ptr<CairoTarget> target_;
};

} // namespace gfx
