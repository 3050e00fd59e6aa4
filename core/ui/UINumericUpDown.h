#pragma once
// An integer spin box: typed digits, Backspace, and up and down arrows that step the value
// on release; a caret blinks while it has the focus and the host delivers timer ticks.
// The skins hold the arrows; the control draws the number and the caret over them.

#include <cstdint>

#include "core/ui/UIControl.h"

namespace korvex {

class UINumericUpDown : public UIControl {
public:
    // 78 x 30, the size of its skins.
    explicit UINumericUpDown(UIBaseManager* manager);

    void OnGotFocus() override;
    // Fills an erased field with the minimum (the listener is not told).
    void OnLostFocus() override;
    // While focused: digits append, Backspace removes the last digit, Enter ends the
    // editing and gives the focus up; every key is taken.
    bool OnKeyDown(int vk, int shiftState) override;
    void OnMouseDown(const POINT* pt) override;
    void OnMouseUp(const POINT* pt) override;
    void OnTick(int timerId, uint32_t tickCount) override;
    void DrawContent(gfx::Graphics* g, const RECT* rect) override;

    // The value clamped to minimum ... maximum (an erased field reads as the minimum).
    int GetValue() const;
    // Tells the listener the clamped value.
    void NotifyValue();
    // The skin for the current state.
    uint32_t GetSkin() const;

    // Blink phase of the caret.
    bool caretVisible = false;
    int maximum = 100;
    int minimum = 0;
    // -1 while every digit is erased.
    int value = 1;
    // 1 the up arrow, -1 the down arrow, 0 none.
    int pressedArrow = 0;
    bool focused = false;
    uint32_t caretTick = 0;
    // The arrows, relative to the control.
    RECT upBox{32, 0, 55, 30};
    RECT downBox{55, 0, 78, 30};
    // Borrowed; told every change.
    OnValueChangedListener* valueListener = nullptr;

private:
    void AppendDigit(int digit);
    void EraseDigit();
};

} // namespace korvex
