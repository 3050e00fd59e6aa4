#pragma once
// CDataItemDlg: the data-item picker "数据源列表". Lists the open label's data-item
// names, preselects the first one that begins with the caller's text; after wxID_OK
// Form().Result() is the chosen name.

#include <string>
#include <vector>

#include "designer/dialogs/DataItemForm.h"
#include "designer/dialogs/views/DialogBase.h"

class wxListBox;

class CDataItemDlg : public dialogs::DialogBase {
public:
    // names is borrowed for the dialog's run; the dialog has no parent of its own.
    CDataItemDlg(const std::vector<std::wstring>* names, const std::wstring& preselection);

    dialogs::DataItemForm& Form() { return form_; }

    // The handler behind every "选择(S)..." that offers a data source: the picked name,
    // or currentText when the picker is cancelled.
    static std::wstring Pick(const std::vector<std::wstring>* names, const std::wstring& currentText);

private:
    bool AcceptForm() override;

    dialogs::DataItemForm form_;
    wxListBox* list_ = nullptr;
};
