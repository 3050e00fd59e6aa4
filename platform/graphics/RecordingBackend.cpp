#include "platform/graphics/RecordingBackend.h"

#include <cmath>
#include <cstdio>

#include "base/TextConvert.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

namespace gfx {

namespace {

std::string Number(float v) {
    char buffer[48];
    if (std::isfinite(v) && std::fabs(v) < 1e9f && v == std::floor(v)) std::snprintf(buffer, sizeof buffer, "%.0f", double(v));
    else std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

std::string Join(const std::vector<float>& values) {
    std::string out;
    for (float v : values) {
        if (!out.empty()) out += ",";
        out += Number(v);
    }
    return out;
}

std::string Hex(ARGB value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", value);
    return buffer;
}

const char* DashName(DashStyle style) {
    switch (style) {
    case DashStyleDash: return "Dash";
    case DashStyleDot: return "Dot";
    case DashStyleDashDot: return "DashDot";
    case DashStyleDashDotDot: return "DashDotDot";
    default: return "Solid";
    }
}

void AddPoints(std::vector<float>& values, const PointF* points, int count) {
    for (int i = 0; i < count; ++i) {
        values.push_back(points[i].X);
        values.push_back(points[i].Y);
    }
}

void AddRect(std::vector<float>& values, const RectF& r) { values.insert(values.end(), {r.X, r.Y, r.Width, r.Height}); }

} // namespace

std::string DrawRecord::ToString() const {
    std::string inner;
    auto append = [&inner](const std::string& part) {
        if (part.empty()) return;
        if (!inner.empty()) inner += ", ";
        inner += part;
    };
    append(paint);
    append(detail);
    append(Join(values));
    std::string out = op + "(" + inner + ")";
    if (!transform.IsIdentity()) {
        auto m = transform.Elements();
        out += " @ [" + Join({m[0], m[1], m[2], m[3], m[4], m[5]}) + "]";
    }
    return out;
}

std::vector<DrawRecord> RecordingBackend::DrawCalls() const {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : records_)
        if (r.kind == DrawRecord::Kind::Draw) out.push_back(r);
    return out;
}

std::vector<std::string> RecordingBackend::Lines(bool drawOnly) const {
    std::vector<std::string> out;
    for (const DrawRecord& r : records_)
        if (!drawOnly || r.kind == DrawRecord::Kind::Draw) out.push_back(r.ToString());
    return out;
}

std::string RecordingBackend::Text(bool drawOnly) const {
    std::string out;
    for (const std::string& line : Lines(drawOnly)) out += line + "\n";
    return out;
}

DrawRecord& RecordingBackend::Add(const DrawContext& context, const char* op) {
    DrawRecord record;
    record.op = op;
    record.transform = context.world;
    record.smoothing = context.smoothing;
    records_.push_back(std::move(record));
    return records_.back();
}

DrawRecord& RecordingBackend::AddPen(const DrawContext& context, const char* op, const Pen& pen) {
    DrawRecord& r = Add(context, op);
    r.color = pen.color();
    r.penWidth = pen.GetWidth();
    r.dashStyle = pen.GetDashStyle();
    r.paint = "pen " + Hex(r.color.GetValue()) + " " + Number(r.penWidth);
    if (r.dashStyle == DashStyleCustom) {
        r.dashPattern.resize(pen.GetDashPatternCount());
        if (!r.dashPattern.empty()) pen.GetDashPattern(r.dashPattern.data(), int(r.dashPattern.size()));
        r.paint += " dash " + (r.dashPattern.empty() ? std::string("none") : Join(r.dashPattern));
    } else if (r.dashStyle != DashStyleSolid) {
        r.paint += std::string(" style ") + DashName(r.dashStyle);
    }
    return r;
}

DrawRecord& RecordingBackend::AddBrush(const DrawContext& context, const char* op, const Brush& brush) {
    DrawRecord& r = Add(context, op);
    if (brush.GetType() == BrushTypeSolidColor) r.color = static_cast<const SolidBrush&>(brush).color();
    r.paint = "brush " + Hex(r.color.GetValue());
    return r;
}

Status RecordingBackend::Clear(const DrawContext& context, const Color& color) {
    DrawRecord& r = Add(context, "Clear");
    r.color = color;
    r.paint = Hex(color.GetValue());
    return Ok;
}

Status RecordingBackend::DrawLine(const DrawContext& context, const Pen& pen, const PointF& a, const PointF& b) {
    AddPen(context, "DrawLine", pen).values = {a.X, a.Y, b.X, b.Y};
    return Ok;
}

Status RecordingBackend::DrawLines(const DrawContext& context, const Pen& pen, const PointF* points, int count) {
    AddPoints(AddPen(context, "DrawLines", pen).values, points, count);
    return Ok;
}

Status RecordingBackend::DrawRectangle(const DrawContext& context, const Pen& pen, const RectF& rect) {
    AddRect(AddPen(context, "DrawRectangle", pen).values, rect);
    return Ok;
}

Status RecordingBackend::FillRectangle(const DrawContext& context, const Brush& brush, const RectF& rect) {
    AddRect(AddBrush(context, "FillRectangle", brush).values, rect);
    return Ok;
}

Status RecordingBackend::DrawEllipse(const DrawContext& context, const Pen& pen, const RectF& rect) {
    AddRect(AddPen(context, "DrawEllipse", pen).values, rect);
    return Ok;
}

Status RecordingBackend::FillEllipse(const DrawContext& context, const Brush& brush, const RectF& rect) {
    AddRect(AddBrush(context, "FillEllipse", brush).values, rect);
    return Ok;
}

Status RecordingBackend::DrawPolygon(const DrawContext& context, const Pen& pen, const PointF* points, int count) {
    AddPoints(AddPen(context, "DrawPolygon", pen).values, points, count);
    return Ok;
}

Status RecordingBackend::FillPolygon(const DrawContext& context, const Brush& brush, const PointF* points, int count,
                                     FillMode fillMode) {
    DrawRecord& r = AddBrush(context, "FillPolygon", brush);
    r.fillMode = fillMode;
    if (fillMode == FillModeWinding) r.detail = "winding";
    AddPoints(r.values, points, count);
    return Ok;
}

Status RecordingBackend::DrawArc(const DrawContext& context, const Pen& pen, const RectF& rect, float startAngle,
                                 float sweepAngle) {
    DrawRecord& r = AddPen(context, "DrawArc", pen);
    AddRect(r.values, rect);
    r.values.push_back(startAngle);
    r.values.push_back(sweepAngle);
    return Ok;
}

namespace {

void DescribePath(DrawRecord& r, const GraphicsPath& path) {
    r.path = std::make_shared<GraphicsPath>(path);
    r.fillMode = path.GetFillMode();
    r.detail = "path " + std::to_string(path.GetPointCount()) + " points";
    if (path.GetFillMode() == FillModeWinding) r.detail += " winding";
    RectF bounds;
    path.GetBounds(&bounds);
    AddRect(r.values, bounds);
}

} // namespace

Status RecordingBackend::DrawPath(const DrawContext& context, const Pen& pen, const GraphicsPath& path) {
    DescribePath(AddPen(context, "DrawPath", pen), path);
    return Ok;
}

Status RecordingBackend::FillPath(const DrawContext& context, const Brush& brush, const GraphicsPath& path) {
    DescribePath(AddBrush(context, "FillPath", brush), path);
    return Ok;
}

Status RecordingBackend::DrawImage(const DrawContext& context, const Bitmap& image, const RectF& destination,
                                   const RectF& source) {
    DrawRecord& r = Add(context, "DrawImage");
    r.image = &image;
    r.detail = "bitmap " + std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
    AddRect(r.values, destination);
    AddRect(r.values, source);
    return Ok;
}

Status RecordingBackend::DrawString(const DrawContext& context, const std::wstring& text, const Font& font,
                                    const RectF& layout, const StringFormat* format, const Brush& brush) {
    DrawRecord& r = AddBrush(context, "DrawString", brush);
    r.text = text;
    DrawRecord::TextSettings& settings = r.textSettings;
    settings.family = font.Family().GetFamilyName();
    settings.emSize = font.GetSize();
    settings.lineSpacing = font.GetLineSpacing();
    settings.style = font.GetStyle();
    settings.unit = font.GetUnit();
    if (format != nullptr) {
        settings.hasFormat = true;
        settings.formatFlags = format->GetFormatFlags();
        settings.alignment = format->GetAlignment();
        settings.lineAlignment = format->GetLineAlignment();
    }
    r.detail = korvex::WideToUtf8(text);
    r.detail.insert(r.detail.begin(), '"');
    r.detail.push_back('"');
    AddRect(r.values, layout);
    return Ok;
}

void RecordingBackend::NoteState(const DrawContext& context, const std::string& call) {
    DrawRecord& r = Add(context, "");
    r.kind = DrawRecord::Kind::State;
    size_t open = call.find('(');
    r.op = call.substr(0, open);
    if (open != std::string::npos && call.size() > open + 1) {
        size_t close = call.rfind(')');
        r.detail = call.substr(open + 1, close == std::string::npos || close < open ? std::string::npos : close - open - 1);
    }
}

} // namespace gfx
