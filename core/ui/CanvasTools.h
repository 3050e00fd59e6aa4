#pragma once
// The canvas' tools, each with its own state: the format painter and the armed element
// tool. The canvas owns one of each and routes the pointer to them.

#include "base/WinTypes.h"
#include "core/model/elements/Element.h"

namespace korvex {

class DLabel;

// Drag modes of a press in the view area.
enum CanvasDrag : int { kDragNone = 0, kDragBand = 1, kDragMove = 2, kDragResize = 3, kDragDuplicate = 4 };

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

// The select, move and resize tool: what a press in the view began (a CanvasDrag mode), the
// handle a resize holds, and the press point, the point of the last step taken and the
// pointer's point, in document units.
class SelectDragTool {
public:
    int Mode() const { return mode_; }
    void Begin(int mode) { mode_ = mode; }
    // A press at: every point there.
    void Press(const POINT& at) { start_ = last_ = current_ = at; }
    void MoveTo(const POINT& at) { current_ = at; }
    // The pointer's point becomes the last step's.
    void StepTaken() { last_ = current_; }
    const POINT& Start() const { return start_; }
    const POINT& Last() const { return last_; }
    const POINT& Current() const { return current_; }
    bool Moved() const { return current_.x != start_.x || current_.y != start_.y; }
    // The handle a resize holds (element null: none).
    DHitInfo& Handle() { return handle_; }
    const DHitInfo& Handle() const { return handle_; }
    // No mode; the handle stays for the release to finish.
    void Stop() { mode_ = kDragNone; }
    // No mode and no handle held: later moves and the release change nothing.
    void End() {
        handle_ = DHitInfo{};
        mode_ = kDragNone;
    }

private:
    int mode_ = kDragNone;
    POINT start_{};
    POINT last_{};
    POINT current_{};
    DHitInfo handle_;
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
