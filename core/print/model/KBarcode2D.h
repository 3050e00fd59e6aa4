#pragma once
// A two-dimensional code (QR Code, PDF 417). The symbol is built on demand.

#include <cstdint>
#include <memory>
#include <string>

#include "core/print/model/KBoxShape.h"

namespace gfx {
class Bitmap;
}

namespace korvex {

class KBarcode2D : public KBoxShape {
public:
    KBarcode2D() : KBoxShape(KindOf(kTypeBarcode2D).print) {}

    // A new bitmap of the symbol, black on white, one pixel a printer dot; null when the
    // element has nothing to encode or the engine refuses the content.
    std::unique_ptr<gfx::Bitmap> CreateSymbolBitmap() const;

    int moduleWidthTenths = 0; // the module factors in dots divided by 10
    int moduleHeightTenths = 0;
    uint8_t templateFlag = 0;
    uint8_t printAsGraphic = 0;
    uint8_t autoExtent = 0;
    int moduleWidthDots = 1; // the label's x factor: dots per module
    int moduleHeightDots = 1;
    int level = 0;
    int version = 0;
    int mask = 0;
    std::wstring dataField;
    std::wstring text;
    std::wstring symbology;
    std::wstring storedText;
};

} // namespace korvex
