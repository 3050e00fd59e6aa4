#include "designer/library/LabelTree.h"

#include <algorithm>
#include <system_error>

#include "base/FileUtil.h"
#include "base/TextCase.h"

namespace library {
namespace fs = std::filesystem;
namespace {

// Folders nested deeper than this are not listed, so a deep tree cannot exhaust the stack.
constexpr int kMaxDepth = 64;

void SortNodes(std::vector<LabelTreeNode>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const LabelTreeNode& a, const LabelTreeNode& b) { return LessIgnoringCase(a.text, b.text); });
}

std::vector<LabelTreeNode> Scan(const fs::path& folder, bool withLabels, const std::wstring& skip, int depth) {
    std::vector<LabelTreeNode> nodes;
    std::error_code error;
    if (depth > kMaxDepth || !fs::is_directory(folder, error)) return nodes;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::wstring name = korvex::PathToWide(it->path().filename());
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            // A link to a folder is left out: links to a folder's own parents would list
            // it without end, and one to "/" the whole disk.
            if (it->is_symlink(typeError)) continue;
            if (!name.empty() && name[0] == L'.') continue;
            if (!skip.empty() && korvex::EqualsNoCase(korvex::PathToWide(it->path()), skip)) continue;
            nodes.push_back({name, it->path(), false, Scan(it->path(), withLabels, skip, depth + 1)});
        } else if (withLabels && korvex::EndsWithNoCase(name.c_str(), L".qzf")) {
            nodes.push_back({name.substr(0, name.size() - 4), it->path(), true, {}});
        }
    }
    SortNodes(nodes);
    return nodes;
}

} // namespace

bool LessIgnoringCase(const std::wstring& a, const std::wstring& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t fa = korvex::FoldCase(a[i]);
        const wchar_t fb = korvex::FoldCase(b[i]);
        if (fa != fb) return fa < fb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::vector<LabelTreeNode> FillLabelTree(const fs::path& folder) { return Scan(folder, true, {}, 0); }

std::vector<LabelTreeNode> FillCategoryTree(const fs::path& folder, const fs::path& skip) {
    return Scan(folder, false, korvex::PathToWide(skip.lexically_normal()), 0);
}

} // namespace library
