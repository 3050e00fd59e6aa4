/*
 * Carries out the label library's file operations on category folders and .qzf label files. Each
 * operation follows the same order: name rules, existence, containment in the user root,
 * case-insensitive name clashes, and only then a single file-system step. Failures go through
 * Message to the Feedback given to the constructor and return an empty LibraryResult or nullopt.
 * Successful renames, moves and deletes are passed to LibraryDocuments when one was given, and the
 * returned change tells the caller whether to update one item or rebuild the tree.
 */
#include "designer/library/LabelLibrary.h"

#include <system_error>
#include <vector>

#include "base/FileUtil.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/library/LibraryNames.h"

namespace library {
namespace fs = std::filesystem;
using namespace library_message;

namespace {

std::wstring Wide(const fs::path& path) { return korvex::PathToWide(path); }

// Only the first %s is replaced, and a format without one comes back unchanged. For example,
// kAskDeleteLabel with "y" gives the question the delete test expects.
std::wstring WithName(const wchar_t* format, const std::wstring& name) {
    std::wstring text = format;
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, name);
    return text;
}

// symlink_status makes a dangling link count as existing. The error_code overload turns an
// unreadable path into false instead of an exception.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

LabelLibrary::LabelLibrary(fs::path filesFolder, fs::path userRoot, dialogs::Feedback& feedback,
                           LibraryDocuments* documents)
    : filesFolder_(std::move(filesFolder)), userRoot_(std::move(userRoot)), feedback_(feedback),
      documents_(documents) {}

void LabelLibrary::Message(const std::wstring& text) { dialogs::ShowMessage(feedback_, text); }

// The test is on the entry's parent folder, not the entry itself. A link sitting inside the tree
// therefore counts, while an entry reached through such a link does not, as
// CategoryDeleteLeavesALinkedOutsideFolderAlone shows.
bool LabelLibrary::IsInUserTree(const fs::path& path) const {
    if (path.lexically_normal() == userRoot_.lexically_normal()) return true;
    return IsInside(userRoot_, path.parent_path());
}

LibraryResult LabelLibrary::Rename(const fs::path& path, bool isLabel, const std::wstring& text) {
    // Empty text is a cancelled edit: nothing is shown.
    if (text.empty()) return {};
    if (!IsAcceptableName(text)) {
        Message(kForbiddenNameMessage);
        return {};
    }
    if (path.empty()) {
        Message(kNoPath);
        return {};
    }
    if (!Exists(path)) {
        // Yes returns RemoveItem with an empty path so the caller drops the stale item; No leaves
        // everything as it was.
        if (feedback_.MessageBox(kPathMissing, dialogs::MessageButtons::YesNo, dialogs::MessageIcon::Question) ==
            dialogs::kAnswerYes)
            return {LibraryChange::RemoveItem, {}};
        return {};
    }
    if (path.lexically_normal() == userRoot_.lexically_normal() || !IsInUserTree(path)) {
        Message(kRenameFailed);
        return {};
    }
    const fs::path parent = path.parent_path();
    // A label's text gets ".qzf" appended. Typing the unchanged name also reports the name as
    // taken, because the file's own entry matches.
    const std::wstring name = isLabel ? text + L".qzf" : text;
    if (NameTakenIgnoringCase(parent, name)) {
        Message(isLabel ? kLabelNameTaken : kCategoryNameTaken);
        return {};
    }
    const fs::path target = parent / korvex::WideToPath(name);
    if (!MoveNoReplace(path, target)) {
        Message(kRenameFailed);
        return {};
    }
    // Documents are told only after the move succeeded, using full paths so they can match by
    // prefix.
    if (documents_) documents_->FollowRename(Wide(path), Wide(target));
    // A renamed label changes only its own item. A renamed category changes every path below it,
    // so the tree is rebuilt.
    return {isLabel ? LibraryChange::Renamed : LibraryChange::Rebuild, target};
}

LibraryResult LabelLibrary::Move(const fs::path& path, const fs::path& targetFolder) {
    // An empty path or the root itself returns None without a message.
    if (path.empty() || path.lexically_normal() == userRoot_.lexically_normal()) return {};
    if (!IsInUserTree(path) || !IsInside(userRoot_, targetFolder)) {
        Message(kMoveFailed);
        return {};
    }
    // A category never goes into itself or below itself.
    std::error_code error;
    // symlink_status means a link to a folder is not treated as a category here. IsInside also
    // matches the folder itself, which covers the "into itself" case.
    if (fs::is_directory(fs::symlink_status(path, error)) && IsInside(path, targetFolder)) {
        Message(kMoveFailed);
        return {};
    }
    const fs::path target = targetFolder / path.filename();
    // Moving an item into the folder it is already in finds its own name and reports
    // kMoveNameTaken.
    if (NameTakenIgnoringCase(targetFolder, Wide(path.filename()))) {
        Message(kMoveNameTaken);
        return {};
    }
    if (!MoveNoReplace(path, target)) {
        Message(kMoveFailed);
        return {};
    }
    if (documents_) documents_->FollowRename(Wide(path), Wide(target));
    return {LibraryChange::Rebuild, target};
}

LibraryResult LabelLibrary::Delete(const fs::path& path, bool isLabel, const std::wstring& text) {
    // The question comes before any check, so even a path that no longer exists is asked about
    // first.
    const std::wstring question = WithName(isLabel ? kAskDeleteLabel : kAskDeleteCategory, text);
    if (feedback_.MessageBox(question, dialogs::MessageButtons::YesNo, dialogs::MessageIcon::Question) !=
        dialogs::kAnswerYes)
        return {};
    // A path that is empty or already gone still answers Rebuild, so the tree drops the stale
    // item.
    if (path.empty() || !Exists(path)) return {LibraryChange::Rebuild, {}};
    if (!IsInUserTree(path)) {
        Message(isLabel ? kDeleteLabelFailed : kDeleteCategoryFailed);
        return {};
    }
    if (isLabel) {
        std::error_code error;
        if (!fs::remove(path, error)) {
            Message(kDeleteLabelFailed);
            return {};
        }
        if (documents_) documents_->FollowDelete(Wide(path));
        return {LibraryChange::Rebuild, {}};
    }
    const bool deleted = korvex::DeleteTree(Wide(path).c_str());
    if (documents_) documents_->FollowDelete(Wide(path));
    // What was deleted before a failure stays deleted, so the tree is rebuilt either way.
    if (!deleted) Message(kDeleteCategoryFailed);
    return {LibraryChange::Rebuild, {}};
}

std::optional<fs::path> LabelLibrary::NewCategory(const fs::path& parentFolder) {
    // A missing parent is made in two steps: first the whole files-folder chain, then the parent
    // with a single create_directory. The parent must therefore sit directly in an existing
    // folder, as the user root does after being deleted.
    if (parentFolder.empty()) return std::nullopt;
    std::error_code error;
    if (!fs::is_directory(parentFolder, error)) {
        if (!korvex::CreateDirectoryChain(Wide(filesFolder_).c_str())) {
            Message(kNoFilesFolder);
            return std::nullopt;
        }
        if (!fs::create_directory(parentFolder, error)) {
            Message(kNoParentFolder);
            return std::nullopt;
        }
    }
    if (!IsInside(userRoot_, parentFolder)) {
        Message(kNewCategoryFailed);
        return std::nullopt;
    }
    const std::wstring name = UniqueFolderName(parentFolder, kNewCategoryName);
    // An empty unique name gives nullopt without a message.
    if (name.empty()) return std::nullopt;
    const fs::path folder = parentFolder / korvex::WideToPath(name);
    if (!fs::create_directory(folder, error) || error) {
        Message(kNewCategoryFailed);
        return std::nullopt;
    }
    return folder;
}

bool LabelLibrary::Copy(const fs::path& source, const fs::path& category, bool fromPresets,
                        const CopyNameChooser& chooseName) {
    std::error_code error;
    if (!IsInside(userRoot_, category)) {
        Message(fromPresets ? kCopyNoFolder : kCopyFailed);
        return false;
    }
    if (fromPresets && !fs::is_directory(category, error)) {
        // A file of the category's name is kept: it is the user's, not ours to delete.
        if (Exists(category) || !korvex::CreateDirectoryChain(Wide(category).c_str())) {
            Message(kCopyNoFolder);
            return false;
        }
    }
    const std::wstring fileName = Wide(source.filename());
    fs::path target = category / source.filename();
    if (NameTakenIgnoringCase(category, fileName)) {
        // A null chooser counts as a cancel: false, with no message.
        const std::optional<fs::path> chosen = chooseName ? chooseName(category, fileName) : std::nullopt;
        if (!chosen) return false;
        target = *chosen;
        // The chosen path must lie directly in the category and must not exist yet. For example, a
        // name outside the category is refused with kCopyFailed.
        if (target.parent_path() != category || Exists(target)) {
            Message(kCopyFailed);
            return false;
        }
    }
    // The source must be a readable label file; a file that is not one fails here with
    // kCopyFailed.
    if (!korvex::CopyLabelWithNewGuid(Wide(source), Wide(target))) {
        Message(kCopyFailed);
        return false;
    }
    return true;
}

// The texts are separated by '>' with nothing before the first or after the last; an empty list
// gives an empty string.
std::wstring JoinDisplayPath(const std::vector<std::wstring>& texts) {
    std::wstring joined;
    for (const std::wstring& text : texts) {
        if (!joined.empty()) joined += L'>';
        joined += text;
    }
    return joined;
}

} // namespace library
