/*
 * Gives the format painter its starting font, copies one text's angle, colours and font into the
 * painter, and lays them back onto other texts.
 */
#include "core/ui/CanvasTools.h"

#include "core/model/elements/Label.h"

namespace korvex {

LOGFONTW FormatPainterTool::DefaultFont() {
    LOGFONTW font;
    font.lfHeight = 20;
    font.lfWeight = 400;
    SetFaceName(font, L"Arial");
    return font;
}

void FormatPainterTool::PickUp(const DLabel& text) {
    angle_ = text.angle;
    // Casting to COLORREF and back in LayOn keeps the bits, so a colour of -1, meaning none, comes
    // back as -1.
    fontColor_ = static_cast<COLORREF>(text.fontColour);
    backColor_ = static_cast<COLORREF>(text.backColour);
    font_ = text.font;
    on_ = true;
}

void FormatPainterTool::LayOn(DLabel& text) const {
    text.angle = angle_;
    text.fontColour = static_cast<int32_t>(fontColor_);
    text.backColour = static_cast<int32_t>(backColor_);
    text.SetLogFont(&font_);
}

} // namespace korvex
