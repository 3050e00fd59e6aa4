/*
 * Walks a label folder recursively into a tree of categories and labels. Scan goes one level
 * deeper for each subfolder and stops past kMaxDepth. File system errors do not throw: they end
 * that folder's listing quietly.
 */
#include "designer/printing/log/LabelTree.h"

#include <cwctype>

#include "base/FileUtil.h"
#include <system_error>

namespace korvex {
namespace {

bool EndsWithQzf(const std::wstring& name) {
    static const std::wstring kSuffix = L".qzf";
    if (name.size() < kSuffix.size()) return false;
    for (size_t i = 0; i < kSuffix.size(); ++i) {
        // Compares the last four characters, lowercased, with the suffix, so "Tag.QZF" matches
        // too.
        if (static_cast<wchar_t>(std::towlower(name[name.size() - kSuffix.size() + i])) != kSuffix[i]) return false;
    }
    return true;
}

// Folders nested deeper than this are not listed: a link loop would never end.
constexpr int kMaxDepth = 64;

std::vector<LabelTreeNode> Scan(const std::filesystem::path& folder, int depth) {
    std::vector<LabelTreeNode> nodes;
    std::error_code error;
    if (depth > kMaxDepth || !std::filesystem::is_directory(folder, error)) return nodes;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::wstring name = PathToWide(it->path().filename());
        std::error_code typeError;
        // An entry whose type cannot be read is not treated as a folder here, and is judged by its
        // name alone.
        if (it->is_directory(typeError)) {
            if (!name.empty() && name[0] == L'.') continue;
            LabelTreeNode category{name, it->path(), false, Scan(it->path(), depth + 1)};
            nodes.push_back(std::move(category));
        } else if (EndsWithQzf(name)) {
            // Drops the four suffix characters: "tag.qzf" is shown as "tag".
            nodes.push_back({name.substr(0, name.size() - 4), it->path(), true, {}});
        }
    }
    return nodes;
}

} // namespace

std::vector<LabelTreeNode> ScanLabelFolder(const std::filesystem::path& folder) { return Scan(folder, 0); }

} // namespace korvex
