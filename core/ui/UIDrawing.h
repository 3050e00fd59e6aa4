#pragma once
// The few window-drawing rules the toolkit paints by, on a gfx::Graphics in pixels: solid
// fills, rectangle outlines as a window pen draws them, and text in a font made from a
// LOGFONTW the way a window font is (an integral em in pixels, the cell as its metrics).

#include <memory>
#include <string>

#include "base/WinTypes.h"
#include "platform/graphics/Font.h"

namespace gfx {
class Graphics;
}

namespace korvex {

// Fills left <= x < right, top <= y < bottom.
void FillSolidRect(gfx::Graphics* g, const RECT& rect, COLORREF colour);

// The outline of a window Rectangle call with a solid pen of penWidth pixels: the pen is
// centred on the edges of (left, top, right - 1, bottom - 1), so a 1-pixel pen covers the
// columns left and right - 1 and the rows top and bottom - 1. Nothing below width 1.
void FrameRectangle(gfx::Graphics* g, const RECT& rect, int penWidth, COLORREF colour);

// A line of one pixel from (x, top) down to, but not including, (x, bottom).
void VerticalLine(gfx::Graphics* g, int x, int top, int bottom, COLORREF colour);

class UIFont {
public:
    // The face named in the font, or the generic sans-serif family when it is missing.
    // A height below 0 asks for that em in pixels, above 0 for that cell height, 0 for
    // the default em of 12 pixels; weights from 700 are bold.
    explicit UIFont(const LOGFONTW& logFont);

    bool IsAvailable() const { return font_ != nullptr; }
    const gfx::TextMetric& Metric() const { return metric_; }

    // Width of the advances in whole pixels, height the cell (tmHeight); 0, 0 when the
    // font is not available.
    SIZE GetTextExtent(gfx::Graphics* g, const std::wstring& text) const;
    // The cell's top-left corner at (x, y), no background.
    void TextOut(gfx::Graphics* g, int x, int y, const std::wstring& text, COLORREF colour) const;
    // Lines broken only at line feeds, from the top-left of the box, clipped to it.
    void DrawText(gfx::Graphics* g, const RECT& box, const std::wstring& text, COLORREF colour) const;

private:
    std::unique_ptr<gfx::Font> font_;
    gfx::TextMetric metric_;
};

} // namespace korvex
