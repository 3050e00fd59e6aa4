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
    TextChange change = DiffTexts(before, after);
    FilteredText result;
    result.text = std::wstring(before.substr(0, change.start));
    for (wchar_t c : change.inserted) {
        if (IsRefusedFileNameChar(c) || IsControlChar(c))
            result.dropped = true;
        else
            result.text += c;
    }
    result.caret = result.text.size();
    result.text += before.substr(change.start + change.removed);
    return result;
}

bool IsAcceptableFileName(std::wstring_view name) {
    for (wchar_t c : name) {
        if (IsRefusedFileNameChar(c) || IsControlChar(c)) return false;
    }
    return true;
}

} // namespace dialogs
