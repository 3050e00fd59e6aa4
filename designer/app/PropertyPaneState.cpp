/*
 * Keeps what the property pane shows and works out how little of the window each refresh must
 * redraw. FillList builds the element list afresh and swaps it in only when it differs from the
 * cached entries. ShowPaper and ShowElement replace the rows and the shown id and type. Update
 * compares a drag step's rows with the cached ones, shape first through ChangedRowValues, so that
 * only differing values are named. UpdatePacer holds the last update time and a due flag; while an
 * update is due, further requests return nothing until Updated or Cancel clears the flag.
 */
#include "designer/app/PropertyPaneState.h"

#include <tuple>

#include "core/model/elements/Element.h"
#include "core/model/elements/Paper.h"

namespace app {
namespace {

// Everything the grid builds a row from except its value.
auto Shape(const PropertyRow& r) {
    // std::tie gives a tuple of references, so two rows compare field by field without copies;
    // value and children are left out, as values are compared apart and children by recursion.
    return std::tie(r.key, r.name, r.canvasName, r.kind, r.description, r.data, r.readOnly, r.rangeRule, r.low, r.high,
                    r.lowExclusive, r.options, r.autoLabel, r.autoColour, r.fileExtension, r.fileFilter);
}

bool CollectChanged(const std::vector<PropertyRow>& shown, const std::vector<PropertyRow>& now,
                    std::vector<std::wstring>& changed) {
    // A differing count at any depth counts as another shape; the names gathered so far are thrown
    // away, as the caller then returns nullopt.
    if (shown.size() != now.size()) return false;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (Shape(shown[i]) != Shape(now[i])) return false;
        // A group row's own value is compared as well, so a group whose value differs is named
        // beside any changed children.
        if (shown[i].value != now[i].value) changed.push_back(now[i].name);
        if (!CollectChanged(shown[i].children, now[i].children, changed)) return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<std::wstring>> ChangedRowValues(const std::vector<PropertyRow>& shown,
                                                          const std::vector<PropertyRow>& now) {
    std::vector<std::wstring> changed;
    if (!CollectChanged(shown, now, changed)) return std::nullopt;
    return changed;
}

PaneRefresh PropertyPaneState::FillList(const korvex::ElementMap& elements, int32_t shownId) {
    PaneRefresh refresh;
    std::vector<ElementListEntry> entries = BuildElementList(elements);
    refresh.refillList = entries != entries_;
    if (refresh.refillList) entries_ = std::move(entries);
    refresh.listIndex = ElementListIndex(entries_, shownId);
    return refresh;
}

PaneRefresh PropertyPaneState::ShowPaper(const korvex::ElementMap& elements, const korvex::DPaper& paper) {
    PaneRefresh refresh = FillList(elements, 0);
    shownId_ = 0;
    shownType_ = 0;
    rows_ = BuildPaperRows(paper);
    refresh.rebuildRows = true;
    return refresh;
}

PaneRefresh PropertyPaneState::ShowElement(const korvex::ElementMap& elements, const korvex::DElement* element) {
    PaneRefresh refresh = FillList(elements, element != nullptr ? element->id : 0);
    if (element == nullptr) return refresh;
    std::vector<PropertyRow> rows = BuildElementRows(*element);
    // A type with no rows still moves the list to its entry (FillList ran above) but keeps the old
    // rows, id and type.
    if (rows.empty()) return refresh;
    shownId_ = element->id;
    shownType_ = element->type;
    rows_ = std::move(rows);
    refresh.rebuildRows = true;
    return refresh;
}

PaneRefresh PropertyPaneState::Update(std::vector<PropertyRow> now) {
    PaneRefresh refresh;
    refresh.listIndex = ElementListIndex(entries_, shownId_);
    if (now.empty()) return refresh;
    if (auto changed = ChangedRowValues(rows_, now)) refresh.changedRows = std::move(*changed);
    else refresh.rebuildRows = true;
    rows_ = std::move(now);
    return refresh;
}

PaneRefresh PropertyPaneState::Clear() {
    PaneRefresh refresh;
    refresh.refillList = !entries_.empty();
    refresh.listIndex = -1;
    entries_.clear();
    rows_.clear();
    shownId_ = 0;
    shownType_ = 0;
    refresh.rebuildRows = true;
    return refresh;
}

std::optional<uint32_t> UpdatePacer::Request(uint32_t now) {
    if (due_) return std::nullopt;
    // Unsigned subtraction wraps modulo 2^32, so elapsed time survives the clock's wrap: last
    // 0xFFFFFFF0 and now 0x4 give 20, so the update runs at once. Returning 0 leaves due_ clear,
    // so the caller updates and then calls Updated.
    if (!last_ || now - *last_ >= kFrameMs) return 0u;
    due_ = true;
    return kFrameMs - (now - *last_);
}

void UpdatePacer::Updated(uint32_t now) {
    last_ = now;
    due_ = false;
}

} // namespace app
