#pragma once
// Text elements: the common base of single-line and multi-line text. The content is fixed
// text or, with a data-source name, a default that printing replaces per record.
//
// The font is a LOGFONTW whose lfHeight is the text's line spacing in 0.01 mm (positive),
// not its em size. Layout measures the text at that size and keeps the measured extent
// and its place in the box; drawing scales the same layout to the screen.

#include <memory>
#include <string>

#include "core/drawing/TextStyle.h"
#include "core/model/elements/Element.h"

namespace gfx {
class Font;
class StringFormat;
struct RectF;
} // namespace gfx

namespace korvex {

class DrawFrame;

class DLabel : public DElement {
public:
    ~DLabel() override;

    void GetBounds(RECT* out) const override;
    bool HitTest(const POINT* point, float scale) const override;

    // Measures the text and stores measuredWidth, measuredHeight, textOffsetX and
    // textOffsetY; with resize also the box size.
    virtual void Layout(bool resize) = 0;
    virtual bool IsSingleLine() const = 0;
    // Heights below 200 become 200; false when that is the current height.
    virtual bool SetHeight(int height) = 0;

    // Each setter returns whether something changed; a null argument changes nothing.
    bool SetContent(const wchar_t* text);
    bool SetDataField(const wchar_t* name);
    bool SetLogFont(const LOGFONTW* font);
    // A face name longer than the 31 units the font record holds is refused: cut short it
    // would name another family.
    bool SetFontName(const wchar_t* face);
    bool SetBold(bool bold);

    uint8_t templateFlag = 0;
    uint8_t invert = 0;
    uint8_t autoSize = 0;
    uint8_t areaInvert = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t hAlign = kAlignNear;
    int32_t vAlign = kAlignNear;
    int32_t fontColour = 0;
    int32_t backColour = -1;
    LOGFONTW font = DefaultFont();
    int32_t measuredWidth = 0;
    int32_t measuredHeight = 0;
    int32_t textOffsetX = 0;
    int32_t textOffsetY = 0;
    std::wstring dataField;
    std::wstring content;
    std::wstring templateText;

    // 9 points ("宋体", weight 400) with its height in 0.01 mm.
    static LOGFONTW DefaultFont();

protected:
    const std::wstring* BoundField() const override { return &dataField; }
    DLabel(DPaper* paper, int32_t type);
    // Copies start without a text offset until their next layout.
    DLabel(const DLabel& source);
    DLabel(const DLabel& source, int32_t newId);

    // What a measurement of the content (or of "i" when it is empty) found, in 0.01 mm.
    struct Measured {
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };
    // Lays the text out in the box (0, 0, boxWidth, boxHeight) at the font's own size; a
    // zero size leaves that side unbounded. Measures on one surface shared by all labels,
    // which belongs to the first thread that measures; debug builds stop on another.
    Measured MeasureContent(float boxWidth, float boxHeight, int32_t horizontal, int32_t vertical,
                            bool noWrap) const;

    // The colours a drawing uses: the text's and the fill's (-1 = no fill). Inverted text
    // takes the background colour (white for none) and fills with the font colour.
    struct Colours {
        int32_t text;
        int32_t fill;
    };
    Colours DrawingColours() const;

    // A measured offset truncated toward zero; NaN gives 0 and values beyond the int range
    // saturate, as a box from a file may be of any size.
    static int32_t TruncatedOffset(float offset);

    // The font scaled to the screen; null when the text layer cannot make one.
    std::unique_ptr<gfx::Font> ScaledFont(float scale) const;

    // Alignments by their codes (anything else is near); no-wrap for a single line.
    static gfx::StringFormat TextFormat(int32_t horizontal, int32_t vertical, bool noWrap);
    static void FillBox(gfx::Graphics* graphics, int32_t colour, const gfx::RectF& box);
};

} // namespace korvex
