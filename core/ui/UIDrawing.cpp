/*
 * Paints solid fills, pen-style rectangle outlines and single-line text on a gfx::Graphics in
 * pixels. The outline and line helpers reduce to half-open rectangle fills through one filler that
 * skips empty areas. UIFont makes its gfx::Font from a LOGFONTW once, trying the named face and
 * then the generic sans-serif family, and keeps that font's metrics. Measuring and drawing share
 * one cached string format, so measured widths match what is drawn.
 */
#include "core/ui/UIDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/drawing/TextStyle.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/StringFormat.h"

namespace korvex {

namespace {

// Clears the high byte so only the red, green and blue bytes reach the conversion.
gfx::Color Opaque(COLORREF colour) { return gfx::Color::FromCOLORREF(colour & 0xFFFFFFu); }

void Fill(gfx::Graphics* g, int left, int top, int right, int bottom, const gfx::Brush& brush) {
    // A zero or negative width or height paints nothing, and the outline and line helpers rely on
    // this.
    if (right <= left || bottom <= top) return;
    g->FillRectangle(&brush, left, top, right - left, bottom - top);
}

// Text is laid out without the padding a string format adds at the line ends, the way a
// window measures and draws it.
const gfx::StringFormat& LineFormat() {
    // Built once on the first call, then shared; trailing spaces count in the width and lines
    // never wrap.
    static const gfx::StringFormat format = [] {
        gfx::StringFormat f(*gfx::StringFormat::GenericTypographic());
        f.SetFormatFlags(f.GetFormatFlags() | gfx::StringFormatFlagsNoWrap |
                         gfx::StringFormatFlagsMeasureTrailingSpaces);
        return f;
    }();
    return format;
}

std::unique_ptr<gfx::Font> FontOfFamily(const gfx::FontFamily& family, const LOGFONTW& logFont,
                                        gfx::TextMetric* metric) {
    const int style = FontStyleOf(logFont);
    if (!family.IsAvailable() || family.GetTextMetric(logFont.lfHeight, style, metric) != gfx::Ok) return nullptr;
    // A window font is rendered at a whole number of pixels per em.
    const int em = metric->tmHeight - metric->tmInternalLeading;
    // For example, tmHeight 16 with internal leading 3 gives a 13-pixel em; a non-positive em
    // means the metrics are unusable.
    if (em <= 0) return nullptr;
    auto font = std::make_unique<gfx::Font>(&family, static_cast<float>(em), style, gfx::UnitPixel);
    return font->IsAvailable() ? std::move(font) : nullptr;
}

} // namespace

void FillSolidRect(gfx::Graphics* g, const RECT& rect, COLORREF colour) {
    const gfx::SolidBrush brush(Opaque(colour));
    Fill(g, rect.left, rect.top, rect.right, rect.bottom, brush);
}

void FrameRectangle(gfx::Graphics* g, const RECT& rect, int penWidth, COLORREF colour) {
    if (penWidth < 1) return;
    const gfx::SolidBrush brush(Opaque(colour));
    // Each edge is a band of penWidth pixels centred on the edge pixel; an even width
    // leans inwards.
    const int outside = (penWidth - 1) / 2;
    const int left = rect.left - outside;
    const int top = rect.top - outside;
    const int right = rect.right + outside;
    const int bottom = rect.bottom + outside;
    // Example: penWidth 3 gives outside 1, so (10, 10, 20, 20) grows to (9, 9, 21, 21). When the
    // bands would meet or overlap, the whole area is filled instead.
    if (right - left <= 2 * penWidth || bottom - top <= 2 * penWidth) {
        Fill(g, left, top, right, bottom, brush);
        return;
    }
    // The side bands run only between the top and bottom bands, so no pixel is painted twice.
    Fill(g, left, top, right, top + penWidth, brush);
    Fill(g, left, bottom - penWidth, right, bottom, brush);
    Fill(g, left, top + penWidth, left + penWidth, bottom - penWidth, brush);
    Fill(g, right - penWidth, top + penWidth, right, bottom - penWidth, brush);
}

void VerticalLine(gfx::Graphics* g, int x, int top, int bottom, COLORREF colour) {
    const gfx::SolidBrush brush(Opaque(colour));
    Fill(g, x, top, x + 1, bottom, brush);
}

UIFont::UIFont(const LOGFONTW& logFont) {
    const gfx::FontFamily named(GetFaceName(logFont));
    font_ = FontOfFamily(named, logFont, &metric_);
    if (font_) return;
    const gfx::FontFamily* generic = gfx::FontFamily::GenericSansSerif();
    if (generic != nullptr) font_ = FontOfFamily(*generic, logFont, &metric_);
    // With neither family usable, the zeroed metrics make Metric() report a zero cell.
    if (!font_) metric_ = {};
}

SIZE UIFont::GetTextExtent(gfx::Graphics* g, const std::wstring& text) const {
    if (!font_ || g == nullptr) return {};
    gfx::RectF bounds;
    // Empty text is not measured and still reports the full cell height; a failed measure gives 0,
    // 0.
    if (!text.empty() && g->MeasureString(text, *font_, gfx::PointF(0, 0), &LineFormat(), &bounds) != gfx::Ok)
        return {};
    const int width = text.empty() ? 0 : static_cast<int>(std::lround(bounds.Width));
    return {width, metric_.tmHeight};
}

void UIFont::TextOut(gfx::Graphics* g, int x, int y, const std::wstring& text, COLORREF colour) const {
    if (!font_ || g == nullptr || text.empty()) return;
    const gfx::SolidBrush brush(Opaque(colour));
    g->DrawString(text, *font_, gfx::PointF(static_cast<float>(x), static_cast<float>(y)), &LineFormat(), brush);
}

void UIFont::DrawText(gfx::Graphics* g, const RECT& box, const std::wstring& text, COLORREF colour) const {
    if (!font_ || g == nullptr || text.empty() || box.right <= box.left || box.bottom <= box.top) return;
    const gfx::SolidBrush brush(Opaque(colour));
    // Laid out from the corner without a box, so a measured width that rounds down does not
    // drop the line; the box only clips.
    const gfx::GraphicsState saved = g->Save();
    g->IntersectClip(gfx::Rect(box.left, box.top, box.right - box.left, box.bottom - box.top));
    g->DrawString(text, *font_, gfx::PointF(static_cast<float>(box.left), static_cast<float>(box.top)), &LineFormat(),
                  brush);
    // Restoring the saved state drops the box clip, so later painting on g is not clipped.
    g->Restore(saved);
}

} // namespace korvex
