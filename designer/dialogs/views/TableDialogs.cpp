/*
 * Builds the table wizard and table editor dialogs. Both show a thickness row and the shared
 * colour, pen-style and rotation groups. The wizard adds row and column counts whose changes let
 * the form recompute column width and row height. The editor adds a batch group whose width,
 * height and divide controls follow the form's batch setting. The wizard's OK can be refused by
 * its form; the editor's never is.
 */
#include "designer/dialogs/views/TableDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/FloatEdit.h"
#include "designer/dialogs/views/RotationGroup.h"
#include "designer/dialogs/views/WizardControls.h"
#include "designer/dialogs/views/WxFeedback.h"

using namespace dialogs;

namespace {

using namespace dialogs::table_ids;

// Border colour, fill colour, pen style and rotation.
void AddLineInputs(wxWindow* dialog, wxBoxSizer* content, ColourChoice& border, ColourChoice& fill,
                   PenStyleInput& penStyle, RotationSpin& rotation) {
    // Two rows of equal-width pairs: border and fill colours, then pen style and rotation.
    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    colours->Add(ColourGroup(dialog, L"边框颜色(C)", kIdColour, border), 1, wxEXPAND | wxRIGHT, 8);
    colours->Add(ColourGroup(dialog, L"填充颜色(F)", kIdFillColour, fill), 1, wxEXPAND);
    content->Add(colours, 0, wxEXPAND | wxBOTTOM, 8);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(PenStyleGroup(dialog, penStyle), 1, wxEXPAND | wxRIGHT, 8);
    lower->Add(CreateRotationGroup(dialog, rotation), 1, wxEXPAND);
    content->Add(lower, 0, wxEXPAND);
}

} // namespace

CTableWizard::CTableWizard(int pageWidth, int pageHeight, wxWindow* parent)
    : DialogBase(parent, kTableWizardLook), form_(pageWidth, pageHeight) {
    auto* sizeGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"尺寸(S)");
    wxWindow* box = sizeGroup->GetStaticBox();
    auto* grid = RowGrid();
    AddLengthRow(box, grid, L"厚度(T)：", kIdThickness, kIdThicknessSpin, form_.thicknessInput.field);
    // After the form takes the new row count it may change the row height. The edit is redrawn
    // only when its text differs from the form's.
    AddCountRow(box, grid, L"行(R)：", kIdRows, kIdRowsSpin, form_.rowsSpin, [this] {
        form_.RowsTextChanged(form_.rowsSpin.Text());
        // rowHeight_ is assigned only after both count rows are built, so the null check covers a
        // callback that runs before then.
        if (rowHeight_ != nullptr && rowHeight_->GetValue() != form_.rowHeightField.Text())
            rowHeight_->ShowText(form_.rowHeightField.Text());
    });
    AddCountRow(box, grid, L"列(C)：", kIdColumns, kIdColumnsSpin, form_.columnsSpin, [this] {
        form_.ColumnsTextChanged(form_.columnsSpin.Text());
        if (columnWidth_ != nullptr && columnWidth_->GetValue() != form_.columnWidthField.Text())
            columnWidth_->ShowText(form_.columnWidthField.Text());
    });
    columnWidth_ = AddLengthRow(box, grid, L"列宽(W)：", kIdColumnWidth, kIdColumnWidthSpin, form_.columnWidthField);
    rowHeight_ = AddLengthRow(box, grid, L"行高(H)：", kIdRowHeight, kIdRowHeightSpin, form_.rowHeightField);
    sizeGroup->Add(grid, 0, wxEXPAND | wxALL, 4);
    Content()->Add(sizeGroup, 0, wxEXPAND | wxBOTTOM, 8);
    AddLineInputs(this, Content(), form_.borderButton, form_.fillButton, form_.penStyle, form_.rotation);
    Finish();
}

bool CTableWizard::AcceptForm() { return form_.Accept(CurrentFeedback()); }

CTableEditor::CTableEditor(const korvex::DTable* table, wxWindow* parent)
    : DialogBase(parent, kTableEditorLook), form_(*table) {
    auto* sizeGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"尺寸(S)");
    auto* grid = RowGrid();
    AddLengthRow(sizeGroup->GetStaticBox(), grid, L"厚度(T)：", kIdThickness, kIdThicknessSpin,
                 form_.thicknessInput.field);
    sizeGroup->Add(grid, 0, wxEXPAND | wxALL, 4);
    Content()->Add(sizeGroup, 0, wxEXPAND | wxBOTTOM, 8);

    // The batch group's box has no caption; its check box is the first control inside.
    auto* batchGroup = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxEmptyString), wxVERTICAL);
    wxWindow* box = batchGroup->GetStaticBox();
    auto* batchCheck = new wxCheckBox(box, kIdBatch, L"批量设置单元格大小");
    auto* batchGrid = RowGrid();
    columnWidth_ = AddLengthRow(box, batchGrid, L"宽度(W)：", kIdColumnWidth, kIdColumnWidthSpin,
                                form_.columnWidthField);
    rowHeight_ = AddLengthRow(box, batchGrid, L"高度(H)：", kIdRowHeight, kIdRowHeightSpin, form_.rowHeightField);
    batchGroup->Add(batchCheck, 0, wxALL, 4);
    batchGroup->Add(batchGrid, 0, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* dividePage = new wxButton(box, kIdDividePage, L"按纸张大小均分");
    auto* divideTable = new wxButton(box, kIdDivideTable, L"按表格大小均分");
    buttons->Add(dividePage, 0, wxRIGHT, 8);
    buttons->Add(divideTable);
    batchGroup->Add(buttons, 0, wxALL, 4);
    Content()->Add(batchGroup, 0, wxEXPAND | wxBOTTOM, 8);
    // The six batch controls are looked up by id among the box's children; UpdateBatchInputs skips
    // any that is not found.
    for (int id : {kIdColumnWidth, kIdColumnWidthSpin, kIdRowHeight, kIdRowHeightSpin, kIdDividePage, kIdDivideTable})
        batchInputs_.push_back(box->FindWindow(id));
    AddLineInputs(this, Content(), form_.borderButton, form_.fillButton, form_.penStyle, form_.rotation);

    // Each toggle stores the check in the form, then re-derives the batch controls' enabled state
    // from it.
    batchCheck->Bind(wxEVT_CHECKBOX, [this, batchCheck](wxCommandEvent&) {
        form_.batchChecked = batchCheck->GetValue();
        UpdateBatchInputs();
    });
    dividePage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The form recomputes both cell sizes; ShowSizes then copies them into the two edits.
        form_.DivideUsableSize();
        ShowSizes();
    });
    divideTable->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        form_.DivideTableSize();
        ShowSizes();
    });
    // Sets the initial enabled state from the form's batch setting.
    UpdateBatchInputs();
    Finish();
}

void CTableEditor::ShowSizes() {
    columnWidth_->ShowText(form_.columnWidthField.Text());
    rowHeight_->ShowText(form_.rowHeightField.Text());
}

void CTableEditor::UpdateBatchInputs() {
    for (wxWindow* w : batchInputs_)
        if (w != nullptr) w->Enable(form_.BatchInputsEnabled());
}

bool CTableEditor::AcceptForm() {
    // The editor never refuses: the form takes its values and true is returned.
    form_.Accept();
    return true;
}
