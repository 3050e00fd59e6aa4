#pragma once
// What the label library panes do to the file system: rename, move, delete, new category,
// copy. Each operation reports through the dialogs' Feedback hook and tells open documents
// what happened to their files. Nothing outside the user root is written or deleted.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"

namespace library {

namespace library_message {
inline constexpr const wchar_t* kCopyNoFolder = L"复制失败：无法创建目录";
inline constexpr const wchar_t* kCopyFailed = L"复制失败！";
inline constexpr const wchar_t* kNoPath = L"无法获取类别所在路径";
inline constexpr const wchar_t* kNoParentPath = L"无法获取上级类别所在路径";
inline constexpr const wchar_t* kPathMissing = L"选中项目对应的路径不存在,是否将该项从列表中删除？";
inline constexpr const wchar_t* kLabelNameTaken = L"标签名称重复";
inline constexpr const wchar_t* kCategoryNameTaken = L"类别名称重复";
inline constexpr const wchar_t* kRenameFailed = L"重命名失败！";
inline constexpr const wchar_t* kAskDeleteLabel = L"您确定要删除标签“%s”吗？";
inline constexpr const wchar_t* kDeleteLabelFailed = L"删除标签失败！";
inline constexpr const wchar_t* kAskDeleteCategory = L"您确定要删除类别“%s”及其子类别和标签吗？";
inline constexpr const wchar_t* kDeleteCategoryFailed = L"删除类别失败！";
inline constexpr const wchar_t* kMoveNameTaken = L"移动失败：目标类别下存在同名标签！";
inline constexpr const wchar_t* kMoveFailed = L"移动失败！";
inline constexpr const wchar_t* kNoFilesFolder = L"根目录不存在！";
inline constexpr const wchar_t* kNoParentFolder = L"上级类别目录不存在！";
inline constexpr const wchar_t* kNewCategoryFailed = L"创建类别目录失败！";
inline constexpr const wchar_t* kNewCategoryName = L"新建类别";
} // namespace library_message

// The open documents, told when the library moves or deletes their files.
class LibraryDocuments {
public:
    virtual ~LibraryDocuments() = default;
    // oldPath (a label file or a category folder) is now newPath.
    virtual void FollowRename(const std::wstring& oldPath, const std::wstring& newPath) = 0;
    // path (a label file or a category folder) was deleted.
    virtual void FollowDelete(const std::wstring& path) = 0;
};

// The feedback hook installed at the moment of each call (the window form in the program,
// a recorder in tests).
class InstalledFeedback final : public dialogs::Feedback {
public:
    int MessageBox(const std::wstring& text, dialogs::MessageButtons buttons, dialogs::MessageIcon icon) override {
        return dialogs::CurrentFeedback().MessageBox(text, buttons, icon);
    }
    void BalloonTip(int controlId, const std::wstring& text) override {
        dialogs::CurrentFeedback().BalloonTip(controlId, text);
    }
};

// The outcome for the tree.
enum class LibraryChange {
    None,        // nothing changed
    Renamed,     // the item now has newPath and the typed text
    RemoveItem,  // the user asked to drop an item whose path vanished
    Rebuild,     // rebuild the tree from the folders
};

struct LibraryResult {
    LibraryChange change = LibraryChange::None;
    std::filesystem::path newPath;
};

class LabelLibrary {
public:
    // filesFolder holds userRoot; userRoot is the only tree written to.
    LabelLibrary(std::filesystem::path filesFolder, std::filesystem::path userRoot, dialogs::Feedback& feedback,
                 LibraryDocuments* documents);

    const std::filesystem::path& UserRoot() const { return userRoot_; }

    // The end of an in-place edit of the item at path (a label or a category). An empty
    // path is an item that has none; cancelled or empty text does nothing.
    LibraryResult Rename(const std::filesystem::path& path, bool isLabel, const std::wstring& text);
    // Moves a label or category into targetFolder, keeping its name.
    LibraryResult Move(const std::filesystem::path& path, const std::filesystem::path& targetFolder);
    // Asks first; text is the item's text for the question.
    LibraryResult Delete(const std::filesystem::path& path, bool isLabel, const std::wstring& text);
    // A new folder "新建类别" (or a numbered variant) in parentFolder; nothing on failure.
    std::optional<std::filesystem::path> NewCategory(const std::filesystem::path& parentFolder);
    // Copies a label with a new identity into category. fromPresets: the category folder is
    // made when missing. chooseName is asked for the target when the name is taken (the
    // copy-name dialog); nothing cancels.
    using CopyNameChooser = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& category,
                                                                               const std::wstring& fileName)>;
    bool Copy(const std::filesystem::path& source, const std::filesystem::path& category, bool fromPresets,
              const CopyNameChooser& chooseName);

private:
    // path is the user root or an entry of a folder inside it.
    bool IsInUserTree(const std::filesystem::path& path) const;
    void Message(const std::wstring& text);

    std::filesystem::path filesFolder_;
    std::filesystem::path userRoot_;
    dialogs::Feedback& feedback_;
    LibraryDocuments* documents_;
};

// "我的标签>A>B" from the item texts from the root down.
std::wstring JoinDisplayPath(const std::vector<std::wstring>& texts);

} // namespace library
