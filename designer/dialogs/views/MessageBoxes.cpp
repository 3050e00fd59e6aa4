#include "designer/dialogs/views/MessageBoxes.h"

#include <wx/msgdlg.h>

// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "designer/dialogs/TextWrap.h"

namespace dialogs {
namespace {

// The style with an icon kind: the toolkit's box takes a missing kind (or wxICON_NONE) for
// an error and draws the red sign. A question shows the question sign, anything else the
// information sign.
long WithIconKind(long style) {
    const long kinds = wxICON_INFORMATION | wxICON_WARNING | wxICON_ERROR | wxICON_QUESTION;
    if (style & kinds) return style & ~wxICON_NONE;
    return (style & ~wxICON_NONE) | ((style & wxYES_NO) ? wxICON_QUESTION : wxICON_INFORMATION);
}

class CaptionedMessageBox : public wxGenericMessageDialog {
public:
    CaptionedMessageBox(wxWindow* parent, const wxString& text, const wxString& caption, long style)
        : wxGenericMessageDialog(parent, text, caption, WithIconKind(style)) {
        // The buttons in Chinese whatever the locale, with the keys of the toolkit's own.
        SetYesNoCancelLabels(wxString::FromUTF8("是(&Y)"), wxString::FromUTF8("否(&N)"), wxString::FromUTF8("取消"));
        SetOKCancelLabels(wxString::FromUTF8("确定"), wxString::FromUTF8("取消"));
        // A question of Yes and No closed by its title-bar button answers neither (the
        // toolkit ends it as cancelled); Escape does the same, where the toolkit ignores it.
        if ((style & wxYES_NO) && !(style & wxCANCEL)) Bind(wxEVT_CHAR_HOOK, &CaptionedMessageBox::OnCharHook, this);
    }

protected:
    // Called while the box lays itself out, below its text: the caption's width goes there.
    void AddMessageDialogCheckBox(wxSizer* sizer) override { sizer->Add(CaptionWidth(this, GetTitle()), 0); }

private:
    void OnCharHook(wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
            EndModal(wxID_CANCEL);
            return;
        }
        event.Skip();
    }
};

// The text in lines that fit a box of at most seventy average characters, and of the screen:
// the box itself wraps only at blanks, which Chinese text lacks.
wxString Wrapped(const wxString& text, wxWindow* parent) {
    wxScreenDC dc;
    dc.SetFont(parent != nullptr ? parent->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int index = parent != nullptr ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const int screen = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea().width;
    const int width = std::min(70 * dc.GetCharWidth(), screen / 2);
    return wxString(WrapText(text.ToStdWstring(), width,
                             [&dc](const std::wstring& line) { return dc.GetTextExtent(wxString(line)).x; }));
}

} // namespace

int CaptionWidth(const wxWindow* window, const wxString& caption) {
    // Title bars draw their caption in a bold face; their buttons (menu, minimise,
    // maximise, close) are about a line high and wide each.
    const wxFont bold = window->GetFont().Bold();
    int width = 0, height = 0;
    window->GetTextExtent(caption, &width, &height, nullptr, nullptr, &bold);
    const int line = window->GetCharHeight();
    return width + 6 * line;
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
    CaptionedMessageBox box(parent, Wrapped(text, parent), caption, style);
    switch (box.ShowModal()) {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    default:
        return wxCANCEL;
    }
}

} // namespace dialogs
