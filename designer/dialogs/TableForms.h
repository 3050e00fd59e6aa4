#pragma once
// Forms of the table wizard (a new table: counts, one column width and one row height)
// and the table editor (line attributes and angle, and optionally one size for every
// cell). Both divide a usable page size, the page less 2.00 mm each way, evenly.

#include <cstdint>
#include <string>

#include "core/ui/ElementDialogs.h"
#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/CountSpin.h"
#include "designer/dialogs/DialogLook.h"
#include "designer/dialogs/EditorInputs.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/FixedPointField.h"
#include "designer/dialogs/RotationSpin.h"

namespace korvex {
class DTable;
}

namespace dialogs {

// The table wizard's and the table editor's controls.
namespace table_ids {
enum ControlId : int {
    kIdRows = 14105,
    kIdColumns = 14106,
    kIdColumnWidth = 14107,
    kIdRowHeight = 14108,
    kIdRowsSpin = 14109,
    kIdColumnsSpin = 14110,
    kIdColumnWidthSpin = 14111,
    kIdRowHeightSpin = 14112,
    kIdBatch = 15039,
    kIdDividePage = 15040,
    kIdDivideTable = 15041,
};
} // namespace table_ids

extern const DialogLook kTableWizardLook; // "表格"
extern const DialogLook kTableEditorLook; // "表格"

extern const wchar_t kTableCellSizeInvalid[]; // the wizard's refusal of a 0-size cell

// Page length less 200, at least 0.
int32_t UsableLength(int32_t pageLength);

class TableWizardForm {
public:
    TableWizardForm(int32_t pageWidth, int32_t pageHeight);

    // The rows or columns text changed: a valid count that differs from the stored one is
    // stored and re-divides the matching length; any other text changes nothing.
    void RowsTextChanged(const std::wstring& text);
    void ColumnsTextChanged(const std::wstring& text);

    // OK: reads everything; a column width or row height outside 0.01..1000.00 mm (an
    // empty edit included) is refused with a message box.
    bool Accept(Feedback& feedback);

    int32_t usableWidth = 0;
    int32_t usableHeight = 0;
    int32_t angle = 0;
    int32_t thickness = 20;
    int32_t rows = 2;
    int32_t columns = 3;
    int32_t borderColour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
    int32_t columnWidth = 0;
    int32_t rowHeight = 0;

    LengthInput thicknessInput;                             // kIdThickness with kIdThicknessSpin
    CountSpin rowsSpin{1, 100};                             // kIdRows with kIdRowsSpin
    CountSpin columnsSpin{1, 100};                          // kIdColumns with kIdColumnsSpin
    FixedPointField columnWidthField;                       // kIdColumnWidth with kIdColumnWidthSpin
    FixedPointField rowHeightField;                         // kIdRowHeight with kIdRowHeightSpin
    ColourChoice borderButton = ColourChoice::PlainColour(); // kIdColour
    ColourChoice fillButton = ColourChoice::FillColour();    // kIdFillColour
    PenStyleInput penStyle;                                  // kIdPenStyle
    RotationSpin rotation;                                   // kIdRotationEdit with kIdRotationSpin
};

class TableEditorForm {
public:
    explicit TableEditorForm(const korvex::DTable& table);

    // The six batch controls are enabled exactly while the box is set.
    bool BatchInputsEnabled() const { return batchChecked; }
    // "按纸张大小均分" and "按表格大小均分".
    void DivideUsableSize();
    void DivideTableSize();

    void Accept();

    int32_t usableWidth = 0;
    int32_t usableHeight = 0;
    int32_t totalWidth = 0;
    int32_t totalHeight = 0;
    int32_t rows = 0;
    int32_t columns = 0;
    bool batch = false;
    int32_t angle = 0;
    int32_t thickness = 20;
    int32_t borderColour = 0;
    int32_t fillColour = -1;
    int32_t lineStyle = 0;
    int32_t batchColumnWidth = 1000;
    int32_t batchRowHeight = 1000;

    bool batchChecked = false;                               // kIdBatch
    LengthInput thicknessInput;                              // kIdThickness with kIdThicknessSpin
    FixedPointField columnWidthField;                        // kIdColumnWidth with kIdColumnWidthSpin
    FixedPointField rowHeightField;                          // kIdRowHeight with kIdRowHeightSpin
    ColourChoice borderButton = ColourChoice::PlainColour(); // kIdColour
    ColourChoice fillButton = ColourChoice::FillColour();    // kIdFillColour
    PenStyleInput penStyle;                                  // kIdPenStyle
    RotationSpin rotation;                                   // kIdRotationEdit with kIdRotationSpin

private:
    void Divide(int32_t width, int32_t height);
};

korvex::TableDialogResult TableResult(const TableWizardForm& form);
korvex::TableEditResult TableEditResult(const TableEditorForm& form);

} // namespace dialogs
