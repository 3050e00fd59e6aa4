#pragma once
// Helpers shared by the canvas' editing operations (not part of the canvas' interface).

#include <cstdint>

#include "core/model/elements/Label.h"
#include "core/ui/UICanvas.h"

namespace korvex {

// number x numerator / denominator rounded half away from zero; -1 for a zero denominator
// or a result beyond the int range.
int MulDivRounded(int64_t number, int64_t numerator, int64_t denominator);

// The element as a text (types 3 and 4 of the text class); null otherwise.
DLabel* AsText(DElement* e);

// The only selected element when it is a text; null otherwise.
DLabel* SoleSelectedText(const UIBaseCanvas& canvas);

void NotifyPropertiesChanged(UIBaseCanvas& canvas);

// Stores v into field when it differs; true when it did.
template <class Field, class Value>
bool Store(Field& field, Value v) {
    const Field value = static_cast<Field>(v);
    if (field == value) return false;
    field = value;
    return true;
}

// Applies change to every selected text; when any changed: one undo snapshot, the
// properties listener, a repaint.
template <class Change>
bool FormatTexts(UIBaseCanvas& canvas, Change change) {
    bool changed = false;
    for (const auto& [order, e] : canvas.GetDesign().Selection()) {
        if (DLabel* text = AsText(e)) changed = change(*text) || changed;
    }
    if (!changed) return false;
    canvas.PushUndo(kUndoFormat);
    NotifyPropertiesChanged(canvas);
    canvas.Invalidate();
    return true;
}

// Applies change to every selected element; when any changed: one undo snapshot and a
// repaint (what is drawn follows the change), no listener.
template <class Change>
bool FormatShapes(UIBaseCanvas& canvas, Change change) {
    bool changed = false;
    for (const auto& [order, e] : canvas.GetDesign().Selection()) changed = change(*e) || changed;
    if (!changed) return false;
    canvas.PushUndo(kUndoFormat);
    canvas.Invalidate();
    return true;
}

} // namespace korvex
