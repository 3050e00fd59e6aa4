/*
 * Lists the data sets of a folder and passes each button to DataSetForm, which keeps the rows, the
 * selection and the logic; WxDataSetPrompts gives the form the editor and preview as modal
 * windows. Each action first copies the list's selected index into the form, calls the form, then
 * rebuilds the list from the form's rows and selects the form's index again. In selection mode OK
 * asks the form to confirm and copies the chosen name and field types into public members before
 * ending with wxID_OK. ShowModal registers the dialog as running for as long as it is modal.
 */
#include "designer/data/views/DataSetDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "core/model/settings/ProgramPaths.h"
#include "designer/data/views/DataSetEditorDlg.h"
#include "designer/data/views/DataSetPreviewDlg.h"
#include "designer/dialogs/views/DialogBase.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"

namespace dataset {

using dialogs::ToWx;

// The names in use are set on the editor before it is shown, because the editor hands them to its
// form in its own ShowModal.
bool WxDataSetPrompts::EditDataSet(const EditorRequest& request) {
    CDataSetEditorDlg editor(parent_, request.dataSourceFolder, request.dataSetFolder, request.path, request.name);
    editor.m_arrUsedNames = request.usedNames;
    return editor.ShowModal() == wxID_OK;
}

// Whatever the preview ends with is ignored.
void WxDataSetPrompts::Preview(const std::wstring& connectionString, const std::wstring& sql) {
    CDataSetPreviewDlg preview(parent_, connectionString, sql);
    preview.ShowModal();
}

CDataSetDlg::CDataSetDlg(int selectionMode, wxWindow* parent, std::filesystem::path dataSourceFolder,
                         std::filesystem::path dataSetFolder)
    : wxDialog(parent, kDialogDataSet, L"数据集配置", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      prompts_(this) {
    const auto paths = korvex::ProgramPaths::Current();
    // Empty folders fall back to the current program paths.
    if (dataSourceFolder.empty()) dataSourceFolder = paths.DataSourceFolder();
    if (dataSetFolder.empty()) dataSetFolder = paths.DataSetFolder();
    form_ = std::make_unique<DataSetForm>(std::move(dataSourceFolder), std::move(dataSetFolder), selectionMode != 0,
                                          prompts_, dialogs::CurrentFeedback());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The template's 50 dialog units at its standard font, or what the text needs.
    const auto sized = [this](wxButton* button) {
        dialogs::SetMinWidth(button, FromDIP(75));
        return button;
    };
    const std::pair<int, const wchar_t*> faces[] = {{kIdDataSetRefresh, L"刷新"}, {kIdDataSetAdd, L"添加"},
                                                    {kIdDataSetModify, L"修改"},  {kIdDataSetDelete, L"删除"},
                                                    {kIdDataSetPreview, L"预览"}, {kIdDataSetView, L"列表"}};
    for (const auto& [id, text] : faces) {
        auto* button = sized(new wxButton(this, id, text));
        buttons->Add(button, 0, wxRIGHT, 6);
        // Enter in the dialog presses Refresh.
        if (id == kIdDataSetRefresh) button->SetDefault();
        // Kept for its label, which names the current view, and to place the view menu under it.
        if (id == kIdDataSetView) view_ = button;
    }
    buttons->AddStretchSpacer();
    auto* ok = sized(new wxButton(this, wxID_OK, L"确定"));
    auto* cancel = sized(new wxButton(this, wxID_CANCEL, L"取消"));
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(cancel);
    // OK is shown only in selection mode.
    ok->Show(form_->SelectionMode());
    // Managing, the list has nothing to confirm: Cancel is "关闭", and Escape closes too.
    if (!form_->SelectionMode()) cancel->SetLabel(L"关闭");

    list_ = new wxListCtrl(this, kIdDataSetList, wxDefaultPosition,
                           wxSize(dialogs::DialogUnitsX(this, 461), dialogs::DialogUnitsX(this, 180)),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    auto* normal = new wxImageList(32, 32, true);
    normal->Add(wxArtProvider::GetBitmap(wxART_REPORT_VIEW, wxART_OTHER, wxSize(32, 32)));
    auto* small = new wxImageList(16, 16, true);
    small->Add(wxArtProvider::GetBitmap(wxART_REPORT_VIEW, wxART_OTHER, wxSize(16, 16)));
    // The list takes ownership of both image lists; each holds one bitmap at index 0.
    list_->AssignImageList(normal, wxIMAGE_LIST_NORMAL);
    list_->AssignImageList(small, wxIMAGE_LIST_SMALL);
    // Builds the report columns and shows the form's rows; FillList at the end loads the folder.
    ShowIcons(false);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(buttons, 0, wxEXPAND | wxALL, 7);
    column->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(column);
    dialogs::FitToDisplay(this, {list_});
    CentreOnScreen();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { FillList(); }, kIdDataSetRefresh);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSetForm::Add); }, kIdDataSetAdd);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSetForm::Modify); }, kIdDataSetModify);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSetForm::Delete); }, kIdDataSetDelete);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSetForm::Preview); }, kIdDataSetPreview);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxMenu menu;
            menu.Append(kIdViewIcons, L"图标");
            menu.Append(kIdViewReport, L"列表");
            // The menu opens just below the view button.
            PopupMenu(&menu, view_->GetPosition() + wxPoint(0, view_->GetSize().y));
        },
        kIdDataSetView);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowIcons(true); }, kIdViewIcons);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowIcons(false); }, kIdViewReport);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // -1 when no row is selected.
            form_->selected = int(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
            const bool chosen = form_->Confirm();
            // The list is rebuilt even when Confirm refuses, so any change the form made to its
            // rows or selection shows.
            ShowRows();
            if (!chosen) return;
            m_strDataSetName = form_->chosenName;
            m_mapFieldTypes = form_->chosenFieldTypes;
            EndModal(wxID_OK);
        },
        wxID_OK);
    FillList();
}

// The push and pop bracket the modal loop, so dialogs::RunningDialog finds this dialog while it is
// open.
int CDataSetDlg::ShowModal() {
    dialogs::PushRunningDialog(this);
    const int result = wxDialog::ShowModal();
    dialogs::PopRunningDialog(this);
    return result;
}

void CDataSetDlg::FillList() {
    form_->Fill();
    ShowRows();
}

void CDataSetDlg::ShowIcons(bool icons) {
    // The label names the view being switched to, so it always shows the current one.
    view_->SetLabel(icons ? L"图标" : L"列表");
    list_->DeleteAllItems();
    list_->DeleteAllColumns();
    // Rows and columns are removed before the style changes; icon view gets no columns at all.
    list_->SetWindowStyleFlag((icons ? wxLC_ICON : wxLC_REPORT) | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    if (!icons) {
        const std::pair<const wchar_t*, int> columns[] = {{L"数据集名称", 100}, {L"关联数据源", 100}, {L"SQL", 480}};
        for (const auto& [title, width] : columns)
            list_->AppendColumn(title, wxLIST_FORMAT_LEFT, dialogs::ColumnWidth(list_, title, width));
    }
    ShowRows();
}

void CDataSetDlg::ShowRows() {
    list_->DeleteAllItems();
    // Icon view shows only the name; data source and SQL fill columns 1 and 2 in report view only.
    const bool report = list_->InReportView();
    for (const auto& row : form_->Rows()) {
        const long item = list_->InsertItem(list_->GetItemCount(), ToWx(row.name), 0);
        if (!report) continue;
        list_->SetItem(item, 1, ToWx(row.dataSource));
        list_->SetItem(item, 2, ToWx(row.sql));
    }
    // Rebuilding drops the selection, so the form's index is selected and focused again; -1 leaves
    // none.
    if (form_->selected >= 0) {
        list_->SetItemState(form_->selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
}

// The same order as OK: hand over the selection, run the form action, redraw from the form.
void CDataSetDlg::Run(void (DataSetForm::*action)()) {
    form_->selected = int(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    ((*form_).*action)();
    ShowRows();
}

} // namespace dataset
