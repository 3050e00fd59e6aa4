#pragma once
// Skinned controls whose look follows their state: an image, an image button that tracks
// hover and press, a check box that toggles on the press, and the radio button a
// UIRadioGroup keeps one of checked.

#include <cstdint>
#include <map>

#include "core/ui/UIControl.h"

namespace korvex {

// State flags of a UIImage; 0 is the normal state.
enum UIImageState : int {
    kImageHover = 0x02,
    kImagePressed = 0x04,
    kImageChecked = 0x08,
    kImageDisabled = 0x10,
};

class UIImage : public UIControl {
public:
    explicit UIImage(UIBaseManager* manager);
    ~UIImage() override;

    // Also sets or clears the disabled state.
    void SetEnabled(bool enable) override;
    void DrawContent(gfx::Graphics* g, const RECT* rect) override;

    // The skin for the current state: the entry for exactly that state; else for a
    // disabled or checked image the entry of disabled (when disabled) or of checked;
    // else for a pressed one the entry of pressed; else the normal entry. A fallback
    // entry of 0 counts as missing. 0 = nothing to draw.
    virtual uint32_t GetStateBitmap();

    int stateFlags = 0;
    // Skin resource per state combination.
    std::map<int, uint32_t> stateBitmaps;
    // Centre part of the skin for nine-part drawing; empty = the whole skin stretched.
    // (UIControl::nineGrid belongs to the background skin.)
    RECT nineGrid{};
};

class UIImageButton : public UIImage {
public:
    using UIImage::UIImage;

    void OnMouseDown(const POINT* pt) override;
    void OnMouseUp(const POINT* pt) override;
    void OnMouseEnter(const POINT* pt) override;
    void OnMouseLeave(const POINT* pt) override;
};

// Toggles its checked state on the press (not the release) and never shows the pressed
// skin.
class UICheckBox : public UIImageButton {
public:
    using UIImageButton::UIImageButton;

    void OnMouseDown(const POINT* pt) override;
    // Hook for derived boxes, after the state changed.
    virtual void OnCheckedChanged(bool checked) {}

    bool IsChecked() const { return (stateFlags & kImageChecked) != 0; }

    // Borrowed; told the new state.
    OnCheckChangedListener* checkListener = nullptr;
};

// A check box that belongs to a UIRadioGroup, which becomes its check listener when the
// button is added to it. Pressing a checked radio button leaves it checked.
class UIRadioButton : public UICheckBox {
public:
    using UICheckBox::UICheckBox;

    void OnMouseDown(const POINT* pt) override;
};

} // namespace korvex
