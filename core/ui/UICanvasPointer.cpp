// Editing in the view area with the pointer (select, rubber band, draw, move, resize,
// duplicate, format painter) and with the keys.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "base/Rounding.h"
#include "core/model/elements/ElementCopy.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Select.h"
#include "core/ui/CanvasEditing.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "platform/host/HostWindow.h"

namespace korvex {

namespace {

// Turns pointer presses, moves and releases inside the view, and key presses, into edits of the
// canvas's design. PressInView chooses a drag mode from the format painter, the active tool and
// the modifier keys, and records the document point where the drag began. MoveInView then moves
// the selection, drives a handle or stretches the band according to that mode. ReleaseDrag
// finishes the drag by selecting, creating, duplicating or recording an undo step, and then stops
// it. The drag object carries the start, last and current points and the held handle between these
// calls, so a release depends on an earlier press. The modifier helpers treat a missing manager as
// no key held.
bool CtrlDown(UIBaseManager* m) { return m != nullptr && m->IsCtrlDown(); }
bool AltDown(UIBaseManager* m) { return m != nullptr && m->IsAltDown(); }
bool ShiftDown(UIBaseManager* m) { return m != nullptr && m->IsShiftDown(); }

// Subtracts in 64 bits and clamps to the int32 range, so a far-off point cannot overflow; e.g.
// INT32_MAX minus -1 gives INT32_MAX instead of wrapping to a negative value.
int32_t Difference(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(a) - b, INT32_MIN, INT32_MAX));
}

} // namespace

void UIBaseCanvas::EndDrag() { drag.End(); }

// Walks the elements from the back of the collection to the front and tests only selected ones
// (selectOrder above zero). The first handle hit fills out and ends the search. beginResize is
// passed on to the element: the press sets it and the hover does not.
bool UIBaseCanvas::HitTestHandles(const POINT* doc, DHitInfo* out, bool beginResize) {
    if (doc == nullptr || out == nullptr) return false;
    for (auto it = design_->Elements().rbegin(); it != design_->Elements().rend(); ++it) {
        DElement* e = it->second.get();
        if (e == nullptr || e->selectOrder <= 0) continue;
        if (e->HitTestHandle(doc, out, zoom, beginResize)) return true;
    }
    return false;
}

void UIBaseCanvas::PressInView(const POINT& p) {
    // Converts the point to view-relative coordinates and ignores presses outside the view, with
    // the right and bottom edges counted as outside.
    pointerInView = {p.x - viewRect.left, p.y - viewRect.top};
    if (pointerInView.x < 0 || pointerInView.y < 0 || pointerInView.x >= viewRect.right - viewRect.left ||
        pointerInView.y >= viewRect.bottom - viewRect.top)
        return;
    POINT d{};
    ScreenToDocument(&d, &pointerInView);
    UIBaseManager* manager = GetManager();
    // The format painter takes precedence over every tool. A press on an element selects only that
    // element, and the painter records the press so MoveInView can sweep a band.
    if (formatPainter.IsOn()) {
        if (DElement* e = HitTestElement(&d)) {
            SelectOnly(e);
            NotifySelectionChanged();
        }
        formatPainter.Press();
    } else if (elementTool.Type() == kTypeSelect) {
        // With the select tool, a handle of a selected element starts a resize before any element
        // is hit-tested, so a handle lying over another element still resizes.
        if (HitTestHandles(&d, &drag.Handle(), true)) {
            drag.Begin(kDragResize);
        } else if (DElement* e = HitTestElement(&d); e == nullptr) {
            SelectOnly(nullptr);
            NotifySelectionChanged();
            drag.Begin(kDragBand);
        } else if (CtrlDown(manager) && AltDown(manager)) {
            drag.Begin(kDragDuplicate);
        } else if (CtrlDown(manager)) {
            if (e->selectOrder > 0) {
                Deselect(e);
            } else {
                design_->Select(e);
                Invalidate();
            }
            NotifySelectionChanged();
            return;
        } else if (e->selectOrder <= 0) {
            // A press on an unselected element only selects it.
            SelectOnly(e);
            NotifySelectionChanged();
            return;
        } else {
            // A press on an element that is already selected moves the whole selection.
            drag.Begin(kDragMove);
        }
    } else if (KindOfCode(elementTool.Type()).placement == Placement::kDialog) {
        SelectOnly(nullptr);
        const bool inserted = InsertThroughDialog(ElementType(elementTool.Type()), &d);
        // The insert has told the listeners; all but a barcode tell them once more here.
        if (inserted && elementTool.Type() != kTypeBarcode) NotifySelectionChanged();
        ResetTool();
        return;
    } else {
        SelectOnly(nullptr);
        drag.Begin(kDragBand);
    }
    // Every drag mode starts from the pressed document point; the early returns above skip this
    // step.
    drag.Press(d);
}

void UIBaseCanvas::MoveInView(const POINT& p) {
    // Moves outside the view are dropped entirely, so pointerInView keeps its last value.
    if (!PtInRect(viewRect, p)) return;
    pointerInView = {p.x - viewRect.left, p.y - viewRect.top};
    // An armed painter that has not been pressed ignores moves, so no hover cursor is set while it
    // is on.
    if (formatPainter.IsOn() && !formatPainter.IsPressed()) return;
    POINT d{};
    ScreenToDocument(&d, &pointerInView);
    // While the painter is pressed, the selection follows the band: only text elements that are
    // labels, and whose rotated bounds meet the band's rotated bounds, are selected.
    if (formatPainter.IsOn()) {
        drag.MoveTo(d);
        const DSelect band(design_->ElementPage(), &drag.Start(), &drag.Current());
        RECT b{};
        band.GetRotatedBounds(&b);
        design_->SelectWhere([&b](const DElement& e) {
            RECT r{};
            e.GetRotatedBounds(&r);
            RECT common{};
            const bool text = e.type == kTypeSingleLineText || e.type == kTypeMultiLineText;
            return text && dynamic_cast<const DLabel*>(&e) != nullptr && IntersectRect(&common, r, b);
        });
    } else if (drag.Mode() == kDragMove) {
        // The offset is the step since the last move, not the distance from the start, and
        // StepTaken then makes the current point the last one. E.g. a press at x 1500 followed by
        // moves to 1600 and 1800 gives steps of 100 and 200.
        drag.MoveTo(d);
        const int dx = Difference(drag.Current().x, drag.Last().x);
        const int dy = Difference(drag.Current().y, drag.Last().y);
        for (auto& [order, e] : design_->Selection()) e->Offset(dx, dy);
        drag.StepTaken();
        if (liveDragNotify) NotifyPropertiesDragged();
        // Repaints only the areas the selection left and entered, and returns before the full
        // invalidate at the end.
        InvalidateMoveStep();
        return;
    } else if (drag.Mode() == kDragResize) {
        drag.MoveTo(d);
        DHitInfo& held = drag.Handle();
        if (held.element != nullptr) {
            const POINT& at = drag.Current();
            // The element receives the step since the last move, the total since the press,
            // whether Shift is held, and the bounds it had when the resize began.
            held.element->DragHandle(held.kind, held.index, held.subIndex, Difference(at.x, drag.Last().x),
                                     Difference(at.y, drag.Last().y), Difference(at.x, drag.Start().x),
                                     Difference(at.y, drag.Start().y), ShiftDown(GetManager()), &held.startBounds);
        }
        drag.StepTaken();
        if (liveDragNotify) NotifyPropertiesDragged();
    } else if (drag.Mode() == kDragBand || drag.Mode() == kDragDuplicate) {
        drag.MoveTo(d);
    } else {
        // With no drag in progress, hovering over a handle of a selected element shows that
        // handle's cursor; anywhere else the cursor is -1.
        const bool hit = HitTestHandles(&d, &drag.Handle(), false);
        SetResizeCursor(hit ? drag.Handle().kind : -1);
    }
    Invalidate();
}

// Asks the manager to repaint only the selection's ink before and after the step, the guides
// painted last time and now, and the rulers. It falls back to a full invalidate when there is no
// manager, when the painter is on, or when either ink area is unavailable.
void UIBaseCanvas::InvalidateMoveStep() {
    UIBaseManager* manager = GetManager();
    const float s = Scale();
    // The visible part of the page in page coordinates: pageRect's offset negated, with the size
    // of the view.
    const gfx::Rect visible(-pageRect.left, -pageRect.top, viewRect.right - viewRect.left,
                            viewRect.bottom - viewRect.top);
    // The selection's pixels in the last paint and as it lies now (drawn now, and kept for
    // the paint).
    gfx::Rect before, after;
    if (manager == nullptr || formatPainter.IsOn() || !elementPainter.SelectedInk(&before) ||
        !elementPainter.SelectedInkNow(design_->Paper(), design_->Elements(), s, visible, &after)) {
        Invalidate();
        return;
    }
    // Converts page pixels to canvas-local pixels by adding the view origin and the page offset.
    const int ox = viewRect.left + pageRect.left;
    const int oy = viewRect.top + pageRect.top;
    // Each area is clipped to the view first, and an area lying wholly outside it asks for
    // nothing.
    auto ask = [&](const RECT& local) {
        RECT part{};
        if (!IntersectRect(&part, local, viewRect)) return;
        RECT root{};
        LocalRectToRoot(&root, &part);
        manager->InvalidateRect(&root);
    };
    for (const gfx::Rect& ink : {before, after})
        ask({ink.X + ox, ink.Y + oy, ink.GetRight() + ox, ink.GetBottom() + oy});
    ask(paintedGuides_);
    ask(GuidesBox(s));
    // The rulers mark where the pointer is.
    if (rulersVisible) {
        for (const RECT& ruler : {hRulerRect, vRulerRect}) {
            RECT root{};
            LocalRectToRoot(&root, &ruler);
            manager->InvalidateRect(&root);
        }
    }
}

// Disarms the painter first, lays its format on each selected text element (others are skipped)
// and clears the selection. The undo step and the ended notice happen even when nothing is
// selected.
void UIBaseCanvas::ApplyFormatPainter() {
    formatPainter.Disarm();
    if (!design_->Selection().empty()) {
        for (auto& [order, e] : design_->Selection()) {
            DLabel* text = AsText(e);
            if (text == nullptr) continue;
            formatPainter.LayOn(*text);
        }
        design_->DeselectAll();
        NotifySelectionChanged();
    }
    pressedPart = kPartNone;
    PushUndo(kUndoFormat);
    if (painterEndedListener != nullptr) painterEndedListener->OnFormatPainterEnded(this);
    Invalidate();
}

void UIBaseCanvas::FinishBand() {
    if (elementTool.Type() == kTypeSelect) {
        // The band is built as a select element from the two corners, so a band dragged in any
        // direction gives the same bounds.
        const DSelect band(design_->ElementPage(), &drag.Start(), &drag.Current());
        RECT b{};
        band.GetRotatedBounds(&b);
        design_->SelectWhere([&b](const DElement& e) {
            RECT r{};
            e.GetRotatedBounds(&r);
            RECT common{};
            bool inside = IntersectRect(&common, r, b);
            // A horizontal or vertical line has empty bounds: its ends or middle must lie in
            // the band.
            if (!inside && IsRectEmpty(r)) {
                const POINT centre{Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)};
                inside = PtInRect(b, {r.left, r.top}) || PtInRect(b, {r.right, r.bottom}) || PtInRect(b, centre);
            }
            return inside;
        });
        // Listeners are told whenever the design has any elements, even if the band selected none
        // of them.
        if (!design_->Elements().empty()) NotifySelectionChanged();
    } else {
        POINT end = drag.Current();
        // A line drawn with Shift held runs across or down.
        if (elementTool.Type() == kTypeLine && ShiftDown(GetManager())) {
            // Compares the distances in 64 bits. If dy is less than dx, the start's y is kept and
            // the line is horizontal; otherwise the start's x is kept. E.g. a drag of 300,100 ends
            // at the start's y, and a tie of 200,200 gives a vertical line.
            const int64_t dx = std::llabs(int64_t(drag.Current().x) - drag.Start().x);
            const int64_t dy = std::llabs(int64_t(drag.Current().y) - drag.Start().y);
            end = dy < dx ? POINT{drag.Current().x, drag.Start().y} : POINT{drag.Start().x, drag.Current().y};
        }
        std::unique_ptr<DElement> created =
            NewDraggedElement(ElementType(elementTool.Type()), design_->ElementPage(), &drag.Start(), &end);
        // When NewDraggedElement returns nothing, nothing is added and no listener is told.
        if (created) {
            AddElement(std::move(created));
            NotifySelectionChanged();
        }
    }
    // This point is reached only after a band that moved, which is why a plain click leaves a
    // drawing tool armed.
    ResetTool();
    drag.Stop();
    Invalidate();
}

void UIBaseCanvas::ReleaseDrag() {
    const bool moved = drag.Moved();
    // A band that moved finishes in FinishBand. The other modes act only when the pointer moved
    // and something is selected, so a plain click records nothing.
    if (moved && drag.Mode() == kDragBand) {
        FinishBand();
        return;
    }
    if (moved && !design_->Selection().empty()) {
        switch (drag.Mode()) {
        case kDragMove:
            NotifyPropertiesChanged();
            PushUndo(kUndoMoved);
            break;
        case kDragResize:
            if (DHitInfo& held = drag.Handle(); held.element != nullptr) {
                // EndResize receives the starting bounds, and the held element is then cleared so
                // no later move can drive it.
                held.element->EndResize(&held.startBounds);
                held.element = nullptr;
            }
            NotifyPropertiesChanged();
            PushUndo(kUndoResized);
            break;
        case kDragDuplicate:
            // The duplicate is offset by the whole drag, measured from the press.
            DuplicateSelection(Difference(drag.Current().x, drag.Start().x),
                               Difference(drag.Current().y, drag.Start().y));
            break;
        default: break;
        }
    }
    drag.Stop();
    Invalidate();
}

// ---- keys

namespace {

// Sets both ends of every selected line that is not yet level (horizontal) or plumb to the
// smaller coordinate; true when any line changed.
bool StraightenLines(const ElementSelection& selection, bool horizontal) {
    bool changed = false;
    for (const auto& [order, e] : selection) {
        if (e->type != kTypeLine) continue;
        auto* line = dynamic_cast<DLine*>(e);
        if (line == nullptr) continue;
        // The references pick y and y2 for level lines and x and x2 for plumb lines, so the
        // assignment writes into the line itself. E.g. y 3000 and y2 3500 both become 3000.
        int32_t& a = horizontal ? line->y : line->x;
        int32_t& b = horizontal ? line->y2 : line->x2;
        if (a == b) continue;
        a = b = std::min(a, b);
        changed = true;
    }
    return changed;
}

} // namespace

// Returns true when the key belongs to the canvas. Letter keys pressed without their modifier
// return false so the window can use them.
bool UIBaseCanvas::OnKeyDown(int vk, int) {
    UIBaseManager* manager = GetManager();
    const bool ctrl = CtrlDown(manager);
    const bool shift = ShiftDown(manager);
    switch (vk) {
    case host::vk::kLeft:
    case host::vk::kUp:
    case host::vk::kRight:
    case host::vk::kDown: {
        // Arrow keys are consumed even when nothing is selected.
        if (design_->Selection().empty()) return true;
        const bool horizontal = vk == host::vk::kLeft || vk == host::vk::kRight;
        // One screen pixel, and never less than one unit: at high zoom a pixel rounds to 0.
        const float scale = Scale();
        int step = horizontal ? nudgeX : nudgeY;
        // Without Ctrl the step is one screen pixel in units: 1/scale rounded, and at least 1.
        // With Ctrl it is the nudge for that axis. E.g. a scale of 0.3 pixels per unit gives
        // round(3.33) = 3.
        if (!ctrl) step = scale > 0 ? std::max(1, RoundToInt(1.0f / scale)) : 1;
        if (vk == host::vk::kLeft || vk == host::vk::kUp) step = -step;
        for (auto& [order, e] : design_->Selection()) e->Offset(horizontal ? step : 0, horizontal ? 0 : step);
        // Each arrow press records its own undo step.
        PushUndo(kUndoMoved);
        Invalidate();
        return true;
    }
    case host::vk::kDelete:
        DeleteSelected();
        return true;
    case 'A':
        if (!ctrl) return false;
        SelectAll();
        NotifySelectionChanged();
        return true;
    case 'C':
        if (!ctrl) return false;
        Copy();
        return true;
    case 'V':
        if (ctrl) {
            Paste();
            return true;
        }
        // Shift+V makes the lines plumb and records a step when a line changed, but still reports
        // the key unhandled, so it also reaches the window.
        if (shift && StraightenLines(design_->Selection(), false)) {
            PushUndo(kUndoMoved);
            Invalidate();
        }
        return false;
    case 'H':
        if (!shift) return false;
        // Shift+H is reported handled even when nothing changed; a step is recorded only when a
        // line changed.
        if (StraightenLines(design_->Selection(), true)) {
            PushUndo(kUndoMoved);
            Invalidate();
        }
        return true;
    default:
        return false;
    }
}

} // namespace korvex
