#include "designer/printing/log/PrintLog.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "designer/printing/log/SQLiteHelper.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using korvex::PrintLogArray;
namespace message = korvex::printlog_message;

constexpr const wchar_t* kIdentity = L"3F2504E0-4F89-11d3-9A0C-0305E82C3301";

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// What the sqlite3 command-line shell prints for one statement.
std::string Shell(const fs::path& file, const std::string& sql) {
    const testsupport::RunResult run = testsupport::RunProgram({"sqlite3", "-batch", file.string(), sql});
    EXPECT_TRUE(run.Succeeded()) << run.Describe();
    return run.out;
}

// Seconds since 1970 of a local time in zone, as date(1) reads it.
std::int64_t LocalSeconds(const std::string& zone, const std::string& localTime) {
    testsupport::RunOptions options;
    options.environment["TZ"] = zone;
    const testsupport::RunResult run = testsupport::RunProgram({"date", "-d", localTime, "+%s"}, options);
    EXPECT_TRUE(run.Succeeded()) << run.Describe();
    return std::stoll(run.out);
}

// Every path under folder.
std::set<std::string> TreeOf(const fs::path& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) paths.insert(entry.path().string());
    return paths;
}

std::vector<std::string> DataOf(const PrintLogArray& entries) {
    std::vector<std::string> data;
    for (size_t i = 0; i < entries.Count(); ++i) data.push_back(korvex::WideToUtf8(entries[i].data));
    return data;
}

class PrintLogTest : public ::testing::Test {
protected:
    fs::path Logs() const { return root.path() / "Files" / "Logs"; }
    fs::path LogFile() const { return Logs() / (korvex::WideToUtf8(kIdentity) + ".db"); }

    void Write(const std::string& data) {
        std::wstring error;
        ASSERT_TRUE(korvex::WriteLogEntry(kIdentity, data, error)) << korvex::WideToUtf8(error);
    }

    testsupport::TempDir root;
    testsupport::ScopedEnv home{"ZVKLOCAL_HOME", root.path().string()};
};

TEST_F(PrintLogTest, FirstEntryMakesDatabaseThatTheShellReads) {
    const std::time_t before = std::time(nullptr);
    Write(R"({"名称":"甲"})");
    Write(R"([{"n":"1"},{"n":"2"}])");
    const std::time_t after = std::time(nullptr);

    EXPECT_EQ(Shell(LogFile(), "PRAGMA table_info(b_LogDetail);"),
              "0|FID|INTEGER|0||1\n1|FTime|INTEGER|0||0\n2|FTimeStr|TEXT|0||0\n3|FData|TEXT|0||0\n");
    EXPECT_EQ(Shell(LogFile(), "select name from sqlite_master where type = 'table' order by name;"),
              "b_LogDetail\nsqlite_sequence\n");
    EXPECT_EQ(Shell(LogFile(), "PRAGMA journal_mode;"), "wal\n");
    EXPECT_EQ(Shell(LogFile(), "select FID, FData from b_LogDetail order by FID;"),
              "1|{\"名称\":\"甲\"}\n2|[{\"n\":\"1\"},{\"n\":\"2\"}]\n");

    PrintLogArray entries;
    ASSERT_EQ(korvex::QueryLabelLog(kIdentity, before, after, entries), L"");
    ASSERT_EQ(entries.Count(), 2u);
    for (size_t i = 0; i < entries.Count(); ++i) {
        const std::int64_t time =
            std::stoll(Shell(LogFile(), "select FTime from b_LogDetail where FID = " + std::to_string(i + 1) + ";"));
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
        EXPECT_EQ(entries[i].time, time);
        const testsupport::RunResult utc =
            testsupport::RunProgram({"date", "-u", "-d", "@" + std::to_string(time), "+%Y-%m-%d %H:%M:%S"});
        ASSERT_TRUE(utc.Succeeded()) << utc.Describe();
        EXPECT_EQ(korvex::WideToUtf8(entries[i].timeText), Trimmed(utc.out));
        EXPECT_TRUE(entries[i].text.empty());
    }
    EXPECT_EQ(DataOf(entries), (std::vector<std::string>{R"({"名称":"甲"})", R"([{"n":"1"},{"n":"2"}])"}));
}

TEST_F(PrintLogTest, RefusesIdentityThatIsNoGuidBeforeBuildingAPath) {
    const std::wstring refused[] = {
        L"..",
        L"../../x",
        L"/",
        L"",
        L"3F2504E0-4F89-11d3-9A0C-0305E82C33011",              // 37 characters
        L"3F2504E0-4F89-11d3-9A0C-0305E82C3301/../../../../x", // a GUID with a tail
        L"../2504E0-4F89-11d3-9A0C-0305E82C3301",              // 36 characters, no GUID
    };
    // The log of a valid identity, so that a path built from a refused one could reach it.
    Write(R"({"n":"kept"})");
    const std::set<std::string> tree = TreeOf(root.path());
    for (const std::wstring& identity : refused) {
        SCOPED_TRACE(korvex::WideToUtf8(identity));
        std::wstring error;
        EXPECT_FALSE(korvex::WriteLogEntry(identity, R"({"n":"x"})", error));
        EXPECT_EQ(error, message::kNoIdentity);
        PrintLogArray entries;
        EXPECT_EQ(korvex::QueryLabelLog(identity, std::time(nullptr), std::time(nullptr), entries),
                  message::kNoIdentity);
        EXPECT_EQ(korvex::ClearLabelLog(identity), message::kNoIdentity);
        std::wstring path;
        EXPECT_FALSE(BuildLogDatabasePath(identity.c_str(), path));
        EXPECT_TRUE(path.empty());
    }
    EXPECT_EQ(TreeOf(root.path()), tree);
    EXPECT_EQ(Shell(LogFile(), "select FData from b_LogDetail;"), "{\"n\":\"kept\"}\n");
}

TEST_F(PrintLogTest, EntryAfterClearLandsInANewLog) {
    Write(R"({"n":"before"})");
    std::wstring path;
    ASSERT_TRUE(BuildLogDatabasePath(kIdentity, path));
    SQLiteHelper* const registered = GetLogDatabase(path.c_str());
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(korvex::ClearLabelLog(kIdentity), L"");
    EXPECT_FALSE(fs::exists(LogFile()));
    EXPECT_TRUE(fs::is_empty(Logs()));

    // The database object of this log stays registered through the clear, and its table
    // comes back with the next entry.
    EXPECT_EQ(GetLogDatabase(path.c_str()), registered);
    Write(R"({"n":"after"})");
    EXPECT_EQ(Shell(LogFile(), "select FID, FData from b_LogDetail;"), "1|{\"n\":\"after\"}\n");
    PrintLogArray entries;
    ASSERT_EQ(korvex::QueryLabelLog(kIdentity, std::time(nullptr), std::time(nullptr), entries), L"");
    EXPECT_EQ(DataOf(entries), std::vector<std::string>{R"({"n":"after"})"});
}

TEST_F(PrintLogTest, ClearOfMissingLogFails) {
    EXPECT_EQ(korvex::ClearLabelLog(kIdentity), message::kFailed);
    EXPECT_TRUE(fs::is_empty(Logs()));
}

TEST_F(PrintLogTest, QueryOfUnprintedLabelMakesEmptyLog) {
    PrintLogArray entries;
    EXPECT_EQ(korvex::QueryLabelLog(kIdentity, std::time(nullptr), std::time(nullptr), entries), L"");
    EXPECT_TRUE(entries.Empty());
    EXPECT_EQ(Shell(LogFile(), "select count(*) from b_LogDetail;"), "0\n");
}

TEST_F(PrintLogTest, FileThatIsNoDatabaseIsReportedAndLeftAsItIs) {
    fs::create_directories(Logs());
    const std::string bytes = std::string(700, 'z') + " not a database";
    testsupport::WriteFile(LogFile(), bytes);

    std::wstring error;
    EXPECT_FALSE(korvex::WriteLogEntry(kIdentity, R"({"n":"x"})", error));
    EXPECT_NE(error.find(L"not a database"), std::wstring::npos) << korvex::WideToUtf8(error);

    PrintLogArray entries;
    entries.Add(std::make_unique<korvex::PrintLogEntry>(korvex::PrintLogEntry{1, L"", L"t", L"shown before"}));
    EXPECT_EQ(korvex::QueryLabelLog(kIdentity, std::time(nullptr), std::time(nullptr), entries), message::kFailed);
    EXPECT_EQ(DataOf(entries), std::vector<std::string>{"shown before"});
    EXPECT_EQ(korvex::ClearLabelLog(kIdentity), message::kFailed);

    EXPECT_EQ(testsupport::ReadFile(LogFile()), bytes);
    EXPECT_EQ(TreeOf(Logs()), std::set<std::string>{LogFile().string()});
}

TEST_F(PrintLogTest, LogsFolderThatIsAFileFails) {
    fs::create_directories(Logs().parent_path());
    testsupport::WriteFile(Logs(), "a file");
    std::wstring error;
    EXPECT_FALSE(korvex::WriteLogEntry(kIdentity, R"({"n":"x"})", error));
    EXPECT_EQ(error, message::kFailed);
    PrintLogArray entries;
    EXPECT_EQ(korvex::QueryLabelLog(kIdentity, std::time(nullptr), std::time(nullptr), entries), message::kFailed);
    EXPECT_EQ(testsupport::ReadFile(Logs()), "a file");
}

TEST_F(PrintLogTest, EmptyTextIsNotLogged) {
    std::wstring error;
    EXPECT_FALSE(korvex::WriteLogEntry(kIdentity, "", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Shell(LogFile(), "select count(*) from b_LogDetail;"), "0\n");
}

// The sheets of one step of a print run: one row each in print order, empty texts left out;
// a step of nothing but empty texts writes nothing and says so.
TEST_F(PrintLogTest, StepOfSheetsIsWrittenTogether) {
    std::wstring error;
    ASSERT_TRUE(korvex::WriteLogEntries(kIdentity, {R"({"n":"1"})", "", R"({"n":"2"})", R"({"n":"3"})"}, error))
        << korvex::WideToUtf8(error);
    EXPECT_EQ(Shell(LogFile(), "select FID, FData from b_LogDetail order by FID;"),
              "1|{\"n\":\"1\"}\n2|{\"n\":\"2\"}\n3|{\"n\":\"3\"}\n");
    EXPECT_EQ(Shell(LogFile(), "select count(distinct FTime) from b_LogDetail;"), "1\n");
    EXPECT_EQ(Shell(LogFile(), "PRAGMA journal_mode;"), "wal\n");
    EXPECT_FALSE(korvex::WriteLogEntries(kIdentity, {"", ""}, error));
    EXPECT_FALSE(korvex::WriteLogEntries(kIdentity, {}, error));
    EXPECT_EQ(Shell(LogFile(), "select count(*) from b_LogDetail;"), "3\n");
}

// A print run's writer keeps its connection between writes; each write is in the file once
// it returns, and it follows the log through a clear, a log made anew by another writer
// meanwhile, and a logs folder that went or became a file.
TEST_F(PrintLogTest, OpenWriterFollowsTheLogThroughAClear) {
    korvex::PrintLogWriter writer(kIdentity);
    std::wstring error;
    auto write = [&](const std::string& data) { return writer.Write({data}, error); };
    const std::string rows = "select FData from b_LogDetail order by FID;";

    ASSERT_TRUE(write("1")) << korvex::WideToUtf8(error);
    ASSERT_TRUE(write("2")) << korvex::WideToUtf8(error);
    EXPECT_EQ(Shell(LogFile(), rows), "1\n2\n") << "committed while the writer stays open";

    ASSERT_EQ(korvex::ClearLabelLog(kIdentity), L"");
    ASSERT_TRUE(write("3")) << korvex::WideToUtf8(error);
    EXPECT_EQ(Shell(LogFile(), rows), "3\n");

    // Cleared, and made anew by another writer before the next write.
    ASSERT_EQ(korvex::ClearLabelLog(kIdentity), L"");
    Write("other");
    ASSERT_TRUE(write("4")) << korvex::WideToUtf8(error);
    EXPECT_EQ(Shell(LogFile(), rows), "other\n4\n");

    fs::remove_all(Logs());
    ASSERT_TRUE(write("5")) << korvex::WideToUtf8(error);
    EXPECT_EQ(Shell(LogFile(), rows), "5\n");

    fs::remove_all(Logs());
    testsupport::WriteFile(Logs(), "a file");
    EXPECT_FALSE(write("6"));
    EXPECT_EQ(error, message::kFailed);
    fs::remove(Logs());
    ASSERT_TRUE(write("7")) << korvex::WideToUtf8(error);
    EXPECT_EQ(Shell(LogFile(), rows), "7\n");
}

TEST_F(PrintLogTest, TwoProcessesWritingOneLogLoseNothing) {
    auto writer = [this](const std::string& tag) {
        testsupport::RunOptions options;
        options.environment["ZVKLOCAL_HOME"] = root.path().string();
        return testsupport::RunProgram({ZVK_PRINTLOG_WRITER, korvex::WideToUtf8(kIdentity), "200", tag}, options);
    };
    auto first = std::async(std::launch::async, writer, "a");
    auto second = std::async(std::launch::async, writer, "b");
    const testsupport::RunResult a = first.get();
    const testsupport::RunResult b = second.get();
    EXPECT_TRUE(a.Succeeded()) << a.Describe();
    EXPECT_TRUE(b.Succeeded()) << b.Describe();
    EXPECT_EQ(Shell(LogFile(), "select count(*), count(distinct FData) from b_LogDetail;"), "400|400\n");
    EXPECT_EQ(Shell(LogFile(), "PRAGMA journal_mode;"), "wal\n");
}

// A query lists whole local calendar days: from the first second of the start day up to,
// not including, the midnight after the end day, also on days of 23 or 25 hours.
TEST_F(PrintLogTest, QueryBoundsFollowLocalDaysAcrossDaylightSaving) {
    // Local times in each zone: the last second before the start day, the first second of
    // the start day, the last second of the end day and the first second after it. The
    // query runs from the start day to the end day.
    const struct {
        const char* zone;
        const char* previous;
        const char* first;
        const char* last;
        const char* next;
    } cases[] = {
        {"Asia/Shanghai", "2026-03-28 23:59:59", "2026-03-29 00:00:00", "2026-03-29 23:59:59", "2026-03-30 00:00:00"},
        {"Asia/Shanghai", "2026-10-23 23:59:59", "2026-10-24 00:00:00", "2026-10-26 23:59:59", "2026-10-27 00:00:00"},
        // Spring: the day before the switch, the day of 23 hours, the day after.
        {"Europe/Berlin", "2026-03-27 23:59:59", "2026-03-28 00:00:00", "2026-03-28 23:59:59", "2026-03-29 00:00:00"},
        {"Europe/Berlin", "2026-03-28 23:59:59", "2026-03-29 00:00:00", "2026-03-29 23:59:59", "2026-03-30 00:00:00"},
        {"Europe/Berlin", "2026-03-29 23:59:59", "2026-03-30 00:00:00", "2026-03-30 23:59:59", "2026-03-31 00:00:00"},
        // Autumn: the day of 25 hours between its neighbours.
        {"Europe/Berlin", "2026-10-23 23:59:59", "2026-10-24 00:00:00", "2026-10-24 23:59:59", "2026-10-25 00:00:00"},
        {"Europe/Berlin", "2026-10-24 23:59:59", "2026-10-25 00:00:00", "2026-10-25 23:59:59", "2026-10-26 00:00:00"},
        {"Europe/Berlin", "2026-10-25 23:59:59", "2026-10-26 00:00:00", "2026-10-26 23:59:59", "2026-10-27 00:00:00"},
        {"Europe/Berlin", "2026-03-27 23:59:59", "2026-03-28 00:00:00", "2026-10-25 23:59:59", "2026-10-26 00:00:00"},
        // Summer time that starts at midnight: that day begins at 01:00.
        {"America/Santiago", "2026-09-04 23:59:59", "2026-09-05 00:00:00", "2026-09-05 23:59:59",
         "2026-09-06 01:00:00"},
        {"America/Santiago", "2026-09-05 23:59:59", "2026-09-06 01:00:00", "2026-09-06 23:59:59",
         "2026-09-07 00:00:00"},
    };
    PrintLogArray entries;
    ASSERT_EQ(korvex::QueryLabelLog(kIdentity, std::time(nullptr), std::time(nullptr), entries), L"");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.first + " to " + c.last);
        const std::string zone = c.zone;
        const std::int64_t next = LocalSeconds(zone, c.next);
        Shell(LogFile(), "delete from b_LogDetail; insert into b_LogDetail (FTime,FTimeStr,FData) values (" +
                             std::to_string(LocalSeconds(zone, c.previous)) + ",'','previous'),(" +
                             std::to_string(LocalSeconds(zone, c.first)) + ",'','first'),(" +
                             std::to_string(LocalSeconds(zone, c.last)) + ",'','last'),(" + std::to_string(next) +
                             ",'','next');");

        testsupport::ScopedEnv tz("TZ", zone);
        // The date pickers hand over some instant of each day: here noon.
        const std::time_t start = LocalSeconds(zone, std::string(c.first).substr(0, 10) + " 12:00:00");
        const std::time_t end = LocalSeconds(zone, std::string(c.last).substr(0, 10) + " 12:00:00");
        ASSERT_EQ(korvex::QueryLabelLog(kIdentity, start, end, entries), L"");
        EXPECT_EQ(DataOf(entries), (std::vector<std::string>{"first", "last"}));
        // Start on the day after the end day.
        EXPECT_EQ(korvex::QueryLabelLog(kIdentity, next, end, entries), message::kStartAfterEnd);
    }
    tzset();
}

} // namespace
