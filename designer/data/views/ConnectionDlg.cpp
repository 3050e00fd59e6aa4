/*
 * Builds the connection editor over a ConnectionForm. One panel per connection kind, plus the 其他设置
 * row, is created up front, and ShowKind shows or hides each one by the form's Kind() for the
 * chosen driver. Control values reach the form only through ReadControls, which both 测试连接 and OK
 * run before the form acts. A driver change sets form_.driver at once. When the kind changes, it
 * also refills 其他设置 with the form's other keys for the new kind. OK succeeds only when
 * BuildToStore returns a non-empty string, which ConnectionString then hands out.
 */
#include "designer/data/views/ConnectionDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "designer/dialogs/views/WxText.h"

namespace datasource {

namespace {

const dialogs::DialogLook kConnectionLook{0, L"连接设置", L"", L""};

using dialogs::FromWx;
using dialogs::ToWx;

// Adds one row to a two-column grid: a label and an edit that grows with the column. The style
// argument lets the password field mask its text.
wxTextCtrl* AddField(wxWindow* parent, wxFlexGridSizer* grid, const wchar_t* label, int id, const std::wstring& value,
                     long style = 0) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(parent, id, ToWx(value), wxDefaultPosition, wxDefaultSize, style);
    grid->Add(edit, 1, wxEXPAND);
    return edit;
}

} // namespace

CConnectionDlg::CConnectionDlg(wxWindow* parent, ConnectionForm& form)
    : DialogBase(parent, kConnectionLook), form_(form) {
    // Measured in dialog units, so the fields scale with the dialog's font rather than a fixed
    // pixel count.
    const int width = dialogs::DialogUnitsX(this, 220);
    auto* driverRow = new wxBoxSizer(wxHORIZONTAL);
    driverRow->Add(new wxStaticText(this, wxID_ANY, L"驱动程序："), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    driver_ = new wxChoice(this, kIdDriver);
    for (const auto& name : form_.Drivers()) driver_->Append(ToWx(name));
    driver_->SetStringSelection(ToWx(form_.driver));
    driverRow->Add(driver_, 1, wxEXPAND);
    Content()->Add(driverRow, 0, wxEXPAND | wxBOTTOM, 8);

    sqlite_ = new wxPanel(this);
    {
        // Three columns: label, path, and the 浏览... button, with only the path column growing.
        auto* grid = new wxFlexGridSizer(3, 6, 6);
        grid->AddGrowableCol(1);
        grid->Add(new wxStaticText(sqlite_, wxID_ANY, L"数据库文件："), 0, wxALIGN_CENTER_VERTICAL);
        databaseFile_ = new wxTextCtrl(sqlite_, kIdDatabaseFile, ToWx(form_.databaseFile));
        databaseFile_->SetMinSize(wxSize(width, -1));
        grid->Add(databaseFile_, 1, wxEXPAND);
        grid->Add(new wxButton(sqlite_, kIdBrowse, L"浏览..."));
        sqlite_->SetSizer(grid);
    }
    postgres_ = new wxPanel(this);
    {
        auto* grid = new wxFlexGridSizer(2, 6, 6);
        grid->AddGrowableCol(1);
        server_ = AddField(postgres_, grid, L"服务器：", kIdServer, form_.server);
        server_->SetMinSize(wxSize(width, -1));
        port_ = AddField(postgres_, grid, L"端口：", kIdPort, form_.port);
        database_ = AddField(postgres_, grid, L"数据库：", kIdDatabase, form_.database);
        user_ = AddField(postgres_, grid, L"用户名：", kIdUser, form_.user);
        password_ = AddField(postgres_, grid, L"密码：", kIdPassword, form_.password, wxTE_PASSWORD);
        // The empty spacers fill the label column, so the checkbox and the hint sit under the
        // edits.
        grid->AddSpacer(0);
        savePassword_ = new wxCheckBox(postgres_, kIdSavePassword, L"保存密码");
        savePassword_->SetValue(form_.savePassword);
        grid->Add(savePassword_);
        grid->AddSpacer(0);
        auto* hint = new wxStaticText(postgres_, wxID_ANY, kPasswordNotSavedHint);
        // Wrapped to the field width, so the hint does not widen the panel.
        hint->Wrap(width);
        grid->Add(hint);
        postgres_->SetSizer(grid);
    }
    other_ = new wxPanel(this);
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(other_, wxID_ANY, L"连接字符串："), 0, wxBOTTOM, 4);
        freeText_ = new wxTextCtrl(other_, kIdFreeText, ToWx(form_.freeText), wxDefaultPosition,
                                   wxSize(width, dialogs::DialogUnitsX(this, 50)), wxTE_MULTILINE);
        column->Add(freeText_, 1, wxEXPAND);
        other_->SetSizer(column);
    }
    others_ = new wxPanel(this);
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(others_, wxID_ANY, L"其他设置："), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        otherKeys_ = new wxTextCtrl(others_, kIdOtherKeys, ToWx(form_.otherKeys));
        row->Add(otherKeys_, 1, wxEXPAND);
        others_->SetSizer(row);
    }
    // All four panels go into the sizer. ShowKind then hides those that do not belong to the
    // current kind.
    Content()->Add(sqlite_, 0, wxEXPAND);
    Content()->Add(postgres_, 0, wxEXPAND);
    Content()->Add(other_, 1, wxEXPAND);
    Content()->Add(others_, 0, wxEXPAND | wxTOP, 6);
    Content()->Add(new wxButton(this, kIdTestConnection, L"测试连接"), 0, wxTOP, 8);
    Finish();
    // ShowKind lays out through the dialog's top sizer, so it comes after Finish.
    ShowKind();
    driver_->SetFocus();

    driver_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The kind is compared before and after. 其他设置 is refilled only when the kind changes, so
        // switching between two drivers of the same kind keeps what was typed there.
        const ConnectionKind before = form_.Kind();
        form_.driver = FromWx(driver_->GetStringSelection());
        // ChangeValue sets the text without sending a text-changed event.
        if (form_.Kind() != before) otherKeys_->ChangeValue(ToWx(form_.OtherKeysOf(form_.Kind())));
        ShowKind();
    });
    Bind(wxEVT_BUTTON, &CConnectionDlg::OnBrowse, this, kIdBrowse);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Reads first, so the test uses what is on screen, including edits not yet accepted.
            ReadControls();
            form_.Test(dialogs::CurrentFeedback());
        },
        kIdTestConnection);
}

void CConnectionDlg::ShowKind() {
    const ConnectionKind kind = form_.Kind();
    sqlite_->Show(kind == ConnectionKind::Sqlite);
    postgres_->Show(kind == ConnectionKind::Postgres);
    other_->Show(kind == ConnectionKind::Other);
    // The free-text string already carries every key, so 其他设置 is shown only for the SQLite and
    // PostgreSQL forms.
    others_->Show(kind != ConnectionKind::Other);
    // The dialog takes the size of the form shown, not of the largest one.
    SetMinSize(wxDefaultSize);
    Layout();
    // Sets the minimum size from what is now shown and fits the dialog to it.
    GetSizer()->SetSizeHints(this);
}

// Reads every control, shown or hidden, into the form. The form decides by kind which of them
// count.
void CConnectionDlg::ReadControls() {
    form_.driver = FromWx(driver_->GetStringSelection());
    form_.databaseFile = FromWx(databaseFile_->GetValue());
    form_.server = FromWx(server_->GetValue());
    form_.port = FromWx(port_->GetValue());
    form_.database = FromWx(database_->GetValue());
    form_.user = FromWx(user_->GetValue());
    form_.password = FromWx(password_->GetValue());
    form_.savePassword = savePassword_->GetValue();
    form_.freeText = FromWx(freeText_->GetValue());
    form_.otherKeys = FromWx(otherKeys_->GetValue());
}

void CConnectionDlg::OnBrowse(wxCommandEvent&) {
    wxFileDialog picker(this, L"选择数据库文件", wxEmptyString, databaseFile_->GetValue(),
                        L"SQLite 数据库 (*.db;*.sqlite;*.sqlite3)|*.db;*.sqlite;*.sqlite3|所有文件 (*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Only a confirmed pick replaces the path. A cancelled dialog leaves it unchanged.
    if (picker.ShowModal() == wxID_OK) databaseFile_->SetValue(picker.GetPath());
}

bool CConnectionDlg::AcceptForm() {
    ReadControls();
    result_ = form_.BuildToStore(dialogs::CurrentFeedback());
    // An empty string from BuildToStore refuses OK.
    return !result_.empty();
}

} // namespace datasource
