#pragma once
// The add-in's four commands: print the active row, print the sheet's rows, choose the
// label (optionally writing its data-source names as the header row), start the designer.
// Row 1 holds the column names, data rows start at row 2. Everything the user must be
// told goes through the message hook; the sheet is only written by the header row.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "addin/core/AddinSettings.h"
#include "addin/core/PrintData.h"
#include "addin/core/PrintSetting.h"
#include "addin/core/SheetAccess.h"

namespace addin {

enum class SettingsRunOutcome { Ok, Cancelled, StartFailed };
struct SettingsRun {
    SettingsRunOutcome outcome = SettingsRunOutcome::Cancelled;
    PrintSettingResult result;
};

struct AddinHooks {
    std::function<void(const std::wstring&)> showMessage;
    // Shows the print settings dialog (program: the settings program to run).
    std::function<SettingsRun(const std::filesystem::path& program, const AddinPaths& paths)> runSettings;
    // Where print-data files go; the folder print mode takes them from.
    std::filesystem::path tempFolder;
};

class AddinCommands {
public:
    AddinCommands(AddinPaths paths, AddinHooks hooks);

    // sheet: null when no spreadsheet is at hand; then the sheet commands do nothing.
    void PrintLine(SheetAccess* sheet);
    void PrintPage(SheetAccess* sheet);
    void PrintConfig(SheetAccess* sheet);
    void DesignLabel();

    const std::wstring& LabelPath() const { return labelPath_; }
    // The main program, as recorded in the settings file when the add-in was installed.
    std::filesystem::path ProgramPath() const;
    // The settings dialog's program, as recorded with the main program; beside the main
    // program when none is recorded.
    std::filesystem::path SettingsProgramPath() const;

private:
    bool StartPrint(SheetAccess* sheet);
    std::optional<std::vector<std::wstring>> ColumnNames(SheetAccess& sheet);
    // The row's values in column order; nullopt after reporting an unreadable cell.
    std::optional<PrintRow> ReadRow(SheetAccess& sheet, long row, const std::vector<std::wstring>& names);
    void Preview(const std::string& data);
    void Tell(const std::wstring& text) const;

    AddinPaths paths_;
    AddinHooks hooks_;
    std::wstring labelPath_;
};

// The real settings dialog: runs program with {settings file, label folder} and reads its
// report from standard output (exit 0: OK, 1: cancelled). While it waits, whileWaiting runs
// every few tens of milliseconds, so the caller's windows keep painting.
SettingsRun RunSettingsProgram(const std::filesystem::path& program, const AddinPaths& paths,
                               const std::function<void()>& whileWaiting = {});

} // namespace addin
