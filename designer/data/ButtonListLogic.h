#pragma once
// What the button list control CButtonListCtrl and the array editor CArrayEditDlg decide
// without a window: which cells open the set editor, and the editor's text in and out.
// Cell geometry is the cell-editing lists' own (designer/dialogs/CellEditRules).

#include <cstdint>
#include <set>
#include <string>

namespace filter {

// Cells registered as button cells, keyed (row << 32) | column. A deleted row takes its
// registrations with it and the rows below move up with theirs.
class ButtonCells {
public:
    void Add(int row, int column);
    bool Has(int row, int column) const;
    void Clear() { keys_.clear(); }
    void RowDeleted(int row);
    bool Empty() const { return keys_.empty(); }

private:
    static std::uint64_t Key(int row, int column);
    std::set<std::uint64_t> keys_;
};

// The array editor: the set's items one per line ("" for an empty or unreadable text),
// and the edit's lines back as a one-line JSON array (an empty edit is one empty item).
std::wstring ArrayEditText(const std::wstring& jsonText);
std::wstring ArrayEditResult(const std::wstring& editText);

} // namespace filter
