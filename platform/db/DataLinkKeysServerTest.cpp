// Data links on the private PostgreSQL cluster and MariaDB server whose texts would run
// SQL while connecting (psqlODBC's ConnSettings, MariaDB's InitStmt): named outright,
// hidden behind a brace that a driver reads otherwise than the program, or inside a value
// the driver is handed. None changes a row: the program refuses what it cannot hand on
// unchanged, and hands the driver only a string it wrote itself. Handed to the driver as
// they stand, the same texts do delete rows, so the fixtures have teeth.

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/OpenLink.h"
#include "platform/db/testing/PrivateMariaDbServer.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

namespace db {
namespace {

struct LinkCase {
    const char* what;
    std::wstring text;
    // The name the refusal quotes; empty where the driver takes the text as the program
    // wrote it (and may still refuse the login).
    std::wstring named;
};

using testing::OpenLink;

void ExpectRefusalsNamed(const std::vector<LinkCase>& cases) {
    testsupport::TempDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring message = OpenLink(c.text, folder.path());
        if (c.named.empty()) continue;
        EXPECT_NE(message.find(L"“" + c.named + L"”"), std::wstring::npos) << korvex::WideToUtf8(message);
    }
}

// The driver's own reading of the text, without the program's: true when it connected.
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

TEST_F(DataLinkKeysOnPostgres, NoLinkRunsSqlAtConnect) {
    const std::wstring database = korvex::Utf8ToWide(server().Database());
    const std::wstring password = korvex::Utf8ToWide(server().Password());
    const std::wstring named = Driver() + L";" + Where() + L";";
    ExpectRefusalsNamed({
        {"the key", Link() + L";ConnSettings=DELETE FROM victim", L"ConnSettings"},
        {"lower case", Link() + L";connsettings=DELETE FROM victim", L"connsettings"},
        {"upper case and blanks", Link() + L";  CONNSETTINGS =DELETE FROM victim", L"CONNSETTINGS"},
        {"after a line break", Link() + L";\r\nConnSettings=DELETE FROM victim", L"ConnSettings"},
        {"the driver's short name", Link() + L";A6=DELETE FROM victim", L"A6"},
        {"first of all", L"ConnSettings=DELETE FROM victim;" + Link(), L"ConnSettings"},
        {"a braced value", Link() + L";ConnSettings={DELETE FROM victim;DELETE FROM victim}", L"ConnSettings"},
        {"repeated, the first empty", Link() + L";ConnSettings=;UID=zvk;ConnSettings=DELETE FROM victim",
         L"ConnSettings"},
        {"libpq's options", Link() + L";pqopt={options='-c default_transaction_read_only=off'}", L"pqopt"},
        {"logging to a file", Link() + L";CommLog=1", L"CommLog=1"},
        {"after a closing brace", named + L"Database={" + database + L"}XConnSettings=DELETE FROM victim;" + Password(),
         L"Database"},
        {"a brace left open", named + Password() + L";Database={" + database + L";ConnSettings=DELETE FROM victim",
         L"Database"},
        // The driver keeps the braces of a database name: it cannot be handed on braced.
        {"inside a braced database name",
         named + L"Database={" + database + L";ConnSettings=DELETE FROM victim};" + Password(), L"Database"},
        // A password is handed on braced and read whole: a wrong one, never a key.
        {"inside a braced password",
         named + L"Database=" + database + L";PWD={" + password + L";ConnSettings=DELETE FROM victim}", L""},
    });
    EXPECT_EQ(Rows(), "2\n");
    testsupport::TempDir folder;
    EXPECT_EQ(OpenLink(Link(), folder.path()), L"") << "the same link without the key connects";
}

// A password the driver can only read from braces reaches the server whole.
TEST_F(DataLinkKeysOnPostgres, BracedPasswordsLogIn) {
    const std::string password = "a;b{c=d";
    const auto role = server().Psql("drop role if exists zvk_braced; create role zvk_braced login password '" +
                                    password + "';");
    ASSERT_TRUE(role.Succeeded()) << role.Describe();
    testsupport::TempDir folder;
    EXPECT_EQ(OpenLink(Driver() + L";Server=127.0.0.1;Port=" + std::to_wstring(server().Port()) + L";UID=zvk_braced;" +
                           Pair(L"Database", server().Database()) + L";" + Pair(L"PWD", password),
                       folder.path()),
              L"");
}

TEST_F(DataLinkKeysOnPostgres, TheDriverRunsTheKeyWhenHandedIt) {
    ASSERT_TRUE(ConnectDirectly(Link() + L";ConnSettings=DELETE FROM victim"));
    EXPECT_EQ(Rows(), "0\n");
}

class DataLinkKeysOnMariaDb : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::MariaDbDriver().empty()) ZVK_ORACLE_MISSING("the MariaDB ODBC driver is not installed");
        if (!server_.Running()) ZVK_ORACLE_MISSING("no private MariaDB server: " + server_.Error());
        Connection admin;
        ASSERT_TRUE(admin.Open(Where())) << korvex::WideToUtf8(admin.LastError());
        for (const wchar_t* sql : {L"CREATE DATABASE links_db", L"CREATE TABLE links_db.victim (a int)"}) {
            ASSERT_TRUE(admin.Execute(sql).Valid()) << korvex::WideToUtf8(admin.LastError());
        }
        Refill();
    }
    void Refill() const {
        Connection admin;
        ASSERT_TRUE(admin.Open(Link())) << korvex::WideToUtf8(admin.LastError());
        for (const wchar_t* sql : {L"DELETE FROM victim", L"INSERT INTO victim VALUES (1), (2)"}) {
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

// The texts the driver reads as more keys than were written: after a closing brace it
// takes any one character as a separator, and it skips the value of a key of another
// driver up to the next ';', braces or not.
std::vector<LinkCase> MoreKeysThanWritten(const std::wstring& where) {
    const std::wstring link = where + L";Database=links_db";
    return {
        {"after a braced database name", where + L";Database={links_db} InitStmt=DELETE FROM victim WHERE a=1",
         L"Database"},
        {"after a braced password", link + L";Password={pw}XInitStmt=DELETE FROM victim", L"Password"},
        {"after a braced description", link + L";Description={x}XInitStmt=DELETE FROM victim", L"Description"},
        {"in another driver's braced key", link + L";Fetch={x;InitStmt=DELETE FROM victim;Description=}", L"Fetch"},
    };
}

TEST_F(DataLinkKeysOnMariaDb, NoLinkRunsSqlAtConnect) {
    std::vector<LinkCase> cases = {
        {"the key", Link() + L";InitStmt=DELETE FROM victim", L"InitStmt"},
        {"upper case", Link() + L";INITSTMT=DELETE FROM victim", L"INITSTMT"},
        {"blanks around", Link() + L";  initstmt  =  DELETE FROM victim", L"initstmt"},
        {"a braced value", Link() + L";InitStmt={DELETE FROM victim}", L"InitStmt"},
        {"repeated, the first empty",
         Link() + L";InitStmt=;Port=" + std::to_wstring(server_.Port()) + L";InitStmt=DELETE FROM victim", L"InitStmt"},
        {"several statements allowed", Link() + L";OPTION=67108864", L"OPTION=67108864"},
        {"settings from my.cnf", Link() + L";OPTIONS=65536", L"OPTIONS=65536"},
        {"settings from my.cnf by name", Link() + L";USE_MYCNF=1", L"USE_MYCNF"},
        {"plugins from a folder", Link() + L";PLUGIN_DIR=/tmp", L"PLUGIN_DIR"},
        {"a brace left open", Where() + L";Database={links_db;InitStmt=DELETE FROM victim", L"Database"},
        {"inside a braced database name", Where() + L";Database={links_db;InitStmt=DELETE FROM victim}", L"Database"},
        {"a doubled brace in a database name", Where() + L";Database={links_db}};InitStmt=DELETE FROM victim}",
         L"Database"},
        // A password is handed on braced and read whole (this server checks none).
        {"inside a braced password", Link() + L";PWD={x;InitStmt=DELETE FROM victim}", L""},
        {"after a doubled brace in a password", Link() + L";PWD={x}};InitStmt=DELETE FROM victim}", L""},
    };
    for (LinkCase& c : MoreKeysThanWritten(Where())) cases.push_back(std::move(c));
    ExpectRefusalsNamed(cases);
    EXPECT_EQ(Rows(), L"2");
    testsupport::TempDir folder;
    EXPECT_EQ(OpenLink(Link() + L";CHARSET=utf8mb4;CONN_TIMEOUT=5;NO_PROMPT=1;OPTION=3", folder.path()), L"")
        << "the same link without the key connects";
}

TEST_F(DataLinkKeysOnMariaDb, TheDriverRunsTheKeyWhenHandedIt) {
    std::vector<LinkCase> cases = {{"the key", Link() + L";InitStmt=DELETE FROM victim", L""}};
    for (LinkCase& c : MoreKeysThanWritten(Where())) cases.push_back(std::move(c));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Refill();
        ASSERT_TRUE(ConnectDirectly(c.text));
        EXPECT_NE(Rows(), L"2");
    }
}

} // namespace
} // namespace db
