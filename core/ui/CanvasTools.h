#pragma once
// The canvas' tools, each with its own state: the format painter and the armed element
// tool. The canvas owns one of each and routes the pointer to them.

#include "base/WinTypes.h"
#include "core/model/elements/Element.h"

namespace korvex {

class DLabel;

// Picks up one text's look (angle, colours, font) and lays it on the texts chosen with the
// next press or band.
class FormatPainterTool {
public:
    bool IsOn() const { return on_; }
    // A press came while the painter was armed: the band that follows chooses texts.
    bool IsPressed() const { return pressed_; }
    // Takes the look of text and arms the painter.
    void PickUp(const DLabel& text);
    void Press() { pressed_ = true; }
    // Disarmed; what was picked up stays until the next pick-up.
    void Disarm() {
        on_ = false;
        pressed_ = false;
    }
    void LayOn(DLabel& text) const;

    int Angle() const { return angle_; }
    COLORREF FontColor() const { return fontColor_; }
    COLORREF BackColor() const { return backColor_; }
    const LOGFONTW& Font() const { return font_; }

private:
    static LOGFONTW DefaultFont();

    int angle_ = 0;
    COLORREF fontColor_ = 0;
    COLORREF backColor_ = kNoColor;
    LOGFONTW font_ = DefaultFont();
    bool on_ = false;
    bool pressed_ = false;
};

// The element type the next press in the view creates; kTypeSelect selects instead.
class ElementTool {
public:
    int Type() const { return type_; }
    void Arm(int type) { type_ = type; }
    // Back to selecting; false when it already was.
    bool Reset() {
        if (type_ == kTypeSelect) return false;
        type_ = kTypeSelect;
        return true;
    }

private:
    int type_ = kTypeSelect;
};

} // namespace korvex
