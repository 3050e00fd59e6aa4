/*
 * Wraps one Calc window for the add-in's sheet interface. The constructor keeps the controller and
 * takes the active sheet, the document's number formats and its null date. Each reader turns
 * 1-based rows and columns into the office's 0-based positions. RowCount and ColumnCount read the
 * used area once and keep it in lastRow_ and lastColumn_. CellAt sorts a cell by its content and
 * passes numbers through NumberCell, which uses the cell's number format to tell truth values and
 * dates from plain numbers.
 */
#include "addin/uno/CalcSheet.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/Date.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "addin/core/CellText.h"
#include "addin/uno/OfficeText.h"

namespace addin {

namespace css = ::com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;

// When the controller is not a spreadsheet view, sheet_ stays empty, so IsWorksheet is false and
// CellAt and SetText do nothing.
CalcSheet::CalcSheet(const Reference<css::frame::XController>& controller) : controller_(controller) {
    const Reference<css::sheet::XSpreadsheetView> view(controller, UNO_QUERY);
    if (!view.is()) return;
    sheet_ = view->getActiveSheet();
    const Reference<css::util::XNumberFormatsSupplier> supplier(controller->getModel(), UNO_QUERY);
    if (!supplier.is()) return;
    formats_ = supplier->getNumberFormats();
    css::util::Date nullDate;
    const Reference<css::beans::XPropertySet> settings = supplier->getNumberFormatSettings();
    // NullDate is the day that serial 0 counts from. When it cannot be read, the 1899-12-30
    // default set in the header stays and is handed to OfficeSerialToDateTime.
    if (settings.is() && (settings->getPropertyValue("NullDate") >>= nullDate)) {
        nullYear_ = nullDate.Year;
        nullMonth_ = nullDate.Month;
        nullDay_ = nullDate.Day;
    }
}

bool CalcSheet::IsWorksheet() { return sheet_.is(); }

long CalcSheet::ActiveRow() {
    const Reference<css::view::XSelectionSupplier> supplier(controller_, UNO_QUERY);
    if (!supplier.is()) return 0;
    const css::uno::Any selection = supplier->getSelection();
    const Reference<css::sheet::XCellRangeAddressable> range(selection, UNO_QUERY);
    // StartRow is 0-based, so a selection starting on the first row gives 1. A return of 0 means
    // no row could be found.
    if (range.is()) return long(range->getRangeAddress().StartRow) + 1;
    // Several ranges: the first one's row.
    const Reference<css::sheet::XSheetCellRanges> ranges(selection, UNO_QUERY);
    if (ranges.is()) {
        const auto addresses = ranges->getRangeAddresses();
        if (addresses.hasElements()) return long(addresses[0].StartRow) + 1;
    }
    return 0;
}

void CalcSheet::ReadUsedArea() {
    // A lastRow_ of -1 marks the area as not yet read. Once read, it is kept for the life of the
    // object and not read again.
    if (lastRow_ >= 0 || !sheet_.is()) return;
    const Reference<css::sheet::XSheetCellCursor> cursor = sheet_->createCursor();
    const Reference<css::sheet::XUsedAreaCursor> used(cursor, UNO_QUERY);
    const Reference<css::sheet::XCellRangeAddressable> range(cursor, UNO_QUERY);
    if (!used.is() || !range.is()) return;
    // Moving to the end without expanding leaves the cursor on the last used cell, so its end
    // address is the area's bottom-right corner. For example, 0-based row 9 and column 2 give 10
    // rows and 3 columns.
    used->gotoEndOfUsedArea(false);
    const css::table::CellRangeAddress address = range->getRangeAddress();
    lastRow_ = long(address.EndRow) + 1;
    lastColumn_ = long(address.EndColumn) + 1;
}

long CalcSheet::RowCount() {
    ReadUsedArea();
    // When the area was never read, lastRow_ is still -1, and max reports it as 0 rows.
    return std::max(lastRow_, 0L);
}

long CalcSheet::ColumnCount() {
    ReadUsedArea();
    return std::max(lastColumn_, 0L);
}

// The result starts as a plain number and stays one whenever the format key, the format or its
// type cannot be read.
spreadsheet::Cell CalcSheet::NumberCell(const Reference<css::uno::XInterface>& cell, double value) {
    spreadsheet::Cell result;
    result.kind = spreadsheet::CellKind::Number;
    result.number = value;
    const Reference<css::beans::XPropertySet> properties(cell, UNO_QUERY);
    sal_Int32 key = 0;
    if (!formats_.is() || !properties.is() || !(properties->getPropertyValue("NumberFormat") >>= key)) return result;
    const Reference<css::beans::XPropertySet> format = formats_->getByKey(key);
    sal_Int16 type = 0;
    if (!format.is() || !(format->getPropertyValue("Type") >>= type)) return result;
    // Clearing the user-defined bit lets a custom format compare equal to its base type.
    type &= ~css::util::NumberFormat::DEFINED;
    if (type == css::util::NumberFormat::LOGICAL) {
        result.kind = spreadsheet::CellKind::Boolean;
        result.boolean = value != 0;
        return result;
    }
    // A date-time format sets both bits. A date-only format gives hasTime false. When conversion
    // fails, the cell stays a Number.
    const bool hasDate = (type & css::util::NumberFormat::DATE) != 0;
    const bool hasTime = (type & css::util::NumberFormat::TIME) != 0;
    if ((hasDate || hasTime) && OfficeSerialToDateTime(value, nullYear_, nullMonth_, nullDay_, result.dateTime)) {
        result.kind = spreadsheet::CellKind::DateTime;
        result.dateTime.hasDate = hasDate;
        result.dateTime.hasTime = hasTime;
    }
    return result;
}

spreadsheet::Cell CalcSheet::CellAt(long row, long column) {
    spreadsheet::Cell result;
    if (!sheet_.is()) return result;
    // getCellByPosition takes the column first, then the row, both 0-based.
    const Reference<css::table::XCell> cell = sheet_->getCellByPosition(sal_Int32(column - 1), sal_Int32(row - 1));
    const Reference<css::text::XText> text(cell, UNO_QUERY);
    // Empty, value and text cells return here. The remaining content type, a formula, falls
    // through to the code below.
    switch (cell->getType()) {
    case css::table::CellContentType_EMPTY:
        return result;
    case css::table::CellContentType_VALUE:
        return NumberCell(cell, cell->getValue());
    case css::table::CellContentType_TEXT:
        result.kind = spreadsheet::CellKind::Text;
        result.text = ToUtf8(text->getString());
        return result;
    default:
        break;
    }
    // A formula: its result.
    sal_Int32 resultType = 0;
    const Reference<css::beans::XPropertySet> properties(cell, UNO_QUERY);
    // A cell error, unreadable properties or an error result all give an Error cell with no value.
    if (cell->getError() != 0 || !properties.is() ||
        !(properties->getPropertyValue("FormulaResultType2") >>= resultType) ||
        resultType == css::sheet::FormulaResult::ERROR) {
        result.kind = spreadsheet::CellKind::Error;
        return result;
    }
    if (resultType == css::sheet::FormulaResult::VALUE) return NumberCell(cell, cell->getValue());
    // Any formula result other than a value or an error is read as the cell's displayed string.
    result.kind = spreadsheet::CellKind::Text;
    result.text = ToUtf8(text->getString());
    return result;
}

void CalcSheet::SetText(long row, long column, const std::wstring& value) {
    if (!sheet_.is()) return;
    // As text: a name that begins with "=" does not become a formula.
    const Reference<css::text::XText> text(sheet_->getCellByPosition(sal_Int32(column - 1), sal_Int32(row - 1)),
                                           UNO_QUERY);
    // setString stores literal text, so the office does not parse the value as a number or a
    // formula.
    if (text.is()) text->setString(FromWide(value));
}

} // namespace addin
