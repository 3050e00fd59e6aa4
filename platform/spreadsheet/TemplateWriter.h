#pragma once
// Template workbooks: one sheet "Sheet1" whose first row holds the given names as text,
// written cell by cell, so a name is only ever header text.

#include <filesystem>
#include <string>
#include <vector>

namespace spreadsheet {

// Writes the workbook to a temporary file beside target and renames it over target; on any
// failure the temporary file is removed, target is left as it was and false is returned.
bool WriteTemplateWorkbook(const std::filesystem::path& target, const std::vector<std::string>& utf8Names);

} // namespace spreadsheet
