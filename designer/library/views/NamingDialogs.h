#pragma once
// The label naming dialogs: the category picker CClassTreeLocal, the save dialog
// CLabelEditor and the copy-name dialog CCopyDlg. Built on the caller's stack, run
// modally; the caller reads the results from Form() after wxID_OK.

#include <filesystem>
#include <map>

#include "designer/dialogs/views/DialogBase.h"
#include "designer/library/NamingForms.h"

class wxTreeCtrl;
class wxTreeEvent;
class wxTextCtrl;
class CFileNameEdit;

// "请选择所属类别": the user's categories under "我的标签".
class CClassTreeLocal : public dialogs::DialogBase {
public:
    // start: the path the caller starts from; skip leaves that category and everything
    // below it out (moving a category).
    CClassTreeLocal(const std::filesystem::path& userRoot, const std::filesystem::path& start, bool skip,
                    wxWindow* parent);

    library::CategoryPickerForm& Form() { return form_; }
    wxTreeCtrl* Tree() const { return tree_; }

private:
    bool AcceptForm() override;
    void FillCategoryTree();
    void OnActivated(wxTreeEvent& event);

    library::CategoryPickerForm form_;
    wxTreeCtrl* tree_ = nullptr;
    std::map<void*, std::filesystem::path> paths_;
};

// "保存标签": the category and name of a label saved for the first time.
class CLabelEditor : public dialogs::DialogBase {
public:
    CLabelEditor(const std::filesystem::path& userRoot, const library::PendingCategory& pending, wxWindow* parent);

    library::LabelEditorForm& Form() { return form_; }
    int ShowModal() override;

private:
    bool AcceptForm() override;
    void ChooseCategory();

    library::LabelEditorForm form_;
    std::filesystem::path userRoot_;
    wxTextCtrl* category_ = nullptr;
    CFileNameEdit* name_ = nullptr;
};

// "复制标签": another name for a copy whose name is taken. No Cancel button: closing the
// dialog or Escape cancels.
class CCopyDlg : public dialogs::DialogBase {
public:
    CCopyDlg(const std::filesystem::path& targetFolder, const std::wstring& sourceFileName, wxWindow* parent);

    library::CopyNameForm& Form() { return form_; }
    int ShowModal() override;

private:
    bool AcceptForm() override;

    library::CopyNameForm form_;
    CFileNameEdit* name_ = nullptr;
};
