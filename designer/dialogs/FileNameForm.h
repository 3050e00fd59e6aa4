#pragma once
// The form of the name prompt CFileNameDlg: a suggested name in, a new name out that is
// not empty, holds no character a file name may not hold and is not in use.

#include <set>
#include <string>

#include "designer/dialogs/Feedback.h"

namespace dialogs {

extern const wchar_t kNameEmpty[];
extern const wchar_t kNameTaken[];

class FileNameForm {
public:
    // The suggestion shown on opening; empty by default. After an accepted OK the name.
    std::wstring name;
    // Names in use, compared exactly (letter case and spaces count).
    std::set<std::wstring> namesInUse;

    // OK with the edit's text: refusals are balloon tips on the name edit and leave the
    // dialog open. The text is taken untrimmed; a name of spaces only is accepted.
    bool Accept(const std::wstring& editText, Feedback& feedback);
};

} // namespace dialogs
