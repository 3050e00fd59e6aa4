#include "core/drawing/TextStyle.h"

#include "platform/graphics/Font.h"

namespace korvex {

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
    if (em <= 0 || spacing <= 0) return std::nullopt;
    return lineHeight * em / spacing;
}

} // namespace korvex
