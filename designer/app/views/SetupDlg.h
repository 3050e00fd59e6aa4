#pragma once
// CZVKSetup: the options dialog "设置": auto-save on or off and its interval, and the
// upgrade check box. OK stores them (and stays open with a message when it cannot);
// 版本升级 ends the dialog with 6.

#include <wx/dialog.h>

#include "designer/app/AboutInfo.h"

class wxCheckBox;
class wxSpinCtrl;

namespace app {

class CZVKSetup : public wxDialog {
public:
    enum : int { kAutoSaveId = 14031, kIntervalId = 14032, kCheckUpgradeId = 14034, kUpgradeId = 14038 };

    CZVKSetup(wxWindow* parent, const std::wstring& settingsPath);

    // The options as stored by OK.
    const ProgramOptions& Options() const { return form_.Options(); }

private:
    void OnOk();

    SetupForm form_;
    wxCheckBox* autoSave_ = nullptr;
    wxSpinCtrl* interval_ = nullptr;
    wxCheckBox* checkUpgrade_ = nullptr;
};

} // namespace app
