// Workbooks written by other programs (openpyxl, xlwt) read back as the typed cells those
// programs were given: every cell, nothing more, in the sheets' order.

#include "platform/spreadsheet/Workbook.h"

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace spreadsheet {
namespace {

// Escapes backslash, newline and tab, so a text cell stays one line and one tab-separated field of
// expected.tsv.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// One cell as the fixture script writes it into expected.tsv.
std::string Describe(const Cell& cell) {
    switch (cell.kind) {
    case CellKind::Empty: return "empty";
    case CellKind::Number: {
        char buffer[40];
        // Seventeen significant digits let any double be printed without loss, so the text must
        // match the fixture script's own output digit for digit.
        std::snprintf(buffer, sizeof buffer, "%.17g", cell.number);
        return std::string("number\t") + buffer;
    }
    case CellKind::Text: return "text\t" + Escaped(cell.text);
    case CellKind::Boolean: return std::string("bool\t") + (cell.boolean ? "1" : "0");
    case CellKind::Error: return "error\t" + cell.text;
    case CellKind::DateTime: {
        const DateTime& d = cell.dateTime;
        const std::string date = std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day);
        const std::string time = TwoDigits(d.hour) + ":" + TwoDigits(d.minute) + ":" + TwoDigits(d.second);
        // The flags choose the label: both give "datetime", only hasDate gives "date", and a cell
        // with neither falls to "time".
        if (d.hasDate && d.hasTime) return "datetime\t" + date + " " + time;
        return d.hasDate ? "date\t" + date : "time\t" + time;
    }
    }
    // Reached only for a CellKind value the switch does not list.
    return "?";
}

// Every cell of every sheet must match expected.tsv exactly: nothing missing and nothing extra.
TEST(WorkbookOracle, ReadsWhatOtherWritersWrote) {
    testsupport::TempDir folder;
    const auto run = testsupport::RunProgram({"/usr/bin/python3", ZVK_FIXTURE_SCRIPT, folder.path().string()});
    ASSERT_TRUE(run.Succeeded()) << run.Describe();

    std::map<std::string, std::set<std::string>> expected;
    std::istringstream lines(testsupport::ReadFile(folder / "expected.tsv"));
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        // Keyed by file name; the rest of the line is kept as one string in the set, so cell order
        // does not matter but duplicate lines collapse.
        expected[line.substr(0, tab)].insert(line.substr(tab + 1));
    }
    const std::map<std::string, std::vector<std::string>> sheetNames = {
        {"openpyxl.xlsx", {"数据", "Sheet2", "Empty"}},
        {"shared.xlsx", {"数据", "Sheet2", "Empty"}},
        {"mac1904.xlsx", {"Mac"}},
        {"xlwt.xls", {"数据", "Second"}},
    };
    // The script must have written lines for exactly these four files, so no file's expected set
    // is silently empty.
    ASSERT_EQ(expected.size(), sheetNames.size());
    for (const auto& [file, names] : sheetNames) {
        ReadError error;
        auto workbook = OpenWorkbook(folder / file, error);
        ASSERT_TRUE(workbook) << file << ": fault " << int(error.fault) << " " << error.detail;
        EXPECT_EQ(workbook->SheetNames(), names) << file;
        std::set<std::string> got;
        for (size_t s = 0; s < names.size(); ++s) {
            uint32_t lastRow = 0;
            const bool read = workbook->ReadSheet(
                s,
                [&](Row&& row) {
                    // Row indexes may skip empty rows but never go backwards.
                    EXPECT_TRUE(row.index >= lastRow) << file;
                    lastRow = row.index;
                    for (const CellAt& at : row.cells) {
                        // Built with the same sheet, row, column and description layout as a line
                        // of expected.tsv after its file name.
                        got.insert(names[s] + "\t" + std::to_string(row.index) + "\t" + std::to_string(at.column) +
                                   "\t" + Describe(at.cell));
                    }
                    return true;
                },
                error);
            // A failed read reports its fault here; any rows already collected still reach the set
            // comparison below.
            EXPECT_TRUE(read) << file << " " << names[s] << ": fault " << int(error.fault);
        }
        EXPECT_EQ(got, expected[file]) << file;
    }
}

// The sink returns false on the first row (++rows gives 1, which is not below 1), so ReadSheet
// must stop after one row and still return true: stopping is not an error.
TEST(WorkbookOracle, SinkCanStopEarly) {
    testsupport::TempDir folder;
    const auto run = testsupport::RunProgram({"/usr/bin/python3", ZVK_FIXTURE_SCRIPT, folder.path().string()});
    ASSERT_TRUE(run.Succeeded()) << run.Describe();
    for (const char* file : {"openpyxl.xlsx", "xlwt.xls"}) {
        ReadError error;
        auto workbook = OpenWorkbook(folder / file, error);
        ASSERT_TRUE(workbook) << file;
        int rows = 0;
        EXPECT_TRUE(workbook->ReadSheet(0, [&](Row&&) { return ++rows < 1; }, error)) << file;
        EXPECT_EQ(rows, 1) << file;
    }
}

} // namespace
} // namespace spreadsheet
