#pragma once
// The text of a workbook cell, by the rules of a field value read from a data source:
// numbers as doubles, dates "YYYY-MM-DD", times "HH:MM:SS", date-times both, "TRUE" /
// "FALSE", error cells and empty cells empty.

#include "platform/db/OdbcConnection.h"
#include "platform/spreadsheet/Workbook.h"

#include <string>

namespace korvex {

db::Value SheetCellValue(const spreadsheet::Cell& cell);
std::wstring SheetCellText(const spreadsheet::Cell& cell);

} // namespace korvex
