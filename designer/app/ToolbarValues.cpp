/*
 * Translates between stored element values and what the formatting toolbar shows. It parses the
 * size box's text, maps pen thickness and line style to box entries, and packs the palette
 * colours. FormatOf reads one element into a ShownFormat: text fields come from a label, and line,
 * fill and pen fields come from whichever pointers the element's Format() hands back. A member
 * stays empty when the element has no such field.
 */
#include "designer/app/ToolbarValues.h"

#include "base/TextConvert.h"
#include "core/drawing/TextStyle.h"
#include "core/model/elements/Label.h"

namespace app {
namespace {

// Red goes in the low byte, green in the next and blue in the third, so Rgb(255, 128, 0) is
// 0x0080FF.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

} // namespace

const int32_t kToolbarPalette[32] = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(0, 128, 0),     Rgb(0, 128, 128),   Rgb(128, 0, 0),
    Rgb(128, 0, 128),   Rgb(128, 128, 0),   Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(0, 0, 255),
    Rgb(0, 255, 0),     Rgb(0, 255, 255),   Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),
    Rgb(255, 255, 255), Rgb(128, 128, 255), Rgb(88, 48, 224),   Rgb(128, 224, 0),   Rgb(0, 224, 128),
    Rgb(192, 96, 0),    Rgb(255, 168, 255), Rgb(216, 216, 0),   Rgb(236, 236, 236), Rgb(144, 0, 255),
    Rgb(0, 136, 255),   Rgb(128, 160, 128), Rgb(0, 96, 192),    Rgb(255, 128, 0),   Rgb(255, 80, 128),
    Rgb(255, 128, 192), Rgb(96, 96, 96),
};

// Works on magnitudes so that rounding goes half away from zero for either sign. Half the
// divisor's magnitude is added before dividing, then the sign is put back: MulDiv(5, 3, 2) gives
// (15 + 1) / 2 = 8, and MulDiv(-5, 3, 2) gives -8.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
    // The result is negative when exactly one of the product and the divisor is negative.
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -static_cast<int64_t>(c) : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<int> ParseFontSizeBox(const std::wstring& text) {
    int64_t n = 0;
    // Only one leading '+' is skipped, so "-5", "++5" and " 5" all stop at a non-digit.
    for (size_t i = !text.empty() && text[0] == L'+' ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        n = n * 10 + (text[i] - L'0');
        // The 64-bit running value is checked after every digit, so a long string cannot overflow:
        // "100001" is refused at its sixth digit.
        if (n > kLargestFontSize) return std::nullopt;
    }
    // Empty text, "+" alone and "000" all leave n at 0 and are refused here.
    if (n <= 0) return std::nullopt;
    return static_cast<int>(n);
}

int FontSizeShown(int32_t fontHeight) { return korvex::FontPointsFromHeight(fontHeight); }

std::optional<int> PenIndexToThickness(int index) {
    if (index < 0 || index >= kPenWidthCount) return std::nullopt;
    // Entry 0 is thickness 10 and entry 4 is 50.
    return index * 10 + 10;
}

int ThicknessToPenIndex(int thickness) {
    // Linear search over the entries: thickness 30 gives index 2, and 35 matches none and gives
    // -1. The optional has a value for every i in range.
    for (int i = 0; i < kPenWidthCount; ++i)
        if (*PenIndexToThickness(i) == thickness) return i;
    return -1;
}

// A style in range is its own entry, so 3 shows entry 3 and 7 shows none.
int LineStyleToPenIndex(int style) { return style >= 0 && style < kPenStyleCount ? style : -1; }

ShownFormat FormatOf(const korvex::DElement& element) {
    ShownFormat f;
    if (const auto* text = dynamic_cast<const korvex::DLabel*>(&element)) {
        size_t units = 0;
        while (units < korvex::kFaceNameUnits && text->font.lfFaceName[units] != 0) ++units;
        if (units > 0) f.fontFace = korvex::Utf16ToWide(text->font.lfFaceName, units);
        f.fontSize = FontSizeShown(text->font.lfHeight);
        f.fontColour = text->fontColour;
        f.backColour = text->backColour;
    }
    // Only read: the fields are reached through the element's own list of them.
    const korvex::FormatFields fields = const_cast<korvex::DElement&>(element).Format();
    // A null pointer means the element has no such field, and the member stays empty; a thickness
    // or style no entry has becomes -1.
    if (fields.lineColour != nullptr) f.lineColour = *fields.lineColour;
    if (fields.fillColour != nullptr) f.fillColour = *fields.fillColour;
    if (fields.thickness != nullptr) f.penWidthIndex = ThicknessToPenIndex(*fields.thickness);
    if (fields.lineStyle != nullptr) f.penStyleIndex = LineStyleToPenIndex(*fields.lineStyle);
    return f;
}

} // namespace app
