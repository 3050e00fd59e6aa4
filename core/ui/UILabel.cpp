/*
 * Draws a label's text in its own font, placed inside the control rectangle by alignment flags.
 */
#include "core/ui/UILabel.h"

#include "core/ui/UIDrawing.h"

namespace korvex {

namespace {

LOGFONTW LabelFont() {
    LOGFONTW f;
    SetFaceName(f, L"宋体");
    f.lfHeight = 16;
    return f;
}

} // namespace

UILabel::UILabel(UIBaseManager* manager) : UIControl(manager), font(LabelFont()) {}

UILabel::~UILabel() = default;

void UILabel::SetText(const wchar_t* newText) {
    // A null pointer counts as empty text.
    const std::wstring given = newText != nullptr ? newText : L"";
    if (given == text) return;
    text = given;
    Invalidate();
}

void UILabel::DrawContent(gfx::Graphics* g, const RECT* rect) {
    if (text.empty()) return;
    // The font is rebuilt from the LOGFONTW on each paint, so a change to the font field shows at
    // the next repaint.
    const UIFont textFont(font);
    const SIZE extent = textFont.GetTextExtent(g, text);
    int left = rect->left;
    if (alignFlags & kLabelAlignRight) {
        left = rect->right - extent.cx;
    } else if (alignFlags & kLabelAlignCentre) {
        // Example: a 100-pixel rect and 40-pixel text give left + 30; text wider than the rect
        // starts left of it.
        left = rect->left + (rect->right - rect->left - extent.cx) / 2;
    }
    const int cell = textFont.Metric().tmHeight;
    int top = rect->top;
    if (alignFlags & kLabelAlignBottom) {
        top = rect->bottom - cell;
    } else if (alignFlags & kLabelAlignMiddle) {
        top = rect->top + (rect->bottom - rect->top - cell) / 2;
    }
    textFont.TextOut(g, left, top, text, textColor);
}

} // namespace korvex
