/*
 * Builds the data-source dialog as a thin view over DataSourceForm, which holds the rows, the
 * selection and the refresh, add, modify, delete and test logic. The form reaches the user through
 * WxDataSourcePrompts, which opens the connection editor and the name prompt with this dialog as
 * their parent. Each action button goes through Run: the list's current selection is handed to the
 * form, one form action runs, and every row is redrawn from the form. The list is never edited
 * directly.
 */
#include "designer/data/views/DataSourceDlg.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "core/model/settings/ProgramPaths.h"
#include "designer/data/views/ConnectionDlg.h"
#include "designer/dialogs/views/DialogBase.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/db/OdbcConnection.h"

namespace datasource {

using dialogs::FromWx;
using dialogs::ToWx;

bool WxDataSourcePrompts::EditConnection(std::wstring& connectionString) {
    // The form starts from the installed ODBC drivers. An empty string skips Load, as when adding
    // a source. Otherwise Load fills the form from the stored string, so the editor opens on the
    // current values.
    ConnectionForm form(db::InstalledDrivers());
    if (!connectionString.empty()) form.Load(connectionString);
    CConnectionDlg dialog(parent_, form);
    // Any close other than OK, including Escape, leaves connectionString untouched and reports
    // false to the caller.
    if (dialog.ShowModal() != wxID_OK) return false;
    connectionString = dialog.ConnectionString();
    return true;
}

bool WxDataSourcePrompts::AskName(const std::set<std::wstring>& namesInUse, std::wstring& name) {
    CFileNameDlg dialog(parent_);
    // The names already taken are put into the prompt's form before it is shown. name is written
    // only on OK.
    dialog.Form().namesInUse = namesInUse;
    if (dialog.ShowModal() != wxID_OK) return false;
    name = dialog.Form().name;
    return true;
}

CDataSourceDlg::CDataSourceDlg(wxWindow* parent, std::filesystem::path folder)
    : wxDialog(parent, kDialogDataSource, L"数据源配置", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      prompts_(this) {
    // An empty folder, the constructor's default, is replaced by the program's configured
    // data-source folder.
    if (folder.empty()) folder = korvex::ProgramPaths::Current().DataSourceFolder();
    // prompts_ is declared before form_, so it already exists when it is passed by reference here.
    // form_ is built in the body because the folder may be replaced first.
    form_ = std::make_unique<DataSourceForm>(std::move(folder), prompts_, dialogs::CurrentFeedback());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The template's 50 dialog units at its standard font, or what the text needs.
    const auto sized = [this](wxButton* button) {
        // FromDIP scales the 75-pixel minimum with the display's DPI.
        dialogs::SetMinWidth(button, FromDIP(75));
        return button;
    };
    // The ids and labels are listed in left-to-right order.
    const std::pair<int, const wchar_t*> faces[] = {
        {kIdRefresh, L"刷新"}, {kIdAdd, L"添加"}, {kIdModify, L"修改"}, {kIdDelete, L"删除"}, {kIdTest, L"测试连接"}};
    for (const auto& [id, text] : faces) {
        auto* button = sized(new wxButton(this, id, text));
        // Each button keeps 6 pixels of space on its right. The stretch spacer added next pushes
        // the close button to the far end.
        buttons->Add(button, 0, wxRIGHT, 6);
        // Refresh is the default button, so Enter in the dialog triggers it.
        if (id == kIdRefresh) button->SetDefault();
    }
    // wxID_CANCEL: Escape closes the dialog too.
    buttons->AddStretchSpacer();
    buttons->Add(sized(new wxButton(this, wxID_CANCEL, L"关闭")));
    list_ = new wxListCtrl(this, kIdList, wxDefaultPosition,
                           wxSize(dialogs::DialogUnitsX(this, 462), dialogs::DialogUnitsX(this, 180)),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    // Column 0 holds the name and column 1 the connection string, matching what ShowRows writes
    // into each row.
    list_->AppendColumn(L"数据源标志", wxLIST_FORMAT_LEFT, dialogs::ColumnWidth(list_, L"数据源标志", 180));
    list_->AppendColumn(L"连接字符串", wxLIST_FORMAT_LEFT, dialogs::ColumnWidth(list_, L"连接字符串", 500));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(buttons, 0, wxEXPAND | wxALL, 7);
    column->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(column);
    dialogs::FitToDisplay(this, {list_});
    CentreOnScreen();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RefreshDataSources(); }, kIdRefresh);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSourceForm::Add); }, kIdAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSourceForm::Modify); }, kIdModify);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSourceForm::Delete); }, kIdDelete);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&DataSourceForm::TestConnection); }, kIdTest);
    // Filling the list here means the dialog opens already showing the folder's sources.
    RefreshDataSources();
}

int CDataSourceDlg::ShowModal() {
    // Message boxes of the buttons belong to this dialog.
    dialogs::PushRunningDialog(this);
    const int result = wxDialog::ShowModal();
    // The pop comes after the modal loop returns, whatever the result, so each push has a matching
    // pop.
    dialogs::PopRunningDialog(this);
    return result;
}

void CDataSourceDlg::RefreshDataSources() {
    // Refresh makes the form re-read the sources, and ShowRows then mirrors them in the list.
    form_->Refresh();
    ShowRows();
}

void CDataSourceDlg::ShowRows() {
    // The list is rebuilt from scratch each time, so a list index equals the form's row index.
    // That is why form_->selected can be used as a list item below.
    list_->DeleteAllItems();
    for (const auto& row : form_->Rows()) {
        const long item = list_->InsertItem(list_->GetItemCount(), ToWx(row.name));
        list_->SetItem(item, 1, ToWx(row.connection));
    }
    // A negative selected leaves the list unselected. Any other value is selected and focused
    // again after every rebuild.
    if (form_->selected >= 0) {
        list_->SetItemState(form_->selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
}

void CDataSourceDlg::Run(void (DataSourceForm::*action)()) {
    // GetNextItem from -1 returns the first selected item, or -1 when none is selected. With the
    // second row chosen, selected becomes 1 before the action runs.
    form_->selected = int(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    ((*form_).*action)();
    // The rows are redrawn after every action, including one the user cancelled, so the list
    // always matches the form.
    ShowRows();
}

} // namespace datasource
