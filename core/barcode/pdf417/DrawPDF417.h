#pragma once
// Draws a PDF 417 symbol as one rectangle per dark module, for the two-dimensional code
// front end and the code dialog's preview.

#include "base/WinTypes.h"
#include "platform/graphics/GraphicsPath.h"

#include <string>

// A code row is this many module heights high: with square modules that is the least row
// height readers need, and the column choice assumes rows of that height.
constexpr int kPDF417RowHeightInModules = 3;

// Encodes text and, on success, resets the path and adds a rectangle of module width by
// kPDF417RowHeightInModules x module height at (column x module width, row x row height)
// for every dark module, with no quiet zone; size becomes the symbol's width and height in
// those units. Module sizes of 0 or less count as 1. On failure the path and the size are
// left as they were, false is returned and, when failure is given, it receives a message
// for the user.
bool DrawPDF417(gfx::GraphicsPath* path, korvex::SIZE* size, const wchar_t* text, int moduleWidth, int moduleHeight,
                std::wstring* failure = nullptr);
