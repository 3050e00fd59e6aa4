#include "core/print/raster/LabelFont.h"

#include "core/drawing/TextStyle.h"
#include "platform/graphics/Font.h"

namespace korvex {
std::unique_ptr<gfx::Font> MakeLabelFont(const LOGFONTW& font, float lineHeight) {
    const int style = FontStyleOf(font);
    gfx::FontFamily named(GetFaceName(font));
    const gfx::FontFamily& family = named.IsAvailable() ? named : *gfx::FontFamily::GenericSansSerif();
    if (!(lineHeight > 0)) return nullptr;
    const std::optional<float> emSize = EmSizeForLineHeight(family, style, lineHeight);
    if (!emSize) return nullptr;
    auto made = std::make_unique<gfx::Font>(&family, *emSize, style, gfx::UnitPixel);
    return made->IsAvailable() ? std::move(made) : nullptr;
}

} // namespace korvex
