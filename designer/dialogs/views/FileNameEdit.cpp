/*
 * Connects the file-name rules to FilteringEdit. Typed characters are judged one at a time. Pasted
 * text is filtered as a change from empty text, so the whole paste counts as new input. Each
 * refusal shows the file-name balloon at this control's id.
 */
#include "designer/dialogs/views/FileNameEdit.h"

#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/FileNameRules.h"

CFileNameEdit::CFileNameEdit(wxWindow* parent, wxWindowID id) : FilteringEdit(parent, id) {}

bool CFileNameEdit::AcceptsTypedChar(wchar_t c) const { return dialogs::FileNameAcceptsTypedChar(c); }

dialogs::FilteredText CFileNameEdit::FilterChange(const std::wstring& before, const std::wstring& after) const {
    return dialogs::FilterFileNameChange(before, after);
}

std::wstring CFileNameEdit::FilterPasted(const std::wstring& text, bool& dropped) const {
    dialogs::FilteredText filtered = dialogs::FilterFileNameChange(L"", text);
    dropped = filtered.dropped;
    return filtered.text;
}

void CFileNameEdit::Refused() { dialogs::CurrentFeedback().BalloonTip(GetId(), dialogs::kFileNameBalloon); }
