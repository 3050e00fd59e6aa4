/*
 * Holds the state behind three naming dialogs and checks their OK buttons. CategoryPickerForm
 * lists the user's folders through FillCategoryTree and keeps the chosen path and display text.
 * LabelEditorForm and CopyNameForm check a typed name in a fixed order: empty, then forbidden
 * characters, then taken with ".qzf" appended. They report the first failure through Feedback.
 * Result fields are written only when Accept returns true.
 */
#include "designer/library/NamingForms.h"

#include <system_error>

#include "base/FileUtil.h"
#include "designer/library/LabelLibrary.h"
#include "designer/library/LibraryNames.h"

namespace library {
namespace fs = std::filesystem;
using namespace naming_message;

CategoryPickerForm::CategoryPickerForm(fs::path userRoot, fs::path start, bool skip)
    : userRoot_(std::move(userRoot)), start_(std::move(start)), skip_(skip) {}

// With skip_ unset, an empty skip path is passed, so no folder is left out.
void CategoryPickerForm::Fill() { categories_ = FillCategoryTree(userRoot_, skip_ ? start_ : fs::path{}); }

bool CategoryPickerForm::Accept(const std::optional<Selection>& selected, dialogs::Feedback& feedback) {
    if (!selected) {
        dialogs::ShowMessage(feedback, kChooseCategory);
        return false;
    }
    // A selection without a path is refused without any message.
    if (selected->path.empty()) return false;
    path = selected->path;
    displayPath = JoinDisplayPath(selected->texts);
    return true;
}

LabelEditorForm::LabelEditorForm(fs::path userRoot, const PendingCategory& pending) : userRoot_(std::move(userRoot)) {
    std::error_code error;
    // An empty or vanished pending folder falls back to the user root under its root text.
    if (!pending.folder.empty() && fs::is_directory(pending.folder, error)) {
        categoryPath = pending.folder;
        categoryDisplay = pending.display;
    } else {
        categoryPath = userRoot_;
        categoryDisplay = kUserRootText;
    }
}

void LabelEditorForm::ChooseCategory(const fs::path& folder, const std::wstring& display) {
    categoryPath = folder;
    categoryDisplay = display;
}

bool LabelEditorForm::Accept(const std::wstring& editText, dialogs::Feedback& feedback) {
    if (editText.empty()) {
        dialogs::ShowMessage(feedback, kEnterName);
        return false;
    }
    if (!IsAcceptableName(editText)) {
        dialogs::ShowMessage(feedback, kForbiddenNameMessage);
        return false;
    }
    const std::wstring fileName = editText + L".qzf";
    // The match ignores case, so "TAKEN" is refused when taken.qzf exists.
    if (NameTakenIgnoringCase(categoryPath, fileName)) {
        dialogs::ShowMessage(feedback, kNameTaken);
        return false;
    }
    name = editText;
    resultPath = categoryPath / korvex::WideToPath(fileName);
    return true;
}

CopyNameForm::CopyNameForm(fs::path targetFolder, std::wstring sourceFileName)
    : targetFolder_(std::move(targetFolder)), sourceFileName_(std::move(sourceFileName)) {}

std::wstring CopyNameForm::InitialText() const {
    const size_t dot = sourceFileName_.rfind(L'.');
    // Cuts at the last dot: "a.b.qzf" gives "a.b", and ".qzf" gives an empty text.
    return dot == std::wstring::npos ? sourceFileName_ : sourceFileName_.substr(0, dot);
}

bool CopyNameForm::Accept(const std::wstring& editText, dialogs::Feedback& feedback) {
    if (editText.empty()) {
        // This dialog points a balloon at its name edit instead of showing a message box.
        feedback.BalloonTip(kCopyNameEditId, kEnterLabelName);
        return false;
    }
    if (!IsAcceptableName(editText)) {
        feedback.BalloonTip(kCopyNameEditId, kForbiddenNameMessage);
        return false;
    }
    const std::wstring fileName = editText + L".qzf";
    if (NameTakenIgnoringCase(targetFolder_, fileName)) {
        feedback.BalloonTip(kCopyNameEditId, kLabelNameTaken);
        return false;
    }
    resultPath = targetFolder_ / korvex::WideToPath(fileName);
    return true;
}

} // namespace library
