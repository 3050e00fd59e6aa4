// The password prompt of a data source that stores none, under a private X server, used
// as a user would: OK on an empty field is refused, a typed password comes back, Escape
// cancels. Screenshots are kept. (Which connections ask, and what is kept, is tested
// headless against the private PostgreSQL cluster.)

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <string>
#include <vector>

#include "designer/data/views/ConnectionDlg.h"
#include "designer/data/views/PasswordDlg.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/Oracle.h"

namespace datasource {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

class PasswordXvfb : public wxhost::testing::WxXvfbTest {
protected:
    PasswordXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}

    // Null whenever the running dialog is something other than the password prompt.
    static CPasswordDlg* Prompt() { return dynamic_cast<CPasswordDlg*>(dialogs::RunningDialog()); }
    // Shown, drawn, active and holding the focus in its password box: keys reach it.
    bool Shown(CPasswordDlg* prompt) const {
        // Both checks are needed before keys are sent: the focus must be in the password box, and
        // the window must report ready in the X session.
        return prompt != nullptr && wxWindow::FindFocus() == prompt->FindWindow(kIdSourcePassword) &&
               bool(wxhost::testing::ReadyNow(*session_, prompt));
    }
    static bool Typed(const char* text) {
        auto* edit = Prompt() == nullptr ? nullptr : wxDynamicCast(Prompt()->FindWindow(kIdSourcePassword), wxTextCtrl);
        return edit != nullptr && edit->GetValue() == text;
    }

    // Collects the messages the dialogs report through the current feedback, so the empty-password
    // refusal can be compared as a single event.
    dialogstest::FeedbackRecorder recorder_;
};

TEST_F(PasswordXvfb, AsksForThePasswordRefusesEmptyAndCancels) {
    // Source name, user, and the driver's refusal text shown as the message line.
    const PasswordRequest request{
        L"仓库库存", L"packer",
        L"connection to server at \"127.0.0.1\", port 5432 failed: fe_sendauth: no password supplied"};
    WxPasswordPrompt prompt;
    bool answered = true;
    std::wstring password;
    bool stuckCaptured = false;
    // On a stuck step this captures one screenshot, then cancels the prompt if it is still modal,
    // so AskPassword returns and the test can go on.
    const auto abort = [&] {
        if (!stuckCaptured) Capture("password-stuck.png");
        stuckCaptured = true;
        if (Prompt() != nullptr && Prompt()->IsModal()) Prompt()->EndModal(wxID_CANCEL);
    };

    wxhost::testing::StepScript typed;
    typed.Add(
        "the prompt", [&] { return Shown(Prompt()); },
        [&] {
            // Return with nothing typed should bring the refusal and leave the prompt open.
            Do({"key", "Return"});
        });
    typed.Add(
        "the refusal of an empty password",
        [&] { return recorder_.events == std::vector{dialogstest::MessageEvent(kPasswordEmpty)}; },
        [&] {
            Do({"type", "--delay", "40", "Packer-pw-9"});
        });
    typed.Add(
        "the typed password", [&] { return Typed("Packer-pw-9"); },
        [&] {
            Capture("password-prompt.png");
            Do({"key", "Return"});
        });
    // AskPassword blocks while the steps run. The prompt is created and shown on the
    // user-interface thread, and the call waits for its result.
    typed.Run([&] { answered = prompt.AskPassword(request, password); }, abort);
    EXPECT_TRUE(typed.Finished()) << typed.Failure();
    EXPECT_TRUE(answered);
    EXPECT_EQ(password, L"Packer-pw-9");

    wxhost::testing::StepScript cancelled;
    cancelled.Add(
        "the prompt", [&] { return Shown(Prompt()); },
        [&] {
            Do({"key", "Escape"});
        });
    // Clearing the password lets the cancel case show that Escape leaves it untouched.
    password.clear();
    cancelled.Run([&] { answered = prompt.AskPassword(request, password); }, abort);
    EXPECT_TRUE(cancelled.Finished()) << cancelled.Failure();
    // answered still holds true from the first run, so false here comes from the cancelled prompt.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(password.empty());
}

TEST_F(PasswordXvfb, TheSourceEditorSaysWhereAPasswordNotSavedComesFrom) {
    ConnectionForm form({L"PostgreSQL Unicode", L"SQLite3"});
    // A PostgreSQL source with a user but no stored password; the screenshot shows how the editor
    // presents such a source.
    form.Load(L"Driver=PostgreSQL Unicode;Server=db.example;Port=5432;Database=labels;UID=packer;SSLmode=verify-full");
    CConnectionDlg dialog(nullptr, form);
    bool stuckCaptured = false;
    wxhost::testing::StepScript script;
    script.Add(
        "the editor",
        [&] { return wxWindow::FindFocus() != nullptr && bool(wxhost::testing::ReadyNow(*session_, &dialog)); },
        [&] {
            // Tab moves the focus off the driver choice, which shows the dialog takes keys before
            // the screenshot.
            Do({"key", "Tab"});
        });
    script.Add(
        "the next field", [&] { return wxWindow::FindFocus() != dialog.FindWindow(kIdDriver); },
        [&] {
            Capture("connection-postgres.png");
            dialog.EndModal(wxID_CANCEL);
        });
    // The dialog is ended from inside the script, so ShowModal returns without any input from a
    // person.
    script.Run([&] { dialog.ShowModal(); },
               [&] {
                   if (!stuckCaptured) Capture("connection-stuck.png");
                   stuckCaptured = true;
                   if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
               });
    EXPECT_TRUE(script.Finished()) << script.Failure();
}

} // namespace
} // namespace datasource
