/*
 * Plans and draws a text element as a bitmap or on an ink canvas. Plan fills a Layout with the
 * font, string format and box size, and must succeed before Ink or Draw, which give false or null
 * without one. Ink makes an unturned window onto an ink canvas, and Draw makes a window that may
 * be turned into a 24-bit bitmap. Both set the transform with FaceWindow and share
 * Layout::DrawOverPaper. RenderTextBitmap and RenderTextInk plan and make the whole unturned
 * drawing in one call.
 */
#include "core/print/raster/TextRasterizer.h"

#include <memory>

#include "core/drawing/TextStyle.h"
#include "core/print/model/KLabel.h"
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

// Auto-size text is always near-aligned. Vertical alignment applies only to multi-line fixed
// boxes, so single-line text with vAlign 2 still sits at the top.
gfx::StringFormat FormatOf(const TextBoxStyle& style) {
    gfx::StringFormat format(style.singleLine ? gfx::StringFormatFlagsNoWrap : 0);
    format.SetAlignment(style.autoSize ? gfx::StringAlignmentNear : StringAlignmentOf(style.hAlign));
    const bool boxed = !style.singleLine && !style.autoSize;
    format.SetLineAlignment(boxed ? StringAlignmentOf(style.vAlign) : gfx::StringAlignmentNear);
    return format;
}

// The sums are taken in 64 bits so that x + width cannot overflow int.
bool InsideDrawing(const RasterWindow& window, int width, int height) {
    return !window.Empty() && window.x >= 0 && window.y >= 0 && int64_t(window.x) + window.width <= width &&
           int64_t(window.y) + window.height <= height;
}

// A measured side in whole pixels (truncated); 0 for one that no drawing could have.
int WholePixels(float side) { return side >= 1.0f && side < float(gfx::Bitmap::kMaxSide) + 1.0f ? int(side) : 0; }

} // namespace

// What a text's drawing needs before there is anything to draw on.
struct TextDrawing::Layout {
    std::unique_ptr<gfx::Font> font;
    gfx::StringFormat format;
    bool autoSize = false;
    bool fitBoxToText = false; // inverted text: a black box with white behind the text only
    int width = 0;
    int height = 0;

    // The colour the drawing starts from, before the text's own box and the text.
    gfx::Color Paper(bool negative) const { return fitBoxToText && !autoSize ? Ink(negative) : Blank(negative); }
    static gfx::Color Ink(bool negative) { return negative ? kWhite : kBlack; }
    static gfx::Color Blank(bool negative) { return negative ? kBlack : kWhite; }

    // The text over its paper, which is already painted.
    bool DrawOverPaper(gfx::Graphics& graphics, const std::wstring& text, bool negative) const {
        const gfx::SolidBrush ink(Ink(negative));
        if (autoSize) {
            graphics.DrawString(text, *font, gfx::PointF(0, 0), &format, ink);
            return graphics.GetLastStatus() == gfx::Ok;
        }
        const gfx::RectF layout(0, 0, float(width), float(height));
        if (fitBoxToText) {
            gfx::RectF bounds;
            // The bounds the text takes in the layout box are filled blank, so the letters in ink
            // stand on blank inside the black paper. Empty bounds fail, as they do for empty text.
            if (graphics.MeasureString(text, *font, layout, &format, &bounds) != gfx::Ok) return false;
            if (!(bounds.Width > 0) || !(bounds.Height > 0)) return false;
            const gfx::SolidBrush blank(Blank(negative));
            graphics.FillRectangle(&blank, bounds);
        }
        graphics.DrawString(text, *font, layout, &format, ink);
        return graphics.GetLastStatus() == gfx::Ok;
    }
};

TextDrawing::TextDrawing() = default;
TextDrawing::~TextDrawing() = default;

// Auto-size text is measured from the origin on a scratch surface at the screen's 96 dpi
// (the font is sized in pixels) and takes its measured size.
bool TextDrawing::Plan(const std::wstring& text, const LOGFONTW& logFont, int width, int height,
                       const TextBoxStyle& style) {
    // Only a pointer is kept, so the caller's string must outlive this drawing.
    text_ = &text;
    layout_ = std::make_unique<Layout>();
    Layout& plan = *layout_;
    // The font is sized in pixels equal to the line height in dots. A font that cannot be made
    // fails the plan.
    plan.font = MakeLabelFont(logFont, float(logFont.lfHeight));
    if (!plan.font) return false;
    plan.format = FormatOf(style);
    plan.autoSize = style.autoSize;
    // With areaInvert the text is drawn plainly and the caller inverts the whole box.
    plan.fitBoxToText = style.invert && !style.areaInvert;
    plan.width = width;
    plan.height = height;
    if (style.autoSize) {
        gfx::Bitmap scratch(1, 1, gfx::PixelFormat24bppRGB);
        gfx::Graphics measure(&scratch);
        gfx::RectF bounds;
        if (measure.MeasureString(text, *plan.font, gfx::PointF(0, 0), &plan.format, &bounds) != gfx::Ok) return false;
        if (!(bounds.Width > 0) || !(bounds.Height > 0)) return false;
        // A measured width of 37.8 becomes 37. A size beyond kMaxSide becomes 0 and fails the
        // check below.
        plan.width = WholePixels(bounds.Width);
        plan.height = WholePixels(bounds.Height);
    }
    // A width or height the caller gives that is not positive also fails here.
    return plan.width > 0 && plan.height > 0;
}

int TextDrawing::Width() const { return layout_ ? layout_->width : 0; }
int TextDrawing::Height() const { return layout_ ? layout_->height : 0; }

bool TextDrawing::Ink(const RasterWindow& window, gfx::InkCanvas& canvas) const {
    if (!layout_ || !InsideDrawing(window, Width(), Height())) return false;
    // The canvas takes the window's size. Ink always draws with negative false.
    if (canvas.Reset(window.width, window.height) != gfx::Ok) return false;
    gfx::Graphics graphics(&canvas);
    FaceWindow(graphics, window);
    graphics.Clear(layout_->Paper(false));
    return layout_->DrawOverPaper(graphics, *text_, false);
}

BitmapPtr TextDrawing::Draw(const TurnedWindow& window, bool negative) const {
    if (!layout_) return nullptr;
    // The window is in the turned drawing's pixels, so a quarter turn of 90 swaps width and height
    // before the bounds check.
    const gfx::Rect turned = TurnedBounds(Width(), Height(), window.angle);
    if (!InsideDrawing(window.part, turned.Width, turned.Height)) return nullptr;
    BitmapPtr bitmap = MakeBitmap(window.part.width, window.part.height, gfx::PixelFormat24bppRGB);
    if (!bitmap) return nullptr;
    gfx::Graphics graphics(bitmap.get());
    FaceWindow(graphics, window);
    if (window.angle == 0) {
        graphics.Clear(layout_->Paper(negative));
    } else {
        // A turned window may reach past the drawing. White is laid first, then the paper colour
        // fills only the drawing's own rectangle through the turned transform.
        graphics.Clear(kWhite);
        const gfx::SolidBrush paper(layout_->Paper(negative));
        graphics.FillRectangle(&paper, gfx::RectF(0, 0, float(Width()), float(Height())));
    }
    // The bitmap is dropped unless the text drew without error.
    return layout_->DrawOverPaper(graphics, *text_, negative) ? std::move(bitmap) : nullptr;
}

BitmapPtr RenderTextBitmap(const std::wstring& text, const LOGFONTW& logFont, int width, int height,
                           const TextBoxStyle& style) {
    TextDrawing drawing;
    if (!drawing.Plan(text, logFont, width, height, style)) return nullptr;
    // The whole unturned drawing, never negative; callers invert it themselves.
    return drawing.Draw(WholeDrawing(drawing.Width(), drawing.Height()), false);
}

bool RenderTextInk(const std::wstring& text, const LOGFONTW& logFont, int width, int height, const TextBoxStyle& style,
                   gfx::InkCanvas& canvas) {
    TextDrawing drawing;
    return drawing.Plan(text, logFont, width, height, style) &&
           drawing.Ink(WholeDrawing(drawing.Width(), drawing.Height()), canvas);
}

TextBoxStyle TextBoxStyleOf(const KLabel& label) {
    TextBoxStyle style;
    style.hAlign = label.hAlign;
    style.vAlign = label.vAlign;
    // Any nonzero flag on the label counts as set.
    style.autoSize = label.autoSize != 0;
    style.singleLine = label.singleLine != 0;
    style.invert = label.invert != 0;
    style.areaInvert = label.areaInvert != 0;
    return style;
}

} // namespace korvex
