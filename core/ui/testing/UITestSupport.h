/*
 * Gives the toolkit tests a host window whose effects land in plain fields, a control that records
 * each hook and listener callback into a shared log, and an environment that strips the display
 * variables. A test builds a FakeHostWindow and hands it to a manager. It places ProbeControls
 * that share one vector of strings, drives input, then compares that log, often flattened with
 * Joined, against an expected sequence. Time, dpi and modifier keys come only from fields the test
 * sets.
 */
#pragma once
// Helpers for the toolkit's tests: a host window that records what the tree asks of it,
// a control that logs its hooks and listeners, and a guard that takes any display away so
// every test shows it needs none.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/UIControl.h"
#include "core/ui/UIManager.h"
#include "platform/host/HostWindow.h"

namespace korvex::uitest {

// Repaint requests are kept, not carried out: InvalidateRect appends each rectangle, duplicates
// included, and InvalidateAll only bumps a counter.
class FakeHostWindow : public host::HostWindow {
public:
    void InvalidateAll() override { ++invalidateAllCount; }
    void InvalidateRect(const RECT& rect) override { invalidated.push_back(rect); }
    // Adds screenOrigin to the point in place and always reports success. With the default origin,
    // client (10, 20) becomes screen (310, 220).
    bool ClientToScreen(POINT* pt) const override {
        pt->x += screenOrigin.x;
        pt->y += screenOrigin.y;
        return true;
    }
    // The two axes answer different values by default, so code that reads one axis's dpi for the
    // other gives a result a test can tell apart.
    int GetDpiX() const override { return dpiX; }
    int GetDpiY() const override { return dpiY; }
    bool IsAltDown() const override { return alt; }
    bool IsCtrlDown() const override { return ctrl; }
    bool IsShiftDown() const override { return shift; }
    void SetCursor(host::Cursor) override {}
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    // Running timers by id, with their intervals.
    void StartTimer(int timerId, int intervalMs) override { timers[timerId] = intervalMs; }
    // Starting an id that is already running overwrites its interval. Stopping an id not in the
    // map does nothing. This window never delivers a tick itself.
    void StopTimer(int timerId) override { timers.erase(timerId); }
    // The host clipboard is never available here: puts fail, reads return nothing and queries say
    // no.
    bool SetClipboard(const std::string&, const std::vector<uint8_t>&) override { return false; }
    std::optional<std::vector<uint8_t>> GetClipboard(const std::string&) override { return std::nullopt; }
    bool ClipboardHas(const std::string&) override { return false; }
    // Time stands still until a test changes now.
    uint32_t GetTickCount() const override { return now; }

    int invalidateAllCount = 0;
    std::vector<RECT> invalidated;
    std::map<int, int> timers;
    POINT screenOrigin{300, 200};
    int dpiX = 120;
    int dpiY = 144;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    uint32_t now = 0;
};

// Logs "<name>.<hook>" for its hooks and "<name>:<listener>" for the listeners it is
// installed as; key hooks answer `takesKeys`, the wheel hook `takesWheel`.
class ProbeControl : public UIControl,
                     public OnClickListener,
                     public OnMouseDownListener,
                     public OnMouseUpListener,
                     public OnMouseMoveListener,
                     public OnDragListener {
public:
    // The rectangle becomes position and size: {10, 20, 50, 60} gives x 10, y 20, width 40 and
    // height 40. The log is not owned and must outlive the control.
    ProbeControl(UIBaseManager* manager, std::string name, std::vector<std::string>* log, RECT rect)
        : UIControl(manager), name_(std::move(name)), log_(log) {
        x = rect.left;
        y = rect.top;
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
    ~ProbeControl() override = default;

    // Makes this control its own click, mouse and drag listener.
    void ListenToSelf() {
        // With each listener slot pointing at this, one event can appear twice in the log, once as
        // a hook and once as a listener callback.
        clickListener = this;
        mouseDownListener = this;
        mouseUpListener = this;
        mouseMoveListener = this;
        dragListener = this;
    }

    bool OnKeyDown(int vk, int) override { return Log("KeyDown", takesKeys); }
    bool OnKeyUp(int vk, int) override { return Log("KeyUp", takesKeys); }
    bool OnChar(int) override { return Log("Char", takesKeys); }
    void OnMouseDown(const POINT*) override { Log("MouseDown"); }
    void OnMouseUp(const POINT*) override { Log("MouseUp"); }
    void OnMouseMove(const POINT*) override { Log("MouseMove"); }
    void OnDragBegin(const POINT*) override { Log("DragBegin"); }
    void OnDragMove(const POINT*) override { Log("DragMove"); }
    void OnDragEnd(const POINT*) override { Log("DragEnd"); }
    void OnMouseEnter(const POINT*) override { Log("Enter"); }
    void OnMouseLeave(const POINT*) override { Log("Leave"); }
    void OnClick(const POINT*) override { Log("Click"); }
    void OnDoubleClick(const POINT*) override { Log("DoubleClick"); }
    bool OnMouseWheel(int, int, const POINT*) override { return Log("Wheel", takesWheel); }
    void OnGotFocus() override { Log("GotFocus"); }
    void OnLostFocus() override { Log("LostFocus"); }
    void OnTick(int, uint32_t) override { Log("Tick"); }

    // These overloads, taking a sender, are the listener side. They share names with the hooks,
    // and the argument types decide which one a call reaches.
    void OnClick(UIControl* sender) override { Heard("click", sender); }
    void OnMouseDown(UIControl* sender, const POINT*) override { Heard("down", sender); }
    void OnMouseUp(UIControl* sender, const POINT*) override { Heard("up", sender); }
    void OnMouseMove(UIControl* sender, const POINT*) override { Heard("move", sender); }
    void OnDragBegin(UIControl* sender, const POINT*) override { Heard("dragbegin", sender); }
    void OnDragMove(UIControl* sender, const POINT*) override { Heard("dragmove", sender); }
    void OnDragEnd(UIControl* sender, const POINT*) override { Heard("dragend", sender); }

    const std::string& name() const { return name_; }
    bool takesKeys = false;
    bool takesWheel = false;

private:
    bool Log(const char* hook, bool result = false) {
        log_->push_back(name_ + "." + hook);
        return result;
    }
    void Heard(const char* what, UIControl* sender) {
        // A sender that is not a ProbeControl, or is null, is logged as "?".
        auto* probe = dynamic_cast<ProbeControl*>(sender);
        log_->push_back(name_ + ":" + what + "(" + (probe ? probe->name() : "?") + ")");
    }

    std::string name_;
    std::vector<std::string>* log_;
};

inline std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    // Joins items with single spaces and nothing at either end; an empty list gives an empty
    // string. An empty first item lets the next one start without a space, so {"", "x"} gives "x".
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

// The toolkit draws and routes without any display: each test binary runs with none.
class NoDisplay : public ::testing::Environment {
public:
    // unsetenv removes the variables for this process and whatever it starts. Once the environment
    // is registered with gtest, SetUp runs before the binary's tests.
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

} // namespace korvex::uitest
