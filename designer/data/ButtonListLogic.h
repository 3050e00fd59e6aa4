#pragma once
// What the button list control CButtonListCtrl decides without a window: which cell a
// point falls in, how far to scroll so a column shows, and the array editor's text in and
// out.

#include <string>
#include <vector>

namespace filter {

struct CellRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The column whose span [x, x + width] holds px, walking from rowLeft; a point on a
// boundary belongs to the left column. -1 past the last column.
int ColumnAt(int px, int rowLeft, const std::vector<int>& widths);

// Scrolls column c of a row starting at cell.left into the client span [clientLeft,
// clientRight]: returns the horizontal scroll amount and turns cell into the column's
// rectangle after that scroll.
int EnsureColumnVisible(int column, const std::vector<int>& widths, int clientLeft, int clientRight, CellRect& cell);

// The "..." button: the cell's rightmost 35 pixels, or the whole cell when narrower.
CellRect InPlaceButtonRect(const CellRect& cell);

// The array editor: the set's items one per line ("" for an empty or unreadable text),
// and the edit's lines back as a one-line JSON array (an empty edit is one empty item).
std::wstring ArrayEditText(const std::wstring& jsonText);
std::wstring ArrayEditResult(const std::wstring& editText);

} // namespace filter
