// Headless LibreOffice as the other side: workbooks it makes from CSV read back as that
// CSV, and its CSV export of openpyxl workbooks and of our templates equals our text, all
// compared by our rule. LibreOffice runs with a profile of its own in a temporary folder,
// once per batch of files.

#include "core/data/testing/SheetGrid.h"

#include "platform/spreadsheet/TemplateWriter.h"

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using namespace sheettest;

// Converts the files into `format` in outDir with one LibreOffice run.
// CSV is read as UTF-8 with commas and double quotes.
void Convert(const testsupport::TempDir& profile, const std::string& format, const std::filesystem::path& outDir,
             const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> argv = {"soffice", "--headless", "--norestore", "--nolockcheck",
                                     "-env:UserInstallation=file://" + profile.path().string(),
                                     "--infilter=CSV:44,34,76,1", "--convert-to", format, "--outdir", outDir.string()};
    for (const auto& file : files) argv.push_back(file.string());
    testsupport::RunOptions options;
    options.timeout = std::chrono::minutes(3);
    const auto run = testsupport::RunProgram(argv, options);
    ASSERT_TRUE(run.Succeeded()) << run.Describe();
}

// All sheets, each into "<name>-<sheet>.csv", shown as displayed.
const char kCsvAllSheets[] = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1";

Grid Ours(const std::filesystem::path& path, size_t sheet) {
    spreadsheet::ReadError error;
    auto workbook = spreadsheet::OpenWorkbook(path, error);
    EXPECT_TRUE(workbook) << path << " fault " << int(error.fault) << " " << error.detail;
    if (!workbook) return {};
    Grid grid = ReadGrid(*workbook, sheet, error);
    EXPECT_FALSE(error) << path;
    return grid;
}

TEST(SheetTextOffice, AgreesWithLibreOfficeBothWays) {
    testsupport::TempDir folder;
    testsupport::TempDir profile;
    const auto in = folder / "in";
    const auto out = folder / "out";
    std::filesystem::create_directories(in);
    std::filesystem::create_directories(out);

    // CSV -> xlsx and xls by LibreOffice -> our reader.
    const std::string csv =
        "名称,数量,价格,备注,布尔\n"
        "\"甲 \"\"引号\"\", 逗号\",3,12.5,中文,TRUE\n"
        ",,,,\n"
        "乙,-7,0.125,x;y,FALSE\n"
        "丙,1000000,2.25,,\n";
    testsupport::WriteFile(in / "office.csv", csv);
    Convert(profile, "xlsx", out, {in / "office.csv"});
    Convert(profile, "xls", out, {in / "office.csv"});
    const Grid source = ByOurRule(ParseCsv(csv));
    EXPECT_EQ(Ours(out / "office.xlsx", 0), source);
    // FreeXL hands boolean cells of BIFF files over as the integers 1 and 0.
    Grid biffSource = source;
    for (auto& row : biffSource) {
        if (row.size() == 5 && (row[4] == "TRUE" || row[4] == "FALSE")) row[4] = row[4] == "TRUE" ? "1" : "0";
    }
    EXPECT_EQ(Ours(out / "office.xls", 0), biffSource);

    // openpyxl workbooks and our templates -> LibreOffice's CSV, sheet by sheet.
    const auto made = testsupport::RunProgram({"/usr/bin/python3", ZVK_FIXTURE_SCRIPT, in.string()});
    ASSERT_TRUE(made.Succeeded()) << made.Describe();
    std::vector<std::string> many;
    for (int i = 1; i <= 200; ++i) many.push_back("列" + std::to_string(i));
    many.insert(many.begin(), {"say \"hi\"", "a;b", "x)", "名称"});
    ASSERT_TRUE(spreadsheet::WriteTemplateWorkbook(in / "template.xlsx", many));
    Convert(profile, kCsvAllSheets, out, {in / "openpyxl.xlsx", in / "shared.xlsx", in / "template.xlsx"});

    const std::vector<std::pair<std::string, std::vector<std::string>>> books = {
        {"openpyxl", {"数据", "Sheet2"}}, {"shared", {"数据", "Sheet2"}}, {"template", {"Sheet1"}}};
    for (const auto& [book, sheets] : books) {
        for (size_t s = 0; s < sheets.size(); ++s) {
            SCOPED_TRACE(book + " " + sheets[s]);
            const auto exported = out / (book + "-" + sheets[s] + ".csv");
            ASSERT_TRUE(std::filesystem::exists(exported));
            EXPECT_EQ(Ours(in / (book + ".xlsx"), s), ByOurRule(ParseCsv(testsupport::ReadFile(exported))));
        }
    }
    EXPECT_EQ(ParseCsv(testsupport::ReadFile(out / "template-Sheet1.csv")), Grid{many});
}

} // namespace
} // namespace korvex
