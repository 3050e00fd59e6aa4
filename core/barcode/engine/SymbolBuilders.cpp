#include "core/barcode/engine/SymbolBuilders.h"

#include "core/barcode/engine/Barcode.h"
#include "core/barcode/engine/HumanReadableText.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {
namespace {

bool BuildEanUpc(SymbolBuilder builder, gfx::GraphicsPath& path, SIZE& size, const std::wstring& text,
                 const std::string& pattern, int moduleWidth, int barHeight, bool showText, const LOGFONTW* font) {
    const SymbolLayout layout = LayoutEanUpcSymbol(builder, pattern, moduleWidth, barHeight, showText, text.size());
    DrawSymbolLayout(path, size, layout, text, kBarcodeTextCentre, font, moduleWidth);
    return true;
}

} // namespace

void DrawSymbolLayout(gfx::GraphicsPath& path, SIZE& size, const SymbolLayout& layout, const std::wstring& text,
                      int textAlign, const LOGFONTW* font, int moduleWidth) {
    path.Reset();
    const bool textLine = layout.showText && layout.digitCells.empty();
    const bool digitCells = layout.showText && !layout.digitCells.empty();
    // A text line goes in before the bars; EAN and UPC digits after them.
    if (textLine) AddTextLine(path, text, BarcodeFontFrom(font), layout, textAlign);
    for (const BarRect& bar : layout.bars) path.AddRectangle(gfx::Rect(bar.x, bar.y, bar.width, bar.height));
    if (digitCells) AddDigitCells(path, text, BarcodeFontFrom(font), layout, moduleWidth);
    size.cx = layout.width;
    size.cy = layout.height;
}

bool BuildModulePath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                     int moduleWidth, int barHeight, int textAlign, bool showText, bool textAbove, const LOGFONTW* font) {
    const SymbolLayout layout = LayoutModuleSymbol(pattern, moduleWidth, barHeight, showText, textAbove);
    DrawSymbolLayout(path, size, layout, text, textAlign, font, moduleWidth);
    return true;
}

bool BuildWideNarrowPath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                         int moduleWidth, int barHeight, int textAlign, bool showText, bool textAbove, const LOGFONTW* font,
                         float ratio) {
    const SymbolLayout layout = LayoutWideNarrowSymbol(pattern, moduleWidth, barHeight, showText, textAbove, ratio);
    DrawSymbolLayout(path, size, layout, text, textAlign, font, moduleWidth);
    return true;
}

bool BuildEan8Path(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                   int moduleWidth, int barHeight, bool showText, const LOGFONTW* font) {
    return BuildEanUpc(SymbolBuilder::Ean8, path, size, text, pattern, moduleWidth, barHeight, showText, font);
}

bool BuildEan13Path(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                    int moduleWidth, int barHeight, bool showText, const LOGFONTW* font) {
    return BuildEanUpc(SymbolBuilder::Ean13, path, size, text, pattern, moduleWidth, barHeight, showText, font);
}

bool BuildUpcAPath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                   int moduleWidth, int barHeight, bool showText, const LOGFONTW* font) {
    return BuildEanUpc(SymbolBuilder::UpcA, path, size, text, pattern, moduleWidth, barHeight, showText, font);
}

bool BuildUpcEPath(gfx::GraphicsPath& path, SIZE& size, const std::wstring& text, const std::string& pattern,
                   int moduleWidth, int barHeight, bool showText, const LOGFONTW* font) {
    return BuildEanUpc(SymbolBuilder::UpcE, path, size, text, pattern, moduleWidth, barHeight, showText, font);
}

bool BuildPostNetPath(gfx::GraphicsPath& path, SIZE& size, const std::string& pattern, int moduleWidth) {
    DrawSymbolLayout(path, size, LayoutPostNetSymbol(pattern, moduleWidth), {}, kBarcodeTextLeft, nullptr, moduleWidth);
    return true;
}

} // namespace korvex
