/*
 * Holds one label design: the page, the elements keyed by id, a selection map keyed by selection
 * order, and a bounded undo history of numbered snapshots. Listeners are told after each change.
 * Unlist, MarkSelected and RebuildSelection keep the selection map in step with each element's
 * selectOrder as elements are added, erased, selected or restored. undoIndex_ names the current
 * snapshot and savedIndex_ the one the file matched, so IsChanged compares numbers, not contents.
 */
#include "core/model/design/Design.h"

#include <algorithm>
#include <map>

namespace korvex {

Design::~Design() {
    // The selection borrows from the elements; the snapshots share their pictures.
    selection_.clear();
    history_.clear();
    elements_.clear();
}

void Design::AddListener(DesignListener* listener) {
    if (listener == nullptr) return;
    // A listener already present is not added again, so it hears each change once.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Design::RemoveListener(DesignListener* listener) { std::erase(listeners_, listener); }

void Design::Tell(DesignChange change) {
    // A listener may come or go while being told.
    const std::vector<DesignListener*> told = listeners_;
    for (DesignListener* listener : told) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->OnDesignChanged(*this, change);
    }
}

// ---- page set-up

void Design::SetPageSetup(const DPaper& page) {
    // Passing Paper() back skips the self-assignment, but listeners are still told.
    if (&page != &paper_) paper_ = page;
    Tell(DesignChange::kPage);
}

PropertyWrite Design::WritePageProperty(const PaperProperty& property, const PropertyValue& value) {
    const PropertyWrite write = WriteProperty(property, paper_, value);
    if (write != PropertyWrite::kNone) Tell(DesignChange::kPage);
    return write;
}

// ---- elements

DElement* Design::Find(int32_t id) const {
    const auto it = elements_.find(id);
    return it != elements_.end() ? it->second.get() : nullptr;
}

DElement* Design::Insert(std::unique_ptr<DElement> element) {
    if (!element) return nullptr;
    DElement* raw = element.get();
    const int32_t id = raw->id;
    // When the id is taken, the old element leaves the selection first, so the map keeps no
    // pointer to the element about to be destroyed.
    if (const auto it = elements_.find(id); it != elements_.end() && it->second) Unlist(*it->second);
    elements_[id] = std::move(element);
    Tell(DesignChange::kElements);
    return raw;
}

bool Design::Erase(int32_t id) {
    const auto it = elements_.find(id);
    if (it == elements_.end()) return false;
    if (it->second) Unlist(*it->second);
    elements_.erase(it);
    Tell(DesignChange::kElements);
    return true;
}

int Design::EraseSelected() {
    // The map is emptied up front because it points at elements about to be destroyed; removal
    // goes by each element's selectOrder instead.
    selection_.clear();
    int count = 0;
    for (auto it = elements_.begin(); it != elements_.end();) {
        if (it->second->selectOrder >= 1) {
            it = elements_.erase(it);
            ++count;
        } else {
            ++it;
        }
    }
    if (count > 0) Tell(DesignChange::kElements);
    return count;
}

void Design::Reorder(const std::vector<DElement*>& order) {
    // elements_ is emptied by the swap and the elements are indexed by address. Each pointer in
    // order is placed at most once: a repeat finds a moved-out slot and an unknown pointer finds
    // nothing, and both are skipped.
    ElementMap owned;
    owned.swap(elements_);
    std::vector<std::unique_ptr<DElement>> rest;
    std::map<DElement*, std::unique_ptr<DElement>> byAddress;
    for (auto& [id, e] : owned) byAddress[e.get()] = std::move(e);
    auto place = [this](std::unique_ptr<DElement> e) {
        // Ids are drawn from the page counter in placement order, so the map's ascending order
        // becomes the new drawing order.
        e->id = paper_.NewId();
        const int32_t id = e->id;
        elements_[id] = std::move(e);
    };
    for (DElement* e : order) {
        const auto it = byAddress.find(e);
        if (it == byAddress.end() || !it->second) continue;
        place(std::move(it->second));
    }
    for (auto& [address, e] : byAddress)
        if (e) rest.push_back(std::move(e));
    // Leftovers come out of byAddress in address order, so sorting by their old ids restores their
    // relative drawing order before renumbering.
    std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (auto& e : rest) place(std::move(e));
    Tell(DesignChange::kElements);
}

int Design::Read(const std::function<int(DPaper&, ElementMap&)>& read) {
    selection_.clear();
    // read works on the live page and map; whatever it leaves there becomes the design, and both
    // changes are told afterwards.
    const int result = read(paper_, elements_);
    Tell(DesignChange::kPage);
    Tell(DesignChange::kElements);
    return result;
}

void Design::Clear() {
    selection_.clear();
    history_.clear();
    elements_.clear();
    pictures_.clear();
    outlines_.clear();
    Tell(DesignChange::kElements);
}

// ---- selection

void Design::Unlist(const DElement& element) {
    // The entry is removed only if it points at this very element, so a stale order number cannot
    // drop another element's entry.
    const auto it = selection_.find(element.selectOrder);
    if (it != selection_.end() && it->second == &element) selection_.erase(it);
}

void Design::MarkSelected(DElement& element) {
    // Orders come from a counter that only grows, so entries never collide and a reselected
    // element lands at the end.
    element.selectOrder = ++selectionCounter_;
    selection_[element.selectOrder] = &element;
}

void Design::SelectOnly(DElement* element) {
    selection_.clear();
    for (auto& [id, e] : elements_) e->selectOrder = 0;
    if (element != nullptr) {
        const auto it = elements_.find(element->id);
        // The pointer must be the one stored under its id, so an element of another design that
        // has the same id is not selected.
        if (it != elements_.end() && it->second.get() == element) MarkSelected(*element);
    }
    Tell(DesignChange::kSelection);
}

void Design::Select(DElement* element) {
    if (element == nullptr) return;
    const auto it = elements_.find(element->id);
    if (it == elements_.end() || it->second.get() != element) return;
    // Dropping the old entry first makes reselecting an already selected element move it to the
    // end instead of listing it twice.
    Unlist(*element);
    MarkSelected(*element);
    Tell(DesignChange::kSelection);
}

void Design::Deselect(DElement* element) {
    if (element == nullptr || element->selectOrder <= 0) return;
    selection_.erase(element->selectOrder);
    element->selectOrder = 0;
    Tell(DesignChange::kSelection);
}

void Design::DeselectAll() {
    selection_.clear();
    for (auto& [id, e] : elements_) e->selectOrder = 0;
    Tell(DesignChange::kSelection);
}

void Design::SelectAll() {
    selection_.clear();
    for (auto& [id, e] : elements_) MarkSelected(*e);
    Tell(DesignChange::kSelection);
}

void Design::SelectWhere(const std::function<bool(const DElement&)>& pick) {
    selection_.clear();
    for (auto& [id, e] : elements_) {
        if (pick(*e)) {
            MarkSelected(*e);
        } else {
            e->selectOrder = 0;
        }
    }
    Tell(DesignChange::kSelection);
}

void Design::RebuildSelection() {
    selection_.clear();
    for (auto& [id, e] : elements_) {
        // After a snapshot restore, the elements carry their saved selectOrder values, and the map
        // is rebuilt from them in selection order.
        if (e->selectOrder > 0) selection_[e->selectOrder] = e.get();
    }
}

// ---- undo history

void Design::PushUndo(int kind) {
    // Every snapshot past the current one is the redo tail. Numbers keep growing after the
    // oldest are dropped, so the tail is found by number, not by position.
    history_.remove_if([this](const std::unique_ptr<DAction>& a) {
        if (a->index <= undoIndex_) return false;
        // The saved state is gone for good: no later snapshot may match the file again,
        // or a change made after an undo would count as saved.
        if (a->index == savedIndex_) savedIndex_ = kSavedStateDropped;
        return true;
    });
    while (history_.size() >= kUndoSnapshotsKept) history_.pop_front();
    // The new number follows the current position, not the end of the list, so after a restore to
    // 0 the next snapshot is 1 again.
    auto snapshot = std::make_unique<DAction>(undoIndex_ + 1, kind);
    snapshot->Capture(paper_, elements_);
    undoIndex_ = snapshot->index;
    history_.push_back(std::move(snapshot));
    Tell(DesignChange::kHistory);
}

bool Design::HasSnapshot(int number) const {
    return std::any_of(history_.begin(), history_.end(),
                       [number](const std::unique_ptr<DAction>& a) { return a->index == number; });
}

bool Design::Restore(int number) {
    const auto it = std::find_if(history_.begin(), history_.end(),
                                 [number](const std::unique_ptr<DAction>& a) { return a->index == number; });
    if (it == history_.end()) return false;
    selection_.clear();
    // The position moves before listeners are told, so a history listener sees the restored
    // number.
    undoIndex_ = number;
    (*it)->Restore(paper_, elements_);
    RebuildSelection();
    Tell(DesignChange::kHistory);
    return true;
}

void Design::RestartHistory() {
    // Both start at -1, equal to each other, so IsChanged stays false until a snapshot moves
    // undoIndex_.
    undoIndex_ = -1;
    savedIndex_ = -1;
}

// ---- pictures and outlines

void Design::KeepPicture(SharedPicture picture) { pictures_.push_back(std::move(picture)); }

void Design::KeepOutline(SharedOutline outline) { outlines_.push_back(std::move(outline)); }

} // namespace korvex
