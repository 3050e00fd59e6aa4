/*
 * Keeps the installed feedback hook in a file-level pointer and falls back to a stderr writer when
 * none is installed; task message boxes go to the UI thread through whichever hook is current.
 */
#include "designer/dialogs/Feedback.h"

#include <cstdio>

#include "base/TextConvert.h"
#include "designer/dialogs/UiThread.h"

namespace dialogs {
namespace {

class StderrFeedback final : public Feedback {
public:
    int MessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon) override {
        std::fprintf(stderr, "message: %s\n", korvex::WideToUtf8(text).c_str());
        // Answers Yes to any box offering Yes and Ok otherwise, so callers never see Cancel or No.
        bool yesNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
        return yesNo ? kAnswerYes : kAnswerOk;
    }
    void BalloonTip(int controlId, const std::wstring& text) override {
        std::fprintf(stderr, "balloon at %d: %s\n", controlId, korvex::WideToUtf8(text).c_str());
    }
};

StderrFeedback defaultFeedback;
Feedback* installed = nullptr;

} // namespace

Feedback& CurrentFeedback() { return installed != nullptr ? *installed : defaultFeedback; }

Feedback* InstallFeedback(Feedback* feedback) {
    Feedback* previous = installed;
    installed = feedback;
    return previous;
}

int TaskMessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon icon) {
    // Text is captured by reference, which holds because the worker waits for the call to finish.
    return RunOnUiThreadAndWait([&] { return CurrentFeedback().MessageBox(text, buttons, icon); });
}

} // namespace dialogs
