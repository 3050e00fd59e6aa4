#pragma once
// The seam between one window of the desktop toolkit and our own widget tree. The window
// adapter (platform/wxhost) implements HostWindow and feeds a WindowInput; the widget
// manager (core/ui) implements WindowInput and asks its HostWindow, which may be absent.
// Neither side sees the other's types: points and rectangles are in the window's client
// pixels, keys are virtual-key codes, times are 32-bit millisecond ticks that wrap.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/WinTypes.h"

namespace gfx {
class Graphics;
}

namespace host {

using korvex::POINT;
using korvex::RECT;

// Virtual-key codes the adapter produces (the values of the classic key codes).
namespace vk {
inline constexpr int kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12;
inline constexpr int kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24;
inline constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E;
inline constexpr int kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F;
inline constexpr int kF1 = 0x70;
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
} // namespace vk

// The shift state handed with key events: the high bit of a 16-bit value is set while
// Shift is down, as a key-state query reports it.
inline constexpr int kShiftStateDown = 0x8000;

// Mouse-key flags handed with the wheel (the classic MK_ values).
inline constexpr int kMouseKeyLeft = 0x0001, kMouseKeyRight = 0x0002, kMouseKeyShift = 0x0004,
                     kMouseKeyControl = 0x0008, kMouseKeyMiddle = 0x0010;

// One wheel notch.
inline constexpr int kWheelDelta = 120;

// The clipboard format name under which HostWindow hands over plain text (as UTF-8).
inline constexpr char kClipboardText[] = "text";

enum class Cursor { Arrow, Cross, Hand, IBeam, SizeAll, SizeNS, SizeWE, SizeNWSE, SizeNESW, Wait, No };

// Milliseconds of a steady clock, wrapping at 2^32.
inline uint32_t SteadyTickCount() {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// What the widget tree asks of its window.
class HostWindow {
public:
    virtual ~HostWindow() = default;

    virtual void InvalidateAll() = 0;
    virtual void InvalidateRect(const RECT& rect) = 0;
    // Client point to screen point; false when the window cannot tell.
    virtual bool ClientToScreen(POINT* pt) const = 0;
    virtual int GetDpiX() const = 0;
    virtual int GetDpiY() const = 0;
    virtual bool IsAltDown() const = 0;
    virtual bool IsCtrlDown() const = 0;
    virtual bool IsShiftDown() const = 0;

    virtual void SetCursor(Cursor cursor) = 0;
    // Mouse capture while a button is held; the window releases it before any modal dialog.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // A repeating timer that arrives as WindowInput::OnTimer(timerId, ...).
    virtual void StartTimer(int timerId, int intervalMs) = 0;
    virtual void StopTimer(int timerId) = 0;

    // The clipboard, by format name: bytes of a private format, or text as UTF-8.
    virtual bool SetClipboard(const std::string& format, const std::vector<uint8_t>& bytes) = 0;
    virtual std::optional<std::vector<uint8_t>> GetClipboard(const std::string& format) = 0;
    virtual bool ClipboardHas(const std::string& format) = 0;
    // Whether the clipboard offers the format, without waiting for its owner: what was
    // learnt since it last changed hands, nothing while that is still being asked (the
    // window then asks). A window that cannot answer without waiting asks ClipboardHas.
    virtual std::optional<bool> ClipboardOffers(const std::string& format) { return ClipboardHas(format); }

    // The clock of the tickCount handed to WindowInput::OnTimer; the tree times the pointer's
    // rest for its tooltip with it, so a window that ticks from another clock says so here.
    virtual uint32_t GetTickCount() const { return SteadyTickCount(); }
};

// What the window hands to the widget tree, in client coordinates.
class WindowInput {
public:
    virtual ~WindowInput() = default;

    virtual void SetSize(int width, int height) = 0;
    // Draws the dirty parts of the client area (rectangles that may overlap) in one pass;
    // the window copies them to the screen after.
    virtual void Paint(gfx::Graphics& graphics, const RECT& client, const std::vector<RECT>& dirty) = 0;

    // Key results say whether the key was used; an unused key goes on to the window.
    virtual bool OnKeyDown(int vkCode, int shiftState) = 0;
    virtual bool OnKeyUp(int vkCode, int shiftState) = 0;
    virtual bool OnChar(int ch) = 0;

    virtual void OnMouseDown(POINT pt) = 0;
    virtual void OnMouseUp(POINT pt) = 0;
    virtual void OnMouseMove(POINT pt) = 0;
    virtual void OnDoubleClick(POINT pt) = 0;
    // delta: the wheel's 16-bit word as an unsigned number (bit 15 is the sign), a
    // multiple of kWheelDelta; keys: kMouseKey flags.
    virtual void OnMouseWheel(int keys, int delta, POINT pt) = 0;
    // tickCount: milliseconds since an arbitrary start, wrapping at 2^32.
    virtual void OnTimer(int timerId, uint32_t tickCount) = 0;
    // The window lost the mouse capture while a button was held; it synthesises the release.
    virtual void OnCaptureLost(POINT pt) { OnMouseUp(pt); }
    // A modal dialog opened over the window: the tree closes its tooltip and lets go of
    // the control under the pointer, which rests there again only after the next move.
    virtual void OnModalDialog() {}
};

} // namespace host
