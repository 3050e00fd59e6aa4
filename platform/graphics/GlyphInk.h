#pragma once
// Laying a string's glyphs down on an ink canvas from kept coverage (GlyphCoverage.h).
// Only platform code includes this header.

#include <cstdint>
#include <string_view>

#include "platform/graphics/text/TextEngine.h"

namespace gfx {

class InkCanvas;

// Pixels [x0, x1) x [y0, y1) the string may ink.
struct InkClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Adds the coverage of the string's glyphs to the canvas, each glyph's outline moved by
// (dx, dy) into device pixels (pixel centres on half coordinates). False, with nothing
// drawn, where the text engine places no glyphs for the font (see PlaceGlyphs).
bool InkGlyphs(InkCanvas& canvas, const InkClip& clip, std::wstring_view text, const text::TextFont& font,
               const text::TextBox& box, const text::TextFormat& format, double dx, double dy);

} // namespace gfx
