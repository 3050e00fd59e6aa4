#pragma once
// A one-dimensional barcode. The barcode engine builds the symbol in printer dots at the
// page's resolution; the element keeps that symbol, takes its size in 0.01 mm from it and
// stretches it over its box when drawing. Its width changes only in whole narrow-bar
// widths, so resizing means encoding again.
//
// The barcode has a print flag of its own (barcodePrintable); the inherited printable
// flag stays 1.

#include <string>

#include "core/model/elements/Element.h"
#include "core/model/elements/PathInfo.h"

namespace korvex {

class DBarcode : public DElement {
public:
    explicit DBarcode(DPaper* paper);
    // Copies share the symbol; nothing is encoded.
    DBarcode(const DBarcode& source) = default;
    DBarcode(const DBarcode& source, int32_t newId);
    ~DBarcode() override;

    // Encodes again when the drag changed the size, so the element takes the symbol's own
    // size.
    void EndResize(const RECT* startBounds) override;
    void GetBounds(RECT* out) const override;
    void SetBounds(const RECT* bounds) override;
    void DragHandle(int kind, int index, int subIndex, int stepDx, int stepDy, int totalDx, int totalDy,
                    bool constrain, const RECT* startBounds) override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;

    // Stores what differs and encodes when anything did; nothing is clamped or validated
    // here. The font counts as a change only while customFont is set. False for a null
    // content or symbology.
    bool SetParameters(const wchar_t* content, const wchar_t* symbology, int narrowWidth, int barHeight, int textAlign,
                       float ratio, bool autoCheckDigit, bool showText, bool textAbove, bool includeCheckDigit,
                       bool customFont, const LOGFONTW* font);
    // Refused (false, nothing changes) when the symbology does not accept the text.
    bool SetContent(const wchar_t* content);
    bool SetDataField(const wchar_t* name);
    // At least the height of nine narrow bars.
    bool SetSymbolHeight(int height);

    // Builds the symbol; without content, symbology, narrow width or bar height, or when
    // the engine refuses, the element has no symbol and a size of 0 x 0.
    void Encode();

    // Arial, regular, with the engine's default height.
    static LOGFONTW DefaultFont();

    SharedSymbol symbol;
    uint8_t barcodePrintable = 1;
    uint8_t reserved = 0; // carried by copies and files, never interpreted
    uint8_t showText = 0;
    uint8_t textAbove = 0;
    uint8_t autoCheckDigit = 0;    // for the dialogs and the print engine
    uint8_t includeCheckDigit = 0; // for the dialogs and the print engine
    uint8_t customFont = 0;
    uint8_t printAsGraphic = 0;
    int32_t textAlign = 1;
    int32_t width = 0;
    int32_t height = 0;
    int32_t narrowWidth = 0; // printer dots
    int32_t barHeight = 0;
    float ratio = 2.0f;
    LOGFONTW font = DefaultFont();
    std::wstring dataField;
    std::wstring content;
    std::wstring symbology;
    std::wstring templateText;

protected:
    const std::wstring* BoundField() const override { return &dataField; }

private:
    // The least height of the bars: nine narrow bars, or 18 with room for the text.
    int32_t LeastHeight(int32_t bars) const;
    // A new narrow width for a requested width, or false when the width stays.
    bool NarrowWidthFor(int32_t requestedWidth, int32_t& out) const;
};

} // namespace korvex
