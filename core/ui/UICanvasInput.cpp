// The canvas under the pointer and the keys: scroll arrows, thumbs, the zoom knob and the
// wheel; selecting, drawing, moving, resizing and duplicating in the view area; the format
// painter's pick and apply; a double click that opens the editor of the element under it
// (or of the page); and the editing keys.

#include <algorithm>
#include <cstdint>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"

namespace korvex {

namespace {

// One press on a scroll arrow moves the thumb this far.
constexpr int kArrowStep = 10;

} // namespace


// The press point is made relative to the canvas, then tested against the parts in a fixed order:
// horizontal arrows, horizontal thumb, vertical arrows, vertical thumb, zoom knob. The first hit
// wins, and a press on none of them goes to the view.
void UIBaseCanvas::OnMouseDown(const POINT* pt) {
    if (pt == nullptr) return;
    const RECT where = GetRootRect();
    const POINT p{pt->x - where.left, pt->y - where.top};
    if (PtInRect(leftArrowRect, p) || PtInRect(rightArrowRect, p)) {
        pressedPart = PtInRect(leftArrowRect, p) ? kPartLeftArrow : kPartRightArrow;
        // Each press scrolls once by kArrowStep (10) and repaints at once.
        ScrollHorizontal(pressedPart == kPartLeftArrow ? -kArrowStep : kArrowStep);
        Invalidate();
        return;
    }
    // A thumb with an empty rectangle cannot be grabbed, so the press falls through to the later
    // tests.
    if (!IsRectEmpty(hThumbRect) && PtInRect(hThumbRect, p)) {
        pressedPart = kPartHorizontalThumb;
        // The press point and the thumb's rectangle at the press are kept so each move is measured
        // from the press rather than added to the last move.
        pressPoint = p;
        thumbAtPress = hThumbRect;
        return;
    }
    if (PtInRect(upArrowRect, p) || PtInRect(downArrowRect, p)) {
        pressedPart = PtInRect(upArrowRect, p) ? kPartUpArrow : kPartDownArrow;
        ScrollVertical(pressedPart == kPartUpArrow ? -kArrowStep : kArrowStep);
        Invalidate();
        return;
    }
    if (!IsRectEmpty(vThumbRect) && PtInRect(vThumbRect, p)) {
        pressedPart = kPartVerticalThumb;
        pressPoint = p;
        thumbAtPress = vThumbRect;
        return;
    }
    if (PtInRect(zoomKnobRect, p)) {
        pressedPart = kPartZoomKnob;
        // The index at the press is kept so the knob's total drag, not its last step, picks the
        // zoom.
        zoomIndexAtPress = zoomIndex;
        pressPoint = p;
        thumbAtPress = zoomKnobRect;
        return;
    }
    // With no part pressed, OnMouseMove hands moves to MoveInView and OnMouseUp ends the view's
    // drag through ReleaseDrag.
    pressedPart = kPartNone;
    PressInView(p);
}

void UIBaseCanvas::OnMouseMove(const POINT* pt) {
    if (pt == nullptr) return;
    const RECT where = GetRootRect();
    const POINT p{pt->x - where.left, pt->y - where.top};
    switch (pressedPart) {
    case kPartNone:
        MoveInView(p);
        return;
    case kPartHorizontalThumb: {
        // The thumb stays inside its track.
        const int dx = std::clamp(p.x - pressPoint.x, hTrackRect.left - thumbAtPress.left,
                                  std::max(hTrackRect.left - thumbAtPress.left, hTrackRect.right - thumbAtPress.right));
        // The upper bound is raised to the lower one when the thumb is wider than its track, which
        // keeps std::clamp's range ordered. For example, with a track from 20 to 220 and a thumb
        // from 50 to 90, dx stays within -30 to 130.
        hThumbRect = {thumbAtPress.left + dx, thumbAtPress.top, thumbAtPress.right + dx, thumbAtPress.bottom};
        ScrollFromHorizontalThumb();
        return;
    }
    case kPartVerticalThumb: {
        const int dy = std::clamp(p.y - pressPoint.y, vTrackRect.top - thumbAtPress.top,
                                  std::max(vTrackRect.top - thumbAtPress.top, vTrackRect.bottom - thumbAtPress.bottom));
        vThumbRect = {thumbAtPress.left, thumbAtPress.top + dy, thumbAtPress.right, thumbAtPress.bottom + dy};
        ScrollFromVerticalThumb();
        return;
    }
    case kPartZoomKnob: {
        // 21 steps over the 138 pixels of the slider's track.
        const int dx = p.x - pressPoint.x;
        // The 64-bit product keeps dx times the step count from overflowing. The division
        // truncates toward zero, so with 21 steps a 7-pixel drag gives 147 / 138 = 1 step and a
        // 6-pixel drag gives 0, in either direction.
        const int i = static_cast<int>(int64_t(dx) * kZoomStepCount / 138) + zoomIndexAtPress;
        // Only the bound on the side the drag goes toward is applied, and SetZoomIndex is not
        // called while the index is unchanged.
        if (i != zoomIndex) SetZoomIndex(dx < 0 ? std::max(i, zoomIndexMin) : std::min(i, zoomIndexMax));
        return;
    }
    default:
        return;
    }
}

void UIBaseCanvas::OnMouseUp(const POINT*) {
    // The format painter's apply comes first and returns before pressedPart is reset.
    if (formatPainter.IsOn()) {
        ApplyFormatPainter();
        return;
    }
    if (pressedPart != kPartNone) {
        pressedPart = kPartNone;
        // Releasing a scroll part or the knob also stops the drag and repaints.
        drag.Stop();
        Invalidate();
        return;
    }
    ReleaseDrag();
}

namespace {

// The editor of one element class; an element whose class does not match its type code
// opens nothing.
template <class Element, class Edit>
bool EditAs(DElement* element, Edit edit) {
    // The lambda runs only when the cast succeeds, because && short-circuits; a failed cast
    // returns false without opening an editor.
    auto* typed = dynamic_cast<Element*>(element);
    return typed != nullptr && edit(typed);
}

// A null element (a click on an empty spot), kTypeSelect and any type code outside the switch all
// open the page editor. The result is whatever the chosen editor returns.
bool EditElement(UIBaseCanvas& canvas, DElement* e) {
    if (e == nullptr) return canvas.EditPaper();
    switch (ElementType(e->type)) {
    case kTypeSelect:
        return canvas.EditPaper();
    case kTypeLine:
        return EditAs<DLine>(e, [&](DLine* x) { return canvas.EditLine(x); });
    case kTypeImage:
        return EditAs<DImage>(e, [&](DImage* x) { return canvas.EditImage(x); });
    case kTypeSingleLineText:
        return EditAs<DLabelSingleline>(e, [&](DLabelSingleline* x) { return canvas.EditLabel(x); });
    case kTypeMultiLineText:
        return EditAs<DLabelMultiline>(e, [&](DLabelMultiline* x) { return canvas.EditMultiline(x); });
    case kTypeEllipse:
        return EditAs<DEllipse>(e, [&](DEllipse* x) { return canvas.EditEllipse(x); });
    case kTypeBox:
        return EditAs<DBox>(e, [&](DBox* x) { return canvas.EditBox(x); });
    case kTypeTable:
        return EditAs<DTable>(e, [&](DTable* x) { return canvas.EditTable(x); });
    case kTypeBarcode2D:
        return EditAs<DBarcode2D>(e, [&](DBarcode2D* x) { return canvas.EditBarcode2D(x); });
    case kTypeBarcode:
        return EditAs<DBarcode>(e, [&](DBarcode* x) { return canvas.EditBarcode(x); });
    case kTypeDiamond:
        return EditAs<DDiamond>(e, [&](DDiamond* x) { return canvas.EditDiamond(x); });
    case kTypePath:
        return EditAs<DPath>(e, [&](DPath* x) { return canvas.EditPath(x); });
    }
    return canvas.EditPaper();
}

} // namespace

// Only the types with a dialog insert here. The selection tool, the shapes and any code outside
// the switch return false.
bool UIBaseCanvas::InsertThroughDialog(ElementType type, const POINT* at) {
    switch (type) {
    case kTypeImage: return InsertImage(at);
    case kTypeSingleLineText: return InsertLabel(false, at);
    case kTypeMultiLineText: return InsertLabel(true, at);
    case kTypeTable: return InsertTable(at);
    case kTypeBarcode2D: return InsertBarcode2D(at);
    case kTypeBarcode: return InsertBarcode(at);
    case kTypeSelect:
    case kTypeLine:
    case kTypeEllipse:
    case kTypeBox:
    case kTypeDiamond:
    case kTypePath: return false;
    }
    return false;
}

void UIBaseCanvas::OnDoubleClick(const POINT* pt) {
    if (pt == nullptr) return;
    const RECT where = GetRootRect();
    const POINT p{pt->x - where.left, pt->y - where.top};
    // A double click outside the view rectangle is ignored. Inside it, the point is made relative
    // to the view and then turned into document coordinates.
    if (!PtInRect(viewRect, p)) return;
    POINT d{p.x - viewRect.left, p.y - viewRect.top};
    ScreenToDocument(&d);
    // The undo snapshot, the properties notice and the repaint follow only when the editor returns
    // true.
    if (!EditElement(*this, HitTestElement(&d))) return;
    PushUndo(kUndoFormat);
    if (propertiesListener != nullptr) propertiesListener->OnPropetiesChanged(this);
    Invalidate();
}

// The map is walked in reverse, so among overlapping elements the one latest in the map's order is
// found first. Null entries are skipped, and each HitTest gets the current scale.
DElement* UIBaseCanvas::HitTestElement(const POINT* doc) const {
    if (doc == nullptr) return nullptr;
    const float scale = Scale();
    for (auto it = design_->Elements().rbegin(); it != design_->Elements().rend(); ++it)
        if (it->second != nullptr && it->second->HitTest(doc, scale)) return it->second.get();
    return nullptr;
}

// For example, a delta of 0xFF88 becomes the notch -120, and the view scrolls by +120.
bool UIBaseCanvas::OnMouseWheel(int keys, int delta, const POINT* pt) {
    // The wheel's word is a signed 16-bit count.
    const int notch = static_cast<int16_t>(static_cast<uint16_t>(delta));
    UIBaseManager* manager = GetManager();
    if (manager != nullptr && manager->IsCtrlDown()) {
        // Each event with Ctrl held moves the zoom one step whatever the notch size; a notch of 0
        // counts as zooming out.
        SetZoomIndex(notch < 1 ? zoomIndex - 1 : zoomIndex + 1);
        return false;
    }
    // The null check comes after the Ctrl zoom, so zooming works without a point.
    if (pt == nullptr) return false;
    const RECT where = GetRootRect();
    const POINT p{pt->x - where.left, pt->y - where.top};
    const bool overHorizontalBar = PtInRect(hTrackRect, p) || PtInRect(leftArrowRect, p) || PtInRect(rightArrowRect, p);
    // The view scrolls horizontally only when the pointer is over the horizontal bar and that bar
    // has a thumb. Otherwise it scrolls vertically if it can, and returns false when neither
    // scroll applies.
    if (!IsRectEmpty(hThumbRect) && overHorizontalBar) {
        ScrollHorizontal(-notch);
        return true;
    }
    if (!IsRectEmpty(vThumbRect)) {
        ScrollVertical(-notch);
        return true;
    }
    return false;
}

} // namespace korvex
