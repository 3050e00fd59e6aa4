/*
 * Drives DataSourceForm and ConnectionForm through scripted prompts and a FeedbackRecorder, so
 * every dialog answer and every message can be set and checked without a display. The form tests
 * work in a fresh temporary folder, make .udl files directly or through Add, and check file names,
 * permission bits, row contents and the exact list of messages. Tests that need a real SQLite or
 * PostgreSQL ODBC driver call ZVK_ORACLE_MISSING when it is absent. The ConnectionForm tests check
 * the strings Build produces from loaded and edited fields.
 */
#include "designer/data/ConnectionForm.h"
#include "designer/data/DataSourceForm.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

#include "base/TextConvert.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/ClientInput.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/db/testing/PrivatePostgresServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace datasource {
namespace {

namespace fs = std::filesystem;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

// Answers the connection editor and the name prompt from a script; an empty optional
// cancels.
class ScriptedPrompts final : public DataSourcePrompts {
public:
    // An unset connection or name makes the matching prompt return false, as a cancel would.
    std::optional<std::wstring> connection;
    std::optional<std::wstring> name;
    // Holds the names the form offered on the last AskName call, so a test can check that they
    // came from the listed rows.
    std::set<std::wstring> namesSeen;
    // Holds the string the editor was last opened with; it stays empty if the editor never ran,
    // which the selection test relies on.
    std::wstring connectionSeen;

    bool EditConnection(std::wstring& connectionString) override {
        // Recorded before the cancel check, so a cancelled call is still seen.
        connectionSeen = connectionString;
        if (!connection) return false;
        connectionString = *connection;
        return true;
    }
    bool AskName(const std::set<std::wstring>& namesInUse, std::wstring& out) override {
        namesSeen = namesInUse;
        if (!name) return false;
        out = *name;
        return true;
    }
};

// Returns permission bits only, or 0 when stat fails, so a missing file never compares equal to
// 0600.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Gives the row names in list order, for comparing against a sorted expectation.
std::vector<std::wstring> Names(const DataSourceForm& form) {
    std::vector<std::wstring> names;
    for (const auto& row : form.Rows()) names.push_back(row.name);
    return names;
}

class DataSourceFormTest : public ::testing::Test {
protected:
    // Every SQLite string here carries NoCreat=1; the test later expects no database file to
    // appear when the named one is missing.
    std::wstring SqliteConnection(const fs::path& database) {
        return db::BuildConnectionString({{L"Driver", korvex::Utf8ToWide(db::testing::SqliteDriver().string())},
                                          {L"Database", korvex::Utf8ToWide(database.string())},
                                          {L"NoCreat", L"1"}});
    }

    // Members are initialised in declaration order: folder_ needs root_, and form_ needs folder_,
    // prompts_ and feedback_, so form_ must stay last.
    testsupport::TempDir root_;
    fs::path folder_ = root_ / "DataSource";
    FeedbackRecorder feedback_;
    ScriptedPrompts prompts_;
    DataSourceForm form_{folder_, prompts_, feedback_};
};

TEST_F(DataSourceFormTest, ListsDataLinkFilesOfAnyShapeSortedWithPasswordsMasked) {
    form_.Refresh();
    EXPECT_TRUE(form_.Rows().empty()) << "no folder yet";

    fs::create_directory(folder_);
    // Written by the program's own writer; the PWD value must not survive masking.
    ASSERT_TRUE(db::WriteDataLinkFile(folder_ / "乙.udl", L"Driver=x;PWD=hunter2"));
    // Written by another tool: no mark, LF only, the string split over two lines.
    const auto iconv = testsupport::RunProgram({"iconv", "-f", "UTF-8", "-t", "UTF-16LE"},
                                               db::testing::Input("[oledb]\n; c\nDriver=y;\nDatabase=z\n"));
    ASSERT_TRUE(iconv.Succeeded()) << iconv.Describe();
    // Upper-case extension: still listed, as a.
    testsupport::WriteFile(folder_ / "a.UDL", iconv.out);
    // Empty content: listed, with an empty connection string.
    testsupport::WriteFile(folder_ / "empty.udl", "");
    // Neither a file with another extension nor a directory named like a .udl file gives a row.
    testsupport::WriteFile(folder_ / "notes.txt", "x");
    fs::create_directory(folder_ / "dir.udl");

    form_.Refresh();
    // Sorted by code unit: the two ASCII names come first, then 乙.
    ASSERT_EQ(Names(form_), (std::vector<std::wstring>{L"a", L"empty", L"乙"}));
    // The string that was split over two lines in the file comes back as one.
    EXPECT_EQ(form_.Rows()[0].connection, L"Driver=y;Database=z");
    EXPECT_EQ(form_.Rows()[1].connection, L"");
    EXPECT_EQ(form_.Rows()[2].connection.find(L"hunter2"), std::wstring::npos);
    EXPECT_NE(form_.Rows()[2].connection.find(L"Driver=x"), std::wstring::npos);
    // Listing shows no message, not even for the empty file.
    EXPECT_TRUE(feedback_.events.empty());
}

TEST_F(DataSourceFormTest, AddTestModifyAndDeleteASqliteSource) {
    if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
    const fs::path database = root_ / "标签.db";
    // The database is created beforehand because the connection string forbids the driver to
    // create it.
    ASSERT_TRUE(testsupport::RunProgram({"sqlite3", database.string(), "create table t(n int);"}).Succeeded());
    form_.Refresh();

    // Cancelling the editor or the name prompt writes nothing.
    prompts_.connection.reset();
    // Editor cancelled: the name prompt is never reached.
    form_.Add();
    prompts_.connection = SqliteConnection(database);
    prompts_.name.reset();
    // Name cancelled after a valid string.
    form_.Add();
    // Neither cancel made the folder.
    EXPECT_FALSE(fs::exists(folder_));

    prompts_.name = L"本地库";
    form_.Add();
    const fs::path file = folder_ / "本地库.udl";
    ASSERT_TRUE(fs::exists(file));
    // Folder 0700 and file 0600 keep the stored connection strings readable by the user only.
    EXPECT_EQ(Mode(folder_), 0700u);
    EXPECT_EQ(Mode(file), 0600u);
    ASSERT_EQ(Names(form_), std::vector<std::wstring>{L"本地库"});
    // The string holds no password, so masking leaves it unchanged.
    EXPECT_EQ(form_.Rows()[0].connection, *prompts_.connection);

    // Add reset the selection to -1, so it must be set before a button can act.
    form_.selected = 0;
    form_.TestConnection();
    ASSERT_EQ(feedback_.events, std::vector{MessageEvent(kConnected)});

    // Modifying offers the stored string and keeps the row until the next refresh.
    const fs::path other = root_ / "other.db";
    prompts_.connection = SqliteConnection(other);
    form_.Modify();
    // The editor is offered the stored string as it is in the file.
    EXPECT_EQ(prompts_.connectionSeen, SqliteConnection(database));
    // The row still shows the old string, since Modify does not refresh.
    EXPECT_EQ(form_.Rows()[0].connection, SqliteConnection(database));
    std::string bytes;
    ASSERT_TRUE(db::ReadDataLinkFile(file, bytes));
    EXPECT_EQ(db::ConnectionStringOfDataLink(bytes), SqliteConnection(other));

    // The database now named is missing: the driver says so, and no file is made.
    feedback_.events.clear();
    // The same row now names other.db, which does not exist.
    form_.TestConnection();
    ASSERT_EQ(feedback_.events.size(), 1u);
    EXPECT_NE(feedback_.events[0].text, kConnected);
    EXPECT_FALSE(feedback_.events[0].text.empty());
    // NoCreat=1 kept the driver from creating the file.
    EXPECT_FALSE(fs::exists(other));

    feedback_.events.clear();
    // With the confirmation answered No, only the question is shown and the file stays.
    feedback_.Answer(dialogs::kAnswerNo);
    form_.Delete();
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(L"您确定删除数据源[本地库]？")});
    EXPECT_TRUE(fs::exists(file));
    form_.selected = 0;
    form_.Delete();
    EXPECT_FALSE(fs::exists(file));
    // The row goes with the file.
    EXPECT_TRUE(form_.Rows().empty());
}

// The folder holds connection strings: the program's start makes it private, an open one
// left by an earlier start is narrowed, and a link in its place is neither followed nor
// changed.
TEST_F(DataSourceFormTest, TheFolderIsPrivateToTheUser) {
    // ProgramPaths rooted at the temporary folder must name the same DataSource folder the form
    // uses, so both act on one directory.
    const korvex::ProgramPaths paths(root_.path(), {});
    ASSERT_EQ(paths.DataSourceFolder(), folder_);
    // Making the data folders also makes the other folders checked below; only DataSource is
    // checked for its mode.
    ASSERT_TRUE(paths.MakeDataFolders());
    EXPECT_EQ(Mode(folder_), 0700u);
    for (const fs::path& other : {paths.UserLabelsFolder(), paths.LogsFolder(), paths.DataSetFolder()})
        EXPECT_TRUE(fs::is_directory(other)) << other;

    // Widened by hand; the next MakeDataFolders must narrow it back to 0700.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    ASSERT_TRUE(paths.MakeDataFolders());
    EXPECT_EQ(Mode(folder_), 0700u);

    // Widened again, so this time the narrowing must come from Add's EnsureFolder.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    prompts_.connection = L"Driver=x";
    prompts_.name = L"源";
    form_.Add();
    EXPECT_TRUE(feedback_.events.empty());
    EXPECT_EQ(Mode(folder_), 0700u);
    EXPECT_EQ(Mode(folder_ / "源.udl"), 0600u);

    fs::remove_all(folder_);
    const fs::path elsewhere = root_ / "shared";
    fs::create_directory(elsewhere);
    ASSERT_EQ(chmod(elsewhere.c_str(), 0755), 0);
    // The folder path becomes a symbolic link to a wider directory elsewhere.
    fs::create_directory_symlink(elsewhere, folder_);
    // A link in place of the folder is refused.
    EXPECT_FALSE(paths.MakeDataFolders());
    prompts_.name = L"另一个";
    form_.Add();
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(kCreateFolderFailed)});
    // The link target keeps its mode and stays empty, so nothing was written through the link.
    EXPECT_EQ(Mode(elsewhere), 0755u);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(DataSourceFormTest, RefusedNamesAndFoldersWriteNothing) {
    fs::create_directory(folder_);
    ASSERT_TRUE(db::WriteDataLinkFile(folder_ / "abc.udl", L"Driver=old"));
    form_.Refresh();
    prompts_.connection = L"Driver=new";
    struct Case {
        std::wstring name;
        const wchar_t* message;
    };
    // Each name is refused with its own message; the loop expects exactly one message per case.
    const Case cases[] = {
        {L"../x", kNameInvalid},
        {L"a/b", kNameInvalid},
        {L"..", kNameInvalid},
        {std::wstring(67, L'名'), kNameInvalid}, // 201 bytes of UTF-8
        {L"ABC", kNameTaken},
    };
    for (const Case& c : cases) {
        feedback_.events.clear();
        prompts_.name = c.name;
        form_.Add();
        EXPECT_EQ(feedback_.events, std::vector{MessageEvent(c.message)}) << korvex::WideToUtf8(c.name);
    }
    // The name prompt was offered the single listed row, abc.
    EXPECT_EQ(prompts_.namesSeen, std::set<std::wstring>{L"abc"});
    EXPECT_EQ(Names(form_), std::vector<std::wstring>{L"abc"});
    // Only abc.udl remains in the folder after all five attempts.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    // ../x did not land beside the folder.
    EXPECT_FALSE(fs::exists(root_ / "x.udl"));

    // A file where the folder belongs is the user's: it stays, and nothing is added.
    fs::remove_all(folder_);
    // A plain file sits where the folder should be.
    testsupport::WriteFile(folder_, "mine");
    feedback_.events.clear();
    prompts_.name = L"new";
    form_.Add();
    EXPECT_EQ(feedback_.events, std::vector{MessageEvent(kCreateFolderFailed)});
    // The file's content is untouched.
    EXPECT_EQ(testsupport::ReadFile(folder_), "mine");
}

TEST_F(DataSourceFormTest, ButtonsWithoutAUsableSelection) {
    fs::create_directory(folder_);
    ASSERT_TRUE(db::WriteDataLinkFile(folder_ / "gone.udl", L"Driver=x"));
    form_.Refresh();
    // Removed after the listing, so the row outlives its file.
    fs::remove(folder_ / "gone.udl");

    // Refresh left the selection at -1, so each button reports kSelectDataSource.
    form_.Modify();
    form_.Delete();
    form_.TestConnection();
    EXPECT_EQ(feedback_.events, std::vector(3, MessageEvent(kSelectDataSource)));

    // A vanished file: No keeps the row, Yes removes it.
    feedback_.events.clear();
    form_.selected = 0;
    // Answering No to the removal question keeps the stale row.
    feedback_.Answer(dialogs::kAnswerNo);
    form_.TestConnection();
    EXPECT_EQ(Names(form_), std::vector<std::wstring>{L"gone"});
    form_.selected = 0;
    // This time the removal is accepted, so the row goes and the editor never opens.
    form_.Modify();
    EXPECT_TRUE(form_.Rows().empty());
    EXPECT_EQ(feedback_.events, std::vector(2, MessageEvent(kRemoveMissing)));
    EXPECT_TRUE(prompts_.connectionSeen.empty()) << "the editor was not opened";
}

TEST(ConnectionForm, BuildsAndLoadsEachForm) {
    FeedbackRecorder feedback;
    ConnectionForm form({L"PostgreSQL Unicode", L"SQLite", L"SQLite3"});
    // Given these three drivers, the form is expected to start on SQLite3.
    EXPECT_EQ(form.driver, L"SQLite3");
    EXPECT_EQ(form.Kind(), ConnectionKind::Sqlite);
    // With no database file yet, Build returns an empty string and reports kNoDatabaseFile.
    EXPECT_EQ(form.Build(feedback), L"");
    form.databaseFile = L"/数据/a;b.db";
    // A value holding a semicolon is wrapped in braces.
    EXPECT_EQ(form.Build(feedback), L"Driver=SQLite3;Database={/数据/a;b.db};NoCreat=1");

    form.driver = L"PostgreSQL Unicode";
    form.database = L"labels";
    form.user = L"zvk";
    form.password = L"s;cret";
    // Port 70000 is above the TCP limit of 65535, so Build refuses it with kBadPort.
    form.port = L"70000";
    EXPECT_EQ(form.Build(feedback), L"");
    form.port = L"5433";
    // Without savePassword, the plain build leaves the password out.
    EXPECT_EQ(form.Build(feedback),
              L"Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=5433;Database=labels;UID=zvk;BoolsAsChar=0");
    // Passing true adds the password, braced because it contains a semicolon.
    const std::wstring withPassword = form.Build(feedback, true);
    EXPECT_NE(withPassword.find(L"PWD={s;cret}"), std::wstring::npos);
    form.savePassword = true;
    EXPECT_EQ(form.Build(feedback), withPassword);
    // The two refusals are the only messages in this run.
    EXPECT_EQ(feedback.events, (std::vector{MessageEvent(kNoDatabaseFile), MessageEvent(kBadPort)}));

    ConnectionForm loaded({L"SQLite3"});
    // Loading a string that holds a password sets savePassword, and the driver name picks the
    // kind, so the rebuilt string matches.
    loaded.Load(withPassword);
    EXPECT_EQ(loaded.Kind(), ConnectionKind::Postgres);
    EXPECT_EQ(loaded.port, L"5433");
    EXPECT_EQ(loaded.password, L"s;cret");
    EXPECT_TRUE(loaded.savePassword);
    EXPECT_EQ(loaded.Build(feedback), withPassword);

    ConnectionForm other({});
    // An unknown driver gives ConnectionKind::Other, and its string is kept verbatim.
    other.Load(L"Driver=Mystery;Anything=1");
    EXPECT_EQ(other.Kind(), ConnectionKind::Other);
    EXPECT_EQ(other.Build(feedback), L"Driver=Mystery;Anything=1");
}

TEST(ConnectionForm, ModifyingKeepsTheKeysTheFormDoesNotShow) {
    FeedbackRecorder feedback;
    // Each case loads a stored string, applies one edit and compares Build's output. In the first
    // case, only the Port value moves from 5432 to 6543, and SSLmode and pqopt stay where they
    // were.
    const struct {
        const char* what;
        std::wstring stored;
        std::function<void(ConnectionForm&)> edit;
        std::wstring built;
    } cases[] = {
        {"TLS and time-out stay, the edited port changes in place",
         L"Driver=PostgreSQL Unicode;Server=db.example;Port=5432;Database=labels;UID=zvk;SSLmode=verify-full;"
         L"pqopt=connect_timeout=5;BoolsAsChar=0",
         [](ConnectionForm& form) { form.port = L"6543"; },
         L"Driver=PostgreSQL Unicode;Server=db.example;Port=6543;Database=labels;UID=zvk;SSLmode=verify-full;"
         L"pqopt=connect_timeout=5;BoolsAsChar=0"},
        {"no port: the default, and nothing refused",
         L"Driver=PostgreSQL Unicode;Server=db.example;Database=labels;Username=zvk;sslmode=require",
         [](ConnectionForm&) {},
         L"Driver=PostgreSQL Unicode;Server=db.example;Database=labels;Username=zvk;sslmode=require;Port=5432;"
         L"BoolsAsChar=0"},
        {"a stored choice of BoolsAsChar stays",
         L"Driver=PostgreSQL Unicode;Servername=db;Port=5432;Database=d;UID=u;BoolsAsChar=1",
         [](ConnectionForm& form) { form.server = L"db2"; },
         L"Driver=PostgreSQL Unicode;Servername=db2;Port=5432;Database=d;UID=u;BoolsAsChar=1"},
        {"a password no longer saved goes, the rest stays",
         L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;Password=old;SSLmode=verify-ca",
         [](ConnectionForm& form) { form.savePassword = false; },
         L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;SSLmode=verify-ca;BoolsAsChar=0"},
        {"a changed password stays where it was",
         L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;PWD=old;SSLmode=verify-ca;BoolsAsChar=0",
         [](ConnectionForm& form) { form.password = L"new"; },
         L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;PWD=new;SSLmode=verify-ca;BoolsAsChar=0"},
        {"a key written twice keeps the edited value only",
         L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=u;PWD=old;Server=db;PWD=old",
         [](ConnectionForm& form) {
             form.server = L"db2";
             form.password = L"new";
         },
         L"Driver=PostgreSQL Unicode;Server=db2;Port=5432;Database=d;UID=u;PWD=new;BoolsAsChar=0"},
        {"SQLite keeps its own keys", L"Driver=SQLite3;Database=/a.db;Timeout=5000;NoCreat=1",
         [](ConnectionForm& form) { form.databaseFile = L"/b.db"; },
         L"Driver=SQLite3;Database=/b.db;Timeout=5000;NoCreat=1"},
        {"another kind of driver starts afresh", L"Driver=SQLite3;Database=/a.db;Timeout=5000;NoCreat=1",
         [](ConnectionForm& form) {
             form.driver = L"PostgreSQL Unicode";
             form.server = L"db";
             form.database = L"d";
         },
         L"Driver=PostgreSQL Unicode;Server=db;Port=5432;Database=d;UID=;BoolsAsChar=0"},
    };
    // A fresh form for each case, so no state carries over between cases.
    for (const auto& c : cases) {
        ConnectionForm form({L"PostgreSQL Unicode", L"SQLite3"});
        form.Load(c.stored);
        c.edit(form);
        EXPECT_EQ(form.Build(feedback), c.built) << c.what;
    }
    // No case triggers a refusal message.
    EXPECT_TRUE(feedback.events.empty());
}

TEST(ConnectionForm, TestReportsTheDriversTextWithoutThePassword) {
    if (db::testing::PostgresDriver().empty()) ZVK_ORACLE_MISSING("the PostgreSQL ODBC driver is not installed");
    auto& server = db::testing::SharedPostgresServer();
    if (!server.Running()) ZVK_ORACLE_MISSING("no private PostgreSQL cluster: " + server.Error());
    FeedbackRecorder feedback;
    ConnectionForm form({korvex::Utf8ToWide(db::testing::PostgresDriver().string())});
    ASSERT_EQ(form.Kind(), ConnectionKind::Postgres);
    form.port = std::to_wstring(server.Port());
    form.database = korvex::Utf8ToWide(server.Database());
    form.user = korvex::Utf8ToWide(server.User());
    // A wrong password first; the driver's error text must not echo it back.
    form.password = L"Wrong-口令";
    form.Test(feedback);
    form.password = korvex::Utf8ToWide(server.Password());
    form.Test(feedback);
    // One error from the wrong password, then kConnected from the right one.
    ASSERT_EQ(feedback.events.size(), 2u);
    EXPECT_FALSE(feedback.events[0].text.empty());
    EXPECT_NE(feedback.events[0].text, kConnected);
    EXPECT_EQ(feedback.events[0].text.find(L"Wrong-口令"), std::wstring::npos);
    EXPECT_EQ(feedback.events[1], MessageEvent(kConnected));
}

} // namespace
} // namespace datasource
