#pragma once
// A single-line edit that filters what reaches it: typed characters one by one, pasted
// text as a whole, and text that arrives without key presses (an input method commits
// text without character events) by the change it makes.

#include <wx/textctrl.h>

#include <string>

#include "designer/dialogs/TextChange.h"

namespace dialogs {

class FilteringEdit : public wxTextCtrl {
public:
    FilteringEdit(wxWindow* parent, wxWindowID id, long style = 0);

    // Sets the text without filtering it.
    void ShowText(const std::wstring& text);

protected:
    // A typed printable character: true lets the edit insert it.
    virtual bool AcceptsTypedChar(wchar_t c) const = 0;
    // The text after a change that came without keys, filtered against the text before.
    virtual FilteredText FilterChange(const std::wstring& before, const std::wstring& after) const = 0;
    // Pasted text as the edit inserts it (the default keeps it as it is).
    virtual std::wstring FilterPasted(const std::wstring& text, bool& dropped) const;
    // Something typed, pasted or committed was dropped.
    virtual void Refused() {}
    // The text changed (the view's form model keeps its copy in step here).
    virtual void TextChanged(const std::wstring& text) {}

private:
    void OnChar(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void OnText(wxCommandEvent& event);

    std::wstring lastText_;
    bool selfChange_ = false;
};

} // namespace dialogs
