// The print data dialog under a private X server, used as a new user would: two rows typed
// into the entry list, workbooks made by LibreOffice imported through the file dialog, and
// a template written through the save dialog and then opened by LibreOffice. Screenshots
// are kept.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "designer/data/views/DataDlg.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/CellEditList.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/gui/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace dataentry {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The result is kept in a constant only so that registering the GUI environment runs during static
// initialisation, before gtest starts any test.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

using Script = wxhost::testing::StepScript;

// Converts the files with one headless LibreOffice run on a profile of its own.
bool Convert(const fs::path& profile, const std::string& format, const fs::path& outDir,
             const std::vector<fs::path>& files, std::string& error) {
    // The profile folder is passed as the LibreOffice user installation, so every run here shares
    // one profile under the temporary home; the CSV input filter options apply to each input file,
    // and each output takes the input's stem, so labels.csv becomes labels.xlsx in outDir.
    std::vector<std::string> argv = {"soffice", "--headless", "--norestore", "--nolockcheck",
                                     "-env:UserInstallation=file://" + profile.string(),
                                     "--infilter=CSV:44,34,76,1", "--convert-to", format, "--outdir", outDir.string()};
    // All files go to one LibreOffice process rather than one process per file.
    for (const auto& file : files) argv.push_back(file.string());
    // A run that does not end within three minutes counts as failed even if an exit code was read.
    const auto run = testsupport::RunProgram(argv, std::chrono::minutes(3));
    // The error text is copied on success too, so callers can stream it after a failed ASSERT
    // without checking which branch set it.
    error = run.error;
    return run.finished && run.exitCode == 0;
}

class DataDlgXvfb : public wxhost::testing::WxXvfbTest {
protected:
    DataDlgXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}

    // A cell of the entry list: the list reports it in its own coordinates, moved here into
    // the item area that takes the clicks.
    void ClickCell(dialogs::CellEditListBase* list, long row, int column) {
        WxDriver::ClickCell(list, list->ItemArea(), row, column);
    }
    void ClickRow(wxListCtrl* list, long row) { WxDriver::ClickRow(list, row, 20); }
    // The GTK file chooser of that title has the keyboard: no wx window has the focus, and
    // the chooser is the active window, drawn, the screen still.
    std::function<bool()> FileChooserShown(const std::string& title) {
        // The settle check is made once, when the condition is built, and captured by value, so
        // every poll of the returned condition reuses the same check.
        auto still = wxhost::testing::ScreenSettled(*session_);
        return [this, title, still] {
            // Returns false at the first unmet test, so the window search and the screen grab run
            // only after wx has lost the focus.
            if (wxWindow::FindFocus() != nullptr) return false;
            const std::string chooser = testsupport::FindWindow(getpid(), title);
            // An empty name means no window of this process has that title yet.
            if (chooser.empty() || testsupport::ActiveWindow() != chooser) return false;
            const auto area = testsupport::WindowArea(chooser);
            const auto screen = session_->Screen();
            // Both the window area and the screenshot must be present before DrawnArea is asked; a
            // missing one makes the poll fail and try again later.
            return area && screen && testsupport::DrawnArea(*screen, *area, title) && still();
        };
    }

    // Declared before dataRoot_, so the folder exists before ZVKLOCAL_HOME is pointed at it, and
    // the variable is restored before the folder goes.
    testsupport::TempDir home_;
    testsupport::ScopedEnv dataRoot_{"ZVKLOCAL_HOME", home_.path().string()};
    // Each test ends by expecting no recorded events, so any feedback the dialog raises fails the
    // test.
    dialogstest::FeedbackRecorder recorder_;
};

TEST_F(DataDlgXvfb, NewUserTypesTwoRows) {
    // 名称 appears twice in the names, yet the entry list is typed into rows 0 and 1 only and the
    // expected result holds two keys.
    CDataDlg dialog(nullptr, {L"名称", L"数量", L"名称"});
    auto* entries = dialog.FormPage()->EntryList();
    auto* data = dialog.FormPage()->DataListCtrl();
    DataFormPageForm& form = dialog.Form().FormPage();
    // Guards the stuck handler so that only one stuck screenshot is written if the handler runs
    // more than once.
    bool stuckCaptured = false;
    Script script;
    // A click on the name edits the value as well.
    auto typeValue = [&](long row, const char* text, int column) {
        script.Add("the entry list", [&] { return HasFocusIn(&dialog) && entries->OpenEditor() == nullptr; },
                   [&, row, column] { ClickCell(entries, row, column); });
        script.Add("the value editor", [&] { return entries->OpenEditor() != nullptr; },
                   [&, text] {
                       Do({"type", "--delay", "30", text});
                       Do({"key", "Return"});
                   });
        // The form keeps wide strings, so the typed UTF-8 text is converted before comparing.
        script.Add("the typed value", [&, row, text] { return form.Entries()[size_t(row)].value == korvex::Utf8ToWide(text); },
                   [] {});
    };
    script.Add("the dialog", [&] { return HasFocusIn(&dialog); }, [&] { Capture("data-entry-empty.png"); });
    typeValue(0, "Apple", 1);
    typeValue(1, "12", 0);
    // A condition that is always true runs the action as soon as the previous step has passed.
    script.Add("both values", [&] { return true; }, [&] { Click(dialog.FindWindow(kIdAdd)); });
    script.Add("the first row", [&] { return data->GetItemCount() == 1; }, [] {});
    // Add emptied the entries, so the second row is typed into blank cells again.
    typeValue(0, "Pear", 0);
    typeValue(1, "7", 1);
    script.Add("the second values", [&] { return true; }, [&] { Click(dialog.FindWindow(kIdReset)); });
    script.Add("the second row", [&] { return data->GetItemCount() == 2 && HasFocusIn(&dialog); },
               [&] {
                   Capture("data-entry-two-rows.png");
                   Click(dialog.FindWindow(wxID_OK));
               });
    // The first action shows the dialog modally while the steps run; the second runs when the
    // script stalls and ends the modal loop so that the test can report the failure.
    script.Run([&] { dialog.ShowModal(); },
               [&] {
                   if (!stuckCaptured) Capture("data-entry-stuck.png");
                   stuckCaptured = true;
                   if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
               });
    ASSERT_TRUE(script.Finished()) << script.Failure();
    // One JSON object per added row, keyed by the distinct names, with three-space indentation.
    EXPECT_EQ(dialog.Result(),
              "[\n   {\n      \"名称\" : \"Apple\",\n      \"数量\" : \"12\"\n   },\n"
              "   {\n      \"名称\" : \"Pear\",\n      \"数量\" : \"7\"\n   }\n]\n");
    // Reset kept the entries; add emptied them.
    EXPECT_EQ(form.Entries()[0].value, L"Pear");
    EXPECT_TRUE(recorder_.events.empty());
}

TEST_F(DataDlgXvfb, NewUserImportsLibreOfficeWorkbooksAndWritesATemplate) {
    const fs::path in = home_ / "in";
    fs::create_directories(in);
    // Three data rows, one with an empty 数量, which the sheet step later expects as three list
    // rows.
    testsupport::WriteFile(in / "labels.csv", "名称,数量,备注\n甲,3,x\n乙,2.5,y\n丙,,z\n");
    std::string error;
    ASSERT_TRUE(Convert(home_ / "profile", "xlsx", in, {in / "labels.csv"}, error)) << error;
    ASSERT_TRUE(Convert(home_ / "profile", "xls", in, {in / "labels.csv"}, error)) << error;
    // Both conversions write the stem labels, so the old-format workbook is renamed to give the
    // second import a path of its own.
    fs::rename(in / "labels.xls", in / "legacy.xls");
    const fs::path templatePath = home_ / "template.xlsx";

    // The last name holds a quote and a semicolon, which the CSV check at the end expects doubled
    // and quoted.
    CDataDlg dialog(nullptr, {L"名称", L"数量", L"名称", L"say \"hi\";"});
    auto* sheets = dialog.FilePage()->SheetList();
    auto* data = dialog.FilePage()->DataListCtrl();
    DataFilePageForm& form = dialog.Form().FilePage();
    bool stuckCaptured = false;
    Script script;
    script.Add("the dialog", [&] { return HasFocusIn(&dialog); },
               [&] {
                   // The second tab's label, right of the first.
                   const wxRect tabs = dialog.Tabs()->GetScreenRect();
                   ClickAt(tabs.x + 110, tabs.y + 14);
               });
    auto importWorkbook = [&](const fs::path& path, const std::string& shot) {
        // Selection 1 is the second tab, the file page.
        script.Add("the file tab", [&] { return dialog.Tabs()->GetSelection() == 1 && HasFocusIn(&dialog); },
                   [&] { Click(dialog.FindWindow(kIdImportExcel)); });
        script.Add("the open dialog", FileChooserShown("从Excel导入"),
                   [&, path] {
                       // Ctrl+L opens the GTK chooser's location entry, where the full path is
                       // typed.
                       Do({"key", "ctrl+l"});
                       Do({"type", "--delay", "20", path.string()});
                   });
        // The location bar's completion settles before Return opens the file.
        script.Add("the typed path", wxhost::testing::ScreenSettled(*session_), [&] { Do({"key", "Return"}); });
        script.Add("the listed sheet", [&] { return sheets->GetItemCount() == 1 && HasFocusIn(&dialog); },
                   [&] { ClickRow(sheets, 0); });
        script.Add("the sheet's rows", [&] { return data->GetItemCount() == 3; },
                   [&, shot] {
                       Capture(shot);
                       // The form's list is cleared and the control refilled, so the next import
                       // starts from zero rows and the template step finds an empty list.
                       form.List().Clear();
                       data->Refill();
                   });
    };
    importWorkbook(in / "labels.xlsx", "data-file-xlsx.png");
    importWorkbook(in / "legacy.xls", "data-file-xls.png");
    script.Add("the emptied list", [&] { return data->GetItemCount() == 0; },
               [&] { Click(dialog.FindWindow(kIdMakeTemplate)); });
    script.Add("the save dialog", FileChooserShown("生成Excel模板"),
               [&] {
                   Capture("data-file-save-dialog.png");
                   // Selects the suggested name, so the typed path replaces it instead of being
                   // appended.
                   Do({"key", "ctrl+a"});
                   Do({"type", "--delay", "20", templatePath.string()});
               });
    script.Add("the typed target", wxhost::testing::ScreenSettled(*session_), [&] { Do({"key", "Return"}); });
    // The dialog must hold the focus again as well, meaning the save chooser has closed.
    script.Add("the template", [&] { return fs::exists(templatePath) && HasFocusIn(&dialog); },
               [&] { Click(dialog.FindWindow(wxID_OK)); });
    script.Run([&] { dialog.ShowModal(); },
               [&] {
                   if (!stuckCaptured) Capture("data-file-stuck.png");
                   stuckCaptured = true;
                   // With no wx focus a file chooser has the keyboard, so Escape goes to it; if
                   // the handler runs again, the dialog itself is ended.
                   if (wxWindow::FindFocus() == nullptr) Do({"key", "Escape"});
                   else if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
               });
    ASSERT_TRUE(script.Finished()) << script.Failure();
    // Both imports were cleared from the list, so no rows remain.
    EXPECT_EQ(dialog.Result(), "[]\n");
    // Both workbooks list a single sheet of that name, and it is kept once.
    EXPECT_EQ(form.Sheets(), std::vector<std::wstring>{L"labels"});
    EXPECT_TRUE(recorder_.events.empty());

    // LibreOffice opens the template: its first row holds the names.
    ASSERT_TRUE(Convert(home_ / "profile", "csv", home_.path(), {templatePath}, error)) << error;
    // The template's only row is the names: 名称 once, and the inner quotes doubled inside quoted
    // fields.
    EXPECT_EQ(testsupport::ReadFile(home_ / "template.csv"), "\"名称\",\"数量\",\"say \"\"hi\"\";\"\n");
}

} // namespace
} // namespace dataentry
