// Geometry of the selection: rotation, equal sizes, even spacing, centring on the page,
// alignment and drawing order.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/Rounding.h"
#include "core/ui/CanvasEditing.h"
#include "core/ui/UICanvas.h"

namespace korvex {

namespace {

// Saturates a 64-bit offset or edge to the int32 range, so sums computed in int64 never wrap when
// they go back into a RECT or an Offset.
int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Bounds after the element's rotation; sizes and positions below are measured on these.
RECT RotatedBounds(const DElement& e) {
    RECT r{};
    e.GetRotatedBounds(&r);
    return r;
}

// Differences are taken in int64, so even right = INT32_MAX with left = INT32_MIN does not
// overflow.
int64_t Width(const RECT& r) { return int64_t(r.right) - r.left; }
int64_t Height(const RECT& r) { return int64_t(r.bottom) - r.top; }

// The integer-halved centre of two edges.
int64_t Centre(int32_t a, int32_t b) { return (int64_t(a) + b) / 2; }

// Repaints, takes one undo snapshot, then tells the properties listener; callers reach it only
// when something really changed.
void Changed(UIBaseCanvas& canvas, int kind) {
    canvas.Invalidate();
    canvas.PushUndo(kind);
    NotifyPropertiesChanged(canvas);
}

} // namespace

// Angles stay in [0, 360): 350 + 30 gives 380 % 360 = 20, and 10 - 90 gives -80, raised to 280.
// The sum is taken in int64, so a large degrees value cannot overflow.
void UIBaseCanvas::Rotate(int degrees) {
    if (design_->Selection().empty()) return;
    for (auto& [order, e] : design_->Selection()) {
        int64_t angle = (int64_t(e->angle) + degrees) % 360;
        if (angle < 0) angle += 360;
        e->angle = static_cast<int32_t>(angle);
    }
    PushUndo(kUndoFormat);
    NotifyPropertiesChanged();
    Invalidate();
}

// The first selection entry's rotated width is the reference. Every other element keeps its left
// edge and has right set to left + w0 in its own unrotated bounds. Elements already that wide are
// skipped, and when none moved no snapshot is taken.
void UIBaseCanvas::MakeSameWidth() {
    if (design_->Selection().size() < 2) return;
    const int64_t w0 = Width(RotatedBounds(*design_->Selection().begin()->second));
    int moved = 0;
    for (auto it = std::next(design_->Selection().begin()); it != design_->Selection().end(); ++it) {
        RECT e{};
        it->second->GetBounds(&e);
        if (Width(e) == w0) continue;
        e.right = ClampToInt(e.left + w0);
        it->second->SetBounds(&e);
        ++moved;
    }
    if (moved > 0) Changed(*this, kUndoFormat);
}

// The same as MakeSameWidth on the vertical axis: the top edge stays and bottom becomes top + h0.
void UIBaseCanvas::MakeSameHeight() {
    if (design_->Selection().size() < 2) return;
    const int64_t h0 = Height(RotatedBounds(*design_->Selection().begin()->second));
    int moved = 0;
    for (auto it = std::next(design_->Selection().begin()); it != design_->Selection().end(); ++it) {
        RECT e{};
        it->second->GetBounds(&e);
        if (Height(e) == h0) continue;
        e.bottom = ClampToInt(e.top + h0);
        it->second->SetBounds(&e);
        ++moved;
    }
    if (moved > 0) Changed(*this, kUndoFormat);
}

namespace {

// Lays the selection out along one axis in selection order from its first edge, with equal
// gaps so the last element ends at the group's far edge.
int SpaceEvenly(const ElementSelection& selection, bool horizontal) {
    // Callers pass at least three elements, so bounds[0] exists and the divisor below is never 0.
    std::vector<RECT> bounds;
    for (const auto& [order, e] : selection) bounds.push_back(RotatedBounds(*e));
    const auto near = [horizontal](const RECT& r) { return horizontal ? r.left : r.top; };
    const auto far = [horizontal](const RECT& r) { return horizontal ? r.right : r.bottom; };
    int64_t first = near(bounds[0]);
    int64_t last = far(bounds[0]);
    int64_t total = 0;
    for (const RECT& r : bounds) {
        first = std::min<int64_t>(first, near(r));
        last = std::max<int64_t>(last, far(r));
        total += int64_t(far(r)) - near(r);
    }
    // Space left between the group's outer edges once the elements' own extents are taken out.
    // Overlapping elements make it 0 or negative, and they are then laid end to end with no gap.
    const int64_t free = last - total - first;
    // n elements leave n - 1 gaps between them.
    const int64_t gap =
        free <= 0 ? 0 : RoundToInt(static_cast<float>(free) / static_cast<float>(bounds.size() - 1));
    // Worked example, horizontal, in selection order [0,10], [30,40], [15,25]: first 0, last 40,
    // total 30, free 10, gap 5. The first stays; the second moves by -15 to start at 15; the third
    // moves by 15 to start at 30 and ends at 40.
    int64_t at = first;
    int moved = 0;
    size_t i = 0;
    for (const auto& [order, e] : selection) {
        const RECT& r = bounds[i++];
        if (at != near(r)) {
            const int32_t step = ClampToInt(at - near(r));
            e->Offset(horizontal ? step : 0, horizontal ? 0 : step);
            ++moved;
        }
        at += int64_t(far(r)) - near(r) + gap;
    }
    return moved;
}

} // namespace

void UIBaseCanvas::SpaceEvenlyHorizontal() {
    if (design_->Selection().size() < 3) return;
    if (SpaceEvenly(design_->Selection(), true) > 0) Changed(*this, kUndoFormat);
}

void UIBaseCanvas::SpaceEvenlyVertical() {
    if (design_->Selection().size() < 3) return;
    if (SpaceEvenly(design_->Selection(), false) > 0) Changed(*this, kUndoFormat);
}

void UIBaseCanvas::CenterHorizontally() {
    if (design_->Selection().empty()) return;
    int64_t minLeft = INT64_MAX;
    int64_t maxRight = INT64_MIN;
    for (auto& [order, e] : design_->Selection()) {
        const RECT r = RotatedBounds(*e);
        minLeft = std::min<int64_t>(minLeft, r.left);
        maxRight = std::max<int64_t>(maxRight, r.right);
    }
    // The new left edge that centres the group on the page, truncated. Paper width 10000 and a
    // group spanning 2000..4000 give (10000 + 2000 - 4000) / 2 = 4000, so every element shifts by
    // 2000 and keeps its place relative to the others.
    const int64_t target = (design_->Paper().width + minLeft - maxRight) / 2;
    if (target == minLeft) return;
    for (auto& [order, e] : design_->Selection()) e->Offset(ClampToInt(target - minLeft), 0);
    Changed(*this, kUndoFormat);
}

void UIBaseCanvas::CenterVertically() {
    if (design_->Selection().empty()) return;
    int64_t minTop = INT64_MAX;
    int64_t maxBottom = INT64_MIN;
    for (auto& [order, e] : design_->Selection()) {
        const RECT r = RotatedBounds(*e);
        minTop = std::min<int64_t>(minTop, r.top);
        maxBottom = std::max<int64_t>(maxBottom, r.bottom);
    }
    const int64_t target = (design_->Paper().height + minTop - maxBottom) / 2;
    if (target == minTop) return;
    for (auto& [order, e] : design_->Selection()) e->Offset(0, ClampToInt(target - minTop));
    Changed(*this, kUndoFormat);
}

void UIBaseCanvas::AlignSelection(int mode) {
    // Modes 0-2 align top, middle and bottom; 3-5 align left, centre and right. All align to the
    // first selection entry's rotated bounds, and any other mode does nothing.
    if (design_->Selection().size() < 2 || mode < 0 || mode > 5) return;
    const RECT ref = RotatedBounds(*design_->Selection().begin()->second);
    int moved = 0;
    for (auto it = std::next(design_->Selection().begin()); it != design_->Selection().end(); ++it) {
        const RECT e = RotatedBounds(*it->second);
        int64_t dx = 0;
        int64_t dy = 0;
        switch (mode) {
        case 0: dy = int64_t(ref.top) - e.top; break;
        // Centres are truncated halves, so edges 3 and 6 give 4, and -3 and -6 give -4.
        case 1: dy = Centre(ref.top, ref.bottom) - Centre(e.top, e.bottom); break;
        case 2: dy = int64_t(ref.bottom) - e.bottom; break;
        case 3: dx = int64_t(ref.left) - e.left; break;
        case 4: dx = Centre(ref.left, ref.right) - Centre(e.left, e.right); break;
        default: dx = int64_t(ref.right) - e.right; break;
        }
        if (dx == 0 && dy == 0) continue;
        it->second->Offset(ClampToInt(dx), ClampToInt(dy));
        ++moved;
    }
    // Unlike the other operations here, alignment is recorded as a move.
    if (moved > 0) Changed(*this, kUndoMoved);
}

namespace {

// New ids in the given drawing order; one undo snapshot.
void Reorder(UIBaseCanvas& canvas, const std::vector<DElement*>& order) {
    // The design renumbers the elements in this order. The select listener is told because ids
    // change.
    canvas.GetDesign().Reorder(order);
    canvas.Invalidate();
    canvas.PushUndo(kUndoFormat);
    canvas.NotifySelectionChanged();
}

} // namespace

void UIBaseCanvas::BringToFront() {
    // With nothing selected, or every element selected, the drawing order cannot change.
    if (design_->Selection().empty() || design_->Selection().size() >= design_->Elements().size()) return;
    // Already in front: the selection, last first, matches the topmost elements.
    bool inFront = true;
    auto top = design_->Elements().rbegin();
    // Elements iterate back to front, so the last selection entry is compared with the topmost
    // element, the one before it with the next, and so on.
    for (auto s = design_->Selection().rbegin(); s != design_->Selection().rend(); ++s, ++top) {
        if (s->second != top->second.get()) {
            inFront = false;
            break;
        }
    }
    if (inFront) return;
    // Unselected elements first, then selected ones (selectOrder above 0), each group keeping its
    // drawing order, so the selection ends on top.
    std::vector<DElement*> order;
    for (auto& [id, e] : design_->Elements())
        if (e->selectOrder <= 0) order.push_back(e.get());
    for (auto& [id, e] : design_->Elements())
        if (e->selectOrder > 0) order.push_back(e.get());
    Reorder(*this, order);
}

void UIBaseCanvas::SendToBack() {
    if (design_->Selection().empty() || design_->Selection().size() >= design_->Elements().size()) return;
    bool atBack = true;
    auto bottom = design_->Elements().begin();
    for (auto s = design_->Selection().begin(); s != design_->Selection().end(); ++s, ++bottom) {
        if (s->second != bottom->second.get()) {
            atBack = false;
            break;
        }
    }
    if (atBack) return;
    std::vector<DElement*> order;
    // Selected elements go first in selection order, then the unselected ones in their drawing
    // order.
    for (auto& [key, e] : design_->Selection()) order.push_back(e);
    for (auto& [id, e] : design_->Elements())
        if (e->selectOrder <= 0) order.push_back(e.get());
    Reorder(*this, order);
}

} // namespace korvex
