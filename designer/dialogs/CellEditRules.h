#pragma once
// What the cell-editing lists decide without a window: the cell under a point, the
// horizontal scroll that brings a column into view, the rectangles of the in-place
// editors, which editor a click opens, the characters an edit accepts and the texts an
// edit starts and ends with. The list views (views/CellEditList) measure and ask here.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

// A rectangle in the list's client coordinates, right and bottom exclusive.
struct ListRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const ListRect&, const ListRect&) = default;
};

// The column whose extent, counted from the row's left edge by the column widths, holds x;
// both ends of an extent count, so x on a boundary belongs to the left column. Empty when
// the point lies outside the client area, outside the row's bounds or past the last column.
std::optional<int> HitTestColumn(const ListRect& client, const ListRect& rowBounds, const std::vector<int>& widths,
                                 int x, int y);

// The horizontal scroll that brings a column into view and the column's edges after it.
struct ColumnScroll {
    int scroll = 0; // pixels to the right, as the list's scroll takes them
    int left = 0;
    int right = 0;
    friend bool operator==(const ColumnScroll&, const ColumnScroll&) = default;
};

// rowLeft is the left edge of the row's bounds (already shifted by the current scroll).
// A column starting left of the client area or past its right edge is scrolled to the
// left border; one that starts inside and ends past the right edge is scrolled by the
// overflow; a visible one is not scrolled.
ColumnScroll ScrollColumnIntoView(const std::vector<int>& widths, int column, int rowLeft, int clientRight);

// The "..." button covers at most the last 35 pixels of the cell.
constexpr int kInPlaceButtonWidth = 35;
ListRect InPlaceButtonRect(const ListRect& cell);

// The drop-down opens below the cell room for up to ten choices: the cell height times
// (min(choices, 10) + 1) is added to the bottom.
ListRect DropDownRect(const ListRect& cell, int choiceCount);
// The height of the drop-down's list of choices: the part of DropDownRect below the cell.
int DropDownListHeight(int cellHeight, int choiceCount);

// A drop-down opens only on a column the header has that is at least 10 pixels wide.
bool DropDownFits(int column, int headerColumns, int columnWidth);

enum class CellEditor { None, DropDown, Button, Edit };

// The column sets of a list and its per-column allowed characters.
class CellColumns {
public:
    static constexpr int kAllowedColumns = 100;

    void AddComboColumn(int column);
    void RemoveComboColumn(int column);
    void AddReadOnlyColumn(int column);
    void AddButtonColumn(int column);

    // The drop-down test and the read-only test are separate: a column in the drop-down set
    // gets the drop-down even when it is read-only too.
    bool IsComboColumn(int column) const;
    bool IsReadOnlyColumn(int column) const;
    bool IsButtonColumn(int column) const;

    // Characters an edit of the column accepts; empty accepts every character. Columns
    // outside 0..99 have none.
    void SetAllowedCharacters(int column, std::wstring characters);
    const std::wstring& AllowedCharacters(int column) const;

    // The editor a click on a cell opens. Nothing with Shift or Ctrl held or when the row
    // does not have the focus after the click.
    CellEditor EditorFor(int column, bool shiftOrCtrl, bool rowFocused) const;

private:
    std::vector<int> combo_;
    std::vector<int> readOnly_;
    std::vector<int> button_;
    std::wstring allowed_[kAllowedColumns];
};

// Whether a typed character goes into an edit with these allowed characters. Ctrl+C,
// Backspace, Ctrl+V and Ctrl+X always pass.
bool IsCharacterAllowed(const std::wstring& allowed, wchar_t character);

// The first choice that begins with the text, ignoring case; none for an empty text.
int FindChoiceWithPrefix(const std::vector<std::wstring>& choices, const std::wstring& text);

// The text an ended edit writes into the cell.
inline const std::wstring& EndEditText(bool cancelled, const std::wstring& startText, const std::wstring& shown) {
    return cancelled ? startText : shown;
}

// A row that an open or pending edit belongs to, followed through the owner's inserts and
// deletes: the edit writes into that row at its index of the moment, or nowhere once the
// owner has removed it.
class TrackedRow {
public:
    explicit TrackedRow(long row) : row_(row) {}
    // The row's index now; nothing once it is gone.
    std::optional<long> Row() const;

private:
    friend class RowTracker;
    long row_;
    bool gone_ = false;
    std::function<void()> onGone_;
};

// The rows of one list that edits follow. A tracked row lives as long as its edit holds it.
class RowTracker {
public:
    // onGone runs once, when the row is removed.
    std::shared_ptr<TrackedRow> Track(long row, std::function<void()> onGone = {});

    // What the owner did to the list's rows.
    void Inserted(long at);
    void Deleted(long at);
    void DeletedAll();

private:
    // Drops the rows nobody holds and runs the callbacks of the rows gone since.
    void Settle();

    std::vector<std::weak_ptr<TrackedRow>> rows_;
};

} // namespace dialogs
