/*
 * Exercises AddinCommands end to end against a MemorySheet, a fixture folder holding a
 * shell-script program, a label file and a settings file, and hooks that record messages and
 * settings-dialog runs instead of showing anything. Each sheet case expects one of two results.
 * Either exactly one message and an empty temp folder, or no message, one QZF*.tmp data file, and
 * a program started as "program preview label datafile" that saw those same bytes with mode 600.
 * Program start failures, the settings dialog path, PrintConfig's header row, and
 * RunSettingsProgram's mapping of exit status and standard output to an outcome are each checked
 * in their own test.
 */
#include "addin/core/AddinCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "addin/core/AddinMessages.h"
#include "addin/core/testing/MemorySheet.h"
#include "base/FileUtil.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using addin::AddinCommands;
using addintest::MemorySheet;

// Reads the whole file as bytes; a file that does not exist reads as an empty string, which is
// what WaitForArgs returns after its deadline.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mode is set to exactly perms after writing, replacing whatever the file had; the default
// owner read/write leaves the file not executable, which the "not executable" case relies on.
void WriteFile(const fs::path& path, const std::string& text,
               fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

// Records its arguments, the data file's mode and its bytes beside itself; "args" last.
const char* kRecordingStub = "#!/bin/sh\n"
                             "here=$(dirname \"$0\")\n"
                             "stat -c %a \"$3\" > \"$here/mode\"\n"
                             "cat \"$3\" > \"$here/data\"\n"
                             "printf '%s\\n' \"$0\" \"$@\" > \"$here/args.part\"\n"
                             "mv \"$here/args.part\" \"$here/args\"\n";

// A program, a label, a settings file and a temporary folder of their own.
class AddinFixture {
public:
    // Lays out bin, tmp and Files/UserLabels under the temporary dir, makes the recording stub the
    // program with owner rwx, creates a label, and records both paths in the settings file so
    // AddinCommands can find them there.
    AddinFixture() {
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "tmp");
        fs::create_directories(dir / "Files/UserLabels");
        program = dir / "bin" / "zvklocal";
        WriteFile(program, kRecordingStub, fs::perms::owner_all);
        // A non-ASCII label name means the expected program arguments carry non-ASCII bytes.
        label = dir / "Files/UserLabels" / "货架.qzf";
        WriteFile(label, "QZF");
        paths = addin::AddinPaths{dir / "ZVKLocalAddin.ini", dir / "Files/UserLabels"};
        addin::WriteAddinSetting(paths.settingsFile, addin::kProgramPathKey, korvex::PathToWide(program));
        addin::WriteAddinSetting(paths.settingsFile, addin::kLabelPathKey, korvex::PathToWide(label));
    }

    // Every call makes a fresh AddinCommands; tests that change a setting do so before calling
    // this.
    AddinCommands Commands() {
        addin::AddinHooks hooks;
        // The hooks capture this, so the fixture must outlive the returned commands and must not
        // be moved or copied while they are in use.
        hooks.showMessage = [this](const std::wstring& text) { messages.push_back(text); };
        // Records which program it was asked to run and answers with settingsAnswer, whose outcome
        // is Cancelled unless a test sets it.
        hooks.runSettings = [this](const fs::path& settingsProgram, const addin::AddinPaths&) {
            settingsProgramsRun.push_back(settingsProgram);
            return settingsAnswer;
        };
        // Data files land here, and TempFiles lists this folder.
        hooks.tempFolder = dir / "tmp";
        return AddinCommands(paths, hooks);
    }

    // The stub's record once it has run (written whole, by a rename); empty when it did not
    // run within a minute.
    std::string WaitForArgs() {
        // Polls every 10 ms until the deadline; checking only for existence is enough because the
        // stub publishes args by a rename.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(dir / "bin/args") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile(dir / "bin/args");
    }

    // Entries come in directory order; tests only check for none or for exactly one, so the order
    // does not matter.
    std::vector<fs::path> TempFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir / "tmp")) files.push_back(entry.path());
        return files;
    }

    testsupport::TempDir dir;
    fs::path program, label;
    addin::AddinPaths paths;
    std::vector<std::wstring> messages;
    std::vector<fs::path> settingsProgramsRun;
    addin::SettingsRun settingsAnswer;
};

enum class Command { Line, Page };

// One sheet scenario: rows are the cells from A1 down, row by row, and activeRow 0 means no active
// cell, as the "no active cell" case shows.
struct SheetCase {
    const char* name;
    Command command;
    std::vector<std::vector<std::string>> rows;
    long activeRow;
    const wchar_t* message; // null: printed
    const char* data;       // the print data when printed
};

// Traces worth knowing: empty A1 refuses both commands. Page printing reads from row 2 until the
// first all-empty row, so "late" after an empty row 2 is never reached and the page is empty.
// Names stop at the first empty header cell, so column D's "c" is dropped. The JSON uses
// three-space indents and escapes quote, backslash and tab.
TEST(AddinCommands, PrintsRowsOrSaysWhyNot) {
    const SheetCase cases[] = {
        {"header row", Command::Line, {{"名称"}, {"a"}}, 1, addin::message::kHeaderRow, nullptr},
        {"no active cell", Command::Line, {{"名称"}, {"a"}}, 0, addin::message::kSelectRow, nullptr},
        {"empty A1", Command::Line, {{"", "价格"}, {"a", "1"}}, 2, addin::message::kNoColumnNames, nullptr},
        {"empty A1, page", Command::Page, {{"", "价格"}, {"a", "1"}}, 2, addin::message::kNoColumnNames, nullptr},
        {"all-empty row",
         Command::Line,
         {{"名称", "价格"}, {"a", "1"}, {"", ""}, {"b"}},
         3,
         addin::message::kRowEmpty,
         nullptr},
        {"nothing below the header", Command::Page, {{"名称"}, {""}, {"late"}}, 2, addin::message::kPageEmpty, nullptr},
        // Members sorted by their UTF-8 bytes, not by column; empty cells included.
        {"row 3",
         Command::Line,
         {{"名称", "价格"}, {"x", "y"}, {"A", ""}},
         3,
         nullptr,
         "[\n   {\n      \"价格\" : \"\",\n      \"名称\" : \"A\"\n   }\n]\n"},
        {"names end at the first empty header",
         Command::Line,
         {{"b", "a", "", "c"}, {"1", "2", "3", "4"}},
         2,
         nullptr,
         "[\n   {\n      \"a\" : \"2\",\n      \"b\" : \"1\"\n   }\n]\n"},
        {"stops at the first all-empty row",
         Command::Page,
         {{"n"}, {"r2"}, {"r3"}, {""}, {"r5"}},
         0,
         nullptr,
         "[\n   {\n      \"n\" : \"r2\"\n   },\n   {\n      \"n\" : \"r3\"\n   }\n]\n"},
        {"duplicate names keep the right-hand column",
         Command::Line,
         {{"n", "n"}, {"left", "right"}},
         2,
         nullptr,
         "[\n   {\n      \"n\" : \"right\"\n   }\n]\n"},
        {"escapes",
         Command::Line,
         {{"q"}, {"a\"b\\c\td"}},
         2,
         nullptr,
         "[\n   {\n      \"q\" : \"a\\\"b\\\\c\\td\"\n   }\n]\n"},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddinFixture fixture;
        MemorySheet sheet(c.rows);
        sheet.activeRow = c.activeRow;
        AddinCommands commands = fixture.Commands();
        // PrintPage receives the same activeRow, but the "stops at the first all-empty row" case,
        // with activeRow 0, shows that page printing does not use it.
        c.command == Command::Line ? commands.PrintLine(&sheet) : commands.PrintPage(&sheet);
        // A refused print must leave the temp folder empty, so no data file may exist once a check
        // has failed.
        if (c.message != nullptr) {
            EXPECT_EQ(fixture.messages, std::vector<std::wstring>{c.message});
            EXPECT_TRUE(fixture.TempFiles().empty());
            continue;
        }
        EXPECT_TRUE(fixture.messages.empty());
        const std::vector<fs::path> files = fixture.TempFiles();
        ASSERT_EQ(files.size(), 1u);
        const std::string name = files[0].filename().string();
        // "QZF" (3) plus ".tmp" (4) leaves 6 characters in between for a length of 13.
        EXPECT_TRUE(name.starts_with("QZF") && name.ends_with(".tmp") && name.size() == 13) << name;
        const std::string args = fixture.WaitForArgs();
        // After $0 come the word preview, the label path and the data file path, one per line from
        // the stub's printf.
        EXPECT_EQ(args,
                  fixture.program.string() + "\npreview\n" + fixture.label.string() + "\n" + files[0].string() + "\n");
        // stat prints octal 600: only the owner can read and write the file while the program has
        // it.
        EXPECT_EQ(ReadFile(fixture.dir / "bin/mode"), "600\n");
        EXPECT_EQ(ReadFile(fixture.dir / "bin/data"), c.data);
        // After a normal run the file is still in tmp with the same bytes, unlike the exit-127
        // case.
        EXPECT_EQ(ReadFile(files[0]), c.data);
    }
}

// Row 1 puts the error cell in the header (B1), row 2 puts it in the data (B2). Both commands must
// name that cell and write no file.
TEST(AddinCommands, UnreadableCellIsNamedAndNothingIsWritten) {
    for (const long row : {1L, 2L}) {
        AddinFixture fixture;
        MemorySheet sheet({{"a", "b"}, {"1", "2"}});
        sheet.Put(row, 2, addintest::ErrorCell("#DIV/0!"));
        sheet.activeRow = 2;
        AddinCommands commands = fixture.Commands();
        commands.PrintLine(&sheet);
        commands.PrintPage(&sheet);
        // Built from kCellUnreadable, the cell name and kCellUnreadableEnd.
        const std::wstring expected = std::wstring(L"单元格 B") + std::to_wstring(row) + L" 的值无法读取！";
        EXPECT_EQ(fixture.messages, (std::vector<std::wstring>{expected, expected}));
        EXPECT_TRUE(fixture.TempFiles().empty());
    }
}

// For a sheet that is not a worksheet, each command shows only kSelectWorksheet.
TEST(AddinCommands, ChartSheetIsRefused) {
    AddinFixture fixture;
    MemorySheet sheet({{"a"}, {"1"}});
    sheet.worksheet = false;
    sheet.activeRow = 2;
    AddinCommands commands = fixture.Commands();
    commands.PrintLine(&sheet);
    commands.PrintPage(&sheet);
    EXPECT_EQ(fixture.messages,
              (std::vector<std::wstring>{addin::message::kSelectWorksheet, addin::message::kSelectWorksheet}));
}

// An empty LabelPath and one naming a missing file both count as no label. Each gives one
// kSetLabelFirst message, then exactly one run of the settings hook and no data file. No
// SettingsProgramPath is recorded, so the hook gets kSettingsProgramName beside the main program.
TEST(AddinCommands, NoLabelAsksForOneThenOpensTheSettings) {
    for (const std::wstring& saved : {std::wstring(), std::wstring(L"/nonexistent/x.qzf")}) {
        AddinFixture fixture;
        addin::WriteAddinSetting(fixture.paths.settingsFile, addin::kLabelPathKey, saved);
        MemorySheet sheet({{"a"}, {"1"}});
        sheet.activeRow = 2;
        AddinCommands commands = fixture.Commands();
        commands.PrintLine(&sheet);
        EXPECT_EQ(fixture.messages, std::vector<std::wstring>{addin::message::kSetLabelFirst});
        ASSERT_EQ(fixture.settingsProgramsRun.size(), 1u);
        EXPECT_EQ(fixture.settingsProgramsRun[0], fixture.dir / "bin" / addin::kSettingsProgramName);
        EXPECT_TRUE(fixture.TempFiles().empty());
    }
}

// A recorded SettingsProgramPath is used instead of the default beside the main program; the
// helper file need not exist, because the hook never runs it.
TEST(AddinCommands, SettingsDialogIsTheRecordedProgram) {
    // Installed, the dialog lies among the helpers, apart from the main program.
    AddinFixture fixture;
    const fs::path helper = fixture.dir / "lib/zvklocal" / addin::kSettingsProgramName;
    addin::WriteAddinSetting(fixture.paths.settingsFile, addin::kSettingsProgramPathKey, korvex::PathToWide(helper));
    MemorySheet sheet({{"a"}, {"1"}});
    AddinCommands commands = fixture.Commands();
    commands.PrintConfig(&sheet);
    ASSERT_EQ(fixture.settingsProgramsRun.size(), 1u);
    EXPECT_EQ(fixture.settingsProgramsRun[0], helper);
}

// Each case must fail the same way for PrintLine and DesignLabel, and printing must not leave a
// data file behind.
TEST(AddinCommands, ProgramThatCannotRunLeavesNoDataFile) {
    struct Case {
        const char* name;
        const char* program; // written as the program with mode 0755; null: none
        const wchar_t* message;
    };
    const Case cases[] = {
        {"missing", nullptr, addin::message::kProgramMissing},
        {"not executable", "#!/bin/sh\nexit 0\n", addin::message::kStartFailed},
        {"no interpreter", "#!/nonexistent/interpreter\n", addin::message::kStartFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddinFixture fixture;
        fs::remove(fixture.program);
        // The "not executable" case keeps WriteFile's read/write mode. The other scripts become
        // owner rwx, so the no-interpreter script is executable yet cannot start.
        if (c.program != nullptr) WriteFile(fixture.program, c.program, fs::perms::owner_read | fs::perms::owner_write);
        if (c.program != nullptr && std::string(c.name) != "not executable")
            fs::permissions(fixture.program, fs::perms::owner_all);
        MemorySheet sheet({{"a"}, {"1"}});
        sheet.activeRow = 2;
        AddinCommands commands = fixture.Commands();
        commands.PrintLine(&sheet);
        commands.DesignLabel();
        EXPECT_EQ(fixture.messages, (std::vector<std::wstring>{c.message, c.message}));
        EXPECT_TRUE(fixture.TempFiles().empty());
    }
}

// The script copies its data file and then exits 127. PrintLine shows no message, yet the data
// file is deleted afterwards, so the test polls up to a minute for tmp to empty.
TEST(AddinCommands, ProgramExitingWith127LosesItsDataFile) {
    AddinFixture fixture;
    // Keeps a copy of the data file it was handed, then ends as a program that cannot run.
    WriteFile(fixture.program, "#!/bin/sh\ncat \"$3\" > \"$(dirname \"$0\")/seen\" && exit 127\nexit 1\n",
              fs::perms::owner_all);
    MemorySheet sheet({{"a"}, {"1"}});
    sheet.activeRow = 2;
    AddinCommands commands = fixture.Commands();
    commands.PrintLine(&sheet);
    EXPECT_TRUE(fixture.messages.empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fixture.TempFiles().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The file existed with the row's data when the program started, and is gone now.
    EXPECT_EQ(ReadFile(fixture.dir / "bin/seen"), "[\n   {\n      \"a\" : \"1\"\n   }\n]\n");
    EXPECT_TRUE(fixture.TempFiles().empty());
}

// With no sheet involved, DesignLabel starts the program with no arguments at all ($# is 0) and
// reports nothing.
TEST(AddinCommands, DesignLabelStartsTheProgramAlone) {
    AddinFixture fixture;
    WriteFile(
        fixture.program,
        "#!/bin/sh\nhere=$(dirname \"$0\")\necho \"$#\" > \"$here/args.part\"\nmv \"$here/args.part\" \"$here/args\"\n",
        fs::perms::owner_all);
    AddinCommands commands = fixture.Commands();
    commands.DesignLabel();
    EXPECT_EQ(fixture.WaitForArgs(), "0\n");
    EXPECT_TRUE(fixture.messages.empty());
}

// The hook answers with a new label and two names. Ok on a worksheet with the template flag writes
// the names into A1 and B1 and leaves C1. A cleared flag or a chart sheet keeps the header but
// still adopts the new label path. Cancelled keeps both, and LabelPath stays the fixture's label.
// StartFailed shows only kSettingsStartFailed.
TEST(AddinCommands, PrintConfigTakesTheLabelAndWritesTheHeaderRow) {
    struct Case {
        const char* name;
        addin::SettingsRunOutcome outcome;
        bool templateFlag;
        bool worksheet;
        std::vector<std::string> header; // A1.. afterwards
        const wchar_t* labelAfter;
    };
    const Case cases[] = {
        {"template", addin::SettingsRunOutcome::Ok, true, true, {"名称", "价格", "keep"}, L"/labels/new.qzf"},
        {"no template", addin::SettingsRunOutcome::Ok, false, true, {"x", "y", "keep"}, L"/labels/new.qzf"},
        {"chart sheet", addin::SettingsRunOutcome::Ok, true, false, {"x", "y", "keep"}, L"/labels/new.qzf"},
        {"cancelled", addin::SettingsRunOutcome::Cancelled, true, true, {"x", "y", "keep"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddinFixture fixture;
        fixture.settingsAnswer = {c.outcome, {L"/labels/new.qzf", c.templateFlag, {L"名称", L"价格"}}};
        MemorySheet sheet({{"x", "y", "keep"}});
        sheet.worksheet = c.worksheet;
        AddinCommands commands = fixture.Commands();
        commands.PrintConfig(&sheet);
        EXPECT_EQ((std::vector<std::string>{sheet.TextAt(1, 1), sheet.TextAt(1, 2), sheet.TextAt(1, 3)}), c.header);
        EXPECT_EQ(commands.LabelPath(), c.labelAfter ? std::wstring(c.labelAfter) : korvex::PathToWide(fixture.label));
        EXPECT_TRUE(fixture.messages.empty());
    }
    AddinFixture fixture;
    fixture.settingsAnswer = {addin::SettingsRunOutcome::StartFailed, {}};
    MemorySheet sheet;
    AddinCommands commands = fixture.Commands();
    commands.PrintConfig(&sheet);
    EXPECT_EQ(fixture.messages, std::vector<std::wstring>{addin::message::kSettingsStartFailed});
}

// Runs real scripts through RunSettingsProgram. Exit 1 is Cancelled. Output that does not parse,
// death by a signal, or a missing program all give StartFailed. The 0.3 s sleep keeps the program
// alive past at least one wait tick, so whileWaiting must have run.
TEST(AddinSettingsProgram, ReportsOkCancelAndFailureAndKeepsTheCallerAlive) {
    struct Case {
        const char* name;
        const char* script; // null: no program
        addin::SettingsRunOutcome outcome;
    };
    const Case cases[] = {
        {"ok after a while", "#!/bin/sh\nsleep 0.3\nprintf '/l/a.qzf\\0001\\000名称\\000'\n",
         addin::SettingsRunOutcome::Ok},
        {"cancelled", "#!/bin/sh\nexit 1\n", addin::SettingsRunOutcome::Cancelled},
        {"garbled report", "#!/bin/sh\necho nonsense\n", addin::SettingsRunOutcome::StartFailed},
        {"killed", "#!/bin/sh\nkill -9 $$\n", addin::SettingsRunOutcome::StartFailed},
        {"missing", nullptr, addin::SettingsRunOutcome::StartFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path program = dir / "zvklocal-addin-settings";
        if (c.script != nullptr) WriteFile(program, c.script, fs::perms::owner_all);
        int waits = 0;
        const addin::SettingsRun run =
            addin::RunSettingsProgram(program, {dir / "s.ini", dir / "labels"}, [&waits] { ++waits; });
        EXPECT_EQ(run.outcome, c.outcome);
        if (c.outcome == addin::SettingsRunOutcome::Ok) {
            EXPECT_EQ(run.result.path, L"/l/a.qzf");
            EXPECT_TRUE(run.result.templateFlag);
            EXPECT_EQ(run.result.names, std::vector<std::wstring>{L"名称"});
            EXPECT_GT(waits, 0);
        }
    }
}

} // namespace
