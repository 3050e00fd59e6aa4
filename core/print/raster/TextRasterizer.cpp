#include "core/print/raster/TextRasterizer.h"

#include <memory>

#include "core/drawing/TextStyle.h"
#include "core/print/raster/LabelFont.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/InkCanvas.h"
#include "platform/graphics/StringFormat.h"

namespace korvex {
namespace {

const gfx::Color kBlack(gfx::Color::Black);
const gfx::Color kWhite(gfx::Color::White);

gfx::StringFormat FormatOf(const TextBoxStyle& style) {
    gfx::StringFormat format(style.singleLine ? gfx::StringFormatFlagsNoWrap : 0);
    format.SetAlignment(style.autoSize ? gfx::StringAlignmentNear : StringAlignmentOf(style.hAlign));
    const bool boxed = !style.singleLine && !style.autoSize;
    format.SetLineAlignment(boxed ? StringAlignmentOf(style.vAlign) : gfx::StringAlignmentNear);
    return format;
}

// A measured side in whole pixels (truncated); 0 for one that no drawing could have.
int WholePixels(float side) { return side >= 1.0f && side < float(gfx::Bitmap::kMaxSide) + 1.0f ? int(side) : 0; }

// What a text's drawing needs before there is anything to draw on.
struct TextPlan {
    std::unique_ptr<gfx::Font> font;
    gfx::StringFormat format;
    bool autoSize = false;
    bool fitBoxToText = false; // inverted text: a black box with white behind the text only
    int width = 0;
    int height = 0;
};

// Auto-size text is measured from the origin on a scratch surface at the screen's 96 dpi
// (the font is sized in pixels) and takes its measured size.
bool PlanText(const std::wstring& text, const LOGFONTW& logFont, int width, int height, const TextBoxStyle& style,
              TextPlan& plan) {
    plan.font = MakeLabelFont(logFont, float(logFont.lfHeight));
    if (!plan.font) return false;
    plan.format = FormatOf(style);
    plan.autoSize = style.autoSize;
    plan.fitBoxToText = style.invert && !style.areaInvert;
    plan.width = width;
    plan.height = height;
    if (!style.autoSize) return true;
    gfx::Bitmap scratch(1, 1, gfx::PixelFormat24bppRGB);
    gfx::Graphics measure(&scratch);
    gfx::RectF bounds;
    if (measure.MeasureString(text, *plan.font, gfx::PointF(0, 0), &plan.format, &bounds) != gfx::Ok) return false;
    if (!(bounds.Width > 0) || !(bounds.Height > 0)) return false;
    plan.width = WholePixels(bounds.Width);
    plan.height = WholePixels(bounds.Height);
    return true;
}

bool DrawPlannedText(gfx::Graphics& graphics, const std::wstring& text, const TextPlan& plan) {
    const gfx::SolidBrush black(kBlack);
    if (plan.autoSize) {
        graphics.Clear(kWhite);
        graphics.DrawString(text, *plan.font, gfx::PointF(0, 0), &plan.format, black);
        return graphics.GetLastStatus() == gfx::Ok;
    }
    const gfx::RectF layout(0, 0, float(plan.width), float(plan.height));
    if (plan.fitBoxToText) {
        graphics.Clear(kBlack);
        gfx::RectF bounds;
        if (graphics.MeasureString(text, *plan.font, layout, &plan.format, &bounds) != gfx::Ok) return false;
        if (!(bounds.Width > 0) || !(bounds.Height > 0)) return false;
        const gfx::SolidBrush white(kWhite);
        graphics.FillRectangle(&white, bounds);
    } else {
        graphics.Clear(kWhite);
    }
    graphics.DrawString(text, *plan.font, layout, &plan.format, black);
    return graphics.GetLastStatus() == gfx::Ok;
}

} // namespace

BitmapPtr RenderTextBitmap(const std::wstring& text, const LOGFONTW& logFont, int width, int height,
                           const TextBoxStyle& style) {
    TextPlan plan;
    if (!PlanText(text, logFont, width, height, style, plan)) return nullptr;
    BitmapPtr bitmap = MakeBitmap(plan.width, plan.height, gfx::PixelFormat24bppRGB);
    if (!bitmap) return nullptr;
    gfx::Graphics graphics(bitmap.get());
    return DrawPlannedText(graphics, text, plan) ? std::move(bitmap) : nullptr;
}

bool RenderTextInk(const std::wstring& text, const LOGFONTW& logFont, int width, int height, const TextBoxStyle& style,
                   gfx::InkCanvas& canvas) {
    TextPlan plan;
    if (!PlanText(text, logFont, width, height, style, plan)) return false;
    if (canvas.Reset(plan.width, plan.height) != gfx::Ok) return false;
    gfx::Graphics graphics(&canvas);
    return DrawPlannedText(graphics, text, plan);
}

} // namespace korvex
