#pragma once
// A feedback hook for window tests: records what the dialogs tell the user and shows
// balloon tips too, so screenshots show them; message boxes are answered with OK without
// being shown. Installs itself for its lifetime.

#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"
#include "designer/dialogs/views/WxFeedback.h"

namespace dialogstest {

struct Shown {
    enum Kind { Message, Balloon } kind;
    int controlId;
    std::wstring text;
    friend bool operator==(const Shown&, const Shown&) = default;
};

class ShowingRecorder final : public dialogs::Feedback {
public:
    ShowingRecorder() : previous_(dialogs::InstallFeedback(this)) {}
    ~ShowingRecorder() override { dialogs::InstallFeedback(previous_); }
    ShowingRecorder(const ShowingRecorder&) = delete;
    ShowingRecorder& operator=(const ShowingRecorder&) = delete;

    int MessageBox(const std::wstring& text, dialogs::MessageButtons, dialogs::MessageIcon) override {
        shown.push_back({Shown::Message, 0, text});
        return dialogs::kAnswerOk;
    }
    void BalloonTip(int controlId, const std::wstring& text) override {
        shown.push_back({Shown::Balloon, controlId, text});
        dialogs::WxFeedback().BalloonTip(controlId, text);
    }

    std::vector<Shown> shown;

private:
    dialogs::Feedback* previous_;
};

} // namespace dialogstest
