#pragma once
// The base of every control of the widget tree. A control has a rectangle relative to its
// parent, flags for visibility, input and focus, an optional background colour, skin and
// border, and the children it owns, which its parent lays out by their dock modes. Input
// descends from the root, topmost (last added) child first; painting descends in child
// order. Every point handed to an input operation and every rectangle handed to painting
// is in the host window's client coordinates ("window coordinates").
//
// Creators set the public fields directly, then hand the control to its parent:
//   auto* label = root->AddChild(std::make_unique<UILabel>(&manager));
//   label->dock = kDockTop;
// Colours are COLORREF values (red in the low byte); kUINoColor means none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "core/ui/UIListeners.h"

namespace gfx {
class Graphics;
}

namespace korvex {

class UIBaseManager;

inline constexpr COLORREF kUINoColor = 0xFF000000u;

enum UIDock : int { kDockNone = 0, kDockLeft = 1, kDockTop = 2, kDockRight = 3, kDockBottom = 4, kDockFill = 5 };

// Left and top inside, right and bottom outside.
bool PtInRect(const RECT& rect, const POINT& pt);
bool IsRectEmpty(const RECT& rect);
// False, with out emptied, when the two do not overlap.
bool IntersectRect(RECT* out, const RECT& a, const RECT& b);
// The smallest rectangle holding both.
RECT UnionRect(const RECT& a, const RECT& b);

class UIControl {
public:
    // The manager is borrowed and must outlive the control, or be destroyed first: a
    // manager that goes away detaches the controls still alive.
    explicit UIControl(UIBaseManager* manager);
    // Clears every reference the manager holds to this control, then deletes the children.
    virtual ~UIControl();
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    // Appends the child when CanAddChild agrees and returns it; the control owns it from
    // then on. A refused child is left with the caller and null comes back.
    template <class T>
    T* AddChild(std::unique_ptr<T>&& child) {
        if (!child || !CanAddChild(child.get())) return nullptr;
        T* added = child.get();
        Adopt(std::unique_ptr<UIControl>(std::move(child)));
        return added;
    }

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside the children.
    UIControl* GetChild(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
    UIControl* GetParent() const { return parent_; }
    UIBaseManager* GetManager() const { return manager_; }

    // (x, y) relative to this control's top-left corner, in window coordinates.
    void ClientToRoot(POINT* out, int x, int y) const;
    // This control's rectangle in window coordinates.
    void GetRootRect(RECT* out) const;
    RECT GetRootRect() const;
    void LocalRectToRoot(RECT* out, const RECT* in) const;
    bool HitTest(const POINT* pt) const;
    // Asks the manager to repaint this control's window rectangle.
    void Invalidate();

    virtual void RemoveAllChildren();
    virtual void Layout();
    virtual void SetSize(int w, int h);
    virtual void SetEnabled(bool enable);
    virtual void PerformUpdate();

    // Entries of the routing; each says whether the event was taken.
    virtual bool KeyDown(int vk, int shiftState);
    virtual bool KeyUp(int vk, int shiftState);
    virtual bool Char(int ch);
    virtual bool MouseDown(const POINT* pt);
    virtual bool MouseUp(const POINT* pt);
    virtual bool MouseMove(const POINT* pt);
    virtual void PerformEnter(const POINT* pt);
    virtual void PerformLeave(const POINT* pt);
    virtual void PerformClick(const POINT* pt);
    virtual bool DoubleClick(const POINT* pt);
    virtual bool MouseWheel(int keys, int delta, const POINT* pt);
    virtual void Tick(int timerId, uint32_t tickCount);
    // rect: this control's window rectangle; clip: the part of it that needs drawing.
    virtual void Paint(gfx::Graphics* g, const RECT* rect, const RECT* clip);
    // bounds: the root's window rectangle; pt: the last pointer position.
    virtual void PaintTooltip(gfx::Graphics* g, const RECT* bounds, const POINT* pt);

    // Hooks for derived controls.
    virtual void OnUpdate() {}
    virtual void ReservedHook() {}
    virtual void OnGotFocus() {}
    virtual void OnLostFocus() {}
    virtual bool CanAddChild(UIControl* child) { return true; }
    virtual bool OnKeyDown(int vk, int shiftState) { return false; }
    virtual bool OnKeyUp(int vk, int shiftState) { return false; }
    virtual bool OnChar(int ch) { return false; }
    virtual void OnMouseDown(const POINT* pt) {}
    virtual void OnMouseUp(const POINT* pt) {}
    virtual void OnMouseMove(const POINT* pt) {}
    virtual void OnDragBegin(const POINT* pt) {}
    virtual void OnDragMove(const POINT* pt) {}
    virtual void OnDragEnd(const POINT* pt) {}
    virtual void OnMouseEnter(const POINT* pt) {}
    virtual void OnMouseLeave(const POINT* pt) {}
    virtual void OnClick(const POINT* pt) {}
    virtual void OnDoubleClick(const POINT* pt) {}
    virtual bool OnMouseWheel(int keys, int delta, const POINT* pt) { return false; }
    virtual void DrawBackgroundBitmap(gfx::Graphics* g, const RECT* rect);
    virtual void FillBackground(gfx::Graphics* g, const RECT* rect);
    virtual void OnTick(int timerId, uint32_t tickCount) {}
    virtual void DrawContent(gfx::Graphics* g, const RECT* rect) {}
    virtual void DrawTooltip(gfx::Graphics* g, const RECT* bounds, const POINT* pt);
    virtual void PaintChildren(gfx::Graphics* g, const RECT* rect, const RECT* clip);

    // A hidden control is not laid out, painted or hit by input.
    bool visible = true;
    // A disabled control takes no mouse-down, mouse-up or double-click; set it through
    // SetEnabled so the control repaints.
    bool enabled = true;
    // A pressed control becomes the captured control and is dragged as an image.
    bool captureOnPress = false;
    // Pressing the control gives it the focus.
    bool focusable = true;
    int x = 0;
    int y = 0;
    int width = 100;
    int height = 100;
    // Below 1 no border is drawn.
    int borderWidth = 0;
    COLORREF borderColor = kUINoColor;
    // Tells senders apart for a shared listener.
    int id = 0;
    // The tooltip's font (widgets that draw text keep fonts of their own).
    LOGFONTW font;
    // Space kept around the control when its parent docks it.
    RECT margin{};
    // Space inside the control that docked children keep clear of.
    RECT padding{};
    COLORREF backgroundColor = kUINoColor;
    // Skin resource drawn over the rectangle; 0 = none.
    uint32_t backgroundBitmap = 0;
    // Centre part of the skin for nine-part drawing; empty = the whole skin stretched.
    RECT nineGrid{};
    int dock = kDockNone;

    OnChildAddedListener* childAddedListener = nullptr;
    OnKeyDownListener* keyDownListener = nullptr;
    OnKeyUpListener* keyUpListener = nullptr;
    OnCharListener* charListener = nullptr;
    OnMouseDownListener* mouseDownListener = nullptr;
    OnMouseUpListener* mouseUpListener = nullptr;
    OnMouseMoveListener* mouseMoveListener = nullptr;
    OnDragListener* dragListener = nullptr;
    OnMouseEnterListener* enterListener = nullptr;
    OnMouseLeaveListener* leaveListener = nullptr;
    OnMouseWheelListener* wheelListener = nullptr;
    OnClickListener* clickListener = nullptr;
    OnDoubleClickListener* doubleClickListener = nullptr;
    OnUpdateListener* updateListener = nullptr;

    std::wstring tooltip;

protected:
    // True when the manager is present and its field points at this control.
    bool IsFocus() const;
    bool IsPressed() const;
    bool IsCaptured() const;

private:
    friend class UIBaseManager;

    void Adopt(std::unique_ptr<UIControl> child);
    // The release that ends a drag: the mouse-up hook and listener, never a click.
    void EndPressAfterDrag(const POINT* pt);
    void TakeFocus();

    UIControl* parent_ = nullptr;
    std::vector<std::unique_ptr<UIControl>> children_;
    UIBaseManager* manager_;
};

} // namespace korvex
