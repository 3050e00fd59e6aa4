// The data-source dialog under a private X server, used as a new user would: a SQLite
// source is added through the connection editor and the name prompt, tested, modified
// and deleted with the pointer and the keyboard, and screenshots are kept.

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "designer/data/views/ConnectionDlg.h"
#include "designer/data/views/DataSourceDlg.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/wxhost/testing/FitChecks.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"

namespace datasource {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The environment is registered during static initialisation, so it is in place before any test
// runs.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

using Script = wxhost::testing::StepScript;

class DataSourceXvfb : public wxhost::testing::WxXvfbTest {
protected:
    // The fixture receives the running-dialog accessor, and the stuck handlers below use the same
    // accessor.
    DataSourceXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Without the SQLite ODBC driver the test cannot run, so the oracle macro reports the
        // driver as missing.
        if (db::testing::SqliteDriver().empty()) ZVK_ORACLE_MISSING("the SQLite ODBC driver is not installed");
        // The drivers the editor offers come from a registration file of the test's own.
        testsupport::WriteFile(home_ / "odbcinst.ini",
                               "[SQLite3]\nDescription=SQLite3\nDriver=" + db::testing::SqliteDriver().string() + "\n");
    }

    // Counts the recorded feedback events equal to a message with exactly this text. For
    // kConnected the count is 1 after the editor's test and 2 after the list's test.
    size_t Count(const std::wstring& text) const {
        return size_t(std::count(recorder_.events.begin(), recorder_.events.end(), dialogstest::MessageEvent(text)));
    }

    // home_ is declared before the ScopedEnv members that read its path. They are destroyed first,
    // restoring the variables before the directory goes.
    testsupport::TempDir home_;
    // With the data root at home_, the dialog's default folder is home_/DataSource, where the udl
    // file below is expected.
    testsupport::ScopedEnv dataRoot_{"ZVKLOCAL_HOME", home_.path().string()};
    testsupport::ScopedEnv odbcIni_{"ODBCSYSINI", home_.path().string()};
    dialogstest::FeedbackRecorder recorder_;
};

TEST_F(DataSourceXvfb, NewUserAddsTestsModifiesAndDeletesASqliteSource) {
    const fs::path first = home_ / "labels.db";
    // second is the database that Modify later switches the source to.
    const fs::path second = home_ / "other.db";
    for (const auto& database : {first, second}) {
        const auto made = testsupport::RunProgram({"sqlite3", database.string(), "create table t(n int);"}, 20s);
        ASSERT_TRUE(made.finished && made.exitCode == 0) << made.error;
    }
    // The file the add is expected to write, named after the typed name "labels".
    const fs::path file = home_ / "DataSource" / "labels.udl";

    CDataSourceDlg dialog;
    auto* list = wxDynamicCast(dialog.FindWindow(kIdList), wxListCtrl);
    ASSERT_NE(list, nullptr);
    std::wstring driverShown;
    std::wstring pathOffered;
    bool stuckCaptured = false;
    wxTimer guard;
    // If Escape fails to close the dialog, the guard ends it with OK, and the check on result then
    // fails.
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.IsModal()) dialog.EndModal(wxID_OK);
    });
    Script script;
    // Steps are added in the order a user meets the windows. Each has a name, a condition to wait
    // for, and the actions to take once the condition holds.
    script.Add("the dialog", [&] { return HasFocusIn(&dialog); },
               [&] {
                   Capture("data-source-empty.png");
                   Click(dialog.FindWindow(kIdAdd));
               });
    script.Add("the connection editor", [&] { return HasFocusIn(Running<CConnectionDlg>()); },
               [&] {
                   auto* editor = Running<CConnectionDlg>();
                   // The editor's selected driver is recorded and checked after the run against
                   // the one registered in odbcinst.ini.
                   driverShown = dialogs::FromWx(
                       wxDynamicCast(editor->FindWindow(kIdDriver), wxChoice)->GetStringSelection());
                   Click(editor->FindWindow(kIdDatabaseFile));
                   // The path is typed as keystrokes rather than set in code, so the editor
                   // receives real input.
                   Do({"type", "--delay", "20", first.string()});
               });
    script.Add("the typed path",
               [&] {
                   auto* edit = wxDynamicCast(Running<CConnectionDlg>()->FindWindow(kIdDatabaseFile), wxTextCtrl);
                   return dialogs::FromWx(edit->GetValue()) == korvex::Utf8ToWide(first.string());
               },
               [&] {
                   Capture("connection-sqlite.png");
                   Click(Running<CConnectionDlg>()->FindWindow(kIdTestConnection));
               });
    // One success message means the editor's own test connected before OK is pressed.
    script.Add("the tested connection", [&] { return Count(kConnected) == 1; },
               [&] { Click(Running<CConnectionDlg>()->FindWindow(wxID_OK)); });
    script.Add("the name prompt", [&] { return HasFocusIn(Running<CFileNameDlg>()); },
               [&] { Do({"type", "--delay", "40", "labels"}); });
    script.Add("the typed name",
               [&] {
                   auto* edit = wxDynamicCast(Running<CFileNameDlg>()->FindWindow(dialogs::kIdNameEdit), wxTextCtrl);
                   // The edit may not be found yet while the prompt is still being built, hence
                   // the null check.
                   return edit != nullptr && edit->GetValue() == "labels";
               },
               [&] { Do({"key", "Return"}); });
    // The row appears only after the prompt closes and the source is stored, and focus must have
    // returned to the dialog.
    script.Add("the new row", [&] { return list->GetItemCount() == 1 && HasFocusIn(&dialog); },
               [&] {
                   Capture("data-source-added.png");
                   wxRect row;
                   list->GetItemRect(0, row);
                   // The row's client rectangle is converted to screen coordinates for the pointer
                   // click.
                   ClickAt(wxRect(list->ClientToScreen(row.GetPosition()), row.GetSize()));
               });
    script.Add("the selected row", [&] { return list->GetSelectedItemCount() == 1; },
               [&] { Click(dialog.FindWindow(kIdTest)); });
    // The count reaching 2 means the dialog's own test connected the stored source.
    script.Add("the tested source", [&] { return Count(kConnected) == 2; },
               [&] { Click(dialog.FindWindow(kIdModify)); });
    script.Add("the editor on the stored string", [&] { return HasFocusIn(Running<CConnectionDlg>()); },
               [&] {
                   auto* edit = wxDynamicCast(Running<CConnectionDlg>()->FindWindow(kIdDatabaseFile), wxTextCtrl);
                   // The path the editor offers is recorded and checked after the run against the
                   // first database.
                   pathOffered = dialogs::FromWx(edit->GetValue());
                   Click(edit);
                   // ctrl+a selects the old path so the typed path replaces it.
                   Do({"key", "ctrl+a"});
                   Do({"type", "--delay", "20", second.string()});
               });
    script.Add("the changed path",
               [&] {
                   auto* edit = wxDynamicCast(Running<CConnectionDlg>()->FindWindow(kIdDatabaseFile), wxTextCtrl);
                   return dialogs::FromWx(edit->GetValue()) == korvex::Utf8ToWide(second.string());
               },
               [&] { Click(Running<CConnectionDlg>()->FindWindow(wxID_OK)); });
    script.Add("the rewritten file",
               [&] {
                   std::string bytes;
                   // The step waits until the file read back holds the second path and focus is
                   // back on the dialog.
                   return HasFocusIn(&dialog) && db::ReadDataLinkFile(file, bytes) &&
                          db::ConnectionStringOfDataLink(bytes).find(korvex::Utf8ToWide(second.string())) !=
                              std::wstring::npos;
               },
               [&] {
                   struct stat info {};
                   EXPECT_EQ(stat(file.c_str(), &info), 0);
                   // Only the owner's read and write bits, 0600, may be set on the stored file.
                   EXPECT_EQ(info.st_mode & 0777, 0600u);
                   // The confirmation this raises is counted after the run.
                   Click(dialog.FindWindow(kIdDelete));
               });
    script.Add("the emptied list", [&] { return list->GetItemCount() == 0 && HasFocusIn(&dialog); },
               [&] {
                   EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), L"关闭");
                   Capture("data-source-closing.png");
                   // Escape closes it, as it closes every dialog; should it not, the guard
                   // ends it with OK, which the test refuses.
                   guard.StartOnce(15000);
                   Do({"key", "Escape"});
               });

    int result = -1;
    // The first function runs the dialog's modal loop. The second is called when a step stalls.
    script.Run([&] { result = dialog.ShowModal(); },
               [&] {
                   // Ends the innermost dialog; the timer comes back for the next.
                   if (!stuckCaptured) Capture("data-source-stuck.png");
                   stuckCaptured = true;
                   // Only the innermost modal dialog is ended with Cancel, so nested editors
                   // unwind one per call.
                   auto* running = dynamic_cast<wxDialog*>(dialogs::RunningDialog());
                   if (running != nullptr && running->IsModal()) running->EndModal(wxID_CANCEL);
               });
    EXPECT_TRUE(script.Finished()) << script.Failure();
    // Escape yields Cancel. An OK result would mean the guard had to close the dialog.
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(stuckCaptured);
    EXPECT_EQ(driverShown, L"SQLite3");
    EXPECT_EQ(pathOffered, korvex::Utf8ToWide(first.string()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Count(L"您确定删除数据源[labels]？"), 1u);
    // Three events in all: two success messages from the connection tests and one delete
    // confirmation.
    EXPECT_EQ(recorder_.events.size(), 3u);
}

// A stored source holding a key no connection may hand on: "测试连接" names it, and in the
// connection editor "其他设置" shows it beside the source's other keys, so the user removes
// it there and the source connects.
TEST_F(DataSourceXvfb, ARefusedKeyIsRemovedInTheEditor) {
    const fs::path database = home_ / "labels.db";
    const auto made = testsupport::RunProgram({"sqlite3", database.string(), "create table t(n int);"}, 20s);
    ASSERT_TRUE(made.finished && made.exitCode == 0) << made.error;
    const fs::path file = home_ / "DataSource" / "labels.udl";
    fs::create_directories(file.parent_path());
    // The source is stored with an extra LoadExt key beside its usual keys.
    ASSERT_TRUE(db::WriteDataLinkFile(file, L"Driver=SQLite3;Database=" + korvex::PathToWide(database) +
                                                L";NoCreat=1;Timeout=5000;LoadExt=/tmp/zvk-absent.so"));
    const auto refusals = [&] {
        // Counts the messages that name the key in quotes, that is, the refusals.
        return std::count_if(recorder_.events.begin(), recorder_.events.end(),
                             [](const auto& event) { return event.text.find(L"“LoadExt”") != std::wstring::npos; });
    };
    const auto otherKeys = [&] {
        return dialogs::FromWx(
            wxDynamicCast(Running<CConnectionDlg>()->FindWindow(kIdOtherKeys), wxTextCtrl)->GetValue());
    };
    const auto stored = [&] {
        std::string bytes;
        return db::ReadDataLinkFile(file, bytes) ? db::ConnectionStringOfDataLink(bytes) : std::wstring();
    };

    CDataSourceDlg dialog;
    auto* list = wxDynamicCast(dialog.FindWindow(kIdList), wxListCtrl);
    ASSERT_NE(list, nullptr);
    std::wstring shown;
    bool stuckCaptured = false;
    Script script;
    script.Add(
        "the dialog with the source", [&] { return HasFocusIn(&dialog) && list->GetItemCount() == 1; },
        [&] {
            wxRect row;
            list->GetItemRect(0, row);
            ClickAt(wxRect(list->ClientToScreen(row.GetPosition()), row.GetSize()));
        });
    script.Add(
        "the selected row", [&] { return list->GetSelectedItemCount() == 1; },
        [&] { Click(dialog.FindWindow(kIdTest)); });
    script.Add(
        "the refusal", [&] { return refusals() == 1 && HasFocusIn(&dialog); },
        [&] { Click(dialog.FindWindow(kIdModify)); });
    // The screenshot waits until the editor is drawn and its image no longer changes.
    const auto editorDrawn = wxhost::testing::DrawnAndStill(*session_, [this] { return Running<CConnectionDlg>(); });
    script.Add(
        "the editor with the other keys drawn", [&] { return HasFocusIn(Running<CConnectionDlg>()) && editorDrawn(); },
        [&] {
            shown = otherKeys();
            EXPECT_TRUE(wxhost::testing::HoldsItsText(Running<CConnectionDlg>()));
            Capture("connection-other-keys.png");
            Click(Running<CConnectionDlg>()->FindWindow(kIdOtherKeys));
            Do({"key", "ctrl+a"});
            // The typed text keeps Timeout and drops LoadExt.
            Do({"type", "--delay", "20", "Timeout=5000"});
        });
    script.Add(
        "the key removed", [&] { return otherKeys() == L"Timeout=5000"; },
        [&] { Click(Running<CConnectionDlg>()->FindWindow(wxID_OK)); });
    script.Add(
        "the rewritten file", [&] { return HasFocusIn(&dialog) && stored().find(L"LoadExt") == std::wstring::npos; },
        [&] { Click(dialog.FindWindow(kIdTest)); });
    // A single success means only this last test connected; the first test was refused.
    script.Add(
        "the tested source", [&] { return Count(kConnected) == 1; }, [&] { dialog.EndModal(wxID_CANCEL); });
    script.Run([&] { dialog.ShowModal(); },
               [&] {
                   if (!stuckCaptured) Capture("data-source-refused-key-stuck.png");
                   stuckCaptured = true;
                   auto* running = dynamic_cast<wxDialog*>(dialogs::RunningDialog());
                   if (running != nullptr && running->IsModal()) running->EndModal(wxID_CANCEL);
               });
    EXPECT_TRUE(script.Finished()) << script.Failure();
    EXPECT_FALSE(stuckCaptured);
    // Timeout and LoadExt appear among the other keys, while NoCreat does not.
    EXPECT_EQ(shown, L"Timeout=5000;LoadExt=/tmp/zvk-absent.so");
    // NoCreat=1 and Timeout=5000 survive the rewrite in this order.
    EXPECT_NE(stored().find(L"NoCreat=1;Timeout=5000"), std::wstring::npos) << korvex::WideToUtf8(stored());
    // Only the first test was refused; after the edit, no further refusal is recorded.
    EXPECT_EQ(refusals(), 1);
}

} // namespace
} // namespace datasource
