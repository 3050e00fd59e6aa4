// The print run with a scripted engine: a host that queues the worker's task, the posted
// results and the pauses, so each step is taken by the test; and a run of 100,000 pages on
// a real worker thread with an event loop of the test's.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "designer/printing/preview/PreviewMessages.h"
#include "designer/printing/preview/PrintRun.h"
#include "designer/printing/preview/PrintWorker.h"
#include "designer/printing/preview/testing/UiLoop.h"

using namespace korvex;

namespace {

class ScriptedEngine : public PreviewEngine {
public:
    PrintOutcome PrintToFile(const std::wstring&, const std::string&) override { return {}; }
    PrintOutcome Load(const std::vector<char>&) override { return {}; }
    PrintOutcome Print(const ResolvedPrintTarget&, int useDefault, const std::string& text) override {
        const int call = static_cast<int>(texts.size());
        texts.push_back(text);
        useDefaults.push_back(useDefault);
        if (duringCall) duringCall(call);
        auto failure = failures.find(call);
        return failure == failures.end() ? PrintOutcome{} : failure->second;
    }
    std::map<int, PrintOutcome> failures; // by call number
    std::function<void(int call)> duringCall;
    std::vector<std::string> texts;
    std::vector<int> useDefaults;
};

struct Changed {
    int64_t first, last;
    friend bool operator==(const Changed&, const Changed&) = default;
};

class QueueHost : public PrintRunHost {
public:
    void RunAway(std::function<void()> work) override { away.push_back(std::move(work)); }
    void Post(std::function<void()> fn) override { posted.push_back(std::move(fn)); }
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override {
        pauses.push_back(delay);
        timers.push_back(std::move(fn));
    }
    void ShowStatus(const std::wstring& text) override { status = text; }
    void PagesChanged(int64_t first, int64_t last) override { changed.push_back({first, last}); }
    bool WriteLog(const std::vector<std::string>& texts) override {
        const bool fails = failingWrites.count(static_cast<int>(logSteps.size())) > 0;
        logSteps.push_back(texts.size());
        if (!fails) log.insert(log.end(), texts.begin(), texts.end());
        return !fails;
    }
    void RunEnded(const PrintRunSummary& s) override {
        summary = s;
        ++ended;
    }

    static bool TakeOne(std::deque<std::function<void()>>& queue) {
        if (queue.empty()) return false;
        auto step = std::move(queue.front());
        queue.pop_front();
        step();
        return true;
    }
    // Takes every queued step until nothing is left: work, then results, then timers.
    void Drain() {
        while (TakeOne(away) || TakeOne(posted) || TakeOne(timers)) {
        }
    }

    std::deque<std::function<void()>> away, posted, timers;
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<Changed> changed;
    std::vector<std::string> log;
    std::vector<size_t> logSteps;
    std::set<int> failingWrites; // log writes that fail, by number
    std::wstring status;
    PrintRunSummary summary;
    int ended = 0;
};

SheetIndex Sheets(int n) {
    std::string data = "[";
    for (int i = 0; i < n; ++i) data += (i ? ",{\"n\":\"" : "{\"n\":\"") + std::to_string(i) + "\"}";
    return SplitPrintData(data + "]", 1, 1).sheets;
}

ResolvedPrintTarget Network() {
    ResolvedPrintTarget t;
    t.kind = PrintTargetKind::Network;
    t.name = L"NET1";
    t.address = L"127.0.0.1";
    t.port = 9100;
    return t;
}

PrintRunOptions Options(int copies, int pauseSeconds, bool useDefault = false) {
    PrintRunOptions options;
    options.copies = copies;
    options.pauseSeconds = pauseSeconds;
    options.useDefault = useDefault;
    options.frame = std::chrono::milliseconds(0);
    options.logEvery = std::chrono::milliseconds(0); // each page logged once it printed
    return options;
}

} // namespace

TEST(PrintRun, FailedPagesOnlyAreSentAgain) {
    for (int pause : {0, 3}) {
        SCOPED_TRACE(pause);
        QueueHost host;
        ScriptedEngine engine;
        engine.failures[3] = {-85, L"connect failed"};
        SheetIndex rows = Sheets(3);
        PrintRun run(host, engine, rows, Network(), Options(2, pause));
        run.Start();
        EXPECT_TRUE(run.Active());
        EXPECT_EQ(host.status, preview_message::kPrintStarted);
        host.Drain();

        EXPECT_FALSE(run.Active());
        ASSERT_EQ(engine.texts.size(), 6u);
        // Copies of a sheet are neighbours: pages 0 and 1 carry sheet 0.
        EXPECT_EQ(engine.texts[0], rows.SheetText(0));
        EXPECT_EQ(engine.texts[1], rows.SheetText(0));
        EXPECT_EQ(engine.texts[5], rows.SheetText(2));
        EXPECT_EQ(PageStatus(rows, 2, 3)->code, kPageFailed);
        EXPECT_EQ(PageStatus(rows, 2, 3)->text, L"connect failed");
        EXPECT_EQ(PageStatus(rows, 2, 5)->code, kPagePrinted);
        // Only printed pages are logged, in order.
        ASSERT_EQ(host.log.size(), 5u);
        EXPECT_EQ(host.log[3], rows.SheetText(2));
        // A pause after every page but the last, failed ones included.
        EXPECT_EQ(host.pauses, std::vector<std::chrono::milliseconds>(pause ? 5 : 0, std::chrono::seconds(pause)));
        EXPECT_TRUE(host.summary.finished);
        EXPECT_EQ(host.status, L"打印完成！总计：6 成功：5 失败：1");

        engine.failures.clear();
        run.Start();
        host.Drain();
        ASSERT_EQ(engine.texts.size(), 7u);
        EXPECT_EQ(engine.texts[6], rows.SheetText(1));
        EXPECT_EQ(PageStatus(rows, 2, 3)->code, kPagePrinted);
        EXPECT_EQ(host.status, L"打印完成！总计：6 成功：6 失败：0");
        EXPECT_EQ(host.log.size(), 6u);

        // Nothing left to print: the run finishes without a call.
        run.Start();
        host.Drain();
        EXPECT_EQ(engine.texts.size(), 7u);
        EXPECT_EQ(host.status, L"打印完成！总计：6 成功：6 失败：0");
    }
}

// Without a pause one task prints every page; on a fast device the batch is logged in one
// step at the task's end and comes back in one step: one log write and one repaint, the
// log written before the statuses.
TEST(PrintRun, WithoutAPauseOneTaskPrintsTheBatchAndLogsItInOneStep) {
    SheetIndex rows = Sheets(50);
    // At the log write none of the batch shows as printed yet.
    struct OrderHost : QueueHost {
        SheetIndex* rows = nullptr;
        int shownWhenLogged = -1;
        bool WriteLog(const std::vector<std::string>& texts) override {
            shownWhenLogged = 0;
            for (int64_t page = 0; page < 100; ++page) shownWhenLogged += PageStatus(*rows, 2, page).has_value();
            return QueueHost::WriteLog(texts);
        }
    } host;
    host.rows = &rows;
    ScriptedEngine engine;
    PrintRunOptions options = Options(2, 0);
    options.logEvery = std::chrono::hours(1);
    PrintRun run(host, engine, rows, Network(), options);
    run.Start();
    ASSERT_EQ(host.away.size(), 1u);
    host.Drain();
    EXPECT_EQ(engine.texts.size(), 100u);
    EXPECT_EQ(host.logSteps, std::vector<size_t>{100});
    EXPECT_EQ(host.shownWhenLogged, 0);
    EXPECT_EQ(host.changed, (std::vector<Changed>{{0, 99}}));
    EXPECT_EQ(PageStatus(rows, 2, 99)->code, kPagePrinted);
    EXPECT_TRUE(host.pauses.empty());
    EXPECT_EQ(host.status, L"打印完成！总计：100 成功：100 失败：0");
}

// Results reach the window at most once a frame: a second batch within the frame waits for
// the frame's end, and whatever arrived meanwhile comes with it.
TEST(PrintRun, ResultsComeAtMostOnceAFrame) {
    QueueHost host;
    ScriptedEngine engine;
    SheetIndex rows = Sheets(10);
    PrintRunOptions options = Options(1, 0);
    options.frame = std::chrono::hours(1);
    PrintRun run(host, engine, rows, Network(), options);
    // The window takes its results while pages 2 and 5 print.
    engine.duringCall = [&](int call) {
        if (call == 2 || call == 5) QueueHost::TakeOne(host.posted);
    };
    run.Start();
    QueueHost::TakeOne(host.away);
    EXPECT_EQ(host.changed, (std::vector<Changed>{{0, 1}})) << "the first batch at once";
    ASSERT_EQ(host.pauses.size(), 1u) << "the second waits for the frame";
    EXPECT_GT(host.pauses[0], std::chrono::minutes(59));
    EXPECT_TRUE(host.posted.empty()) << "nothing more is posted while a batch waits";
    EXPECT_TRUE(run.Active());
    EXPECT_EQ(host.log.size(), 10u) << "the log does not wait for the window";
    host.Drain();
    EXPECT_EQ(host.changed, (std::vector<Changed>{{0, 1}, {2, 9}}));
    EXPECT_FALSE(run.Active());
    EXPECT_EQ(host.status, L"打印完成！总计：10 成功：10 失败：0");
}

// The task logs what it printed by its own clock, whatever the window does meanwhile: at the
// first page that ends 100 ms or more after the last write, and at the task's end. A slow
// device gets each page logged before the next is sent.
TEST(PrintRun, PagesAreLoggedByTheClockWhileThePrintGoesOn) {
    using std::chrono::milliseconds;
    const struct {
        const char* what;
        int pause;
        milliseconds callTakes;
        std::vector<size_t> steps;
    } cases[] = {
        {"30 ms a page", 0, milliseconds(30), {4, 4, 2}},
        {"a page at once", 0, milliseconds(0), {10}},
        {"250 ms a page", 0, milliseconds(250), std::vector<size_t>(10, 1)},
        {"a pause between pages", 1, milliseconds(0), std::vector<size_t>(10, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QueueHost host;
        ScriptedEngine engine;
        SheetIndex rows = Sheets(10);
        std::chrono::steady_clock::time_point now{};
        engine.duringCall = [&](int) { now += c.callTakes; };
        PrintRunOptions options = Options(1, c.pause);
        options.logEvery = milliseconds(100);
        options.clock = [&] { return now; };
        PrintRun run(host, engine, rows, Network(), options);
        run.Start();
        if (c.pause == 0) {
            QueueHost::TakeOne(host.away);
            EXPECT_EQ(host.logSteps, c.steps) << "written by the task itself";
            EXPECT_TRUE(host.changed.empty()) << "no page shows before the window takes the results";
        }
        host.Drain();
        EXPECT_EQ(host.logSteps, c.steps);
        EXPECT_EQ(host.log.size(), 10u);
        EXPECT_EQ(host.log.back(), rows.SheetText(9));
        EXPECT_EQ(host.status, L"打印完成！总计：10 成功：10 失败：0");
    }
}

// Printing goes on when the log cannot be written; the status line says, during the run and
// after it, how many printed labels are missing from the log. Failed pages are not counted.
TEST(PrintRun, LabelsMissingFromTheLogAreCountedAndTold) {
    const struct {
        const char* what;
        std::set<int> failingWrites;
        std::set<int> failingPages;
        int stopAtPage; // -1: no stop
        const wchar_t* status;
        int64_t unlogged;
    } cases[] = {
        {"the log takes everything", {}, {}, -1, L"打印完成！总计：4 成功：4 失败：0", 0},
        {"no write succeeds",
         {0, 1, 2, 3},
         {},
         -1,
         L"打印完成！总计：4 成功：4 失败：0\n打印日志写入失败！未记录：4 张标签",
         4},
        {"the second write fails",
         {1},
         {2},
         -1,
         L"打印完成！总计：4 成功：3 失败：1\n打印日志写入失败！未记录：1 张标签",
         1},
        {"stopped", {0, 1, 2, 3}, {}, 1, L"打印已停止！\n打印日志写入失败！未记录：2 张标签", 2},
    };
    for (int pause : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", pause " << pause);
            QueueHost host;
            host.failingWrites = c.failingWrites;
            ScriptedEngine engine;
            for (int page : c.failingPages) engine.failures[page] = {-85, L"connect failed"};
            SheetIndex rows = Sheets(4);
            PrintRun run(host, engine, rows, Network(), Options(1, pause));
            engine.duringCall = [&](int call) {
                if (call == c.stopAtPage) run.Stop();
            };
            run.Start();
            host.Drain();
            EXPECT_EQ(host.status, c.status);
            EXPECT_EQ(host.summary.unlogged, c.unlogged);
            EXPECT_EQ(host.log.size() + static_cast<size_t>(c.unlogged), engine.texts.size() - c.failingPages.size());
            // Printed pages show as printed, logged or not.
            EXPECT_EQ(PageStatus(rows, 1, 0)->code, kPagePrinted);
        }
    }
    // While the run goes on, the status says so as soon as a write has failed.
    QueueHost host;
    host.failingWrites = {0};
    ScriptedEngine engine;
    SheetIndex rows = Sheets(3);
    PrintRun run(host, engine, rows, Network(), Options(1, 1));
    run.Start();
    QueueHost::TakeOne(host.away);
    QueueHost::TakeOne(host.posted);
    EXPECT_EQ(host.status, L"打印线程已启动\n打印日志写入失败！未记录：1 张标签");
    QueueHost::TakeOne(host.timers);
    EXPECT_EQ(host.status, L"打印线程已启动\n打印日志写入失败！未记录：1 张标签") << "after the pause";
    host.Drain();
    EXPECT_EQ(host.status, L"打印完成！总计：3 成功：3 失败：0\n打印日志写入失败！未记录：1 张标签");
    // The next run counts its own.
    run.Start();
    host.Drain();
    EXPECT_EQ(host.status, L"打印完成！总计：3 成功：3 失败：0");
}

TEST(PrintRun, UseDefaultReachesTheEngine) {
    for (bool useDefault : {false, true}) {
        QueueHost host;
        ScriptedEngine engine;
        SheetIndex rows = Sheets(2);
        PrintRun run(host, engine, rows, Network(), Options(1, 0, useDefault));
        run.Start();
        host.Drain();
        EXPECT_EQ(engine.useDefaults, std::vector<int>(2, useDefault ? 1 : 0));
    }
}

TEST(PrintRun, TargetsThatCannotPrintSendNothing) {
    const struct {
        PrintTargetKind kind;
        const wchar_t* status;
    } cases[] = {
        {PrintTargetKind::Unknown, preview_message::kUnknownTarget},
        {PrintTargetKind::None, preview_message::kNoTarget},
    };
    for (const auto& c : cases) {
        QueueHost host;
        ScriptedEngine engine;
        SheetIndex rows = Sheets(2);
        ResolvedPrintTarget target;
        target.kind = c.kind;
        PrintRun run(host, engine, rows, target, {});
        run.Start();
        host.Drain();
        EXPECT_TRUE(engine.texts.empty());
        EXPECT_EQ(host.status, c.status);
        EXPECT_FALSE(host.summary.finished); // not reported as finished, so no auto-close
        EXPECT_FALSE(run.Active());
    }
}

TEST(PrintRun, StopEndsAfterTheCallUnderWayOrAtOnceInAPause) {
    QueueHost host;
    ScriptedEngine engine;
    SheetIndex rows = Sheets(4);
    PrintRun run(host, engine, rows, Network(), Options(1, 1));
    // Stopped while the first call is under way: the run waits for it.
    engine.duringCall = [&](int call) {
        if (call == 0) {
            run.Stop();
            EXPECT_TRUE(run.Active());
        }
    };
    run.Start();
    host.Drain();
    engine.duringCall = nullptr;
    EXPECT_FALSE(run.Active());
    EXPECT_EQ(engine.texts.size(), 1u);
    EXPECT_EQ(PageStatus(rows, 1, 0)->code, kPagePrinted);
    EXPECT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.status, preview_message::kPrintStopped);
    EXPECT_FALSE(host.summary.finished);

    // Stopped in the pause after page 1: ends at once; the queued pause does nothing, also
    // after the next run has started.
    run.Start();
    QueueHost::TakeOne(host.away);
    QueueHost::TakeOne(host.posted);
    ASSERT_EQ(host.timers.size(), 1u);
    run.Stop();
    EXPECT_FALSE(run.Active());
    run.Start();
    host.Drain();
    EXPECT_EQ(engine.texts.size(), 4u); // pages 1, 2 and 3, each once
    EXPECT_EQ(host.status, L"打印完成！总计：4 成功：4 失败：0");

    // Without a pause: a stop during page 6 of a batch ends it after that page.
    SheetIndex many = Sheets(20);
    QueueHost batchHost;
    ScriptedEngine batchEngine;
    PrintRun batch(batchHost, batchEngine, many, Network(), Options(1, 0));
    batchEngine.duringCall = [&](int call) {
        if (call == 5) batch.Stop();
    };
    batch.Start();
    batchHost.Drain();
    EXPECT_EQ(batchEngine.texts.size(), 6u);
    EXPECT_EQ(batchHost.log.size(), 6u);
    EXPECT_EQ(PageStatus(many, 1, 5)->code, kPagePrinted);
    EXPECT_FALSE(PageStatus(many, 1, 6));
    EXPECT_EQ(batchHost.status, preview_message::kPrintStopped);
}

TEST(PrintRun, StepsAfterTheRunIsGoneDoNothing) {
    QueueHost host;
    ScriptedEngine engine;
    SheetIndex rows = Sheets(2);
    {
        PrintRun run(host, engine, rows, Network(), Options(1, 0));
        run.Start();
    }
    host.Drain();
    EXPECT_TRUE(engine.texts.empty()) << "the task sees the stop before its first page";
    EXPECT_EQ(host.ended, 0);
    EXPECT_FALSE(PageStatus(rows, 1, 0));
}

TEST(PrintRun, PagesToPrintLeaveOutThePrintedOnes) {
    SheetIndex rows = Sheets(3);
    using Ranges = std::vector<PrintRun::PageRange>;
    EXPECT_EQ(PrintRun::PagesToPrint(rows, 1000), (Ranges{{0, 3000}}));
    rows.SetStatus(0, 0, kPagePrinted, L"");
    rows.SetStatus(0, 1, kPageFailed, L"x");
    rows.SetStatus(1, 999, kPagePrinted, L"");
    rows.SetStatus(2, 2000, kPagePrinted, L""); // a copy the count no longer has
    EXPECT_EQ(PrintRun::PagesToPrint(rows, 1000), (Ranges{{1, 1999}, {2000, 3000}}));
    EXPECT_TRUE(PrintRun::PagesToPrint(SheetIndex(), 3).empty());
}

namespace {

// What the kernel says of this process: its threads and its memory mappings.
struct ProcessFigures {
    int threads = 0;
    int mappings = 0;
    static ProcessFigures Now() {
        ProcessFigures f;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("Threads:", 0) == 0) f.threads = std::stoi(line.substr(8));
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) ++f.mappings;
        return f;
    }
};

// A window's side on a real worker thread: results and pauses through the test's loop.
class ThreadHost : public PrintRunHost {
public:
    ~ThreadHost() override { worker.Shutdown({}); }
    void RunAway(std::function<void()> work) override { worker.Run(std::move(work)); }
    void Post(std::function<void()> fn) override { loop.Post(std::move(fn)); }
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override {
        loop.After(delay, std::move(fn));
    }
    void ShowStatus(const std::wstring& text) override { status = text; }
    void PagesChanged(int64_t, int64_t) override { ++repaints; }
    bool WriteLog(const std::vector<std::string>& texts) override {
        logged += texts.size();
        return true;
    }
    void RunEnded(const PrintRunSummary& s) override { summary = s; }
    previewtest::UiLoop loop;
    PrintWorker worker;
    std::wstring status;
    size_t logged = 0;
    int repaints = 0;
    PrintRunSummary summary;
};

} // namespace

// A long batch without a pause keeps one worker thread for the whole run, and the mappings
// of the process (thread stacks among them) stay where they were.
TEST(PrintRun, HundredThousandPagesKeepOneWorkerThreadAndFlatMappings) {
    constexpr int kPages = 100000;
    ThreadHost host;
    class CountingEngine : public PreviewEngine {
    public:
        PrintOutcome PrintToFile(const std::wstring&, const std::string&) override { return {}; }
        PrintOutcome Load(const std::vector<char>&) override { return {}; }
        PrintOutcome Print(const ResolvedPrintTarget&, int, const std::string&) override {
            if (++calls % 5000 == 0) {
                const ProcessFigures now = ProcessFigures::Now();
                maxThreads = std::max(maxThreads.load(), now.threads);
                maxMappings = std::max(maxMappings.load(), now.mappings);
            }
            return {};
        }
        std::atomic<int> calls{0}, maxThreads{0}, maxMappings{0};
    } engine;
    SheetIndex rows = Sheets(kPages);
    const ProcessFigures before = ProcessFigures::Now();
    PrintRunOptions options;
    options.frame = std::chrono::milliseconds(16);
    PrintRun run(host, engine, rows, Network(), options);
    run.Start();
    ASSERT_TRUE(host.loop.TurnUntil([&] { return !run.Active(); }, std::chrono::minutes(5)));
    EXPECT_EQ(engine.calls.load(), kPages);
    EXPECT_EQ(host.logged, size_t(kPages));
    EXPECT_EQ(host.status, L"打印完成！总计：100000 成功：100000 失败：0");
    EXPECT_LE(engine.maxThreads.load(), before.threads + 1) << "one worker beside the test's thread";
    // The statuses of 100,000 pages take some memory; thread stacks would add two mappings
    // each.
    EXPECT_LT(engine.maxMappings.load(), before.mappings + 100);
    RecordProperty("threads_before", before.threads);
    RecordProperty("threads_most", engine.maxThreads.load());
    RecordProperty("mappings_before", before.mappings);
    RecordProperty("mappings_most", engine.maxMappings.load());
    RecordProperty("repaints", host.repaints);
}
