// The print run with a scripted engine and a host that queues the work away from the
// user-interface thread and the pauses, so each step is taken by the test.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "designer/printing/preview/PreviewMessages.h"
#include "designer/printing/preview/PrintRun.h"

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
        auto failure = failures.find(call);
        return failure == failures.end() ? PrintOutcome{} : failure->second;
    }
    std::map<int, PrintOutcome> failures; // by call number
    std::vector<std::string> texts;
    std::vector<int> useDefaults;
};

class QueueHost : public PrintRunHost {
public:
    void RunAway(std::function<PrintOutcome()> call, std::function<void(PrintOutcome)> done) override {
        away.push_back([call, done] { done(call()); });
    }
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override {
        pauses.push_back(delay);
        timers.push_back(std::move(fn));
    }
    void ShowStatus(const std::wstring& text) override { status = text; }
    void PageChanged(int page) override { changed.push_back(page); }
    void WriteLog(const std::string& text) override { log.push_back(text); }
    void RunEnded(const PrintRunSummary& s) override {
        summary = s;
        ++ended;
    }

    // Takes every queued step until nothing is left.
    void Drain() {
        while (!away.empty() || !timers.empty()) {
            if (!away.empty()) {
                auto step = std::move(away.front());
                away.pop_front();
                step();
            } else {
                auto step = std::move(timers.front());
                timers.pop_front();
                step();
            }
        }
    }

    std::deque<std::function<void()>> away, timers;
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<int> changed;
    std::vector<std::string> log;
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

} // namespace

TEST(PrintRun, FailedPagesOnlyAreSentAgain) {
    QueueHost host;
    ScriptedEngine engine;
    engine.failures[3] = {-85, L"connect failed"};
    SheetIndex rows = Sheets(3);
    PrintRun run(host, engine, rows, Network(), {.copies = 2, .pauseSeconds = 3, .useDefault = false});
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
    EXPECT_EQ(host.log.size(), 5u); // only printed pages are logged
    EXPECT_EQ(host.pauses, std::vector<std::chrono::milliseconds>(5, std::chrono::seconds(3)));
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
}

TEST(PrintRun, UseDefaultReachesTheEngine) {
    for (bool useDefault : {false, true}) {
        QueueHost host;
        ScriptedEngine engine;
        SheetIndex rows = Sheets(2);
        PrintRun run(host, engine, rows, Network(), {.copies = 1, .pauseSeconds = 0, .useDefault = useDefault});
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
    PrintRun run(host, engine, rows, Network(), {.copies = 1, .pauseSeconds = 1});
    run.Start();
    run.Stop(); // a call is away: the run waits for it
    EXPECT_TRUE(run.Active());
    host.Drain();
    EXPECT_FALSE(run.Active());
    EXPECT_EQ(engine.texts.size(), 1u);
    EXPECT_EQ(PageStatus(rows, 1, 0)->code, kPagePrinted);
    EXPECT_EQ(host.status, preview_message::kPrintStopped);
    EXPECT_FALSE(host.summary.finished);

    // Stopped in the pause after page 1: ends at once; the queued pause does nothing, also
    // after the next run has started.
    run.Start();
    ASSERT_EQ(host.away.size(), 1u);
    auto call = std::move(host.away.front());
    host.away.pop_front();
    call();
    ASSERT_EQ(host.timers.size(), 1u);
    run.Stop();
    EXPECT_FALSE(run.Active());
    run.Start();
    host.Drain();
    EXPECT_EQ(engine.texts.size(), 4u); // pages 1, 2 and 3, each once
    EXPECT_EQ(host.status, L"打印完成！总计：4 成功：4 失败：0");
}

TEST(PrintRun, StepsAfterTheRunIsGoneDoNothing) {
    QueueHost host;
    ScriptedEngine engine;
    SheetIndex rows = Sheets(2);
    {
        PrintRun run(host, engine, rows, Network(), {});
        run.Start();
    }
    host.Drain();
    EXPECT_EQ(engine.texts.size(), 1u);
    EXPECT_EQ(host.ended, 0);
    EXPECT_FALSE(PageStatus(rows, 1, 0));
}
