#pragma once
// A one-dimensional barcode. The symbol is built on demand, never while loading.

#include <cstdint>
#include <memory>
#include <string>

#include "base/WinTypes.h"
#include "core/print/model/KBoxShape.h"

namespace gfx {
class Bitmap;
}

namespace korvex {

class KBarcode : public KBoxShape {
public:
    KBarcode() : KBoxShape(KindOf(kTypeBarcode).print) {}

    // A new bitmap of the symbol, black on white, one pixel a printer dot; null when the
    // element has nothing to encode or the engine refuses the content.
    std::unique_ptr<gfx::Bitmap> CreateSymbolBitmap() const;

    int moduleWidthTenths = 0; // the narrow-bar width in dots divided by 10
    int barHeightTenths = 0;
    int moduleWidthDots = 0; // the narrow-bar width, which the label keeps in dots
    int barHeightDots = 0;
    int textAlign = 0; // 0 left, 1 centre, 2 right, 3 spread
    float ratio = 0.0f; // wide to narrow
    uint8_t showText = 0;
    uint8_t textAbove = 0;
    uint8_t checkDigit = 0;
    uint8_t unusedFlag = 0; // the include-check-digit byte, which printing does not use
    uint8_t printAsGraphic = 0;
    uint8_t customFont = 0;
    LOGFONTW font; // as stored, height untouched
    std::wstring dataField;
    std::wstring text;
    std::wstring symbology;
    std::wstring storedText;
};

} // namespace korvex
