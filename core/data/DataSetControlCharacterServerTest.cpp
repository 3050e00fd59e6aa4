// Control characters in what the data windows send, on SQLite and on the private PostgreSQL
// cluster and MariaDB server. The drivers read a statement, a name or a bound value only up
// to a NUL, so a data set's SQL holding one would lose the filter, limit or "WHERE 1=0" the
// program appends, and a filter for one name would return every row. Such a text, a field
// name or a filter value is refused before anything is sent, on every path; tab, CR and LF
// stay usable in the SQL.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "base/TextConvert.h"
#include "core/data/ConditionQuery.h"
#include "core/data/DataSetFile.h"
#include "core/data/DataSetQuery.h"
#include "core/model/labelfile/JsonReader.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivateMariaDbServer.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace korvex::dataset {
namespace {

using solution::Condition;
using solution::QueryOutcome;

// A database holding the table "people" with the rows ann and bob.
class Database {
public:
    virtual ~Database() = default;
    virtual std::wstring ConnectionString() const = 0;
};

class SqliteDatabase final : public Database {
public:
    SqliteDatabase() {
        made_ = testsupport::RunProgram({"sqlite3", file_.string()},
                                        db::testing::Input("create table people(name varchar(20));"
                                                           "insert into people values ('ann'), ('bob');"))
                    .Succeeded();
    }
    bool Made() const { return made_; }
    std::wstring ConnectionString() const override {
        return db::BuildConnectionString({{L"Driver", Utf8ToWide(db::testing::SqliteDriver().string())},
                                          {L"Database", Utf8ToWide(file_.string())},
                                          {L"NoCreat", L"1"}});
    }

private:
    testsupport::TempDir dir_;
    std::filesystem::path file_ = dir_.path() / "people.db";
    bool made_ = false;
};

class PostgresDatabase final : public Database {
public:
    std::wstring ConnectionString() const override { return db::testing::SharedPostgresServer().ConnectionString(); }
};

class MariaDbDatabase final : public Database {
public:
    std::wstring ConnectionString() const override { return Where() + L";Database=people_db"; }
    std::wstring Where() const {
        return db::BuildConnectionString({{L"Driver", Utf8ToWide(db::testing::MariaDbDriver().string())},
                                          {L"Server", L"127.0.0.1"},
                                          {L"Port", std::to_wstring(server.Port())},
                                          {L"User", L"zvk"}});
    }
    db::testing::PrivateMariaDbServer server;
};

class ControlCharacters : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string name = GetParam();
        if (name == "SQLite") {
            if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
            auto sqlite = std::make_unique<SqliteDatabase>();
            if (!sqlite->Made()) ZVK_ORACLE_MISSING("the sqlite3 client is not installed");
            database_ = std::move(sqlite);
        } else if (name == "PostgreSQL") {
            if (db::testing::PostgresDriver().empty())
                ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
            auto& server = db::testing::SharedPostgresServer();
            if (!server.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server.Error());
            const auto fixture = server.Psql("drop table if exists people; create table people(name varchar(20));"
                                             "insert into people values ('ann'), ('bob');");
            ASSERT_TRUE(fixture.Succeeded()) << fixture.Describe();
            database_ = std::make_unique<PostgresDatabase>();
        } else {
            if (db::testing::MariaDbDriver().empty()) ZVK_ORACLE_MISSING("the MariaDB ODBC driver is not installed");
            auto mariadb = std::make_unique<MariaDbDatabase>();
            if (!mariadb->server.Running()) ZVK_ORACLE_MISSING("no private MariaDB server: " + mariadb->server.Error());
            db::Connection admin;
            ASSERT_TRUE(admin.Open(mariadb->Where())) << WideToUtf8(admin.LastError());
            for (const wchar_t* sql :
                 {L"CREATE DATABASE people_db", L"CREATE TABLE people_db.people (name varchar(20))",
                  L"INSERT INTO people_db.people VALUES ('ann'), ('bob')"}) {
                ASSERT_TRUE(admin.Execute(sql).Valid()) << WideToUtf8(admin.LastError());
            }
            database_ = std::move(mariadb);
        }
    }

    // The filter for name = value over the data set's SQL: the print data's names, or
    // what was said.
    solution::QueryResult Filter(const std::wstring& sql, std::vector<Condition> rows,
                                 const std::wstring& field = L"name") const {
        return solution::RunFilterQuery(database_->ConnectionString(), sql, rows, {{field, 200}}, {{L"N", field}},
                                        [] { return true; });
    }
    static Condition NameIs(const std::wstring& value, const std::wstring& field = L"name",
                            const std::wstring& compare = solution::kIsEqual) {
        return {L"", field, compare, value, L"", L"", 200};
    }

    std::unique_ptr<Database> database_;
};

std::set<std::wstring> NamesIn(const std::string& json) {
    Json::Value root;
    EXPECT_TRUE(labelfile::ReadJson(json, root)) << json;
    std::set<std::wstring> names;
    for (const auto& record : root) names.insert(Utf8ToWide(record["N"].asString()));
    return names;
}

std::wstring WithNul(const std::wstring& before, const std::wstring& after) { return before + L'\0' + after; }

// What the preview, the field listing and the filter each said in a session of their own,
// or empty when they ran the text.
std::vector<std::wstring> EveryPath(const std::wstring& connectionString, const std::wstring& sql) {
    db::ConnectOptions options;
    options.readOnly = true;
    std::vector<std::wstring> said;
    {
        db::Connection connection;
        PreviewResult result;
        said.push_back(!connection.Open(connectionString, options) ? L"no connection"
                       : RunPreview(connection, sql, 200, result)  ? L""
                                                                   : connection.LastError());
    }
    {
        db::Connection connection;
        std::vector<DataSetField> fields;
        said.push_back(!connection.Open(connectionString, options) ? L"no connection"
                       : ReadFieldTypes(connection, sql, fields)   ? L""
                                                                   : connection.LastError());
    }
    const solution::QueryResult filtered =
        solution::RunFilterQuery(connectionString, sql, {{L"", L"name", solution::kIsEqual, L"ann", L"", L"", 200}},
                                 {{L"name", 200}}, {{L"N", L"name"}}, [] { return true; });
    said.push_back(filtered.outcome == QueryOutcome::Done ? L"" : filtered.message);
    return said;
}

TEST_P(ControlCharacters, SqlHoldingOneIsRefusedOnEveryPath) {
    const std::wstring texts[] = {
        WithNul(L"select name from people) AS cut", L""),
        WithNul(L"select name from people) AS cut", L" where 1=1"),
        WithNul(L"select name from people) AS cut --", L"\n"),
        WithNul(L"select name from people", L""),
        WithNul(L"", L"select name from people"),
        L"select name from people\x01",
        L"select\x1bname from people",
        L"select name from people\x7f",
        L"select name from people\x85",
        L"select name\ffrom people",
        L"select name\vfrom people",
    };
    for (const auto& sql : texts) {
        SCOPED_TRACE(WideToUtf8(sql));
        EXPECT_EQ(EveryPath(database_->ConnectionString(), sql), std::vector<std::wstring>(3, kControlCharacterInSql));
    }
    // Tab, CR and LF are blanks of SQL, and the filter then keeps its rows.
    EXPECT_EQ(EveryPath(database_->ConnectionString(), L"select\tname\r\nfrom people\n;"),
              std::vector<std::wstring>(3, L""));
    const solution::QueryResult filtered = Filter(L"select\tname\r\nfrom people", {NameIs(L"ann")});
    ASSERT_EQ(filtered.outcome, QueryOutcome::Done) << WideToUtf8(filtered.message);
    EXPECT_EQ(NamesIn(filtered.json), std::set<std::wstring>{L"ann"});
}

// The reproducer: a data-set file whose SQL holds "\u0000" gives, filtered for ann, no rows
// at all instead of ann and bob.
TEST_P(ControlCharacters, ADataSetFileWithANulGivesNoRows) {
    const auto content = ParseDataSet(R"({"DataSource": "/x/a.udl", "SQL": "select name from people) AS cut\u0000",)"
                                      R"( "Fields": [{"FieldName": "name", "FieldType": 200}]})");
    ASSERT_TRUE(content && content->sql);
    ASSERT_NE(content->sql->find(L'\0'), std::wstring::npos) << "the reader keeps the NUL";
    const solution::QueryResult result = Filter(*content->sql, {NameIs(L"ann")});
    EXPECT_EQ(result.outcome, QueryOutcome::Failed);
    EXPECT_EQ(result.message, kControlCharacterInSql);
    EXPECT_TRUE(result.json.empty());
}

TEST_P(ControlCharacters, FieldNamesAndValuesHoldingOneAreRefused) {
    const std::wstring value = std::wstring(L"第1行：") + solution::kControlCharacterInValue;
    const std::wstring field = std::wstring(L"第1行：") + solution::kControlCharacterInField;
    const struct {
        const char* what;
        Condition row;
        std::wstring message;
    } cases[] = {
        {"a value cut at a NUL", NameIs(WithNul(L"ann", L"bob")), value},
        {"a value ending in a NUL", NameIs(WithNul(L"ann", L"")), value},
        {"a tab in a value", NameIs(L"ann\t"), value},
        {"a line break in a value", NameIs(L"ann\n"), value},
        {"a contained value", NameIs(WithNul(L"an", L"x"), L"name", solution::kContains), value},
        {"a set item", NameIs(L"[\"ann\\u0000bob\", \"bob\"]", L"name", solution::kInSet), value},
        {"a set item outside the set", NameIs(L"[\"x\\u0001\"]", L"name", solution::kNotInSet), value},
        {"a field name", NameIs(L"ann", WithNul(L"name", L"x")), field},
        {"a field name with a tab", NameIs(L"ann", L"name\t"), field},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const solution::QueryResult result = Filter(L"select name from people", {c.row}, c.row.field);
        EXPECT_EQ(result.outcome, QueryOutcome::Failed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(result.json.empty());
    }
    // A set spread over lines is still a set.
    const solution::QueryResult set =
        Filter(L"select name from people", {NameIs(L"[\n\"ann\"\n]", L"name", solution::kInSet)});
    ASSERT_EQ(set.outcome, QueryOutcome::Done) << WideToUtf8(set.message);
    EXPECT_EQ(NamesIn(set.json), std::set<std::wstring>{L"ann"});
}

INSTANTIATE_TEST_SUITE_P(Drivers, ControlCharacters, ::testing::Values("SQLite", "PostgreSQL", "MariaDB"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace korvex::dataset
