#pragma once
// Data-link files (".udl"): UTF-16LE with a byte-order mark, a section line, a comment
// line and one connection string, each line ended by CR LF. Readers take any UTF-16LE,
// with or without the mark, and join lines by one of two rules.

#include <filesystem>
#include <string>

namespace db {

// The bytes of a data-link file holding connectionString.
std::string DataLinkBytes(const std::wstring& connectionString);

// Lines split at LF only (a CR before it stays); empty lines skipped; a line starting with
// ';' empties what was gathered; other lines are joined with nothing between them.
std::wstring JoinByListRule(const std::string& bytes);
// As the list rule, but every line, an empty one included, is appended with an LF.
std::wstring JoinByEditingRule(const std::string& bytes);

// The connection string for connecting: the list rule without trailing CR and LF.
std::wstring ConnectionStringOfDataLink(const std::string& bytes);

// Reads the whole file; false when it cannot be opened or read.
bool ReadDataLinkFile(const std::filesystem::path& path, std::string& bytes);
// Writes the file whole through a temporary file renamed over it, readable by its owner
// only, since the connection string may hold a password.
bool WriteDataLinkFile(const std::filesystem::path& path, const std::wstring& connectionString);

} // namespace db
