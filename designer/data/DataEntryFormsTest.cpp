// The print data dialog's pages without a display: entry and data lists, import from
// workbooks written by openpyxl, templates, and the print data they give.

#include "designer/data/DataEntryForms.h"

#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace dataentry {
namespace {

using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

// Repeated names collapse in both the entry list and the data-list headers, keeping first-seen
// order.
TEST(DataFormPage, RepeatedNamesGiveOneEntryAndOneColumn) {
    DataFormPageForm page({L"A", L"B", L"A"});
    ASSERT_EQ(page.Entries().size(), 2u);
    EXPECT_EQ(page.Entries()[0].name, L"A");
    EXPECT_EQ(page.Entries()[1].name, L"B");
    EXPECT_EQ(page.List().Headers(), (std::vector<std::wstring>{L"#", L"A", L"B"}));
}

// Each case builds a fresh page, adds rows, and compares the exact print data bytes, including
// indentation and the trailing newline.
TEST(DataFormPage, PrintDataGoldenBytes) {
    const struct {
        const char* what;
        std::vector<std::wstring> names;
        int adds;
        std::string golden;
    } cases[] = {
        {"no rows", {L"A"}, 0, "[]\n"},
        {"no names: # as integers", {}, 3,
         "[\n   {\n      \"#\" : 1\n   },\n   {\n      \"#\" : 2\n   },\n   {\n      \"#\" : 3\n   }\n]\n"},
        {"names A, B, A", {L"A", L"B", L"A"}, 1, "[\n   {\n      \"A\" : \"a\\\"1\",\n      \"B\" : \"中\"\n   }\n]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFormPageForm page(c.names);
        for (int i = 0; i < c.adds; ++i) {
            // The comma operator sets both entries in one statement; with names {A, B, A} there
            // are two entries, so index 1 is B. The quote in a"1 must come out escaped in the
            // JSON.
            if (!c.names.empty()) page.SetValue(0, L"a\"1"), page.SetValue(1, L"中");
            page.Add();
        }
        std::string out;
        page.GetPrintData(out);
        EXPECT_EQ(out, c.golden);
    }
}

// Add moves the values into a row and clears the entries, while Reset copies them, so both rows
// hold the same cells with "#" 1 and 2.
TEST(DataFormPage, AddEmptiesTheEntriesResetKeepsThem) {
    DataFormPageForm page({L"名称", L"code"});
    page.SetValue(0, L"甲");
    page.SetValue(1, L"7");
    page.Add();
    EXPECT_EQ(page.Entries()[0].value, L"");
    EXPECT_EQ(page.Entries()[1].value, L"");
    page.SetValue(0, L"甲");
    page.SetValue(1, L"7");
    page.Reset();
    EXPECT_EQ(page.Entries()[0].value, L"甲");
    EXPECT_EQ(page.Entries()[1].value, L"7");
    ASSERT_EQ(page.List().Rows().size(), 2u);
    EXPECT_EQ(page.List().Rows()[0], (std::vector<std::wstring>{L"1", L"甲", L"7"}));
    EXPECT_EQ(page.List().Rows()[1], (std::vector<std::wstring>{L"2", L"甲", L"7"}));
    // Without entries, reset adds nothing while add still adds a row.
    DataFormPageForm none({});
    none.Reset();
    EXPECT_TRUE(none.List().Rows().empty());
    none.Add();
    EXPECT_EQ(none.List().Rows().size(), 1u);
}

// Three rows numbered 1..3. The No answer keeps all three; Yes removes the row with "#" 2, leaving
// "1","3". The next Add numbers itself from the row count, giving a second "3".
TEST(DataList, DeleteAsksAndKeepsTheOtherNumbers) {
    FeedbackRecorder feedback;
    DataFormPageForm page({L"A"});
    for (int i = 0; i < 3; ++i) page.Add();
    feedback.Answer(dialogs::kAnswerNo);
    page.List().AskDeleteRow(1, feedback);
    EXPECT_EQ(page.List().Rows().size(), 3u);
    feedback.Answer(dialogs::kAnswerYes);
    page.List().AskDeleteRow(1, feedback);
    ASSERT_EQ(page.List().Rows().size(), 2u);
    EXPECT_EQ(page.List().Rows()[1][0], L"3");
    page.Add();
    EXPECT_EQ(page.List().Rows()[2][0], L"3"); // numbers can repeat after a delete
    EXPECT_EQ(feedback.events, (std::vector<dialogstest::FeedbackEvent>{MessageEvent(L"您确定删除行[2]吗"),
                                                                       MessageEvent(L"您确定删除行[2]吗")}));
}

// Sheets: 数据 (names, a repeated header, a gap row, an unlabelled column), 无列 (no
// matching column), 仅表头 (header only), 空 (nothing).
class DataFilePage : public ::testing::Test {
protected:
    // The workbooks are written by python3 with openpyxl, so this fixture needs both on the test
    // machine. A failed run aborts each test through the ASSERT.
    void SetUp() override {
        const char* script = R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "数据"
ws.append(["名称", "数量", "名称", "其他", "日期", "布尔", "错误"])
ws.append(["甲", 3, "乙", "x", datetime.date(2024, 1, 2), True, "#N/A"])
ws.append([None, None, None, "only other"])
ws.append([])
ws.append(["丙", 2.5])
wb.create_sheet("无列").append(["X", "Y"])
wb["无列"].append([1, 2])
wb.create_sheet("仅表头").append(["名称"])
wb.create_sheet("空")
wb.save(sys.argv[1])
other = openpyxl.Workbook()
other.active.title = "Other"
other.save(sys.argv[2])
)";
        const auto run = testsupport::RunProgram(
            {"/usr/bin/python3", "-c", script, (folder / "book.xlsx").string(), (folder / "other.xlsx").string()});
        ASSERT_TRUE(run.Succeeded()) << run.Describe();
    }
    testsupport::TempDir folder;
    FeedbackRecorder feedback;
    // "缺失" has no column in any sheet and must come out as empty cells. "其他" in the sheet is not
    // among the names and must be ignored.
    const std::vector<std::wstring> names{L"名称", L"数量", L"日期", L"布尔", L"错误", L"缺失"};
};

// On 数据, the first 名称 column wins over the repeated one, so row 1 holds 甲 rather than 乙.
TEST_F(DataFilePage, ReadsMatchingColumnsByTheTextRule) {
    DataFilePageForm page(names, feedback);
    ASSERT_TRUE(page.ImportWorkbook(folder / "book.xlsx"));
    EXPECT_EQ(page.Sheets(), (std::vector<std::wstring>{L"数据", L"无列", L"仅表头", L"空"}));
    ASSERT_TRUE(page.ReadSheet(0));
    using Row = std::vector<std::wstring>;
    // The number 3 reads as "3", 2.5 as "2.5", the date as "2024-01-02", True as "TRUE", and the
    // #N/A cell as empty. The row holding only the unnamed column and the blank row still become
    // rows of empty cells.
    EXPECT_EQ(page.List().Rows(), (std::vector<Row>{
                                      {L"1", L"甲", L"3", L"2024-01-02", L"TRUE", L"", L""},
                                      {L"2", L"", L"", L"", L"", L"", L""},
                                      {L"3", L"", L"", L"", L"", L"", L""},
                                      {L"4", L"丙", L"2.5", L"", L"", L"", L""},
                                  }));
    EXPECT_TRUE(feedback.events.empty());
    std::string out;
    page.GetPrintData(out);
    // Builds one printed object. The members come in this fixed order, which differs from the
    // order of the names, with every name present even when empty.
    auto record = [](const char* flag, const char* name, const char* count, const char* date) {
        return std::string("   {\n      \"名称\" : \"") + name + "\",\n      \"布尔\" : \"" + flag +
               "\",\n      \"数量\" : \"" + count + "\",\n      \"日期\" : \"" + date +
               "\",\n      \"缺失\" : \"\",\n      \"错误\" : \"\"\n   }";
    };
    EXPECT_EQ(out, "[\n" + record("TRUE", "甲", "3", "2024-01-02") + ",\n" + record("", "", "", "") + ",\n" +
                       record("", "", "", "") + ",\n" + record("", "丙", "2.5", "") + "\n]\n");
}

// A good read of sheet 0 is saved first so each refused sheet can be compared against it. 空 has no
// header at all, so it fails on the column check before the row check.
TEST_F(DataFilePage, SheetsWithoutColumnsOrRowsKeepTheListAndSaySo) {
    DataFilePageForm page(names, feedback);
    ASSERT_TRUE(page.ImportWorkbook(folder / "book.xlsx"));
    ASSERT_TRUE(page.ReadSheet(0));
    const auto rows = page.List().Rows();
    std::string before;
    page.GetPrintData(before);
    const struct {
        size_t sheet;
        const wchar_t* message;
    } cases[] = {{1, kNoMatchingColumn}, {2, kNoRows}, {3, kNoMatchingColumn}};
    // Events are cleared per case so each sheet must produce exactly one message, and both the
    // rows and the printed data must match the earlier read.
    for (const auto& c : cases) {
        feedback.events.clear();
        EXPECT_FALSE(page.ReadSheet(c.sheet));
        EXPECT_EQ(page.List().Rows(), rows) << c.sheet;
        EXPECT_EQ(feedback.events, (std::vector<dialogstest::FeedbackEvent>{MessageEvent(c.message)})) << c.sheet;
        std::string out;
        page.GetPrintData(out);
        EXPECT_EQ(out, before) << c.sheet;
    }
    // Before any sheet was read the list stays empty the same way.
    DataFilePageForm fresh(names, feedback);
    ASSERT_TRUE(fresh.ImportWorkbook(folder / "book.xlsx"));
    EXPECT_FALSE(fresh.ReadSheet(1));
    EXPECT_TRUE(fresh.List().Rows().empty());
}

// Covers failures at two stages: opening a new workbook, and rereading the listed one after it
// changed on disk.
TEST_F(DataFilePage, FailedReadsKeepBothLists) {
    DataFilePageForm page(names, feedback);
    std::string out;
    page.GetPrintData(out);
    EXPECT_EQ(out, "[]\n") << "OK before any sheet was read";
    ASSERT_TRUE(page.ImportWorkbook(folder / "book.xlsx"));
    ASSERT_TRUE(page.ReadSheet(0));
    const auto rows = page.List().Rows();
    const std::string good = testsupport::ReadFile(folder / "book.xlsx");
    // Half of a valid file is written, giving a workbook that exists but cannot be opened as one.
    testsupport::WriteFile(folder / "cut.xlsx", good.substr(0, good.size() / 2));
    EXPECT_FALSE(page.ImportWorkbook(folder / "cut.xlsx"));
    EXPECT_FALSE(page.ImportWorkbook(folder / "missing.xls"));
    EXPECT_EQ(page.Sheets().size(), 4u);
    EXPECT_EQ(page.List().Rows(), rows);
    // The workbook is damaged after its sheets were listed.
    testsupport::WriteFile(folder / "book.xlsx", good.substr(0, good.size() - 30));
    EXPECT_FALSE(page.ReadSheet(0));
    EXPECT_EQ(page.List().Rows(), rows);
    ASSERT_EQ(feedback.events.size(), 3u);
    // rfind with position 0 only matches at the start, so this checks that each message begins
    // with kCannotReadWorkbook.
    for (const auto& event : feedback.events) EXPECT_EQ(event.text.rfind(kCannotReadWorkbook, 0), 0u) << event.text.size();
    // A second workbook replaces the listed sheets.
    ASSERT_TRUE(page.ImportWorkbook(folder / "other.xlsx"));
    EXPECT_EQ(page.Sheets(), std::vector<std::wstring>{L"Other"});
}

TEST_F(DataFilePage, TemplateHoldsTheNamesOrRefuses) {
    // The names include a quote, a semicolon, a parenthesis and a repeat, so the template header
    // must hold two columns written literally.
    DataFilePageForm page({L"名称", L"a\"b;c)", L"名称"}, feedback);
    ASSERT_TRUE(page.MakeTemplate(folder / "template.xlsx"));
    ASSERT_TRUE(page.ImportWorkbook(folder / "template.xlsx"));
    EXPECT_EQ(page.Sheets(), std::vector<std::wstring>{L"Sheet1"});
    // A fresh template holds only its header row, so the read is refused with kNoRows.
    EXPECT_FALSE(page.ReadSheet(0)); // the header and no rows
    EXPECT_EQ(feedback.events.back(), MessageEvent(kNoRows));

    // A directory at the target path makes the write fail, which must report kOverwriteFailed.
    std::filesystem::create_directory(folder / "dir.xlsx");
    EXPECT_FALSE(page.MakeTemplate(folder / "dir.xlsx"));
    EXPECT_EQ(feedback.events.back(), MessageEvent(kOverwriteFailed));

    DataFilePageForm staticLabel({}, feedback);
    EXPECT_FALSE(staticLabel.CanMakeTemplate());
    EXPECT_EQ(feedback.events.back(), MessageEvent(kStaticLabel));
}

// The file page has no rows, so tab 1 gives "[]\n" even though the form page holds a row.
// Switching back to tab 0 then yields that row.
TEST(DataDlg, OkTakesTheVisiblePage) {
    FeedbackRecorder feedback;
    DataDlgForm dialog({L"A"}, feedback);
    dialog.FormPage().SetValue(0, L"x");
    dialog.FormPage().Add();
    dialog.tab = 1;
    dialog.Ok();
    EXPECT_EQ(dialog.Result(), "[]\n");
    dialog.tab = 0;
    dialog.Ok();
    EXPECT_EQ(dialog.Result(), "[\n   {\n      \"A\" : \"x\"\n   }\n]\n");
}

} // namespace
} // namespace dataentry
