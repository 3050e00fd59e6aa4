/*
 * Keeps button-cell registrations as packed keys in an ordered set, and converts the array
 * editor's text between a JSON string set and one item per line.
 */
#include "designer/data/ButtonListLogic.h"

#include <vector>

#include "core/data/ConditionQuery.h"

namespace filter {

// Row in the high 32 bits, column in the low. The cast through uint32_t keeps a negative column's
// sign bits out of the row half; e.g. (2, 5) gives 0x0000000200000005.
std::uint64_t ButtonCells::Key(int row, int column) {
    return (std::uint64_t(std::uint32_t(row)) << 32) | std::uint32_t(column);
}

void ButtonCells::Add(int row, int column) { keys_.insert(Key(row, column)); }

bool ButtonCells::Has(int row, int column) const { return keys_.contains(Key(row, column)); }

// A new set is built because keys cannot change in place. Example: deleting row 3 drops (3, c) and
// turns (4, c) into (3, c).
void ButtonCells::RowDeleted(int row) {
    std::set<std::uint64_t> moved;
    for (std::uint64_t key : keys_) {
        const int r = int(std::uint32_t(key >> 32));
        const int c = int(std::uint32_t(key));
        if (r == row) continue;
        moved.insert(Key(r > row ? r - 1 : r, c));
    }
    keys_ = std::move(moved);
}

std::wstring ArrayEditText(const std::wstring& jsonText) {
    const auto items = korvex::solution::ParseStringSet(jsonText);
    std::wstring text;
    if (!items) return text;
    for (size_t i = 0; i < items->size(); ++i) text += (i ? L"\n" : L"") + (*items)[i];
    return text;
}

std::wstring ArrayEditResult(const std::wstring& editText) {
    std::vector<std::wstring> lines(1);
    for (wchar_t c : editText) {
        if (c == L'\r') continue;
        if (c == L'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return korvex::solution::StringSetText(lines);
}

} // namespace filter
