/*
 * Implements a numeric up-down control, edited by typing digits while focused and stepped by
 * pressing its up or down arrow box. Digits and Backspace build the value up and tear it down,
 * refusing anything above maximum, while the arrows step by one within minimum and maximum. Losing
 * focus or pressing Return raises a value below minimum to minimum. Each change reaches
 * valueListener through NotifyValue as the clamped GetValue. Timer ticks blink the caret that
 * DrawContent draws after the digits.
 */
#include "core/ui/UINumericUpDown.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/ui/SkinDrawing.h"
#include "core/ui/UIDrawing.h"
#include "core/ui/UIManager.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/host/HostWindow.h"

namespace korvex {

namespace {

constexpr COLORREF kDigitColour = 0x646464;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kCaretColour = 0x000000;
// Where the number starts inside the control.
constexpr int kTextInset = 4;
// Only the last this many pixels of a longer number are shown.
constexpr int kShownWidth = 24;
constexpr uint32_t kCaretBlinkMs = 500;
// The value while every digit is erased; being negative, it makes DrawContent show only the caret.
constexpr int kErased = -1;

LOGFONTW UpDownFont() {
    LOGFONTW f;
    SetFaceName(f, L"宋体");
    f.lfHeight = 12;
    f.lfWeight = 400;
    return f;
}

// Maps top-row and numeric-keypad digit keys to 0-9, and any other key to -1.
int DigitOf(int vk) {
    if (vk >= '0' && vk <= '9') return vk - '0';
    if (vk >= host::vk::kNumpad0 && vk <= host::vk::kNumpad0 + 9) return vk - host::vk::kNumpad0;
    return -1;
}

} // namespace

UINumericUpDown::UINumericUpDown(UIBaseManager* manager) : UIControl(manager) {
    // The control starts at 78 by 30 pixels.
    SetSize(78, 30);
    font = UpDownFont();
}

void UINumericUpDown::OnGotFocus() { focused = true; }

void UINumericUpDown::OnLostFocus() {
    focused = false;
    // An erased value (-1) lies below any non-negative minimum, so leaving focus restores minimum.
    if (value < minimum) {
        value = minimum;
        Invalidate();
    }
}

bool UINumericUpDown::OnKeyDown(int vk, int shiftState) {
    // Both the manager's focus and the control's own flag are required; every key that gets past
    // this check is reported as taken, even one that changes nothing.
    if (!IsFocus() || !focused) return false;
    if (const int digit = DigitOf(vk); digit >= 0) {
        AppendDigit(digit);
    } else if (vk == host::vk::kBack) {
        EraseDigit();
    } else if (vk == host::vk::kReturn) {
        // Return applies the same minimum rule as losing focus.
        OnLostFocus();
        // The editing is over: keys go to the rest of the tree until the next press.
        GetManager()->focus = nullptr;
    }
    return true;
}

void UINumericUpDown::AppendDigit(int digit) {
    // Example: value 12 with maximum 150: typing 1 gives 121, and then 3 would give 1213 > 150, so
    // it is refused. From kErased, the max with 0 makes the first digit the whole value.
    if (value >= maximum) return;
    // Wide arithmetic: a maximum near the int range must not overflow the next value.
    const int64_t next = digit + static_cast<int64_t>(std::max(value, 0)) * 10;
    if (next > maximum) return;
    value = static_cast<int>(next);
    Invalidate();
    NotifyValue();
}

void UINumericUpDown::EraseDigit() {
    if (value < 0) return;
    // 123 becomes 12, a single digit becomes kErased, and an already erased value is left alone.
    value = value > 9 ? value / 10 : kErased;
    Invalidate();
    NotifyValue();
}

void UINumericUpDown::OnMouseDown(const POINT* pt) {
    POINT origin;
    // The press point is in root coordinates; subtracting the control's root origin makes it local
    // for the arrow boxes.
    ClientToRoot(&origin, 0, 0);
    const POINT local{pt->x - origin.x, pt->y - origin.y};
    // 1 for the up box, -1 for the down box, 0 elsewhere.
    pressedArrow = PtInRect(upBox, local) ? 1 : PtInRect(downBox, local) ? -1 : 0;
    Invalidate();
}

void UINumericUpDown::OnMouseUp(const POINT* pt) {
    // The step happens on release and only after a press on an arrow; at a limit the value does
    // not change.
    if (pressedArrow == 1 && value < maximum) {
        ++value;
        NotifyValue();
    } else if (pressedArrow == -1 && value > minimum) {
        --value;
        NotifyValue();
    }
    pressedArrow = 0;
    Invalidate();
}

void UINumericUpDown::OnTick(int timerId, uint32_t tickCount) {
    // Toggles at most once per span of more than 500 ms, using a wrap-safe unsigned difference;
    // timerId is not checked, so any timer drives the blink.
    if (static_cast<uint32_t>(tickCount - caretTick) <= kCaretBlinkMs) return;
    caretTick = tickCount;
    caretVisible = !caretVisible;
    Invalidate();
}

// std::clamp needs its lower bound at or below its upper one, which the max guarantees; an erased
// value reads as minimum whenever minimum is at least 0.
int UINumericUpDown::GetValue() const { return std::clamp(value, minimum, std::max(minimum, maximum)); }

void UINumericUpDown::NotifyValue() {
    if (valueListener != nullptr) valueListener->OnValueChanged(this, GetValue());
}

uint32_t UINumericUpDown::GetSkin() const {
    // The first matching state wins: disabled, then either limit, then a pressed arrow.
    if (!enabled) return skin::kUpDownDisabled;
    if (value >= maximum) return skin::kUpDownAtMaximum;
    if (value <= minimum) return skin::kUpDownAtMinimum;
    if (pressedArrow == 1) return skin::kUpDownUpPressed;
    if (pressedArrow == -1) return skin::kUpDownDownPressed;
    return skin::kUpDownNormal;
}

void UINumericUpDown::DrawContent(gfx::Graphics* g, const RECT* rect) {
    DrawSkinBitmap(g, rect, GetSkin());
    if (focused) DrawSkinBitmap(g, rect, skin::kUpDownFocused);
    const UIFont digits(font);
    const std::wstring shown = std::to_wstring(value);
    const SIZE extent = digits.GetTextExtent(g, shown);
    const bool caret = focused && caretVisible;
    const int x = rect->left + kTextInset;
    // An erased value draws no digits, only the caret at the text start.
    if (value < 0) {
        if (caret) {
            const int y = rect->top + (rect->bottom - rect->top - extent.cy) / 2;
            VerticalLine(g, x, y, y + extent.cy, kCaretColour);
        }
        return;
    }
    const int y = rect->top + (rect->bottom - rect->top - extent.cy) / 2;
    int caretX = x + extent.cx;
    // Example: a 40-pixel number has strip pixels 16-39 copied into a 24-pixel box at x, and the
    // caret sits at that box's right edge.
    if (extent.cx > kShownWidth - 1) {
        // The number is drawn whole off-screen and only its right end is shown, so the
        // last digits stay visible.
        gfx::Bitmap strip(extent.cx, std::max<int>(extent.cy, 1));
        if (strip.GetLastStatus() == gfx::Ok) {
            gfx::Graphics offscreen(&strip);
            FillSolidRect(&offscreen, {0, 0, extent.cx, extent.cy}, kWhite);
            digits.TextOut(&offscreen, 0, 0, shown, kDigitColour);
            g->DrawImage(&strip, gfx::Rect(x, y, kShownWidth, extent.cy), extent.cx - kShownWidth, 0, kShownWidth,
                         extent.cy, gfx::UnitPixel);
        }
        caretX = x + kShownWidth;
    } else {
        digits.TextOut(g, x, y, shown, kDigitColour);
    }
    if (caret) VerticalLine(g, caretX, y, y + extent.cy, kCaretColour);
}

} // namespace korvex
