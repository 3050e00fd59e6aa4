// The print log dialog's content on real log databases in the test's data folder: the
// query's refusals, both orders, times in the locale's format, a reprint that leaves out
// what does not parse and keeps the list's order, clearing with its question.

#include <gtest/gtest.h>

#include <json/json.h>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/log/SQLiteHelper.h"
#include "designer/printing/preview/PrintJob.h"
#include "designer/printing/preview/PrintLogForm.h"
#include "testsupport/Subprocess.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using dialogstest::MessageEvent;

namespace {

// Tests of one binary share a data folder and run at once: each has a label of its own.
std::filesystem::path SaveLabel(const testsupport::TempDir& dir, const wchar_t* guid) {
    // A page with only an identity and no elements. The file name is fixed, and each Rig saves it
    // in its own folder.
    DPaper page;
    page.width = 4000;
    page.height = 3000;
    page.labelGuid = guid;
    const auto path = dir / "发货.qzf";
    EXPECT_TRUE(SaveLabelFile(PathToWide(path), page, ElementMap{}));
    return path;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rig {
    // The callback copies each job, since the form's job lives only for the call.
    explicit Rig(const wchar_t* guid) : guid(guid), form(feedback, [this](PrintJob& job) { jobs.push_back(job); }) {
        ClearLabelLog(guid); // an earlier run's entries
        std::wstring error;
        // Three entries; the middle one is not JSON, so a reprint must leave it out.
        for (const char* data : {"{\"n\" : \"1\"}", "not json", "{\"n\" : \"3\"}"})
            EXPECT_TRUE(WriteLogEntry(guid, data, error)) << std::string(error.begin(), error.end());
        label = SaveLabel(dir, guid);
    }
    const wchar_t* guid;
    testsupport::TempDir dir;
    dialogstest::FeedbackRecorder feedback;
    std::vector<PrintJob> jobs;
    PrintLogForm form;
    std::filesystem::path label;
    // Taken after the entries were written. A query from now to now finds them because the log is
    // queried by whole days.
    const std::time_t now = std::time(nullptr);
};

} // namespace

TEST(PrintLogForm, QueryRefusalsAndBothOrders) {
    Rig rig(L"1A2B3C4D-5E6F-4A0B-8C9D-0E1F2A3B4C51");
    rig.form.Query(std::nullopt, rig.now, rig.now);
    rig.form.Query(rig.dir / "missing.qzf", rig.now, rig.now);
    // The third refusal comes from the log query itself, as its start is a day after its end. None
    // of the queries succeeded, so no rows are listed.
    rig.form.Query(rig.label, rig.now + 86400, rig.now);
    EXPECT_EQ(rig.feedback.events, (std::vector{MessageEvent(L"请选择一张标签！"), MessageEvent(L"标签文件不存在！"),
                                                MessageEvent(L"开始日期不能大于截止日期！")}));
    EXPECT_TRUE(rig.form.Rows().empty());

    rig.form.Query(rig.label, rig.now, rig.now);
    const auto rows = rig.form.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].second, L"{\"n\" : \"1\"}");
    EXPECT_EQ(rows[2].second, L"{\"n\" : \"3\"}");
    // The order starts as ascending, so asking for it again changes nothing.
    EXPECT_FALSE(rig.form.SetOrder(LogOrder::Ascending));
    EXPECT_TRUE(rig.form.SetOrder(LogOrder::Descending));
    EXPECT_EQ(rig.form.Rows()[0].second, L"{\"n\" : \"3\"}");
}

// The time column against date(1) in a Chinese locale east of Greenwich: local time, in
// the locale's format, also for an entry written shortly after local midnight.
TEST(PrintLogForm, TimesShowAsLocalTimeInTheLocalesFormat) {
    testsupport::TempDir locales;
    const testsupport::RunResult built =
        testsupport::RunProgram({"localedef", "-i", "zh_CN", "-f", "UTF-8", (locales.path() / "zh_CN.UTF-8").string()});
    // Without a buildable zh_CN locale there is no reference to compare against, so the test
    // reports the reference as missing.
    if (!built.Succeeded()) ZVK_ORACLE_MISSING("cannot build a zh_CN locale with localedef: " + built.Describe());
    testsupport::ScopedEnv path("LOCPATH", locales.path().string());
    // TZ takes effect for localtime_r only after tzset.
    testsupport::ScopedEnv zone("TZ", "Asia/Shanghai");
    tzset();
    ASSERT_NE(std::setlocale(LC_TIME, "zh_CN.UTF-8"), nullptr);
    const auto dateSays = [](std::int64_t seconds) {
        testsupport::RunOptions options;
        // date(1) runs in a child process with the same locale and TZ and serves as the reference
        // text.
        options.environment = {{"LC_ALL", "zh_CN.UTF-8"}};
        const testsupport::RunResult date =
            testsupport::RunProgram({"date", "-d", "@" + std::to_string(seconds), "+%x %X"}, options);
        EXPECT_TRUE(date.Succeeded()) << date.Describe();
        // Only date's first line is kept, without its newline.
        std::string text = date.out.substr(0, date.out.find('\n'));
        return korvex::Utf8ToWide(text);
    };
    // 2026-03-29 16:30:05 UTC is 00:30:05 on the 30th in Shanghai.
    for (const std::int64_t seconds : {std::int64_t{0}, std::int64_t{1774801805}, std::int64_t{4102444799}}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(LocalTimeText(seconds), dateSays(seconds));
    }
    EXPECT_EQ(LocalTimeText(1774801805), L"2026年03月30日 00时30分05秒");

    Rig rig(L"1A2B3C4D-5E6F-4A0B-8C9D-0E1F2A3B4C54");
    rig.form.Query(rig.label, rig.now, rig.now);
    PrintLogArray stored;
    ASSERT_EQ(QueryLabelLog(rig.guid, rig.now, rig.now, stored), L"");
    const auto rows = rig.form.Rows();
    ASSERT_EQ(rows.size(), stored.Count());
    // Both are in ascending order, so row i matches stored entry i.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].first, dateSays(stored[i].time));
    // LC_TIME is reset so later tests in this binary format times in the C locale.
    std::setlocale(LC_TIME, "C");
}

TEST(PrintLogForm, ReprintTakesTheSelectedRowsInListOrder) {
    Rig rig(L"1A2B3C4D-5E6F-4A0B-8C9D-0E1F2A3B4C52");
    // No query has run yet, so no label path is remembered.
    rig.form.Reprint({0});
    EXPECT_EQ(rig.feedback.events.back(), MessageEvent(L"标签读取失败！")); // no query yet
    rig.form.Query(rig.label, rig.now, rig.now);
    rig.form.Reprint({});
    EXPECT_EQ(rig.feedback.events.back(), MessageEvent(L"请至少选中一条日志！"));
    EXPECT_TRUE(rig.jobs.empty());

    rig.form.SetOrder(LogOrder::Descending);
    // With descending order, rows 0, 1, 2 are entries "3", "not json", "1". The selection {2, 1,
    // 0} still yields "3" then "1": list order, with the non-JSON entry left out.
    rig.form.Reprint({2, 1, 0});
    ASSERT_EQ(rig.jobs.size(), 1u);
    const PrintJob& job = rig.jobs[0];
    EXPECT_EQ(job.source, 1);
    EXPECT_EQ(job.label, rig.guid);
    EXPECT_EQ(std::string(job.labelBytes.begin(), job.labelBytes.end()), ReadAll(rig.label));
    Json::Value data;
    ASSERT_TRUE(labelfile::ReadJson(job.data, data));
    ASSERT_EQ(data.size(), 2u); // "not json" left out
    EXPECT_EQ(data[0]["n"].asString(), "3");
    EXPECT_EQ(data[1]["n"].asString(), "1");
}

TEST(PrintLogForm, ClearAsksAndRemovesTheDatabase) {
    Rig rig(L"1A2B3C4D-5E6F-4A0B-8C9D-0E1F2A3B4C53");
    // Before any query the identity is empty, and clearing stops with a message.
    rig.form.Clear(); // before any query: no identity
    EXPECT_EQ(rig.feedback.events.back(), MessageEvent(L"获取标签编号失败！"));
    rig.form.Query(rig.label, rig.now, rig.now);
    std::wstring database;
    ASSERT_TRUE(BuildLogDatabasePath(rig.guid, database));
    // The first question is answered No, so the rows and the database file stay.
    rig.feedback.Answer(dialogs::kAnswerNo);
    rig.form.Clear();
    EXPECT_EQ(rig.form.Rows().size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(database));
    rig.form.Clear(); // the recorder answers Yes
    EXPECT_TRUE(rig.form.Rows().empty());
    EXPECT_FALSE(std::filesystem::exists(database));
    // A successful clear shows no message of its own, so the last event is its question.
    EXPECT_EQ(rig.feedback.events.back(), MessageEvent(L"日志清空后不可恢复，是否继续？"));
}

