/*
 * Puts a single CFileNameEdit in the base dialog's content area. ShowModal loads the form's name
 * into it before the modal loop. AcceptForm passes the edited text and the current feedback to the
 * form and returns the form's answer.
 */
#include "designer/dialogs/views/FileNameDlg.h"

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/FileNameEdit.h"
#include "designer/dialogs/views/WxText.h"

namespace {

const dialogs::DialogLook kFileNameLook{dialogs::kDialogFileName, L"请输入名称", L"", L""};

} // namespace

CFileNameDlg::CFileNameDlg(wxWindow*) : DialogBase(nullptr, kFileNameLook) {
    edit_ = new CFileNameEdit(this, dialogs::kIdNameEdit);
    edit_->SetMinSize(wxSize(dialogs::DialogUnitsX(this, 200), -1));
    Content()->Add(edit_, 0, wxEXPAND);
    Finish(false);
}

int CFileNameDlg::ShowModal() {
    edit_->ShowText(form_.name);
    edit_->SetFocus();
    // Selecting the suggestion means the first keystroke replaces it rather than appending to it.
    edit_->SelectAll();
    return DialogBase::ShowModal();
}

bool CFileNameDlg::AcceptForm() { return form_.Accept(dialogs::FromWx(edit_->GetValue()), dialogs::CurrentFeedback()); }
