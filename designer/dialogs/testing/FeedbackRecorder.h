#pragma once
// A feedback hook for tests: records every message box and balloon tip in order and
// answers message boxes from a script (Ok, or Yes for yes/no boxes, once it runs out).
// Installs itself for its lifetime and restores the previous hook afterwards.

#include <deque>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"

namespace dialogstest {

struct FeedbackEvent {
    enum Kind { Message, Balloon } kind;
    int controlId = 0; // balloon tips only
    std::wstring text;
    friend bool operator==(const FeedbackEvent&, const FeedbackEvent&) = default;
};

inline FeedbackEvent MessageEvent(std::wstring text) { return {FeedbackEvent::Message, 0, std::move(text)}; }
inline FeedbackEvent BalloonEvent(int controlId, std::wstring text) {
    return {FeedbackEvent::Balloon, controlId, std::move(text)};
}

class FeedbackRecorder final : public dialogs::Feedback {
public:
    FeedbackRecorder() : previous_(dialogs::InstallFeedback(this)) {}
    ~FeedbackRecorder() override { dialogs::InstallFeedback(previous_); }
    FeedbackRecorder(const FeedbackRecorder&) = delete;
    FeedbackRecorder& operator=(const FeedbackRecorder&) = delete;

    void Answer(int answer) { answers_.push_back(answer); }

    int MessageBox(const std::wstring& text, dialogs::MessageButtons buttons, dialogs::MessageIcon) override {
        events.push_back(MessageEvent(text));
        if (!answers_.empty()) {
            int answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        bool yesNo = buttons == dialogs::MessageButtons::YesNo || buttons == dialogs::MessageButtons::YesNoCancel;
        return yesNo ? dialogs::kAnswerYes : dialogs::kAnswerOk;
    }
    void BalloonTip(int controlId, const std::wstring& text) override {
        events.push_back(BalloonEvent(controlId, text));
    }

    std::vector<FeedbackEvent> events;

private:
    std::deque<int> answers_;
    dialogs::Feedback* previous_;
};

} // namespace dialogstest
