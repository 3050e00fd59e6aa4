#include "platform/spreadsheet/TemplateWriter.h"

#include <xlsxwriter.h>

#include "base/FileUtil.h"

namespace spreadsheet {

namespace {

constexpr size_t kColumnCount = 16384;

bool WriteWorkbook(const std::string& path, const std::string& folder, const std::vector<std::string>& names) {
    lxw_workbook_options options = {};
    std::string tmpdir = folder;
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (workbook == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    bool written = sheet != nullptr;
    for (size_t column = 0; written && column < names.size(); ++column) {
        written = worksheet_write_string(sheet, 0, lxw_col_t(column), names[column].c_str(), nullptr) == LXW_NO_ERROR;
    }
    // Closing frees the workbook whatever happened, and is where the file is written.
    const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
    return written && closed;
}

} // namespace

bool WriteTemplateWorkbook(const std::filesystem::path& target, const std::vector<std::string>& utf8Names) {
    if (utf8Names.size() > kColumnCount || target.filename().empty()) return false;
    const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    korvex::RemoveStaleSaveTemporaries(folder);
    // The library writes the workbook through the temporary's path while this holds the
    // file open and locked.
    korvex::SaveTemporary temporary(folder);
    return temporary.IsOpen() && WriteWorkbook(temporary.Path(), folder.string(), utf8Names) &&
           temporary.Publish(target, 0644);
}

} // namespace spreadsheet
