#pragma once
// A two-dimensional code ("QR Code" or "PDF 417"). The barcode engine builds the symbol at
// one dot per module; the element keeps it in modules and takes its size in 0.01 mm from
// the module factors (printer dots per module) and the page's resolution, so a change of
// factor needs no new encoding.

#include <string>

#include "core/model/elements/Element.h"
#include "core/model/elements/PathInfo.h"
#include "core/model/elements/SharedGraphics.h"

namespace korvex {

class DBarcode2D : public DElement {
public:
    // Module factors are whole printer dots from 1 to 100.
    static constexpr int32_t kMinFactor = 1;
    static constexpr int32_t kMaxFactor = 100;

    explicit DBarcode2D(DPaper* paper);
    // Copies share the symbol and the logo; nothing is encoded.
    DBarcode2D(const DBarcode2D& source) = default;
    DBarcode2D(const DBarcode2D& source, int32_t newId);
    ~DBarcode2D() override;

    void GetBounds(RECT* out) const override;
    // Turns the requested size into whole module factors.
    void SetBounds(const RECT* bounds) override;
    void DragHandle(int kind, int index, int subIndex, int stepDx, int stepDy, int totalDx, int totalDy,
                    bool constrain, const RECT* startBounds) override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;

    // Setters return whether something changed; a null text changes nothing.
    bool SetParameters(const wchar_t* text, const wchar_t* symbology, int xFactor, int yFactor, int version, int mask,
                       int level, bool autoExtent);
    bool SetText(const wchar_t* text);
    bool SetDataField(const wchar_t* name);
    // Limited to 1..100; a "QR Code" stays square, so the other factor follows.
    bool SetXFactor(int factor);
    bool SetYFactor(int factor);

    // Width and height from the symbol and the factors; 0 x 0 without a drawable symbol.
    void UpdateSize();
    // Builds the symbol from text and symbology. Without either the symbol is dropped; when
    // the engine refuses the text the previous symbol stays.
    void Encode();

    bool IsQRCode() const;

    SharedSymbol symbol;
    uint8_t templateFlag = 0;
    uint8_t printAsGraphic = 0;
    uint8_t autoExtent = 1;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xFactor = 1;
    int32_t yFactor = 1;
    int32_t level = 1;
    int32_t version = 0;
    int32_t mask = -1;
    std::wstring dataField;
    std::wstring text;
    std::wstring symbology;
    std::wstring templateText;
    SharedPicture logo;

protected:
    const std::wstring* BoundField() const override { return &dataField; }

private:
    void DrawLogo(gfx::Graphics* graphics, const gfx::GraphicsPath& placed) const;
};

} // namespace korvex
