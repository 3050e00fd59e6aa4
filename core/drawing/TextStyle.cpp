/*
 * Turns a text element's stored alignment code and font record into drawing settings. Font heights
 * convert between 0.01 mm and points through one shared rounding helper.
 */
#include "core/drawing/TextStyle.h"

#include <limits>

#include "platform/graphics/Font.h"

namespace korvex {
namespace {

constexpr int64_t kHundredthsPerInch = 2540;
constexpr int64_t kPointsPerInch = 72;

// |value| x numerator / denominator, rounded half away from zero; -1 beyond int32.
int32_t ScaleMagnitude(int64_t value, int64_t numerator, int64_t denominator) {
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    // Bounding the input to plus or minus INT32_MAX keeps magnitude x numerator well inside int64.
    // INT32_MIN and anything wider give -1.
    if (value < -kLargest || value > kLargest) return -1;
    const int64_t magnitude = value < 0 ? -value : value;
    // Adding half the denominator before the division rounds the magnitude half up: 12 points is
    // (30480 + 36) / 72 = 423.
    const int64_t scaled = (magnitude * numerator + denominator / 2) / denominator;
    return scaled > kLargest ? -1 : static_cast<int32_t>(scaled);
}

} // namespace

gfx::StringAlignment StringAlignmentOf(int32_t align) {
    if (align == kAlignCentre) return gfx::StringAlignmentCenter;
    if (align == kAlignFar) return gfx::StringAlignmentFar;
    return gfx::StringAlignmentNear;
}

int FontStyleOf(const LOGFONTW& font) {
    int style = gfx::FontStyleRegular;
    if (font.lfWeight >= 700) style |= gfx::FontStyleBold;
    if (font.lfItalic) style |= gfx::FontStyleItalic;
    if (font.lfUnderline) style |= gfx::FontStyleUnderline;
    if (font.lfStrikeOut) style |= gfx::FontStyleStrikeout;
    return style;
}

std::optional<float> EmSizeForLineHeight(const gfx::FontFamily& family, int style, float lineHeight) {
    const float em = family.GetEmHeight(style);
    const float spacing = family.GetLineSpacing(style);
    // Without both metrics the ratio would be meaningless or divide by zero, so no size is given.
    if (em <= 0 || spacing <= 0) return std::nullopt;
    return lineHeight * em / spacing;
}

int32_t FontHeightFromPoints(int64_t points) { return ScaleMagnitude(points, kHundredthsPerInch, kPointsPerInch); }

int FontPointsFromHeight(int64_t height) { return ScaleMagnitude(height, kPointsPerInch, kHundredthsPerInch); }

int32_t FontHeightFromLogFont(int32_t lfHeight) {
    // A positive 9 becomes (864 + 36) / 72 = 12 points, then 423; a -1 from either step passes
    // through.
    const int64_t points = lfHeight < 0 ? -int64_t(lfHeight) : ScaleMagnitude(lfHeight, 96, kPointsPerInch);
    return points < 0 ? -1 : FontHeightFromPoints(points);
}

} // namespace korvex
