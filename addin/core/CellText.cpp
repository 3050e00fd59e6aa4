#include "addin/core/CellText.h"

#include <charconv>
#include <cmath>

#include "core/data/SheetCellText.h"

namespace addin {

namespace {

// to_chars ignores the locale, unlike the printf family.
std::wstring NumberText(double value) {
    if (value == 0) return L"0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::wstring(buffer, result.ptr);
}

} // namespace

std::optional<std::wstring> CellText(const spreadsheet::Cell& cell) {
    switch (cell.kind) {
    case spreadsheet::CellKind::Error:
        return std::nullopt;
    case spreadsheet::CellKind::Number:
        if (!std::isfinite(cell.number)) return std::nullopt;
        return NumberText(cell.number);
    default:
        return korvex::SheetCellText(cell);
    }
}

std::wstring CellName(long row, long column) {
    std::wstring letters;
    for (long c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), wchar_t(L'A' + (c - 1) % 26));
    return letters + std::to_wstring(row);
}

} // namespace addin
