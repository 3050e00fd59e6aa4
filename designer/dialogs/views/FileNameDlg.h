#pragma once
// CFileNameDlg: asks for one new name ("请输入名称"), refusing an empty name, a name that
// cannot be a file name and a name in use. The caller sets the suggestion and the names
// in use in Form() before ShowModal and reads Form().name after wxID_OK.

#include "designer/dialogs/FileNameForm.h"
#include "designer/dialogs/views/DialogBase.h"

class CFileNameEdit;

class CFileNameDlg : public dialogs::DialogBase {
public:
    // The parent is not used: the dialog is transient for the main window.
    explicit CFileNameDlg(wxWindow* parent = nullptr);

    dialogs::FileNameForm& Form() { return form_; }
    int ShowModal() override;

private:
    bool AcceptForm() override;

    dialogs::FileNameForm form_;
    CFileNameEdit* edit_ = nullptr;
};
