#pragma once
// What the property pane shows (the element list's entries, the element and its rows) and
// which parts of the window a refresh must touch. A refresh after a click or an edit builds
// the rows anew; the element list is filled again only when its entries changed (an
// element added, removed or renamed). A step of a drag sets only the values that changed,
// at most once a frame (UpdatePacer); the refresh at the drag's end does the rest.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/elements/ElementMap.h"
#include "designer/app/PropertyRows.h"

namespace korvex {
class DElement;
class DPaper;
} // namespace korvex

namespace app {

// What one refresh does to the window.
struct PaneRefresh {
    bool refillList = false;  // the element list's entries are replaced by Entries()
    int listIndex = 0;        // the entry chosen in the list
    bool rebuildRows = false; // every row is built anew from Rows()
    // Rows whose value alone is set (names; only when the rows are not rebuilt).
    std::vector<std::wstring> changedRows;
    friend bool operator==(const PaneRefresh&, const PaneRefresh&) = default;
};

class PropertyPaneState {
public:
    // The page's rows.
    PaneRefresh ShowPaper(const korvex::ElementMap& elements, const korvex::DPaper& paper);
    // The element's rows; an element of no known type (or none) leaves the rows as they are.
    PaneRefresh ShowElement(const korvex::ElementMap& elements, const korvex::DElement* element);
    // The rows of the element shown, as they are now during a drag: only the values that
    // differ are set. Rows of another shape are built anew; none (the element is gone)
    // change nothing.
    PaneRefresh Update(std::vector<PropertyRow> now);
    // No label: an empty list and no rows.
    PaneRefresh Clear();
    // The element list alone, showing the entry of shownId (0: the page).
    PaneRefresh FillList(const korvex::ElementMap& elements, int32_t shownId);
    // After an edit: the rows as the canvas now holds them, every value set by the pane.
    void SetRows(std::vector<PropertyRow> rows) { rows_ = std::move(rows); }

    const std::vector<ElementListEntry>& Entries() const { return entries_; }
    const std::vector<PropertyRow>& Rows() const { return rows_; }
    int32_t ShownId() const { return shownId_; }
    int ShownType() const { return shownType_; }

private:
    std::vector<ElementListEntry> entries_;
    std::vector<PropertyRow> rows_;
    int32_t shownId_ = 0;
    int shownType_ = 0;
};

// The names of the rows (groups searched through) whose value differs between two sets of
// rows of the same shape; nothing when the shapes differ (other rows, order or kinds).
std::optional<std::vector<std::wstring>> ChangedRowValues(const std::vector<PropertyRow>& shown,
                                                          const std::vector<PropertyRow>& now);

// Spaces the pane's updates during a drag at least a frame apart. A request when the last
// update is a frame old or more runs at once; otherwise one update is due when that frame
// has passed, and further requests until then join it. Times in milliseconds of a clock
// that wraps at 2^32.
class UpdatePacer {
public:
    static constexpr uint32_t kFrameMs = 16;

    // How long to wait before updating: 0 now; nothing when an update is already due.
    std::optional<uint32_t> Request(uint32_t now);
    // The update ran.
    void Updated(uint32_t now);
    // A full refresh came first: the update due is dropped.
    void Cancel() { due_ = false; }
    bool Due() const { return due_; }

private:
    std::optional<uint32_t> last_;
    bool due_ = false;
};

} // namespace app
