#pragma once
// The add-in's sheet interface over a Calc view: the active sheet, the row of the
// selection, the used area, typed cells (dates and truth values by their number format)
// and writing plain text.

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>

#include "addin/core/SheetAccess.h"

namespace addin {

class CalcSheet : public SheetAccess {
public:
    // A controller that is not a spreadsheet view has no worksheet.
    explicit CalcSheet(const ::com::sun::star::uno::Reference<::com::sun::star::frame::XController>& controller);

    bool IsWorksheet() override;
    long ActiveRow() override;
    long RowCount() override;
    long ColumnCount() override;
    spreadsheet::Cell CellAt(long row, long column) override;
    void SetText(long row, long column, const std::wstring& text) override;

private:
    spreadsheet::Cell NumberCell(const ::com::sun::star::uno::Reference<::com::sun::star::uno::XInterface>& cell,
                                 double value);
    void ReadUsedArea();

    ::com::sun::star::uno::Reference<::com::sun::star::frame::XController> controller_;
    ::com::sun::star::uno::Reference<::com::sun::star::sheet::XSpreadsheet> sheet_;
    ::com::sun::star::uno::Reference<::com::sun::star::util::XNumberFormats> formats_;
    int nullYear_ = 1899, nullMonth_ = 12, nullDay_ = 30;
    long lastRow_ = -1, lastColumn_ = -1;
};

} // namespace addin
