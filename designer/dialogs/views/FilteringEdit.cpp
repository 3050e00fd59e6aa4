/*
 * Installs three filters on the control. wxEVT_CHAR screens keystrokes before they are inserted.
 * wxEVT_TEXT_PASTE replaces the native paste with filtered clipboard text. wxEVT_TEXT compares
 * each change with lastText_ and rewrites the text when the filter alters it. Both rewrites go
 * through ShowText, which also keeps lastText_ and TextChanged in step.
 */
#include "designer/dialogs/views/FilteringEdit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "designer/dialogs/views/WxText.h"

namespace dialogs {

FilteringEdit::FilteringEdit(wxWindow* parent, wxWindowID id, long style)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style) {
    Bind(wxEVT_CHAR, &FilteringEdit::OnChar, this);
    Bind(wxEVT_TEXT_PASTE, &FilteringEdit::OnPaste, this);
    Bind(wxEVT_TEXT, &FilteringEdit::OnText, this);
}

void FilteringEdit::ShowText(const std::wstring& text) {
    // While selfChange_ is set, OnText ignores any text event this write raises, so text set here
    // is never filtered again.
    selfChange_ = true;
    ChangeValue(ToWx(text));
    selfChange_ = false;
    lastText_ = text;
    TextChanged(text);
}

std::wstring FilteringEdit::FilterPasted(const std::wstring& text, bool& dropped) const {
    dropped = false;
    return text;
}

void FilteringEdit::OnChar(wxKeyEvent& event) {
    int code = event.GetKeyCode();
    wxChar c = event.GetUnicodeKey();
    // Navigation and Delete are keys, not characters; editing keys arrive below 32.
    if (c == WXK_NONE || code == WXK_DELETE || code >= WXK_START || event.AltDown()) {
        event.Skip();
        return;
    }
    if (!AcceptsTypedChar(static_cast<wchar_t>(c))) {
        Refused();
        // Returning without Skip drops the character, and the edit never sees it.
        return;
    }
    event.Skip();
}

// The event is never skipped, so the control's own paste does not run. A failed clipboard read
// therefore pastes nothing.
void FilteringEdit::OnPaste(wxClipboardTextEvent&) {
    wxTextDataObject data;
    {
        wxClipboardLocker locker;
        if (!locker || !wxTheClipboard->GetData(data)) return;
    }
    bool dropped = false;
    std::wstring pasted = FilterPasted(FromWx(data.GetText()), dropped);
    long from = 0, to = 0;
    GetSelection(&from, &to);
    std::wstring text = FromWx(GetValue());
    // Clamping keeps replace in range. For example, with text "abc", selection 1..3 and pasted
    // "x", the result is "ax" with the caret at 2.
    size_t start = std::min(static_cast<size_t>(from), text.size());
    size_t end = std::min(static_cast<size_t>(to), text.size());
    text.replace(start, end - start, pasted);
    ShowText(text);
    SetInsertionPoint(static_cast<long>(start + pasted.size()));
    if (dropped) Refused();
}

void FilteringEdit::OnText(wxCommandEvent& event) {
    event.Skip();
    if (selfChange_) return;
    std::wstring after = FromWx(GetValue());
    FilteredText filtered = FilterChange(lastText_, after);
    if (filtered.text != after) {
        ShowText(filtered.text);
        SetInsertionPoint(static_cast<long>(filtered.caret));
    } else {
        // lastText_ advances here only for accepted text; in the other branch, ShowText has
        // already set it.
        lastText_ = after;
        TextChanged(after);
    }
    if (filtered.dropped) Refused();
}

} // namespace dialogs
