#pragma once
// The one way the program shows a message box: the toolkit's own box is sized for its text
// alone, so a short message left the window manager too narrow a title bar for the caption
// ("ZV… cal"). This box is made wide enough for its caption and the title bar's buttons,
// and its buttons read "确定", "取消", "是", "否" whatever the locale.

#include <wx/string.h>

class wxWindow;

namespace dialogs {

// As wxMessageBox: style takes wxOK, wxYES_NO, wxCANCEL and an icon; returns wxOK, wxYES,
// wxNO or wxCANCEL. Without an icon, a question shows the question sign and a message the
// information sign. A box closed without a button (its title-bar button, Escape) returns
// wxCANCEL, also where it has no 取消 button.
int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent = nullptr);

// The width a window needs for its caption in the title bar, with the bar's buttons, as the
// window measures text.
int CaptionWidth(const wxWindow* window, const wxString& caption);

} // namespace dialogs
