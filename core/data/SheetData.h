#pragma once
// A workbook sheet as print data: row 1 names the columns, and every later row up to the
// last that holds a cell is a data row with the text of the columns whose names the label
// uses (the first column of a repeated name wins; rows without cells between data rows
// are empty data rows). One data row is "#" (its number from 1) then one text per name.

#include "platform/spreadsheet/Workbook.h"

#include <string>
#include <vector>

namespace korvex {

using DataRows = std::vector<std::vector<std::wstring>>;

// False with error set when the workbook cannot be read; rows then hold nothing useful.
// matched tells whether a column of row 1 carries one of the names.
bool ReadSheetRows(spreadsheet::Workbook& workbook, size_t sheet, const std::vector<std::wstring>& names,
                   DataRows& rows, bool& matched, spreadsheet::ReadError& error);

// The rows as print data in the classic styled layout: one object per row with a member
// per name, or {"#": i} with integers for a label without names; "[]" without rows.
std::string PrintDataOfRows(const std::vector<std::wstring>& names, const DataRows& rows);

} // namespace korvex
