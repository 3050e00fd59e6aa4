/*
 * A modal dialog asks for a data source's password. It shows the form's heading, an optional
 * driver message, the user, a password box and a closing note. On OK the typed text goes into the
 * PasswordForm, whose Accept decides, through the current feedback, whether the dialog may close.
 * WxPasswordPrompt runs the dialog on the user-interface thread and waits for it; the password
 * comes back only on OK.
 */
#include "designer/data/views/PasswordDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "designer/dialogs/UiThread.h"
#include "designer/dialogs/views/WxText.h"

namespace datasource {

namespace {

// The caption is 数据源密码.
const dialogs::DialogLook kPasswordLook{0, L"数据源密码", L"", L""};

wxStaticText* Wrapped(wxWindow* parent, const std::wstring& text, int width) {
    auto* label = new wxStaticText(parent, wxID_ANY, dialogs::ToWx(text));
    label->Wrap(width);
    return label;
}

} // namespace

CPasswordDlg::CPasswordDlg(wxWindow* parent, const PasswordRequest& request)
    : DialogBase(parent, kPasswordLook), form_{request, {}} {
    // The text wrap width is 230 dialog units, so it scales with the dialog's font.
    const int width = dialogs::DialogUnitsX(this, 230);
    Content()->Add(Wrapped(this, form_.Heading(), width), 0, wxBOTTOM, 6);
    // The driver's message line is added only when there is one.
    if (!request.message.empty()) Content()->Add(Wrapped(this, request.message, width), 0, wxBOTTOM, 8);
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    // Column 1 grows, so the password box takes up the width the labels leave.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, L"用户名："), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, dialogs::ToWx(request.user)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, L"密码："), 0, wxALIGN_CENTER_VERTICAL);
    password_ = new wxTextCtrl(this, kIdSourcePassword, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    grid->Add(password_, 1, wxEXPAND);
    Content()->Add(grid, 0, wxEXPAND | wxBOTTOM, 8);
    Content()->Add(Wrapped(this, kPasswordKeptForTheRun, width), 0);
    Finish();
    // The focus starts in the password box, so typed keys go there at once.
    password_->SetFocus();
}

bool CPasswordDlg::AcceptForm() {
    form_.password = dialogs::FromWx(password_->GetValue());
    // An empty password is refused here with a message, and the dialog stays open.
    return form_.Accept(dialogs::CurrentFeedback());
}

bool WxPasswordPrompt::AskPassword(const PasswordRequest& request, std::wstring& password) {
    return dialogs::RunOnUiThreadAndWait([&] {
        CPasswordDlg dialog(nullptr, request);
        // Any result other than OK returns false and leaves password as it was.
        if (dialog.ShowModal() != wxID_OK) return false;
        password = dialog.Password();
        return true;
    });
}

} // namespace datasource
