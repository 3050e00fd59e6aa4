/*
 * Tests SqliteDatabase on real files in a temporary directory, checking results through the
 * sqlite3 command-line shell as well as through the wrapper. The tests cover bound text staying
 * data, errors carrying SQLite's message, files that are not databases and symbolic links being
 * refused untouched, LooksLikeSqliteDatabase sorting files by kind, and DeleteSqliteDatabase
 * removing the side files.
 */
#include "platform/sqlite/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using storage::SqliteDatabase;
using storage::SqliteStatement;

constexpr std::chrono::milliseconds kWait{2000};

// What the sqlite3 command-line shell prints for one statement.
std::string Shell(const fs::path& file, const std::string& sql) {
    // Runs the shell in batch mode on the file with one statement and returns its standard output;
    // a failed run is reported, but its output is still returned.
    const testsupport::RunResult run = testsupport::RunProgram({"sqlite3", "-batch", file.string(), sql});
    EXPECT_TRUE(run.Succeeded()) << run.Describe();
    return run.out;
}

TEST(SqliteDatabase, WritesBoundTextAsDataInWriteAheadLogMode) {
    testsupport::TempDir dir;
    const fs::path file = dir / "log.db";
    // Quotes and statement separators in a value are data, never SQL.
    const std::string hostile = "x'); DROP TABLE t; -- \xe6\x89\x93\xe5\x8d\xb0";
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(file, kWait)) << db.LastError();
        ASSERT_TRUE(db.Execute("CREATE TABLE t (n INTEGER, v TEXT)")) << db.LastError();
        SqliteStatement insert = db.Prepare("insert into t (n, v) values (?, ?)");
        ASSERT_TRUE(insert.Prepared()) << db.LastError();
        // 1 << 40 is 1,099,511,627,776, beyond 32 bits, which the shell must print back exactly.
        ASSERT_TRUE(insert.Bind(1, std::int64_t{1} << 40));
        ASSERT_TRUE(insert.Bind(2, std::string_view(hostile)));
        EXPECT_EQ(insert.Next(), SqliteStatement::Step::Done);
    }
    // The shell reads the file after the connection has closed, so this checks that the
    // write-ahead mode set by Open stayed in the file.
    EXPECT_EQ(Shell(file, "PRAGMA journal_mode;"), "wal\n");
    EXPECT_EQ(Shell(file, "select n, v from t;"), "1099511627776|" + hostile + "\n");

    SqliteDatabase db;
    ASSERT_TRUE(db.Open(file, kWait));
    SqliteStatement read = db.Prepare("select v from t where n = ?");
    ASSERT_TRUE(read.Bind(1, std::int64_t{1} << 40));
    ASSERT_EQ(read.Next(), SqliteStatement::Step::Row);
    EXPECT_EQ(read.ColumnText(0), hostile);
    EXPECT_EQ(read.Next(), SqliteStatement::Step::Done);
}

TEST(SqliteDatabase, ReportsErrorsWithSqliteMessage) {
    testsupport::TempDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir / "a.db", kWait));
    EXPECT_FALSE(db.Execute("insert into missing values (1)"));
    EXPECT_NE(db.LastResult(), 0);
    EXPECT_NE(db.LastError().find("no such table: missing"), std::string::npos) << db.LastError();
    SqliteStatement bad = db.Prepare("select * from missing");
    // Preparing fails on the missing table, and the empty statement then refuses binding and
    // stepping.
    EXPECT_FALSE(bad.Prepared());
    EXPECT_FALSE(bad.Bind(1, std::int64_t{1}));
    EXPECT_EQ(bad.Next(), SqliteStatement::Step::Error);
}

TEST(SqliteDatabase, LeavesFileThatIsNoDatabaseAsItIs) {
    testsupport::TempDir dir;
    const fs::path file = dir / "notes.db";
    // The bytes do not begin with SQLite's header, so the first read in Open fails, and the test
    // checks that the file is unchanged and nothing was created beside it.
    const std::string bytes = std::string(600, 'x') + "\nnot a database\n";
    testsupport::WriteFile(file, bytes);

    SqliteDatabase db;
    EXPECT_FALSE(db.Open(file, kWait));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_NE(db.LastError().find("not a database"), std::string::npos) << db.LastError();
    EXPECT_EQ(testsupport::ReadFile(file), bytes);
    EXPECT_FALSE(fs::exists(dir / "notes.db-wal"));
    EXPECT_FALSE(fs::exists(dir / "notes.db-shm"));
}

TEST(SqliteDatabase, OpensNoFileThroughSymbolicLink) {
    testsupport::TempDir dir;
    fs::create_symlink(dir / "elsewhere.db", dir / "link.db");
    SqliteDatabase db;
    // The link points at a file that does not exist; with no-follow the open fails and nothing is
    // created at the target.
    EXPECT_FALSE(db.Open(dir / "link.db", kWait));
    EXPECT_FALSE(fs::exists(dir / "elsewhere.db"));
}

TEST(SqliteDatabase, TellsDatabaseFilesFromOthers) {
    testsupport::TempDir dir;
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(dir / "real.db", kWait));
        ASSERT_TRUE(db.Execute("CREATE TABLE t (n)"));
    }
    testsupport::WriteFile(dir / "empty.db", "");
    testsupport::WriteFile(dir / "text.db", "SQLite format 2 and then some text");
    testsupport::WriteFile(dir / "short.db", "SQLite");
    fs::create_directory(dir / "folder.db");
    fs::create_symlink(dir / "real.db", dir / "link.db");

    const struct {
        const char* name;
        bool database;
    } cases[] = {
        {"real.db", true},    {"empty.db", true}, {"text.db", false},    {"short.db", false},
        {"folder.db", false}, {"link.db", false}, {"missing.db", false},
    };
    // text.db starts like the header but differs, short.db is shorter than 16 bytes, folder.db is
    // no regular file, link.db is a symbolic link and missing.db cannot be opened; only the real
    // file and the empty file pass.
    for (const auto& c : cases) EXPECT_EQ(storage::LooksLikeSqliteDatabase(dir / c.name), c.database) << c.name;
}

TEST(SqliteDatabase, DeletesDatabaseWithItsSideFiles) {
    testsupport::TempDir dir;
    const fs::path file = dir / "log.db";
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(file, kWait));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (n); insert into t values (1)"));
    // The open connection keeps its write-ahead log and index beside the file.
    ASSERT_TRUE(fs::exists(dir / "log.db-wal"));
    ASSERT_TRUE(fs::exists(dir / "log.db-shm"));

    // The file is deleted while the connection is still open; after Close the directory must be
    // empty, and a second delete reports false because the file is gone.
    EXPECT_TRUE(storage::DeleteSqliteDatabase(file));
    db.Close();
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_FALSE(storage::DeleteSqliteDatabase(file));
}

} // namespace
