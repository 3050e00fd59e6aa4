#pragma once
// A text element drawn black on white into a bitmap, for printer languages that print it
// as a graphic. The caller inverts it with the polarity of the monochrome step.

#include <memory>
#include <string>

#include "base/WinTypes.h"
#include "core/print/raster/BitmapSteps.h"
#include "core/print/raster/RasterWindow.h"

namespace gfx {
class InkCanvas;
}

namespace korvex {

class KLabel;

struct TextBoxStyle {
    int hAlign = 0;           // 0 left, 1 centre, 2 right
    int vAlign = 0;           // 1 centre, 2 bottom, anything else top (multi-line boxes only)
    bool autoSize = false;    // the bitmap takes the measured size of the text
    bool singleLine = false;  // no wrapping
    bool invert = false;      // white text in a black box fitted to the text
    bool areaInvert = false;  // with invert: the whole box black (the caller inverts it)
};

// The box style a print text element asks for.
TextBoxStyle TextBoxStyleOf(const KLabel& label);

// font.lfHeight is the line height in printer dots. Auto-size text gets a bitmap of its
// measured size; other text one of width x height. Null when there is nothing to draw: a
// size that is not positive, a font without a positive height, text that measures empty.
BitmapPtr RenderTextBitmap(const std::wstring& text, const LOGFONTW& font, int width, int height,
                           const TextBoxStyle& style);

// The same drawing on an ink canvas, which takes the bitmap's size: false, with the canvas
// left in any state, where RenderTextBitmap gives null.
bool RenderTextInk(const std::wstring& text, const LOGFONTW& font, int width, int height, const TextBoxStyle& style,
                   gfx::InkCanvas& canvas);

// A text's drawing planned before anything is drawn: its font, layout and size (auto-size
// text takes the size it measures), so a caller can choose the part of it to make.
class TextDrawing {
public:
    TextDrawing();
    ~TextDrawing();
    TextDrawing(const TextDrawing&) = delete;
    TextDrawing& operator=(const TextDrawing&) = delete;

    // False where RenderTextBitmap gives null for want of anything to draw. The text is
    // borrowed and must outlive the drawing.
    bool Plan(const std::wstring& text, const LOGFONTW& font, int width, int height, const TextBoxStyle& style);
    int Width() const;
    int Height() const;

    // The part of the drawing the window holds, on an ink canvas of the window's size;
    // false, with the canvas in any state, for a window not inside the drawing.
    bool Ink(const RasterWindow& window, gfx::InkCanvas& canvas) const;
    // The part of the drawing, turned, that the window holds, in a bitmap of the window's
    // size: with its colours swapped when negative, on white where the window reaches
    // past the turned drawing.
    BitmapPtr Draw(const TurnedWindow& window, bool negative) const;

private:
    struct Layout;
    const std::wstring* text_ = nullptr;
    std::unique_ptr<Layout> layout_;
};

} // namespace korvex
