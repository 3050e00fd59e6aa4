#pragma once
// The window form of the feedback hook: message boxes captioned with the application's
// title over the running dialog, balloon tips beside a control of the running dialog.

#include <wx/window.h>

#include "designer/dialogs/Feedback.h"

namespace dialogs {

class WxFeedback final : public Feedback {
public:
    int MessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon icon) override;
    void BalloonTip(int controlId, const std::wstring& text) override;
};

// The dialogs that run modally, innermost last; balloon tips look for their control there.
void PushRunningDialog(wxWindow* dialog);
void PopRunningDialog(wxWindow* dialog);
wxWindow* RunningDialog();

// Shows a balloon tip without title or icon beside the window.
void ShowBalloon(wxWindow* window, const std::wstring& text);

} // namespace dialogs
