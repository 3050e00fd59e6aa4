/*
 * Builds the data-item pane and a read-only viewer for sample data, both as views over
 * DataSourcePaneForm, which holds the rows, the bound data set's name and the field choices. The
 * owner sets the active label's writer with SetActiveDocument and its bound items with
 * ReloadDataItems. Every change to the form is followed by ShowRows, which redraws the pane.
 * Fields are edited in the list's second column: the combo list control asks OnChoices for the
 * options and reports a pick to OnChanged. Saving hands the form's result to the writer, and "..."
 * replaces the data set through the data-set dialog.
 */
#include "designer/data/views/DataSourceWnd.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>

#include "base/TextConvert.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/data/views/DataSetDlg.h"
#include "designer/dialogs/views/CellEditList.h"
#include "designer/dialogs/views/DialogBase.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"

namespace filter {

using dialogs::FromWx;
using dialogs::ToWx;

CDataSourceFormat::CDataSourceFormat(wxWindow* parent, const std::wstring& text)
    : wxDialog(parent, kDialogDataSourceFormat, L"数据源格式", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    // Multiline, read-only and unwrapped, so the sample keeps its own line layout and the user
    // cannot change it.
    auto* edit = new wxTextCtrl(this, kIdFormatText, ToWx(text), wxDefaultPosition, wxSize(360, 260),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(edit, 1, wxEXPAND | wxALL, 7);
    // The only button carries wxID_OK, so it ends the modal loop.
    column->Add(new wxButton(this, wxID_OK, L"确定"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(column);
    CentreOnParent();
}

int CDataSourceFormat::ShowModal() {
    // The viewer is pushed as the running dialog for as long as its modal loop runs, and popped
    // once the loop returns.
    dialogs::PushRunningDialog(this);
    const int result = wxDialog::ShowModal();
    dialogs::PopRunningDialog(this);
    return result;
}

CDataSourceWnd::CDataSourceWnd(wxWindow* parent)
    : wxPanel(parent, wxID_ANY), form_(korvex::ProgramPaths::Current().DataSetFolder(), dialogs::CurrentFeedback()) {
    name_ = new wxTextCtrl(this, kIdPaneDataSetName);
    // The name box only displays the bound data set's name. It is disabled and is filled with
    // ChangeValue, which raises no text event.
    name_->Disable();
    // The top row is 23 pixels high, or a line of the font with its margin.
    const int rowHeight = std::max(FromDIP(23), dialogs::EntryHeightForFont(name_));
    name_->SetMinSize(wxSize(-1, rowHeight));
    // The button matches the row height and is 35 DIP wide. wxBU_EXACTFIT stops it from widening
    // to the default button size.
    choose_ = new wxButton(this, kIdPaneChooseDataSet, L"...", wxDefaultPosition, wxSize(FromDIP(35), rowHeight),
                           wxBU_EXACTFIT);
    toolbar_ = new wxToolBar(this, kIdPaneToolBar, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar_->AddTool(kIdPaneSample, L"示例数据", wxArtProvider::GetBitmap(wxART_FIND, wxART_TOOLBAR, wxSize(16, 16)),
                      L"示例数据");
    toolbar_->AddTool(kIdPaneSaveMapping, L"保存映射",
                      wxArtProvider::GetBitmap(wxART_FILE_SAVE, wxART_TOOLBAR, wxSize(16, 16)), L"保存映射");
    // Realize must follow the AddTool calls, or the tools are not laid out.
    toolbar_->Realize();
    list_ = new dialogs::CMyComboListCtrl(this, kIdPaneItems, wxDefaultPosition, wxDefaultSize,
                                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    // The images get indices 0 to 3 in the order listed. ShowRows maps a row kind k of 1 or more
    // to image k-1.
    auto* images = new wxImageList(16, 16, true);
    for (const auto& art : {wxART_NORMAL_FILE, wxART_MISSING_IMAGE, wxART_LIST_VIEW, wxART_REPORT_VIEW})
        images->Add(wxArtProvider::GetBitmap(art, wxART_OTHER, wxSize(16, 16)));
    // AssignImageList passes ownership of the image list to the control, which deletes it.
    list_->AssignImageList(images, wxIMAGE_LIST_SMALL);
    list_->InsertColumn(0, L"数据源");
    list_->InsertColumn(1, L"字段名");
    // Both columns start read-only. ShowRows turns column 1 into a combo column only while the
    // form allows field editing.
    list_->AddReadOnlyColumn(0);
    list_->AddReadOnlyColumn(1);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(name_, 1, wxEXPAND);
    top->Add(choose_, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND);
    column->Add(toolbar_, 0, wxEXPAND);
    column->Add(list_, 1, wxEXPAND);
    SetSizer(column);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseDataSet(); }, kIdPaneChooseDataSet);
    toolbar_->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ShowSampleFormat(); }, kIdPaneSample);
    toolbar_->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { SaveMapping(); }, kIdPaneSaveMapping);
    // GETCHOICES fills a cell's combo with options, and CHANGED reports the option picked. Both
    // carry kIdPaneItems as their id.
    Bind(dialogs::EVT_LISTCELL_GETCHOICES, &CDataSourceWnd::OnChoices, this, kIdPaneItems);
    Bind(dialogs::EVT_LISTCELL_CHANGED, &CDataSourceWnd::OnChanged, this, kIdPaneItems);
    // The pane starts with no document: the empty writer disables "...", and an empty reload with
    // no label identity clears the rows.
    SetActiveDocument({});
    ReloadDataItems({}, nullptr);
}

void CDataSourceWnd::SetActiveDocument(MappingWriter writer) {
    writer_ = std::move(writer);
    // "..." is usable only while a label's writer is set.
    choose_->Enable(bool(writer_));
}

void CDataSourceWnd::ReloadDataItems(const std::vector<DataItem>& items, const std::wstring* labelIdentity) {
    // labelIdentity may be null, as in the constructor, and the form is reloaded from the items
    // alone.
    form_.Reload(items, labelIdentity);
    ShowRows();
}

void CDataSourceWnd::ShowRows() {
    // Freeze and Thaw batch the delete and refill into one repaint.
    list_->Freeze();
    list_->DeleteAllItems();
    for (const auto& row : form_.Rows()) {
        // A kind of 0 or less shows no image (-1), and a kind of 3 shows image 2. The raw kind is
        // also stored as the item's data.
        const long item = list_->InsertItem(list_->GetItemCount(), ToWx(row.name), row.kind >= 1 ? row.kind - 1 : -1);
        list_->SetItemData(item, row.kind);
        list_->SetItem(item, 1, ToWx(row.field));
    }
    list_->Thaw();
    // ChangeValue updates the shown name without raising a text event.
    name_->ChangeValue(ToWx(form_.DataSetName()));
    // The combo column is switched on or off on every redraw, so it follows the form's state after
    // each change.
    if (form_.FieldColumnEditable())
        list_->AddComboColumn(1);
    else
        list_->RemoveComboColumn(1);
}

void CDataSourceWnd::ChooseDataSet() {
    dataset::CDataSetDlg dialog(1, this);
    if (dialog.ShowModal() != wxID_OK) return;
    // Only on OK do the chosen data-set name and its field-type map reach the form.
    form_.ChooseDataSet(dialog.m_strDataSetName, dialog.m_mapFieldTypes);
    ShowRows();
}

void CDataSourceWnd::SaveMapping() {
    const auto save = form_.Save();
    // Nothing is written when the form yields no result or no label is active.
    if (!save || !writer_) return;
    writer_(save->dataSetName, save->mapping);
}

void CDataSourceWnd::ShowSampleFormat() {
    // SampleJson is converted from UTF-8 to wide text for the viewer.
    CDataSourceFormat format(this, korvex::Utf8ToWide(form_.SampleJson()));
    format.ShowModal();
}

// The form supplies the options for whichever column asks.
void CDataSourceWnd::OnChoices(dialogs::ListCellEvent& event) { event.choices() = form_.ChoicesFor(event.column()); }

void CDataSourceWnd::OnChanged(dialogs::ListCellEvent& event) {
    // Only edits in column 1 reach the form. The row index is narrowed from long to int.
    if (event.column() == 1) form_.SetField(int(event.row()), event.text());
}

} // namespace filter
