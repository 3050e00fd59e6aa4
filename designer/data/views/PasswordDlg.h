#pragma once
// CPasswordDlg: the password of a data source that does not store one, asked when the
// server refuses the connection without it: the source, the user, the driver's words and
// the password field. WxPasswordPrompt is the prompt the program installs; it shows the
// dialog on the user-interface thread whichever thread opens the connection.

#include "designer/data/SourcePassword.h"
#include "designer/dialogs/views/DialogBase.h"

class wxTextCtrl;

namespace datasource {

enum PasswordControlId { kIdSourcePassword = 15130 };

class CPasswordDlg : public dialogs::DialogBase {
public:
    CPasswordDlg(wxWindow* parent, const PasswordRequest& request);
    // After wxID_OK.
    const std::wstring& Password() const { return form_.password; }

private:
    bool AcceptForm() override;

    PasswordForm form_;
    wxTextCtrl* password_ = nullptr;
};

class WxPasswordPrompt final : public PasswordPrompt {
public:
    bool AskPassword(const PasswordRequest& request, std::wstring& password) override;
};

} // namespace datasource
