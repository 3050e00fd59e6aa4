#pragma once
// How the dialogs tell the user something: modal message boxes and balloon tips on a
// control. The program installs the window form of this hook at start-up; tests install a
// recorder that answers from a script. Form models only ever talk to this interface.

#include <string>

namespace dialogs {

// Buttons of a message box and the answers they give, numbered as the dialog results.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
// None: a plain message, which the window form shows with the information sign.
enum class MessageIcon { None, Information, Warning, Error, Question };
enum Answer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class Feedback {
public:
    virtual ~Feedback() = default;
    // A modal message box captioned with the application title; returns the answer.
    virtual int MessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon icon) = 0;
    // A balloon tip without title or icon on the control with this id in the dialog that
    // is running.
    virtual void BalloonTip(int controlId, const std::wstring& text) = 0;
};

// The installed hook; until one is installed, a hook that writes the texts to stderr and
// answers Ok (or Yes).
Feedback& CurrentFeedback();

// Installs a hook (not owned; null restores the default) and returns the previous one.
Feedback* InstallFeedback(Feedback* feedback);

// A plain message box with one OK button, the form every refusal of the element dialogs
// takes.
inline void ShowMessage(Feedback& feedback, const std::wstring& text) {
    feedback.MessageBox(text, MessageButtons::Ok, MessageIcon::None);
}

// A message box asked for by a worker thread (a busy dialog's task): shown through the
// installed hook on the user-interface thread while the worker waits for the answer.
int TaskMessageBox(const std::wstring& text, MessageButtons buttons, MessageIcon icon);

} // namespace dialogs
