#pragma once
// Path rules of the label documents: whether a file lies inside a folder, and a path that
// follows a file or folder renamed in the label library.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Whether path lies inside folder, comparing whole components of both canonical forms
// (so ".../UserLabels2/x" is not inside ".../UserLabels"). False when either is missing.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

// path with its leading components oldPrefix replaced by newPrefix: oldPrefix must be the
// whole path or end at a separator of it (".../A" leads ".../A/x", not ".../AB/x").
// Nothing when it does not lead path or is empty.
std::optional<std::wstring> ReplaceLeadingPath(const std::wstring& path, const std::wstring& oldPrefix,
                                               const std::wstring& newPrefix);

// The label name of a file: its name up to the last ".", unless that "." is the first
// character.
std::wstring LabelNameOf(const std::filesystem::path& path);

} // namespace app
