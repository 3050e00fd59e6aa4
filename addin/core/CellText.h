#pragma once
// The text a worksheet cell is printed with, the same in every locale: text as stored,
// numbers with up to 15 significant digits, "TRUE" / "FALSE", dates and times in the fixed
// forms of field values. An error cell has no text.

#include <optional>
#include <string>

#include "platform/spreadsheet/Workbook.h"

namespace addin {

std::optional<std::wstring> CellText(const spreadsheet::Cell& cell);

// The calendar value of an office spreadsheet's serial number: whole days after the
// document's null date, the fraction the time of day (rounded to the second). False
// outside the years 1 to 9999.
bool OfficeSerialToDateTime(double serial, int nullYear, int nullMonth, int nullDay, spreadsheet::DateTime& out);

// "A1" style name of a cell, for messages.
std::wstring CellName(long row, long column);

} // namespace addin
