// The data-set windows under a private X server, used as a new user would: over a SQLite
// data source, a data set is composed with the keyword buttons, previewed, saved, opened
// again, shown as icons and picked in selection mode. Screenshots are kept.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <string>

#include "base/TextConvert.h"
#include "core/data/DataSetFile.h"
#include "designer/data/views/ConnectionDlg.h"
#include "designer/data/views/DataSetDlg.h"
#include "designer/data/views/DataSetEditorDlg.h"
#include "designer/data/views/DataSetPreviewDlg.h"
#include "designer/data/views/testing/GoodsSource.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/LoadingDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/wxhost/testing/FitChecks.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"

namespace dataset {
namespace {

using namespace std::chrono_literals;
using Script = wxhost::testing::StepScript;
namespace fs = std::filesystem;

// Registers the GUI environment with gtest as a global environment, which gtest sets up before the
// first test and owns from then on; the pointer is kept only so the registration runs while
// statics are initialized.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// Each test drives real windows through the X server, keeps screenshots, and reads its messages
// from recorder_, which every test checks at its end.
class DataSetXvfb : public wxhost::testing::WxXvfbTest {
protected:
    // The base is given the test output macro and dialogs::RunningDialog, the same function
    // RunScript asks for the dialog in front.
    DataSetXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        // A skipped or fatally failed base set-up makes no database, and gtest then runs no test
        // body either.
        if (IsSkipped() || HasFatalFailure()) return;
        // Three rows with quantities 10, 20 and 30: the first test counts on three preview rows
        // and on a sum of 60 left in the table at its end.
        datatest::MakeGoodsSource(home_.path(), database_, "('螺丝', 10), ('螺母', 20), ('垫片', 30)");
    }

    // The first row of a list box, a few pixels below its top.
    void ClickFirstRow(wxWindow* list) {
        // Screen coordinates, since the click goes through the X server as a user's would and so
        // sends the toolkit's own selection events.
        const wxRect r = list->GetScreenRect();
        // Thirty pixels in from the left edge clears the list's border and lands on the text of
        // the first row.
        ClickAt(r.x + 30, r.y + 10);
    }
    // On the private X server a window mapped wholly inside its parent stays black until
    // part of it is exposed again, so a window opened from the editor is moved to hang
    // over the editor's edge before a screenshot; this changes nothing of the dialog.
    static void UncoverFromEditor(wxWindow* window, wxWindow* editor) {
        // Example: an editor whose screen rect starts at x 200 with its bottom at y 599, and a
        // window 300 high, gives x 240 and y 599 - 300 + 60 = 359, so the window's lower 60 pixels
        // hang below the editor.
        const wxRect outer = editor->GetScreenRect();
        window->Move(outer.x + 40, outer.GetBottom() - window->GetSize().y + 60);
    }
    // With no editor running this returns "-", which matches none of the SQL the steps wait for,
    // not even the empty text that "the cleared SQL" waits for.
    std::wstring Sql() {
        auto* editor = Running<CDataSetEditorDlg>();
        return editor == nullptr ? std::wstring(L"-")
                                 : dialogs::FromWx(Find<wxTextCtrl>(editor, kIdEditorSql)->GetValue());
    }
    // Shows the dialog modally while the script runs its steps; stuck names the screenshot taken
    // if the script gives up.
    void RunScript(Script& script, wxDialog& dialog, const std::string& stuck) {
        // One screenshot only, however often the second callback is called.
        bool captured = false;
        // The second callback ends the modal dialog in front with wxID_CANCEL, one at a time, so
        // nested modal loops unwind back to dialog.ShowModal.
        script.Run([&] { dialog.ShowModal(); },
                   [&] {
                       if (!captured) Capture(stuck);
                       captured = true;
                       auto* running = dynamic_cast<wxDialog*>(dialogs::RunningDialog());
                       if (running != nullptr && running->IsModal()) running->EndModal(wxID_CANCEL);
                   });
        // The script's own account of the step it stopped at is printed only when it did not
        // finish.
        EXPECT_TRUE(script.Finished()) << script.Failure();
    }

    // The test's home: the data source from SetUp, the DataSet folder, and each test's extra files
    // all live here.
    testsupport::TempDir home_;
    // Declared after home_, so the folder exists when ZVKLOCAL_HOME is set to it; the variable
    // holds for the whole test and points the windows' data folders into home_.
    testsupport::ScopedEnv dataRoot_{"ZVKLOCAL_HOME", home_.path().string()};
    // The SQLite file MakeGoodsSource fills and the last sqlite3 check reads.
    fs::path database_ = home_.path() / "库存.db";
    // Collects the messages the windows would show; a test expects it empty or holding exactly the
    // refusal it provoked.
    dialogstest::FeedbackRecorder recorder_;
};

// One script walks the list dialog, the editor, the preview and the name prompt; a second script
// then opens the list with argument 1, in selection mode.
TEST_F(DataSetXvfb, NewUserComposesPreviewsSavesReopensAndPicksADataSet) {
    // Where saving under the typed name "goods" has to leave the file.
    const fs::path saved = home_.path() / "DataSet" / "goods.json";
    // Argument 0 here, and 1 for the chooser further down.
    CDataSetDlg dialog(0);
    auto* list = Find<wxListCtrl>(&dialog, kIdDataSetList);
    ASSERT_NE(list, nullptr);
    // Starts at -1 so the final check fails if the preview step never ran.
    long previewRows = -1;
    // The view button's menu: open once it is mapped (it has the keyboard from then on).
    bool viewMenuOpen = false;
    dialog.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        viewMenuOpen = true;
        // Skipped so the dialog's own menu handling still runs.
        e.Skip();
    });
    dialog.Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& e) {
        viewMenuOpen = false;
        e.Skip();
    });
    // Each step has a name, a condition waited for, and the action taken once it holds.
    Script script;
    script.Add(
        "the data-set dialog", [&] { return HasFocusIn(&dialog); },
        [&] {
            // Screenshot of the empty list before any data set exists.
            Capture("data-set-empty.png");
            // The add button opens a new-data-set editor, the one Running<CDataSetEditorDlg> finds
            // next.
            Click(dialog.FindWindow(kIdDataSetAdd));
        });
    script.Add(
        "the editor with the data sources",
        [&] {
            auto* choice = Find<wxChoice>(Running<CDataSetEditorDlg>(), kIdEditorSource);
            // One entry: the one data source made in SetUp.
            return HasFocusIn(Running<CDataSetEditorDlg>()) && choice != nullptr && choice->GetCount() == 1;
        },
        [&] {
            // The drop-down list is chosen through the toolkit: its pop-up is not a window of ours.
            auto* choice = Find<wxChoice>(Running<CDataSetEditorDlg>(), kIdEditorSource);
            // SetSelection sends no wxEVT_CHOICE, so the event is built and processed by hand to
            // run the editor's handler as a real choice would.
            choice->SetSelection(0);
            wxCommandEvent chosen(wxEVT_CHOICE, kIdEditorSource);
            chosen.SetInt(0);
            chosen.SetEventObject(choice);
            choice->GetEventHandler()->ProcessEvent(chosen);
        });
    // The goods table is the only table, and a click on it lists its fields.
    script.Add(
        "the tables", [&] { return Find<wxListBox>(Running<CDataSetEditorDlg>(), kIdEditorTables)->GetCount() == 1; },
        [&] { ClickFirstRow(Find<wxListBox>(Running<CDataSetEditorDlg>(), kIdEditorTables)); });
    // Three fields in goods; the SELECT keyword button then writes into the SQL edit.
    script.Add(
        "the fields", [&] { return Find<wxListBox>(Running<CDataSetEditorDlg>(), kIdEditorFields)->GetCount() == 3; },
        [&] { Click(Running<CDataSetEditorDlg>()->FindWindow(kKeywordSelect)); });
    // The keyword comes with a space on each side.
    script.Add(
        "SELECT typed", [&] { return Sql() == L" SELECT "; },
        [&] {
            // Selecting entries 1 and 2 yields 名称 and qty in the next condition, joined by a comma
            // with no space.
            auto* fields = Find<wxListBox>(Running<CDataSetEditorDlg>(), kIdEditorFields);
            fields->SetSelection(1);
            fields->SetSelection(2);
            Click(Running<CDataSetEditorDlg>()->FindWindow(kIdEditorAddFields));
        });
    script.Add(
        "the fields added", [&] { return Sql() == L" SELECT 名称,qty"; },
        [&] { Click(Running<CDataSetEditorDlg>()->FindWindow(kKeywordFrom)); });
    // FROM keeps the same padding as SELECT.
    script.Add(
        "FROM typed", [&] { return Sql() == L" SELECT 名称,qty FROM "; },
        [&] { Click(Running<CDataSetEditorDlg>()->FindWindow(kIdEditorAddTable)); });
    // The table selected in the tables list is appended after FROM.
    script.Add(
        "the table added", [&] { return Sql() == L" SELECT 名称,qty FROM goods"; },
        [&] {
            Capture("data-set-editor.png");
            // The preview opens modally over the editor once its first read is done.
            Click(Running<CDataSetEditorDlg>()->FindWindow(kIdEditorPreview));
        });
    script.Add(
        "the preview",
        [&] {
            // The preview is ready when it has the focus and all three goods rows.
            auto* preview = Running<CDataSetPreviewDlg>();
            auto* rows = Find<wxListCtrl>(preview, kIdPreviewList);
            return HasFocusIn(preview) && rows != nullptr && rows->GetItemCount() == 3;
        },
        [&] {
            // The preview's parent is the editor, so it is moved to hang over the editor's edge
            // before its screenshot.
            UncoverFromEditor(Running<CDataSetPreviewDlg>(), Running<CDataSetPreviewDlg>()->GetParent());
        });
    script.Add(
        "the preview drawn", wxhost::testing::DrawnAndStill(*session_, [this] { return Running<CDataSetPreviewDlg>(); }),
        [&] {
            auto* rows = Find<wxListCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewList);
            // Kept to be checked after the script, outside the step.
            previewRows = rows->GetItemCount();
            // Three columns: the "#" row-number column plus 名称 and qty.
            EXPECT_EQ(rows->GetColumnCount(), 3);
            // Each column is wider than its title and every value it shows.
            for (int column = 0; column < rows->GetColumnCount(); ++column) {
                wxListItem title;
                title.SetMask(wxLIST_MASK_TEXT);
                rows->GetColumn(column, title);
                int widest = rows->GetTextExtent(title.GetText()).x;
                for (long row = 0; row < rows->GetItemCount(); ++row)
                    widest = std::max(widest, rows->GetTextExtent(rows->GetItemText(row, column)).x);
                EXPECT_GT(rows->GetColumnWidth(column), widest) << column;
                EXPECT_LT(rows->GetColumnWidth(column), rows->GetClientSize().x) << column;
            }
            Capture("data-set-preview.png");
            // Select-all then "2" replaces the row count, so the refresh reads only two rows.
            Click(Running<CDataSetPreviewDlg>()->FindWindow(kIdPreviewRowCount));
            Do({"key", "ctrl+a"});
            Do({"type", "2"});
        });
    script.Add(
        "the row count typed",
        [&] { return Find<wxTextCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewRowCount)->GetValue() == "2"; },
        [&] { Click(Running<CDataSetPreviewDlg>()->FindWindow(kIdPreviewRefresh)); });
    // Reload runs a busy dialog first, so the list shows two items only once it has gone.
    script.Add(
        "two rows",
        [&] {
            // The busy dialog runs in front of the preview while it reads.
            auto* rows = Find<wxListCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewList);
            return rows != nullptr && rows->GetItemCount() == 2;
        },
        [&] { Running<CDataSetPreviewDlg>()->EndModal(wxID_CANCEL); });
    script.Add(
        "the editor again", [&] { return HasFocusIn(Running<CDataSetEditorDlg>()); },
        [&] { Click(Running<CDataSetEditorDlg>()->FindWindow(kIdEditorSave)); });
    script.Add(
        "the name prompt", [&] { return HasFocusIn(Running<CFileNameDlg>()); },
        [&] {
            // Typed with 40 ms between keys, through the X server.
            Do({"type", "--delay", "40", "goods"});
        });
    script.Add(
        "the typed name",
        [&] {
            auto* edit = Find<wxTextCtrl>(Running<CFileNameDlg>(), dialogs::kIdNameEdit);
            return edit != nullptr && edit->GetValue() == "goods";
        },
        [&] {
            // Return accepts the prompt; the save then closes the editor.
            Do({"key", "Return"});
        });
    // The window manager need not give the focus back to the list when the editor goes:
    // the row is clicked as a user would, which also activates the dialog.
    script.Add(
        "the saved row",
        [&] {
            // Both the prompt and the editor must be gone, not just the row present.
            return list->GetItemCount() == 1 && Running<CFileNameDlg>() == nullptr &&
                   Running<CDataSetEditorDlg>() == nullptr;
        },
        [&] { ClickRow(list, 0); });
    // Only waits: the click on the row must select it and give the list dialog the focus.
    script.Add(
        "the selected row", [&] { return list->GetSelectedItemCount() == 1 && HasFocusIn(&dialog); },
        [] {});
    script.Add(
        "the saved row drawn", wxhost::testing::DrawnAndStill(*session_, [&] { return &dialog; }),
        [&] {
            Capture("data-set-saved.png");
            // The list dialog's preview opens for the selected data set.
            Click(dialog.FindWindow(kIdDataSetPreview));
        });
    script.Add(
        "the preview from the list",
        [&] {
            auto* rows = Find<wxListCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewList);
            // The same three rows as the editor's preview, now read from the saved data set.
            return HasFocusIn(Running<CDataSetPreviewDlg>()) && rows != nullptr && rows->GetItemCount() == 3;
        },
        [] {});
    script.Add(
        "the list's preview drawn", wxhost::testing::DrawnAndStill(*session_, [this] { return Running<CDataSetPreviewDlg>(); }),
        [&] {
            Capture("data-set-list-preview.png");
            // Closing it returns to the list dialog.
            Running<CDataSetPreviewDlg>()->EndModal(wxID_CANCEL);
        });
    script.Add(
        "the list after the preview", [&] { return HasFocusIn(&dialog); },
        [&] { Click(dialog.FindWindow(kIdDataSetModify)); });
    script.Add(
        "the data set opened again",
        [&] {
            auto* editor = Running<CDataSetEditorDlg>();
            // The reopened editor has the first source chosen again and the saved SQL word for
            // word.
            return HasFocusIn(editor) && Find<wxChoice>(editor, kIdEditorSource)->GetSelection() == 0 &&
                   Sql() == L" SELECT 名称,qty FROM goods";
        },
        [&] {
            // The name label shows the saved name.
            EXPECT_EQ(Find<wxStaticText>(Running<CDataSetEditorDlg>(), kIdEditorName)->GetLabel(), "goods");
            Capture("data-set-reopened.png");
            // Cancel leaves the saved file untouched.
            Click(Running<CDataSetEditorDlg>()->FindWindow(wxID_CANCEL));
        });
    script.Add(
        "the list again", [&] { return HasFocusIn(&dialog); }, [&] { Click(dialog.FindWindow(kIdDataSetView)); });
    script.Add(
        "the view menu", [&] { return viewMenuOpen; },
        [&] {
            // Down then Return picks the menu's second entry, after which the next step expects
            // the list out of report view.
            Do({"key", "Down"});
            Do({"key", "Return"});
        });
    script.Add(
        "the icon view", [&] { return !list->InReportView() && list->GetItemCount() == 1; },
        [&] {
            Capture("data-set-icons.png");
            // Ends the list dialog, which returns RunScript.
            dialog.EndModal(wxID_CANCEL);
        });
    RunScript(script, dialog, "data-set-stuck.png");
    // Three rows in the first preview, before the row count was cut to two.
    EXPECT_EQ(previewRows, 3);
    // The saved file read back from disk after every window has closed.
    const auto content = korvex::dataset::ReadDataSetFile(saved);
    ASSERT_TRUE(content);
    // Two fields with their types, in the order they were selected.
    EXPECT_EQ(content->fields, (std::vector<korvex::dataset::DataSetField>{{L"名称", 201}, {L"qty", 3}}));
    // gtest builds the streamed text only on failure, so front() is called only when the list
    // holds a message.
    EXPECT_TRUE(recorder_.events.empty()) << korvex::WideToUtf8(recorder_.events.front().text);

    // Argument 1: the selection mode the overview of this test names.
    CDataSetDlg chooser(1);
    auto* rows = Find<wxListCtrl>(&chooser, kIdDataSetList);
    Script choose;
    choose.Add(
        "the selection dialog", [&] { return HasFocusIn(&chooser) && rows->GetItemCount() == 1; },
        [&] { ClickRow(rows, 0); });
    choose.Add(
        "the chosen row", [&] { return rows->GetSelectedItemCount() == 1; },
        [&] {
            Capture("data-set-select.png");
            // OK sets the chooser's name and field members checked below.
            Click(chooser.FindWindow(wxID_OK));
        });
    RunScript(choose, chooser, "data-set-select-stuck.png");
    // The name picked is the saved data set's.
    EXPECT_EQ(chooser.m_strDataSetName, L"goods");
    // The field list comes in the order saved, not sorted.
    EXPECT_EQ(chooser.m_mapFieldTypes, (std::vector<korvex::dataset::DataSetField>{{L"名称", 201}, {L"qty", 3}}))
        << "in the data set's column order";
    // Read outside the program: still 3 rows with 10 + 20 + 30 = 60, so neither preview nor save
    // changed the table.
    const auto unchanged =
        testsupport::RunProgram({"sqlite3", database_.string(), "select count(*), sum(qty) from goods;"}, 20s);
    EXPECT_EQ(unchanged.output, "3|60\n");
}

// The editor of a new data set opens on the first data source with its tables; "刷新"
// keeps both, and after "编辑" points the source at another database its tables show.
TEST_F(DataSetXvfb, EditorKeepsItsSourceChosenWithItsTables) {
    // An odbcinst.ini in home_ that names the SQLite3 driver, read by unixODBC through ODBCSYSINI.
    testsupport::WriteFile(home_.path() / "odbcinst.ini",
                           "[SQLite3]\nDescription=SQLite3\nDriver=" + db::testing::SqliteDriver().string() + "\n");
    testsupport::ScopedEnv odbcIni("ODBCSYSINI", home_.path().string());
    const fs::path shelves = home_.path() / "shelves.db"; // typed by xdotool, which types ASCII
    // A second database with two rows, one with a long place, for the source to be pointed at.
    const auto made = testsupport::RunProgram(
        {"sqlite3", shelves.string(),
         "create table shelves(code text, place text); insert into shelves values"
         "('A-01', '一号仓库东侧第三排货架的最上一层，靠近窗户'), ('B-02', '二号仓库')"},
        20s);
    // Stops here if sqlite3 did not build the file.
    ASSERT_TRUE(made.finished && made.exitCode == 0) << made.error;

    // Empty path and name: a new data set.
    CDataSetEditorDlg editor(nullptr, home_.path() / "DataSource", home_.path() / "DataSet", {}, {});
    auto* sources = Find<wxChoice>(&editor, kIdEditorSource);
    auto* tables = Find<wxListBox>(&editor, kIdEditorTables);
    // The first source, labeled 库存, is chosen and its only table is the one named.
    const auto listed = [&](const char* table) {
        return sources->GetSelection() == 0 && sources->GetStringSelection() == L"库存" && tables->GetCount() == 1 &&
               tables->GetString(0) == table;
    };
    // Set by the steps that wait 600 ms for a late change to show.
    std::chrono::steady_clock::time_point settleFrom;
    Script script;
    script.Add(
        "the editor on the first source with its tables", [&] { return HasFocusIn(&editor) && listed("goods"); },
        [&] {
            Capture("data-set-editor-opened.png");
            // Refresh must keep both the source and its tables.
            Click(editor.FindWindow(kIdEditorRefresh));
            settleFrom = std::chrono::steady_clock::now();
        });
    // Waits 600 ms so a late reload would have shown before the check.
    script.Add(
        "the same after 刷新",
        [&] { return std::chrono::steady_clock::now() - settleFrom > 600ms && listed("goods"); },
        [&] { Click(editor.FindWindow(kIdEditorEditSource)); });
    script.Add(
        "the connection editor", [&] { return HasFocusIn(Running<datasource::CConnectionDlg>()); },
        [&] {
            auto* file = Find<wxTextCtrl>(Running<datasource::CConnectionDlg>(), datasource::kIdDatabaseFile);
            // Select-all then typing replaces the database path.
            Click(file);
            Do({"key", "ctrl+a"});
            Do({"type", "--delay", "20", shelves.string()});
        });
    script.Add(
        "the other database typed",
        [&] {
            auto* file = Find<wxTextCtrl>(Running<datasource::CConnectionDlg>(), datasource::kIdDatabaseFile);
            // Compared as wide text, the way the edit holds it.
            return file != nullptr && dialogs::FromWx(file->GetValue()) == korvex::Utf8ToWide(shelves.string());
        },
        [&] { Click(Running<datasource::CConnectionDlg>()->FindWindow(wxID_OK)); });
    // The same source, now listing shelves.
    script.Add(
        "its tables after 编辑", [&] { return HasFocusIn(&editor) && listed("shelves"); },
        [&] { settleFrom = std::chrono::steady_clock::now(); });
    script.Add(
        "the tables drawn", [&] { return std::chrono::steady_clock::now() - settleFrom > 600ms; },
        [&] {
            Capture("data-set-editor-edited.png");
            Click(editor.FindWindow(kIdEditorSql));
            // Typed into the SQL edit directly, no keyword buttons.
            Do({"type", "--delay", "20", "select place, code from shelves"});
        });
    script.Add(
        "the typed SQL", [&] { return Sql().ends_with(L"from shelves"); },
        [&] { Click(editor.FindWindow(kIdEditorPreview)); });
    script.Add(
        "the preview of the shelves",
        [&] {
            auto* rows = Find<wxListCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewList);
            // Two rows, one per shelves row.
            return HasFocusIn(Running<CDataSetPreviewDlg>()) && rows != nullptr && rows->GetItemCount() == 2;
        },
        [&] {
            // Moved over the editor's edge before the screenshot.
            UncoverFromEditor(Running<CDataSetPreviewDlg>(), &editor);
            settleFrom = std::chrono::steady_clock::now();
        });
    script.Add(
        "the shelves drawn", [&] { return std::chrono::steady_clock::now() - settleFrom > 600ms; },
        [&] {
            // The long place fits its column; the code keeps a column of its usual width.
            auto* rows = Find<wxListCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewList);
            // Column 1 is place, and must fit row 0's long text yet stay narrower than the list.
            EXPECT_GT(rows->GetColumnWidth(1), rows->GetTextExtent(rows->GetItemText(0, 1)).x);
            EXPECT_LT(rows->GetColumnWidth(1), rows->GetClientSize().x);
            // Column 2 is code, with short values, kept at 60 pixels.
            EXPECT_EQ(rows->GetColumnWidth(2), 60);
            Capture("data-set-preview-sized.png");
            Running<CDataSetPreviewDlg>()->EndModal(wxID_CANCEL);
        });
    script.Add(
        "the editor after the preview", [&] { return HasFocusIn(&editor); },
        [&] { Click(editor.FindWindow(wxID_CANCEL)); });
    // RunScript returns when the step above cancels the editor.
    RunScript(script, editor, "data-set-editor-source-stuck.png");
    // No message through the whole script.
    EXPECT_TRUE(recorder_.events.empty()) << korvex::WideToUtf8(recorder_.events.front().text);
}

TEST_F(DataSetXvfb, EditorPreviewsAndClearsTheSql) {
    // A new data set again, on the goods source.
    CDataSetEditorDlg editor(nullptr, home_.path() / "DataSource", home_.path() / "DataSet", {}, {});
    Script script;
    script.Add(
        "the editor", [&] { return HasFocusIn(&editor) && Find<wxChoice>(&editor, kIdEditorSource)->GetCount() == 1; },
        [&] {
            auto* choice = Find<wxChoice>(&editor, kIdEditorSource);
            choice->SetSelection(0);
            wxCommandEvent chosen(wxEVT_CHOICE, kIdEditorSource);
            chosen.SetInt(0);
            chosen.SetEventObject(choice);
            // Chosen by event as in the first test, and the query is then typed.
            choice->GetEventHandler()->ProcessEvent(chosen);
            Click(editor.FindWindow(kIdEditorSql));
            // No quantity exceeds 100 (the largest is 30), so the query runs but returns no rows.
            Do({"type", "--delay", "20", "select qty, qty * 2 as qty from goods where qty > 100"});
        });
    script.Add(
        "the typed SQL", [&] { return Sql().ends_with(L"> 100"); },
        [&] { Click(editor.FindWindow(kIdEditorPreview)); });
    // Only the focus is waited for, since there are no rows to count.
    script.Add(
        "the preview of an empty result", [&] { return HasFocusIn(Running<CDataSetPreviewDlg>()); },
        [&] {
            UncoverFromEditor(Running<CDataSetPreviewDlg>(), &editor);
        });
    script.Add(
        "the empty preview drawn", wxhost::testing::DrawnAndStill(*session_, [this] { return Running<CDataSetPreviewDlg>(); }),
        [&] {
            auto* rows = Find<wxListCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewList);
            // No rows and no columns either.
            EXPECT_EQ(rows->GetColumnCount(), 0) << "an empty result shows no columns";
            EXPECT_EQ(rows->GetItemCount(), 0);
            Capture("data-set-preview-empty.png");
            Running<CDataSetPreviewDlg>()->EndModal(wxID_CANCEL);
        });
    script.Add(
        "the editor again", [&] { return HasFocusIn(&editor); }, [&] { Click(editor.FindWindow(kKeywordClear)); });
    script.Add(
        "the cleared SQL", [&] { return Sql().empty(); }, [&] { Click(editor.FindWindow(kIdEditorSave)); });
    // Waits for the refusal message, then cancels the editor.
    script.Add(
        "the refusal", [&] { return !recorder_.events.empty(); }, [&] { editor.EndModal(wxID_CANCEL); });
    RunScript(script, editor, "data-set-editor-stuck.png");
    // Exactly one message, the empty-SQL one.
    EXPECT_EQ(recorder_.events, std::vector{dialogstest::MessageEvent(kSqlEmpty)});
    // The refused save left no DataSet folder in home_.
    EXPECT_FALSE(fs::exists(home_.path() / "DataSet"));
}

// A query that does not run leaves its message over the editor and opens no preview; a
// preview that opened closes with its "关闭" button and with Escape.
TEST_F(DataSetXvfb, RefusedSqlOpensNoPreviewAndThePreviewClosesWithEscapeOrItsButton) {
    CDataSetEditorDlg editor(nullptr, home_.path() / "DataSource", home_.path() / "DataSet", {}, {});
    // Counts every preview among the top-level windows, shown or not, so a preview built but never
    // shown is counted too.
    const auto previewWindows = [] {
        int count = 0;
        for (const wxWindow* window : wxTopLevelWindows)
            count += dynamic_cast<const CDataSetPreviewDlg*>(window) != nullptr;
        return count;
    };
    // A preview is ready when it has the focus and all three goods rows.
    const auto previewWithRows = [this] {
        auto* rows = Find<wxListCtrl>(Running<CDataSetPreviewDlg>(), kIdPreviewList);
        return HasFocusIn(Running<CDataSetPreviewDlg>()) && rows != nullptr && rows->GetItemCount() == 3;
    };
    Script script;
    script.Add(
        "the editor on the first source",
        [&] { return HasFocusIn(&editor) && Find<wxListBox>(&editor, kIdEditorTables)->GetCount() == 1; },
        [&] {
            Click(editor.FindWindow(kIdEditorSql));
            // Two statements, which the preview must refuse before it opens.
            Do({"type", "--delay", "20", "select qty from goods; delete from goods"});
        });
    script.Add(
        "the typed SQL", [&] { return Sql().ends_with(L"delete from goods"); },
        [&] { Click(editor.FindWindow(kIdEditorPreview)); });
    script.Add(
        "the refusal over the editor", [&] { return !recorder_.events.empty() && HasFocusIn(&editor); },
        [&] {
            // The refusal is reported once, as the not-one-query message.
            EXPECT_EQ(recorder_.events, std::vector{dialogstest::MessageEvent(korvex::dataset::kNotOneQuery)});
            EXPECT_EQ(Running<CDataSetPreviewDlg>(), nullptr);
            // ShowModal returned before the window showed, and no preview window is left.
            EXPECT_EQ(previewWindows(), 0) << "no empty preview behind the message";
            Capture("data-set-preview-refused.png");
            // Clear empties the SQL for the next query.
            Click(editor.FindWindow(kKeywordClear));
        });
    script.Add(
        "the cleared SQL", [&] { return Sql().empty(); },
        [&] {
            Click(editor.FindWindow(kIdEditorSql));
            // A single ordinary query that returns the three goods rows.
            Do({"type", "--delay", "20", "select * from goods"});
        });
    script.Add(
        "the ordinary SQL", [&] { return Sql() == L"select * from goods"; },
        [&] { Click(editor.FindWindow(kIdEditorPreview)); });
    script.Add("the preview", previewWithRows, [&] { UncoverFromEditor(Running<CDataSetPreviewDlg>(), &editor); });
    script.Add("the preview drawn",
               wxhost::testing::DrawnAndStill(*session_, [this] { return Running<CDataSetPreviewDlg>(); }), [&] {
                   // The close button has the wxID_CANCEL id, so Escape ends the dialog too.
                   auto* close = Running<CDataSetPreviewDlg>()->FindWindow(wxID_CANCEL);
                   ASSERT_NE(close, nullptr);
                   EXPECT_EQ(close->GetLabel(), L"关闭");
                   EXPECT_TRUE(wxhost::testing::OnScreen(close));
                   Capture("data-set-preview-close.png");
                   // Escape closes the preview; the next step checks it is gone and the editor has
                   // the focus.
                   Do({"key", "Escape"});
               });
    script.Add(
        "the editor after Escape", [&] { return previewWindows() == 0 && HasFocusIn(&editor); },
        [&] { Click(editor.FindWindow(kIdEditorPreview)); });
    // The same preview, this time closed by its button.
    script.Add("the preview again", previewWithRows,
               [&] { Click(Running<CDataSetPreviewDlg>()->FindWindow(wxID_CANCEL)); });
    script.Add(
        "the editor after 关闭", [&] { return previewWindows() == 0 && HasFocusIn(&editor); },
        [&] { editor.EndModal(wxID_CANCEL); });
    RunScript(script, editor, "data-set-preview-close-stuck.png");
    // Only the one refusal from the two-statement query.
    EXPECT_EQ(recorder_.events.size(), 1u);
}

// A refused SQL tells so in a message box, shown as the program shows it, once its busy box
// has gone: no spinner stays behind the message as if the query still ran.
TEST_F(DataSetXvfb, RefusedSqlShowsItsMessageWithNoBusyBoxBehind) {
    // Real message boxes here, instead of the recorder, so the message appears as the program
    // shows it.
    dialogs::WxFeedback windows;
    // The previous feedback is put back once the script is over.
    dialogs::Feedback* previous = dialogs::InstallFeedback(&windows);
    CDataSetEditorDlg editor(nullptr, home_.path() / "DataSource", home_.path() / "DataSet", {}, {});
    // The modal message box on screen, or null when there is none.
    const auto message = []() -> wxDialog* {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = wxDynamicCast(window, wxGenericMessageDialog);
            if (box != nullptr && box->IsModal() && wxhost::testing::OnScreen(box)) return box;
        }
        return nullptr;
    };
    // Busy boxes the server shows: wx takes a window as shown again when the server's word
    // that it was mapped comes after it has been hidden, so its own flag is not asked.
    const auto busyBoxes = [] {
        int shown = 0;
        // Checked against the server and not the window's own flag, for the reason above.
        for (const wxWindow* window : wxTopLevelWindows)
            shown += dynamic_cast<const dialogs::CLoadingDlg*>(window) != nullptr && wxhost::testing::OnScreen(window);
        return shown;
    };
    Script script;
    script.Add(
        "the editor on the first source",
        [&] { return HasFocusIn(&editor) && Find<wxListBox>(&editor, kIdEditorTables)->GetCount() == 1; },
        [&] {
            Click(editor.FindWindow(kIdEditorSql));
            // Two queries in one text, refused like the one with delete.
            Do({"type", "--delay", "20", "select qty from goods; select 1"});
        });
    script.Add(
        "the typed SQL", [&] { return Sql().ends_with(L"select 1"); },
        [&] { Click(editor.FindWindow(kIdEditorPreview)); });
    // Waits until the message box is drawn and no longer changing.
    script.Add("the message drawn", wxhost::testing::DrawnAndStill(*session_, message), [&] {
        wxDialog* box = message();
        // The message in lines that fit the box.
        wxString shown;
        // The message text may be split over several static texts and broken into lines.
        for (const wxWindow* child : box->GetChildren())
            if (auto* line = dynamic_cast<const wxStaticText*>(child)) shown += line->GetLabel();
        // Line breaks removed so the text matches the message whole.
        shown.Replace("\n", "");
        EXPECT_EQ(shown, dialogs::ToWx(korvex::dataset::kNotOneQuery));
        // The box is big enough for all of its text.
        EXPECT_TRUE(wxhost::testing::HoldsItsText(box));
        // The busy box has gone before the message shows.
        EXPECT_EQ(busyBoxes(), 0) << "a busy box behind the message";
        Capture("data-set-refused-message.png");
        // Return closes the message box.
        Do({"key", "Return"});
    });
    script.Add(
        "the editor after the message", [&] { return message() == nullptr && HasFocusIn(&editor); },
        [&] {
            // Still no busy box once the message has closed.
            EXPECT_EQ(busyBoxes(), 0);
            editor.EndModal(wxID_CANCEL);
        });
    RunScript(script, editor, "data-set-refused-message-stuck.png");
    // Restores the feedback in place before this test.
    dialogs::InstallFeedback(previous);
    // The message went to the real box, so the recorder heard nothing.
    EXPECT_TRUE(recorder_.events.empty());
}

} // namespace
} // namespace dataset
