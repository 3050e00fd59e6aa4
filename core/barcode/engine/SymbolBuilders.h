#pragma once
// The seven builders that draw an element pattern into a path: filled rectangles for the
// bars and, when asked, the glyph outlines of the human-readable text. Each resets the path
// first, so a path holds exactly one symbol, and writes the symbol's size in device units.
//
// A failing graphics call is kept as the path's last status and the build goes on. A
// request beyond the size limits, a module width below 1 or an unusable ratio throws
// Symbology::EncodeError before the path is touched.

#include "core/barcode/engine/SymbolLayout.h"
#include "base/WinTypes.h"

#include <string>

namespace gfx {
class GraphicsPath;
}

namespace korvex {

bool BuildModulePath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                     int moduleWidth, int barHeight, int textAlign, bool showText, bool textAbove, const LOGFONTW* font);
bool BuildWideNarrowPath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                         int moduleWidth, int barHeight, int textAlign, bool showText, bool textAbove, const LOGFONTW* font,
                         float ratio);
bool BuildEan8Path(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                   int moduleWidth, int barHeight, bool showText, const LOGFONTW* font);
bool BuildEan13Path(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                    int moduleWidth, int barHeight, bool showText, const LOGFONTW* font);
bool BuildUpcAPath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                   int moduleWidth, int barHeight, bool showText, const LOGFONTW* font);
bool BuildUpcEPath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                   int moduleWidth, int barHeight, bool showText, const LOGFONTW* font);
bool BuildPostNetPath(gfx::GraphicsPath& path, SIZE& size, const std::string& pattern, int moduleWidth);

// Draws a finished layout: resets the path, adds the text line, one rectangle per bar and
// then the EAN/UPC digits.
void DrawSymbolLayout(gfx::GraphicsPath& path, SIZE& size, const SymbolLayout& layout, const std::wstring& text,
                      int textAlign, const LOGFONTW* font, int moduleWidth);

} // namespace korvex
