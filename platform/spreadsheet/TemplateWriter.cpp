#include "platform/spreadsheet/TemplateWriter.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool SyncAndPublish(const std::string& temporary, const std::filesystem::path& target) {
    const int fd = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    close(fd);
    return synced && rename(temporary.c_str(), target.c_str()) == 0;
}

} // namespace

bool WriteTemplateWorkbook(const std::filesystem::path& target, const std::vector<std::string>& utf8Names) {
    if (utf8Names.size() > kColumnCount || target.filename().empty()) return false;
    const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    korvex::RemoveStaleSaveTemporaries(folder);
    std::string temporary = (folder / ".zvk-XXXXXX").string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    close(fd);
    if (WriteWorkbook(temporary, folder.string(), utf8Names) && SyncAndPublish(temporary, target)) return true;
    unlink(temporary.c_str());
    return false;
}

} // namespace spreadsheet
