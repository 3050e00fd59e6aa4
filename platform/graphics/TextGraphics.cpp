// The string calls of Graphics and GraphicsPath, on the text engine: measuring, drawing
// (as the filled outlines AddString builds) and adding glyph outlines to paths.

#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/StringFormat.h"
#include "platform/graphics/TextOutline.h"
#include "platform/graphics/text/TextEngine.h"

#include <cmath>

namespace gfx {

namespace {

text::Alignment AlignmentOf(StringAlignment a) {
    return a == StringAlignmentCenter ? text::Alignment::Center
           : a == StringAlignmentFar  ? text::Alignment::Far
                                      : text::Alignment::Near;
}

// No format means the default one.
const StringFormat& FormatOrDefault(const StringFormat* format) {
    return format != nullptr ? *format : *StringFormat::GenericDefault();
}

text::TextFormat TextFormatOf(const StringFormat* given) {
    const StringFormat& format = FormatOrDefault(given);
    const int flags = format.GetFormatFlags();
    text::TextFormat f;
    f.horizontal = AlignmentOf(format.GetAlignment());
    f.vertical = AlignmentOf(format.GetLineAlignment());
    f.wrap = (flags & StringFormatFlagsNoWrap) == 0;
    f.lineLimit = (flags & StringFormatFlagsLineLimit) != 0;
    f.measureTrailingSpaces = (flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
    f.fontFallback = (flags & StringFormatFlagsNoFontFallback) == 0;
    f.padded = !format.IsTypographic();
    return f;
}

text::TextBox BoxOf(const RectF& layout) { return {layout.X, layout.Y, layout.Width, layout.Height}; }

bool IsFinite(const RectF& r) {
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

// Why a string cannot be laid out, or Ok.
Status CheckString(const Font& font, const RectF& layout) {
    if (!font.IsAvailable() || !IsFinite(layout)) return InvalidParameter;
    return Ok;
}

text::TextFont TextFontOf(const Font& font, const DrawContext& context) {
    return text::TextFont{font.Family().Info(), font.GetStyle(), font.EmSizeInWorld(context)};
}

// Beyond this many points a buffer is not kept for the next string.
constexpr size_t kKeptBufferPoints = size_t(1) << 20;

void AppendFigures(GraphicsPath* path, text::PathData& figures) {
    if (figures.points.empty()) return;
    std::vector<PointF> points;
    points.reserve(figures.points.size());
    for (const text::Point2& p : figures.points) points.emplace_back(p.x, p.y);
    GraphicsPath glyphs(std::move(points), std::vector<uint8_t>(figures.types), path->GetFillMode());
    ReleaseIfLarge(figures);
    // Drawing builds into an empty path: taking the figures whole saves a copy.
    if (path->GetPointCount() == 0) {
        *path = std::move(glyphs);
        return;
    }
    path->AddPath(&glyphs, false);
}

// A string drawn in a layout rectangle is clipped to it unless the format says otherwise;
// a rectangle without area does not clip.
bool ClipsToLayout(const RectF& layout, const StringFormat* format) {
    return !layout.IsEmptyArea() && (FormatOrDefault(format).GetFormatFlags() & StringFormatFlagsNoClip) == 0;
}

DrawContext ClippedTo(const DrawContext& context, const RectF& layout) {
    DrawContext clipped = context;
    GraphicsPath device;
    device.AddRectangle(layout);
    device.Transform(&context.device);
    clipped.clip.push_back(std::move(device));
    return clipped;
}

} // namespace

text::PathData& FigureBuffer() {
    thread_local text::PathData buffer;
    buffer.points.clear();
    buffer.types.clear();
    return buffer;
}

void ReleaseIfLarge(text::PathData& buffer) {
    if (buffer.points.capacity() <= kKeptBufferPoints) return;
    buffer = text::PathData();
}

Status OutlineString(text::PathData& out, const std::wstring& text, const Font& font, const RectF& layout,
                     const StringFormat* format, const DrawContext& context, const text::ShownArea* area,
                     text::LeftOut* leftOut) {
    out.points.clear();
    out.types.clear();
    if (Status s = CheckString(font, layout); s != Ok) return s;
    text::OutlineText(text, TextFontOf(font, context), BoxOf(layout), TextFormatOf(format), out, area, leftOut);
    return Ok;
}

bool InkStringGlyphs(InkCanvas& canvas, const InkClip& clip, const std::wstring& text, const Font& font,
                     const RectF& layout, const StringFormat* format, const DrawContext& context, double dx,
                     double dy) {
    if (CheckString(font, layout) != Ok) return false;
    return InkGlyphs(canvas, clip, text, TextFontOf(font, context), BoxOf(layout), TextFormatOf(format), dx, dy);
}

Status Graphics::DrawString(const std::wstring& text, const Font& font, const RectF& layout, const StringFormat* format,
                            const Brush& brush) {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (Status s = CheckString(font, layout); s != Ok) return Record(s);
    if (context_.clipEmpty) return Ok;
    if (!ClipsToLayout(layout, format)) return Record(backend_->DrawString(context_, text, font, layout, format, brush));
    return Record(backend_->DrawString(ClippedTo(context_, layout), text, font, layout, format, brush));
}

Status Graphics::DrawString(const std::wstring& text, const Font& font, const PointF& origin, const StringFormat* format,
                            const Brush& brush) {
    return DrawString(text, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

Status Graphics::MeasureString(const std::wstring& text, const Font& font, const RectF& layout, const StringFormat* format,
                               RectF* bounds, int* codepointsFitted, int* linesFilled) const {
    if (Status s = Ready(); s != Ok) return Record(s);
    if (bounds == nullptr) return Record(InvalidParameter);
    if (Status s = CheckString(font, layout); s != Ok) return Record(s);
    const text::TextMeasure m =
        text::MeasureText(text, TextFontOf(font, context_), BoxOf(layout), TextFormatOf(format));
    *bounds = RectF(m.x, m.y, m.width, m.height);
    if (codepointsFitted != nullptr) *codepointsFitted = m.codepointsFitted;
    if (linesFilled != nullptr) *linesFilled = m.linesFilled;
    return Ok;
}

Status Graphics::MeasureString(const std::wstring& text, const Font& font, const PointF& origin, const StringFormat* format,
                               RectF* bounds) const {
    return MeasureString(text, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}

Status GraphicsPath::AddString(const std::wstring& text, const FontFamily& family, int style, float emSize,
                               const RectF& layout, const StringFormat* format) {
    if (!family.IsAvailable() || !(emSize > 0) || !std::isfinite(emSize) || !IsFinite(layout)) {
        return Fail(InvalidParameter);
    }
    text::PathData& figures = FigureBuffer();
    text::OutlineText(text, text::TextFont{family.Info(), style, emSize}, BoxOf(layout), TextFormatOf(format), figures);
    AppendFigures(this, figures);
    return Ok;
}

Status GraphicsPath::AddString(const std::wstring& text, const FontFamily& family, int style, float emSize,
                               const PointF& origin, const StringFormat* format) {
    return AddString(text, family, style, emSize, RectF(origin.X, origin.Y, 0, 0), format);
}

} // namespace gfx
