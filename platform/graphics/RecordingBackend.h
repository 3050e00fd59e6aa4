#pragma once
// A backend that draws nothing and logs every call: drawing calls with their paint
// (pen or brush), their coordinates and the world transform in force, and the state
// calls of the Graphics (Save, Restore, SetClip ...). Tests assert on the records or on
// their text form, for example
//   FillRectangle(brush 0xFF00FF00, 10,20,30,40)
//   DrawLine(pen 0xFF000000 2 dash 6,2,2,2,2, 0,0,10,0) @ [0,1,-1,0,5,5]
// where the part after "@" (the world transform, m11,m12,m21,m22,dx,dy) appears only when
// the transform is not the identity.

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsBackend.h"
#include "platform/graphics/StringFormat.h"

namespace gfx {

struct DrawRecord {
    enum class Kind { Draw, State };
    Kind kind = Kind::Draw;
    std::string op;             // "FillRectangle", "DrawPath", "Save", "SetClip" ...
    std::string paint;          // "brush 0xFF00FF00", "pen 0xFF000000 2 dash 6,2", empty for none
    std::vector<float> values;  // coordinates in call order (paths: their bounds)
    Matrix transform;           // world transform in force
    Color color;                // pen or brush colour, clear colour
    float penWidth = 0;
    DashStyle dashStyle = DashStyleSolid;
    std::vector<float> dashPattern; // custom dash entries as set on the pen
    FillMode fillMode = FillModeAlternate;
    SmoothingMode smoothing = SmoothingModeNone;
    std::shared_ptr<const GraphicsPath> path; // a copy of a drawn path
    const Bitmap* image = nullptr;            // a drawn image (not owned)
    std::wstring text;                        // a drawn string
    // DrawString: the font and format it was given, so tests can check how text is set.
    struct TextSettings {
        std::wstring family;      // the family's name as the font holds it
        float emSize = 0;         // in the font's unit
        float lineSpacing = 0;    // in the font's unit
        int style = 0;            // FontStyle bits
        Unit unit = UnitPixel;
        bool hasFormat = false;   // false: drawn with the default format
        int formatFlags = 0;
        StringAlignment alignment = StringAlignmentNear;
        StringAlignment lineAlignment = StringAlignmentNear;
    };
    TextSettings textSettings;
    std::string detail;                       // state calls: their arguments as text

    // "Op(paint, v1,v2,...)" plus " @ [transform]" when the transform is not the identity.
    std::string ToString() const;
};

class RecordingBackend : public GraphicsBackend {
public:
    explicit RecordingBackend(float dpiX = 96.0f, float dpiY = 96.0f) : dpiX_(dpiX), dpiY_(dpiY) {}

    float DpiX() const override { return dpiX_; }
    float DpiY() const override { return dpiY_; }

    const std::vector<DrawRecord>& Records() const { return records_; }
    // Only the drawing calls, state calls left out.
    std::vector<DrawRecord> DrawCalls() const;
    // One ToString line per record (drawing calls only when drawOnly).
    std::vector<std::string> Lines(bool drawOnly = true) const;
    std::string Text(bool drawOnly = true) const;
    void ClearLog() { records_.clear(); }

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
    bool LogsState() const override { return true; }
    void NoteState(const DrawContext& context, const std::string& call) override;

private:
    DrawRecord& Add(const DrawContext& context, const char* op);
    DrawRecord& AddPen(const DrawContext& context, const char* op, const Pen& pen);
    DrawRecord& AddBrush(const DrawContext& context, const char* op, const Brush& brush);

    float dpiX_;
    float dpiY_;
    std::vector<DrawRecord> records_;
};

// A Graphics drawing into a recording backend, with the backend's log at hand.
class RecordingGraphics {
public:
    RecordingGraphics() : RecordingGraphics(std::make_unique<RecordingBackend>()) {}
    Graphics* graphics() { return &graphics_; }
    std::vector<std::string> Lines() const { return log_->Lines(); }
    std::vector<std::string> AllLines() const { return log_->Lines(false); }
    std::vector<DrawRecord> Calls() const { return log_->DrawCalls(); }

private:
    explicit RecordingGraphics(std::unique_ptr<RecordingBackend> backend)
        : log_(backend.get()), graphics_(std::move(backend)) {}
    RecordingBackend* log_;
    Graphics graphics_;
};

} // namespace gfx
