/*
 * Backs the table wizard and the table editor, and packs each form's values into the result the
 * caller applies. Both suggest a cell size by dividing a length among the rows and columns: the
 * page size less a 200-unit margin, or in the editor the table's summed widths and heights. The
 * wizard refuses OK unless both cell lengths lie in 1..100000. The editor never refuses and takes
 * the cell size only while its batch box is set.
 */
#include "designer/dialogs/TableForms.h"

#include "core/model/elements/Paper.h"
#include "core/model/elements/Table.h"

namespace dialogs {

const DialogLook kTableWizardLook{15017, L"表格", L"表格对象", L"定义表格对象的内容和样式。"};
const DialogLook kTableEditorLook{13258, L"表格", L"表格对象", L"定义表格对象的内容和样式。"};

const wchar_t kTableCellSizeInvalid[] = L"列宽和行高须在0.01至1000.00毫米之间！";

// Example: a page width of 21000 gives 20800 usable; a page of 200 or less gives 0 instead of a
// negative length.
int32_t UsableLength(int32_t pageLength) { return pageLength > 200 ? pageLength - 200 : 0; }

namespace {

// A zero or negative count gives 0 instead of dividing by zero.
int32_t Share(int32_t length, int32_t count) { return count > 0 ? length / count : 0; }

// A sum of lengths, each at least 0, saturated to the int32 range.
int32_t Total(const std::vector<int32_t>& lengths) {
    int64_t sum = 0;
    // Negative entries count as 0, and the int64 sum cannot overflow before it is capped.
    for (int32_t v : lengths) sum += v > 0 ? v : 0;
    return sum > INT32_MAX ? INT32_MAX : int32_t(sum);
}

// 1..100000 matches the 0.01 to 1000.00 mm range named in the refusal message.
bool ValidCellLength(int32_t v) { return v > 0 && v <= 100000; }

// A length the field cannot show leaves it empty, never with an older value.
void ShowLength(FixedPointField& field, int32_t value) {
    if (!field.SetValue(value)) field.SetText(L"");
}

} // namespace

TableWizardForm::TableWizardForm(int32_t pageWidth, int32_t pageHeight)
    : usableWidth(UsableLength(pageWidth)), usableHeight(UsableLength(pageHeight)) {
    thicknessInput.Load(thickness);
    rowsSpin.SetValue(rows);
    columnsSpin.SetValue(columns);
    borderButton.Load(borderColour);
    fillButton.Load(fillColour);
    penStyle.Load(lineStyle);
    rotation.SetPosition(angle);
    // Example: a usable width of 20800 split over 4 columns shows 5200.
    ShowLength(columnWidthField, usableWidth / columns);
    ShowLength(rowHeightField, usableHeight / rows);
}

void TableWizardForm::RowsTextChanged(const std::wstring& text) {
    rowsSpin.SetText(text);
    // Text the spin cannot read leaves rows and the shown height as they were; an unchanged count
    // skips rewriting the height, which keeps a height the user typed.
    if (!rowsSpin.TextIsValid()) return;
    int32_t count = rowsSpin.ReadPosition();
    if (count == rows) return;
    rows = count;
    ShowLength(rowHeightField, usableHeight / rows);
}

void TableWizardForm::ColumnsTextChanged(const std::wstring& text) {
    columnsSpin.SetText(text);
    if (!columnsSpin.TextIsValid()) return;
    int32_t count = columnsSpin.ReadPosition();
    if (count == columns) return;
    columns = count;
    ShowLength(columnWidthField, usableWidth / columns);
}

bool TableWizardForm::Accept(Feedback& feedback) {
    // The cell lengths come from the fields, so a typed length wins over the suggestion; the other
    // inputs are read only once both lengths pass.
    const int32_t width = columnWidthField.GetValue();
    const int32_t height = rowHeightField.GetValue();
    if (!ValidCellLength(width) || !ValidCellLength(height)) {
        ShowMessage(feedback, kTableCellSizeInvalid);
        return false;
    }
    angle = rotation.ReadPosition();
    thickness = thicknessInput.Read();
    rows = rowsSpin.ReadPosition();
    columns = columnsSpin.ReadPosition();
    borderColour = borderButton.Value();
    fillColour = fillButton.Value();
    lineStyle = penStyle.Read();
    columnWidth = width;
    rowHeight = height;
    return true;
}

TableEditorForm::TableEditorForm(const korvex::DTable& table)
    : totalWidth(Total(table.columnWidths)), totalHeight(Total(table.rowHeights)), rows(table.rows),
      columns(table.columns), angle(table.angle), thickness(table.thickness), borderColour(table.colour),
      fillColour(table.fillColour), lineStyle(table.lineStyle) {
    // Without a paper the usable lengths are left as initialised.
    if (table.paper != nullptr) {
        usableWidth = UsableLength(table.paper->width);
        usableHeight = UsableLength(table.paper->height);
    }
    thicknessInput.Load(thickness);
    borderButton.Load(borderColour);
    fillButton.Load(fillColour);
    penStyle.Load(lineStyle);
    rotation.SetPosition(angle);
    // The editor opens with the page-based suggestion; DivideTableSize switches to the table's own
    // totals.
    DivideUsableSize();
}

void TableEditorForm::Divide(int32_t width, int32_t height) {
    ShowLength(columnWidthField, Share(width, columns));
    ShowLength(rowHeightField, Share(height, rows));
}

void TableEditorForm::DivideUsableSize() { Divide(usableWidth, usableHeight); }
void TableEditorForm::DivideTableSize() { Divide(totalWidth, totalHeight); }

void TableEditorForm::Accept() {
    batch = batchChecked;
    angle = rotation.ReadPosition();
    thickness = thicknessInput.Read();
    borderColour = borderButton.Value();
    fillColour = fillButton.Value();
    lineStyle = penStyle.Read();
    // Without the box the batch lengths keep their earlier values and go out with sameCellSize
    // false.
    if (batch) {
        batchColumnWidth = columnWidthField.GetValue();
        batchRowHeight = rowHeightField.GetValue();
    }
}

// Built from the values Accept committed, so it reflects the inputs only after Accept has returned
// true.
korvex::TableDialogResult TableResult(const TableWizardForm& form) {
    return {.rows = form.rows,
            .columns = form.columns,
            .columnWidth = form.columnWidth,
            .rowHeight = form.rowHeight,
            .thickness = form.thickness,
            .lineColour = form.borderColour,
            .fillColour = form.fillColour,
            .lineStyle = form.lineStyle,
            .angle = form.angle};
}

korvex::TableEditResult TableEditResult(const TableEditorForm& form) {
    return {.angle = form.angle,
            .thickness = form.thickness,
            .colour = form.borderColour,
            .fillColour = form.fillColour,
            .lineStyle = form.lineStyle,
            .sameCellSize = form.batch,
            .cellWidth = form.batchColumnWidth,
            .cellHeight = form.batchRowHeight};
}

} // namespace dialogs
