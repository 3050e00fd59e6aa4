// The data set's SQL on the private PostgreSQL cluster and MariaDB server, through every path
// that runs it (the preview, the field listing when saving, the filtered print): a text with
// a ';' is refused before anything is sent, whatever quote or comment hides it, and texts
// that reach the server change nothing, whoever runs them. On MariaDB every statement of a
// session ends at the time limit.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/data/ConditionQuery.h"
#include "core/data/DataSetQuery.h"
#include "core/data/ValueToText.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivateMariaDbServer.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

namespace korvex::dataset {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kLimitedRole = "clerk";
const char* const kLimitedPassword = "Clerk-pw-7Q";

std::wstring PostgresAs(const std::string& user, const std::string& password) {
    auto& server = db::testing::SharedPostgresServer();
    return db::BuildConnectionString({{L"Driver", Utf8ToWide(db::testing::PostgresDriver().string())},
                                      {L"Server", L"127.0.0.1"},
                                      {L"Port", std::to_wstring(server.Port())},
                                      {L"Database", Utf8ToWide(server.Database())},
                                      {L"UID", Utf8ToWide(user)},
                                      {L"PWD", Utf8ToWide(password)}});
}

// The server runs without grant tables: any user has every right.
std::wstring MariaDbConnection(const db::testing::PrivateMariaDbServer& server, const std::wstring& database) {
    db::ConnectionPairs pairs = {{L"Driver", Utf8ToWide(db::testing::MariaDbDriver().string())},
                                 {L"Server", L"127.0.0.1"},
                                 {L"Port", std::to_wstring(server.Port())},
                                 {L"User", L"zvk"}};
    if (!database.empty()) pairs.emplace_back(L"Database", database);
    return db::BuildConnectionString(pairs);
}

// The first value of the statement's first row, or the driver's text.
std::wstring FirstValue(const std::wstring& connectionString, const std::wstring& sql) {
    db::Connection connection;
    if (!connection.Open(connectionString)) return L"no connection: " + connection.LastError();
    db::Statement statement = connection.Execute(sql);
    if (!statement.Valid() || !statement.Fetch()) return L"failed: " + connection.LastError();
    return ValueToText(statement.Row().at(0));
}

db::ConnectOptions ReadOnly(std::chrono::seconds limit = db::ConnectOptions{}.queryTimeout) {
    db::ConnectOptions options;
    options.readOnly = true;
    options.queryTimeout = limit;
    return options;
}

// What each path said on an open session, or empty when it ran the text.
using Path = std::wstring (*)(db::Connection&, const std::wstring& sql);

std::wstring Preview(db::Connection& connection, const std::wstring& sql) {
    PreviewResult result;
    return RunPreview(connection, sql, 200, result) ? std::wstring() : connection.LastError();
}

std::wstring ListFields(db::Connection& connection, const std::wstring& sql) {
    std::vector<DataSetField> fields;
    return ReadFieldTypes(connection, sql, fields) ? std::wstring() : connection.LastError();
}

std::wstring FilteredPrint(db::Connection& connection, const std::wstring& sql) {
    solution::ConditionSql conditions;
    solution::ConditionError error;
    if (!solution::BuildConditionSql({{L"", L"a", solution::kIsEqual, L"1", L"", L"", 3}}, {{L"a", 3}}, conditions,
                                     error, IdentifierQuoteMark(connection)))
        return error.message;
    const solution::QueryResult result =
        solution::RunFilterQuery(connection, sql, conditions, {{L"A", L"a"}}, [] { return true; });
    return result.outcome == solution::QueryOutcome::Done ? std::wstring() : result.message;
}

const struct {
    const char* name;
    Path run;
} kPaths[] = {{"preview", Preview}, {"field listing", ListFields}, {"filtered print", FilteredPrint}};

// The path in a session of its own, as the windows open one for each.
std::wstring InNewSession(const std::wstring& connectionString, Path path, const std::wstring& sql,
                          const db::ConnectOptions& options = ReadOnly()) {
    db::Connection connection;
    if (!connection.Open(connectionString, options)) return L"no connection: " + connection.LastError();
    return path(connection, sql);
}

// Texts whose ';' one reader of quotes and comments or another (a driver splitting
// statements, a server, a lexer guessing either) takes as a separator, followed by the
// statements such a split would run.
std::vector<std::wstring> HiddenSeparatorTexts(const std::wstring& statements) {
    const std::wstring& s = statements;
    return {
        L"SELECT 1 AS a; " + s,
        L"SELECT 1 AS a;\n" + s + L";\n",
        L"SELECT 1 AS a) AS x; " + s + L"; SELECT * FROM (SELECT 1 AS a",
        L"SELECT 'x''; " + s + L"; SELECT ''' AS a",                             // a doubled quote
        L"SELECT 'x\\' AS a; " + s + L"; SELECT '\\'",                           // a backslash, plain or escaping
        L"SELECT E'x\\' AS a; " + s + L"; SELECT E'\\''",                        // an escape string
        L"SELECT 1 AS a WHERE true OR'\\'\nE'a'\n'\\'' ; " + s + L"; SELECT ''", // continued over lines
        L"SELECT \"x\\\" AS a; " + s + L"; SELECT \"\\\"",                       // a quoted name or string
        L"SELECT 1 AS `a;`; " + s,                                               // backticks
        L"SELECT 1 AS [a;]; " + s,                                               // brackets
        L"SELECT $$x$$ AS a; " + s + L"; SELECT $$;$$",                          // dollar quotes
        L"SELECT $t$ ; " + s + L"; $t$ AS a",
        L"SELECT 1 AS a -- x\r; " + s + L"\n",         // a comment ended by a carriage return
        L"SELECT 1 --1 AS a; " + s + L"\n",            // "--" without a blank
        L"SELECT 1 # 1 AS a; " + s + L"\n",            // '#' as an operator or a comment
        L"SELECT 1 AS a /* /* */ ; " + s + L"; /* */", // nested comments
        L"SELECT 1 AS a /*!; " + s + L"; */",          // comments read as SQL
        L"SELECT 1 AS a /*M!100000 ; " + s + L"; */",
    };
}

struct Target {
    // Connection strings by the rights of their user.
    std::vector<std::pair<std::string, std::wstring>> roles;
    // What the hidden texts would run: rows deleted, a program run or a file written.
    std::wstring statements;
    // Texts without ';' that the server refuses, or the program for a parenthesis that
    // closes its own.
    std::vector<std::wstring> reaching;
    // An ordinary query with a ';' written as the server's character function.
    std::wstring ordinary;
    std::function<std::wstring()> guardedRows;
};

void ExpectNothingChanges(const Target& target, const fs::path& written) {
    for (const auto& path : kPaths) {
        SCOPED_TRACE(path.name);
        // Refused before anything is sent, so one session of the role with the most rights
        // stands for all.
        db::Connection strongest;
        ASSERT_TRUE(strongest.Open(target.roles.back().second, ReadOnly())) << WideToUtf8(strongest.LastError());
        for (const auto& sql : HiddenSeparatorTexts(target.statements)) {
            EXPECT_EQ(path.run(strongest, sql), kNotOneQuery) << WideToUtf8(sql);
        }
        strongest.Close();
        for (const auto& [role, connection] : target.roles) {
            for (const auto& sql : target.reaching) {
                SCOPED_TRACE(role + ": " + WideToUtf8(sql));
                const std::wstring message = InNewSession(connection, path.run, sql);
                EXPECT_FALSE(message.empty());
                EXPECT_NE(message, kNotOneQuery);
            }
        }
        EXPECT_EQ(target.guardedRows(), L"2");
        EXPECT_FALSE(fs::exists(written));
        // The rule leaves ordinary queries alone, and the ';' the message offers works.
        EXPECT_EQ(InNewSession(target.roles.front().second, path.run, target.ordinary), L"");
    }
}

TEST(DataSetSqlOnPostgres, TextsWithASecondStatementChangeNothing) {
    if (db::testing::PostgresDriver().empty()) ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
    auto& server = db::testing::SharedPostgresServer();
    if (!server.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server.Error());
    const std::string role = kLimitedRole;
    const auto fixture = server.Psql(
        "drop table if exists guarded; drop role if exists " + role + ";" +
        "create table guarded(a int, b text); insert into guarded values (1, 'x'), (2, ';');" + "create role " + role +
        " login password '" + kLimitedPassword + "';" + "grant select, delete on guarded to " + role + ";");
    ASSERT_TRUE(fixture.Succeeded()) << fixture.Describe();
    // The server may run as another user: the folder lets it write, so only the rule keeps
    // the file from appearing.
    testsupport::TempDir folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    const fs::path touched = folder.path() / "touched";
    const std::wstring copy = L"COPY (SELECT 1) TO PROGRAM 'touch " + Utf8ToWide(touched.string()) + L"'";

    Target target;
    target.roles = {{"select and delete rights", PostgresAs(kLimitedRole, kLimitedPassword)},
                    {"superuser", PostgresAs(server.User(), server.Password())}};
    target.statements = L"COMMIT; BEGIN READ WRITE; DELETE FROM guarded; COMMIT; " + copy;
    target.reaching = {
        copy,
        L"DELETE FROM guarded RETURNING a",
        L"SELECT 1 AS a) AS x\n" + copy + L"\n-- ",
        L"SELECT 1 AS a) AS x DELETE FROM guarded SELECT * FROM (SELECT 1 AS a",
    };
    target.ordinary = L"select a, b from guarded where b <> chr(59) order by a;";
    target.guardedRows = [&] {
        return FirstValue(PostgresAs(server.User(), server.Password()), L"select count(*) from guarded");
    };
    ExpectNothingChanges(target, touched);
}

// The filter names the data set's fields after the query; a field name from the data set
// file with a ';' is refused like the query's own.
TEST(DataSetSqlOnPostgres, FieldNamesAfterAnOpenQuoteChangeNothing) {
    if (db::testing::PostgresDriver().empty()) ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
    auto& server = db::testing::SharedPostgresServer();
    if (!server.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server.Error());
    const auto fixture = server.Psql("drop table if exists opened; create table opened(a int);"
                                     "insert into opened values (1), (2);");
    ASSERT_TRUE(fixture.Succeeded()) << fixture.Describe();
    const std::wstring field = L"') AS y; COMMIT; BEGIN READ WRITE; DELETE FROM opened; COMMIT; --";
    const solution::QueryResult result = solution::RunFilterQuery(
        PostgresAs(server.User(), server.Password()), L"select 'x",
        {{L"", field, solution::kIsNull, L"", L"", L"", 200}}, {{field, 200}}, {{L"A", field}}, [] { return true; });
    EXPECT_EQ(result.outcome, solution::QueryOutcome::Failed);
    EXPECT_EQ(result.message, kNotOneQuery);
    EXPECT_EQ(server.Psql("select count(*) from opened;").out, "2\n");
}

class DataSetSqlOnMariaDb : public ::testing::Test {
protected:
    void SetUp() override {
        if (db::testing::MariaDbDriver().empty()) ZVK_ORACLE_MISSING("the MariaDB ODBC driver is not installed");
        if (!server_.Running()) ZVK_ORACLE_MISSING("no private MariaDB server: " + server_.Error());
        db::Connection admin;
        ASSERT_TRUE(admin.Open(MariaDbConnection(server_, L""))) << WideToUtf8(admin.LastError());
        for (const wchar_t* sql : {L"CREATE DATABASE guard_db", L"CREATE TABLE guard_db.guarded (a int, b varchar(10))",
                                   L"INSERT INTO guard_db.guarded VALUES (1, 'x'), (2, ';')"}) {
            ASSERT_TRUE(admin.Execute(sql).Valid()) << WideToUtf8(admin.LastError());
        }
    }
    std::wstring Connection() const { return MariaDbConnection(server_, L"guard_db"); }

    db::testing::PrivateMariaDbServer server_;
};

TEST_F(DataSetSqlOnMariaDb, TextsWithASecondStatementChangeNothing) {
    // The server may run as another user: the folder lets it write, so only the rule keeps
    // the file from appearing.
    testsupport::TempDir folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    const fs::path written = folder.path() / "written";
    const std::wstring outfile = L"INTO OUTFILE '" + Utf8ToWide(written.string()) + L"'";

    Target target;
    target.roles = {{"every right", Connection()}};
    target.statements = L"COMMIT; SET SESSION TRANSACTION READ WRITE; START TRANSACTION; DELETE FROM guarded; "
                        L"COMMIT; SELECT 1 " +
                        outfile;
    target.reaching = {
        L"DELETE FROM guarded",
        L"SELECT 1 AS a " + outfile,
        L"SELECT 1 AS a) x UNION SELECT 1 " + outfile + L" UNION SELECT * FROM (SELECT 1 AS a",
        L"SELECT 1 AS a) AS x DELETE FROM guarded SELECT * FROM (SELECT 1 AS a",
    };
    target.ordinary = L"select a, b from guarded where b <> CHAR(59) order by a;";
    const std::wstring connection = Connection();
    target.guardedRows = [connection] { return FirstValue(connection, L"SELECT COUNT(*) FROM guarded"); };
    ExpectNothingChanges(target, written);
}

// Its driver ignores the statement time-out; the session's own limit ends a long query with
// the server's error on every path, and the windows' sessions get the usual 30 seconds.
TEST_F(DataSetSqlOnMariaDb, QueriesEndAtTheTimeLimitWithAnError) {
    db::Connection usual;
    ASSERT_TRUE(usual.Open(Connection(), ReadOnly())) << WideToUtf8(usual.LastError());
    db::Statement limit = usual.Execute(L"SELECT @@max_statement_time");
    ASSERT_TRUE(limit.Valid() && limit.Fetch()) << WideToUtf8(usual.LastError());
    EXPECT_EQ(std::stod(WideToUtf8(ValueToText(limit.Row().at(0)))), 30.0);

    const db::ConnectOptions oneSecond = ReadOnly(1s);
    const std::wstring slept = InNewSession(Connection(), Preview, L"SELECT SLEEP(60) AS a", oneSecond);
    EXPECT_NE(slept.find(L"max_statement_time"), std::wstring::npos) << WideToUtf8(slept);
    const std::wstring counted = InNewSession(
        Connection(), FilteredPrint, L"SELECT COUNT(*) AS a FROM seq_1_to_1000000 x, seq_1_to_1000000 y", oneSecond);
    EXPECT_NE(counted.find(L"max_statement_time"), std::wstring::npos) << WideToUtf8(counted);
    EXPECT_EQ(InNewSession(Connection(), Preview, L"SELECT a FROM guarded", oneSecond), L"");
}

} // namespace
} // namespace korvex::dataset
