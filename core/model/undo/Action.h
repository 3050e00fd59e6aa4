#pragma once
// One undo snapshot: the page set-up and a same-id copy of every element of a design at
// one moment. The canvas records one after every change and restores one on undo or redo.
// Copies share what elements share between copies (pictures, icon outlines, symbols); a
// snapshot keeps them alive after the live elements that showed them are gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/elements/ElementMap.h"
#include "core/model/elements/Paper.h"

namespace korvex {

class DAction {
public:
    DAction() = default;
    DAction(int32_t historyIndex, int32_t changeKind) : index(historyIndex), kind(changeKind) {}
    virtual ~DAction();
    DAction(const DAction&) = delete;
    DAction& operator=(const DAction&) = delete;

    // Takes the page set-up (all but its id counter) and a copy of every element, replacing
    // whatever the snapshot held.
    void Capture(const DPaper& page, const ElementMap& elements);

    // Replaces the design's elements by copies of the snapshot's and its page set-up by the
    // snapshot's; the page keeps its own id counter, so no id handed out before is handed
    // out again. The snapshot keeps its copies and can be restored any number of times.
    void Restore(DPaper& page, ElementMap& elements) const;

    int32_t index = 0; // position in the canvas history
    int32_t kind = 0;  // the change that led to the snapshot (0 when a design starts)
    DPaper paper;
    std::vector<std::unique_ptr<DElement>> elements; // ascending id
};

} // namespace korvex
