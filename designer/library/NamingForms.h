#pragma once
// Form models of the label naming dialogs: the category picker CClassTreeLocal, the save
// dialog CLabelEditor and the copy-name dialog CCopyDlg. Each validates on OK through the
// Feedback hook; a typed or pasted name never leaves its category folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"
#include "designer/library/LabelTree.h"

namespace library {

// The naming dialogs' controls: the class tree, and the label editor's category.
namespace naming_ids {
enum ControlId : int {
    kIdTree = 1000,
    kIdCategoryEdit = 1001,
    kIdChooseButton = 1002,
};
} // namespace naming_ids

inline constexpr const wchar_t* kUserRootText = L"我的标签";
inline constexpr const wchar_t* kPresetRootText = L"预制标签";

namespace naming_message {
inline constexpr const wchar_t* kChooseCategory = L"请选择所属分类！";
inline constexpr const wchar_t* kEnterName = L"请输入名称！";
inline constexpr const wchar_t* kNameTaken = L"名称重复！";
inline constexpr const wchar_t* kEnterLabelName = L"请输入标签名称！";
inline constexpr const wchar_t* kLabelNameTaken = L"标签名称重复！";
} // namespace naming_message

// Control ids the balloons point at.
inline constexpr int kLabelNameEditId = 1003;
inline constexpr int kCopyNameEditId = 1005;

// The category a new label goes to when the my-labels pane's New label asked for one.
struct PendingCategory {
    std::filesystem::path folder;
    std::wstring display;
};

// CClassTreeLocal: the user's categories under the root item "我的标签".
class CategoryPickerForm {
public:
    // start: the path the caller starts from; with skip the folder equal to start is not
    // listed, nor anything below it (a category cannot move into itself).
    CategoryPickerForm(std::filesystem::path userRoot, std::filesystem::path start, bool skip);

    const std::filesystem::path& UserRoot() const { return userRoot_; }
    const std::vector<LabelTreeNode>& Categories() const { return categories_; }
    void Fill();

    // OK with the selected item: its texts from the root down and its path (nothing when
    // no item is selected).
    struct Selection {
        std::vector<std::wstring> texts;
        std::filesystem::path path;
    };
    bool Accept(const std::optional<Selection>& selected, dialogs::Feedback& feedback);

    // After OK.
    std::filesystem::path path;
    std::wstring displayPath;

private:
    std::filesystem::path userRoot_;
    std::filesystem::path start_;
    bool skip_;
    std::vector<LabelTreeNode> categories_;
};

// CLabelEditor: the category and name of a label saved for the first time.
class LabelEditorForm {
public:
    // The pending category is taken when its folder still exists, else the user root.
    LabelEditorForm(std::filesystem::path userRoot, const PendingCategory& pending);

    void ChooseCategory(const std::filesystem::path& folder, const std::wstring& display);
    bool Accept(const std::wstring& editText, dialogs::Feedback& feedback);

    std::filesystem::path categoryPath;
    std::wstring categoryDisplay;
    std::wstring name = L"新建标签";
    // After OK: categoryPath / (name + ".qzf").
    std::filesystem::path resultPath;

private:
    std::filesystem::path userRoot_;
};

// CCopyDlg: another name for a copy whose name is taken in the target category.
class CopyNameForm {
public:
    CopyNameForm(std::filesystem::path targetFolder, std::wstring sourceFileName);

    // The source name without its extension (empty when its only '.' comes first).
    std::wstring InitialText() const;
    bool Accept(const std::wstring& editText, dialogs::Feedback& feedback);

    std::filesystem::path resultPath;

private:
    std::filesystem::path targetFolder_;
    std::wstring sourceFileName_;
};

} // namespace library
