#include "core/print/raster/LabelFont.h"

#include "platform/graphics/Font.h"

namespace korvex {
namespace {

int FontStyleOf(const LOGFONTW& font) {
    int style = gfx::FontStyleRegular;
    if (font.lfWeight >= 700) style |= gfx::FontStyleBold;
    if (font.lfItalic) style |= gfx::FontStyleItalic;
    if (font.lfUnderline) style |= gfx::FontStyleUnderline;
    if (font.lfStrikeOut) style |= gfx::FontStyleStrikeout;
    return style;
}

} // namespace

std::unique_ptr<gfx::Font> MakeLabelFont(const LOGFONTW& font, float lineHeight) {
    const int style = FontStyleOf(font);
    gfx::FontFamily named(GetFaceName(font));
    const gfx::FontFamily& family = named.IsAvailable() ? named : *gfx::FontFamily::GenericSansSerif();
    const uint16_t lineSpacing = family.GetLineSpacing(style);
    if (!(lineHeight > 0) || lineSpacing == 0) return nullptr;
    const float emSize = lineHeight * family.GetEmHeight(style) / lineSpacing;
    auto made = std::make_unique<gfx::Font>(&family, emSize, style, gfx::UnitPixel);
    return made->IsAvailable() ? std::move(made) : nullptr;
}

} // namespace korvex
