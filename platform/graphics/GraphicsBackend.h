#pragma once
// What a Graphics draws on. The Graphics object keeps the state (transforms, modes, clip,
// saved states) and hands every drawing call to its backend together with a DrawContext
// that says how to draw it. Backends: CairoBackend (bitmaps now; windows and print jobs
// through a cairo context) and RecordingBackend (a log of the calls for tests).

#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Status.h"

namespace gfx {

class Bitmap;
class Brush;
class DrawingLayer;
class Font;
class Pen;
class StringFormat;

struct DrawContext {
    Matrix world;  // world transform
    Matrix device; // world units to device pixels: the world transform, then the page unit and scale
    Unit pageUnit = UnitDisplay;
    float pageScale = 1.0f;
    float dpiX = 96.0f;
    float dpiY = 96.0f;
    SmoothingMode smoothing = SmoothingModeNone;
    PixelOffsetMode pixelOffset = PixelOffsetModeNone;
    InterpolationMode interpolation = InterpolationModeBilinear;
    CompositingMode compositing = CompositingModeSourceOver;
    TextRenderingHint textRendering = TextRenderingHintSystemDefault;
    // Clip figures in device pixels, each intersected with the others; none = no clip.
    std::vector<GraphicsPath> clip;
    bool clipEmpty = false; // an intersection known to be empty: nothing is drawn

    bool AntiAliased() const;
    // Pixel centres on whole coordinates (the default) rather than half-way.
    bool PixelCentresOnIntegers() const;
};

class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;

    virtual float DpiX() const { return 96.0f; }
    virtual float DpiY() const { return 96.0f; }

    virtual Status Clear(const DrawContext& context, const Color& color) = 0;
    virtual Status DrawLine(const DrawContext& context, const Pen& pen, const PointF& a, const PointF& b) = 0;
    virtual Status DrawLines(const DrawContext& context, const Pen& pen, const PointF* points, int count) = 0;
    virtual Status DrawRectangle(const DrawContext& context, const Pen& pen, const RectF& rect) = 0;
    virtual Status FillRectangle(const DrawContext& context, const Brush& brush, const RectF& rect) = 0;
    virtual Status DrawEllipse(const DrawContext& context, const Pen& pen, const RectF& rect) = 0;
    virtual Status FillEllipse(const DrawContext& context, const Brush& brush, const RectF& rect) = 0;
    virtual Status DrawPolygon(const DrawContext& context, const Pen& pen, const PointF* points, int count) = 0;
    virtual Status FillPolygon(const DrawContext& context, const Brush& brush, const PointF* points, int count,
                               FillMode fillMode) = 0;
    virtual Status DrawArc(const DrawContext& context, const Pen& pen, const RectF& rect, float startAngle,
                           float sweepAngle) = 0;
    virtual Status DrawPath(const DrawContext& context, const Pen& pen, const GraphicsPath& path) = 0;
    virtual Status FillPath(const DrawContext& context, const Brush& brush, const GraphicsPath& path) = 0;
    // source in pixels of the image's active frame
    virtual Status DrawImage(const DrawContext& context, const Bitmap& image, const RectF& destination,
                             const RectF& source) = 0;
    // origin-anchored strings come with a layout rectangle of zero size at the origin
    virtual Status DrawString(const DrawContext& context, const std::wstring& text, const Font& font,
                              const RectF& layout, const StringFormat* format, const Brush& brush) = 0;

    // Kept layers laid OVER one after the other, each at its bounds moved by the device
    // transform, which the caller has checked to be a translation by whole pixels
    // (Graphics::CanDrawLayers).
    virtual bool DrawsLayers() const { return false; }
    virtual Status DrawLayers(const DrawContext& context, const DrawingLayer* const* layers, size_t count) {
        return NotImplemented;
    }

    // State calls of the Graphics (Save, Restore, SetClip ...), for backends that log them:
    // NoteState is called only when LogsState says so.
    virtual bool LogsState() const { return false; }
    virtual void NoteState(const DrawContext& context, const std::string& call) {}
};

} // namespace gfx
