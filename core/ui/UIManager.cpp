/*
 * Implements the manager's routing and painting: each host event goes first to the controls that
 * hold input state (focus, popup, captured, pressed) and then to the root, and the first control
 * that takes it ends the routing. Painting draws layers in order: the root, then a faded image of
 * the captured control, then the popup, then the tooltip. A paint of several parts clips to their
 * union and paints once over their bounding box, keeping the parts in paintParts_ only during that
 * call. Controls register through Attach and leave through Forget, which clears any field still
 * pointing at them. UIManager forwards the window questions to its host window when it has one,
 * and its event overloads pass straight to the base.
 */
#include "core/ui/UIManager.h"

#include <cstring>

#include "core/ui/UIControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {

namespace {

// The pointer must rest this long on one control before its tooltip shows.
constexpr uint32_t kTooltipDelayMs = 500;
// The drag image is drawn half transparent.
constexpr unsigned kDragImageAlpha = 0x80;
// Dots per inch of a screen when no window can tell.
constexpr int kScreenDpi = 96;

// A null control counts as hidden, so the routing below can test popup and root with no separate
// null check.
bool Shows(const UIControl* control) { return control != nullptr && control->visible; }
// Key, double-click and press routing require this, while wheel routing needs only Shows, so a
// disabled popup or root still gets the wheel.
bool Takes(const UIControl* control) { return Shows(control) && control->enabled; }

// Scales every pixel's alpha by a constant, as a blend with a constant source alpha would.
void FadeTo(gfx::Bitmap& bitmap, unsigned alpha) {
    // Locks the whole bitmap as 32-bit ARGB for reading and writing; if the lock fails, the image
    // is drawn unfaded.
    gfx::BitmapData data;
    if (bitmap.LockBits(nullptr, gfx::ImageLockModeRead | gfx::ImageLockModeWrite, gfx::PixelFormat32bppARGB, &data) !=
        gfx::Ok) {
        return;
    }
    auto* rows = static_cast<uint8_t*>(data.Scan0);
    for (int y = 0; y < data.Height; ++y) {
        // Rows start Stride bytes apart, which can differ from Width * 4; the ptrdiff_t cast keeps
        // y * Stride in pointer-width arithmetic.
        uint8_t* pixel = rows + static_cast<ptrdiff_t>(y) * data.Stride;
        // Byte 3 of each four-byte pixel is alpha in this format; with kDragImageAlpha 0x80, an
        // opaque 255 becomes 255 * 128 / 255 = 128.
        for (int x = 0; x < data.Width; ++x, pixel += 4) pixel[3] = static_cast<uint8_t>(pixel[3] * alpha / 255);
    }
    bitmap.UnlockBits(&data);
}

} // namespace

UIBaseManager::UIBaseManager() = default;

UIBaseManager::~UIBaseManager() {
    // Owned controls clear their own references while the fields still exist.
    ownedControls.clear();
    // Controls still alive here are not owned, and the root is among them; clearing manager_
    // leaves none of them pointing at this manager.
    for (UIControl* control : controls_) control->manager_ = nullptr;
    controls_.clear();
}

// Records a control so the destructor can detach it; a second insert of the same control keeps one
// entry.
void UIBaseManager::Attach(UIControl* control) { controls_.insert(control); }

// Clears each of the seven pointer fields that refers to the departing control, so no later event
// or paint reaches it; an unknown control changes nothing.
void UIBaseManager::Forget(UIControl* control) {
    controls_.erase(control);
    for (UIControl** field : {&tooltipControl, &popup, &focus, &pressed, &hover, &captured, &root}) {
        if (*field == control) *field = nullptr;
    }
}

// The base answers from the host's steady clock; UIManager asks its window first.
uint32_t UIBaseManager::GetTickCount() const { return host::SteadyTickCount(); }

void UIBaseManager::SetSize(int width, int height) {
    // With no root there is nothing to lay out, and no repaint is requested.
    if (root == nullptr) return;
    // Repaints asked for while sizing and laying out are dropped; one repaint of everything
    // follows.
    paintingEnabled = false;
    root->SetSize(width, height);
    root->Layout();
    // This is restored before InvalidateAll, because UIManager's InvalidateAll checks it and would
    // drop that repaint too.
    paintingEnabled = true;
    InvalidateAll();
}

// Null graphics or a null dirty rectangle paints nothing. The root and the popup are each painted
// only where their rectangle meets dirty.
void UIBaseManager::Paint(gfx::Graphics* g, const RECT* clientRect, const RECT* dirty) {
    if (g == nullptr || dirty == nullptr) return;
    if (Shows(root)) {
        const RECT rootRect = root->GetRootRect();
        RECT part;
        if (IntersectRect(&part, rootRect, *dirty)) root->Paint(g, &rootRect, &part);
    }
    if (captured != nullptr) PaintDragImage(g, dirty);
    if (popup != nullptr) {
        const RECT popupRect = popup->GetRootRect();
        RECT part;
        if (IntersectRect(&part, popupRect, *dirty)) popup->Paint(g, &popupRect, &part);
    }
    if (tooltipControl != nullptr) {
        // The tooltip is bounded by the root's rectangle, or by the client rectangle without a
        // root, or by dirty if both are missing; it is placed by the last pointer position.
        const RECT bounds = root != nullptr ? root->GetRootRect() : (clientRect != nullptr ? *clientRect : *dirty);
        tooltipControl->PaintTooltip(g, &bounds, &movePoint);
    }
}

void UIBaseManager::Paint(gfx::Graphics* g, const RECT* clientRect, const std::vector<RECT>& parts) {
    if (g == nullptr) return;
    // Overlapping parts add up under the winding rule; under the alternate one they would
    // cancel.
    gfx::GraphicsPath clip(gfx::FillModeWinding);
    // Example: parts (0,0)-(10,10) and (5,5)-(20,20) give a box of (0,0)-(20,20), but the clip
    // keeps only the two squares, so (15,2) is never drawn.
    RECT box{};
    paintParts_.clear();
    for (const RECT& part : parts) {
        // Empty parts add nothing to the clip or the box; if every part is empty, nothing is
        // painted.
        if (IsRectEmpty(part)) continue;
        clip.AddRectangle(gfx::Rect(part.left, part.top, part.right - part.left, part.bottom - part.top));
        box = paintParts_.empty() ? part : UnionRect(box, part);
        paintParts_.push_back(part);
    }
    if (paintParts_.empty()) return;
    // The caller's clip is saved and restored, so the intersection set here does not outlast this
    // call.
    const gfx::GraphicsState saved = g->Save();
    g->SetClip(&clip, gfx::CombineModeIntersect);
    Paint(g, clientRect, &box);
    g->Restore(saved);
    // Cleared so that PaintParts is empty again once this paint is over.
    paintParts_.clear();
}

// Called only while captured is non-null. Example: a control at (10,10)-(60,60), pressed at
// (15,15) and moved to (115,95), gives dx 100, dy 80 and an image at (110,90)-(160,140).
void UIBaseManager::PaintDragImage(gfx::Graphics* g, const RECT* dirty) {
    const RECT home = captured->GetRootRect();
    const int dx = movePoint.x - downPoint.x;
    const int dy = movePoint.y - downPoint.y;
    const RECT moved{home.left + dx, home.top + dy, home.right + dx, home.bottom + dy};
    RECT part;
    if (!IntersectRect(&part, moved, *dirty)) return;
    // The image is sized from the control's width and height; if the bitmap cannot be created,
    // nothing is drawn.
    gfx::Bitmap image(captured->width, captured->height);
    if (image.GetLastStatus() != gfx::Ok) return;
    {
        gfx::Graphics offscreen(&image);
        // The control and its children paint at their window positions; the image's origin
        // is the control's corner.
        offscreen.TranslateTransform(static_cast<float>(-home.left), static_cast<float>(-home.top));
        // Passing home as both the bounds and the dirty rectangle paints the whole control into
        // the image.
        captured->Paint(&offscreen, &home, &home);
    }
    // The offscreen graphics has already been destroyed by the closing brace, so the bitmap is no
    // longer being drawn into when it is faded.
    FadeTo(image, kDragImageAlpha);
    g->DrawImage(&image, moved.left, moved.top, captured->width, captured->height);
}

// The focus gets the key whether or not it is visible or enabled; next come a visible, enabled
// popup and then the root. The result tells whether any of them took the key.
bool UIBaseManager::OnKeyDown(int vk, int shiftState) {
    if (focus != nullptr && focus->KeyDown(vk, shiftState)) return true;
    if (Takes(popup) && popup->KeyDown(vk, shiftState)) return true;
    return Takes(root) && root->KeyDown(vk, shiftState);
}

// Same order and rules as OnKeyDown.
bool UIBaseManager::OnKeyUp(int vk, int shiftState) {
    if (focus != nullptr && focus->KeyUp(vk, shiftState)) return true;
    if (Takes(popup) && popup->KeyUp(vk, shiftState)) return true;
    return Takes(root) && root->KeyUp(vk, shiftState);
}

// Same order and rules as OnKeyDown.
bool UIBaseManager::OnChar(int ch) {
    if (focus != nullptr && focus->Char(ch)) return true;
    if (Takes(popup) && popup->Char(ch)) return true;
    return Takes(root) && root->Char(ch);
}

void UIBaseManager::OnMouseDown(const POINT* pt) {
    // Recorded before routing, because the drag image measures its offset from this point.
    downPoint = *pt;
    // An open popup gets the press even when hidden or disabled, and the tree never sees a press
    // while a popup is open.
    if (popup != nullptr) {
        if (!popup->MouseDown(pt)) {
            // A press outside the popup closes it and goes nowhere else.
            popup = nullptr;
            InvalidateAll();
        }
        return;
    }
    if (Takes(root)) root->MouseDown(pt);
}

void UIBaseManager::OnMouseUp(const POINT* pt) {
    // Kept because captured is cleared before the pressed control is handled.
    UIControl* dragged = captured;
    if (captured != nullptr) {
        captured->MouseUp(pt);
        captured = nullptr;
        // The whole window repaints to remove the drag image.
        InvalidateAll();
    }
    // A pressed control takes the release and ends the routing; only when nothing is pressed do
    // the popup and then the root get it.
    if (pressed != nullptr) {
        UIControl* released = pressed;
        // A drag ends with its release; it is no click.
        if (released == dragged) {
            released->EndPressAfterDrag(pt);
        } else {
            released->MouseUp(pt);
        }
        pressed = nullptr;
        return;
    }
    if (popup != nullptr && popup->MouseUp(pt)) return;
    if (Takes(root)) root->MouseUp(pt);
}

void UIBaseManager::OnMouseMove(const POINT* pt) {
    // Updated first, because the drag image and the tooltip read it.
    movePoint = *pt;
    UIControl* dragged = captured;
    if (dragged != nullptr) {
        const bool taken = dragged->MouseMove(pt);
        // Every move during a drag repaints the whole window, since the image has moved; if the
        // captured control took the move, nothing else gets it.
        InvalidateAll();
        if (taken) return;
    }
    // True only while RouteMove handles a move the captured control has already had; reset right
    // after.
    captureMoveDelivered_ = dragged != nullptr;
    RouteMove(pt, dragged);
    captureMoveDelivered_ = false;
}

void UIBaseManager::RouteMove(const POINT* pt, const UIControl* dragged) {
    // The captured control is also the pressed one; it has had this move.
    if (pressed != nullptr && pressed != dragged && pressed->MouseMove(pt)) return;
    if (popup != nullptr && popup->MouseMove(pt)) return;
    if (!Shows(root)) return;
    if (root->MouseMove(pt)) return;
    // Over no control.
    CloseTooltip();
}

void UIBaseManager::OnDoubleClick(const POINT* pt) {
    // Double-clicks skip the focus and pressed steps: a visible, enabled popup goes first, then
    // the root.
    if (Takes(popup) && popup->DoubleClick(pt)) return;
    if (Takes(root)) root->DoubleClick(pt);
}

void UIBaseManager::OnMouseWheel(int keys, int delta, const POINT* pt) {
    // Only visibility is required for the wheel.
    if (Shows(popup) && popup->MouseWheel(keys, delta, pt)) return;
    if (Shows(root)) root->MouseWheel(keys, delta, pt);
}

void UIBaseManager::OnTimer(int timerId, uint32_t tickCount) {
    if (Shows(root)) root->Tick(timerId, tickCount);
    // Unsigned difference: right across the wrap of the tick count.
    if (static_cast<uint32_t>(tickCount - hoverTick) > kTooltipDelayMs && hover != tooltipControl) {
        tooltipControl = hover;
        InvalidateAll();
    }
}

// hover is cleared before the leave is delivered, with the point (-1,-1). A repaint follows only
// if a tooltip was showing, so a second call with nothing to close repaints nothing.
void UIBaseManager::CloseTooltip() {
    if (hover != nullptr) {
        UIControl* left = hover;
        hover = nullptr;
        const POINT nowhere{-1, -1};
        left->PerformLeave(&nowhere);
    }
    if (tooltipControl != nullptr) {
        tooltipControl = nullptr;
        InvalidateAll();
    }
}

// ---- UIManager ----

int UIManager::GetDpiX() { return window != nullptr ? window->GetDpiX() : kScreenDpi; }
// Without a window, both axes fall back to kScreenDpi.
int UIManager::GetDpiY() { return window != nullptr ? window->GetDpiY() : kScreenDpi; }

void UIManager::StartTimer(int timerId, int intervalMs) {
    if (window != nullptr) window->StartTimer(timerId, intervalMs);
}

void UIManager::StopTimer(int timerId) {
    if (window != nullptr) window->StopTimer(timerId);
}

void UIManager::InvalidateAll() {
    // Dropped while paintingEnabled is false, as during SetSize's layout.
    if (paintingEnabled && window != nullptr) window->InvalidateAll();
}

void UIManager::InvalidateRect(const RECT* rect) {
    // A null rectangle is ignored as well.
    if (paintingEnabled && window != nullptr && rect != nullptr) window->InvalidateRect(*rect);
}

// Fails without a window or without a point; otherwise it returns the window's answer.
bool UIManager::ClientToScreen(POINT* pt) { return window != nullptr && pt != nullptr && window->ClientToScreen(pt); }
bool UIManager::IsAltDown() { return window != nullptr && window->IsAltDown(); }
bool UIManager::IsCtrlDown() { return window != nullptr && window->IsCtrlDown(); }
bool UIManager::IsShiftDown() { return window != nullptr && window->IsShiftDown(); }

uint32_t UIManager::GetTickCount() const {
    // Falls back to the base's steady clock when there is no window.
    return window != nullptr ? window->GetTickCount() : UIBaseManager::GetTickCount();
}

void UIManager::SetSize(int width, int height) { UIBaseManager::SetSize(width, height); }

// Goes to the base's parts overload, which clips to the parts.
void UIManager::Paint(gfx::Graphics& graphics, const RECT& client, const std::vector<RECT>& dirty) {
    UIBaseManager::Paint(&graphics, &client, dirty);
}

// Goes to the single-rectangle overload, which sets no clip.
void UIManager::Paint(gfx::Graphics& graphics, const RECT& client, const RECT& dirty) {
    UIBaseManager::Paint(&graphics, &client, &dirty);
}

bool UIManager::OnKeyDown(int vkCode, int shiftState) { return UIBaseManager::OnKeyDown(vkCode, shiftState); }
bool UIManager::OnKeyUp(int vkCode, int shiftState) { return UIBaseManager::OnKeyUp(vkCode, shiftState); }
bool UIManager::OnChar(int ch) { return UIBaseManager::OnChar(ch); }
// The host-facing overloads take points by value and hand their addresses to the base, which reads
// them only during the call.
void UIManager::OnMouseDown(POINT pt) { UIBaseManager::OnMouseDown(&pt); }
void UIManager::OnMouseUp(POINT pt) { UIBaseManager::OnMouseUp(&pt); }
void UIManager::OnMouseMove(POINT pt) { UIBaseManager::OnMouseMove(&pt); }
void UIManager::OnDoubleClick(POINT pt) { UIBaseManager::OnDoubleClick(&pt); }
void UIManager::OnMouseWheel(int keys, int delta, POINT pt) { UIBaseManager::OnMouseWheel(keys, delta, &pt); }
void UIManager::OnTimer(int timerId, uint32_t tickCount) { UIBaseManager::OnTimer(timerId, tickCount); }

} // namespace korvex
