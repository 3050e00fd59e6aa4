/*
 * Tests the data-set list and the editor logic without a window. FeedbackRecorder records each
 * message, and ScriptedPrompts answers the editor, the preview, the connection editor and the name
 * prompt from fields set before each call. DataSetFolders gives each test a temporary root whose
 * "DataSource" and "DataSet" folders start out absent. The list tests write JSON straight into the
 * folder. The editor tests build real SQLite databases with the sqlite3 client and point data-link
 * files at them through the SQLite ODBC driver; after each refused save the client reads the
 * tables again to confirm nothing changed.
 */
#include "designer/data/DataSetForm.h"
#include "designer/data/DataSetEditorForm.h"
#include "designer/data/SqlKeywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/data/DataSetFile.h"
#include "core/data/QueryText.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace dataset {
namespace {

namespace fs = std::filesystem;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;
using korvex::dataset::DataSetField;

// Positions count wchar_t units, and the caret ends just after the inserted text. For example,
// "ab" with the caret at 1 and kKeywordAll gives "a * b" with the caret at 1 + 3 = 4.
TEST(SqlKeywords, InsertAtTheCaretReplacingTheSelection) {
    // Worked cases: the selection 7..8 of "select x from t" replaces "x" with " * ", leaving the
    // caret at 10. The reversed selection 3..1 of "abcd" is treated as 1..3, so "bc" becomes "
    // WHERE " and the caret lands at 8. A caret of 9 on "ab" acts as 2, and " DESC " is appended
    // with the caret at 8.
    const struct {
        const char* what;
        EditText before;
        int keyword;
        EditText after;
    } cases[] = {
        {"empty edit", {L"", 0, 0}, kKeywordSelect, {L" SELECT ", 8, 8}},
        {"caret in the middle", {L"ab", 1, 1}, kKeywordAll, {L"a * b", 4, 4}},
        {"selection replaced", {L"select x from t", 7, 8}, kKeywordAll, {L"select  *  from t", 10, 10}},
        {"reversed selection", {L"abcd", 3, 1}, kKeywordWhere, {L"a WHERE d", 8, 8}},
        {"past the end", {L"ab", 9, 9}, kKeywordDesc, {L"ab DESC ", 8, 8}},
        {"join leaves two spaces", {L"", 0, 0}, kKeywordLeftJoin, {L" LEFT JOIN  ON ", 15, 15}},
        {"in with parentheses", {L"a", 1, 1}, kKeywordNotIn, {L"a NOT IN () ", 12, 12}},
        {"clear", {L"select 1", 3, 5}, kKeywordClear, {L"", 0, 0}},
        {"Chinese text counts characters", {L"选择表", 2, 2}, kKeywordAsc, {L"选择 ASC 表", 7, 7}},
    };
    // The keyword cases change only the edit, so the form is built on an empty request and on
    // prompts that decline everything.
    const EditorRequest request;
    struct NoPrompts final : EditorPrompts {
        bool EditConnection(std::wstring&) override { return false; }
        bool AskName(const std::set<std::wstring>&, std::wstring&) override { return false; }
        void Preview(const std::wstring&, const std::wstring&) override {}
    } prompts;
    FeedbackRecorder feedback;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form for each case keeps one case's text out of the next.
        DataSetEditorForm form(request, prompts, feedback);
        form.sql = c.before;
        form.PressKeyword(c.keyword);
        EXPECT_EQ(form.sql, c.after);
    }
    // The captions in the order SqlKeywords lists them, with the clear entry first.
    const std::vector<std::wstring> captions = {L"清空",      L"SELECT",      L"*",          L"FROM", L"WHERE",
                                                L"LEFT JOIN", L"RIGHT JOIN",  L"INNER JOIN", L"IN",   L"NOT IN",
                                                L"IS NULL",   L"IS NOT NULL", L"ORDER BY",   L"ASC",  L"DESC"};
    std::vector<std::wstring> shown;
    for (const auto& keyword : SqlKeywords()) shown.push_back(keyword.caption);
    EXPECT_EQ(shown, captions);
    // Like LEFT JOIN, the text leaves two spaces between "JOIN" and "ON".
    EXPECT_EQ(std::wstring(FindSqlKeyword(kKeywordInnerJoin)->text), L" INNER JOIN  ON ");
}

// Answers the editor, the preview, the connection editor and the name prompt from a script.
class ScriptedPrompts final : public DataSetPrompts, public EditorPrompts {
public:
    // The value EditDataSet returns, true standing for a saved data set.
    bool editorResult = false;
    std::vector<EditorRequest> editorRequests;
    std::vector<std::pair<std::wstring, std::wstring>> previews;
    // nullopt makes AskName cancel; a value is the name typed.
    std::optional<std::wstring> name;
    // nullopt cancels the connection editor; a value is the connection string entered.
    std::optional<std::wstring> connection;
    std::set<std::wstring> namesSeen;

    bool EditDataSet(const EditorRequest& request) override {
        editorRequests.push_back(request);
        return editorResult;
    }
    void Preview(const std::wstring& connectionString, const std::wstring& sql) override {
        previews.emplace_back(connectionString, sql);
    }
    bool EditConnection(std::wstring& connectionString) override {
        // The caller's string is written only when a connection is scripted, so a cancelled edit
        // leaves it untouched.
        if (!connection) return false;
        connectionString = *connection;
        return true;
    }
    bool AskName(const std::set<std::wstring>& namesInUse, std::wstring& out) override {
        // The names offered are recorded even when the prompt is then cancelled.
        namesSeen = namesInUse;
        if (!name) return false;
        out = *name;
        return true;
    }
};

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode writes the UTF-8 bytes of the literals exactly as given.
    std::ofstream(path, std::ios::binary) << text;
}

class DataSetFolders : public ::testing::Test {
protected:
    testsupport::TempDir root_;
    fs::path sources_ = root_.path() / "DataSource";
    fs::path sets_ = root_.path() / "DataSet";
    FeedbackRecorder feedback_;
    ScriptedPrompts prompts_;
};

using DataSetList = DataSetFolders;

// Fill on a folder that does not exist yet gives no rows and no message.
TEST_F(DataSetList, ListsByNameAndKeepsUnreadableFilesByNameOnly) {
    DataSetForm form(sources_, sets_, false, prompts_, feedback_);
    form.Fill();
    EXPECT_TRUE(form.Rows().empty()) << "no folder yet";

    // A Windows path in "DataSource" is shown as the file's bare name, here "库存".
    WriteText(sets_ / "乙.json", R"({ "DataSource" : "C:\\old\\DataSource\\库存.udl", "SQL" : "select 1" })");
    // Of the five entries, three are listed. "a" does not parse, "b" lacks "DataSource",
    // "notes.txt" has the wrong extension, and "dir.json" is a directory. The sort puts "乙" after
    // the ASCII names.
    WriteText(sets_ / "a.json", "{ broken");
    WriteText(sets_ / "b.json", R"({ "SQL" : "select 2" })");
    WriteText(sets_ / "notes.txt", "x");
    fs::create_directories(sets_ / "dir.json");
    form.Fill();
    ASSERT_EQ(form.Rows().size(), 3u);
    EXPECT_EQ(form.Rows()[0].name, L"a");
    EXPECT_EQ(form.Rows()[0].sql, L"");
    EXPECT_EQ(form.Rows()[1].sql, L"") << "without DataSource the row keeps its name only";
    EXPECT_EQ(form.Rows()[2].name, L"乙");
    EXPECT_EQ(form.Rows()[2].dataSource, L"库存");
    EXPECT_EQ(form.Rows()[2].sql, L"select 1");
}

TEST_F(DataSetList, ButtonsRefuseWithoutSelectionAndReportBadFiles) {
    WriteText(sources_ / "库存.udl", "x");
    // Valid JSON that is not an object still counts as a bad format.
    WriteText(sets_ / "broken.json", "[ 1 ]");
    // The stored path points elsewhere, but its file name "库存.udl" exists in our folder. The empty
    // SQL is therefore what gets reported.
    WriteText(sets_ / "empty.json", R"({ "DataSource" : "/elsewhere/库存.udl", "SQL" : "" })");
    WriteText(sets_ / "gone.json", R"({ "DataSource" : "/elsewhere/gone.udl", "SQL" : "select 1" })");
    // "a" appears twice, and "b" has the type 3.0. The expectation further down keeps only qty and
    // a, the latter with type 202.
    WriteText(sets_ / "good.json", R"({ "DataSource" : "C:\\old\\DataSource\\库存.udl", "SQL" : "select 1",
        "Fields" : [ { "FieldName" : "qty", "FieldType" : 3 }, { "FieldName" : "a", "FieldType" : 3 },
                     { "FieldName" : "a", "FieldType" : 202 }, { "FieldName" : "b", "FieldType" : 3.0 } ] })");
    // "/etc/.." ends without a file name and resolves to no data source.
    WriteText(sets_ / "outside.json", R"({ "DataSource" : "/etc/..", "SQL" : "select 1" })");
    // Nested past the JSON reader's limit: listed, previewed and chosen like any bad file.
    WriteText(sets_ / "deep.json", R"({ "DataSource" : "C:\\old\\DataSource\\库存.udl", "SQL" : "select 1", "Fields" : )" +
                                       labeltest::TooDeepJson() + " }");
    DataSetForm form(sources_, sets_, true, prompts_, feedback_);
    form.Fill();
    ASSERT_EQ(form.Rows().size(), 6u);

    // With nothing selected, Modify stays silent, Delete asks for one data set, and Preview and
    // Confirm each ask for a selection: three messages in all.
    form.Modify();
    form.Delete();
    form.Preview();
    EXPECT_FALSE(form.Confirm());
    EXPECT_TRUE(prompts_.editorRequests.empty()) << "修改 without a selection does nothing";
    EXPECT_EQ(feedback_.events,
              (std::vector<dialogstest::FeedbackEvent>{MessageEvent(kSelectOneDataSet), MessageEvent(kSelectDataSet),
                                                       MessageEvent(kSelectDataSet)}));

    const std::pair<std::wstring, std::wstring> previews[] = {
        {L"broken", kBadDataSetFormat},
        {L"deep", kBadDataSetFormat},
        {L"empty", kBadDataSetSql},
        {L"gone", kBoundDataSourceMissing},
        {L"outside", kBoundDataSourceMissing},
        {L"good", L""},
    };
    for (const auto& [name, message] : previews) {
        SCOPED_TRACE(korvex::WideToUtf8(name));
        feedback_.events.clear();
        // Rows are found by name because their indices come from the sorted order.
        for (std::size_t i = 0; i < form.Rows().size(); ++i) {
            if (form.Rows()[i].name == name) form.selected = int(i);
        }
        form.Preview();
        if (message.empty()) {
            EXPECT_TRUE(feedback_.events.empty());
        } else {
            EXPECT_EQ(feedback_.events, std::vector{MessageEvent(message)});
        }
    }
    // The old Windows path resolves inside our own folder.
    ASSERT_EQ(prompts_.previews.size(), 1u);
    EXPECT_EQ(prompts_.previews[0].first, L"File Name=" + korvex::PathToWide(sources_ / "库存.udl"));

    ASSERT_TRUE(form.Confirm());
    EXPECT_EQ(form.chosenName, L"good");
    // In the data set's column order; a later field of a name gives its type in place.
    EXPECT_EQ(form.chosenFieldTypes, (std::vector<korvex::dataset::DataSetField>{{L"qty", 3}, {L"a", 202}}));
    // In sorted order index 0 is "broken" and index 1 is "deep".
    form.selected = 0;
    ASSERT_TRUE(form.Confirm()) << "a file that does not parse gives its name without fields";
    EXPECT_EQ(form.chosenName, L"broken");
    EXPECT_TRUE(form.chosenFieldTypes.empty());
    form.selected = 1;
    ASSERT_TRUE(form.Confirm());
    EXPECT_EQ(form.chosenName, L"deep");
    EXPECT_TRUE(form.chosenFieldTypes.empty());
}

TEST_F(DataSetList, DeleteAsksAndMissingFilesOfferRemoval) {
    WriteText(sets_ / "a.json", "{}");
    WriteText(sets_ / "b.json", "{}");
    DataSetForm form(sources_, sets_, false, prompts_, feedback_);
    form.Fill();
    form.selected = 0;
    // The scripted No leaves "a.json" in place. The second Delete removes it, so that question was
    // answered yes.
    feedback_.Answer(dialogs::kAnswerNo);
    form.Delete();
    EXPECT_TRUE(fs::exists(sets_ / "a.json"));
    form.Delete();
    EXPECT_FALSE(fs::exists(sets_ / "a.json"));
    ASSERT_EQ(form.Rows().size(), 1u);
    EXPECT_EQ(feedback_.events.back(), MessageEvent(L"您确定要删除数据集【a】？"));

    // After "a" is deleted, "b" sits at index 0. Its file is removed behind the list's back, and
    // Modify's offer to drop the row is accepted.
    fs::remove(sets_ / "b.json");
    form.selected = 0;
    feedback_.events.clear();
    form.Modify();
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(kRemoveMissingDataSet)});
    EXPECT_TRUE(form.Rows().empty());

    // Add on an empty list sends a request with an empty path for a new data set, and it refills
    // because editorResult is true.
    prompts_.editorResult = true;
    form.Add();
    ASSERT_EQ(prompts_.editorRequests.size(), 1u);
    EXPECT_TRUE(prompts_.editorRequests[0].path.empty());
    EXPECT_EQ(prompts_.editorRequests[0].dataSetFolder, sets_);
}

// The editor over a real SQLite database; the sqlite3 client is the oracle for what the
// database holds.
class DataSetEditor : public DataSetFolders {
protected:
    void SetUp() override {
        if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
        // One row (1, 'x', 2.5), a column name and a table name containing a space, and a view, so
        // that views and quoting both show up in the editor.
        const auto made = Sqlite3("create table t(a int, b text, \"my col\" real); insert into t values(1, 'x', 2.5);"
                                  "create table \"my table\"(n int); create view v as select a from t;");
        if (!made.started) ZVK_ORACLE_MISSING("the sqlite3 client is not installed");
        ASSERT_TRUE(made.Succeeded()) << made.err;
        fs::create_directories(sources_);
        ASSERT_TRUE(db::WriteDataLinkFile(
            sources_ / "库.udl",
            db::BuildConnectionString({{L"Driver", korvex::Utf8ToWide(db::testing::SqliteDriver().string())},
                                       {L"Database", korvex::Utf8ToWide(database_.string())},
                                       {L"NoCreat", L"1"}})));
        // A second source over a database of its own, listed before "库".
        ASSERT_TRUE(Sqlite3("create table other(x int);", other_).Succeeded());
        // "another" sorts before "库" because ASCII comes before CJK, which makes it the first data
        // source.
        ASSERT_TRUE(db::WriteDataLinkFile(sources_ / "another.udl", Link(other_)));
    }

    std::wstring Link(const fs::path& database) {
        return db::BuildConnectionString({{L"Driver", korvex::Utf8ToWide(db::testing::SqliteDriver().string())},
                                          {L"Database", korvex::Utf8ToWide(database.string())},
                                          {L"NoCreat", L"1"}});
    }

    // Sorted, so the checks do not depend on the order in which the driver lists its tables.
    std::vector<std::wstring> TableNames(const DataSetEditorForm& form) {
        std::vector<std::wstring> tables;
        for (const auto& table : form.Tables()) tables.push_back(korvex::dataset::TableCaption(table));
        std::sort(tables.begin(), tables.end());
        return tables;
    }

    testsupport::RunResult Sqlite3(const std::string& sql) { return Sqlite3(sql, database_); }
    testsupport::RunResult Sqlite3(const std::string& sql, const fs::path& database) {
        return testsupport::RunProgram({"sqlite3", database.string()}, db::testing::Input(sql));
    }

    EditorRequest Request(const std::wstring& name = {}) {
        EditorRequest request{sources_, sets_, {}, name, {L"used"}};
        // A named request points at "<name>.json" in the data-set folder, just as an existing data
        // set would.
        if (!name.empty()) request.path = sets_ / korvex::WideToPath(name + L".json");
        return request;
    }

    int SourceIndex(const DataSetEditorForm& form, const std::wstring& name) {
        const auto& items = form.DataSources();
        // Returns the size of the list when the name is absent, which is not a valid index.
        return int(std::find(items.begin(), items.end(), name) - items.begin());
    }

    fs::path database_ = root_.path() / "库.db";
    fs::path other_ = root_.path() / "另.db";
};

TEST_F(DataSetEditor, ComposesSavesAndReopensADataSet) {
    DataSetEditorForm form(Request(), prompts_, feedback_);
    form.Open();
    EXPECT_EQ(form.DataSources(), (std::vector<std::wstring>{L"another", L"库"}));
    form.ChooseDataSource(SourceIndex(form, L"库"));
    std::vector<std::wstring> tables;
    for (const auto& table : form.Tables()) tables.push_back(korvex::dataset::TableCaption(table));
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::wstring>{L"my table", L"t", L"v"}));

    const int t = int(std::find_if(form.Tables().begin(), form.Tables().end(),
                                   [](const db::TableEntry& e) { return e.name == L"t"; }) -
                      form.Tables().begin());
    form.ChooseTable(t);
    // "*" comes first, then the columns in table order.
    EXPECT_EQ(form.Fields(), (std::vector<std::wstring>{L"*", L"a", L"b", L"my col"}));

    form.PressKeyword(kKeywordSelect);
    // Fields 3 and 1 are "my col" and "a". The text shows them in field order, "my col" quoted
    // because of its space and "a" left bare.
    form.AddFieldsToSql({3, 1});
    form.PressKeyword(kKeywordFrom);
    form.AddTableToSql();
    EXPECT_EQ(form.sql.text, L" SELECT a,\"my col\" FROM t");
    const int myTable = int(std::find_if(form.Tables().begin(), form.Tables().end(),
                                         [](const db::TableEntry& e) { return e.name == L"my table"; }) -
                            form.Tables().begin());
    form.ChooseTable(myTable);
    // The caret moves to the end. The quoted "my table" is appended with no separator added.
    form.sql.from = form.sql.to = form.sql.text.size();
    form.AddTableToSql();
    EXPECT_EQ(form.sql.text, L" SELECT a,\"my col\" FROM t\"my table\"");
    // A trailing newline checks that the SQL is saved and reloaded exactly as written.
    form.sql = {L" SELECT a,\"my col\" FROM t\n", 0, 0};

    form.Preview();
    ASSERT_EQ(prompts_.previews.size(), 1u);
    EXPECT_EQ(prompts_.previews[0].first, L"File Name=" + korvex::PathToWide(sources_ / "库.udl"));

    prompts_.name = L"新数据集";
    // A new data set is named through AskName, which is offered only the request's used names.
    EXPECT_TRUE(form.Save()) << "a new data set is named and the editor ends";
    EXPECT_EQ(prompts_.namesSeen, std::set<std::wstring>{L"used"});
    EXPECT_EQ(form.Name(), L"新数据集");
    const auto saved = korvex::dataset::ReadDataSetFile(sets_ / "新数据集.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dataSource, korvex::PathToWide(sources_ / "库.udl"));
    // The field types come from the driver describing the query, one entry for each selected
    // column in select order.
    EXPECT_EQ(saved->fields, (std::vector<DataSetField>{{L"a", 3}, {L"my col", 5}}));
    EXPECT_TRUE(feedback_.events.empty());

    DataSetEditorForm reopened(Request(L"新数据集"), prompts_, feedback_);
    reopened.Open();
    EXPECT_EQ(reopened.SelectedDataSource(), SourceIndex(reopened, L"库"));
    EXPECT_EQ(reopened.sql.text, L" SELECT a,\"my col\" FROM t\n");
    reopened.sql = {L"select b from t", 0, 0};
    // An existing data set keeps its name and file. The rewrite replaces the fields with those of
    // the new query.
    EXPECT_FALSE(reopened.Save()) << "an existing data set is saved in place";
    EXPECT_EQ(korvex::dataset::ReadDataSetFile(sets_ / "新数据集.json")->fields,
              (std::vector<DataSetField>{{L"b", 201}}));
}

// The editor always shows a chosen source with its tables: the first for a new data set,
// the same one after "刷新" while its file is there, and the tables anew after "编辑".
TEST_F(DataSetEditor, ChosenDataSourceFollowsOpeningRefreshAndEditing) {
    DataSetEditorForm form(Request(), prompts_, feedback_);
    form.Open();
    // A new data set opens on the first source, "another", and lists the tables of its database.
    EXPECT_EQ(form.SelectedDataSource(), 0);
    EXPECT_EQ(TableNames(form), std::vector<std::wstring>{L"other"});

    form.ChooseDataSource(SourceIndex(form, L"库"));
    // "中" sorts between "another" and "库", so "库" moves from index 1 to 2 and stays chosen after
    // the refresh.
    ASSERT_TRUE(db::WriteDataLinkFile(sources_ / "中.udl", Link(other_))); // listed before "库"
    form.RefreshDataSources();
    EXPECT_EQ(form.DataSources(), (std::vector<std::wstring>{L"another", L"中", L"库"}));
    EXPECT_EQ(form.SelectedDataSource(), 2);
    EXPECT_EQ(TableNames(form), (std::vector<std::wstring>{L"my table", L"t", L"v"}));

    // "编辑" to the other database lists its tables; a cancelled edit changes nothing.
    prompts_.connection = Link(other_);
    // The scripted connection rewrites "库.udl" to point at the other database, and its tables are
    // listed again.
    form.EditDataSource();
    EXPECT_EQ(form.SelectedDataSource(), 2);
    EXPECT_EQ(TableNames(form), std::vector<std::wstring>{L"other"});
    prompts_.connection.reset();
    // The file is put back outside the editor. The cancelled edit that follows does not list
    // again, so the stale "other" remains.
    ASSERT_TRUE(db::WriteDataLinkFile(sources_ / "库.udl", Link(database_)));
    form.EditDataSource();
    EXPECT_EQ(TableNames(form), std::vector<std::wstring>{L"other"});
    // gtest evaluates the streamed text only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(feedback_.events.empty()) << korvex::WideToUtf8(feedback_.events.front().text);

    // A source whose file went is no longer chosen, and its tables go with it.
    fs::remove(sources_ / "库.udl");
    // The refresh finds the chosen file gone, clears the choice and empties the tables.
    form.RefreshDataSources();
    EXPECT_EQ(form.SelectedDataSource(), -1);
    EXPECT_TRUE(form.Tables().empty());

    // A data set that names a source opens on it, not on the first.
    WriteText(sets_ / "named.json", "{ \"DataSource\" : \"" + (sources_ / "中.udl").string() + "\", \"SQL\" : \"x\" }");
    DataSetEditorForm named(Request(L"named"), prompts_, feedback_);
    named.Open();
    EXPECT_EQ(named.SelectedDataSource(), SourceIndex(named, L"中"));
}

TEST(DataSetPreview, ColumnsAreSizedToTheirContentWithinTheList) {
    // Seven pixels a character, fourteen for Chinese.
    const auto textWidth = [](const std::wstring& text) {
        int width = 0;
        for (wchar_t c : text) width += c < 0x80 ? 7 : 14;
        return width;
    };
    korvex::dataset::PreviewResult result;
    // An empty result gives no widths, not even one for "#".
    EXPECT_TRUE(PreviewColumnWidths(result, textWidth, 600).empty());
    result.columns = {L"id", L"名称", L"note", L"long"};
    // The second row has only two cells, so "note" and "long" are measured from the first row
    // alone.
    result.rows = {{L"1", L"螺丝", L"x", std::wstring(500, L'a')}, {L"22", L"垫片很长的名字"}};
    // "#" and the short columns keep their usual 30 and 60 pixels, the names take the widest
    // value or title with 16 pixels of margins, the long value stays within the list.
    EXPECT_EQ(PreviewColumnWidths(result, textWidth, 600), (std::vector<int>{30, 60, 7 * 14 + 16, 60, 584}));
    result.rows.resize(12000, {L"1"});
    // The "#" column is measured from the row count rather than the first kMeasuredPreviewRows
    // rows: 12000 has five digits, 5 × 7 + 16 = 51.
    EXPECT_EQ(PreviewColumnWidths(result, textWidth, 600)[0], 5 * 7 + 16);
}

TEST_F(DataSetEditor, RefusedSavesWriteNothingAndChangeNothing) {
    // A snapshot of the table's rows and of the schema, compared after each refused save.
    const std::string before = Sqlite3("select count(*), sum(a) from t; select count(*) from sqlite_master;").out;
    const struct {
        std::wstring sql;
        std::optional<std::wstring> name;
        std::wstring message; // empty: the driver's text
    } cases[] = {
        {L"DELETE FROM t", L"x", L""},
        {L"UPDATE t SET a=1", L"x", L""},
        {L"DROP TABLE t", L"x", L""},
        {L"SELECT 1; DELETE FROM t", L"x", L""},
        {L"select a from t) AS q /*", L"x",
         korvex::dataset::QueryFaultMessage({korvex::dataset::QueryFault::OpenComment, 1, L"/*", L"*/"})},
        {L"", L"x", kSqlEmpty},
        {L"select a from t", L"USED", kDataSetNameTaken},
        {L"select a from t", L"../x", kDataSetNameInvalid},
        {L"select a from t", std::nullopt, L"-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(korvex::WideToUtf8(c.sql));
        feedback_.events.clear();
        prompts_.name = c.name;
        DataSetEditorForm form(Request(), prompts_, feedback_);
        form.Open();
        form.ChooseDataSource(SourceIndex(form, L"库"));
        form.sql = {c.sql, 0, 0};
        EXPECT_FALSE(form.Save());
        // "-" marks a case that expects no message at all.
        if (c.message == L"-") {
            EXPECT_TRUE(feedback_.events.empty());
        } else {
            ASSERT_EQ(feedback_.events.size(), 1u);
            if (c.message.empty())
                EXPECT_FALSE(feedback_.events[0].text.empty());
            else
                EXPECT_EQ(feedback_.events[0], MessageEvent(c.message));
        }
        // The data-set folder is never created by a refused save.
        EXPECT_FALSE(fs::exists(sets_)) << "nothing written";
        EXPECT_EQ(Sqlite3("select count(*), sum(a) from t; select count(*) from sqlite_master;").out, before);
    }

    // A file where the folder belongs stays as it is.
    WriteText(sets_, "the user's file");
    prompts_.name = L"x";
    feedback_.events.clear();
    DataSetEditorForm form(Request(), prompts_, feedback_);
    form.Open();
    form.ChooseDataSource(SourceIndex(form, L"库"));
    form.sql = {L"select a from t", 0, 0};
    EXPECT_FALSE(form.Save());
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(kCreateDataSetFolderFailed)});
    EXPECT_TRUE(fs::is_regular_file(sets_));
}

TEST_F(DataSetEditor, MissingDataSourcesAreReported) {
    // The stored source "gone.udl" is not in our folder. Open reports it and selects nothing, but
    // still loads the SQL.
    WriteText(sets_ / "old.json", R"({ "DataSource" : "C:\\x\\DataSource\\gone.udl", "SQL" : "select 1" })");
    DataSetEditorForm form(Request(L"old"), prompts_, feedback_);
    form.Open();
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(kEditorDataSourceMissing)});
    EXPECT_EQ(form.SelectedDataSource(), -1);
    EXPECT_EQ(form.sql.text, L"select 1") << "the SQL still loads";

    feedback_.events.clear();
    // With no source chosen, Preview asks for one instead of running anything.
    form.Preview();
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(datasource::kSelectDataSource)});

    fs::remove(sources_ / "another.udl");
    feedback_.events.clear();
    // Choosing a source whose file is gone reports it and drops it from the list.
    form.ChooseDataSource(SourceIndex(form, L"another"));
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(datasource::kRemoveMissing)});
    EXPECT_EQ(form.DataSources(), std::vector<std::wstring>{L"库"});
}

// The preview window opens only when its first load ran: an empty result opens it, a
// refused text or a failing query leaves only the message.
TEST_F(DataSetEditor, PreviewShowsRowsOrTheDriversText) {
    const std::wstring connection = L"File Name=" + korvex::PathToWide(sources_ / "库.udl");
    // A single trailing ';' is accepted.
    DataSetPreviewForm preview(connection, L"select a, b from t;", feedback_);
    EXPECT_TRUE(preview.Load());
    EXPECT_EQ(preview.Result().columns, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(preview.Result().rows, (std::vector<std::vector<std::wstring>>{{L"1", L"x"}}));
    EXPECT_TRUE(feedback_.events.empty());

    // The ';' the refusal offers for SQLite.
    DataSetPreviewForm semicolon(connection, L"select char(59) as s, a from t where b <> char(59)", feedback_);
    EXPECT_TRUE(semicolon.Load());
    EXPECT_EQ(semicolon.Result().rows, (std::vector<std::vector<std::wstring>>{{L";", L"1"}}));

    // A query that runs but returns no rows still loads, and it shows no message.
    DataSetPreviewForm empty(connection, L"select a from t where a > 5", feedback_);
    EXPECT_TRUE(empty.Load());
    EXPECT_TRUE(empty.Result().rows.empty());
    EXPECT_TRUE(feedback_.events.empty());

    const struct {
        std::wstring connection, sql;
        std::wstring message; // empty: the driver's text, holding named
        std::wstring named;
    } failures[] = {
        {connection, L"select nothing from t", L"", L"nothing"},
        {connection, L"select a from t where b <> ';'", korvex::dataset::kNotOneQuery, L""},
        {connection, L"select 1; delete from t", korvex::dataset::kNotOneQuery, L""},
        {L"File Name=" + korvex::PathToWide(sources_ / "gone.udl"), L"select a from t", L"", L""},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(korvex::WideToUtf8(c.sql));
        feedback_.events.clear();
        DataSetPreviewForm failing(c.connection, c.sql, feedback_);
        EXPECT_FALSE(failing.Load());
        ASSERT_EQ(feedback_.events.size(), 1u);
        const std::wstring& text = feedback_.events[0].text;
        if (!c.message.empty()) {
            EXPECT_EQ(text, c.message);
        }
        EXPECT_FALSE(text.empty());
        // Searching for an empty string always succeeds, so the cases without a named word check
        // only that the text is not empty.
        EXPECT_NE(text.find(c.named), std::wstring::npos) << korvex::WideToUtf8(text);
    }
    // No failing load changed the table, which still has its one row.
    EXPECT_EQ(Sqlite3("select count(*) from t;").out, "1\n");
}

TEST_F(DataSetEditor, NewAndEditedDataSourcesGoThroughTheDataSourceFiles) {
    DataSetEditorForm form(Request(), prompts_, feedback_);
    form.Open();
    form.ChooseDataSource(SourceIndex(form, L"库"));
    const int chosen = form.SelectedDataSource();

    prompts_.connection = L"Driver=x;Database=/nowhere.db";
    prompts_.name = L"新源";
    // A new source is written as "新源.udl" from the scripted connection and name. The prompt is
    // offered the names of the sources already listed.
    form.NewDataSource();
    EXPECT_EQ(form.DataSources().back(), L"新源") << "added at the end";
    EXPECT_EQ(form.SelectedDataSource(), chosen) << "and not selected";
    EXPECT_EQ(prompts_.namesSeen, (std::set<std::wstring>{L"another", L"库"}));
    std::string bytes;
    ASSERT_TRUE(db::ReadDataLinkFile(sources_ / "新源.udl", bytes));
    EXPECT_EQ(db::ConnectionStringOfDataLink(bytes), L"Driver=x;Database=/nowhere.db");

    prompts_.connection = L"Driver=y";
    // Editing the chosen source rewrites its data-link file with the scripted connection.
    form.EditDataSource();
    ASSERT_TRUE(db::ReadDataLinkFile(sources_ / "库.udl", bytes));
    EXPECT_EQ(db::ConnectionStringOfDataLink(bytes), L"Driver=y");

    fs::remove(sources_ / "库.udl");
    feedback_.events.clear();
    // Editing a source whose file is gone reports it, clears the choice and drops it from the
    // list.
    form.EditDataSource();
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(datasource::kRemoveMissing)});
    EXPECT_EQ(form.SelectedDataSource(), -1);
    EXPECT_EQ(form.DataSources(), (std::vector<std::wstring>{L"another", L"新源"}));
}

} // namespace
} // namespace dataset
