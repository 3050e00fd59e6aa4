#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "designer/dialogs/BusyDialog.h"
#include "designer/dialogs/Feedback.h"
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
    Feedback* previous = InstallFeedback(&threadRecorder);

    int answer = 0;
    BusyWorker worker;
    ASSERT_TRUE(worker.Start(
        [&](void*) {
            answer = TaskMessageBox(L"连接失败", MessageButtons::YesNo, MessageIcon::Error);
            return 0u;
        },
        nullptr));
    EXPECT_TRUE(loop.RunUntil([&] { return worker.Done(); }));
    worker.Join();
    InstallFeedback(previous);
    EXPECT_EQ(shownOn, ui);
    EXPECT_EQ(answer, kAnswerNo);
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>{dialogstest::MessageEvent(L"连接失败")}));
}

} // namespace
} // namespace dialogs
