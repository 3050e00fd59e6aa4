// Drawing entry points of the engine. Everything an encoder or builder throws stops here.
#include "core/barcode/engine/Barcode.h"

#include "core/barcode/engine/LastError.h"
#include "core/barcode/engine/LinearSymbol.h"
#include "core/barcode/engine/RenderTable.h"
#include "core/barcode/engine/SymbolBuilders.h"
#include "core/barcode/linear/BarcodeEncoder.h"
#include "core/barcode/pdf417/DrawPDF417.h"
#include "core/barcode/qr/DrawQRCode.h"
#include "base/TextCase.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {
namespace {

struct DrawArguments {
    int moduleWidth;
    int barHeight;
    int textAlign;
    bool showText;
    bool textAbove;
    float ratio;
    const LOGFONTW* font;
};

void BuildSymbol(const RenderEntry& entry, gfx::GraphicsPath& path, SIZE& size, const EncodedSymbol& symbol,
                 const DrawArguments& a) {
    const std::wstring& text = symbol.printedText;
    const std::string& pattern = symbol.pattern;
    switch (entry.builder) {
    case SymbolBuilder::Module:
        BuildModulePath(path, size, text, pattern, a.moduleWidth, a.barHeight, a.textAlign, a.showText, a.textAbove, a.font);
        return;
    case SymbolBuilder::WideNarrow:
        BuildWideNarrowPath(path, size, text, pattern, a.moduleWidth, a.barHeight, a.textAlign, a.showText, a.textAbove,
                            a.font, a.ratio);
        return;
    case SymbolBuilder::Ean8: BuildEan8Path(path, size, text, pattern, a.moduleWidth, a.barHeight, a.showText, a.font); return;
    case SymbolBuilder::Ean13: BuildEan13Path(path, size, text, pattern, a.moduleWidth, a.barHeight, a.showText, a.font); return;
    case SymbolBuilder::UpcA: BuildUpcAPath(path, size, text, pattern, a.moduleWidth, a.barHeight, a.showText, a.font); return;
    case SymbolBuilder::UpcE: BuildUpcEPath(path, size, text, pattern, a.moduleWidth, a.barHeight, a.showText, a.font); return;
    case SymbolBuilder::PostNet: BuildPostNetPath(path, size, pattern, a.moduleWidth); return;
    }
}

} // namespace

bool DrawBarcode(gfx::GraphicsPath& path, SIZE& size, const wchar_t* name, const wchar_t* text, int moduleWidth,
                 int barHeight, int textAlign, bool showText, bool textAbove, float ratio, const LOGFONTW* font) {
    const RenderEntry* entry = FindRenderEntry(name);
    if (entry == nullptr) return false;
    try {
        if (text == nullptr) throw Symbology::EncodeError(L"[Barcode] The text is missing.");
        const EncodedSymbol symbol = EncodeLinearSymbol(*entry, text);
        if (symbol.pattern.empty()) return false;
        BuildSymbol(*entry, path, size, symbol, {moduleWidth, barHeight, textAlign, showText, textAbove, ratio, font});
        return true;
    } catch (const Symbology::EncodeError& error) {
        SetBarcodeLastError(error.Message());
    } catch (...) {
        SetBarcodeLastError(L"Parser Error");
    }
    return false;
}

bool DrawBarcode2D(gfx::GraphicsPath& path, SIZE& size, const wchar_t* name, const wchar_t* text, int moduleWidth,
                   int moduleHeight, int level, int version, int autoExtent, int mask) {
    if (name == nullptr) return false;
    try {
        if (EqualsNoCase(name, L"QR Code")) {
            return DrawQRCode(&path, &size, text, moduleWidth, moduleHeight, level, version, autoExtent != 0, mask);
        }
        if (EqualsNoCase(name, L"PDF 417")) return DrawPDF417(&path, &size, text, moduleWidth, moduleHeight);
    } catch (...) {
        // The two-dimensional encoders report failure by their result; nothing may escape.
    }
    return false;
}

} // namespace korvex
