#pragma once
// The feedback of a busy dialog's task whose reports wait for the busy dialog to close: a
// message that only tells (an OK box) is held and shown once the work is over, so it never
// stands over a busy box as if the work still ran. A question, whose answer the task needs
// to go on, goes to the user at once through the task bridge.

#include <mutex>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"

namespace dialogs {

class HeldTaskFeedback final : public Feedback {
public:
    // Any thread.
    int MessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon icon) override;
    void BalloonTip(int controlId, const std::wstring& text) override;

    // On the user-interface thread once the busy dialog has closed: shows the held messages
    // in the order they came through the installed hook.
    void ShowHeld();

private:
    struct Held {
        std::wstring text;
        MessageIcon icon;
    };
    std::mutex mutex_;
    std::vector<Held> held_;
};

} // namespace dialogs
