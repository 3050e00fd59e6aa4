/*
 * Holds a task's OK-only messages under a mutex, whatever thread sends them, and replays them in
 * arrival order on ShowHeld. Questions and balloon tips reach the user at once.
 */
#include "designer/dialogs/HeldTaskFeedback.h"

#include "designer/dialogs/UiThread.h"

namespace dialogs {

int HeldTaskFeedback::MessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon icon) {
    // Any button set other than OK needs an answer, so the box is shown now.
    if (buttons != MessageButtons::Ok) return TaskMessageBox(text, buttons, icon);
    std::lock_guard lock(mutex_);
    held_.push_back({text, icon});
    return kAnswerOk;
}

void HeldTaskFeedback::BalloonTip(int controlId, const std::wstring& text) {
    RunOnUiThreadAndWait([&] { CurrentFeedback().BalloonTip(controlId, text); });
}

void HeldTaskFeedback::ShowHeld() {
    std::vector<Held> held;
    {
        std::lock_guard lock(mutex_);
        // The list is swapped out under the lock and shown outside it. The lock is not held while
        // a modal box runs, and messages that arrive meanwhile wait for the next call.
        held.swap(held_);
    }
    for (const Held& message : held) CurrentFeedback().MessageBox(message.text, MessageButtons::Ok, message.icon);
}

} // namespace dialogs
