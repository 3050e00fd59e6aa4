#pragma once
// Pens of the shared line styles, the same on the screen, on a system printer and in the
// bitmaps sent to label printers.

#include <cstdint>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Pen.h"

namespace korvex {

// The dash array of a style for a pen of the given width; empty for a solid line. The
// entries already hold the pen width and the graphics layer multiplies them by it once
// more, so a dash grows with the square of the width.
std::vector<float> DashPattern(int32_t style, float penWidth);

// A pen of the colour and width with the dash array of the line style. A pattern the pen
// refuses (a negative width) leaves it solid.
gfx::Pen StylePen(const gfx::Color& colour, float width, int32_t lineStyle);

} // namespace korvex
