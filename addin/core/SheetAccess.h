#pragma once
// What the add-in's commands need of a spreadsheet: the active sheet, the active cell's
// row, the extent of the used area, typed cells and writing a text. Rows and columns
// count from 1.

#include <string>

#include "platform/spreadsheet/Workbook.h"

namespace addin {

class SheetAccess {
public:
    virtual ~SheetAccess() = default;

    // Whether the active sheet is a worksheet (not a chart or other kind of sheet).
    virtual bool IsWorksheet() = 0;
    // The row of the active cell; 0 when there is no active cell.
    virtual long ActiveRow() = 0;
    // The last row and column of the used area; nothing beyond them holds a value.
    virtual long RowCount() = 0;
    virtual long ColumnCount() = 0;
    virtual spreadsheet::Cell CellAt(long row, long column) = 0;
    virtual void SetText(long row, long column, const std::wstring& text) = 0;
};

} // namespace addin
