/*
 * Shows the dialogs' feedback through wx, attached to whichever modal dialog is innermost. Dialogs
 * register on a process-wide stack with PushRunningDialog and PopRunningDialog, and RunningDialog
 * returns the top entry. MessageBox uses that entry as the box's parent, and BalloonTip searches
 * it for a control id. ShowBalloon closes the previous balloon, tracked through a weak reference,
 * before creating the next. A balloon is a borderless child of the control's top-level window; it
 * listens to the control's key and focus events and a one-shot timer, and closes itself when any
 * of them fires.
 */
#include "designer/dialogs/views/WxFeedback.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designer/dialogs/views/MessageBoxes.h"
#include "designer/dialogs/views/WxText.h"

namespace dialogs {
namespace {

// A function-local static, so the stack exists on first use; it holds raw pointers, so a dialog
// has to pop itself before it is destroyed or RunningDialog could return a dead window.
std::vector<wxWindow*>& Running() {
    static std::vector<wxWindow*> dialogs;
    return dialogs;
}

// Button flags are chosen first and the icon flag is ORed in; for example YesNoCancel with Warning
// gives wxYES_NO | wxCANCEL | wxICON_WARNING.
long StyleOf(MessageButtons buttons, MessageIcon icon) {
    long style = 0;
    switch (buttons) {
    case MessageButtons::Ok:
        style = wxOK;
        break;
    case MessageButtons::OkCancel:
        style = wxOK | wxCANCEL;
        break;
    case MessageButtons::YesNo:
        style = wxYES_NO;
        break;
    case MessageButtons::YesNoCancel:
        style = wxYES_NO | wxCANCEL;
        break;
    }
    switch (icon) {
    case MessageIcon::None:
        // The box shows the sign of a plain message.
        break;
    case MessageIcon::Information:
        style |= wxICON_INFORMATION;
        break;
    case MessageIcon::Warning:
        style |= wxICON_WARNING;
        break;
    case MessageIcon::Error:
        style |= wxICON_ERROR;
        break;
    case MessageIcon::Question:
        style |= wxICON_QUESTION;
        break;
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
    // With no application object the caption is left empty instead of reading through a null
    // pointer.
    wxString caption = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
    // The innermost running dialog, or null when none runs, becomes the box's parent.
    switch (ShowMessageBox(ToWx(text), caption, StyleOf(buttons, icon), RunningDialog())) {
    case wxYES:
        return kAnswerYes;
    case wxNO:
        return kAnswerNo;
    case wxCANCEL:
        return kAnswerCancel;
    // Any other answer, wxOK included, is reported as kAnswerOk.
    default:
        return kAnswerOk;
    }
}

void WxFeedback::BalloonTip(int controlId, const std::wstring& text) {
    wxWindow* dialog = RunningDialog();
    // The id is searched only under the running dialog, so a matching id in an outer dialog is
    // ignored. When the control is not found the balloon points at the dialog itself, and with no
    // running dialog nothing is shown.
    wxWindow* control = dialog != nullptr ? wxWindow::FindWindowById(controlId, dialog) : nullptr;
    if (control == nullptr) control = dialog;
    if (control == nullptr) return;
    ShowBalloon(control, text);
}

namespace {

// A balloon under a control, drawn over the dialog (the last child painted), that never
// takes the focus, so typing goes on into the control. It goes with the control's next
// key, its loss of the focus or after a while; one balloon at a time.
class Balloon : public wxWindow {
public:
    // Sizes itself from the multi-line extent of the text in the control's font plus kPadding on
    // each side; text measuring 120 by 30 gives a 132 by 42 window.
    Balloon(wxWindow* control, const wxString& text)
        : wxWindow(wxGetTopLevelParent(control), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
          control_(control), text_(text), timer_(this) {
        SetFont(control->GetFont());
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        wxSize extent = dc.GetMultiLineTextExtent(text_);
        wxSize size(extent.x + 2 * kPadding, extent.y + 2 * kPadding);
        // Below the control, kept inside the dialog's client area.
        wxWindow* dialog = GetParent();
        wxPoint at = dialog->ScreenToClient(control->ClientToScreen(wxPoint(0, control->GetSize().y)));
        wxSize room = dialog->GetClientSize();
        // Clamping keeps the balloon inside the dialog: with 400 of room and a 132-wide balloon an
        // x of 350 becomes 268, and a balloon wider than the room gets x of 0 because max is
        // applied last.
        at.x = std::max(0, std::min(at.x, room.x - size.x));
        at.y = std::max(0, std::min(at.y, room.y - size.y));
        SetSize(wxRect(at, size));
        // wxBG_STYLE_PAINT leaves the whole background to OnPaint, which fills the full client
        // area itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &Balloon::OnPaint, this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Close(); });
        // Handlers sit on the control rather than on the balloon, which is how the balloon can
        // close on the next key without ever taking the focus.
        control_->Bind(wxEVT_KEY_DOWN, &Balloon::OnControlKey, this);
        control_->Bind(wxEVT_KILL_FOCUS, &Balloon::OnControlFocus, this);
        timer_.StartOnce(kTimeoutMs);
    }
    ~Balloon() override {
        // The dialog may destroy the control first.
        if (wxWindow* control = control_.get()) {
            control->Unbind(wxEVT_KEY_DOWN, &Balloon::OnControlKey, this);
            control->Unbind(wxEVT_KILL_FOCUS, &Balloon::OnControlFocus, this);
        }
    }
    void Close() {
        // The timer, a key and a lost focus can each call Close, so closing_ turns every call
        // after the first into a no-op.
        if (closing_) return;
        closing_ = true;
        timer_.Stop();
        // Hiding first makes the balloon vanish at once even if the window is deleted later.
        Hide();
        Destroy();
    }

private:
    static constexpr int kTimeoutMs = 5000;
    static constexpr int kPadding = 6;

    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetPen(wxPen(wxColour(118, 118, 118)));
        dc.SetBrush(wxBrush(wxColour(255, 255, 225)));
        dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
        dc.SetFont(GetFont());
        dc.SetTextForeground(*wxBLACK);
        dc.DrawLabel(text_, wxRect(wxPoint(kPadding, kPadding), GetClientSize() - wxSize(2 * kPadding, 2 * kPadding)));
    }
    void OnControlKey(wxKeyEvent& event) {
        // Skip lets the key still reach the control, so the keystroke that dismisses the balloon
        // is also typed.
        event.Skip();
        Close();
    }
    void OnControlFocus(wxFocusEvent& event) {
        event.Skip();
        Close();
    }

    // A weak reference, so the destructor can tell whether the control still exists before
    // unbinding from it.
    wxWeakRef<wxWindow> control_;
    wxString text_;
    wxTimer timer_;
    bool closing_ = false;
};

// wxWeakRef clears itself when the balloon is destroyed, so a balloon the timer already closed
// reads as null here.
wxWeakRef<Balloon>& CurrentBalloon() {
    static wxWeakRef<Balloon> balloon;
    return balloon;
}

} // namespace

void ShowBalloon(wxWindow* window, const std::wstring& text) {
    if (Balloon* previous = CurrentBalloon().get()) previous->Close();
    // The new window belongs to its wx parent and is destroyed through Close, not deleted by this
    // code.
    auto* balloon = new Balloon(window, Displayed(text));
    CurrentBalloon() = balloon;
    balloon->Show();
    // Refresh and Update paint the balloon right away instead of waiting for a later paint.
    balloon->Refresh();
    balloon->Update();
}

void PushRunningDialog(wxWindow* dialog) { Running().push_back(dialog); }

void PopRunningDialog(wxWindow* dialog) {
    auto& running = Running();
    // Erase-remove drops every entry for this dialog, not only the top one, so popping out of
    // order or after a double push leaves no stale pointer.
    running.erase(std::remove(running.begin(), running.end(), dialog), running.end());
}

wxWindow* RunningDialog() { return Running().empty() ? nullptr : Running().back(); }

} // namespace dialogs
