#include "designer/dialogs/views/WxFeedback.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/richtooltip.h>

#include <algorithm>
#include <vector>

#include "designer/dialogs/views/WxText.h"

namespace dialogs {
namespace {

std::vector<wxWindow*>& Running() {
    static std::vector<wxWindow*> dialogs;
    return dialogs;
}

long StyleOf(MessageButtons buttons, MessageIcon icon) {
    long style = 0;
    switch (buttons) {
    case MessageButtons::Ok: style = wxOK; break;
    case MessageButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MessageButtons::YesNo: style = wxYES_NO; break;
    case MessageButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
    }
    switch (icon) {
    case MessageIcon::None: style |= wxICON_NONE; break;
    case MessageIcon::Information: style |= wxICON_INFORMATION; break;
    case MessageIcon::Warning: style |= wxICON_WARNING; break;
    case MessageIcon::Error: style |= wxICON_ERROR; break;
    case MessageIcon::Question: style |= wxICON_QUESTION; break;
    }
    return style;
}

// Balloon texts keep their CR LF; the toolkit wants a bare line feed.
wxString Displayed(const std::wstring& text) {
    wxString shown = ToWx(text);
    shown.Replace("\r\n", "\n");
    return shown;
}

} // namespace

int WxFeedback::MessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon icon) {
    wxString caption = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
    switch (wxMessageBox(ToWx(text), caption, StyleOf(buttons, icon), RunningDialog())) {
    case wxYES: return kAnswerYes;
    case wxNO: return kAnswerNo;
    case wxCANCEL: return kAnswerCancel;
    default: return kAnswerOk;
    }
}

void WxFeedback::BalloonTip(int controlId, const std::wstring& text) {
    wxWindow* dialog = RunningDialog();
    wxWindow* control = dialog != nullptr ? wxWindow::FindWindowById(controlId, dialog) : nullptr;
    if (control == nullptr) control = dialog;
    if (control == nullptr) return;
    ShowBalloon(control, text);
}

void ShowBalloon(wxWindow* window, const std::wstring& text) {
    wxRichToolTip tip(wxString(), Displayed(text));
    tip.SetIcon(wxICON_NONE);
    tip.SetTimeout(5000);
    tip.ShowFor(window);
}

void PushRunningDialog(wxWindow* dialog) { Running().push_back(dialog); }

void PopRunningDialog(wxWindow* dialog) {
    auto& running = Running();
    running.erase(std::remove(running.begin(), running.end(), dialog), running.end());
}

wxWindow* RunningDialog() { return Running().empty() ? nullptr : Running().back(); }

} // namespace dialogs
