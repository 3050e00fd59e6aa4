#pragma once
// Names in the label and picture libraries: what a typed name may hold, whether a name is
// taken in a folder (ignoring letter case, as users expect of a library), and free names.

#include <filesystem>
#include <string>

namespace library {

// "文件名不能包含任何下列字符:" with the nine characters a name may not hold.
extern const wchar_t kForbiddenNameMessage[];

// A name that stays in its folder: a plain file name (not "." or "..", no separator or
// control character) without any of \ / : * ? " < > |.
bool IsAcceptableName(const std::wstring& name);

// True when folder holds an entry whose name equals name ignoring case.
bool NameTakenIgnoringCase(const std::filesystem::path& folder, const std::wstring& name);

// A name in folder not yet used (ignoring case): fileName itself, else "stem (2).ext",
// "stem (3).ext" ... For a folder name pass the whole name as stem (no extension split).
// Empty when no free name was found.
std::wstring UniqueFileName(const std::filesystem::path& folder, const std::wstring& fileName);
std::wstring UniqueFolderName(const std::filesystem::path& folder, const std::wstring& name);

// Renames without ever replacing an existing entry. False (errno set) on failure.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// True when path lies inside root (after resolving links in both), root itself included.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

} // namespace library
