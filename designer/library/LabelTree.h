#pragma once
// The label library as a tree: categories (folders) and labels (".qzf" files). One model
// for the library panes, the category picker and the print log dialog.

#include <filesystem>
#include <string>
#include <vector>

namespace library {

struct LabelTreeNode {
    std::wstring text;           // folder name, or file name without ".qzf"
    std::filesystem::path path;  // the folder or file
    bool isLabel = false;
    std::vector<LabelTreeNode> children;
};

// The categories and labels under folder: folders whose name begins with '.' and links to
// folders are left out, files count as labels when their name ends with ".qzf" in any case. Entries are
// sorted by text ignoring case (then by exact text, so the order is stable). Nothing for
// a folder that is missing or not a folder.
std::vector<LabelTreeNode> FillLabelTree(const std::filesystem::path& folder);

// The categories only, as the category picker lists them. With skip set, the folder
// equal to skip (compared ignoring case) is left out with everything below it.
std::vector<LabelTreeNode> FillCategoryTree(const std::filesystem::path& folder, const std::filesystem::path& skip = {});

// Texts compared ignoring case, then exactly.
bool LessIgnoringCase(const std::wstring& a, const std::wstring& b);

} // namespace library
