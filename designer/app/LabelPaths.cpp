/*
 * Works out three things about label files: whether a file resolves into a folder, by comparing
 * path components; how a path is rewritten when a leading folder is renamed, by comparing text;
 * and a label's name, taken from its file name. The functions share no state and can be called in
 * any order.
 */
#include "designer/app/LabelPaths.h"

#include <algorithm>
#include <system_error>

#include "base/FileUtil.h"

namespace app {
namespace fs = std::filesystem;

bool IsInsideFolder(const fs::path& path, const fs::path& folder) {
    std::error_code e1, e2;
    const fs::path file = fs::canonical(path, e1);
    const fs::path root = fs::canonical(folder, e2);
    // canonical resolves symbolic links and ".." first, so a link placed in the folder whose
    // target lies outside it counts as outside.
    if (e1 || e2) return false;
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue; // a trailing separator
        if (f == file.end() || *f != *r) return false;
    }
    // The file needs at least one component beyond the folder's, so a folder is never inside
    // itself.
    return f != file.end();
}

std::optional<std::wstring> ReplaceLeadingPath(const std::wstring& path, const std::wstring& oldPrefix,
                                               const std::wstring& newPrefix) {
    std::wstring prefix = oldPrefix;
    while (prefix.size() > 1 && prefix.back() == L'/') prefix.pop_back();
    if (prefix.empty() || path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    // Trimming keeps a lone "/", and the character after it is never a separator, so the root
    // needs its own clause to lead every absolute path. Example: path "/a/b", old "/a/" trimmed to
    // "/a", path[2] is '/', new "/c/" trimmed to "/c", result "/c/b".
    if (path.size() != prefix.size() && path[prefix.size()] != L'/' && prefix != L"/") return std::nullopt;
    std::wstring replacement = newPrefix;
    while (replacement.size() > 1 && replacement.back() == L'/') replacement.pop_back();
    return replacement + path.substr(prefix.size());
}

std::wstring LabelNameOf(const fs::path& path) {
    const std::wstring name = korvex::PathToWide(path.filename());
    const size_t dot = name.rfind(L'.');
    // For "box.lbl" the name is "box", and for "a.b.lbl" it is "a.b". ".hidden" has its only dot
    // at 0 and stays whole.
    if (dot == std::wstring::npos || dot == 0) return name;
    return name.substr(0, dot);
}

} // namespace app
