/*
 * Two tests of how a worker thread's message boxes reach the user. In the first, TaskMessageBox is
 * called from a BusyWorker while a fake loop runs on the test thread; the box must be shown on
 * that thread and the recorder's answer must come back to the worker. In the second, a
 * HeldTaskFeedback answers questions at once but keeps Ok reports until ShowHeld, which shows them
 * once, in order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "designer/dialogs/BusyDialog.h"
#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/HeldTaskFeedback.h"
#include "designer/dialogs/testing/FakeUiLoop.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"

namespace dialogs {
namespace {

// A task's message box is shown by the hook on the user-interface thread and its answer
// returns to the task.
TEST(TaskMessageBox, ShownOnTheUiThreadWithTheAnswerBackInTheTask) {
    dialogstest::FakeUiLoop loop;
    dialogstest::FeedbackRecorder recorder;
    recorder.Answer(kAnswerNo);
    const std::thread::id ui = std::this_thread::get_id();
    std::thread::id shownOn;
    // Wraps the recorder and notes the thread each box is shown on, so the test can compare it
    // with the test thread's id.
    struct ThreadRecorder final : Feedback {
        Feedback* inner;
        std::thread::id* shownOn;
        int MessageBox(const std::wstring& t, MessageButtons b, MessageIcon i) override {
            *shownOn = std::this_thread::get_id();
            return inner->MessageBox(t, b, i);
        }
        void BalloonTip(int, const std::wstring&) override {}
    } threadRecorder;
    threadRecorder.inner = &recorder;
    threadRecorder.shownOn = &shownOn;
    // The previous hook is kept and put back after the worker has finished, so other tests see
    // their own feedback.
    Feedback* previous = InstallFeedback(&threadRecorder);

    int answer = 0;
    BusyWorker worker;
    ASSERT_TRUE(worker.Start(
        [&](void*) {
            answer = TaskMessageBox(L"连接失败", MessageButtons::YesNo, MessageIcon::Error);
            return 0u;
        },
        nullptr));
    // The test thread spins the fake loop until the worker is done; any call the worker hands over
    // runs here, which is what makes the shown-on thread equal the test thread.
    EXPECT_TRUE(loop.RunUntil([&] { return worker.Done(); }));
    worker.Join();
    InstallFeedback(previous);
    EXPECT_EQ(shownOn, ui);
    EXPECT_EQ(answer, kAnswerNo);
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>{dialogstest::MessageEvent(L"连接失败")}));
}

// A task's refusals wait until its busy dialog has closed and then show in order; its
// questions reach the user while it runs, with the answer back in the task.
TEST(HeldTaskFeedback, HoldsReportsUntilTheWorkIsOverAndAsksQuestionsAtOnce) {
    dialogstest::FakeUiLoop loop;
    dialogstest::FeedbackRecorder recorder;
    recorder.Answer(kAnswerNo);
    HeldTaskFeedback held;
    int answer = 0;
    int reportAnswer = 0;
    BusyWorker worker;
    ASSERT_TRUE(worker.Start(
        [&](void*) {
            answer = held.MessageBox(L"继续吗？", MessageButtons::YesNo, MessageIcon::Question);
            // An Ok report is held, not shown: it returns kAnswerOk at once although the recorder
            // would answer No, and it is missing from the events until ShowHeld.
            reportAnswer = held.MessageBox(L"SQL语句不正确", MessageButtons::Ok, MessageIcon::Error);
            held.MessageBox(L"第二条", MessageButtons::Ok, MessageIcon::None);
            return 0u;
        },
        nullptr));
    EXPECT_TRUE(loop.RunUntil([&] { return worker.Done(); }));
    worker.Join();
    EXPECT_EQ(answer, kAnswerNo);
    EXPECT_EQ(reportAnswer, kAnswerOk);
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>{dialogstest::MessageEvent(L"继续吗？")}));

    held.ShowHeld();
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>{dialogstest::MessageEvent(L"继续吗？"),
                                                                        dialogstest::MessageEvent(L"SQL语句不正确"),
                                                                        dialogstest::MessageEvent(L"第二条")}));
    // Shown once.
    held.ShowHeld();
    EXPECT_EQ(recorder.events.size(), 3u);
}

} // namespace
} // namespace dialogs
