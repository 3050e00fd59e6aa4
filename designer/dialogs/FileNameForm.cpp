#include "designer/dialogs/FileNameForm.h"

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/FileNameRules.h"

namespace dialogs {

const wchar_t kNameEmpty[] = L"名称不能为空！";
const wchar_t kNameTaken[] = L"名称已存在！";

bool FileNameForm::Accept(const std::wstring& editText, Feedback& feedback) {
    if (editText.empty()) {
        feedback.BalloonTip(kIdNameEdit, kNameEmpty);
        return false;
    }
    name = editText;
    // Pasted text can hold what the edit refuses as typed; the name becomes a file name.
    if (!IsAcceptableFileName(name)) {
        feedback.BalloonTip(kIdNameEdit, kFileNameBalloon);
        return false;
    }
    if (namesInUse.count(name) != 0) {
        feedback.BalloonTip(kIdNameEdit, kNameTaken);
        return false;
    }
    return true;
}

} // namespace dialogs
