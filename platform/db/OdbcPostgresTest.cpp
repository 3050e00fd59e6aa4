/*
 * Runs the ODBC Connection and Statement classes against a private PostgreSQL cluster that every
 * test in the process shares. The psql client serves as an independent witness of what reached the
 * server. The fixture skips through ZVK_ORACLE_MISSING when the driver library or the cluster is
 * absent, and builds connection strings from the cluster's port, database, user and password. Each
 * test first recreates its own table through psql, because the cluster outlives single tests, then
 * opens a Connection and reads typed values out of fetched rows.
 */
#include "platform/db/AdoTypes.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivatePostgresServer.h"

#include "base/TextConvert.h"
#include "testsupport/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace db {
namespace {

class OdbcPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::PostgresDriver().empty()) ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
        // Both checks run before each test body; the second passes the cluster's own error text,
        // such as its start-up log, into the reason.
        if (!server().Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server().Error());
    }

    // One cluster for the whole process, made on first use, so a test must not assume an empty
    // database.
    static testing::PrivatePostgresServer& server() { return testing::SharedPostgresServer(); }

    // Password and port are parameters so the refused-login test can change only those two; every
    // other value comes from the running cluster.
    static std::wstring ConnectionString(const std::wstring& password, int port) {
        return BuildConnectionString({{L"Driver", korvex::Utf8ToWide(testing::PostgresDriver().string())},
                                      {L"Server", L"127.0.0.1"},
                                      {L"Port", std::to_wstring(port)},
                                      {L"Database", korvex::Utf8ToWide(server().Database())},
                                      {L"UID", korvex::Utf8ToWide(server().User())},
                                      {L"PWD", password},
                                      {L"BoolsAsChar", L"0"}});
    }
    static std::wstring ConnectionString() {
        return ConnectionString(korvex::Utf8ToWide(server().Password()), server().Port());
    }
};

TEST_F(OdbcPostgres, DescribesWithoutRunningAndReadsTypedRows) {
    // The second insert leaves every column null, since no column declares a default; column p
    // holds 38 digits, more than a double keeps exactly.
    ASSERT_TRUE(server()
                    .Psql("drop table if exists types; create table types(a smallint, b int, c bigint, d real, "
                          "e double precision, f numeric(10,2), g date, h time, i timestamp, j varchar(20), k text, "
                          "l char(5), m bool, n uuid, o bytea, p numeric(38,20));"
                          "insert into types values(-3, 70000, 9000000000, 1.5, 2.25, 12345678.91, '2024-02-29', "
                          "'13:45:07', '2024-02-29 13:45:07', '中文', '长文本', 'abc', true, "
                          "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', '\\x00ff', "
                          "-123456789012345678.00000000000000000001);"
                          "insert into types default values;")
                    .Succeeded());
    Connection connection;
    ASSERT_TRUE(connection.Open(ConnectionString())) << korvex::WideToUtf8(connection.LastError());
    // Sorting on 'a is null' puts false before true, so the row with a = -3 comes first and the
    // all-null row second.
    Statement statement = connection.Prepare(L"select * from types order by a is null");
    std::vector<Column> columns;
    // Describe runs on the prepared statement before Execute, so the column types come from
    // preparing alone.
    ASSERT_TRUE(statement.Describe(columns)) << korvex::WideToUtf8(connection.LastError());
    // The PostgreSQL driver's view: char and bytea are reported, and data sets leave them out.
    const std::vector<std::pair<int, int>> pinned = {{5, 2},    {4, 3},    {-5, 20},  {7, 4},     {6, 5},   {2, 131},
                                                     {91, 133}, {92, 134}, {93, 135}, {12, 200},  {-1, 201}, {1, 0},
                                                     {-7, 11},  {-11, 72}, {-4, 0},   {2, 131}};
    // One pair per column in table order: the SQL type the driver reports and what AdoTypeOf maps
    // it to; the numeric columns f and p pin the same pair.
    ASSERT_EQ(columns.size(), pinned.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].sqlType, pinned[i].first) << korvex::WideToUtf8(columns[i].name);
        EXPECT_EQ(AdoTypeOf(columns[i].sqlType, columns[i].isUnsigned), pinned[i].second)
            << korvex::WideToUtf8(columns[i].name);
    }
    ASSERT_TRUE(statement.Execute()) << korvex::WideToUtf8(connection.LastError());
    ASSERT_TRUE(statement.Fetch()) << korvex::WideToUtf8(connection.LastError());
    // Each value is a variant and std::get throws if another alternative is held, so every check
    // here also pins the type the column was read as.
    EXPECT_EQ(std::get<std::int64_t>(statement[2]), 9000000000);
    EXPECT_EQ(std::get<double>(statement[3]), 1.5);
    // Numerics come back as DecimalText, so the digits stay exact instead of passing through a
    // double.
    EXPECT_EQ(std::get<DecimalText>(statement[5]).text, L"12345678.91");
    EXPECT_EQ(std::get<Timestamp>(statement[8]).date.month, 2);
    EXPECT_EQ(std::get<std::wstring>(statement[9]), L"中文");
    // char(5) pads 'abc' with two spaces up to its width of five.
    EXPECT_EQ(std::get<std::wstring>(statement[11]), L"abc  ");
    EXPECT_EQ(std::get<bool>(statement[12]), true);
    // The uuid went in lower-case and comes back upper-cased.
    EXPECT_EQ(std::get<std::wstring>(statement[13]), L"A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11");
    EXPECT_EQ(std::get<Binary>(statement[14]).bytes, (std::vector<std::uint8_t>{0x00, 0xff}));
    EXPECT_EQ(std::get<DecimalText>(statement[15]).text, L"-123456789012345678.00000000000000000001");
    ASSERT_TRUE(statement.Fetch());
    // In the second row every column holds std::monostate, the variant's null.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(statement[i])) << i;
    }
    // The third Fetch finds no row and returns false without setting Failed, which tells the end
    // of data apart from an error.
    EXPECT_FALSE(statement.Fetch());
    EXPECT_FALSE(statement.Failed());
}

TEST_F(OdbcPostgres, ChineseTextRoundTripsWithTheClient) {
    ASSERT_TRUE(server()
                    .Psql("drop table if exists 名单; create table 名单(名字 text, n int);"
                          "insert into 名单 values('张三', 1);")
                    .Succeeded());
    Connection connection;
    ASSERT_TRUE(connection.Open(ConnectionString())) << korvex::WideToUtf8(connection.LastError());
    // The table name is quoted through the connection before going into the SQL text.
    Statement insert = connection.Prepare(L"insert into " + connection.QuoteIdentifier(L"名单") + L" values(?, ?)");
    // The last character lies outside the Basic Multilingual Plane: four bytes in UTF-8 and a
    // surrogate pair in UTF-16.
    ASSERT_TRUE(insert.Bind(1, std::wstring(L"李四 𠀋")));
    ASSERT_TRUE(insert.Bind(2, std::int64_t(2)));
    ASSERT_TRUE(insert.Execute()) << korvex::WideToUtf8(connection.LastError());
    // psql runs unaligned and tuples-only, so it prints the bare value followed by a newline.
    EXPECT_EQ(server().Psql("select 名字 from 名单 where n = 2;").out, "李四 𠀋\n");

    Statement select = connection.Prepare(L"select 名字 from 名单 where n = ?");
    ASSERT_TRUE(select.Bind(1, std::int64_t(1)));
    ASSERT_TRUE(select.Execute()) << korvex::WideToUtf8(connection.LastError());
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(std::get<std::wstring>(select[0]), L"张三");

    std::vector<std::wstring> tables;
    ASSERT_TRUE(connection.Tables(tables)) << korvex::WideToUtf8(connection.LastError());
    // The shared cluster may hold other tests' tables, so this only requires 名单 to be among them.
    EXPECT_NE(std::find(tables.begin(), tables.end(), L"名单"), tables.end());
}

TEST_F(OdbcPostgres, ReadOnlySessionKeepsNothing) {
    ASSERT_TRUE(server().Psql("drop table if exists kept; create table kept(n int); insert into kept values(1);")
                    .Succeeded());
    ConnectOptions options;
    options.readOnly = true;
    Connection connection;
    ASSERT_TRUE(connection.Open(ConnectionString(), options)) << korvex::WideToUtf8(connection.LastError());
    EXPECT_FALSE(connection.Execute(L"insert into kept values(2)").Valid());
    EXPECT_NE(connection.LastError().find(L"read-only"), std::wstring::npos) << korvex::WideToUtf8(connection.LastError());
    // Closing before psql counts the rows ends the session, so an insert that had been kept would
    // show as a count of 2.
    connection.Close();
    EXPECT_EQ(server().Psql("select count(*) from kept;").out, "1\n");
}

TEST_F(OdbcPostgres, RefusedLoginsCarryTheDriversTextWithoutThePassword) {
    struct Case {
        const char* what;
        std::wstring password;
        int port;
    };
    // Two refusals: a password the server rejects, with non-ASCII letters in it, and the right
    // password on a port nobody listens on.
    const Case cases[] = {
        {"wrong password", L"Wrong-密码-Secret", server().Port()},
        {"closed port", korvex::Utf8ToWide(server().Password()), [] {
             // The server's port plus one is not the server's; nothing of ours listens there.
             return server().Port() == 65535 ? 1 : server().Port() + 1;
         }()},
    };
    for (const Case& c : cases) {
        ConnectOptions options;
        // Bounds each login attempt to five seconds.
        options.loginTimeout = std::chrono::seconds(5);
        Connection connection;
        EXPECT_FALSE(connection.Open(ConnectionString(c.password, c.port), options)) << c.what;
        const std::wstring error = connection.LastError();
        EXPECT_FALSE(error.empty()) << c.what;
        // Whatever the driver says, the password must not appear in the text LastError returns.
        EXPECT_EQ(error.find(c.password), std::wstring::npos) << c.what << ": " << korvex::WideToUtf8(error);
    }
}

} // namespace
} // namespace db
