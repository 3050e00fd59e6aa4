#pragma once
// The labels of a folder as a tree: categories (folders) and labels (".qzf" files), as
// the label panes and the print log dialog list them.

#include <filesystem>
#include <string>
#include <vector>

namespace korvex {

struct LabelTreeNode {
    std::wstring text;           // folder name, or file name without ".qzf"
    std::filesystem::path path;  // the folder or file
    bool isLabel = false;
    std::vector<LabelTreeNode> children;
};

// The categories and labels under folder, in the order the file system lists them:
// folders whose name begins with '.' are left out, files count as labels when their name
// ends with ".qzf" in any case. Nothing for a folder that is missing or not a folder.
std::vector<LabelTreeNode> ScanLabelFolder(const std::filesystem::path& folder);

} // namespace korvex
