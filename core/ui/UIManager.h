#pragma once
// A manager connects one control tree to one host window: it keeps the tree's input state
// (focus, pressed, hover, captured, popup, tooltip control), routes each input event into
// the tree, paints the tree with the drag image, popup and tooltip on top, and answers the
// questions controls ask of the window. UIBaseManager holds the logic and leaves the window
// questions open; UIManager answers them through a host::HostWindow, which may be absent.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "base/WinTypes.h"
#include "platform/host/HostWindow.h"

namespace gfx {
class Graphics;
}

namespace korvex {

class UIControl;

class UIBaseManager {
public:
    UIBaseManager();
    // Deletes the owned controls and detaches every control still alive; never the root.
    virtual ~UIBaseManager();
    UIBaseManager(const UIBaseManager&) = delete;
    UIBaseManager& operator=(const UIBaseManager&) = delete;

    // Sizes the root and lays the tree out, then repaints the whole window once.
    virtual void SetSize(int width, int height);
    // client and dirty in window coordinates.
    virtual void Paint(gfx::Graphics* g, const RECT* clientRect, const RECT* dirty);
    // Paints the parts (window rectangles, which may overlap) in one pass: the graphics is
    // clipped to them and the tree is painted once over their bounding box. Controls that
    // draw much skip what lies outside every part (PaintParts).
    void Paint(gfx::Graphics* g, const RECT* clientRect, const std::vector<RECT>& parts);
    // The parts the paint under way draws (window coordinates); empty outside a paint of
    // parts.
    const std::vector<RECT>& PaintParts() const { return paintParts_; }

    // The window questions.
    virtual int GetDpiX() = 0;
    virtual int GetDpiY() = 0;
    virtual void InvalidateAll() = 0;
    virtual void InvalidateRect(const RECT* rect) = 0;
    virtual bool ClientToScreen(POINT* pt) = 0;
    virtual bool IsAltDown() = 0;
    virtual bool IsCtrlDown() = 0;
    virtual bool IsShiftDown() = 0;
    // Milliseconds wrapping at 2^32, from the clock the host's timer ticks come from.
    virtual uint32_t GetTickCount() const;
    // A repeating timer whose ticks reach the tree (UIControl::OnTick); none without a
    // window.
    virtual void StartTimer(int /*timerId*/, int /*intervalMs*/) {}
    virtual void StopTimer(int /*timerId*/) {}

    // Entry points the host calls, in window coordinates.
    bool OnKeyDown(int vk, int shiftState);
    bool OnKeyUp(int vk, int shiftState);
    bool OnChar(int ch);
    void OnMouseDown(const POINT* pt);
    void OnMouseUp(const POINT* pt);
    void OnMouseMove(const POINT* pt);
    void OnDoubleClick(const POINT* pt);
    // delta: the wheel's 16-bit word as an unsigned number (bit 15 is the sign).
    void OnMouseWheel(int keys, int delta, const POINT* pt);
    // tickCount: milliseconds wrapping at 2^32; shows the tooltip once the pointer has
    // rested on one control for more than 500 ms.
    void OnTimer(int timerId, uint32_t tickCount);
    // A modal dialog takes the input: the hover control is left and the tooltip closes; it
    // shows again once the pointer has moved onto a control and rested there.
    void CloseTooltip();

    // The manager takes the control and deletes it with itself.
    template <class T>
    T* AddOwnedControl(std::unique_ptr<T> control) {
        T* added = control.get();
        ownedControls.push_back(std::move(control));
        return added;
    }

    // While false, repaint requests are dropped.
    bool paintingEnabled = true;
    // When the hover control last changed.
    uint32_t hoverTick = 0;
    POINT downPoint{};
    POINT movePoint{};
    // The control whose tooltip is drawn on top.
    UIControl* tooltipControl = nullptr;
    // Painted above the tree and asked first for input; a press outside it closes it.
    UIControl* popup = nullptr;
    UIControl* focus = nullptr;
    UIControl* pressed = nullptr;
    UIControl* hover = nullptr;
    UIControl* captured = nullptr;
    // Set by the host, which owns it.
    UIControl* root = nullptr;
    std::vector<std::unique_ptr<UIControl>> ownedControls;

private:
    friend class UIControl;

    void Attach(UIControl* control);
    // Called by a control's destructor: no field keeps pointing at it.
    void Forget(UIControl* control);
    void PaintDragImage(gfx::Graphics* g, const RECT* dirty);
    // Mouse-move steps after the captured control: pressed, popup, root, then nowhere.
    void RouteMove(const POINT* pt, const UIControl* dragged);
    // The captured control has had this move; the rest of the routing must not repeat it.
    bool CaptureMoveDelivered() const { return captureMoveDelivered_; }

    std::unordered_set<UIControl*> controls_;
    bool captureMoveDelivered_ = false;
    std::vector<RECT> paintParts_;
};

// The manager of a tree hosted in a window through the host seam.
class UIManager : public UIBaseManager, public host::WindowInput {
public:
    UIManager() = default;
    explicit UIManager(host::HostWindow* hostWindow) : window(hostWindow) {}

    // Without a window: the screen's 96 dpi, repaints do nothing, ClientToScreen fails,
    // no key is down and the tick is the steady clock's.
    int GetDpiX() override;
    int GetDpiY() override;
    void InvalidateAll() override;
    void InvalidateRect(const RECT* rect) override;
    bool ClientToScreen(POINT* pt) override;
    bool IsAltDown() override;
    bool IsCtrlDown() override;
    bool IsShiftDown() override;
    uint32_t GetTickCount() const override;
    void StartTimer(int timerId, int intervalMs) override;
    void StopTimer(int timerId) override;

    // What the window hands to the tree.
    void SetSize(int width, int height) override;
    void Paint(gfx::Graphics& graphics, const RECT& client, const std::vector<RECT>& dirty) override;
    // One dirty rectangle, with no clip of its own.
    void Paint(gfx::Graphics& graphics, const RECT& client, const RECT& dirty);
    bool OnKeyDown(int vkCode, int shiftState) override;
    bool OnKeyUp(int vkCode, int shiftState) override;
    bool OnChar(int ch) override;
    void OnMouseDown(POINT pt) override;
    void OnMouseUp(POINT pt) override;
    void OnMouseMove(POINT pt) override;
    void OnDoubleClick(POINT pt) override;
    void OnMouseWheel(int keys, int delta, POINT pt) override;
    void OnTimer(int timerId, uint32_t tickCount) override;
    void OnModalDialog() override { CloseTooltip(); }

    using UIBaseManager::OnDoubleClick;
    using UIBaseManager::OnMouseDown;
    using UIBaseManager::OnMouseMove;
    using UIBaseManager::OnMouseUp;
    using UIBaseManager::OnMouseWheel;
    using UIBaseManager::Paint;

    // Borrowed; may be null.
    host::HostWindow* window = nullptr;
};

} // namespace korvex
