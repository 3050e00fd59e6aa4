#pragma once
// The text a worksheet cell is printed with, the same in every locale: text as stored,
// numbers with up to 15 significant digits, "TRUE" / "FALSE", dates and times in the fixed
// forms of field values. An error cell has no text.

#include <optional>
#include <string>

#include "platform/spreadsheet/Workbook.h"

namespace addin {

std::optional<std::wstring> CellText(const spreadsheet::Cell& cell);

// "A1" style name of a cell, for messages.
std::wstring CellName(long row, long column);

} // namespace addin
