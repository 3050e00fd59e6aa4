/*
 * Tests OpenDataSourceWith against a private PostgreSQL cluster, using a login role whose password
 * the stored connection string never holds. ScriptedPrompt answers each password question from a
 * list and records every request, so a test can check how often the user was asked and with what
 * source, user and driver message. The fixture builds the stored string, opens read-only with its
 * own SessionPasswords, and keeps the connection's last error after the connection is gone. One
 * test follows a data-link file through a wrong answer and then a right one, reuse for the rest of
 * the run, the unchanged file, and the source list's 测试连接 going through the installed prompt. The
 * other test walks the cases where asking must happen or must not.
 */
#include "designer/data/SourcePassword.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "designer/data/DataSourceForm.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace datasource {
namespace {

namespace fs = std::filesystem;

// Answers from a list, one per question; an empty answer cancels. Keeps the questions.
class ScriptedPrompt final : public PasswordPrompt {
public:
    explicit ScriptedPrompt(std::vector<std::optional<std::wstring>> answers) : answers_(std::move(answers)) {}
    bool AskPassword(const PasswordRequest& request, std::wstring& password) override {
        asked.push_back(request);
        // The n-th question takes the n-th answer. Running past the end of the list, or reaching a
        // nullopt entry, cancels. So ScriptedPrompt({}) cancels at the first question, and that
        // question is still recorded in asked.
        if (asked.size() > answers_.size() || !answers_[asked.size() - 1]) return false;
        password = *answers_[asked.size() - 1];
        return true;
    }
    std::vector<PasswordRequest> asked;

private:
    std::vector<std::optional<std::wstring>> answers_;
};

class SourcePassword : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test needs both the driver and the shared cluster, and the reason is given when
        // either one is absent.
        if (db::testing::PostgresDriver().empty()) ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
        if (!server_.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server_.Error());
        // Dropping and recreating the role resets its password to the one the right answers type,
        // whatever an earlier test or run left behind.
        const auto role = server_.Psql("drop role if exists packer; create role packer login password 'Packer-pw-9';");
        ASSERT_TRUE(role.Succeeded()) << role.Describe();
    }

    // The source as saved without its password, the default.
    std::wstring Stored(const std::wstring& database = L"postgres") const {
        // With no PWD key this is the string the server refuses with "no password supplied", the
        // case the prompt exists for. The database is a parameter so that one case can name a
        // database that does not exist.
        return db::BuildConnectionString({{L"Driver", korvex::Utf8ToWide(db::testing::PostgresDriver().string())},
                                          {L"Server", L"127.0.0.1"},
                                          {L"Port", std::to_wstring(server_.Port())},
                                          {L"Database", database},
                                          {L"UID", L"packer"},
                                          {L"BoolsAsChar", L"0"}});
    }
    bool Open(const std::wstring& connectionString, PasswordPrompt* prompt) {
        db::Connection connection;
        db::ConnectOptions options;
        options.readOnly = true;
        // Each call opens a fresh connection but shares the fixture's passwords_, so a password
        // kept by one Open is found by the next one in the same test.
        const bool opened = OpenDataSourceWith(connection, connectionString, options, prompt, passwords_);
        // Copied out before the connection is destroyed, so the tests can read the driver's words
        // after Open returns.
        lastError_ = connection.LastError();
        return opened;
    }

    db::testing::PrivatePostgresServer& server_ = db::testing::SharedPostgresServer();
    testsupport::TempDir home_;
    // libpq would read a password file of the user running the tests.
    testsupport::ScopedEnv passFile_{"PGPASSFILE", (home_ / "no-pgpass").string()};
    // The fixture's own store, not SessionPasswords::Current(), so each test's direct opens start
    // with nothing kept.
    SessionPasswords passwords_;
    std::wstring lastError_;
};

TEST_F(SourcePassword, AskedUntilRightThenKeptForTheRunAndNeverWritten) {
    const fs::path link = home_ / "DataSource" / "仓库.udl";
    fs::create_directories(link.parent_path());
    ASSERT_TRUE(db::WriteDataLinkFile(link, Stored()));
    // The file's bytes before any open, used later to show that no password was written back into
    // it.
    const std::string bytes = testsupport::ReadFile(link);
    const std::wstring byFile = L"File Name=" + korvex::PathToWide(link);

    // Wrong first, then right, makes two questions. The first carries the server's "no password
    // supplied". The second carries "password authentication failed" for the wrong answer.
    ScriptedPrompt prompt({L"Wrong-pw", L"Packer-pw-9"});
    ASSERT_TRUE(Open(byFile, &prompt)) << korvex::WideToUtf8(lastError_);
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[0].source, L"仓库");
    EXPECT_EQ(prompt.asked[0].user, L"packer");
    EXPECT_NE(prompt.asked[0].message.find(L"no password supplied"), std::wstring::npos)
        << korvex::WideToUtf8(prompt.asked[0].message);
    EXPECT_NE(prompt.asked[1].message.find(L"password authentication failed"), std::wstring::npos)
        << korvex::WideToUtf8(prompt.asked[1].message);
    EXPECT_EQ(prompt.asked[1].message.find(L"Wrong-pw"), std::wstring::npos) << "the typed password is masked";

    // The same source again, by file or by its string: nobody is asked.
    ScriptedPrompt silent({});
    // The kept password is filed under the connection string the file holds, so opening by file
    // and by that string hit the same entry.
    EXPECT_TRUE(Open(byFile, &silent)) << korvex::WideToUtf8(lastError_);
    EXPECT_TRUE(Open(Stored(), &silent)) << korvex::WideToUtf8(lastError_);
    EXPECT_TRUE(silent.asked.empty());
    // Nothing was written: the file is as saved, and a new run knows no password.
    EXPECT_EQ(testsupport::ReadFile(link), bytes);
    // A fresh store and a null prompt stand for a later run: the file alone cannot open the
    // source.
    SessionPasswords nextRun;
    db::Connection connection;
    EXPECT_FALSE(OpenDataSourceWith(connection, byFile, {}, nullptr, nextRun));

    // The source list's "测试连接" asks through the installed prompt, and so does every
    // data window.
    const fs::path folder = link.parent_path();
    // The connection test never reaches editing or naming, and both answers report a cancel.
    class NoPrompts final : public DataSourcePrompts {
        bool EditConnection(std::wstring&) override { return false; }
        bool AskName(const std::set<std::wstring>&, std::wstring&) override { return false; }
    } prompts;
    dialogstest::FeedbackRecorder feedback;
    // The folder holds only the one .udl file, so Refresh lists exactly one row, which is then
    // selected.
    DataSourceForm form(folder, prompts, feedback);
    form.Refresh();
    ASSERT_EQ(form.Rows().size(), 1u);
    form.selected = 0;

    // Three clicks with a cancel first and a right answer second. The third click finds the
    // password kept and asks nothing, so there are two questions. The feedback is the driver's
    // refusal, then kConnected twice.
    ScriptedPrompt installed({std::nullopt, L"Packer-pw-9"});
    PasswordPrompt* previous = InstallPasswordPrompt(&installed);
    form.TestConnection();
    form.TestConnection();
    form.TestConnection();
    // The previous prompt is restored before this scripted one goes out of scope.
    InstallPasswordPrompt(previous);
    EXPECT_EQ(installed.asked.size(), 2u) << "cancelled once, right once, then kept";
    ASSERT_EQ(feedback.events.size(), 3u);
    EXPECT_NE(feedback.events[0].text.find(L"no password supplied"), std::wstring::npos);
    EXPECT_EQ(feedback.events[1].text, kConnected);
    EXPECT_EQ(feedback.events[2].text, kConnected);
    EXPECT_EQ(testsupport::ReadFile(link), bytes);
    // The form kept the password in the process-wide store. Forgetting it keeps later tests from
    // finding it there instead of being asked.
    SessionPasswords::Current().Forget(Stored());
}

TEST_F(SourcePassword, OnlyARefusedPasswordAsksAndCancellingFails) {
    // Each case gives the connection string, the scripted answers, whether the open succeeds, and
    // how many questions are expected.
    const struct {
        const char* what;
        std::wstring connection;
        std::vector<std::optional<std::wstring>> answers;
        bool opens;
        std::size_t asked;
    } cases[] = {
        {"cancelled", Stored(), {std::nullopt}, false, 1},
        {"wrong, then cancelled", Stored(), {L"nope", std::nullopt}, false, 2},
        {"a stored password is used as it stands",
         Stored() + L";PWD=" + korvex::Utf8ToWide("Packer-pw-9"),
         {},
         true,
         0},
        {"a wrong stored password is not asked for", Stored() + L";PWD=stale", {L"Packer-pw-9"}, false, 0},
        {"a missing database is no password question", Stored(L"no_such_db"), {L"Packer-pw-9"}, false, 1},
    };
    // The missing-database case runs last, so after the loop lastError_ holds its message.
    for (const auto& c : cases) {
        ScriptedPrompt prompt(c.answers);
        EXPECT_EQ(Open(c.connection, &prompt), c.opens) << c.what;
        EXPECT_EQ(prompt.asked.size(), c.asked) << c.what;
        if (!c.opens) {
            // Every failure, cancelling included, must leave the driver's words as the error.
            EXPECT_FALSE(lastError_.empty()) << c.what;
        }
    }
    // A missing database is said after the password: asked once, then the driver's words.
    EXPECT_NE(lastError_.find(L"no_such_db"), std::wstring::npos) << korvex::WideToUtf8(lastError_);
    // Without a prompt the driver's words are the answer.
    EXPECT_FALSE(Open(Stored(), nullptr));
    // With a null prompt nothing is asked, and the server's first refusal stands as the error.
    EXPECT_NE(lastError_.find(L"no password supplied"), std::wstring::npos);
}

} // namespace
} // namespace datasource
