/*
 * Tests for the label's filter dialog logic, the button-cell and set-editor helpers, and the
 * data-item pane. SolutionDialog builds a real SQLite database, a data-link file and a data set,
 * and writes a solution file that points at them through stale folders. Each test then opens a
 * SolutionForm and drives it as the dialog would: choosing inputs, adding rows, saving and
 * deleting schemes, and running the query. ScriptedPrompts and FeedbackRecorder stand in for the
 * user: they answer prompts in queue order and record every message. The DataItemPane tests point
 * ZVKLOCAL_HOME at a temporary root so that DataSourcePaneForm reads solution files from it.
 */
#include "designer/data/SolutionForm.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/data/DataSetFile.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "designer/data/ButtonListLogic.h"
#include "designer/data/DataSourcePaneForm.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace filter {
namespace {

using namespace korvex::solution;
using dialogstest::MessageEvent;

// Answers the name prompt and the set editor from queued values, and records what each prompt was
// shown.
class ScriptedPrompts final : public SolutionPrompts {
public:
    // Takes names from the front of the queue, one per call, and keeps only the last list of names
    // in use. An empty queue acts as Cancel.
    bool AskSchemeName(const std::vector<std::wstring>& inUse, std::wstring& name) override {
        asked = inUse;
        if (names.empty()) return false;
        name = names.front();
        names.erase(names.begin());
        return true;
    }
    // Records the text the editor opened on. With no setAnswer it acts as Cancel and leaves the
    // text unchanged.
    bool EditSet(std::wstring& text) override {
        seen = text;
        if (!setAnswer) return false;
        text = *setAnswer;
        return true;
    }
    std::vector<std::wstring> names;
    std::vector<std::wstring> asked;
    std::optional<std::wstring> setAnswer;
    std::wstring seen;
};

// A label's solution file bound to a data set over a SQLite database of goods.
class SolutionDialog : public ::testing::Test {
protected:
    // Skips instead of failing when the SQLite ODBC driver or the sqlite3 tool is absent. Only the
    // goods rows (5, 12, 7) are fixed here, and later tests rely on them.
    void SetUp() override {
        if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
        const auto made = testsupport::RunProgram(
            {"sqlite3", database_.string()},
            db::testing::Input("create table goods(name text, qty int);"
                               "insert into goods values('bolt', 5), ('nut', 12), ('gear', 7);"));
        if (!made.started) ZVK_ORACLE_MISSING("sqlite3 is not installed");
        ASSERT_TRUE(made.Succeeded()) << made.err;
        std::filesystem::create_directories(sources_);
        // The data-link file sits in sources_ under the name goods.udl, while the data set below
        // records the data source as a path in another folder. The test can only pass if the form
        // finds the source by file name in sources_.
        ASSERT_TRUE(db::WriteDataLinkFile(
            sources_ / "goods.udl",
            db::BuildConnectionString({{L"Driver", korvex::Utf8ToWide(db::testing::SqliteDriver().string())},
                                       {L"Database", korvex::PathToWide(database_)}})));
        // The field types 200 and 3 are the values that Condition rows later carry in their last
        // member.
        ASSERT_EQ(korvex::dataset::SaveDataSetFile(sets_, L"货品",
                                                   korvex::dataset::DataSetBytes(L"C:\\elsewhere\\goods.udl",
                                                                                 L"select * from goods;",
                                                                                 {{L"name", 200}, {L"qty", 3}})),
                  korvex::dataset::SaveResult::Saved);
        // The default scheme names the data set by a path in an unrelated folder. Only its file
        // name is used to find it in sets_.
        ASSERT_TRUE(
            file_.WriteDefaultScheme({L"/old/place/DataSet/货品.json", {{L"品名", L"name"}, {L"数量", L"qty"}}}));
    }

    // Each call builds a fresh form on the current files, so a test can rewrite the solution file
    // and open again.
    std::unique_ptr<SolutionForm> Opened() {
        auto form = std::make_unique<SolutionForm>(file_.Path(), sets_, sources_, prompts_, feedback_);
        form->Open();
        return form;
    }

    testsupport::TempDir dir_;
    std::filesystem::path database_ = dir_.path() / "goods.db";
    std::filesystem::path sources_ = dir_.path() / "DataSource";
    std::filesystem::path sets_ = dir_.path() / "DataSet";
    SolutionFile file_{korvex::PathToWide(dir_.path() / "Solution" / "label.ini")};
    ScriptedPrompts prompts_;
    dialogstest::FeedbackRecorder feedback_;
};

TEST_F(SolutionDialog, OpensWithTheMappingFieldsAndSchemes) {
    ConditionError error;
    // A stored scheme qty < 10 matches bolt (5) and gear (7) but not nut (12), which gives the two
    // objects expected below.
    ASSERT_TRUE(file_.WriteScheme(L"少量", {{L"", L"qty", kLess, L"10", L"", L"", 3}}, error));
    const auto form = Opened();
    EXPECT_EQ(form->Mapping(), (Mapping{{L"品名", L"name"}, {L"数量", L"qty"}}));
    EXPECT_EQ(form->Fields().size(), 2u);
    EXPECT_EQ(form->Schemes(), (std::vector<std::wstring>{kDefaultScheme, L"少量"}));
    EXPECT_TRUE(feedback_.events.empty());

    form->ChooseScheme(1);
    EXPECT_EQ(form->CurrentScheme(), L"少量");
    ASSERT_EQ(form->rows.size(), 1u);
    ASSERT_TRUE(form->RunQuery());
    // Keys are the mapping's element names, and the qty values come out as JSON strings, so 5
    // appears as "5".
    EXPECT_EQ(form->result, "[\n   {\n      \"品名\" : \"bolt\",\n      \"数量\" : \"5\"\n   },\n"
                            "   {\n      \"品名\" : \"gear\",\n      \"数量\" : \"7\"\n   }\n]\n");
    // The default scheme stores no conditions, so choosing it empties the rows. Index -1 leaves no
    // current scheme.
    form->ChooseScheme(0);
    EXPECT_TRUE(form->rows.empty());
    form->ChooseScheme(-1);
    EXPECT_EQ(form->CurrentScheme(), L"");
}

// Each AddCondition here is refused with a message and adds no row. The order of the messages
// follows the order in which the inputs are checked.
TEST_F(SolutionDialog, AddingAConditionChecksItsInputs) {
    const auto form = Opened();
    form->AddCondition();
    form->ChooseField(1); // qty
    // The integer field qty offers ten compare words. Index 6 is the set comparison and index 8
    // the null test.
    EXPECT_EQ(form->CompareWords().size(), 10u);
    form->AddCondition();
    form->ChooseCompare(6); // in set
    EXPECT_EQ(form->Mode(), ValueMode::Set);
    form->AddCondition();
    form->ChooseCompare(0);
    EXPECT_EQ(form->Mode(), ValueMode::Text);
    form->AddCondition();
    EXPECT_EQ(feedback_.events, (std::vector{MessageEvent(kChooseField), MessageEvent(kChooseCompare),
                                             MessageEvent(kSetValueMissing), MessageEvent(kValueMissing)}));
    EXPECT_TRUE(form->rows.empty());

    form->ChooseCompare(8); // 为空
    EXPECT_EQ(form->Mode(), ValueMode::None);
    // Index 2 of the parenthesis list is "((" and index 2 of the connector list is kOr, with the
    // empty entry at index 0 in both.
    form->left = 2;
    form->connector = 2;
    ASSERT_TRUE(form->AddCondition());
    EXPECT_EQ(form->rows.back(), (Condition{L"((", L"qty", kIsNull, L"", L"", kOr, 3}));

    form->ChooseCompare(6);
    // The editor's lines "12", "5", "12" lose the repeated value and keep the first order, which
    // gives ["12","5"].
    prompts_.setAnswer = ArrayEditResult(L"12\n5\n12");
    form->EditSet();
    EXPECT_EQ(form->setText, L"[\"12\",\"5\"]");
    ASSERT_TRUE(form->AddCondition());
    // Only the set row (row 1) has a button in column 3. The null-test row before it has none.
    EXPECT_TRUE(form->IsButtonCell(1, 3));
    EXPECT_FALSE(form->IsButtonCell(0, 3));
    // Button cells follow their rows: after deleting row 0 the set row is row 0.
    form->DeleteRows({0});
    EXPECT_TRUE(form->IsButtonCell(0, 3));
    EXPECT_FALSE(form->IsButtonCell(1, 3));
}

TEST_F(SolutionDialog, SchemesAreSavedUnderCheckedNamesAndDeletedAfterAsking) {
    const auto form = Opened();
    form->rows = {{L"(", L"name", kContains, L"o", L"", kAnd, 200}, {L"", L"qty", kGreater, L"6", L")", L"", 3}};
    prompts_.names = {L"默认方案", L"Big", L"big", L"a]b"};
    form->SaveScheme();
    EXPECT_EQ(prompts_.asked, (std::vector<std::wstring>{kDefaultScheme}));
    form->SaveScheme();
    form->SaveScheme();
    form->SaveScheme();
    EXPECT_EQ(feedback_.events,
              (std::vector{MessageEvent(kNameTaken), MessageEvent(kNameTaken), MessageEvent(kNameUnusable)}));
    EXPECT_EQ(form->Schemes(), (std::vector<std::wstring>{kDefaultScheme, L"Big"}));
    EXPECT_EQ(form->CurrentScheme(), L"") << "saving under a new name does not choose it";
    EXPECT_EQ(file_.ReadScheme(L"Big"), form->rows);

    // The current scheme is overwritten at once.
    form->ChooseScheme(1);
    form->rows.pop_back();
    form->rows[0].right = L")";
    form->SaveScheme();
    EXPECT_EQ(file_.ReadScheme(L"Big"), form->rows);

    feedback_.events.clear();
    feedback_.Answer(dialogs::kAnswerNo);
    form->DeleteScheme(1);
    form->DeleteScheme(1);
    EXPECT_EQ(feedback_.events,
              (std::vector{MessageEvent(L"您确定要删除方案【Big】？"), MessageEvent(L"您确定要删除方案【Big】？")}));
    EXPECT_EQ(form->Schemes(), std::vector<std::wstring>{kDefaultScheme});
    EXPECT_EQ(SolutionFile(file_.Path()).SectionNames(), std::vector<std::wstring>{kDefaultScheme});
}

// A set value typed in place that nests past the JSON reader's limit: the set editor opens
// empty, and saving and the query refuse the row with their own messages.
TEST_F(SolutionDialog, SetsNestedTooDeepAreRefusedOnEveryPath) {
    // The deep value is typed in place through SetCell, so it reaches the set editor without being
    // parsed first.
    const auto form = Opened();
    form->rows = {{L"", L"name", kInSet, L"[\"bolt\"]", L"", L"", 200}};
    const std::wstring deep = korvex::Utf8ToWide(labeltest::TooDeepJson());
    form->SetCell(0, 3, deep);
    form->EditRowSet(0);
    // The editor is handed the raw text. ArrayEditText then turns that text into an empty list.
    EXPECT_EQ(prompts_.seen, deep);
    EXPECT_EQ(ArrayEditText(prompts_.seen), L"");

    prompts_.names = {L"深"};
    // Saving under the name 深 fails with the first message and adds no scheme. RunQuery then fails
    // with a second message that has the same row prefix and a mention of the set.
    form->SaveScheme();
    EXPECT_FALSE(form->RunQuery());
    ASSERT_EQ(feedback_.events.size(), 2u);
    EXPECT_EQ(feedback_.events[0], MessageEvent(L"第1行：集合值不是字符串数组！"));
    EXPECT_EQ(feedback_.events[1].text.rfind(L"第1行：", 0), 0u);
    EXPECT_NE(feedback_.events[1].text.find(L"集合"), std::wstring::npos);
    EXPECT_EQ(form->Schemes(), std::vector<std::wstring>{kDefaultScheme});
    EXPECT_TRUE(form->result.empty());
}

TEST_F(SolutionDialog, QueryOutcomesKeepTheDialogOpenUntilRowsCome) {
    const auto form = Opened();
    // A field that is not one of the data set's columns is refused by name before any query runs.
    // A query that returns no rows keeps the dialog open with kNoRows. No conditions at all
    // selects every row and ends the dialog.
    const struct {
        const char* what;
        std::vector<Condition> rows;
        std::vector<int> answers;
        bool ends;
        std::string result;
        std::vector<std::wstring> messages;
    } cases[] = {
        {"refused row",
         {{L"", L"qty; drop table goods", kIsNull, L"", L"", L"", 3}},
         {},
         false,
         "",
         {L"第1行：查询项目“qty; drop table goods”不在数据集中！"}},
        {"no rows", {{L"", L"qty", kGreater, L"100", L"", L"", 3}}, {}, false, "", {kNoRows}},
        {"all rows", {}, {}, true, "", {}},
    };
    for (const auto& c : cases) {
        feedback_.events.clear();
        form->result.clear();
        form->rows = c.rows;
        EXPECT_EQ(form->RunQuery(), c.ends) << c.what;
        std::vector<dialogstest::FeedbackEvent> expected;
        for (const auto& m : c.messages) expected.push_back(MessageEvent(m));
        EXPECT_EQ(feedback_.events, expected) << c.what;
        if (!c.ends) {
            EXPECT_TRUE(form->result.empty()) << c.what;
        }
    }

    // No mapped field in the result: No stays, Yes gives an empty array.
    ASSERT_TRUE(file_.WriteDefaultScheme({L"货品.json", {{L"品名", L"Name"}}}));
    const auto unmapped = Opened();
    feedback_.events.clear();
    // The first question is answered No and the dialog stays open. The second question is answered
    // with the recorder's later answer, and the query ends with an empty array.
    feedback_.Answer(dialogs::kAnswerNo);
    EXPECT_FALSE(unmapped->RunQuery());
    EXPECT_TRUE(unmapped->RunQuery());
    EXPECT_EQ(unmapped->result, "[]\n");
    EXPECT_EQ(feedback_.events, (std::vector{MessageEvent(kMappingQuestion), MessageEvent(kMappingQuestion)}));
}

TEST_F(SolutionDialog, MissingDataSourceOpensEmptyAndCannotConnect) {
    // Without the data-link file, Open reports kDataSourceMissing once and loads no fields.
    // RunQuery then fails with a message that begins with kConnectFailed.
    std::filesystem::remove(sources_ / "goods.udl");
    const auto form = Opened();
    EXPECT_TRUE(form->Fields().empty());
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(kDataSourceMissing)});
    feedback_.events.clear();
    EXPECT_FALSE(form->RunQuery());
    ASSERT_EQ(feedback_.events.size(), 1u);
    EXPECT_EQ(feedback_.events[0].text.rfind(kConnectFailed, 0), 0u);
}

TEST(ButtonList, CellsFollowTheirRows) {
    ButtonCells cells;
    // The same cell is added twice. After row 2 is deleted, no copy of it is left, which shows the
    // duplicate add kept a single entry.
    cells.Add(2, 3);
    cells.Add(2, 3);
    cells.Add(0, 1);
    cells.Add(4, 3);
    EXPECT_TRUE(cells.Has(2, 3));
    EXPECT_FALSE(cells.Has(0, 3));
    // Deleting a row drops its cells and moves every cell below it up one row: (4,3) becomes
    // (3,3), and after row 0 goes it becomes (2,3).
    cells.RowDeleted(2);
    EXPECT_FALSE(cells.Has(2, 3));
    EXPECT_TRUE(cells.Has(3, 3)) << "the row below moved up";
    EXPECT_TRUE(cells.Has(0, 1));
    cells.RowDeleted(0);
    EXPECT_TRUE(cells.Has(2, 3));
    EXPECT_FALSE(cells.Has(0, 1));
    cells.Clear();
    EXPECT_TRUE(cells.Empty());
}

TEST(ArrayEditor, LinesInAndOneLineArrayOut) {
    // Reading a set keeps the first of any repeated value, one value per line. Text that is not a
    // JSON array gives an empty editor.
    EXPECT_EQ(ArrayEditText(L"[\"b\",\"a\",\"b\"]"), L"b\na");
    EXPECT_EQ(ArrayEditText(L"not json"), L"");
    EXPECT_EQ(ArrayEditText(L""), L"");
    // CRLF and LF both split lines. An empty editor still yields one empty string, and quotes and
    // backslashes are escaped in the output.
    EXPECT_EQ(ArrayEditResult(L"b\r\na\r\nb"), L"[\"b\",\"a\"]");
    EXPECT_EQ(ArrayEditResult(L""), L"[\"\"]");
    EXPECT_EQ(ArrayEditResult(L"引号\"\n\\"), L"[\"引号\\\"\",\"\\\\\"]");
}

// The pane over a label identity in a private data root.
class DataItemPane : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(sets_); }
    void WriteSolution(const std::string& ini) {
        std::filesystem::create_directories(home_.path() / "Solution");
        std::ofstream(home_.path() / "Solution" / (korvex::WideToUtf8(kLabel) + ".ini"), std::ios::binary) << ini;
    }
    static constexpr const wchar_t* kLabel = L"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    testsupport::TempDir home_;
    std::filesystem::path sets_ = home_.path() / "DataSet";
    dialogstest::FeedbackRecorder feedback_;
};

TEST_F(DataItemPane, ReloadReadsTheSolutionFileAndDataSet) {
    // The previous ZVKLOCAL_HOME is saved first and restored at the end, so other tests see the
    // environment unchanged.
    const char* previous = std::getenv("ZVKLOCAL_HOME");
    const std::string saved = previous ? previous : "";
    ::setenv("ZVKLOCAL_HOME", home_.path().c_str(), 1);
    // The item 品名 appears twice, and the pane keeps one row per item. That is why every expected
    // field list has four entries.
    const std::vector<DataItem> items = {{L"品名", 1}, {L"条码", 3}, {L"品名", 1}, {L"图", 2}};
    // The third field has a number as its FieldName, and it is left out of the choices, which is
    // why only name and code are offered.
    const std::string goods = "{\"DataSource\":\"g.udl\",\"SQL\":\"select 1\",\"Fields\":["
                              "{\"FieldName\":\"name\",\"FieldType\":200},{\"FieldName\":\"code\",\"FieldType\":3},"
                              "{\"FieldName\":7,\"FieldType\":3}]}";
    const struct {
        const char* what;
        bool label;
        std::string ini;
        std::string dataSet; // empty: no file
        std::vector<std::wstring> fields;
        std::wstring dataSetName;
        bool editable;
        std::vector<std::wstring> fieldMap;
        size_t messages;
    } cases[] = {
        {"no label", false, "", goods, {L"", L"", L"", L""}, L"", false, {}, 0},
        {"no solution file", true, "", goods, {L"", L"", L"", L""}, L"", false, {}, 0},
        {"mapping and data set",
         true,
         "[默认方案]\nDataSet=/x/DataSet/goods.json\nMappingCount=3\nElementName0=品名\nFieldName0=code\n"
         "ElementName1=条码\nFieldName1=code\nElementName2=品名\nFieldName2=name\nElementName3=图\nFieldName3=name\n",
         goods,
         {L"name", L"code", L"name", L""},
         L"goods",
         true,
         {L"name", L"code"},
         0},
        {"data set file deleted",
         true,
         "[默认方案]\nDataSet=goods.json\nMappingCount=1\nElementName0=图\nFieldName0=a\n",
         "",
         {L"", L"", L"", L""},
         L"",
         false,
         {},
         0},
        {"data set path leaving its folder",
         true,
         "[默认方案]\nDataSet=../goods.txt\nMappingCount=0\n",
         goods,
         {L"", L"", L"", L""},
         L"",
         false,
         {},
         0},
        {"data set that does not parse",
         true,
         "[默认方案]\nDataSet=goods.json\nMappingCount=1\nElementName0=图\nFieldName0=a\n",
         "{oops",
         {L"", L"", L"", L"a"},
         L"goods",
         true,
         {},
         1},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(home_.path() / "Solution");
        if (!c.ini.empty()) WriteSolution(c.ini);
        std::filesystem::remove(sets_ / "goods.json");
        if (!c.dataSet.empty()) std::ofstream(sets_ / "goods.json", std::ios::binary) << c.dataSet;
        feedback_.events.clear();
        DataSourcePaneForm pane(sets_, feedback_);
        const std::wstring label = kLabel;
        pane.Reload(items, c.label ? &label : nullptr);
        std::vector<std::wstring> fields;
        for (const auto& row : pane.Rows()) fields.push_back(row.field);
        EXPECT_EQ(fields, c.fields) << c.what;
        EXPECT_EQ(pane.DataSetName(), c.dataSetName) << c.what;
        EXPECT_EQ(pane.FieldColumnEditable(), c.editable) << c.what;
        EXPECT_EQ(pane.ChoicesFor(1), c.fieldMap) << c.what;
        // Column 0 never offers choices; only column 1 is the field column.
        EXPECT_TRUE(pane.ChoicesFor(0).empty()) << c.what;
        EXPECT_EQ(feedback_.events.size(), c.messages) << c.what;
        if (c.messages) {
            EXPECT_EQ(feedback_.events[0].text, kDataSetLoadError) << c.what;
        }
    }
    if (previous)
        ::setenv("ZVKLOCAL_HOME", saved.c_str(), 1);
    else
        ::unsetenv("ZVKLOCAL_HOME");
}

TEST_F(DataItemPane, ChoosingSavingAndSample) {
    DataSourcePaneForm pane(sets_, feedback_);
    pane.Reload({{L"B", 1}, {L"A", 3}, {L"B", 1}}, nullptr);
    // The keys come out sorted. Each sample number is the item's 1-based position, and a repeated
    // item takes its last one, so A at position 2 gets 2 and B at positions 1 and 3 gets 3.
    EXPECT_EQ(pane.SampleJson(), "{\n   \"A\" : \"示例数据 2\",\n   \"B\" : \"示例数据 3\"\n}\n");
    // Saving before any data set is chosen fails with kChooseOneDataSet. SetField is ignored until
    // a data set is chosen.
    EXPECT_FALSE(pane.Save());
    pane.SetField(0, L"x");
    EXPECT_EQ(pane.Rows()[0].field, L"") << "column 1 is not editable before a data set is chosen";
    pane.ChooseDataSet(L"货品", {{L"name", 200}, {L"code", 3}});
    EXPECT_EQ(pane.ChoicesFor(1), (std::vector<std::wstring>{L"name", L"code"})) << "the data set's column order";
    // A chosen data set with no mapped field fails with kNoMapping.
    EXPECT_FALSE(pane.Save());
    pane.SetField(0, L"name");
    pane.SetField(1, L"code");
    // Rows 0 and 2 are both item B, so the later SetField decides B's field: code.
    pane.SetField(2, L"code");
    const auto saved = pane.Save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dataSetName, L"货品");
    EXPECT_EQ(saved->mapping, (std::map<std::wstring, std::wstring>{{L"A", L"code"}, {L"B", L"code"}}));
    // Another data set drops the fields it lacks.
    pane.ChooseDataSet(L"other", {{L"code", 3}});
    EXPECT_EQ(pane.Rows()[0].field, L"");
    EXPECT_EQ(pane.Rows()[1].field, L"code");
    EXPECT_EQ(feedback_.events, (std::vector{MessageEvent(kChooseOneDataSet), MessageEvent(kNoMapping)}));
    EXPECT_EQ(DataSourcePaneForm(sets_, feedback_).SampleJson(), "{}\n");
}

} // namespace
} // namespace filter
