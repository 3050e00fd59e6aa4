/*
 * Checks and picks names in library folders. IsAcceptableName judges text alone,
 * NameTakenIgnoringCase looks on disk for an exact or case-folded match, and Unique feeds it
 * numbered candidates until one is free. MoveNoReplace renames without replacing, and IsInside
 * compares resolved paths component by component.
 */
#include "designer/library/LibraryNames.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <system_error>

#include "base/FileUtil.h"
#include "base/TextCase.h"

namespace library {
namespace fs = std::filesystem;

const wchar_t kForbiddenNameMessage[] = L"文件名不能包含任何下列字符:\r\n\\ / : * ? \" < > |";

namespace {

// Numbered candidates stop below this, so at most 9999 names are tried before the result is empty.
constexpr int kMaxNumber = 10000;

std::wstring Unique(const fs::path& folder, const std::wstring& stem, const std::wstring& extension) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return {};
    for (int n = 1; n < kMaxNumber; ++n) {
        // Stem "a" with extension ".qzf" tries "a.qzf", then "a (2).qzf", then "a (3).qzf".
        const std::wstring name = n == 1 ? stem + extension : stem + L" (" + std::to_wstring(n) + L")" + extension;
        if (!NameTakenIgnoringCase(folder, name)) return name;
    }
    return {};
}

} // namespace

bool IsAcceptableName(const std::wstring& name) {
    if (!korvex::IsSafeFileName(name)) return false;
    return name.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos;
}

bool NameTakenIgnoringCase(const fs::path& folder, const std::wstring& name) {
    std::error_code error;
    // The exact name is checked first with symlink_status, so a link whose target is missing still
    // counts as taken.
    if (fs::exists(fs::symlink_status(folder / korvex::WideToPath(name), error))) return true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (korvex::EqualsNoCase(korvex::PathToWide(it->path().filename()), name)) return true;
    return false;
}

std::wstring UniqueFileName(const fs::path& folder, const std::wstring& fileName) {
    const size_t dot = fileName.rfind(L'.');
    // With no dot, or a last dot at the start as in ".qzf", the whole name is the stem.
    if (dot == std::wstring::npos || dot == 0) return Unique(folder, fileName, L"");
    return Unique(folder, fileName.substr(0, dot), fileName.substr(dot));
}

std::wstring UniqueFolderName(const fs::path& folder, const std::wstring& name) { return Unique(folder, name, L""); }

bool MoveNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Other errors, such as EEXIST when the target exists, are reported as they are.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: check, then rename.
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool IsInside(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path full = fs::weakly_canonical(path, error);
    if (error) return false;
    auto b = base.begin();
    auto p = full.begin();
    for (; b != base.end(); ++b, ++p) {
        // A trailing separator on root leaves an empty last component, which is not compared.
        if (b->empty() && std::next(b) == base.end()) break; // trailing separator
        if (p == full.end() || *b != *p) return false;
    }
    return true;
}

} // namespace library
