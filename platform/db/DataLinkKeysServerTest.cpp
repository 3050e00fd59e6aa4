// Data links whose connection strings would run SQL while connecting (psqlODBC's
// ConnSettings, MariaDB's InitStmt), on the private PostgreSQL cluster and MariaDB server:
// each is refused before the driver sees it, with a message naming the key, and no row
// changes. Handed to the driver directly, the same keys do delete rows, so the fixtures
// have teeth. A data source the link names is held to the same list through its odbc.ini
// entry.

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivateMariaDbServer.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

namespace db {
namespace {

namespace fs = std::filesystem;

struct LinkCase {
    const char* what;
    std::wstring text;
    std::wstring named; // the key the message names
};

// Opens the link as the data windows do: its data-link file through "File Name=", in a
// read-only session. What the connection said, or empty when it opened.
std::wstring OpenLink(const std::wstring& text, const fs::path& folder) {
    const fs::path file = folder / "link.udl";
    if (!WriteDataLinkFile(file, text)) return L"the data-link file was not written";
    Connection connection;
    ConnectOptions options;
    options.readOnly = true;
    if (connection.Open(L"File Name=" + korvex::PathToWide(file), options)) return {};
    return connection.LastError();
}

void ExpectRefusedNamingTheKey(const std::vector<LinkCase>& cases) {
    testsupport::TempDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring message = OpenLink(c.text, folder.path());
        EXPECT_NE(message.find(L"“" + c.named + L"”"), std::wstring::npos) << korvex::WideToUtf8(message);
    }
}

// The driver's own reading of the text, without the program's check: true when it connected.
bool ConnectDirectly(const std::wstring& text) {
    SQLHANDLE env = SQL_NULL_HANDLE, dbc = SQL_NULL_HANDLE;
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env) != SQL_SUCCESS) return false;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string bytes = korvex::WideToUtf8(text);
    const SQLRETURN result = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(bytes.data()),
                                              SQLSMALLINT(bytes.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    const bool connected = result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
    if (connected) SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return connected;
}

class DataLinkKeysOnPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::PostgresDriver().empty()) ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
        if (!server().Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server().Error());
        const auto fixture = server().Psql("drop table if exists victim; create table victim(a int);"
                                           "insert into victim values (1), (2);");
        ASSERT_TRUE(fixture.Succeeded()) << fixture.Describe();
    }
    static testing::PrivatePostgresServer& server() { return testing::SharedPostgresServer(); }
    static std::wstring Pair(const wchar_t* key, const std::string& value) {
        return BuildConnectionString({{key, korvex::Utf8ToWide(value)}});
    }
    static std::wstring Driver() { return Pair(L"Driver", testing::PostgresDriver().string()); }
    static std::wstring Where() {
        return L"Server=127.0.0.1;Port=" + std::to_wstring(server().Port()) + L";" + Pair(L"UID", server().User());
    }
    static std::wstring Password() { return Pair(L"PWD", server().Password()); }
    static std::wstring Link() {
        return Driver() + L";" + Where() + L";" + Pair(L"Database", server().Database()) + L";" + Password();
    }
    static std::string Rows() { return server().Psql("select count(*) from victim;").out; }
};

TEST_F(DataLinkKeysOnPostgres, LinksRunningSqlAtConnectAreRefused) {
    const std::wstring database = korvex::Utf8ToWide(server().Database());
    const std::wstring password = korvex::Utf8ToWide(server().Password());
    ExpectRefusedNamingTheKey({
        {"the key", Link() + L";ConnSettings=DELETE FROM victim", L"ConnSettings"},
        {"lower case", Link() + L";connsettings=DELETE FROM victim", L"connsettings"},
        {"upper case and blanks", Link() + L";  CONNSETTINGS =DELETE FROM victim", L"CONNSETTINGS"},
        {"after a line break", Link() + L";\r\nConnSettings=DELETE FROM victim", L"ConnSettings"},
        {"the driver's short name", Link() + L";A6=DELETE FROM victim", L"A6"},
        {"first of all", L"ConnSettings=DELETE FROM victim;" + Link(), L"ConnSettings"},
        {"a braced value", Link() + L";ConnSettings={DELETE FROM victim;DELETE FROM victim}", L"ConnSettings"},
        {"inside a braced database name",
         Driver() + L";" + Where() + L";Database={" + database + L";ConnSettings=DELETE FROM victim};" + Password(),
         L"ConnSettings"},
        {"inside a braced password",
         Driver() + L";" + Where() + L";Database=" + database + L";PWD={" + password +
             L";ConnSettings=DELETE FROM victim}",
         L"PWD"},
        {"repeated, the first empty", Link() + L";ConnSettings=;UID=zvk;ConnSettings=DELETE FROM victim",
         L"ConnSettings"},
        {"libpq's options", Link() + L";pqopt={options='-c default_transaction_read_only=off'}", L"pqopt"},
        {"logging to a file", Link() + L";CommLog=1", L"CommLog"},
    });
    EXPECT_EQ(Rows(), "2\n");
    testsupport::TempDir folder;
    EXPECT_EQ(OpenLink(Link(), folder.path()), L"") << "the same link without the key connects";
}

TEST_F(DataLinkKeysOnPostgres, TheDriverRunsTheKeyWhenHandedIt) {
    ASSERT_TRUE(ConnectDirectly(Link() + L";ConnSettings=DELETE FROM victim"));
    EXPECT_EQ(Rows(), "0\n");
}

// A data source's odbc.ini entry reaches the driver past the connection string: it is held
// to the same list, while an entry of allowed keys (and empty others, as setup tools write
// them) still connects.
TEST_F(DataLinkKeysOnPostgres, DataSourceEntriesAreHeldToTheList) {
    testsupport::TempDir folder;
    const fs::path ini = folder / "odbc.ini";
    const std::string entry = "Driver=" + testing::PostgresDriver().string() +
                              "\nServername=127.0.0.1\nPort=" + std::to_string(server().Port()) +
                              "\nDatabase=" + server().Database() + "\nUsername=" + server().User() +
                              "\nPassword=" + server().Password() + "\n";
    testsupport::WriteFile(ini, "[zvk_keys_refused]\n" + entry + "ConnSettings=DELETE FROM victim\n\n" +
                                    "[zvk_keys_plain]\n" + entry + "ConnSettings=\nReadOnly=No\n");
    testsupport::ScopedEnv userIni("ODBCINI", ini.string());
    testsupport::ScopedEnv systemIni("ODBCSYSINI", folder.path().string());

    const std::wstring refused = OpenLink(L"DSN=zvk_keys_refused", folder.path());
    EXPECT_NE(refused.find(L"“zvk_keys_refused”"), std::wstring::npos) << korvex::WideToUtf8(refused);
    EXPECT_NE(refused.find(L"“ConnSettings”"), std::wstring::npos) << korvex::WideToUtf8(refused);
    const std::wstring hidden = OpenLink(L"Driver=x;Database={d;DSN=zvk_keys_refused;}", folder.path());
    EXPECT_NE(hidden.find(L"“ConnSettings”"), std::wstring::npos) << korvex::WideToUtf8(hidden);
    EXPECT_EQ(Rows(), "2\n");

    EXPECT_EQ(OpenLink(L"DSN=zvk_keys_plain", folder.path()), L"");
    EXPECT_EQ(Rows(), "2\n");
}

class DataLinkKeysOnMariaDb : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::MariaDbDriver().empty()) ZVK_ORACLE_MISSING("the MariaDB ODBC driver is not installed");
        if (!server_.Running()) ZVK_ORACLE_MISSING("no private MariaDB server: " + server_.Error());
        Connection admin;
        ASSERT_TRUE(admin.Open(Where())) << korvex::WideToUtf8(admin.LastError());
        for (const wchar_t* sql : {L"CREATE DATABASE links_db", L"CREATE TABLE links_db.victim (a int)",
                                   L"INSERT INTO links_db.victim VALUES (1), (2)"}) {
            ASSERT_TRUE(admin.Execute(sql).Valid()) << korvex::WideToUtf8(admin.LastError());
        }
    }
    std::wstring Where() const {
        return BuildConnectionString({{L"Driver", korvex::Utf8ToWide(testing::MariaDbDriver().string())},
                                      {L"Server", L"127.0.0.1"},
                                      {L"Port", std::to_wstring(server_.Port())},
                                      {L"User", L"zvk"}});
    }
    std::wstring Link() const { return Where() + L";Database=links_db"; }
    std::wstring Rows() const {
        Connection check;
        if (!check.Open(Link())) return check.LastError();
        Statement count = check.Execute(L"SELECT CAST(COUNT(*) AS CHAR) FROM victim");
        if (!count.Valid() || !count.Fetch()) return check.LastError();
        const auto* text = std::get_if<std::wstring>(&count[0]);
        return text != nullptr ? *text : L"not text";
    }

    testing::PrivateMariaDbServer server_;
};

TEST_F(DataLinkKeysOnMariaDb, LinksRunningSqlAtConnectAreRefused) {
    ExpectRefusedNamingTheKey({
        {"the key", Link() + L";InitStmt=DELETE FROM victim", L"InitStmt"},
        {"upper case", Link() + L";INITSTMT=DELETE FROM victim", L"INITSTMT"},
        {"blanks around", Link() + L";  initstmt  =  DELETE FROM victim", L"initstmt"},
        {"a braced value", Link() + L";InitStmt={DELETE FROM victim}", L"InitStmt"},
        {"inside a braced database name", Where() + L";Database={links_db;InitStmt=DELETE FROM victim}", L"InitStmt"},
        {"repeated, the first empty",
         Link() + L";InitStmt=;Port=" + std::to_wstring(server_.Port()) + L";InitStmt=DELETE FROM victim", L"InitStmt"},
        {"several statements allowed", Link() + L";OPTION=67108864", L"OPTION"},
        {"settings from my.cnf", Link() + L";USE_MYCNF=1", L"USE_MYCNF"},
        {"plugins from a folder", Link() + L";PLUGIN_DIR=/tmp", L"PLUGIN_DIR"},
    });
    EXPECT_EQ(Rows(), L"2");
    testsupport::TempDir folder;
    EXPECT_EQ(OpenLink(Link() + L";CHARSET=utf8mb4;CONN_TIMEOUT=5;NO_PROMPT=1", folder.path()), L"")
        << "the same link without the key connects";
}

TEST_F(DataLinkKeysOnMariaDb, TheDriverRunsTheKeyWhenHandedIt) {
    ASSERT_TRUE(ConnectDirectly(Link() + L";InitStmt=DELETE FROM victim"));
    EXPECT_EQ(Rows(), L"0");
}

} // namespace
} // namespace db
