#pragma once
// The drawing surface: transforms, modes, clipping and saved states, and the drawing
// calls in their integer and float forms. A Graphics draws on a Bitmap (through Cairo) or
// on any GraphicsBackend it is given.
//
// Defaults: aliased drawing with pixel centres on whole coordinates (a 1-pixel line at an
// integer y covers exactly one row, FillRectangle(0, 0, 2, 2) exactly four pixels), no
// transform, page unit display (= pixels), bilinear image interpolation. A failing call
// returns its status and keeps it as the last status; nothing throws.

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsBackend.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Status.h"

namespace gfx {

class Bitmap;
class Brush;
class DrawingLayer;
class Font;
class GraphicsPath;
class InkCanvas;
class Pen;
class StringFormat;

using GraphicsState = unsigned;

class Graphics {
public:
    // Draws into the bitmap, which must outlive the Graphics. A bitmap that cannot be drawn
    // on (indexed, empty, locked) gives a Graphics whose calls all fail with its status.
    explicit Graphics(Bitmap* bitmap);
    // Draws on the canvas (which must outlive the Graphics) as on a white bitmap of its
    // size; an empty canvas gives a Graphics whose calls all fail.
    explicit Graphics(InkCanvas* canvas);
    explicit Graphics(std::unique_ptr<GraphicsBackend> backend);
    static std::unique_ptr<Graphics> FromImage(Bitmap* bitmap) { return std::make_unique<Graphics>(bitmap); }
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status GetLastStatus() const;

    // Saved states hold the transforms, modes and clip. Restoring a state also drops every
    // state saved after it; an unknown token changes nothing.
    GraphicsState Save();
    Status Restore(GraphicsState state);

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    const Matrix& Transform() const { return context_.world; }
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);

    // World units become device pixels by the world transform, then the page unit
    // (display and pixel: 1 pixel; point, inch, document, millimetre by the dpi) times
    // the page scale.
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return context_.pageUnit; }
    Status SetPageScale(float scale);
    float GetPageScale() const { return context_.pageScale; }
    float GetDpiX() const { return context_.dpiX; }
    float GetDpiY() const { return context_.dpiY; }

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return context_.smoothing; }
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return context_.pixelOffset; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return context_.interpolation; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return context_.compositing; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return context_.textRendering; }
    // Kept for callers that set it; it moves no drawing (it anchors dither and hatch patterns).
    Status SetRenderingOrigin(int x, int y);
    Status GetRenderingOrigin(int* x, int* y) const;

    // The clip is kept in device pixels: a later transform does not move it. Replace and
    // Intersect are supported; the other combine modes give NotImplemented.
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const RectF& rect);
    Status IntersectClip(const Rect& rect);
    Status ResetClip();
    bool IsClipEmpty() const { return context_.clipEmpty; }

    Status Clear(const Color& color);

    Status DrawLine(const Pen* pen, int x1, int y1, int x2, int y2);
    Status DrawLine(const Pen* pen, float x1, float y1, float x2, float y2);
    Status DrawLine(const Pen* pen, const Point& a, const Point& b);
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b);
    Status DrawLines(const Pen* pen, const Point* points, int count);
    Status DrawLines(const Pen* pen, const PointF* points, int count);
    Status DrawRectangle(const Pen* pen, int x, int y, int width, int height);
    Status DrawRectangle(const Pen* pen, float x, float y, float width, float height);
    Status DrawRectangle(const Pen* pen, const Rect& rect);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status FillRectangle(const Brush* brush, int x, int y, int width, int height);
    Status FillRectangle(const Brush* brush, float x, float y, float width, float height);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status DrawEllipse(const Pen* pen, int x, int y, int width, int height);
    Status DrawEllipse(const Pen* pen, float x, float y, float width, float height);
    Status DrawEllipse(const Pen* pen, const Rect& rect);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status FillEllipse(const Brush* brush, int x, int y, int width, int height);
    Status FillEllipse(const Brush* brush, float x, float y, float width, float height);
    Status FillEllipse(const Brush* brush, const Rect& rect);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status DrawPolygon(const Pen* pen, const Point* points, int count);
    Status DrawPolygon(const Pen* pen, const PointF* points, int count);
    Status FillPolygon(const Brush* brush, const Point* points, int count, FillMode fillMode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const PointF* points, int count, FillMode fillMode = FillModeAlternate);
    Status DrawArc(const Pen* pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
    Status DrawArc(const Pen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status DrawArc(const Pen* pen, const Rect& rect, float startAngle, float sweepAngle);
    Status DrawArc(const Pen* pen, const RectF& rect, float startAngle, float sweepAngle);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status FillPath(const Brush* brush, const GraphicsPath* path);

    // At (x, y) the image keeps its physical size: its pixels are scaled by this
    // Graphics' dpi over the image's resolution (1:1 for two bitmaps of equal resolution).
    Status DrawImage(const Bitmap* image, int x, int y);
    Status DrawImage(const Bitmap* image, float x, float y);
    // The whole image stretched into the rectangle.
    Status DrawImage(const Bitmap* image, int x, int y, int width, int height);
    Status DrawImage(const Bitmap* image, float x, float y, float width, float height);
    Status DrawImage(const Bitmap* image, const Rect& destination);
    Status DrawImage(const Bitmap* image, const RectF& destination);
    // A part of the image (in srcUnit, only UnitPixel) stretched into the destination.
    Status DrawImage(const Bitmap* image, const Rect& destination, int srcX, int srcY, int srcWidth, int srcHeight,
                     Unit srcUnit);
    Status DrawImage(const Bitmap* image, const RectF& destination, float srcX, float srcY, float srcWidth,
                     float srcHeight, Unit srcUnit);

    // Layers (DrawingLayer.h) go down only where the backend lays them down and the device
    // transform is a translation by whole pixels, so their pixels meet the target's grid;
    // elsewhere DrawLayer gives NotImplemented and the caller draws as usual.
    bool CanDrawLayers() const;
    Status DrawLayer(const DrawingLayer& layer);
    // Several layers one after the other, as DrawLayer each in turn.
    Status DrawLayers(const DrawingLayer* const* layers, size_t count);

    Status DrawString(const std::wstring& text, const Font& font, const RectF& layout, const StringFormat* format,
                      const Brush& brush);
    Status DrawString(const std::wstring& text, const Font& font, const PointF& origin, const StringFormat* format,
                      const Brush& brush);
    Status MeasureString(const std::wstring& text, const Font& font, const RectF& layout, const StringFormat* format,
                         RectF* bounds, int* codepointsFitted = nullptr, int* linesFilled = nullptr) const;
    Status MeasureString(const std::wstring& text, const Font& font, const PointF& origin, const StringFormat* format,
                         RectF* bounds) const;

    // For the text layout and for backends: the full drawing state and the backend
    // (null when the Graphics could not be made).
    const DrawContext& Context() const { return context_; }
    GraphicsBackend* Backend() const { return backend_.get(); }

private:
    struct Saved {
        GraphicsState token;
        DrawContext context;
        Point renderingOrigin;
    };

    Status Record(Status status) const;
    Status Ready() const;
    void UpdateDevice();
    Status CombineClip(GraphicsPath devicePath, CombineMode mode);
    // Tells a backend that logs state calls about one; the text is only built for such a
    // backend, since drawing calls Save, Restore and the transforms for every element.
    template <class Describe>
    void Note(Describe describe) {
        if (backend_ && backend_->LogsState()) backend_->NoteState(context_, describe());
    }

    std::unique_ptr<GraphicsBackend> backend_;
    Status broken_ = Ok; // why there is no backend
    DrawContext context_;
    Point renderingOrigin_;
    std::vector<Saved> saved_;
    GraphicsState nextToken_ = 1;
    mutable Status lastStatus_ = Ok;
};

} // namespace gfx
