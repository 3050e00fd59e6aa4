// Template workbooks read back by openpyxl hold exactly the names, in order, as text; a
// failed write leaves the old file.

#include "platform/spreadsheet/TemplateWriter.h"
#include "platform/spreadsheet/Workbook.h"

#include "testsupport/HeldSave.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace spreadsheet {
namespace {

// The first row of the only sheet as openpyxl reads it, one value per line, with the sheet
// names and each value's type.
std::string ReadBackWithOpenpyxl(const std::filesystem::path& path) {
    const char* script = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join(wb.sheetnames))
ws = wb.active
for cell in next(ws.iter_rows(min_row=1, max_row=1)):
    print(type(cell.value).__name__, cell.value)
print("rows", ws.max_row)
)";
    const auto run = testsupport::RunProgram({"/usr/bin/python3", "-c", script, path.string()});
    EXPECT_TRUE(run.Succeeded()) << run.Describe();
    return run.out;
}

TEST(TemplateWriter, OpenpyxlReadsTheNamesInOrder) {
    testsupport::TempDir folder;
    std::vector<std::string> many;
    for (int i = 1; i <= 200; ++i) many.push_back("列" + std::to_string(i));
    const std::vector<std::vector<std::string>> cases = {
        {"A", "B"},
        {"say \"hi\"", "a;b", "x)", "'; DROP TABLE Sheet1; --", "名称", "=1+1", " padded "},
        many,
    };
    for (const auto& names : cases) {
        const auto target = folder / "template.xlsx";
        ASSERT_TRUE(WriteTemplateWorkbook(target, names));
        std::string expected = "Sheet1\n";
        for (const std::string& name : names) expected += "str " + name + "\n";
        expected += "rows 1\n";
        EXPECT_EQ(ReadBackWithOpenpyxl(target), expected);
        // Our own reader agrees.
        ReadError error;
        auto workbook = OpenWorkbook(target, error);
        ASSERT_TRUE(workbook);
        std::vector<std::string> header;
        ASSERT_TRUE(workbook->ReadSheet(0, [&](Row&& row) {
            for (CellAt& at : row.cells) header.push_back(at.cell.text);
            return true;
        }, error));
        EXPECT_EQ(header, names);
    }
    // Nothing but the template is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(TemplateWriter, FailedWriteKeepsTheOldFile) {
    testsupport::TempDir folder;
    const auto target = folder / "template.xlsx";
    testsupport::WriteFile(target, "old");
    std::vector<std::string> tooMany(16385, "x");
    EXPECT_FALSE(WriteTemplateWorkbook(target, tooMany));
    EXPECT_EQ(testsupport::ReadFile(target), "old");
    // A folder in the way of the rename.
    std::filesystem::create_directory(folder / "taken.xlsx");
    EXPECT_FALSE(WriteTemplateWorkbook(folder / "taken.xlsx", {"A"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.xlsx"));
    EXPECT_FALSE(WriteTemplateWorkbook(folder / "missing" / "template.xlsx", {"A"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// Two programs write templates into one folder. The first is held between writing its
// workbook and renaming it; the second, started later, makes its first save there: its
// sweep passes over the held file and removes a leftover no save holds. The held workbook
// then reads back whole.
TEST(TemplateWriter, ASweepPassesOverAWorkbookAnotherProgramIsWriting) {
    testsupport::TempDir folder;
    testsupport::HeldSave other;
    const std::string held = other.Start({ZVK_HELD_TEMPLATE, (folder / "held.xlsx").string(), "名称", "code"});
    ASSERT_FALSE(held.empty()) << "the other template was not held before its rename";
    // Both last written an hour ago, before this program started.
    timespec then{};
    clock_gettime(CLOCK_REALTIME, &then);
    then.tv_sec -= 3600;
    const timespec times[2] = {then, then};
    testsupport::WriteFile(folder / ".zvk-Left01", "leftover");
    for (const std::string& path : {held, (folder / ".zvk-Left01").string()})
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;

    ASSERT_TRUE(WriteTemplateWorkbook(folder / "mine.xlsx", {"A"}));
    EXPECT_TRUE(std::filesystem::exists(held));
    EXPECT_FALSE(std::filesystem::exists(folder / ".zvk-Left01"));

    EXPECT_EQ(other.Finish(), "held " + held + "\nsaved\n");
    EXPECT_EQ(ReadBackWithOpenpyxl(folder / "held.xlsx"), "Sheet1\nstr 名称\nstr code\nrows 1\n");
    EXPECT_EQ(ReadBackWithOpenpyxl(folder / "mine.xlsx"), "Sheet1\nstr A\nrows 1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

} // namespace
} // namespace spreadsheet
