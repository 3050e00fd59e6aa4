// The busy dialog without a display: the bridge from a worker to the user-interface thread,
// the worker's done flag and the timer's frame stepping and close rule on a fake clock.
// Also built with ThreadSanitizer (designer/dialogs/tsan).

#include "designer/dialogs/BusyDialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "designer/dialogs/UiThread.h"
#include "designer/dialogs/testing/FakeUiLoop.h"

namespace dialogs {
namespace {

using dialogstest::FakeUiLoop;

TEST(UiThreadBridge, RunsAtOnceOnTheUiThread) {
    FakeUiLoop loop;
    int ran = 0;
    EXPECT_EQ(RunOnUiThreadAndWait([&] { return ++ran; }), 1);
    EXPECT_EQ(loop.RunPending(), 0);
}

TEST(UiThreadBridge, WorkerCallRunsOnTheUiThreadWhileTheWorkerWaits) {
    FakeUiLoop loop;
    const std::thread::id ui = std::this_thread::get_id();
    std::optional<std::thread::id> ranOn;
    bool workerSawResult = false;
    bool rethrown = false;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        ranOn = RunOnUiThreadAndWait([] { return std::this_thread::get_id(); });
        workerSawResult = true;
        try {
            RunOnUiThreadAndWait([]() -> int { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error&) {
            rethrown = true;
        }
        finished = true;
    });
    EXPECT_TRUE(loop.RunUntil([&] { return finished.load(); }));
    worker.join();
    ASSERT_TRUE(ranOn.has_value());
    EXPECT_EQ(*ranOn, ui);
    EXPECT_TRUE(workerSawResult);
    EXPECT_TRUE(rethrown);
}

TEST(UiThreadBridge, WithoutAnInstalledLoopTheCallRunsWhereItIsMade) {
    std::thread::id ranOn;
    std::thread worker([&] { RunOnUiThreadAndWait([&] { ranOn = std::this_thread::get_id(); }); });
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(ranOn, workerId);
}

// A worker's wait for the user-interface thread ends however its call is lost: the poster
// refuses it (no application object), takes it and drops it unrun, or queues it in a loop
// that then ends without turning again.
TEST(UiThreadBridge, AWaitEndsWhenNothingWillRunTheCall) {
    struct Kept {
        std::mutex lock;
        std::vector<std::function<void()>> calls;
        size_t Size() {
            std::lock_guard guard(lock);
            return calls.size();
        }
    };
    auto kept = std::make_shared<Kept>();
    struct Case {
        const char* name;
        UiPoster poster;
        bool loopEnds;
    };
    const Case cases[] = {
        {"refused", [](std::function<void()>) { return false; }, false},
        {"dropped unrun",
         [](std::function<void()> fn) {
             fn = nullptr;
             return true;
         },
         false},
        {"queued in a loop that ends",
         [kept](std::function<void()> fn) {
             std::lock_guard guard(kept->lock);
             kept->calls.push_back(std::move(fn));
             return true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallUiThread(c.poster);
        auto outcome = std::make_shared<std::promise<std::string>>();
        std::future<std::string> answer = outcome->get_future();
        std::thread worker([outcome] {
            try {
                RunOnUiThreadAndWait([] { return 1; });
                outcome->set_value("ran");
            } catch (const UiThreadGone&) {
                outcome->set_value("gone");
            }
        });
        if (c.loopEnds) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (kept->Size() == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_EQ(kept->Size(), 1u);
            InstallUiThread(nullptr);
        }
        if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            worker.detach(); // it would wait for good
            ADD_FAILURE() << "the worker still waits";
        } else {
            worker.join();
            EXPECT_EQ(answer.get(), "gone");
        }
        InstallUiThread(nullptr);
        // A call that runs after its worker gave up does nothing.
        std::lock_guard guard(kept->lock);
        for (auto& call : kept->calls) call();
        kept->calls.clear();
    }
}

// The user-interface thread waiting for a worker outside its event loop (a dialog whose
// loop has ended joins its task) runs the calls the worker waits for, so both go on.
TEST(UiThreadBridge, AUiThreadWaitingForItsWorkerRunsTheCallsItWaitsFor) {
    FakeUiLoop loop; // never turned
    const std::thread::id ui = std::this_thread::get_id();
    auto ranOn = std::make_shared<std::promise<std::thread::id>>();
    std::future<std::thread::id> answer = ranOn->get_future();
    std::thread worker([ranOn] {
        try {
            ranOn->set_value(RunOnUiThreadAndWait([] { return std::this_thread::get_id(); }));
        } catch (const UiThreadGone&) {
            ranOn->set_value(std::thread::id{});
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int ran = 0;
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline)
        ran += RunWaitingUiCalls();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    worker.join();
    EXPECT_EQ(answer.get(), ui);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(loop.RunPending(), 1) << "the queued copy is still there";
    int fromElsewhere = -1;
    std::thread([&] { fromElsewhere = RunWaitingUiCalls(); }).join();
    EXPECT_EQ(fromElsewhere, 0) << "only the user-interface thread runs them";
}

TEST(BusyWorker, ParameterReachesTheTaskAndDoneFollowsItsEnd) {
    struct Case {
        const char* name;
        BusyTaskProc task;
    };
    int block = 0;
    const Case cases[] = {
        {"returns 0",
         [](void* p) {
             ++*static_cast<int*>(p);
             return 0u;
         }},
        // The exit code that once meant "still active" is an ordinary result here.
        {"returns 259",
         [](void* p) {
             ++*static_cast<int*>(p);
             return 259u;
         }},
        {"throws",
         [](void* p) -> unsigned {
             ++*static_cast<int*>(p);
             throw std::runtime_error("x");
         }},
    };
    for (const Case& c : cases) {
        BusyWorker worker;
        const int before = block;
        ASSERT_TRUE(worker.Start(c.task, &block)) << c.name;
        worker.Join();
        EXPECT_TRUE(worker.Done()) << c.name;
        EXPECT_EQ(block, before + 1) << c.name;
    }
}

TEST(BusyWorker, RefusesAMissingTask) {
    BusyWorker worker;
    EXPECT_FALSE(worker.Start(nullptr, nullptr));
    EXPECT_FALSE(worker.Done());
}

// The view's timer on a fake clock: the task ends at doneAtMs, ticks come every 100 ms.
TEST(BusyController, ClosesAtTheFirstTickAfterTheTaskEndsAndStepsTheFrames) {
    struct Case {
        int frames;
        int doneAtMs;
        int closeAtMs;
        int frameAtClose;
    };
    const Case cases[] = {
        {0, 0, 100, 0},    {10, 0, 100, 1},     {12, 0, 100, 1},     {0, 250, 300, 0},
        {10, 250, 300, 3}, {12, 1150, 1200, 0}, {10, 1150, 1200, 2}, {12, 1050, 1100, 11},
    };
    for (const Case& c : cases) {
        BusyController controller(c.frames);
        controller.TaskStarted();
        int closedAt = -1;
        for (int now = kBusyTickMs; now <= 5000 && closedAt < 0; now += kBusyTickMs) {
            if (controller.OnTick(now >= c.doneAtMs)) closedAt = now;
        }
        EXPECT_EQ(closedAt, c.closeAtMs) << c.frames << " frames, done at " << c.doneAtMs;
        EXPECT_EQ(controller.frameIndex(), c.frameAtClose) << c.frames << " frames, done at " << c.doneAtMs;
        EXPECT_EQ(controller.DrawsFrame(), c.frames > 0) << c.frames;
        EXPECT_TRUE(controller.MayEnd());
    }
}

TEST(BusyController, TwelveFramesCycleOneStepPerTick) {
    BusyController controller(12);
    controller.TaskStarted();
    for (int tick = 1; tick <= 25; ++tick) {
        EXPECT_FALSE(controller.OnTick(false));
        EXPECT_EQ(controller.frameIndex(), tick % 12);
    }
}

TEST(BusyController, StandardKeysEndTheDialogOnlyWhileNoTaskRuns) {
    BusyController idle(12);
    EXPECT_TRUE(idle.MayEnd()) << "no task or no thread: Escape dismisses";

    BusyController busy(12);
    busy.TaskStarted();
    EXPECT_FALSE(busy.MayEnd());
    EXPECT_FALSE(busy.OnTick(false));
    EXPECT_FALSE(busy.MayEnd());
    EXPECT_TRUE(busy.OnTick(true));
    EXPECT_TRUE(busy.MayEnd());
    EXPECT_FALSE(busy.OnTick(true)) << "the dialog ends once";
}

TEST(BusyController, TaskReturning259ClosesTheDialog) {
    BusyWorker worker;
    BusyController controller(0);
    ASSERT_TRUE(worker.Start([](void*) { return 259u; }, nullptr));
    controller.TaskStarted();
    worker.Join();
    EXPECT_TRUE(controller.OnTick(worker.Done()));
}

// A task handing results to its caller through the bridge while the user-interface thread
// ticks: every result is handled there before the dialog closes.
TEST(BusyController, ResultsSentThroughTheBridgeArriveBeforeTheClose) {
    constexpr int kRoundTrips = 1000;
    FakeUiLoop loop;
    struct Block {
        int handled = 0; // touched only on the user-interface thread
        int echoed = 0;  // touched only by the task
    } block;
    BusyWorker worker;
    BusyController controller(12);
    ASSERT_TRUE(worker.Start(
        [](void* p) {
            auto* b = static_cast<Block*>(p);
            for (int i = 0; i < kRoundTrips; ++i) b->echoed += RunOnUiThreadAndWait([b] { return ++b->handled; }) - i;
            return 0u;
        },
        &block));
    controller.TaskStarted();
    bool closed = false;
    int handledAtClose = -1;
    EXPECT_TRUE(loop.RunUntil(
        [&] {
            if (controller.OnTick(worker.Done())) {
                closed = true;
                handledAtClose = block.handled;
            }
            return closed;
        },
        std::chrono::seconds(60)));
    worker.Join();
    EXPECT_EQ(handledAtClose, kRoundTrips);
    EXPECT_EQ(block.echoed, kRoundTrips);
}

TEST(BusyLayout, FrameAtTheLeftAndTheMessageBeside) {
    struct Case {
        int width, height;
        bool frame;
        int frameWidth, frameHeight;
        BusyLayout expected;
    };
    const Case cases[] = {
        {340, 87, false, 0, 0, {{}, {15, 15, 310, 57}}},
        {340, 87, true, 32, 32, {{15, 27, 32, 32}, {62, 15, 263, 57}}},
        {340, 86, true, 32, 31, {{15, 27, 32, 31}, {62, 15, 263, 56}}},
        // Too small for the margins: nothing goes negative.
        {20, 20, true, 32, 32, {{15, -6, 32, 32}, {62, 15, 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayOutBusyDialog(c.width, c.height, c.frame, c.frameWidth, c.frameHeight), c.expected)
            << c.width << "x" << c.height << (c.frame ? " with frame" : "");
    }
}

} // namespace
} // namespace dialogs
