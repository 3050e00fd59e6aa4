/*
 * Carries out the add-in's spreadsheet commands. Each command checks that a label file is set and
 * a worksheet is active, reads row 1 as column names, and reads either the active row or every row
 * up to the first empty one. The rows are turned into print data, which StartPreview hands to the
 * main program. Program paths are reread from the settings file on each use, while the label path
 * is read once and afterwards changed only by PrintConfig. Problems reach the user only through
 * the showMessage hook. RunSettingsProgram runs the settings dialog, collects its stdout and
 * parses it into a result.
 */
#include "addin/core/AddinCommands.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "addin/core/AddinMessages.h"
#include "addin/core/CellText.h"
#include "addin/core/StartPreview.h"
#include "base/FileUtil.h"

// Passed to posix_spawn so the settings program inherits this process's environment.
extern char** environ;

namespace addin {

namespace fs = std::filesystem;

namespace {

bool IsExistingFile(const std::wstring& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(korvex::WideToPath(path), error);
}

// A row with no columns counts as empty as well.
bool AllEmpty(const PrintRow& row) {
    for (const auto& [name, value] : row)
        if (!value.empty()) return false;
    return true;
}

} // namespace

// The label path is read only here; afterwards only a successful PrintConfig changes it.
AddinCommands::AddinCommands(AddinPaths paths, AddinHooks hooks) : paths_(std::move(paths)), hooks_(std::move(hooks)) {
    labelPath_ = ReadAddinSetting(paths_.settingsFile, kLabelPathKey);
}

fs::path AddinCommands::ProgramPath() const {
    // Read from the file on every call, so paths recorded by a later /Install take effect without
    // creating a new AddinCommands.
    return korvex::WideToPath(ReadAddinSetting(paths_.settingsFile, kProgramPathKey));
}

fs::path AddinCommands::SettingsProgramPath() const {
    const std::wstring recorded = ReadAddinSetting(paths_.settingsFile, kSettingsProgramPathKey);
    if (!recorded.empty()) return korvex::WideToPath(recorded);
    // Falls back to the settings program beside the main program. If ProgramPath is empty too, the
    // result is just kSettingsProgramName with no folder.
    return ProgramPath().parent_path() / kSettingsProgramName;
}

void AddinCommands::Tell(const std::wstring& text) const {
    // Without a showMessage hook every message is silently dropped.
    if (hooks_.showMessage) hooks_.showMessage(text);
}

bool AddinCommands::StartPrint(SheetAccess* sheet) {
    if (sheet == nullptr) return false;
    if (!IsExistingFile(labelPath_)) {
        // The settings dialog is opened so a label can be chosen, but the command still stops and
        // has to be run again.
        Tell(message::kSetLabelFirst);
        PrintConfig(sheet);
        return false;
    }
    if (!sheet->IsWorksheet()) {
        Tell(message::kSelectWorksheet);
        return false;
    }
    return true;
}

// Names are read from row 1 left to right and stop at the first empty cell. With A1 "Name", B1
// "Price" and C1 empty this gives two names, and columns after C are never read.
std::optional<std::vector<std::wstring>> AddinCommands::ColumnNames(SheetAccess& sheet) {
    std::vector<std::wstring> names;
    const long columns = sheet.ColumnCount();
    for (long column = 1; column <= columns; ++column) {
        const std::optional<std::wstring> text = CellText(sheet.CellAt(1, column));
        if (!text) {
            // An unreadable cell aborts the whole command, and the message names that cell.
            Tell(message::kCellUnreadable + CellName(1, column) + message::kCellUnreadableEnd);
            return std::nullopt;
        }
        if (text->empty()) break;
        names.push_back(*text);
    }
    if (names.empty()) {
        Tell(message::kNoColumnNames);
        return std::nullopt;
    }
    return names;
}

// Reads exactly as many columns as there are names and pairs each value with its name in column
// order; empty values are kept.
std::optional<PrintRow> AddinCommands::ReadRow(SheetAccess& sheet, long row, const std::vector<std::wstring>& names) {
    PrintRow values;
    for (size_t i = 0; i < names.size(); ++i) {
        const long column = long(i) + 1;
        const std::optional<std::wstring> text = CellText(sheet.CellAt(row, column));
        if (!text) {
            Tell(message::kCellUnreadable + CellName(row, column) + message::kCellUnreadableEnd);
            return std::nullopt;
        }
        values.emplace_back(names[i], *text);
    }
    return values;
}

void AddinCommands::PrintLine(SheetAccess* sheet) {
    if (!StartPrint(sheet)) return;
    const long row = sheet->ActiveRow();
    // Row 1 holds the column names, so the active row has to be 2 or later.
    if (row <= 0) return Tell(message::kSelectRow);
    if (row == 1) return Tell(message::kHeaderRow);
    const auto names = ColumnNames(*sheet);
    if (!names) return;
    const auto values = ReadRow(*sheet, row, *names);
    if (!values) return;
    if (AllEmpty(*values)) return Tell(message::kRowEmpty);
    Preview(PrintDataBytes({*values}));
}

void AddinCommands::PrintPage(SheetAccess* sheet) {
    if (!StartPrint(sheet)) return;
    const auto names = ColumnNames(*sheet);
    if (!names) return;
    std::vector<PrintRow> rows;
    const long last = sheet->RowCount();
    // Rows after the first all-empty row are not printed.
    for (long row = 2; row <= last; ++row) {
        auto values = ReadRow(*sheet, row, *names);
        // A single unreadable cell anywhere cancels the whole page, even when earlier rows were
        // read.
        if (!values) return;
        if (AllEmpty(*values)) break;
        rows.push_back(std::move(*values));
    }
    if (rows.empty()) return Tell(message::kPageEmpty);
    Preview(PrintDataBytes(rows));
}

void AddinCommands::Preview(const std::string& data) {
    // ProgramPath is read again here, so the preview uses whatever main program is recorded at
    // this moment.
    switch (StartPreview(ProgramPath(), korvex::WideToPath(labelPath_), data, hooks_.tempFolder)) {
    case StartOutcome::Started:
        return;
    case StartOutcome::ProgramMissing:
        return Tell(message::kProgramMissing);
    case StartOutcome::NoTempFolder:
        return Tell(message::kNoTempFolder);
    case StartOutcome::NoTempFile:
        return Tell(message::kNoTempFile);
    case StartOutcome::WriteFailed:
        return Tell(message::kWriteFailed);
    case StartOutcome::SpawnFailed:
        return Tell(message::kStartFailed);
    }
}

void AddinCommands::PrintConfig(SheetAccess* sheet) {
    if (sheet == nullptr || !hooks_.runSettings) return;
    // The hook receives the settings program path together with the settings file and label root
    // paths.
    const SettingsRun run = hooks_.runSettings(SettingsProgramPath(), paths_);
    if (run.outcome == SettingsRunOutcome::StartFailed) return Tell(message::kSettingsStartFailed);
    // A cancelled run, or any other outcome that is not Ok, leaves the label path unchanged and
    // says nothing.
    if (run.outcome != SettingsRunOutcome::Ok) return;
    labelPath_ = run.result.path;
    if (!run.result.templateFlag || run.result.names.empty() || !sheet->IsWorksheet()) return;
    // With the template flag set, the returned names are written into row 1, columns 1 to n, so
    // they become the header that ColumnNames reads.
    for (size_t k = 0; k < run.result.names.size(); ++k) sheet->SetText(1, long(k) + 1, run.result.names[k]);
}

void AddinCommands::DesignLabel() {
    switch (StartDesigner(ProgramPath())) {
    case StartOutcome::Started:
        return;
    case StartOutcome::ProgramMissing:
        return Tell(message::kProgramMissing);
    // Every other outcome, temp file problems included, is reported as a failed start.
    default:
        return Tell(message::kStartFailed);
    }
}

SettingsRun RunSettingsProgram(const fs::path& program, const AddinPaths& paths,
                               const std::function<void()>& whileWaiting) {
    std::error_code error;
    // Only a regular file is tried; posix_spawn below does not search PATH, so the recorded path
    // must be complete.
    if (!fs::is_regular_file(program, error)) return {SettingsRunOutcome::StartFailed, {}};
    int out[2];
    // O_CLOEXEC keeps both pipe ends out of other programs this process starts. The dup2 onto fd 1
    // gives the child a copy without that flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return {SettingsRunOutcome::StartFailed, {}};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Closes every descriptor from 3 upward in the child, including its copies of both pipe ends,
    // so only its stdout refers to the pipe.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const std::string args[] = {program.string(), paths.settingsFile.string(), paths.labelRoot.string()};
    char* argv[] = {const_cast<char*>(args[0].c_str()), const_cast<char*>(args[1].c_str()),
                    const_cast<char*>(args[2].c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {SettingsRunOutcome::StartFailed, {}};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        struct pollfd ready {
            out[0], POLLIN, 0
        };
        // Waits at most 40 ms at a time, so whileWaiting runs regularly while the dialog is open,
        // even when it writes nothing.
        const int polled = ::poll(&ready, 1, 40);
        if (polled == 0 || (polled < 0 && errno == EINTR)) {
            if (whileWaiting) whileWaiting();
            continue;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the child closed its stdout; a read error also ends the collection.
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A child ended by a signal counts as a failed start.
    if (!WIFEXITED(status)) return {SettingsRunOutcome::StartFailed, {}};
    // Exit status 1 means the user cancelled. Only status 0 with output that
    // ParsePrintSettingResult accepts gives Ok.
    if (WEXITSTATUS(status) == 1) return {SettingsRunOutcome::Cancelled, {}};
    SettingsRun run{SettingsRunOutcome::Ok, {}};
    if (WEXITSTATUS(status) != 0 || !ParsePrintSettingResult(text, run.result))
        return {SettingsRunOutcome::StartFailed, {}};
    return run;
}

} // namespace addin
