// Editing the selection's look: duplicates, the format painter, text formatting and its
// toggles, and line and fill formatting. Each change records one undo snapshot and repaints.

#include <cstdint>
#include <cstdlib>

#include "core/model/elements/ElementCopy.h"
#include "core/model/elements/Label.h"
#include "core/ui/CanvasEditing.h"
#include "core/ui/UICanvas.h"

namespace korvex {

// Turns formatting commands into edits of the selected design elements, and keeps canvas defaults
// (font style, inverse, alignment) that are used in place of the selection when none or several
// elements are chosen. Setters update the matching default where one exists, then pass a
// per-element lambda to FormatTexts for text-only properties or to FormatShapes, where the lambda
// itself skips unsuitable elements by returning false. Toggles take three paths: an empty
// selection flips only the default, a multiple selection is set to the opposite of the default,
// and a single text is flipped by its own state through FlipSoleText. The Is/Get queries read the
// sole selected text, else the defaults, so they reflect whichever path ran. MulDivRounded scales
// by a ratio, rounding halves away from zero and giving -1 for a zero denominator or a result
// outside int range, e.g. 7*3/2 gives (21+1)/2 = 11 and -7*3/2 gives -11.
int MulDivRounded(int64_t number, int64_t numerator, int64_t denominator) {
    if (denominator == 0) return -1;
    const int64_t product = number * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t a = product < 0 ? -product : product;
    const int64_t b = denominator < 0 ? -denominator : denominator;
    const int64_t quotient = (a + b / 2) / b;
    const int64_t result = negative ? -quotient : quotient;
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int>(result);
}

// The type tag is checked before the dynamic_cast, so only single- and multi-line texts can pass;
// a null element or any other type yields nullptr.
DLabel* AsText(DElement* e) {
    if (e == nullptr || (e->type != kTypeSingleLineText && e->type != kTypeMultiLineText)) return nullptr;
    return dynamic_cast<DLabel*>(e);
}

// Null unless exactly one element is selected; the selection is ordered, so begin() is that
// element.
DLabel* SoleSelectedText(const UIBaseCanvas& canvas) {
    const ElementSelection& selection = canvas.GetDesign().Selection();
    if (selection.size() != 1) return nullptr;
    return AsText(selection.begin()->second);
}

// Free-function form used by the anonymous-namespace helper below, which works through a canvas
// reference.
void NotifyPropertiesChanged(UIBaseCanvas& canvas) { canvas.NotifyPropertiesChanged(); }

// No listener is required; without one the notification is dropped.
void UIBaseCanvas::NotifyPropertiesChanged() {
    if (propertiesListener != nullptr) propertiesListener->OnPropetiesChanged(this);
}

void UIBaseCanvas::NotifyPropertiesDragged() {
    if (propertiesListener != nullptr) propertiesListener->OnPropertiesDragged(this);
}

// Each copy takes a fresh id and its source's selectOrder, while the source's is cleared, so
// RebuildSelection afterwards selects the copies instead of the originals. When CopyElementWithId
// gives nothing, the loop skips before clearing, so that source stays selected. Insertions go
// through design_ while the loop walks the selection, and the selection is rebuilt only after the
// loop.
void UIBaseCanvas::DuplicateSelection(int dx, int dy) {
    if (design_->Selection().empty()) return;
    for (auto& [order, source] : design_->Selection()) {
        auto copy = CopyElementWithId(*source, design_->ElementPage()->NewId());
        if (!copy) continue;
        copy->selectOrder = source->selectOrder;
        copy->Offset(dx, dy);
        source->selectOrder = 0;
        design_->Insert(std::move(copy));
    }
    RebuildSelection();
    PushUndo(kUndoAdded);
}

// ---- format painter

bool UIBaseCanvas::SetFormatPainter(bool on) {
    // Returns false when the painter is already in the requested state, so callers can tell
    // whether anything changed.
    if (on == formatPainter.IsOn()) return false;
    if (on) {
        const DLabel* text = nullptr;
        // The format is picked up from the first text in selection order; non-text elements are
        // passed over, and a selection with no text refuses to arm.
        for (auto& [order, e] : design_->Selection()) {
            text = AsText(e);
            if (text != nullptr) break;
        }
        if (text == nullptr) return false;
        formatPainter.PickUp(*text);
    } else {
        formatPainter.Disarm();
    }
    // Arming or disarming both end with the selection cleared and listeners told.
    SelectOnly(nullptr);
    NotifySelectionChanged();
    return true;
}

// ---- text formatting

bool UIBaseCanvas::SetFontName(const wchar_t* face) {
    // A null or empty face name is refused before any element is touched.
    if (face == nullptr || *face == 0) return false;
    return FormatTexts(*this, [face](DLabel& t) { return t.SetFontName(face); });
}

bool UIBaseCanvas::SetFontSize(int size) {
    const int height = FontHeightFromPoints(size);
    // Sizes whose height does not fit the font record are refused.
    if (height < 0) return false;
    return FormatTexts(*this, [height](DLabel& t) {
        if (!Store(t.font.lfHeight, height)) return false;
        // The flag tells Layout whether the box follows its text, so an auto-sized box grows or
        // shrinks with the new height.
        t.Layout(t.autoSize != 0);
        return true;
    });
}

bool UIBaseCanvas::SetBold(bool bold) {
    // The default is set even when nothing is selected, so IsBold then reports the new state.
    defaultFont.lfWeight = bold ? 700 : 400;
    return FormatTexts(*this, [bold](DLabel& t) { return t.SetBold(bold); });
}

bool UIBaseCanvas::SetItalic(bool italic) {
    defaultFont.lfItalic = italic ? 1 : 0;
    return FormatTexts(*this, [italic](DLabel& t) {
        if (!Store(t.font.lfItalic, italic ? 1 : 0)) return false;
        t.Layout(t.autoSize != 0);
        return true;
    });
}

bool UIBaseCanvas::SetUnderline(bool underline) {
    defaultFont.lfUnderline = underline ? 1 : 0;
    return FormatTexts(*this, [underline](DLabel& t) {
        if (!Store(t.font.lfUnderline, underline ? 1 : 0)) return false;
        t.Layout(t.autoSize != 0);
        return true;
    });
}

bool UIBaseCanvas::SetInverse(bool inverse) {
    defaultInvert = inverse;
    return FormatTexts(*this, [inverse](DLabel& t) { return Store(t.invert, inverse ? 1 : 0); });
}

bool UIBaseCanvas::SetHAlign(int align) {
    defaultHAlign = align;
    return FormatTexts(*this, [align](DLabel& t) {
        if (!Store(t.hAlign, align)) return false;
        // Only fixed-size boxes are laid out again after an alignment change; auto-sized ones are
        // left as they are.
        if (t.autoSize == 0) t.Layout(false);
        return true;
    });
}

bool UIBaseCanvas::SetVAlign(int align) {
    defaultVAlign = align;
    return FormatTexts(*this, [align](DLabel& t) {
        if (!Store(t.vAlign, align)) return false;
        if (t.autoSize == 0) t.Layout(false);
        return true;
    });
}

bool UIBaseCanvas::SetFontColor(COLORREF colour) {
    // FormatShapes is used, so the lambda itself rejects non-text elements; unlike the style
    // setters, colours leave no default behind.
    return FormatShapes(*this, [colour](DElement& e) {
        DLabel* t = AsText(&e);
        return t != nullptr && Store(t->fontColour, colour);
    });
}

bool UIBaseCanvas::SetTextBackColor(COLORREF colour) {
    return FormatShapes(*this, [colour](DElement& e) {
        DLabel* t = AsText(&e);
        return t != nullptr && Store(t->backColour, colour);
    });
}

// ---- toggles and their queries

namespace {

// Exactly one element selected and it is a text: flips it directly. A font style flip
// lays the text out again, as the setters do: it changes the text's width, and a box that
// follows its text must keep holding it.
template <class Flip>
bool FlipSoleText(UIBaseCanvas& canvas, Flip flip) {
    DLabel* text = SoleSelectedText(canvas);
    if (text == nullptr) return false;
    flip(*text);
    canvas.PushUndo(kUndoFormat);
    NotifyPropertiesChanged(canvas);
    canvas.Invalidate();
    return true;
}

} // namespace

bool UIBaseCanvas::ToggleBold() {
    // With nothing selected only the default flips and false is returned, since the design did not
    // change.
    if (design_->Selection().empty()) {
        defaultFont.lfWeight = defaultFont.lfWeight == 700 ? 400 : 700;
        return false;
    }
    // Several elements all take the opposite of the default, which SetBold then stores, e.g.
    // default 400 makes all bold and the default 700; a default of 600 counts as not 400, so all
    // become 400.
    if (design_->Selection().size() > 1) return SetBold(defaultFont.lfWeight == 400);
    // A single text flips by its own weight: below 700 becomes bold, so 600 turns bold rather than
    // normal.
    return FlipSoleText(*this, [](DLabel& t) { t.SetBold(t.font.lfWeight < 700); });
}

bool UIBaseCanvas::ToggleItalic() {
    if (design_->Selection().empty()) {
        defaultFont.lfItalic = defaultFont.lfItalic != 0 ? 0 : 1;
        return false;
    }
    if (design_->Selection().size() > 1) return SetItalic(defaultFont.lfItalic == 0);
    return FlipSoleText(*this, [](DLabel& t) {
        t.font.lfItalic = t.font.lfItalic != 0 ? 0 : 1;
        t.Layout(t.autoSize != 0);
    });
}

bool UIBaseCanvas::ToggleUnderline() {
    if (design_->Selection().empty()) {
        defaultFont.lfUnderline = defaultFont.lfUnderline != 0 ? 0 : 1;
        return false;
    }
    if (design_->Selection().size() > 1) return SetUnderline(defaultFont.lfUnderline == 0);
    return FlipSoleText(*this, [](DLabel& t) {
        t.font.lfUnderline = t.font.lfUnderline != 0 ? 0 : 1;
        t.Layout(t.autoSize != 0);
    });
}

bool UIBaseCanvas::ToggleInverse() {
    if (design_->Selection().empty()) {
        defaultInvert = !defaultInvert;
        return false;
    }
    if (design_->Selection().size() > 1) return SetInverse(!defaultInvert);
    return FlipSoleText(*this, [](DLabel& t) { t.invert = t.invert != 0 ? 0 : 1; });
}

// Weights of 700 and above count as bold, matching the threshold FlipSoleText uses.
bool UIBaseCanvas::IsBold() const {
    const DLabel* t = SoleSelectedText(*this);
    return (t != nullptr ? t->font.lfWeight : defaultFont.lfWeight) >= 700;
}

bool UIBaseCanvas::IsItalic() const {
    const DLabel* t = SoleSelectedText(*this);
    return (t != nullptr ? t->font.lfItalic : defaultFont.lfItalic) != 0;
}

bool UIBaseCanvas::IsUnderline() const {
    const DLabel* t = SoleSelectedText(*this);
    return (t != nullptr ? t->font.lfUnderline : defaultFont.lfUnderline) != 0;
}

bool UIBaseCanvas::IsInverse() const {
    const DLabel* t = SoleSelectedText(*this);
    return t != nullptr ? t->invert != 0 : defaultInvert;
}

int UIBaseCanvas::GetHAlign() const {
    const DLabel* t = SoleSelectedText(*this);
    return t != nullptr ? t->hAlign : defaultHAlign;
}

int UIBaseCanvas::GetVAlign() const {
    const DLabel* t = SoleSelectedText(*this);
    return t != nullptr ? t->vAlign : defaultVAlign;
}

// ---- line and fill formatting

bool UIBaseCanvas::SetLineColor(COLORREF colour) {
    return FormatShapes(*this, [colour](DElement& e) {
        // Format() yields a null field for elements lacking that property; those elements are
        // skipped by returning false instead of being written.
        int32_t* field = e.Format().lineColour;
        return field != nullptr && Store(*field, colour);
    });
}

bool UIBaseCanvas::SetFillColor(COLORREF colour) {
    return FormatShapes(*this, [colour](DElement& e) {
        int32_t* field = e.Format().fillColour;
        return field != nullptr && Store(*field, colour);
    });
}

bool UIBaseCanvas::SetLineThickness(int thickness) {
    return FormatShapes(*this, [thickness](DElement& e) {
        int32_t* field = e.Format().thickness;
        return field != nullptr && Store(*field, thickness);
    });
}

bool UIBaseCanvas::SetLineStyle(int style) {
    return FormatShapes(*this, [style](DElement& e) {
        int32_t* field = e.Format().lineStyle;
        return field != nullptr && Store(*field, style);
    });
}

} // namespace korvex
