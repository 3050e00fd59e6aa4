/*
 * Runs the ODBC Connection and Statement classes against a SQLite database file through the SQLite
 * ODBC driver, with the sqlite3 command-line client as an independent witness. Each test gets a
 * fresh temporary folder and a database whose file name has non-ASCII letters. The fixture skips
 * through ZVK_ORACLE_MISSING when the driver or the client is missing. Tests fill the file through
 * sqlite3, then open it by connection string, by data-link file or by a 'File Name=' string, and
 * check typed reads, binding, read-only sessions and the errors of failed opens.
 */
#include "platform/db/AdoTypes.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"

#include "base/TextConvert.h"

#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <iostream>

namespace db {
namespace {

class OdbcSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver path is kept for ConnectionString; the probe query below proves the client
        // runs before any test depends on it.
        driver_ = testing::SqliteDriver();
        if (driver_.empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver (libsqliteodbc) is not installed");
        if (!Sqlite3(L"select 1;").Succeeded()) ZVK_ORACLE_MISSING("the sqlite3 client is not installed");
    }

    testsupport::RunResult Sqlite3(const std::wstring& sql) {
        // The SQL goes in on standard input; the RunResult carries the exit status and the printed
        // output, so tests compare text such as "2\n".
        return testsupport::RunProgram({"sqlite3", database_.string()}, testing::Input(korvex::WideToUtf8(sql)));
    }

    std::wstring ConnectionString(bool mustExist = false) {
        ConnectionPairs pairs = {{L"Driver", korvex::Utf8ToWide(driver_.string())},
                                 {L"Database", korvex::Utf8ToWide(database_.string())}};
        // NoCreat=1 is appended only when mustExist is set.
        if (mustExist) pairs.emplace_back(L"NoCreat", L"1");
        return BuildConnectionString(pairs);
    }

    // Members are built in declaration order and dir_ comes before database_, so database_ can be
    // made from dir_; swapping the two would read a folder not yet built.
    testsupport::TempDir dir_;
    std::filesystem::path database_ = dir_ / "数据.db";
    std::filesystem::path driver_;
};

// The same columns as the PostgreSQL test, less the wide numeric; the second row spells out every
// null. SQLite keeps the declared type names, and the driver reads types from them as pinned
// below.
const wchar_t kFixture[] =
    L"create table t(a smallint, b int, c bigint, d real, e double, f numeric(10,2), g date, h time, "
    L"i timestamp, j varchar(20), k text, l char(5), m bool, n uuid, o bytea);"
    L"insert into t values(-3, 70000, 9000000000, 1.5, 2.25, 12345678.91, '2024-02-29', '13:45:07', "
    L"'2024-02-29 13:45:07', '中文', '长文本', 'abc', 1, 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', x'00ff');"
    L"insert into t values(null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
    L"null);";

TEST_F(OdbcSqlite, DescribesWithoutRunningAndReadsTypedRows) {
    ASSERT_TRUE(Sqlite3(kFixture).Succeeded());
    Connection connection;
    ASSERT_TRUE(connection.Open(ConnectionString())) << korvex::WideToUtf8(connection.LastError());

    // A statement that would change the table is only described, never run.
    Statement probe = connection.Prepare(L"delete from t returning *");
    Statement statement = connection.Prepare(L"select * from t order by a is null");
    // A failed Prepare is caught here rather than surfacing later as a failed Describe.
    ASSERT_TRUE(statement.Valid()) << korvex::WideToUtf8(connection.LastError());
    std::vector<Column> columns;
    ASSERT_TRUE(statement.Describe(columns)) << korvex::WideToUtf8(connection.LastError());
    // The SQLite driver's view of declared types: numeric and real read as doubles, every
    // type it does not know (char, uuid, bytea) as varchar.
    const std::vector<std::pair<int, int>> pinned = {{5, 2},     {4, 3},     {-5, 20},   {8, 5},    {8, 5},
                                                     {8, 5},     {91, 133},  {92, 134},  {93, 135}, {12, 200},
                                                     {-1, 201},  {12, 200},  {-7, 11},   {12, 200}, {12, 200}};
    // One pair per column in table order: the SQL type the driver reports and what AdoTypeOf maps
    // it to.
    ASSERT_EQ(columns.size(), pinned.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].sqlType, pinned[i].first) << korvex::WideToUtf8(columns[i].name);
        EXPECT_EQ(AdoTypeOf(columns[i].sqlType, columns[i].isUnsigned), pinned[i].second)
            << korvex::WideToUtf8(columns[i].name);
    }
    // Both rows remain, so neither prepared statement has run; the delete probe in particular
    // would have emptied the table.
    EXPECT_EQ(Sqlite3(L"select count(*) from t;").out, "2\n");

    ASSERT_TRUE(statement.Execute()) << korvex::WideToUtf8(connection.LastError());
    ASSERT_TRUE(statement.Fetch()) << korvex::WideToUtf8(connection.LastError());
    // Each integer width, smallint through bigint, reads back as std::int64_t.
    EXPECT_EQ(std::get<std::int64_t>(statement[0]), -3);
    EXPECT_EQ(std::get<std::int64_t>(statement[1]), 70000);
    EXPECT_EQ(std::get<std::int64_t>(statement[2]), 9000000000);
    EXPECT_EQ(std::get<double>(statement[3]), 1.5);
    // numeric(10,2) reads as a double here, unlike the DecimalText the PostgreSQL driver returns.
    EXPECT_EQ(std::get<double>(statement[5]), 12345678.91);
    // Date, time and timestamp come back as structured values, each checked by one field.
    EXPECT_EQ(std::get<Date>(statement[6]).day, 29);
    EXPECT_EQ(std::get<Time>(statement[7]).second, 7);
    EXPECT_EQ(std::get<Timestamp>(statement[8]).time.hour, 13);
    EXPECT_EQ(std::get<std::wstring>(statement[9]), L"中文");
    EXPECT_EQ(std::get<std::wstring>(statement[10]), L"长文本");
    // The bool column stored as 1 reads back as true.
    EXPECT_EQ(std::get<bool>(statement[12]), true);
    ASSERT_TRUE(statement.Fetch());
    // The all-null second row holds std::monostate in every column.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(statement[i])) << i;
    }
    // A third Fetch finds no row and returns false without setting Failed.
    EXPECT_FALSE(statement.Fetch());
    EXPECT_FALSE(statement.Failed());
}

TEST_F(OdbcSqlite, ChineseTextRoundTripsWithTheClient) {
    ASSERT_TRUE(Sqlite3(L"create table 名单(名字 text, n int); insert into 名单 values('张三', 1);").Succeeded());
    Connection connection;
    ASSERT_TRUE(connection.Open(ConnectionString())) << korvex::WideToUtf8(connection.LastError());

    // Unlike the PostgreSQL test, the table name goes into the SQL unquoted.
    Statement insert = connection.Prepare(L"insert into 名单 values(?, ?)");
    ASSERT_TRUE(insert.Bind(1, std::wstring(L"李四 𠀋")));
    ASSERT_TRUE(insert.Bind(2, std::int64_t(2)));
    ASSERT_TRUE(insert.Execute()) << korvex::WideToUtf8(connection.LastError());
    // The client prints one row per line, hence the trailing newline.
    EXPECT_EQ(Sqlite3(L"select 名字 from 名单 where n = 2;").out, "李四 𠀋\n");

    Statement select = connection.Prepare(L"select 名字 from 名单 where n = ?");
    ASSERT_TRUE(select.Bind(1, std::int64_t(1)));
    ASSERT_TRUE(select.Execute());
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(std::get<std::wstring>(select[0]), L"张三");

    std::vector<std::wstring> tables;
    ASSERT_TRUE(connection.Tables(tables)) << korvex::WideToUtf8(connection.LastError());
    // The database file is new for this test, so the table list is exactly the one table.
    EXPECT_EQ(tables, std::vector<std::wstring>{L"名单"});
    // An embedded double quote is doubled and the whole name wrapped: the name a"b becomes "a""b".
    EXPECT_EQ(connection.QuoteIdentifier(L"a\"b"), L"\"a\"\"b\"");
}

TEST_F(OdbcSqlite, ReadOnlySessionKeepsNothing) {
    ASSERT_TRUE(Sqlite3(L"create table t(n int); insert into t values(1);").Succeeded());
    ConnectOptions options;
    options.readOnly = true;
    Connection connection;
    ASSERT_TRUE(connection.Open(ConnectionString(), options)) << korvex::WideToUtf8(connection.LastError());
    // The read-only session refuses the insert but still answers the select that follows.
    EXPECT_FALSE(connection.Execute(L"insert into t values(2)").Valid());
    EXPECT_FALSE(connection.LastError().empty());
    Statement select = connection.Execute(L"select count(*) from t");
    ASSERT_TRUE(select.Fetch());
    // Closed before the client reads the file, so the count shows only what the connection kept.
    connection.Close();
    EXPECT_EQ(Sqlite3(L"select count(*) from t;").out, "1\n");
}

TEST_F(OdbcSqlite, OpensThroughADataLinkFile) {
    ASSERT_TRUE(Sqlite3(L"create table t(n int); insert into t values(7);").Succeeded());
    // A path with ';' and '=' that would split a parsed string goes in whole.
    const auto link = dir_ / "a;b=c.udl";
    // The data-link file stores the whole connection string, so the database path is read back
    // from the file and not parsed out of the 'File Name=' text.
    ASSERT_TRUE(WriteDataLinkFile(link, ConnectionString()));
    // The same file is opened twice: once through OpenDataLink with its path, once through a 'File
    // Name=' connection string; both must reach the row holding 7.
    for (const bool byString : {false, true}) {
        Connection connection;
        const bool opened = byString ? connection.Open(L"File Name=" + korvex::Utf8ToWide(link.string()))
                                     : connection.OpenDataLink(link);
        ASSERT_TRUE(opened) << korvex::WideToUtf8(connection.LastError());
        Statement select = connection.Execute(L"select n from t");
        ASSERT_TRUE(select.Fetch());
        EXPECT_EQ(std::get<std::int64_t>(select[0]), 7);
    }
}

TEST_F(OdbcSqlite, FailuresCarryTheDriversText) {
    struct Case {
        const char* what;
        std::wstring connection;
    };
    const auto missing = dir_ / "missing.db";
    // A data-link file holds a connection string, never the name of another file.
    const auto looping = dir_ / "loop.udl";
    // The file names itself, so following it as a link would never end; the test only requires the
    // open to fail with a message.
    ASSERT_TRUE(WriteDataLinkFile(looping, L"File Name=" + korvex::Utf8ToWide(looping.string())));
    // The first two cases carry the value hunter2-secret as PWD, and no error text may contain it.
    const Case cases[] = {
        {"missing database file",
         BuildConnectionString({{L"Driver", korvex::Utf8ToWide(driver_.string())},
                                {L"Database", korvex::Utf8ToWide(missing.string())},
                                {L"NoCreat", L"1"},
                                {L"PWD", L"hunter2-secret"}})},
        {"missing driver", L"Driver=/nonexistent/driver.so;Database=x;PWD=hunter2-secret"},
        {"missing data-link file", L"File Name=" + korvex::Utf8ToWide((dir_ / "none.udl").string())},
        {"data-link file naming itself", L"File Name=" + korvex::Utf8ToWide(looping.string())},
    };
    for (const Case& c : cases) {
        Connection connection;
        EXPECT_FALSE(connection.Open(c.connection)) << c.what;
        EXPECT_FALSE(connection.LastError().empty()) << c.what;
        EXPECT_EQ(connection.LastError().find(L"hunter2"), std::wstring::npos) << c.what;
        // A failed open leaves the connection closed.
        EXPECT_FALSE(connection.IsOpen());
    }
    // The missing-database case set NoCreat=1, so the failed open must not have created the file.
    EXPECT_FALSE(std::filesystem::exists(missing));

    Connection connection;
    ASSERT_TRUE(connection.Open(ConnectionString()));
    // A query on an unknown table fails, and the error text names that table.
    EXPECT_FALSE(connection.Execute(L"select * from no_such_table").Valid());
    EXPECT_NE(connection.LastError().find(L"no_such_table"), std::wstring::npos);
}

} // namespace
} // namespace db
