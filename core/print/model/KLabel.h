#pragma once
// A text element, single-line or multi-line.

#include <cstdint>
#include <string>

#include "base/WinTypes.h"
#include "core/print/model/KBoxShape.h"

namespace korvex {

class KLabel : public KBoxShape {
public:
    KLabel() : KBoxShape(KindOf(kTypeSingleLineText).print) {}

    int fontHeightTenths = 0;
    uint8_t templateFlag = 0;
    uint8_t invert = 0;
    uint8_t autoSize = 0;
    uint8_t singleLine = 0;
    uint8_t areaInvert = 0;
    int hAlign = 0; // 0 left, 1 centre, 2 right
    int vAlign = 0; // 1 centre, 2 bottom, anything else top
    int32_t fontColour = 0;
    int32_t backColour = -1;
    LOGFONTW font; // lfHeight in printer dots
    std::wstring dataField;
    std::wstring text;       // what prints now
    std::wstring storedText; // the content or template as loaded
};

} // namespace korvex
