#pragma once
// The print settings dialog's window over CZVKPrintSetting: the label tree, the saved
// label, "刷新", "生成Excel模板", OK and Cancel.

#include <wx/dialog.h>

#include "addin/core/PrintSetting.h"

class wxCheckBox;
class wxStaticText;
class wxTreeCtrl;
class wxTreeItemId;

namespace addin {

// The dialog's window ids.
enum PrintSettingId : int {
    kDialogPrintSetting = 205,
    kIdLabelTree = 206,
    kIdRefresh = 207,
    kIdCurrentLabel = 209,
    kIdMakeTemplate = 301,
};

class PrintSettingDlg : public wxDialog {
public:
    PrintSettingDlg(wxWindow* parent, CZVKPrintSetting& logic);

private:
    void ShowTree();
    void AddChildren(const wxTreeItemId& parent, const LabelTreeItem& item);
    void OnRefresh(wxCommandEvent&);
    void OnOk(wxCommandEvent&);

    CZVKPrintSetting& logic_;
    wxTreeCtrl* tree_ = nullptr;
    wxCheckBox* makeTemplate_ = nullptr;
    wxStaticText* current_ = nullptr;
};

} // namespace addin
