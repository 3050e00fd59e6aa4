#pragma once
// The human-readable line of a one-dimensional symbol as glyph outlines in its path.

#include "core/barcode/engine/SymbolLayout.h"
#include "base/WinTypes.h"

#include <string>

namespace gfx {
class GraphicsPath;
}

namespace korvex {

// What of the caller's font the text uses: the face and the style bits (1 bold, 2 italic,
// 4 underline, 8 strike-out). Its height never counts: the text is always one band of nine
// module widths.
struct BarcodeFont {
    std::wstring face;
    int style = 0;
};

// The caller's font, or Arial at weight 400 when there is none.
BarcodeFont BarcodeFontFrom(const LOGFONTW* font);

// Adds text on the line at layout.textLineY, aligned to the symbol's width (0 left,
// 1 centre, 2 right, 3 spread over the width; any other value adds nothing). A face that
// cannot be found adds nothing.
void AddTextLine(gfx::GraphicsPath& path, const std::wstring& text, const BarcodeFont& font, const SymbolLayout& layout,
                 int textAlign);

// Adds each character of text centred in its EAN/UPC digit cell.
void AddDigitCells(gfx::GraphicsPath& path, const std::wstring& text, const BarcodeFont& font, const SymbolLayout& layout,
                   int moduleWidth);

} // namespace korvex
