/*
 * Decides which characters a file-bound name may hold: ten refused punctuation characters are
 * never allowed, and control characters pass only as typed editing keys.
 */
#include "designer/dialogs/FileNameRules.h"

namespace dialogs {

const wchar_t kFileNameBalloon[] = L"文件名不能包含任何下列字符:\r\n\\ / : * ? \" < > |";

namespace {

bool IsControlChar(wchar_t c) { return (c >= 0 && c < 32) || c == 0x7F; }

} // namespace

bool IsRefusedFileNameChar(wchar_t c) {
    switch (c) {
    case L'"':
    case L'*':
    case L'.':
    case L'/':
    case L':':
    case L'<':
    case L'>':
    case L'?':
    case L'\\':
    case L'|':
        return true;
    default:
        return false;
    }
}

bool FileNameAcceptsTypedChar(wchar_t c) { return IsControlChar(c) || !IsRefusedFileNameChar(c); }

FilteredText FilterFileNameChange(std::wstring_view before, std::wstring_view after) {
    return FilterInserted(before, after, [](wchar_t c) { return !IsRefusedFileNameChar(c) && !IsControlChar(c); });
}

// An empty name passes here; FileNameForm::Accept refuses it before calling this.
bool IsAcceptableFileName(std::wstring_view name) {
    for (wchar_t c : name) {
        if (IsRefusedFileNameChar(c) || IsControlChar(c)) return false;
    }
    return true;
}

} // namespace dialogs
