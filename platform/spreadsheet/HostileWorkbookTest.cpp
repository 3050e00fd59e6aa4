// Hostile and damaged workbooks are refused with a fault, at opening where the sizes and
// structure tell, else when the sheet is read; never a crash, never rows of a part.

#include "platform/spreadsheet/BiffGrid.h"
#include "platform/spreadsheet/Workbook.h"

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace spreadsheet {
namespace {

// Shared by every test in the suite: one temporary folder of generated workbooks, made before the
// first test and removed after the last.
class HostileWorkbook : public ::testing::Test {
protected:
    // Runs the hostile-file script with only the folder as argument; the large files are left to
    // MakeBombs, and a failing script stops the suite here.
    static void SetUpTestSuite() {
        folder_ = new testsupport::TempDir();
        const auto run = testsupport::RunProgram({"/usr/bin/python3", ZVK_HOSTILE_SCRIPT, folder_->path().string()});
        ASSERT_TRUE(run.Succeeded()) << run.Describe();
    }
    // Deleting the TempDir removes the folder and every generated file in it.
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // The path is joined whether or not the file exists; "no-such-file.xlsx" depends on this to
    // reach Fault::CannotOpen.
    static std::filesystem::path File(const std::string& name) { return folder_->path() / name; }
    // The large workbooks take seconds to deflate; only the tests that read them make them.
    static void MakeBombs() {
        // An existing bomb.xlsx is taken to mean the "bombs" run already happened, so later
        // callers skip the slow script.
        if (std::filesystem::exists(File("bomb.xlsx"))) return;
        const auto run = testsupport::RunProgram({"/usr/bin/python3", ZVK_HOSTILE_SCRIPT, folder_->path().string(), "bombs"});
        ASSERT_TRUE(run.Succeeded()) << run.Describe();
    }
    // Set in SetUpTestSuite and freed in TearDownTestSuite; null outside the suite.
    static testsupport::TempDir* folder_;
};
testsupport::TempDir* HostileWorkbook::folder_ = nullptr;

// Reads every sheet; the first error, or none.
ReadError ReadAll(const std::filesystem::path& path, size_t& rowsSeen, const Limits& limits = {}) {
    ReadError error;
    // Counts rows handed to the sink across all sheets; after a fault it holds the count up to
    // that point.
    rowsSeen = 0;
    auto workbook = OpenWorkbook(path, error, limits);
    if (!workbook) return error;
    // Sheets are read in order and the loop returns at the first one that fails, so a later sheet
    // cannot hide an earlier fault.
    for (size_t i = 0; i < workbook->SheetNames().size(); ++i) {
        // The comma expression counts the row and then yields true, so the sink never stops a read
        // early.
        if (!workbook->ReadSheet(i, [&](Row&&) { return ++rowsSeen, true; }, error)) return error;
    }
    // Reached only when every sheet read; error is still the one OpenWorkbook cleared, which
    // converts to false.
    return error;
}

// Each file must be refused with exactly the listed fault, whether the fault comes from
// OpenWorkbook or from ReadSheet.
TEST_F(HostileWorkbook, RefusedWithTheirFault) {
    MakeBombs();
    const struct {
        const char* file;
        Fault fault;
    } cases[] = {
        {"bomb.xlsx", Fault::PartTooLarge},
        {"ratio.xlsx", Fault::CompressionRatio},
        {"lying-size.xlsx", Fault::Damaged},
        {"sheets10000.xlsx", Fault::TooManyEntries},
        {"row1e9.xlsx", Fault::Damaged},
        {"past-xfd.xlsx", Fault::Damaged},
        {"sst-index.xlsx", Fault::Damaged},
        {"entities-workbook.xlsx", Fault::DocumentType},
        {"entities-sheet.xlsx", Fault::DocumentType},
        {"entities-strings.xlsx", Fault::DocumentType},
        {"missing-sheet.xlsx", Fault::Damaged},
        {"bad-type.xlsx", Fault::Damaged},
        {"rows-backwards.xlsx", Fault::Damaged},
        {"unclosed.xlsx", Fault::Damaged},
        {"truncated.xlsx", Fault::Damaged},
        {"not-a-workbook.xlsx", Fault::UnknownFormat},
        {"truncated.xls", Fault::Damaged},
        {"header-only.xls", Fault::Damaged},
        {"directory-name-overlong.xls", Fault::Damaged},
        {"shared-string-overlong.xls", Fault::Damaged},
        {"format-overlong.xls", Fault::Damaged},
        {"far-cells.xls", Fault::TooManyCells},
        {"no-such-file.xlsx", Fault::CannotOpen},
    };
    for (const auto& c : cases) {
        size_t rows = 0;
        EXPECT_EQ(ReadAll(File(c.file), rows).fault, c.fault) << c.file;
    }
    size_t rows = 0;
    // ReadError converts to false only for Fault::None, so EXPECT_FALSE here means the whole
    // workbook read.
    EXPECT_FALSE(ReadAll(File("good.xlsx"), rows)) << "the well-formed skeleton reads";
    EXPECT_EQ(rows, 1u);
    EXPECT_FALSE(ReadAll(File("good.xls"), rows));
    EXPECT_EQ(rows, 200u);
    // The file declares rows but no columns; XlsWorkbook::ReadSheet returns before walking them,
    // so no row reaches the sink.
    EXPECT_FALSE(ReadAll(File("rows-without-columns.xls"), rows)) << "billions of empty rows are no cells";
    EXPECT_EQ(rows, 0u);
}

// bomb.xlsx must be refused by OpenWorkbook itself, with the oversized part named in detail.
TEST_F(HostileWorkbook, SizesAreRefusedBeforeAnythingIsInflated) {
    MakeBombs();
    ReadError error;
    // Refused at opening, from the stated sizes alone.
    EXPECT_EQ(OpenWorkbook(File("bomb.xlsx"), error), nullptr);
    EXPECT_EQ(error.fault, Fault::PartTooLarge);
    EXPECT_EQ(error.detail, "xl/worksheets/sheet1.xml");
    // With a 1000-byte file cap, the fstat check in OpenWorkbook fires before the zip is looked
    // at, so FileTooLarge wins over the CompressionRatio that ratio.xlsx otherwise gives.
    Limits small;
    small.maxFileBytes = 1000;
    EXPECT_EQ(OpenWorkbook(File("ratio.xlsx"), error, small), nullptr);
    EXPECT_EQ(error.fault, Fault::FileTooLarge);
}

// Zero caps make each limit fire on the smallest input: one cell, one shared string, one sheet.
// These files come from SetUpTestSuite, so MakeBombs is not needed.
TEST_F(HostileWorkbook, CellAndStringCapsStopTheRead) {
    size_t rows = 0;
    Limits cells;
    cells.maxCells = 0;
    EXPECT_EQ(ReadAll(File("good.xlsx"), rows, cells).fault, Fault::TooManyCells);
    Limits strings;
    strings.maxSharedStrings = 0;
    EXPECT_EQ(ReadAll(File("sst-index.xlsx"), rows, strings).fault, Fault::TooManyStrings);
    Limits sheets;
    sheets.maxSheets = 0;
    EXPECT_EQ(ReadAll(File("good.xlsx"), rows, sheets).fault, Fault::TooManySheets);
}

// Expected counts are rows x columns summed over DIMENSION records: good.xls has 200 x 2 = 400;
// far-cells.xls 2 x 65,536 x 256. good.xlsx is a zip, not a compound file, so it is refused.
TEST_F(HostileWorkbook, BiffGridIsCountedFromTheDimensionRecords) {
    const struct {
        const char* file;
        bool ok;
        uint64_t cells;
    } cases[] = {
        {"good.xls", true, 200 * 2},
        {"far-cells.xls", true, 2ull * 65536 * 256},
        {"header-only.xls", false, 0},
        {"directory-name-overlong.xls", false, 0},
        {"shared-string-overlong.xls", false, 0},
        {"format-overlong.xls", false, 0},
        {"long-strings.xls", true, 3},
        {"good.xlsx", false, 0},
    };
    for (const auto& c : cases) {
        // The bytes go straight to BiffDeclaredCells, so the count is tested apart from
        // OpenWorkbook and FreeXL.
        const std::string bytes = testsupport::ReadFile(File(c.file));
        uint64_t cells = 0;
        EXPECT_EQ(BiffDeclaredCells(std::vector<uint8_t>(bytes.begin(), bytes.end()), cells), c.ok) << c.file;
        if (c.ok) {
            EXPECT_EQ(cells, c.cells) << c.file;
        }
    }
}

// "XFE1" and "A1048577" are one past the grid; "A01" fails on the leading zero, "A1000000000" on
// more than seven digits, "AAAA1" on more than three letters, and "a1" because a lowercase letter
// ends the letter scan with no column.
TEST(CellReference, ParsesWithinTheSheetGrid) {
    const struct {
        const char* text;
        bool ok;
        uint32_t column, row;
    } cases[] = {
        {"A1", true, 0, 0},         {"Z9", true, 25, 8},      {"AA10", true, 26, 9},
        {"XFD1048576", true, 16383, 1048575},                  {"XFE1", false, 0, 0},
        {"A1048577", false, 0, 0},  {"A0", false, 0, 0},      {"A01", false, 0, 0},
        {"1", false, 0, 0},         {"a1", false, 0, 0},      {"A1000000000", false, 0, 0},
        {"", false, 0, 0},          {"AAAA1", false, 0, 0},
    };
    for (const auto& c : cases) {
        // The 99s show whether a refused reference wrote to the outputs; they are compared only
        // when parsing succeeds.
        uint32_t column = 99, row = 99;
        EXPECT_EQ(ParseCellReference(c.text, column, row), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(column, c.column) << c.text;
            EXPECT_EQ(row, c.row) << c.text;
        }
    }
}

// 0.75 in the 1900 system is day 0, moved up to day 1 because it is before day 60, giving
// 1899-12-31 18:00. 45292.999999 x 86400 = 3,913,315,199.9136 seconds, which rounds to 45293 whole
// days: 2024-01-02 midnight.
TEST(SerialDate, BothDateSystems) {
    const struct {
        double serial;
        bool date1904;
        int y, mo, d, h, mi, s;
    } cases[] = {
        {1, false, 1900, 1, 1, 0, 0, 0},
        {59, false, 1900, 2, 28, 0, 0, 0},
        {60, false, 1900, 2, 29, 0, 0, 0}, // the day the 1900 system counts that never was
        {61, false, 1900, 3, 1, 0, 0, 0},
        {45292.5, false, 2024, 1, 1, 12, 0, 0},
        {45292.999999, false, 2024, 1, 2, 0, 0, 0}, // rounds to the next day's midnight
        {0.75, false, 1899, 12, 31, 18, 0, 0},
        {0, true, 1904, 1, 1, 0, 0, 0},
        {43830.25, true, 2024, 1, 1, 6, 0, 0},
        {2958465.99998, false, 9999, 12, 31, 23, 59, 58},
    };
    for (const auto& c : cases) {
        DateTime value;
        ASSERT_TRUE(SerialToDateTime(c.serial, c.date1904, value)) << c.serial;
        EXPECT_EQ((std::vector<int>{value.year, value.month, value.day, value.hour, value.minute, value.second}),
                  (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s}))
            << c.serial << (c.date1904 ? " (1904)" : "");
    }
    DateTime value;
    // -1 is below the first day; 2958466 is the first serial past 9999-12-31 and fails the >=
    // bound.
    EXPECT_FALSE(SerialToDateTime(-1, false, value));
    EXPECT_FALSE(SerialToDateTime(2958466, false, value));
}

} // namespace
} // namespace spreadsheet
