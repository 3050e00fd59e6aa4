#pragma once
// CWindowsDlg: the windows dialog "窗口". It lists the open label windows (several rows may
// be selected) with 激活, 保存 and 关闭 beside the list and 确定 to leave; the list, which
// buttons apply and what they do are WindowsListModel's.

#include <wx/dialog.h>

#include "designer/app/LabelWindows.h"

class wxListCtrl;

namespace app {

class CWindowsDlg : public wxDialog {
public:
    enum : int { kListId = 14101, kActivateId = 14102, kSaveId = 14103, kCloseWindowsId = 14104 };

    CWindowsDlg(wxWindow* parent, const DocumentList& docs, LabelWindowHost& host);

    const WindowsListModel& Model() const { return model_; }
    wxListCtrl* List() const { return list_; }

private:
    // The rows and their selection from the model, and the buttons that apply.
    void Fill();
    void ReadSelection();
    void UpdateButtons();
    void Activate();

    WindowsListModel model_;
    wxListCtrl* list_ = nullptr;
    bool filling_ = false;
};

} // namespace app
