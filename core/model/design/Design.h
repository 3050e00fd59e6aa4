#pragma once
// One label design apart from any view of it: the page set-up, the elements, the selection,
// the undo history and the pictures and outlines its elements were given. Views and the
// document subscribe to its changes; nothing here draws or knows a window.
//
// Elements are owned here and keyed by id (ascending ids are the drawing order); their
// fields are edited in place through the pointers the design hands out, while adding,
// removing, reordering and selecting go through the operations below. Elements keep a
// pointer to the page, so a design is never copied or moved.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "core/model/elements/Element.h"
#include "core/model/elements/ElementMap.h"
#include "core/model/elements/ElementProperties.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/SharedGraphics.h"
#include "core/model/undo/Action.h"

namespace korvex {

class Design;

// What changed in a design.
enum class DesignChange : int {
    kPage,      // the page set-up
    kElements,  // elements added, removed, reordered or replaced
    kSelection, // the selection
    kHistory,   // a snapshot recorded or restored
};

class DesignListener {
public:
    virtual ~DesignListener() = default;
    virtual void OnDesignChanged(const Design& design, DesignChange change) = 0;
};

// The undo position once the snapshot the file matched has been dropped: no snapshot has it.
inline constexpr int kSavedStateDropped = -2;
// Snapshots kept beyond the current one when a new one is recorded.
inline constexpr size_t kUndoSnapshotsKept = 101;

class Design {
public:
    Design() = default;
    ~Design();
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

    // ---- listeners (borrowed; told in the order they were added)
    void AddListener(DesignListener* listener);
    void RemoveListener(DesignListener* listener);

    // ---- page set-up
    const DPaper& Paper() const { return paper_; }
    // The page new elements are made on: they keep it and draw their ids from its counter.
    DPaper* ElementPage() { return &paper_; }
    // Takes every page field but the id counter.
    void SetPageSetup(const DPaper& page);
    // One page property written through its descriptor; kNone when nothing changed.
    PropertyWrite WritePageProperty(const PaperProperty& property, const PropertyValue& value);

    // ---- elements
    const ElementMap& Elements() const { return elements_; }
    // The element with that id, or null.
    DElement* Find(int32_t id) const;
    // Takes the element under its id (one of that id goes); null is ignored. The element
    // is not selected.
    DElement* Insert(std::unique_ptr<DElement> element);
    // Removes the element with that id; false when there is none.
    bool Erase(int32_t id);
    // Removes every selected element; the count removed.
    int EraseSelected();
    // Gives every element a new id in the given drawing order; elements the order leaves out
    // keep their relative order after it.
    void Reorder(const std::vector<DElement*>& order);
    // Replaces the page and elements by what read fills in (it gets the page and an empty
    // map); read's result is returned. The selection is emptied first.
    int Read(const std::function<int(DPaper&, ElementMap&)>& read);
    // Drops the elements, the selection, the history and the kept pictures and outlines; the
    // page stays.
    void Clear();

    // ---- selection, by selection order (first selected first)
    const ElementSelection& Selection() const { return selection_; }
    // The source of selection orders; it only grows.
    int SelectionCounter() const { return selectionCounter_; }
    // Only that element (an element of this design, or none) is selected.
    void SelectOnly(DElement* element);
    // Adds an element of this design to the selection, last.
    void Select(DElement* element);
    void Deselect(DElement* element);
    void DeselectAll();
    void SelectAll();
    // Exactly the elements pick accepts are selected, in id order.
    void SelectWhere(const std::function<bool(const DElement&)>& pick);
    // The selection from the elements' own selection orders.
    void RebuildSelection();

    // ---- undo history
    // Snapshots numbered from 0; the redo tail is found by number, and when it held the
    // saved snapshot the saved number becomes kSavedStateDropped.
    void PushUndo(int kind);
    bool HasSnapshot(int number) const;
    // Restores the snapshot with that number; false (nothing changed) when there is none.
    bool Restore(int number);
    // Forgets the position in the history (a design starts); the snapshots stay.
    void RestartHistory();
    // The current snapshot is the one the file matches.
    void MarkSaved() { savedIndex_ = undoIndex_; }
    // The current snapshot is not the saved one.
    bool IsChanged() const { return undoIndex_ != savedIndex_; }
    int UndoIndex() const { return undoIndex_; }
    int SavedIndex() const { return savedIndex_; }
    const std::list<std::unique_ptr<DAction>>& History() const { return history_; }

    // ---- pictures and outlines the elements were given, kept until Clear
    void KeepPicture(SharedPicture picture);
    void KeepOutline(SharedOutline outline);
    const std::vector<SharedPicture>& Pictures() const { return pictures_; }
    const std::vector<SharedOutline>& Outlines() const { return outlines_; }

private:
    void Tell(DesignChange change);
    void MarkSelected(DElement& element);
    // Takes the element out of the selection map, where it is listed.
    void Unlist(const DElement& element);

    DPaper paper_;
    ElementMap elements_;
    ElementSelection selection_;
    int selectionCounter_ = 0;
    std::list<std::unique_ptr<DAction>> history_;
    int undoIndex_ = -1;
    int savedIndex_ = -1;
    std::vector<SharedPicture> pictures_;
    std::vector<SharedOutline> outlines_;
    std::vector<DesignListener*> listeners_;
};

} // namespace korvex
