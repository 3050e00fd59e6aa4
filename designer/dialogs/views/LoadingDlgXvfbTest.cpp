// The busy dialog under a private X server: it closes itself once its task has returned,
// hands a task's result to the main thread before it returns, ignores Escape while the task
// runs and draws only its message when no frame loaded.

#include <gtest/gtest.h>
#include <wx/app.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "designer/dialogs/UiThread.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/LoadingDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"

namespace dialogs {
namespace {

using namespace std::chrono_literals;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

constexpr uint32_t kBackground = 0xCCCDDB; // RGB(204, 205, 219)

// A task that runs until the test lets it go (or a generous time-out passes).
struct Gate {
    std::atomic<bool> open{false};
    static unsigned Wait(void* p) {
        auto* gate = static_cast<Gate*>(p);
        const auto deadline = std::chrono::steady_clock::now() + 2 * testsupport::kPatience;
        while (!gate->open.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
        return 0;
    }
};

CLoadingDlg::FrameLoader NoFrames() {
    return [](uint32_t) { return std::unique_ptr<gfx::Bitmap>(); };
}

class LoadingDlgXvfb : public wxhost::testing::WxXvfbTest {
protected:
    LoadingDlgXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}

    // Runs script inside the dialog's modal loop once it is on the screen, then returns
    // what ShowModal returned.
    int Run(CLoadingDlg& dialog, const std::function<void()>& script) {
        bool ran = false;
        wxTheApp->CallAfter([&] {
            EXPECT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(&dialog); })) << "the dialog did not show";
            script();
            ran = true;
        });
        int result = dialog.ShowModal();
        EXPECT_TRUE(ran);
        return result;
    }

    // Whether the screen shows the dialog's background where the dialog says it lies (the
    // window manager may place it after it is mapped; the first paint may come later).
    bool DrawnWhereItSays(CLoadingDlg& dialog) {
        const wxRect r = dialog.GetScreenRect();
        const auto screen = session_->Screen();
        return screen && screen->Count(kBackground, r.x, r.y, 10, 10) == 100;
    }

    // Clicks the borderless dialog so keys reach it, and waits until it has the focus.
    void FocusByClick(CLoadingDlg& dialog) {
        EXPECT_TRUE(app_->RunUntil([&] { return DrawnWhereItSays(dialog); })) << "the dialog is not drawn";
        ClickAt(dialog.GetScreenRect());
        EXPECT_TRUE(app_->RunUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus != nullptr && wxGetTopLevelParent(focus) == &dialog;
        })) << "the dialog did not take the focus";
    }

    // Shows a busy dialog without frames over a task that waits and returns its screenshot
    // once the first paint is on the screen (the top-left corner in the background colour).
    std::optional<testsupport::ScreenImage> Shot(const std::wstring& message, const std::string& file, wxRect* where) {
        Gate gate;
        CLoadingDlg dialog(&Gate::Wait, &gate, message, NoFrames());
        EXPECT_EQ(dialog.frameCount(), 0);
        std::optional<testsupport::ScreenImage> screen;
        int result = Run(dialog, [&] {
            EXPECT_TRUE(app_->RunUntil([&] { return DrawnWhereItSays(dialog); })) << "the dialog is not drawn";
            *where = dialog.GetScreenRect();
            screen = Capture(file);
            gate.open = true;
        });
        EXPECT_EQ(result, wxID_OK);
        return screen;
    }
};

TEST_F(LoadingDlgXvfb, TaskThatReturnsAtOnceClosesAtTheFirstTick) {
    CLoadingDlg dialog([](void*) { return 0u; }, nullptr, L"正在加载打印机列表...");
    ASSERT_EQ(dialog.frameCount(), 12) << "the stand-in spinner frames";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    RecordProperty("closed_after_ms", static_cast<int>(took.count()));
    // One tick stepped the frame once: the dialog ended at the first tick.
    EXPECT_EQ(dialog.controller().frameIndex(), 1);
    EXPECT_FALSE(dialog.controller().running());
}

TEST_F(LoadingDlgXvfb, ResultSentThroughTheBridgeIsHandledOnTheMainThreadBeforeTheReturn) {
    struct Block {
        CLoadingDlg* dialog = nullptr;
        std::thread::id handledOn;
        bool dialogWasUp = false;
        int result = 0;
        std::atomic<bool> loopRuns{false};
    } block;
    CLoadingDlg dialog(
        [](void* p) {
            auto* b = static_cast<Block*>(p);
            // The call goes through once the dialog's own loop runs.
            const auto deadline = std::chrono::steady_clock::now() + testsupport::kPatience;
            while (!b->loopRuns.load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(10ms);
            RunOnUiThreadAndWait([b] {
                b->handledOn = std::this_thread::get_id();
                b->dialogWasUp = b->dialog->IsModal();
                b->result = 42;
            });
            return 0u;
        },
        &block, L"正在加载打印机类别...");
    block.dialog = &dialog;
    wxTheApp->CallAfter([&block] { block.loopRuns = true; });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(block.handledOn, std::this_thread::get_id());
    EXPECT_TRUE(block.dialogWasUp);
    EXPECT_EQ(block.result, 42);
}

TEST_F(LoadingDlgXvfb, EscapeEnterAndCloseAreIgnoredWhileTheTaskRuns) {
    Gate gate;
    CLoadingDlg dialog(&Gate::Wait, &gate, L"正在上报打印机型号...");
    // Every key that reaches the dialog, counted before the dialog handles it.
    int keys = 0;
    dialog.Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
        ++keys;
        event.Skip();
    });
    int result = Run(dialog, [&] {
        FocusByClick(dialog);
        // The spinner frame sits left of the message: something other than the background
        // inside the frame's square.
        const auto frameDrawn = [&](const testsupport::ScreenImage& screen) {
            const wxRect r = dialog.GetScreenRect();
            const int frameTop = r.y + (r.height - 32) / 2;
            return screen.Count(kBackground, r.x + 15, frameTop, 32, 32) < 32 * 32;
        };
        EXPECT_TRUE(app_->RunUntil([&] {
            const auto screen = session_->Screen();
            return screen && frameDrawn(*screen);
        })) << "no spinner frame";
        Capture("busy-with-frames.png");
        Key("Escape");
        Key("Return");
        // Both keys have been handled (or refused) once the hook has seen them.
        EXPECT_TRUE(app_->RunUntil([&] { return keys >= 2; })) << "the keys did not arrive";
        dialog.Close();
        EXPECT_TRUE(dialog.IsModal()) << "the dialog ended while its task ran";
        gate.open = true;
    });
    EXPECT_EQ(result, wxID_OK);
}

TEST_F(LoadingDlgXvfb, WithoutFramesOrMessageOnlyTheBackgroundIsDrawn) {
    wxRect r;
    auto screen = Shot(L"", "busy-no-frames-empty.png", &r);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(screen->Count(kBackground, r.x, r.y, r.width, r.height), r.width * r.height);
}

TEST_F(LoadingDlgXvfb, WithoutFramesOnlyTheMessageIsDrawn) {
    wxRect r;
    auto screen = Shot(L"正在加载打印机列表，请稍候。这是一段较长的说明文字，用来查看换行是否在字与字之间进行。",
                       "busy-no-frames.png", &r);
    ASSERT_TRUE(screen.has_value());
    const int inked = r.width * r.height - screen->Count(kBackground, r.x, r.y, r.width, r.height);
    EXPECT_GT(inked, 0) << "the message is drawn";
    // Ink only inside the text rectangle, starting at its left margin.
    const int textArea = (r.width - 30) * (r.height - 30);
    const int inkedInText = textArea - screen->Count(kBackground, r.x + 15, r.y + 15, r.width - 30, r.height - 30);
    EXPECT_EQ(inkedInText, inked) << "ink outside the message's rectangle";
    EXPECT_LT(screen->Count(kBackground, r.x + 15, r.y + 15, 10, r.height - 30), 10 * (r.height - 30))
        << "the message starts at the margin, where the frame would be";
}

TEST_F(LoadingDlgXvfb, MissingTaskIsReportedAndEscapeDismisses) {
    dialogstest::FeedbackRecorder recorder;
    CLoadingDlg dialog(nullptr, nullptr, L"正在加载打印机列表...");
    int result = Run(dialog, [&] {
        FocusByClick(dialog);
        Key("Escape");
        if (!app_->RunUntil([&] { return !dialog.IsModal(); })) {
            ADD_FAILURE() << "Escape did not dismiss the dialog without a task";
            dialog.EndModal(wxID_CANCEL);
        }
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>{dialogstest::MessageEvent(kBusyNoTask)}));
}

// The program's poster: without an application object it refuses the call, and the worker
// that asked learns so instead of waiting for good.
TEST_F(LoadingDlgXvfb, WithoutAnApplicationTheWorkerIsToldAtOnce) {
    InstallWxUiThread();
    wxAppConsole* app = wxAppConsole::GetInstance();
    wxAppConsole::SetInstance(nullptr);
    auto outcome = std::make_shared<std::promise<std::string>>();
    std::future<std::string> answer = outcome->get_future();
    std::thread worker([outcome] {
        try {
            RunOnUiThreadAndWait([] {});
            outcome->set_value("ran");
        } catch (const UiThreadGone&) {
            outcome->set_value("gone");
        }
    });
    const bool ended = answer.wait_for(testsupport::kPatience) == std::future_status::ready;
    wxAppConsole::SetInstance(app);
    if (!ended) {
        worker.detach(); // it would wait for good
        FAIL() << "the worker still waits";
    }
    worker.join();
    EXPECT_EQ(answer.get(), "gone");
    InstallUiThread(nullptr);
}

// A call queued through the application while no event loop turns: the user-interface
// thread waiting for its worker runs it; the queued copy that the loop runs later does
// nothing (the worker's stack it refers to is gone by then).
TEST_F(LoadingDlgXvfb, CallsQueuedWhileNoLoopTurnsRunWhileTheWorkerIsAwaited) {
    InstallWxUiThread();
    std::atomic<bool> done{false};
    int handled = 0;
    std::thread worker([&] {
        int local = 7;
        RunOnUiThreadAndWait([&] { handled = local; });
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kPatience;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        if (RunWaitingUiCalls() == 0) std::this_thread::sleep_for(1ms);
    }
    if (!done) {
        worker.detach();
        FAIL() << "the worker still waits";
    }
    worker.join();
    EXPECT_EQ(handled, 7);
    app_->Settle(); // the stale copy
    InstallUiThread(nullptr);
}

} // namespace
} // namespace dialogs
