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
    // Text can reach the edit past its filters; a name that cannot be a file name is
    // never taken, not even into the name member.
    if (!IsAcceptableFileName(editText)) {
        feedback.BalloonTip(kIdNameEdit, kFileNameBalloon);
        return false;
    }
    name = editText;
    if (namesInUse.count(name) != 0) {
        feedback.BalloonTip(kIdNameEdit, kNameTaken);
        return false;
    }
    return true;
}

} // namespace dialogs
