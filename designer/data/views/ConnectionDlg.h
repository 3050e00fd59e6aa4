#pragma once
// The connection editor: a driver chosen from those installed and, by the driver, the
// SQLite form (database file), the PostgreSQL form (server, port, database, user,
// password, "保存密码") or the connection string as free text; "测试连接" tries it. Below
// the SQLite and PostgreSQL forms, "其他设置" holds every other key of the string.

#include "designer/data/ConnectionForm.h"
#include "designer/dialogs/views/DialogBase.h"

class wxCheckBox;
class wxChoice;
class wxPanel;
class wxTextCtrl;

namespace datasource {

enum ConnectionControlId {
    kIdDriver = 15110,
    kIdDatabaseFile,
    kIdBrowse,
    kIdServer,
    kIdPort,
    kIdDatabase,
    kIdUser,
    kIdPassword,
    kIdSavePassword,
    kIdFreeText,
    kIdTestConnection,
    kIdOtherKeys,
};

class CConnectionDlg : public dialogs::DialogBase {
public:
    CConnectionDlg(wxWindow* parent, ConnectionForm& form);
    // After wxID_OK: the connection string to store.
    const std::wstring& ConnectionString() const { return result_; }

private:
    bool AcceptForm() override;
    void ReadControls();
    void ShowKind();
    void OnBrowse(wxCommandEvent& event);

    ConnectionForm& form_;
    std::wstring result_;
    wxChoice* driver_ = nullptr;
    wxPanel* sqlite_ = nullptr;
    wxPanel* postgres_ = nullptr;
    wxPanel* other_ = nullptr;
    wxPanel* others_ = nullptr;
    wxTextCtrl* databaseFile_ = nullptr;
    wxTextCtrl* server_ = nullptr;
    wxTextCtrl* port_ = nullptr;
    wxTextCtrl* database_ = nullptr;
    wxTextCtrl* user_ = nullptr;
    wxTextCtrl* password_ = nullptr;
    wxCheckBox* savePassword_ = nullptr;
    wxTextCtrl* freeText_ = nullptr;
    wxTextCtrl* otherKeys_ = nullptr;
};

} // namespace datasource
