/*
 * Implements the base control: helpers for half-open rectangles, conversion of a parent-relative
 * position to window coordinates by summing offsets up the parent chain, dock layout, and routing
 * of input, ticks and painting through the child tree. Input walks children from last added to
 * first and falls back to the control's own hook, with its listener called after the hook.
 * Painting walks children in order, each clipped to its parent's dirty area. Focus, press, capture
 * and hover live in the manager's fields, which this code reads and writes, so a control's press
 * and drag state is held by the manager rather than by the control.
 */
#include "core/ui/UIControl.h"

#include <algorithm>

#include "core/ui/SkinDrawing.h"
#include "core/ui/UIDrawing.h"
#include "core/ui/UIManager.h"

namespace korvex {

namespace {

// Fill of the tooltip's frame, drawn under its black outline and text.
constexpr COLORREF kTooltipColour = 0xB6F8F5;
// Distance between the pointer and the tooltip's text box.
constexpr int kTooltipOffset = 20;
// Space between the text box and the tooltip's frame.
constexpr int kTooltipInset = 5;

// Starting value of every control's font field, which DrawTooltip measures and draws with.
LOGFONTW DefaultFont() {
    LOGFONTW font;
    SetFaceName(font, L"Arial");
    font.lfHeight = 14;
    font.lfWeight = 400;
    return font;
}

} // namespace

// Half-open test: (10,10,60,60) holds (59,59) but not (60,60), so two controls sharing an edge
// never both claim a point.
bool PtInRect(const RECT& rect, const POINT& pt) {
    return pt.x >= rect.left && pt.x < rect.right && pt.y >= rect.top && pt.y < rect.bottom;
}

bool IsRectEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// An empty overlap is stored as all zeros so callers see one empty form; for example (0,0,10,10)
// and (20,0,30,10) give (0,0,0,0) and false.
bool IntersectRect(RECT* out, const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r)) r = {};
    *out = r;
    return !IsRectEmpty(r);
}

// Min of left and top, max of right and bottom, so every input widens the result, an empty one
// included.
RECT UnionRect(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Registers with the manager so either side can drop the other's references when it goes away; a
// null manager leaves the control detached.
UIControl::UIControl(UIBaseManager* manager) : font(DefaultFont()), manager_(manager) {
    if (manager_ != nullptr) manager_->Attach(this);
}

// Forget runs before the children go, so this control is cleared first; each child's own
// destructor then clears itself, which empties the manager's references across the whole subtree.
UIControl::~UIControl() {
    if (manager_ != nullptr) manager_->Forget(this);
    UIControl::RemoveAllChildren();
}

// The parent link is set before the push and the listener is told last, so OnChildAdded sees the
// child already in place with its parent set.
void UIControl::Adopt(std::unique_ptr<UIControl> child) {
    UIControl* added = child.get();
    added->parent_ = this;
    children_.push_back(std::move(child));
    if (childAddedListener != nullptr) childAddedListener->OnChildAdded(this, added);
}

void UIControl::RemoveAllChildren() {
    // Each child is deleted while the array still holds the others, in order.
    for (auto& child : children_) child.reset();
    // clear then drops the emptied slots, leaving the count at zero.
    children_.clear();
}

bool UIControl::IsFocus() const { return manager_ != nullptr && manager_->focus == this; }
bool UIControl::IsPressed() const { return manager_ != nullptr && manager_->pressed == this; }
bool UIControl::IsCaptured() const { return manager_ != nullptr && manager_->captured == this; }

// Adds the offset of this control and of every ancestor: for A1 at (5,5) inside A at (10,10)
// inside a root at (0,0), (0,0) maps to (15,15).
void UIControl::ClientToRoot(POINT* out, int px, int py) const {
    POINT p{px, py};
    for (const UIControl* c = this; c != nullptr; c = c->parent_) {
        p.x += c->x;
        p.y += c->y;
    }
    *out = p;
}

// The control's own offset is the starting point, and calling ClientToRoot on the parent adds the
// rest of the chain; a root's rectangle is just (x, y, x+width, y+height).
void UIControl::GetRootRect(RECT* out) const {
    POINT origin{x, y};
    if (parent_ != nullptr) parent_->ClientToRoot(&origin, x, y);
    *out = {origin.x, origin.y, origin.x + width, origin.y + height};
}

RECT UIControl::GetRootRect() const {
    RECT rect;
    GetRootRect(&rect);
    return rect;
}

// The input is relative to this control's top-left corner, because ClientToRoot with (0,0)
// includes this control's own offset.
void UIControl::LocalRectToRoot(RECT* out, const RECT* in) const {
    POINT origin;
    ClientToRoot(&origin, 0, 0);
    *out = {in->left + origin.x, in->top + origin.y, in->right + origin.x, in->bottom + origin.y};
}

// A null point never hits.
bool UIControl::HitTest(const POINT* pt) const { return pt != nullptr && PtInRect(GetRootRect(), *pt); }

// Without a manager nothing is queued.
void UIControl::Invalidate() {
    if (manager_ == nullptr) return;
    const RECT rect = GetRootRect();
    manager_->InvalidateRect(&rect);
}

// Docks each visible child into the area still free and shrinks that area from the side it docks
// to, counting margins on both sides. In a 100x80 control with no padding and margins of 1, a left
// child 10 wide lands at (1,1) with height 78 and moves the free left edge to 12; a top child
// after it gets x 13 and width 86.
void UIControl::Layout() {
    int left = padding.left;
    int top = padding.top;
    int right = width - padding.right;
    int bottom = height - padding.bottom;
    for (auto& owned : children_) {
        UIControl& child = *owned;
        // Hidden children keep their geometry and take no room.
        if (!child.visible) continue;
        const RECT& m = child.margin;
        switch (child.dock) {
        case kDockLeft:
            child.x = left + m.left;
            child.y = top + m.top;
            // Left and right docks keep their width and take the free height; top and bottom docks
            // keep their height and take the free width.
            child.SetSize(child.width, bottom - top - m.top - m.bottom);
            left += m.left + child.width + m.right;
            break;
        case kDockTop:
            child.x = left + m.left;
            child.y = top + m.top;
            child.SetSize(right - left - m.left - m.right, child.height);
            top += m.top + child.height + m.bottom;
            break;
        case kDockRight:
            child.x = right - m.right - child.width;
            child.y = top + m.top;
            child.SetSize(child.width, bottom - top - m.top - m.bottom);
            right -= m.right + child.width + m.left;
            break;
        case kDockBottom:
            child.x = left + m.left;
            child.y = bottom - m.bottom - child.height;
            child.SetSize(right - left - m.left - m.right, child.height);
            bottom -= m.bottom + child.height + m.top;
            break;
        // Fill takes whatever remains and leaves the free area as it is, so children docked after
        // it overlap it.
        case kDockFill:
            child.x = left + m.left;
            child.y = top + m.top;
            child.SetSize(right - left - m.left - m.right, bottom - top - m.top - m.bottom);
            break;
        // kDockNone and any unknown value keep the x, y and size already set.
        default:
            break;
        }
        // Each visible child is laid out right after it is placed, so its own children are docked
        // inside its new size.
        child.Layout();
    }
}

void UIControl::SetSize(int w, int h) {
    width = w;
    height = h;
}

// Repaints even when the value does not change.
void UIControl::SetEnabled(bool enable) {
    enabled = enable;
    Invalidate();
}

void UIControl::PerformUpdate() {
    OnUpdate();
    if (updateListener != nullptr) updateListener->OnUpdate(this);
}

// Visible children are asked from last added to first, enabled or not, and the first that takes
// the key ends the walk. The listener is told whenever the control's own hook runs, but only the
// hook's answer is returned.
bool UIControl::KeyDown(int vk, int shiftState) {
    for (size_t i = children_.size(); i-- > 0;) {
        if (children_[i]->visible && children_[i]->KeyDown(vk, shiftState)) return true;
    }
    const bool handled = OnKeyDown(vk, shiftState);
    if (keyDownListener != nullptr) keyDownListener->OnKeyDown(this, vk, shiftState);
    return handled;
}

bool UIControl::KeyUp(int vk, int shiftState) {
    for (size_t i = children_.size(); i-- > 0;) {
        if (children_[i]->visible && children_[i]->KeyUp(vk, shiftState)) return true;
    }
    const bool handled = OnKeyUp(vk, shiftState);
    if (keyUpListener != nullptr) keyUpListener->OnKeyUp(this, vk, shiftState);
    return handled;
}

bool UIControl::Char(int ch) {
    for (size_t i = children_.size(); i-- > 0;) {
        if (children_[i]->visible && children_[i]->Char(ch)) return true;
    }
    const bool handled = OnChar(ch);
    if (charListener != nullptr) charListener->OnChar(this, ch);
    return handled;
}

// Needs a manager; its only caller checks for one. The old focus hears OnLostFocus while the
// manager still points at it, and OnGotFocus runs after the switch, so IsFocus is already true
// inside it.
void UIControl::TakeFocus() {
    UIControl* old = manager_->focus;
    if (old != nullptr) old->OnLostFocus();
    manager_->focus = this;
    OnGotFocus();
}

// Only visible, enabled children are tried, topmost first. The control that takes the press is
// recorded as pressed, and also as captured when captureOnPress is set, before OnMouseDown runs,
// so its hook already sees IsPressed. A press inside the control counts as taken whatever the
// hooks return.
bool UIControl::MouseDown(const POINT* pt) {
    if (!HitTest(pt)) return false;
    for (size_t i = children_.size(); i-- > 0;) {
        UIControl& child = *children_[i];
        if (child.visible && child.enabled && child.MouseDown(pt)) return true;
    }
    if (manager_ != nullptr) {
        manager_->pressed = this;
        if (captureOnPress) manager_->captured = this;
    }
    OnMouseDown(pt);
    // Focus moves after OnMouseDown, and only to a focusable control that is not already the
    // focus, so a second press on the focus raises no lost/got pair.
    if (focusable && manager_ != nullptr && manager_->focus != this) TakeFocus();
    if (mouseDownListener != nullptr) mouseDownListener->OnMouseDown(this, pt);
    // The drag begins after the mouse-down listener, within the same call.
    if (captureOnPress) {
        OnDragBegin(pt);
        if (dragListener != nullptr) dragListener->OnDragBegin(this, pt);
    }
    return true;
}

// These checks come before the hit test. The captured control ends its drag and gets no click. The
// pressed control gets its mouse-up wherever the pointer is, but a click only when the release
// still lies inside it.
bool UIControl::MouseUp(const POINT* pt) {
    if (IsCaptured()) {
        OnDragEnd(pt);
        if (dragListener != nullptr) dragListener->OnDragEnd(this, pt);
        return true;
    }
    if (IsPressed()) {
        OnMouseUp(pt);
        if (mouseUpListener != nullptr) mouseUpListener->OnMouseUp(this, pt);
        if (HitTest(pt)) PerformClick(pt);
        return true;
    }
    // Neither pressed nor captured: the release goes to the topmost hit child or, failing that, to
    // this control.
    if (!HitTest(pt)) return false;
    for (size_t i = children_.size(); i-- > 0;) {
        UIControl& child = *children_[i];
        if (child.visible && child.enabled && child.MouseUp(pt)) return true;
    }
    // A click needs the press on the same control.
    OnMouseUp(pt);
    if (mouseUpListener != nullptr) mouseUpListener->OnMouseUp(this, pt);
    return true;
}

void UIControl::EndPressAfterDrag(const POINT* pt) {
    OnMouseUp(pt);
    if (mouseUpListener != nullptr) mouseUpListener->OnMouseUp(this, pt);
}

// A captured control gets the move and the drag move but answers false, so the caller keeps
// walking. The pressed control takes every move and answers true, which leaves the hover unchanged
// even after the pointer has left it.
bool UIControl::MouseMove(const POINT* pt) {
    if (IsCaptured()) {
        // The manager hands the captured control each move itself; the walk through the
        // tree that follows passes it by.
        if (manager_->CaptureMoveDelivered()) return false;
        OnMouseMove(pt);
        if (mouseMoveListener != nullptr) mouseMoveListener->OnMouseMove(this, pt);
        OnDragMove(pt);
        if (dragListener != nullptr) dragListener->OnDragMove(this, pt);
        return false;
    }
    if (IsPressed()) {
        OnMouseMove(pt);
        if (mouseMoveListener != nullptr) mouseMoveListener->OnMouseMove(this, pt);
        return true;
    }
    // Otherwise the topmost visible hit child takes the move, and the deepest control reached
    // becomes the hover.
    if (!HitTest(pt)) return false;
    for (size_t i = children_.size(); i-- > 0;) {
        if (children_[i]->visible && children_[i]->MouseMove(pt)) return true;
    }
    OnMouseMove(pt);
    if (mouseMoveListener != nullptr) mouseMoveListener->OnMouseMove(this, pt);
    // Moving inside the current hover control changes nothing more.
    if (manager_ == nullptr || manager_->hover == this) return true;
    UIControl* old = manager_->hover;
    // The old hover leaves before the manager's fields change and the new one enters after. In
    // between, the tooltip is cleared, the hover time is reset and the whole window is
    // invalidated.
    if (old != nullptr) old->PerformLeave(pt);
    manager_->hover = this;
    manager_->hoverTick = manager_->GetTickCount();
    manager_->tooltipControl = nullptr;
    manager_->InvalidateAll();
    PerformEnter(pt);
    return true;
}

void UIControl::PerformEnter(const POINT* pt) {
    OnMouseEnter(pt);
    if (enterListener != nullptr) enterListener->OnMouseEnter(this);
}

void UIControl::PerformLeave(const POINT* pt) {
    OnMouseLeave(pt);
    if (leaveListener != nullptr) leaveListener->OnMouseLeave(this);
}

void UIControl::PerformClick(const POINT* pt) {
    OnClick(pt);
    if (clickListener != nullptr) clickListener->OnClick(this);
}

// Same walk as MouseDown, over visible and enabled children only, and a hit always counts as
// taken; no press state is touched.
bool UIControl::DoubleClick(const POINT* pt) {
    if (!HitTest(pt)) return false;
    for (size_t i = children_.size(); i-- > 0;) {
        UIControl& child = *children_[i];
        if (child.visible && child.enabled && child.DoubleClick(pt)) return true;
    }
    OnDoubleClick(pt);
    if (doubleClickListener != nullptr) doubleClickListener->OnDoubleClick(this);
    return true;
}

// Unlike the button walk, enabled is not checked and the hook's answer is returned, so a wheel the
// hook does not take passes on to the parent's own hook.
bool UIControl::MouseWheel(int keys, int delta, const POINT* pt) {
    if (!HitTest(pt)) return false;
    for (size_t i = children_.size(); i-- > 0;) {
        if (children_[i]->visible && children_[i]->MouseWheel(keys, delta, pt)) return true;
    }
    const bool handled = OnMouseWheel(keys, delta, pt);
    if (wheelListener != nullptr) wheelListener->OnMouseWheel(this, keys, delta, pt);
    return handled;
}

// Every visible child ticks, last added first, before the control's own hook, whether enabled or
// not and wherever the pointer is.
void UIControl::Tick(int timerId, uint32_t tickCount) {
    for (size_t i = children_.size(); i-- > 0;) {
        if (children_[i]->visible) children_[i]->Tick(timerId, tickCount);
    }
    OnTick(timerId, tickCount);
}

// Back to front: colour, skin, content, children, then the border, drawn last so it lies over any
// child that reaches the edge.
void UIControl::Paint(gfx::Graphics* g, const RECT* rect, const RECT* clip) {
    if (backgroundColor != kUINoColor) FillBackground(g, rect);
    if (backgroundBitmap != 0) DrawBackgroundBitmap(g, rect);
    DrawContent(g, rect);
    if (!children_.empty()) PaintChildren(g, rect, clip);
    if (borderWidth >= 1 && borderColor != kUINoColor) FrameRectangle(g, *rect, borderWidth, borderColor);
}

void UIControl::PaintTooltip(gfx::Graphics* g, const RECT* bounds, const POINT* pt) { DrawTooltip(g, bounds, pt); }

// An empty nineGrid, the default, stretches the skin over the whole rectangle.
void UIControl::DrawBackgroundBitmap(gfx::Graphics* g, const RECT* rect) {
    if (IsRectEmpty(nineGrid)) {
        DrawSkinBitmapStretched(g, rect, backgroundBitmap);
    } else {
        DrawSkinBitmapNineGrid(g, rect, &nineGrid, backgroundBitmap);
    }
}

void UIControl::FillBackground(gfx::Graphics* g, const RECT* rect) { FillSolidRect(g, *rect, backgroundColor); }

// The box takes the font's text extent and sits kTooltipOffset from the pointer on the side with
// more room; a pointer exactly at the centre goes left or up. In a 400x300 window, a pointer at
// (50,40) puts the box's top-left at (70,60), and one at (350,260) puts its bottom-right at
// (330,240). The frame adds kTooltipInset on every side.
void UIControl::DrawTooltip(gfx::Graphics* g, const RECT* bounds, const POINT* pt) {
    if (tooltip.empty()) return;
    const UIFont tipFont(font);
    const SIZE extent = tipFont.GetTextExtent(g, tooltip);
    RECT box;
    // The box opens towards the wider side of the window.
    if (pt->x - bounds->left < bounds->right - pt->x) {
        box.left = pt->x + kTooltipOffset;
        box.right = box.left + extent.cx;
    } else {
        box.right = pt->x - kTooltipOffset;
        box.left = box.right - extent.cx;
    }
    if (pt->y - bounds->top < bounds->bottom - pt->y) {
        box.top = pt->y + kTooltipOffset;
        box.bottom = box.top + extent.cy;
    } else {
        box.bottom = pt->y - kTooltipOffset;
        box.top = box.bottom - extent.cy;
    }
    const RECT frame{box.left - kTooltipInset, box.top - kTooltipInset, box.right + kTooltipInset,
                     box.bottom + kTooltipInset};
    FillSolidRect(g, frame, kTooltipColour);
    FrameRectangle(g, frame, 1, RGB(0, 0, 0));
    tipFont.DrawText(g, box, tooltip, RGB(0, 0, 0));
}

// Children paint in order of addition, so later ones cover earlier ones. Each draws in its full
// window rectangle, with its overlap with the parent's clip as its own clip; a child with no
// overlap is skipped together with its whole subtree.
void UIControl::PaintChildren(gfx::Graphics* g, const RECT* rect, const RECT* clip) {
    for (auto& child : children_) {
        if (!child->visible) continue;
        const RECT childRect = child->GetRootRect();
        RECT part;
        if (IntersectRect(&part, childRect, *clip)) child->Paint(g, &childRect, &part);
    }
}

} // namespace korvex
