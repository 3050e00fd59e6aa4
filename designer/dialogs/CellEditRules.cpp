/*
 * Pure rules behind in-place cell editing in a list, with no window involved: hit testing and
 * horizontal scrolling work from the row's left edge plus the column widths, the editor rectangles
 * are derived from a cell rectangle, and CellColumns answers which editor a click opens.
 * RowTracker holds only weak_ptrs to the TrackedRow objects that edits own. Each Inserted, Deleted
 * or DeletedAll call shifts or retires those rows, and Settle then runs the onGone callback of
 * each row removed.
 */
#include "designer/dialogs/CellEditRules.h"

#include <algorithm>

#include "base/TextCase.h"

namespace dialogs {
namespace {

// Linear search; the column sets are plain vectors of column indices.
bool Contains(const std::vector<int>& set, int column) {
    return std::find(set.begin(), set.end(), column) != set.end();
}

// Keeps each column at most once in a set.
void AddOnce(std::vector<int>& set, int column) {
    if (!Contains(set, column)) set.push_back(column);
}

} // namespace

std::optional<int> HitTestColumn(const ListRect& client, const ListRect& rowBounds, const std::vector<int>& widths,
                                 int x, int y) {
    // Right and bottom edges are exclusive, as ListRect states.
    auto inside = [x, y](const ListRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    if (!inside(client) || !inside(rowBounds)) return std::nullopt;
    int left = rowBounds.left;
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        const int right = left + widths[column];
        // The test is inclusive on both ends, so the next column really starts one pixel past the
        // boundary. With widths 100, 60 and a row at 0, x=100 gives column 0 and x=101 gives
        // column 1.
        if (x >= left && x <= right) return column;
        left = right;
    }
    // Reached when x lies in a part of the row wider than the sum of the widths.
    return std::nullopt;
}

ColumnScroll ScrollColumnIntoView(const std::vector<int>& widths, int column, int rowLeft, int clientRight) {
    int x = rowLeft;
    // x becomes the column's left edge in client coordinates; a column past the end stops at the
    // sum of all the widths.
    for (int i = 0; i < column && i < static_cast<int>(widths.size()); ++i) x += widths[i];
    // A column index outside the widths counts as zero pixels wide.
    const int w = column >= 0 && column < static_cast<int>(widths.size()) ? widths[column] : 0;
    ColumnScroll result;
    // With widths 100, 60, 80, column 2 starts at x=160. If clientRight is 150, scroll is 160,
    // giving edges 0..80. With rowLeft -50, column 0 starts at -50, so scroll is -50 and its edges
    // become 0..100.
    if (x < 0 || x > clientRight) {
        result.scroll = x;
    } else if (x + w > clientRight) {
        // Column 2 at 160..240 with clientRight 200 scrolls by 40 and ends up at 120..200.
        result.scroll = x + w - clientRight;
    }
    result.left = x - result.scroll;
    result.right = x + w - result.scroll;
    return result;
}

ListRect InPlaceButtonRect(const ListRect& cell) {
    ListRect button = cell;
    // A cell 35 pixels wide or narrower is taken whole as the button.
    if (button.width() > kInPlaceButtonWidth) button.left = button.right - kInPlaceButtonWidth;
    return button;
}

ListRect DropDownRect(const ListRect& cell, int choiceCount) {
    ListRect dropDown = cell;
    // Negative counts act as zero and counts above ten act as ten. A 20-pixel cell with 3 choices
    // gains 80 pixels, so the rectangle is 100 pixels tall.
    dropDown.bottom += cell.height() * (std::clamp(choiceCount, 0, 10) + 1);
    return dropDown;
}

int DropDownListHeight(int cellHeight, int choiceCount) {
    const ListRect cell{0, 0, 0, cellHeight};
    // The rectangle grows by cellHeight*(min(n,10)+1), so a 21-pixel cell with 3 choices gives a
    // list 84 pixels high.
    return DropDownRect(cell, choiceCount).height() - cellHeight;
}

bool DropDownFits(int column, int headerColumns, int columnWidth) {
    return column >= 0 && column < headerColumns && columnWidth >= 10;
}

void CellColumns::AddComboColumn(int column) { AddOnce(combo_, column); }

// std::erase removes every equal entry and does nothing when the column is absent.
void CellColumns::RemoveComboColumn(int column) { std::erase(combo_, column); }

void CellColumns::AddReadOnlyColumn(int column) { AddOnce(readOnly_, column); }

void CellColumns::AddButtonColumn(int column) { AddOnce(button_, column); }

bool CellColumns::IsComboColumn(int column) const { return Contains(combo_, column); }

bool CellColumns::IsReadOnlyColumn(int column) const { return Contains(readOnly_, column); }

bool CellColumns::IsButtonColumn(int column) const { return Contains(button_, column); }

void CellColumns::SetAllowedCharacters(int column, std::wstring characters) {
    // Indices outside 0..99 are dropped without an error.
    if (column < 0 || column >= kAllowedColumns) return;
    allowed_[column] = std::move(characters);
}

const std::wstring& CellColumns::AllowedCharacters(int column) const {
    // A function-local static, so the returned reference outlives the call for out-of-range
    // columns.
    static const std::wstring none;
    if (column < 0 || column >= kAllowedColumns) return none;
    return allowed_[column];
}

CellEditor CellColumns::EditorFor(int column, bool shiftOrCtrl, bool rowFocused) const {
    // The checks run in order: drop-down first, then button, then read-only. A column in both the
    // combo and read-only sets therefore gets the drop-down.
    if (shiftOrCtrl || !rowFocused) return CellEditor::None;
    if (IsComboColumn(column)) return CellEditor::DropDown;
    if (IsButtonColumn(column)) return CellEditor::Button;
    if (IsReadOnlyColumn(column)) return CellEditor::None;
    return CellEditor::Edit;
}

bool IsCharacterAllowed(const std::wstring& allowed, wchar_t character) {
    // An empty allowed set accepts every character.
    if (allowed.empty() || allowed.find(character) != std::wstring::npos) return true;
    // Ctrl+C, Backspace, Ctrl+V and Ctrl+X.
    return character == 3 || character == 8 || character == 22 || character == 24;
}

int FindChoiceWithPrefix(const std::vector<std::wstring>& choices, const std::wstring& text) {
    if (text.empty()) return -1;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        const std::wstring& choice = choices[i];
        // The size check keeps substr from comparing a choice shorter than the text. Choices are
        // scanned in vector order, so the first match wins.
        if (choice.size() >= text.size() &&
            korvex::EqualsNoCase(std::wstring_view(choice).substr(0, text.size()), text))
            return i;
    }
    return -1;
}

std::optional<long> TrackedRow::Row() const {
    if (gone_) return std::nullopt;
    return row_;
}

std::shared_ptr<TrackedRow> RowTracker::Track(long row, std::function<void()> onGone) {
    // The caller's shared_ptr owns the row; the tracker only observes it.
    auto tracked = std::make_shared<TrackedRow>(row);
    tracked->onGone_ = std::move(onGone);
    // Expired entries are pruned here, so rows_ does not grow with edits that were discarded
    // without a delete.
    std::erase_if(rows_, [](const std::weak_ptr<TrackedRow>& r) { return r.expired(); });
    rows_.push_back(tracked);
    return tracked;
}

void RowTracker::Inserted(long at) {
    for (const auto& weak : rows_)
        if (auto row = weak.lock(); row && !row->gone_ && row->row_ >= at) ++row->row_;
}

void RowTracker::Deleted(long at) {
    for (const auto& weak : rows_) {
        auto row = weak.lock();
        if (!row || row->gone_) continue;
        // Deleting the row's own index retires it, and rows below it move up one.
        if (row->row_ == at)
            row->gone_ = true;
        else if (row->row_ > at)
            --row->row_;
    }
    Settle();
}

void RowTracker::DeletedAll() {
    for (const auto& weak : rows_)
        if (auto row = weak.lock()) row->gone_ = true;
    Settle();
}

void RowTracker::Settle() {
    // The callbacks may close editors, which let go of their rows: collect first.
    std::vector<std::function<void()>> callbacks;
    for (const auto& weak : rows_) {
        auto row = weak.lock();
        if (!row || !row->gone_ || !row->onGone_) continue;
        // The callback is moved out and cleared, so a row reports being gone only once.
        callbacks.push_back(std::move(row->onGone_));
        row->onGone_ = nullptr;
    }
    // Gone rows leave rows_, so later inserts and deletes no longer touch them. Holders still get
    // nullopt through gone_.
    std::erase_if(rows_, [](const std::weak_ptr<TrackedRow>& r) {
        auto row = r.lock();
        return !row || row->gone_;
    });
    // The callbacks run only after both passes over rows_ finish, so a callback that releases its
    // row or tracks a new one cannot change rows_ while it is being iterated.
    for (auto& callback : callbacks) callback();
}

} // namespace dialogs
