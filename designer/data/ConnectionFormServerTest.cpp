// The connection editor against real databases: every string it stores, for each kind of
// driver and each option, connects through its data-link file as the data windows connect;
// a string no connection would open for a key it holds is not stored, and "测试连接" shows
// why.

#include "designer/data/ConnectionForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "designer/data/SourcePassword.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivateMariaDbServer.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace datasource {
namespace {

namespace fs = std::filesystem;
using dialogstest::FeedbackRecorder;

// Gives the one password it was made with.
class FixedPrompt final : public PasswordPrompt {
public:
    // Answers every request with the same password and always accepts, as if the user typed it.
    explicit FixedPrompt(std::wstring password) : password_(std::move(password)) {}
    bool AskPassword(const PasswordRequest&, std::wstring& password) override {
        password = password_;
        return true;
    }

private:
    std::wstring password_;
};

// Stores the form's string as the dialog does and opens it through its data-link file in
// a read-only session: empty when it connected, else why not.
std::wstring StoreAndOpen(const ConnectionForm& form, const fs::path& folder, PasswordPrompt* prompt = nullptr) {
    FeedbackRecorder feedback;
    const std::wstring stored = form.BuildToStore(feedback);
    // A refusal comes back with the first message the form showed, so a failing case names its
    // reason.
    if (stored.empty()) return L"not stored: " + (feedback.events.empty() ? L"" : feedback.events.front().text);
    const fs::path link = folder / "source.udl";
    if (!db::WriteDataLinkFile(link, stored)) return L"the data-link file was not written";
    db::Connection connection;
    db::ConnectOptions options;
    options.readOnly = true;
    SessionPasswords passwords;
    // Opening by "File Name=" sends the string down the data-link path the data windows use,
    // including the password prompt.
    if (!OpenDataSourceWith(connection, L"File Name=" + korvex::PathToWide(link), options, prompt, passwords))
        return connection.LastError();
    return {};
}

TEST(ConnectionFormOnServers, EveryStringItStoresConnects) {
    // A missing driver or server reports the oracle as missing instead of failing the test.
    if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
    if (db::testing::PostgresDriver().empty()) ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
    if (db::testing::MariaDbDriver().empty()) ZVK_ORACLE_MISSING("the MariaDB ODBC driver is not installed");
    auto& postgres = db::testing::SharedPostgresServer();
    if (!postgres.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + postgres.Error());
    // MariaDB gets its own server for this test, while PostgreSQL uses a shared cluster.
    db::testing::PrivateMariaDbServer mariadb;
    if (!mariadb.Running()) ZVK_ORACLE_MISSING("no private MariaDB server: " + mariadb.Error());
    testsupport::TempDir folder;
    // A non-ASCII file name checks that the path survives the string and the driver.
    const fs::path database = folder / "标签.db";
    // The file must already exist, because the SQLite form stores NoCreat=1.
    ASSERT_TRUE(testsupport::RunProgram({"sqlite3", database.string(), "create table t(n int);"}).Succeeded());

    const std::wstring sqlite = korvex::Utf8ToWide(db::testing::SqliteDriver().string());
    const std::wstring pg = korvex::Utf8ToWide(db::testing::PostgresDriver().string());
    const std::wstring port = std::to_wstring(postgres.Port());
    const std::wstring user = korvex::Utf8ToWide(postgres.User());
    const std::wstring password = korvex::Utf8ToWide(postgres.Password());
    // The free-text case gets a complete MariaDB string, since the form does not take such a
    // string apart.
    const std::wstring mariaDbText =
        db::BuildConnectionString({{L"Driver", korvex::Utf8ToWide(db::testing::MariaDbDriver().string())},
                                   {L"Server", L"127.0.0.1"},
                                   {L"Port", std::to_wstring(mariadb.Port())},
                                   {L"User", L"zvk"},
                                   {L"CHARSET", L"utf8mb4"},
                                   {L"CONN_TIMEOUT", L"5"}});
    // Fills every PostgreSQL field from the private cluster; the driver and savePassword are set
    // per case.
    auto postgresForm = [&](ConnectionForm& form) {
        form.server = L"127.0.0.1";
        form.port = port;
        form.database = korvex::Utf8ToWide(postgres.Database());
        form.user = user;
        form.password = password;
    };
    const struct {
        const char* what;
        std::optional<std::wstring> loaded; // a string the form was opened on
        std::function<void(ConnectionForm&)> fill;
        // True when the stored string leaves out the password, so opening it needs the prompt.
        bool asksPassword;
    } cases[] = {
        {"SQLite", std::nullopt, [&](ConnectionForm& form) { form.databaseFile = korvex::PathToWide(database); },
         false},
        {"SQLite with its time-out kept", L"Driver=" + sqlite + L";Database=/old.db;Timeout=5000;NoCreat=1",
         [&](ConnectionForm& form) { form.databaseFile = korvex::PathToWide(database); }, false},
        {"PostgreSQL, password saved", std::nullopt,
         [&](ConnectionForm& form) {
             form.driver = pg;
             postgresForm(form);
             form.savePassword = true;
         },
         false},
        {"PostgreSQL, password asked for", std::nullopt,
         [&](ConnectionForm& form) {
             form.driver = pg;
             postgresForm(form);
             form.savePassword = false;
         },
         true},
        {"PostgreSQL with the driver's other spellings, TLS and the truth values kept",
         L"Driver=" + pg +
             L";Servername=db;Port=1;Database=d;Username=u;sslmode=prefer;BoolsAsChar=1;UseServerSidePrepare=1",
         [&](ConnectionForm& form) {
             postgresForm(form);
             form.savePassword = true;
         },
         false},
        {"another driver as free text", std::nullopt,
         [&](ConnectionForm& form) {
             form.driver = L"MariaDB Unicode";
             form.freeText = mariaDbText;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form per case. The constructor preselects the SQLite driver, so the SQLite cases
        // set only the file.
        ConnectionForm form({sqlite, pg, L"MariaDB Unicode"});
        // Loading replaces the driver with the stored one, so the cases with kept keys take their
        // kind from the loaded string.
        if (c.loaded) form.Load(*c.loaded);
        c.fill(form);
        FixedPrompt prompt(password);
        // Empty means it connected; otherwise EXPECT_EQ prints the refusal or the driver's error.
        EXPECT_EQ(StoreAndOpen(form, folder.path(), c.asksPassword ? &prompt : nullptr), L"");
    }
}

// A string holding a key that runs SQL or loads code at connect, typed or kept from the
// stored string, is not stored; "测试连接" shows the same refusal.
TEST(ConnectionFormOnServers, StringsNoConnectionWouldOpenAreNotStored) {
    const struct {
        const char* what;
        std::optional<std::wstring> loaded;
        std::function<void(ConnectionForm&)> fill;
        const wchar_t* key;
    } cases[] = {
        {"typed", std::nullopt,
         [](ConnectionForm& form) {
             form.driver = L"MariaDB Unicode";
             form.freeText = L"Driver=MariaDB Unicode;Server=db;InitStmt=DELETE FROM t";
         },
         L"InitStmt"},
        {"kept from the stored string",
         L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;ConnSettings=DELETE FROM t",
         [](ConnectionForm& form) { form.server = L"db2"; }, L"ConnSettings"},
        // The SQLite driver reads no braces: the name would be cut at the ';'.
        {"a file name the driver cannot read back", std::nullopt,
         [](ConnectionForm& form) { form.databaseFile = L"/a;LoadExt=/tmp/x.so;b.db"; }, L"Database"},
        {"a driver that is not registered", std::nullopt,
         [](ConnectionForm& form) {
             form.driver = L"MariaDB Unicode";
             form.freeText = L"Driver=/tmp/libnothing.so;Server=db";
         },
         L"/tmp/libnothing.so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No server is started here: storing must stop at the refusal, and the test must report
        // the same refusal.
        ConnectionForm form({L"PostgreSQL Unicode", L"SQLite3", L"MariaDB Unicode"});
        if (c.loaded) form.Load(*c.loaded);
        c.fill(form);
        FeedbackRecorder feedback;
        EXPECT_EQ(form.BuildToStore(feedback), L"");
        form.Test(feedback);
        // Exactly two messages, from the store and from the test. The first must name the key in
        // the quotes the refusal uses, and the second must match it.
        ASSERT_EQ(feedback.events.size(), 2u);
        EXPECT_NE(feedback.events[0].text.find(std::wstring(L"“") + c.key + L"”"), std::wstring::npos)
            << korvex::WideToUtf8(feedback.events[0].text);
        EXPECT_EQ(feedback.events[1].text, feedback.events[0].text);
    }
}

// Every key of a stored string without a field of its own shows in "其他设置", where a
// refused one is removed; the rest stay as they were.
TEST(ConnectionFormOnServers, KeysWithoutAFieldShowAndCanBeRemoved) {
    const struct {
        const char* what;
        std::wstring loaded;
        std::wstring shown;
        std::wstring kept; // "其他设置" with the refused key removed
    } cases[] = {
        {"SQLite", L"Driver=SQLite3;Database=/d.db;Timeout=5000;LoadExt=/tmp/x.so;NoCreat=1",
         L"Timeout=5000;LoadExt=/tmp/x.so", L"Timeout=5000"},
        {"PostgreSQL",
         L"Driver=PostgreSQL Unicode;Servername=db;Port=5432;Database=d;Username=u;PWD=p;sslmode=prefer;"
         L"ConnSettings=DELETE FROM t;BoolsAsChar=1",
         L"sslmode=prefer;ConnSettings=DELETE FROM t;BoolsAsChar=1", L"sslmode=prefer;BoolsAsChar=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionForm form({L"PostgreSQL Unicode", L"SQLite3"});
        // Loading alone must show the keys without a field, in their stored order.
        form.Load(c.loaded);
        EXPECT_EQ(form.otherKeys, c.shown);
        FeedbackRecorder feedback;
        // The loaded string still holds the refused key, so this first store fails.
        EXPECT_EQ(form.BuildToStore(feedback), L"");
        // With the refused key removed from the other keys, the store succeeds and appends the
        // edited text last, as typed.
        form.otherKeys = c.kept;
        const std::wstring stored = form.BuildToStore(feedback);
        ASSERT_NE(stored, L"") << korvex::WideToUtf8(feedback.events.back().text);
        // The stored string must end with exactly the edited keys, e.g. "Timeout=5000" for SQLite.
        EXPECT_EQ(stored.substr(stored.size() - c.kept.size()), c.kept);
    }
}

} // namespace
} // namespace datasource
