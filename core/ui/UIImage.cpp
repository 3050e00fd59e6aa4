/*
 * Picks a skin bitmap from a control's state flags and paints it either stretched or in nine
 * parts. The mouse handlers of the button, check box and radio button only set or clear flags and
 * invalidate. GetStateBitmap, called from DrawContent, turns the current flags into a skin id.
 */
#include "core/ui/UIImage.h"

#include "core/ui/SkinDrawing.h"

namespace korvex {

UIImage::UIImage(UIBaseManager* manager) : UIControl(manager) {}

UIImage::~UIImage() = default;

void UIImage::SetEnabled(bool enable) {
    UIControl::SetEnabled(enable);
    // Mirrors the enabled state into the flags so GetStateBitmap can pick the disabled skin.
    if (enable) {
        stateFlags &= ~kImageDisabled;
    } else {
        stateFlags |= kImageDisabled;
    }
    Invalidate();
}

uint32_t UIImage::GetStateBitmap() {
    if (auto exact = stateBitmaps.find(stateFlags); exact != stateBitmaps.end()) return exact->second;
    auto usable = [this](int state) -> uint32_t {
        auto found = stateBitmaps.find(state);
        return found != stateBitmaps.end() ? found->second : 0;
    };
    // Example: flags hover | pressed (0x06) with no exact entry fall back to the pressed entry and
    // then to the normal one; hover alone has no fallback of its own.
    if (stateFlags & (kImageDisabled | kImageChecked)) {
        const uint32_t id = usable((stateFlags & kImageDisabled) ? kImageDisabled : kImageChecked);
        if (id != 0) return id;
    } else if (stateFlags & kImagePressed) {
        const uint32_t id = usable(kImagePressed);
        if (id != 0) return id;
    }
    return usable(0);
}

void UIImage::DrawContent(gfx::Graphics* g, const RECT* rect) {
    const uint32_t id = GetStateBitmap();
    if (id == 0) return;
    if (IsRectEmpty(nineGrid)) {
        DrawSkinBitmapStretched(g, rect, id);
    } else {
        DrawSkinBitmapNineGrid(g, rect, &nineGrid, id);
    }
}

void UIImageButton::OnMouseDown(const POINT* pt) {
    stateFlags |= kImagePressed;
    Invalidate();
}

void UIImageButton::OnMouseUp(const POINT* pt) {
    stateFlags &= ~kImagePressed;
    Invalidate();
}

void UIImageButton::OnMouseEnter(const POINT* pt) {
    stateFlags |= kImageHover;
    Invalidate();
}

void UIImageButton::OnMouseLeave(const POINT* pt) {
    stateFlags &= ~kImageHover;
    Invalidate();
}

void UICheckBox::OnMouseDown(const POINT* pt) {
    // The hook runs before the listener, and both see the flag already flipped.
    stateFlags ^= kImageChecked;
    const bool checked = IsChecked();
    OnCheckedChanged(checked);
    if (checkListener != nullptr) checkListener->OnCheckChanged(this, checked);
    Invalidate();
}

void UIRadioButton::OnMouseDown(const POINT* pt) {
    // Unchecking the checked button would leave the group with none checked while it
    // still names this one; the group is told again and stays as it is.
    if (IsChecked()) {
        if (checkListener != nullptr) checkListener->OnCheckChanged(this, true);
        return;
    }
    UICheckBox::OnMouseDown(pt);
}

} // namespace korvex
