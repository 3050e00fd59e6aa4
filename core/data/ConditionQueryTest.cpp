/*
 * Tests the condition-query layer: it turns query rows into a WHERE clause with bound parameters,
 * refuses rows that cannot become SQL, lists compare words per field type, reads and writes JSON
 * string sets, and maps result rows to JSON records. The valid cases are checked first as exact
 * text. They are then run against SQLite and a private PostgreSQL cluster, where the returned
 * names must equal those each case's predicate keeps from kPeople. A separate test runs a similar
 * set on MariaDB. Tests that need a database skip through ZVK_ORACLE_MISSING when a driver, server
 * or client is absent.
 */
#include "core/data/ConditionQuery.h"
#include "core/data/ValueToText.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "base/TextConvert.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivateMariaDbServer.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace korvex::solution {
namespace {

// The fixture table, as the tests see it; the database holds the same rows.
struct Person {
    std::wstring name;
    int age;
    // nullopt stands for SQL NULL; Fay's empty note is a real value, so IS NULL keeps only Cy.
    std::optional<std::wstring> note;
    double price;
    // Dates are held as ISO text, so the string comparison in the "dates" predicate gives the same
    // order as the database's date comparison.
    std::wstring born;
    std::wstring quote;
    bool ok;
};
// The notes are picked so each LIKE case has one literal match: Ann "a%b", Bob "a_b", Dee "x\y".
// Eve's "aab" would also match if % or _ were left as wildcards.
const std::vector<Person> kPeople = {
    {L"Ann", 30, L"a%b", 12.5, L"1990-01-02", L"q1", true},
    {L"Bob", 25, L"a_b", 3.0, L"2001-05-06", L"q2", false},
    {L"Cy", 41, std::nullopt, 7.25, L"1985-12-31", L"q1", true},
    {L"Dee", 30, L"x\\y", 0.1, L"2010-07-08", L"q3", false},
    {L"Eve", 19, L"aab", 100.0, L"2000-01-01", L"q2", true},
    {L"Fay", 50, L"", 7.25, L"1999-09-09", L"q1", false},
};
// Must stay row for row equal to kPeople. The C++ "\\" puts a single backslash into the text the
// command-line client receives.
const char* const kFixtureRows = "insert into people values"
                                 "('Ann', 30, 'a%b', 12.5, '1990-01-02', 'q1', true),"
                                 "('Bob', 25, 'a_b', 3.0, '2001-05-06', 'q2', false),"
                                 "('Cy', 41, NULL, 7.25, '1985-12-31', 'q1', true),"
                                 "('Dee', 30, 'x\\y', 0.1, '2010-07-08', 'q3', false),"
                                 "('Eve', 19, 'aab', 100.0, '2000-01-01', 'q2', true),"
                                 "('Fay', 50, '', 7.25, '1999-09-09', 'q1', false);";
// The quoted aliases keep the field names' case. "Qu""ote" yields the name Qu"ote used in kFields.
// The trailing line comment and the lone semicolon test that the wrapper strips the semicolon and
// ends the comment before its closing parenthesis.
const wchar_t* const kDataSetSql =
    L"select name as \"Name\", age as \"Age\", note as \"Note\", price as \"Price\", born as \"Born\",\n"
    L"  qu as \"Qu\"\"ote\", ok as \"Ok\" from people -- the data set comment, 注释\n;";
// Names must match the aliases exactly, case included. The number beside each name comes back in
// the bound parameters, as in {L"Ann", 200} for Name.
const std::vector<dataset::DataSetField> kFields = {{L"Name", 200}, {L"Age", 3},       {L"Note", 201}, {L"Price", 131},
                                                    {L"Born", 133}, {L"Qu\"ote", 200}, {L"Ok", 11}};

// Takes field, compare and value first, then places them in Condition's own member order: left
// parenthesis, field, compare, value, right parenthesis, connector, then 0.
Condition Row(std::wstring field, std::wstring compare, std::wstring value, std::wstring connector = L"",
              std::wstring left = L"", std::wstring right = L"") {
    return {std::move(left),
            std::move(field),
            std::move(compare),
            std::move(value),
            std::move(right),
            std::move(connector),
            0};
}

// where and parameters are compared only when given (non-null, non-empty), so cases leave them out
// when only the returned rows matter.
struct ValidCase {
    const char* what;
    std::vector<Condition> rows;
    std::function<bool(const Person&)> keeps;
    const wchar_t* where = nullptr; // the exact clause where it matters
    std::vector<CDBFieldInfo> parameters = {};
};

std::vector<ValidCase> ValidCases() {
    // Gives false for a NULL note, which matches SQL, where LIKE on NULL keeps no row.
    const auto has = [](const Person& p, const wchar_t* part) {
        return p.note && p.note->find(part) != std::wstring::npos;
    };
    // Worked cases: ["Ann","Bob","Ann"] binds two parameters. An empty set becomes 1=0 for IN and
    // 1=1 for NOT IN. "%" is bound as "%!%%" with ESCAPE '!'. A trailing connector on the last row
    // is dropped. Set items may mix strings and numbers, as ["30","41",1].
    return {
        {"no rows", {}, [](const Person&) { return true; }, L""},
        {"Name 等于 与 Age 大于",
         {Row(L"Name", kIsEqual, L"Ann", kAnd), Row(L"Age", kGreater, L"20")},
         [](const Person& p) { return p.name == L"Ann" && p.age > 20; },
         L" WHERE \"Name\" = ? AND \"Age\" > ?",
         {{L"Ann", 200}, {L"20", 3}}},
        {"set a,b,a binds two",
         {Row(L"Name", kInSet, L"[\"Ann\",\"Bob\",\"Ann\"]")},
         [](const Person& p) { return p.name == L"Ann" || p.name == L"Bob"; },
         L" WHERE \"Name\" IN (?,?)",
         {{L"Ann", 200}, {L"Bob", 200}}},
        {"为空 binds nothing whatever the value",
         {Row(L"Note", kIsNull, L"ignored")},
         [](const Person& p) { return !p.note; },
         L" WHERE \"Note\" IS NULL "},
        {"不为空", {Row(L"Note", kIsNotNull, L"")}, [](const Person& p) { return p.note.has_value(); }},
        {"LIKE with % matches literally",
         {Row(L"Note", kContains, L"%")},
         [&](const Person& p) { return has(p, L"%"); },
         L" WHERE \"Note\" LIKE ? ESCAPE '!'",
         {{L"%!%%", 201}}},
        {"LIKE with _ matches literally",
         {Row(L"Note", kContains, L"_")},
         [&](const Person& p) { return has(p, L"_"); }},
        {"LIKE with \\ matches literally",
         {Row(L"Note", kContains, L"\\")},
         [&](const Person& p) { return has(p, L"\\"); }},
        {"NOT LIKE", {Row(L"Note", kNotContains, L"a")}, [&](const Person& p) { return p.note && !has(p, L"a"); }},
        {"empty set IN is false", {Row(L"Name", kInSet, L"[]")}, [](const Person&) { return false; }, L" WHERE 1=0"},
        {"empty set NOT IN is true",
         {Row(L"Name", kNotInSet, L"[]")},
         [](const Person&) { return true; },
         L" WHERE 1=1"},
        {"null set is empty", {Row(L"Name", kInSet, L"null")}, [](const Person&) { return false; }},
        {"NOT IN on numbers",
         {Row(L"Age", kNotInSet, L"[\"30\",\"41\",1]")},
         [](const Person& p) { return p.age != 30 && p.age != 41; }},
        {"parentheses group an OR",
         {Row(L"Age", kGreater, L"40", kOr, L"(("), Row(L"Age", kLess, L"20", kAnd, L"", L")"),
          Row(L"Name", kNotEqual, L"Cy", L"", L"", L")")},
         [](const Person& p) { return (p.age > 40 || p.age < 20) && p.name != L"Cy"; },
         L" WHERE ((\"Age\" > ? OR \"Age\" < ?) AND \"Name\" <> ?)"},
        {"the last connector is ignored",
         {Row(L"Age", kGreaterOrEqual, L"30", kOr)},
         [](const Person& p) { return p.age >= 30; },
         L" WHERE \"Age\" >= ?"},
        {"a field holding a quote",
         {Row(L"Qu\"ote", kIsEqual, L"q1")},
         [](const Person& p) { return p.quote == L"q1"; },
         L" WHERE \"Qu\"\"ote\" = ?"},
        {"hostile value stays a value", {Row(L"Name", kIsEqual, L"x' OR '1'='1")}, [](const Person&) { return false; }},
        {"exact numbers", {Row(L"Price", kLessOrEqual, L"7.25")}, [](const Person& p) { return p.price <= 7.25; }},
        {"dates", {Row(L"Born", kLess, L"2000-01-01")}, [](const Person& p) { return p.born < L"2000-01-01"; }},
        {"Booleans", {Row(L"Ok", kIsEqual, L"TRUE")}, [](const Person& p) { return p.ok; }},
    };
}

TEST(ConditionSql, BuildsClauseAndParametersForValidRows) {
    for (const auto& c : ValidCases()) {
        ConditionSql sql;
        ConditionError error;
        // ASSERT stops at the first case that fails to build, naming it with the error message.
        ASSERT_TRUE(BuildConditionSql(c.rows, kFields, sql, error)) << c.what << ": " << WideToUtf8(error.message);
        if (c.where) {
            EXPECT_EQ(sql.where, c.where) << c.what;
        }
        if (!c.parameters.empty()) {
            EXPECT_EQ(sql.parameters, c.parameters) << c.what;
        }
    }
    // Wrapping drops the trailing semicolon and blanks. It keeps a newline before the closing
    // parenthesis, so a line comment cannot swallow it.
    EXPECT_EQ(FilterQueryText(L"select 1 -- x\n ; ", L""), L"SELECT * FROM (\nselect 1 -- x\n) AS t_Temp");
}

// error.row is the 1-based row that is blamed. The message must name that row as 第N行 and contain
// the case's part.
TEST(ConditionSql, RefusesRowsThatCannotBecomeSql) {
    const struct {
        const char* what;
        std::vector<Condition> rows;
        int row;
        const wchar_t* part;
    } cases[] = {
        {"dangling connector", {Row(L"Name", kIsEqual, L"a"), Row(L"Age", kGreater, L"1")}, 1, L"缺少逻辑连接"},
        {"unknown connector", {Row(L"Name", kIsEqual, L"a", L"AND"), Row(L"Age", kGreater, L"1")}, 1, L"逻辑连接"},
        {"hostile left parenthesis", {Row(L"Name", kIsEqual, L"a", L"", L"1=1) OR (1=1")}, 1, kUnbalanced},
        {"hostile right parenthesis", {Row(L"Name", kIsEqual, L"a", L"", L"", L") --")}, 1, kUnbalanced},
        {"five parentheses", {Row(L"Name", kIsEqual, L"a", L"", L"(((((", L")))))")}, 1, kUnbalanced},
        {"hostile field name", {Row(L"x IS NULL OR 1=1 --", kIsNull, L"")}, 1, L"不在数据集中"},
        {"field name apart from case", {Row(L"name", kIsEqual, L"a")}, 1, L"不在数据集中"},
        {"unclosed",
         {Row(L"Name", kIsEqual, L"a", kAnd, L"(("), Row(L"Age", kGreater, L"1", L"", L"", L")")},
         1,
         kUnbalanced},
        {"closed before opened",
         {Row(L"Name", kIsEqual, L"a", kAnd), Row(L"Age", kGreater, L"1", L"", L"", L")")},
         2,
         kUnbalanced},
        {"compare word the type lacks", {Row(L"Age", kContains, L"1")}, 1, L"比较关系"},
        {"unknown compare word", {Row(L"Name", L"LIKE", L"1")}, 1, L"比较关系"},
        {"not a number", {Row(L"Name", kIsEqual, L"a", kOr), Row(L"Age", kGreater, L"1 OR 1=1")}, 2, L"比较值"},
        {"unparsable set", {Row(L"Name", kInSet, L"a,b")}, 1, L"集合"},
        {"set that is an object", {Row(L"Name", kNotInSet, L"{\"a\":1}")}, 1, L"集合"},
        {"empty set text", {Row(L"Name", kInSet, L"")}, 1, L"集合"},
        {"set item that is no number", {Row(L"Age", kInSet, L"[\"1\",\"x\"]")}, 1, L"集合元素"},
    };
    // Notable refusals: "AND" spelled out is not the kAnd constant. "name" differs from "Name"
    // only in case and is still refused. "((" is accepted elsewhere, but five parentheses are not.
    // A dangling connector is blamed on the row lacking it (1). A ")" with no opener is blamed on
    // the row holding it (2).
    for (const auto& c : cases) {
        ConditionSql sql;
        // Starting with a non-empty clause proves that a refused build clears its output rather
        // than leaving old text.
        sql.where = L"stale";
        ConditionError error;
        EXPECT_FALSE(BuildConditionSql(c.rows, kFields, sql, error)) << c.what;
        EXPECT_EQ(error.row, c.row) << c.what;
        EXPECT_NE(error.message.find(L"第" + std::to_wstring(c.row) + L"行"), std::wstring::npos) << c.what;
        EXPECT_NE(error.message.find(c.part), std::wstring::npos) << c.what << ": " << WideToUtf8(error.message);
        EXPECT_TRUE(sql.where.empty() && sql.parameters.empty()) << c.what;
    }
}

// Only the counts and lists asserted here are pinned. A type with no words, as 128, offers no
// comparison at all.
TEST(ConditionSql, CompareWordsFollowTheType) {
    EXPECT_EQ(CompareWordsFor(3).size(), 10u);
    EXPECT_EQ(CompareWordsFor(135).front(), kIsEqual);
    EXPECT_EQ(CompareWordsFor(202), (std::vector<std::wstring>{kIsEqual, kNotEqual, kContains, kNotContains, kInSet,
                                                               kNotInSet, kIsNull, kIsNotNull}));
    EXPECT_EQ(CompareWordsFor(72).size(), 6u);
    EXPECT_TRUE(CompareWordsFor(128).empty());
}

TEST(StringSet, ReadsFirstOccurrenceOrderAndWritesOneLine) {
    // Duplicates are dropped keeping first-occurrence order, and non-string items (3, null) are
    // skipped. The empty string survives as an item.
    EXPECT_EQ(ParseStringSet(L"[\"b\",\"a\",\"b\",3,null,\"\"]"), (std::vector<std::wstring>{L"b", L"a", L""}));
    EXPECT_EQ(ParseStringSet(L"null"), std::vector<std::wstring>{});
    // Text that is not a JSON array or null gives no set at all, which differs from an empty set.
    for (const wchar_t* bad : {L"", L"a", L"{}", L"\"a\"", L"[1,"})
        EXPECT_FALSE(ParseStringSet(bad)) << WideToUtf8(bad);
    // Nested past the JSON reader's limit: no set, and a query row holding it is refused.
    const std::wstring deep = Utf8ToWide(labeltest::TooDeepJson());
    // ParseStringSet gives no set here, so a row holding this text is refused with the same set
    // message as any unparsable set.
    EXPECT_FALSE(ParseStringSet(deep));
    ConditionSql sql;
    ConditionError error;
    EXPECT_FALSE(BuildConditionSql({Row(L"Name", kInSet, deep)}, kFields, sql, error));
    EXPECT_NE(error.message.find(L"集合"), std::wstring::npos) << WideToUtf8(error.message);
    std::vector<std::wstring> many;
    // Each item holds quotes and a newline. The written text must escape them to stay on one line
    // and still read back equal, all 300 items in order.
    for (int i = 0; i < 300; ++i) many.push_back(L"第" + std::to_wstring(i) + L"项 \"q\"\n");
    const std::wstring text = StringSetText(many);
    EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos);
    EXPECT_EQ(ParseStringSet(text), many);
    // Writing also drops duplicates, keeping first occurrences.
    EXPECT_EQ(StringSetText({L"a", L"b", L"a"}), L"[\"a\",\"b\"]");
}

// Result rows from a table in the test; Next fails at failAt (1-based) when set.
class TableRows final : public ResultRows {
public:
    // failAt counts calls to Next from 1; 0 means rows never fail.
    TableRows(std::vector<std::wstring> columns, std::vector<std::vector<db::Value>> rows, size_t failAt = 0)
        : columns_(std::move(columns)), rows_(std::move(rows)), failAt_(failAt) {}
    std::vector<std::wstring> ColumnNames() override { return columns_; }
    bool Next(std::vector<db::Value>& row) override {
        // With failAt 500, the 500th call sets failed_ after 499 rows and returns false. next_
        // does not move, so later calls fail the same way, and Failed() tells this end apart from
        // running out of rows.
        if (failAt_ != 0 && next_ + 1 == failAt_) {
            failed_ = true;
            return false;
        }
        if (next_ >= rows_.size()) return false;
        row = rows_[next_++];
        return true;
    }
    bool Failed() const override { return failed_; }
    std::wstring Error() const override { return L"driver: row failed"; }

private:
    std::vector<std::wstring> columns_;
    std::vector<std::vector<db::Value>> rows_;
    size_t failAt_;
    size_t next_ = 0;
    bool failed_ = false;
};

// Pairs are {output key, column}. Column "x" occurs twice and the record takes the later value
// "last". "Missing" is absent, so key "gone" is left out. The callback is not asked because other
// mappings do match.
TEST(FilterQueryRows, BuildsPrintDataByMapping) {
    TableRows rows({L"Name", L"x", L"Age", L"x"},
                   {{std::wstring(L"Ann"), std::wstring(L"first"), std::int64_t(30), std::wstring(L"last")},
                    {std::wstring(L"李"), std::monostate{}, 2.5, std::monostate{}}});
    int asked = 0;
    const QueryResult result =
        ReadQueryRows(rows, {{L"名", L"Name"}, {L"X", L"x"}, {L"gone", L"Missing"}, {L"年龄", L"Age"}}, [&] {
            ++asked;
            return false;
        });
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(result.outcome, QueryOutcome::Done);
    // Values come out as text: int64 30 gives "30", 2.5 gives "2.5", and a monostate gives "".
    // Keys appear sorted, not in mapping order.
    EXPECT_EQ(result.json, "[\n   {\n      \"X\" : \"last\",\n      \"名\" : \"Ann\",\n      \"年龄\" : \"30\"\n   },\n"
                           "   {\n      \"X\" : \"\",\n      \"名\" : \"李\",\n      \"年龄\" : \"2.5\"\n   }\n]\n");
}

TEST(FilterQueryRows, UnmappedEmptyAndFailingResults) {
    const auto many = [](size_t n) {
        std::vector<std::vector<db::Value>> rows;
        for (size_t i = 0; i < n; ++i) rows.push_back({std::int64_t(i)});
        return rows;
    };
    {
        TableRows rows({L"a"}, many(3));
        // No mapped column exists, so the callback is asked; returning false gives
        // MappingDeclined.
        EXPECT_EQ(ReadQueryRows(rows, {{L"N", L"b"}}, [] { return false; }).outcome, QueryOutcome::MappingDeclined);
    }
    {
        TableRows rows({L"a"}, many(3));
        // "A" does not match column "a" because case counts. Accepting the mapping anyway gives
        // Done with an empty array, not NoRows.
        const QueryResult result = ReadQueryRows(rows, {{L"N", L"A"}}, [] { return true; });
        EXPECT_EQ(result.outcome, QueryOutcome::Done);
        EXPECT_EQ(result.json, "[]\n");
    }
    {
        TableRows rows({L"a"}, {});
        // A null callback is passed where the mapping matches and no question is asked.
        const QueryResult result = ReadQueryRows(rows, {{L"N", L"a"}}, nullptr);
        EXPECT_EQ(result.outcome, QueryOutcome::NoRows);
        EXPECT_EQ(result.message, kNoRows);
    }
    {
        // Failing at row 500 of 1000 must give Failed with the driver's text and discard the 499
        // rows read before it.
        TableRows rows({L"a"}, many(1000), 500);
        const QueryResult result = ReadQueryRows(rows, {{L"N", L"a"}}, nullptr);
        EXPECT_EQ(result.outcome, QueryOutcome::Failed);
        EXPECT_EQ(result.message, L"driver: row failed");
        EXPECT_TRUE(result.json.empty()) << "no partial rows";
    }
}

// The same queries on SQLite and on the private PostgreSQL cluster, over the fixture rows
// loaded through each database's own command-line client.
class Database {
public:
    virtual ~Database() = default;
    virtual std::wstring ConnectionString() const = 0;
    // Runs SQL through the database's own command-line client, outside the ODBC connection under
    // test.
    virtual testsupport::RunResult Client(const std::string& sql) const = 0;
    // Returns a query whose rows 1 to 499 succeed and whose row 500 raises an error in the
    // database.
    virtual std::string FailingAtRow500() const = 0;
};

class SqliteDatabase final : public Database {
public:
    std::wstring ConnectionString() const override {
        return db::BuildConnectionString({{L"Driver", Utf8ToWide(db::testing::SqliteDriver().string())},
                                          {L"Database", Utf8ToWide(file_.string())},
                                          {L"NoCreat", L"1"}});
    }
    testsupport::RunResult Client(const std::string& sql) const override {
        return testsupport::RunProgram({"sqlite3", file_.string()}, db::testing::Input(sql));
    }
    std::string FailingAtRow500() const override {
        // abs of the smallest 64-bit integer overflows, and SQLite raises an integer-overflow
        // error at x = 500.
        return "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000)\n"
               "select x as \"Name\", case when x = 500 then abs(-9223372036854775807 - 1) else x end as y from c";
    }

private:
    testsupport::TempDir dir_;
    // dir_ is declared before file_, so it exists when file_'s initializer calls dir_.path().
    std::filesystem::path file_ = dir_.path() / "people.db";
};

class PostgresDatabase final : public Database {
public:
    std::wstring ConnectionString() const override {
        return db::testing::SharedPostgresServer().ConnectionString({{L"BoolsAsChar", L"0"}});
    }
    testsupport::RunResult Client(const std::string& sql) const override {
        return db::testing::SharedPostgresServer().Psql(sql);
    }
    std::string FailingAtRow500() const override {
        // At x = 500 the divisor is zero, so PostgreSQL raises division by zero partway through
        // the rows.
        return "select x as \"Name\", 1 / (x - 500) as y from generate_series(1, 1000) as x";
    }
};

class FilterQueryOnDriver : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The parameter string chooses the database; any value other than "SQLite" takes the
        // PostgreSQL branch.
        if (std::string(GetParam()) == "SQLite") {
            if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
            database_ = std::make_unique<SqliteDatabase>();
        } else {
            if (db::testing::PostgresDriver().empty())
                ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
            auto& server = db::testing::SharedPostgresServer();
            if (!server.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server.Error());
            database_ = std::make_unique<PostgresDatabase>();
        }
        // The table is dropped and rebuilt before every test, so each one starts from the six
        // fixture rows.
        const auto fixture = database_->Client(
            std::string("drop table if exists people; create table people(name varchar(20), age int, note text,"
                        " price numeric(10,2), born date, qu varchar(5), ok boolean);") +
            kFixtureRows);
        // started is false when the client program could not be launched at all, which skips the
        // test instead of failing it.
        if (!fixture.started) ZVK_ORACLE_MISSING("the command-line client is not installed");
        ASSERT_TRUE(fixture.Succeeded()) << fixture.err;
    }
    std::unique_ptr<Database> database_;
};

// Collects the "N" values of each record into a set, so order and repeats do not affect the
// comparison.
std::set<std::wstring> NamesIn(const std::string& json) {
    Json::Value root;
    EXPECT_TRUE(korvex::labelfile::ReadJson(json, root)) << json;
    std::set<std::wstring> names;
    for (const auto& record : root) names.insert(Utf8ToWide(record["N"].asString()));
    return names;
}

TEST_P(FilterQueryOnDriver, RowsEqualThoseFilteredFromTheFixture) {
    db::Connection connection;
    ASSERT_TRUE(connection.Open(database_->ConnectionString())) << WideToUtf8(connection.LastError());
    for (const auto& c : ValidCases()) {
        ConditionSql sql;
        ConditionError error;
        ASSERT_TRUE(BuildConditionSql(c.rows, kFields, sql, error)) << c.what;
        std::set<std::wstring> expected;
        for (const Person& p : kPeople)
            if (c.keeps(p)) expected.insert(p.name);
        // With an empty expected set, the query must report NoRows rather than Done with an empty
        // array.
        const QueryResult result = RunFilterQuery(connection, kDataSetSql, sql, {{L"N", L"Name"}}, nullptr);
        if (expected.empty()) {
            EXPECT_EQ(result.outcome, QueryOutcome::NoRows) << c.what << ": " << WideToUtf8(result.message);
            continue;
        }
        ASSERT_EQ(result.outcome, QueryOutcome::Done) << c.what << ": " << WideToUtf8(result.message);
        EXPECT_EQ(NamesIn(result.json), expected) << c.what;
    }
}

TEST_P(FilterQueryOnDriver, FailuresGiveTheDriversTextAndNoRows) {
    const std::wstring connection = database_->ConnectionString();
    // No condition rows or fields are given, so the data-set query runs unfiltered and fails from
    // the database itself.
    const QueryResult late =
        RunFilterQuery(connection, Utf8ToWide(database_->FailingAtRow500()), {}, {}, {{L"N", L"Name"}}, nullptr);
    EXPECT_EQ(late.outcome, QueryOutcome::Failed);
    EXPECT_FALSE(late.message.empty());
    EXPECT_TRUE(late.json.empty());

    const QueryResult bad =
        RunFilterQuery(connection, L"select nothing_here from people", {}, {}, {{L"N", L"Name"}}, nullptr);
    EXPECT_EQ(bad.outcome, QueryOutcome::Failed);
    // A bad column must surface the driver's own text, which names the column.
    EXPECT_NE(bad.message.find(L"nothing_here"), std::wstring::npos) << WideToUtf8(bad.message);

    const QueryResult closed = RunFilterQuery(L"Driver=/nonexistent/driver.so", kDataSetSql, {}, {}, {}, nullptr);
    EXPECT_EQ(closed.outcome, QueryOutcome::ConnectFailed);
    // rfind at position 0 checks that the message starts with kConnectFailed.
    EXPECT_EQ(closed.message.rfind(kConnectFailed, 0), 0u);

    // Nothing the query did is kept, and the table is still whole.
    EXPECT_EQ(database_->Client("select count(*) from people;").out, "6\n");
}

// MariaDB in its default mode reads "..." as a string and '\' as an escape in string
// literals: the filter quotes names with the driver's mark and escapes LIKE with a
// character every dialect leaves alone, so the rows are those filtered from the fixture.
TEST(FilterQueryOnMariaDb, NamesAndPatternsFollowTheDriver) {
    if (db::testing::MariaDbDriver().empty()) ZVK_ORACLE_MISSING("the MariaDB ODBC driver is not installed");
    db::testing::PrivateMariaDbServer server;
    if (!server.Running()) ZVK_ORACLE_MISSING("no private MariaDB server: " + server.Error());
    // base has no database, so the admin connection can create people_db before connecting to it
    // by name.
    const db::ConnectionPairs base = {{L"Driver", Utf8ToWide(db::testing::MariaDbDriver().string())},
                                      {L"Server", L"127.0.0.1"},
                                      {L"Port", std::to_wstring(server.Port())},
                                      {L"User", L"zvk"}};
    db::ConnectionPairs withDatabase = base;
    withDatabase.emplace_back(L"Database", L"people_db");
    const std::wstring connectionString = db::BuildConnectionString(withDatabase);
    {
        db::Connection admin;
        ASSERT_TRUE(admin.Open(db::BuildConnectionString(base))) << WideToUtf8(admin.LastError());
        ASSERT_TRUE(admin.Execute(L"CREATE DATABASE people_db").Valid()) << WideToUtf8(admin.LastError());
        ASSERT_TRUE(
            admin.Execute(L"CREATE TABLE people_db.people (name varchar(20), note text, `qu``ote` varchar(5))").Valid())
            << WideToUtf8(admin.LastError());
        ASSERT_TRUE(
            admin
                .Execute(L"INSERT INTO people_db.people VALUES ('Ann', 'a%b', 'q1'), ('Bob', 'a_b', 'q2'),"
                         L" ('Dee', 'x\\\\y', 'q1'), ('Gus', 'a!b', 'q3'), ('Cy', NULL, 'q2'), ('Eve', 'aab', 'q1')")
                .Valid())
            << WideToUtf8(admin.LastError());
    }
    // Backticks are MariaDB's name quote, and a doubled backtick gives the field name Qu`ote.
    const std::wstring dataSetSql = L"select name as Name, note as Note, `qu``ote` as `Qu``ote` from people";
    const std::vector<dataset::DataSetField> fields = {{L"Name", 200}, {L"Note", 201}, {L"Qu`ote", 200}};
    const struct {
        const char* what;
        std::vector<Condition> rows;
        std::set<std::wstring> names;
    } cases[] = {
        {"等于", {Row(L"Name", kIsEqual, L"Ann")}, {L"Ann"}},
        {"a name holding the quote", {Row(L"Qu`ote", kIsEqual, L"q1")}, {L"Ann", L"Dee", L"Eve"}},
        {"set", {Row(L"Name", kInSet, L"[\"Bob\",\"Cy\"]")}, {L"Bob", L"Cy"}},
        {"% literally", {Row(L"Note", kContains, L"%")}, {L"Ann"}},
        {"_ literally", {Row(L"Note", kContains, L"_")}, {L"Bob"}},
        {"\\ literally", {Row(L"Note", kContains, L"\\")}, {L"Dee"}},
        {"! literally", {Row(L"Note", kContains, L"!")}, {L"Gus"}},
        {"不包含", {Row(L"Note", kNotContains, L"a")}, {L"Dee"}},
    };
    // "! literally" keeping only Gus shows the escape mark in a value is escaped too. "不包含 a"
    // keeps only Dee: Cy's NULL note drops out and every other note has an "a".
    for (const auto& c : cases) {
        const QueryResult result =
            RunFilterQuery(connectionString, dataSetSql, c.rows, fields, {{L"N", L"Name"}}, nullptr);
        ASSERT_EQ(result.outcome, QueryOutcome::Done) << c.what << ": " << WideToUtf8(result.message);
        EXPECT_EQ(NamesIn(result.json), c.names) << c.what;
    }

    // The session the filter runs in is read-only.
    db::Connection session;
    db::ConnectOptions options;
    // The session is opened read-only, so the insert below must be refused.
    options.readOnly = true;
    ASSERT_TRUE(session.Open(connectionString, options)) << WideToUtf8(session.LastError());
    EXPECT_FALSE(session.Execute(L"INSERT INTO people VALUES ('Zed', 'z', 'q9')").Valid());
    session.Close();
    db::Connection check;
    ASSERT_TRUE(check.Open(connectionString));
    db::Statement count = check.Execute(L"SELECT COUNT(*) FROM people");
    ASSERT_TRUE(count.Valid() && count.Fetch()) << WideToUtf8(check.LastError());
    // Six rows remain, so neither the filters nor the refused insert changed the table.
    EXPECT_EQ(ValueToText(count.Row().at(0)), L"6");
}

// Each instance is named after its parameter, as SQLite or PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Drivers, FilterQueryOnDriver, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace korvex::solution
