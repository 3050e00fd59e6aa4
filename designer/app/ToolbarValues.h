#pragma once
// What the formatting toolbar's boxes and buttons mean: the size box's text, the pen
// boxes' entries and the colour buttons' palette.

#include <cstdint>
#include <optional>
#include <string>

namespace korvex {
class DElement;
}

namespace app {

// What the formatting toolbar shows for one selected element; empty members stay as they
// are (a text with no face name leaves the font box alone).
struct ShownFormat {
    std::optional<std::wstring> fontFace;
    std::optional<int> fontSize;
    std::optional<int32_t> fontColour;
    std::optional<int32_t> backColour;
    std::optional<int32_t> lineColour;
    std::optional<int32_t> fillColour;
    // The pen boxes' entries for an outlined shape; -1 leaves a box without an entry (a
    // thickness or style none of its entries has).
    std::optional<int> penWidthIndex;
    std::optional<int> penStyleIndex;
    friend bool operator==(const ShownFormat&, const ShownFormat&) = default;
};
ShownFormat FormatOf(const korvex::DElement& element);

// a * b / c rounded half away from zero, in 64 bits; -1 when c is 0.
int MulDiv(int a, int b, int c);

// The font size in points that the size box's text asks for. Nothing for text that is
// empty, does not start with "+" or a digit, has a non-digit after its first character, or
// gives no size above 0.
std::optional<int> ParseFontSizeBox(const std::wstring& text);

// The points the size box shows for a text of this font height (0.01 mm), the size every
// other window shows too.
int FontSizeShown(int32_t fontHeight);

// The largest size in points a font may be given: larger ones are not a font anybody
// types, and they would overflow the scaling.
inline constexpr int kLargestFontSize = 100000;

// The sizes offered by the size box.
inline constexpr int kFontSizeItems[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The pen-width box: entry i ("1 pt" ... "5 pt") is the thickness (i + 1) x 10 (0.01 mm).
inline constexpr int kPenWidthCount = 5;
std::optional<int> PenIndexToThickness(int index);
// The entry showing a thickness, or -1 when no entry has it.
int ThicknessToPenIndex(int thickness);
// The pen-style box: entry i is the line style i (solid, dash, dot, dash-dot, dash-dot-dot).
inline constexpr int kPenStyleCount = 5;
// The entry showing a line style, or -1 for a style outside them.
int LineStyleToPenIndex(int style);

// The 32 colours of the colour buttons, as stored colour values (red in the low byte).
extern const int32_t kToolbarPalette[32];
// The stored value of "无" on the background and fill colour buttons.
inline constexpr int32_t kNoColour = -1;

} // namespace app
