#include "designer/data/ButtonListLogic.h"

#include "core/data/ConditionQuery.h"

namespace filter {

int ColumnAt(int px, int rowLeft, const std::vector<int>& widths) {
    int x = rowLeft;
    for (size_t c = 0; c < widths.size(); ++c) {
        if (px >= x && px <= x + widths[c]) return static_cast<int>(c);
        x += widths[c];
    }
    return -1;
}

int EnsureColumnVisible(int column, const std::vector<int>& widths, int clientLeft, int clientRight, CellRect& cell) {
    int offset = 0;
    for (int c = 0; c < column && c < static_cast<int>(widths.size()); ++c) offset += widths[c];
    const int width = column >= 0 && column < static_cast<int>(widths.size()) ? widths[column] : 0;
    const int x = cell.left + offset;
    int scroll = 0;
    if (x < clientLeft || x > clientRight) scroll = x;
    else if (x + width > clientRight) scroll = x + width - clientRight;
    cell.left = cell.left + offset - scroll;
    cell.right = cell.left + width;
    return scroll;
}

CellRect InPlaceButtonRect(const CellRect& cell) {
    CellRect button = cell;
    if (button.right - button.left > 35) button.left = button.right - 35;
    return button;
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
        if (c == L'\n') lines.emplace_back();
        else lines.back() += c;
    }
    return korvex::solution::StringSetText(lines);
}

} // namespace filter
