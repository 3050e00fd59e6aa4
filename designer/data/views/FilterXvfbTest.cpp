// The condition filter under a private X server, used as a new user would: the data-item
// pane maps a label's names to a data set's fields and saves them; the preview of that
// label opens the filter, a condition is added and saved as a scheme, the scheme is run
// and its rows show in the preview. Screenshots are kept.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/vlbox.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/data/DataSetFile.h"
#include "core/data/SolutionFile.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/data/views/testing/GoodsSource.h"
#include "designer/data/views/DataSetDlg.h"
#include "designer/data/views/DataSourceWnd.h"
#include "designer/data/views/SolutionDlg.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/CellEditList.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/preview/views/PreviewDlg.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

namespace filter {
namespace {

using namespace std::chrono_literals;
using Script = wxhost::testing::StepScript;
namespace fs = std::filesystem;

// Adding the GUI environment when the program starts makes every test in this file run under it,
// and gtest takes ownership of the pointer; the constant exists only to force that call.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);
// This label GUID ties three things together: the label document built by LabelWithNames, the
// Solution ini named by SolutionPath, and the solution file the pane and the preview look up for
// this label.
constexpr const wchar_t* kLabel = L"6A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9";

// Reads the whole file in binary mode, so "\r\n" line ends reach the ini check unchanged; a
// missing file yields an empty string, and that check then fails with the text printed.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test starts from a fresh temporary home that holds a goods database and a data set named
// 货品. The program's home variable points at it for the fixture's lifetime.
class FilterXvfb : public wxhost::testing::WxXvfbTest {
protected:
    // Screenshots are written under ZVK_TEST_OUTPUT, and dialogs::RunningDialog is passed to the
    // base as the way to reach the modal dialog that is running now.
    FilterXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        // The base setup can skip the test, for example when no display is available, or fail it;
        // in either case no data is made.
        if (IsSkipped() || HasFatalFailure()) return;
        // Three goods rows (name, qty): 螺丝 10, 螺母 20, 垫片 3. The filter test depends on these exact
        // values. The helper reports through gtest itself, so the skip and failure check is
        // repeated afterwards.
        datatest::MakeGoodsSource(home_.path(), database_, "('螺丝', 10), ('螺母', 20), ('垫片', 3)");
        if (IsSkipped() || HasFatalFailure()) return;
        // The data set's field order, 名称 then qty, is the order the pane's field drop-down is
        // expected to list.
        ASSERT_EQ(
            korvex::dataset::SaveDataSetFile(home_.path() / "DataSet", L"货品",
                                             korvex::dataset::DataSetBytes(L"库存.udl", L"select 名称, qty from goods",
                                                                           {{L"名称", 200}, {L"qty", 3}})),
            korvex::dataset::SaveResult::Saved);
    }

    void ClickCell(dialogs::CellEditListBase* list, long row, int column) {
        // The click goes to the list's item area, the window whose children are the in-place
        // editors that OpenEditor looks for.
        WxDriver::ClickCell(list, list->ItemArea(), row, column);
    }
    // A drop-down list is chosen through the toolkit: its pop-up is not a window of ours.
    static void Choose(wxChoice* choice, int index) {
        // SetSelection raises no event, so the wxEVT_CHOICE is built and processed by hand. The
        // selection is set first because the dialog's handlers read it back through GetSelection.
        choice->SetSelection(index);
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetInt(index);
        chosen.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(chosen);
    }

    // Builds a one-label paper with two single-line texts, 品名 and 数量, each bound to a data field
    // of its own name. These are the names the solution mapping refers to.
    static std::vector<char> LabelWithNames() {
        korvex::DPaper paper;
        paper.width = 4000;
        paper.height = 2000;
        paper.rows = 1;
        paper.columns = 1;
        paper.labelGuid = kLabel;
        paper.backgroundColour = 0xFFFFFF;
        korvex::ElementMap elements;
        for (const wchar_t* name : {L"品名", L"数量"}) {
            auto text = std::make_unique<korvex::DLabelSingleline>(&paper);
            text->SetContent(name);
            text->templateText = name;
            text->SetDataField(name);
            text->x = 300;
            // The first text goes at y 300. The second finds the map non-empty and goes at 1100,
            // so the two do not overlap.
            text->y = elements.empty() ? 300 : 1100;
            // The id is copied to a local before the move, so the map key never depends on the
            // unique_ptr still being valid.
            const int32_t id = text->id;
            elements[id] = std::move(text);
        }
        std::vector<uint8_t> bytes;
        // SaveLabelDocument is expected to return 1. The byte vector is then copied into the char
        // vector that PrintJob::labelBytes takes.
        EXPECT_EQ(korvex::SaveLabelDocument(paper, elements, bytes), 1);
        return {bytes.begin(), bytes.end()};
    }

    // The test expects SolutionFile::ForLabel(kLabel) and CSolutionDlg to use this file:
    // Solution/<label GUID>.ini inside the temporary home.
    fs::path SolutionPath() const { return home_.path() / "Solution" / (korvex::WideToUtf8(kLabel) + ".ini"); }

    testsupport::TempDir home_;
    // Members are initialised in declaration order, so home_ exists before its path is exported.
    // While the variable is set, ProgramPaths::Current resolves DataSet and Solution inside the
    // temporary home.
    testsupport::ScopedEnv dataRoot_{"ZVKLOCAL_HOME", home_.path().string()};
    // MakeGoodsSource is handed this path in SetUp, and the goods table it creates is the one the
    // 货品 data set queries.
    fs::path database_ = home_.path() / "库存.db";
};

TEST_F(FilterXvfb, NewUserMapsTheLabelsNamesAndSavesThem) {
    // The pane docked as the main frame docks it.
    auto* frame = wxhost::testing::NewTestFrame(L"数据项", wxDefaultPosition, wxSize(520, 420));
    // The manager lets go of the frame when the test body ends, before the frame is closed.
    struct Dock : wxAuiManager {
        using wxAuiManager::wxAuiManager;
        // UnInit detaches the manager from the frame when the test body ends, before the test
        // frame itself closes.
        ~Dock() override { UnInit(); }
    } dockManager(frame);
    wxAuiManager* dock = &dockManager;
    auto* pane = new CDataSourceWnd(frame);
    dock->AddPane(pane, wxAuiPaneInfo()
                            .Name("DataSource")
                            .Caption(L"数据项")
                            .Left()
                            .BestSize(260, 380)
                            .MinSize(260, 200)
                            .CloseButton(false));
    // AUI gets an empty centre pane to fill the rest of the frame, so the data-item pane keeps its
    // best width at the left.
    dock->AddPane(new wxPanel(frame), wxAuiPaneInfo().CenterPane());
    // Nothing is laid out from the pane infos until Update runs.
    dock->Update();
    frame->Centre();
    std::map<std::wstring, std::wstring> written;
    // The pane calls this on save with the chosen data set's name and the element-to-field map. It
    // records the map, then writes it as the label's default scheme, pointing at
    // DataSet/<name>.json. It returns false when no solution file exists for the label.
    pane->SetActiveDocument([&](const std::wstring& name, const std::map<std::wstring, std::wstring>& mapping) {
        written = mapping;
        const auto file = korvex::solution::SolutionFile::ForLabel(kLabel);
        const fs::path dataSet =
            korvex::ProgramPaths::NameInFolder(korvex::ProgramPaths::Current().DataSetFolder(), name, L".json");
        return file && file->WriteDefaultScheme({korvex::PathToWide(dataSet), {mapping.begin(), mapping.end()}});
    });
    const std::wstring label = kLabel;
    // The label's two element names, plus the label GUID, which lets the pane look up a saved
    // mapping for it; the final reload depends on that lookup.
    pane->ReloadDataItems({{L"品名", 1}, {L"数量", 1}}, &label);
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    // Before the first screenshot the frame must be mapped, drawn in the X session, and settled.
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
    app_->Settle();
    // No mapping has been saved for this label yet, so the pane starts with no data set bound.
    EXPECT_TRUE(pane->Form().DataSetName().empty());
    Capture("pane-unbound.png");

    // "..." chooses the data set in the data-set dialog.
    Script choose;
    // Row 0 is the only data set SetUp saved, 货品.
    choose.Add(
        "the data-set dialog", [&] { return HasFocusIn(Running<dataset::CDataSetDlg>()); },
        [&] { ClickRow(Find<wxListCtrl>(Running<dataset::CDataSetDlg>(), dataset::kIdDataSetList), 0); });
    // OK is pressed only once exactly one row is selected, so the dialog never confirms an empty
    // choice.
    choose.Add(
        "the data set chosen",
        [&] {
            auto* list = Find<wxListCtrl>(Running<dataset::CDataSetDlg>(), dataset::kIdDataSetList);
            return list != nullptr && list->GetSelectedItemCount() == 1;
        },
        [&] { Click(Running<dataset::CDataSetDlg>()->FindWindow(wxID_OK)); });
    // ChooseDataSet blocks in the modal dialog while the steps run. If the script stops before the
    // end, the second function cancels the dialog so the test does not hang.
    choose.Run([&] { pane->ChooseDataSet(); },
               [this] {
                   if (auto* d = Running<dataset::CDataSetDlg>()) d->EndModal(wxID_CANCEL);
               });
    // Everything after this needs a bound data set, so a failure here ends the test.
    ASSERT_TRUE(choose.Finished()) << choose.Failure();
    EXPECT_EQ(pane->Form().DataSetName(), L"货品");

    // Column 1 of each row offers the fields.
    const std::pair<long, const char*> picks[] = {{0, "名称"}, {1, "qty"}};
    // Row 0 (品名) gets 名称 and row 1 (数量) gets qty. Column 1 is the field column.
    for (const auto& [row, field] : picks) {
        ClickCell(pane->Items(), row, 1);
        dialogs::CInPlaceCombo* combo = nullptr;
        // The combo is an in-place child created asynchronously after the click, so the test polls
        // until OpenEditor returns it on screen.
        ASSERT_TRUE(app_->RunUntil([&] {
            combo = dynamic_cast<dialogs::CInPlaceCombo*>(pane->Items()->OpenEditor());
            return combo != nullptr && wxhost::testing::OnScreen(combo);
        })) << row;
        app_->Settle();
        // Two entries, one per field of the 货品 data set.
        ASSERT_EQ(combo->GetCount(), 2u);
        // The data set's column order, as after the label is opened again.
        EXPECT_EQ(combo->GetString(0), wxString::FromUTF8("名称"));
        EXPECT_EQ(combo->GetString(1), "qty");
        if (row == 1) Capture("pane-field-choices.png");
        // Setting the selection alone commits nothing. The Return key, sent through the X server,
        // commits the choice, and the editor disappearing from OpenEditor shows the commit is
        // done.
        combo->SetStringSelection(wxString::FromUTF8(field));
        Do({"key", "Return"});
        ASSERT_TRUE(app_->RunUntil([&] { return pane->Items()->OpenEditor() == nullptr; }));
    }
    app_->Settle();
    EXPECT_EQ(pane->Form().Rows()[0].field, L"名称");
    EXPECT_EQ(pane->Form().Rows()[1].field, L"qty");
    Capture("pane-mapped.png");

    // The save tool command is delivered straight to the toolbar's handler. ProcessEvent is
    // synchronous, so written and the ini can be checked immediately afterwards.
    wxCommandEvent save(wxEVT_TOOL, kIdPaneSaveMapping);
    save.SetEventObject(pane->ToolBar());
    pane->ToolBar()->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(written, (std::map<std::wstring, std::wstring>{{L"品名", L"名称"}, {L"数量", L"qty"}}));
    const std::string ini = FileText(SolutionPath());
    // The ini stores numbered ElementName/FieldName pairs with CRLF line ends. FileText keeps
    // those line ends because it reads in binary.
    EXPECT_NE(ini.find("ElementName0=品名\r\nFieldName0=名称"), std::string::npos) << ini;

    // The sample print data.
    Script sample;
    // The sample text lists each element name in row order, with a numbered 示例数据 value.
    sample.Add(
        "the sample", [&] { return HasFocusIn(Running<CDataSourceFormat>()); },
        [&] {
            EXPECT_EQ(dialogs::FromWx(Find<wxTextCtrl>(Running<CDataSourceFormat>(), kIdFormatText)->GetValue()),
                      L"{\n   \"品名\" : \"示例数据 1\",\n   \"数量\" : \"示例数据 2\"\n}\n");
            Capture("pane-sample.png");
            Click(Running<CDataSourceFormat>()->FindWindow(wxID_OK));
        });
    sample.Run([&] { pane->ShowSampleFormat(); },
               [this] {
                   if (auto* d = Running<CDataSourceFormat>()) d->EndModal(wxID_CANCEL);
               });
    EXPECT_TRUE(sample.Finished()) << sample.Failure();

    // A reload finds the saved mapping again.
    pane->ReloadDataItems({{L"品名", 1}, {L"数量", 1}}, &label);
    // The second reload rereads the solution file written by the save: row 1 keeps qty, the field
    // column stays editable, and the choices come in the data set's column order.
    EXPECT_EQ(pane->Form().Rows()[1].field, L"qty");
    EXPECT_TRUE(pane->Form().FieldColumnEditable());
    EXPECT_EQ(pane->Form().ChoicesFor(1), (std::vector<std::wstring>{L"名称", L"qty"}));
}

TEST_F(FilterXvfb, NewUserFiltersSavesASchemeRunsItAndSeesTheRowsInThePreview) {
    // Writing a default scheme first gives the filter dialog exactly one scheme when it opens, and
    // it maps the label's names onto the 货品 fields.
    ASSERT_TRUE(korvex::solution::SolutionFile(korvex::PathToWide(SolutionPath()))
                    .WriteDefaultScheme({korvex::PathToWide(home_.path() / "DataSet" / "货品.json"),
                                         {{L"品名", L"名称"}, {L"数量", L"qty"}}}));
    korvex::PrintJob job;
    job.source = 1;
    job.labelBytes = LabelWithNames();
    // The job carries a single sample row. Constructing the preview with this job is what opens
    // the filter dialog the script drives.
    job.data = R"([{"品名":"样例","数量":"0"}])";

    CSolutionDlg* dialog = nullptr;
    Script script;
    script.Add(
        "the filter dialog", [&] { return HasFocusIn(dialog = Running<CSolutionDlg>()); },
        [&] {
            // Only the default scheme is listed at this point.
            EXPECT_EQ(dialog->Schemes()->GetItemCount(), 1);
            Choose(Find<wxChoice>(dialog, kIdField), 1);   // qty
            Choose(Find<wxChoice>(dialog, kIdCompare), 2); // 大于
            // Clicking the value box moves the focus there, and the next step waits for that
            // before typing.
            Click(dialog->FindWindow(kIdValue));
        });
    script.Add(
        "the value edit", [&] { return wxWindow::FindFocus() == dialog->FindWindow(kIdValue); },
        [&] {
            // xdotool types the key with a 60 ms delay per key, into the focused value box.
            Do({"type", "--delay", "60", "5"});
        });
    script.Add(
        "the value typed", [&] { return Find<wxTextCtrl>(dialog, kIdValue)->GetValue() == "5"; },
        [&] {
            Choose(Find<wxChoice>(dialog, kIdConnector), 1); // 与
            // The first condition becomes qty 大于 5 with connector 与.
            Click(dialog->FindWindow(kIdAddCondition));
        });
    // A set condition: the set editor opens from "...".
    script.Add(
        "the first condition", [&] { return dialog->Conditions()->GetItemCount() == 1; },
        [&] {
            Choose(Find<wxChoice>(dialog, kIdConnector), 0);
            Choose(Find<wxChoice>(dialog, kIdField), 0);   // 名称
            // A set comparison switches the value mode to Set. The plain value box hides, and the
            // read-only set box and the "..." button appear.
            Choose(Find<wxChoice>(dialog, kIdCompare), 5); // 不包含在集合内
        });
    // The "..." button exists from the start but is shown only in Set mode, so being on screen
    // proves the switch happened.
    script.Add(
        "the set button", [&] { return dialog->FindWindow(kIdEditSet)->IsShownOnScreen(); },
        [&] { Click(dialog->FindWindow(kIdEditSet)); });
    script.Add(
        "the set editor", [&] { return HasFocusIn(Running<CArrayEditDlg>()); },
        [&] {
            // Chinese text comes through the toolkit: xdotool types no input-method text.
            Find<wxTextCtrl>(Running<CArrayEditDlg>(), kIdArrayEdit)->ChangeValue(L"螺母\n螺母\n垫圈");
        });
    script.Add(
        "the set typed", [&] { return true; },
        [&] {
            Capture("filter-set-editor.png");
            Click(Running<CArrayEditDlg>()->FindWindow(wxID_OK));
        });
    script.Add(
        "the set value", [&] { return HasFocusIn(dialog); },
        [&] {
            // The editor's result keeps each element once, in first-seen order: 螺母, 螺母, 垫圈 becomes
            // ["螺母","垫圈"].
            EXPECT_EQ(Find<wxTextCtrl>(dialog, kIdSetValue)->GetValue(), L"[\"螺母\",\"垫圈\"]");
            Click(dialog->FindWindow(kIdAddCondition));
        });
    // The set row's value cell opens the editor through its "..." button.
    script.Add(
        "the set condition", [&] { return dialog->Conditions()->GetItemCount() == 2; },
        [&] { ClickCell(dialog->Conditions(), 1, 3); });
    // The value cell of the set row is a button cell, so the click opens an in-place button
    // instead of a text edit.
    script.Add(
        "the cell button",
        [&] {
            wxWindow* editor = dialog->Conditions()->OpenEditor();
            return dynamic_cast<wxButton*>(editor) != nullptr && wxhost::testing::OnScreen(editor);
        },
        [&] {
            Capture("filter-cell-button.png");
            Click(dialog->Conditions()->OpenEditor());
        });
    // The set editor shows the stored set one element per line, and the test narrows it to 螺母
    // alone.
    script.Add(
        "the set editor on the cell", [&] { return HasFocusIn(Running<CArrayEditDlg>()); },
        [&] {
            auto* edit = Find<wxTextCtrl>(Running<CArrayEditDlg>(), kIdArrayEdit);
            EXPECT_EQ(edit->GetValue(), L"螺母\n垫圈");
            edit->ChangeValue(L"螺母");
            Click(Running<CArrayEditDlg>()->FindWindow(wxID_OK));
        });
    // Both the form's row and the list's cell text are checked, because they are separate copies
    // of the value.
    script.Add(
        "the cell changed",
        [&] { return dialog->Form().rows.size() == 2 && dialog->Form().rows[1].value == L"[\"螺母\"]"; },
        [&] {
            EXPECT_EQ(dialogs::FromWx(dialog->Conditions()->GetItemText(1, 3)), L"[\"螺母\"]");
            // Row 0's value column is not read-only and is not a button cell, so clicking it opens
            // an in-place text edit.
            ClickCell(dialog->Conditions(), 0, 3);
        });
    // The value column of a plain row is edited in place.
    script.Add(
        "the value cell editor",
        [&] {
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog->Conditions()->OpenEditor());
            return edit != nullptr && wxhost::testing::OnScreen(edit) && wxWindow::FindFocus() == edit;
        },
        [&] {
            // The cell held 5, and the next step expects 6 rather than 56, so the typed key must
            // replace the cell's text.
            Do({"type", "--delay", "60", "6"});
        });
    script.Add(
        "the value cell typed",
        [&] {
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog->Conditions()->OpenEditor());
            return edit != nullptr && edit->GetValue() == "6";
        },
        [&] {
            Capture("filter-cell-edit.png");
            Do({"key", "Return"});
        });
    // The filter is now qty 大于 6 与 名称 不包含在集合内 ["螺母"]. Against the goods, qty keeps 螺丝 10 and 螺母
    // 20, and the set drops 螺母, which leaves one row.
    script.Add(
        "the value cell changed", [&] { return dialog->Form().rows[0].value == L"6"; },
        [&] {
            EXPECT_EQ(dialogs::FromWx(dialog->Conditions()->GetItemText(0, 3)), L"6");
            Capture("filter-condition.png");
            Click(dialog->FindWindow(kIdSaveScheme));
        });
    // Saving asks for a name through the name prompt. The prompt is told the names in use and the
    // default scheme's name.
    script.Add(
        "the name prompt", [&] { return HasFocusIn(Running<CFileNameDlg>()); },
        [&] {
            Do({"type", "--delay", "60", "big"});
        });
    script.Add(
        "the name typed",
        [&] {
            // The prompt's box is found through the focus because none of its control ids are used
            // here.
            auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
            return edit != nullptr && edit->GetValue() == "big";
        },
        [&] {
            Capture("filter-scheme-name.png");
            Do({"key", "Return"});
        });
    // Two schemes: the default one and big. The focus back in the filter dialog shows the prompt
    // has closed.
    script.Add(
        "the scheme listed", [&] { return dialog->Schemes()->GetItemCount() == 2 && HasFocusIn(dialog); },
        [&] { Click(dialog->FindWindow(kIdClearConditions)); });
    // The test takes row 1 to be big; reloading its two conditions into the emptied list confirms
    // that.
    script.Add(
        "the conditions cleared", [&] { return dialog->Conditions()->GetItemCount() == 0; },
        [&] { ClickRow(dialog->Schemes(), 1); });
    script.Add(
        "the scheme loaded", [&] { return dialog->Conditions()->GetItemCount() == 2; },
        [&] {
            // The view menu's "列表" choice.
            dialog->ShowSchemeIcons(false);
        });
    // Switching views clears and refills the list, so the item count is checked again in report
    // view.
    script.Add(
        "the report view", [&] { return dialog->Schemes()->InReportView() && dialog->Schemes()->GetItemCount() == 2; },
        [&] {
            Capture("filter-scheme.png");
            // OK closes the dialog only after the query has run and succeeded.
            Click(dialog->FindWindow(wxID_OK));
        });
    CZVKPreviewLocal* preview = nullptr;
    // The dialog runs inside the preview's constructor, so preview is set only after the script
    // has finished.
    script.Run([&] { preview = new CZVKPreviewLocal(&job); },
               [this] {
                   if (auto* d = Running<CSolutionDlg>()) d->EndModal(wxID_CANCEL);
               });
    ASSERT_TRUE(script.Finished()) << script.Failure();
    ASSERT_NE(preview, nullptr);
    // The saved scheme is read back from the ini file itself, not from the dialog.
    EXPECT_EQ(korvex::solution::SolutionFile(korvex::PathToWide(SolutionPath())).ReadScheme(L"big").size(), 2u);

    preview->Show();
    // The width check waits until the preview has been laid out at full size, not only mapped.
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(preview) && preview->GetClientSize().x > 600; }));
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, preview));
    app_->Settle();
    EXPECT_TRUE(preview->Form().queryButton->visible);
    EXPECT_EQ(preview->Form().StatusText(), L"打印数据加载成功！");
    // One label: 螺丝 is the only goods row that passes both conditions.
    EXPECT_EQ(preview->Form().totalLabel->text, L"总计：1 张标签") << "qty above 5 and not 螺母: 螺丝";
    Capture("preview-filtered.png");
    // The preview is a top-level window created with new, so the test destroys it itself.
    preview->Destroy();
}

// The field drop-down used with the mouse alone: its arrow opens the list of fields, as tall
// as ten list rows and a spare one when the data set has more fields, and a click on a
// field maps it. Twice, on two rows.
TEST_F(FilterXvfb, FieldDropDownOpensByItsArrowAndTakesAClickedField) {
    std::vector<korvex::dataset::DataSetField> fields;
    // Fourteen fields, 字段1 to 字段14, more than the ten rows the drop-down shows at once.
    for (int i = 1; i <= 14; ++i) fields.push_back({L"字段" + std::to_wstring(i), 200});
    ASSERT_EQ(korvex::dataset::SaveDataSetFile(
                  home_.path() / "DataSet", L"宽表",
                  korvex::dataset::DataSetBytes(L"库存.udl", L"select * from goods", fields)),
              korvex::dataset::SaveResult::Saved);
    // An empty mapping still binds the label to 宽表, so after the reload the field column is
    // editable and offers all fourteen fields.
    ASSERT_TRUE(korvex::solution::SolutionFile(korvex::PathToWide(SolutionPath()))
                    .WriteDefaultScheme({korvex::PathToWide(home_.path() / "DataSet" / "宽表.json"), {}}));
    auto* frame = wxhost::testing::NewTestFrame(L"数据项", wxPoint(40, 40), wxSize(300, 560));
    auto* pane = new CDataSourceWnd(frame);
    const std::wstring label = kLabel;
    pane->ReloadDataItems({{L"品名", 1}, {L"数量", 1}}, &label);
    ASSERT_TRUE(pane->Form().FieldColumnEditable());
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    app_->Settle();

    // Row 0 picks without scrolling; row 1 scrolls the list with the wheel first.
    const std::pair<long, bool> picks[] = {{0, false}, {1, true}};
    for (const auto& [row, scroll] : picks) {
        ClickCell(pane->Items(), row, 1);
        dialogs::CInPlaceCombo* combo = nullptr;
        ASSERT_TRUE(app_->RunUntil([&] {
            combo = dynamic_cast<dialogs::CInPlaceCombo*>(pane->Items()->OpenEditor());
            return combo != nullptr && wxhost::testing::OnScreen(combo);
        })) << row;
        app_->Settle();
        const wxRect box = combo->GetScreenRect();
        // A click 6 px inside the combo's right edge, at half its height, lands on the arrow
        // rather than the text.
        Do({"mousemove", std::to_string(box.GetRight() - 6), std::to_string(box.y + box.height / 2), "click", "1"});
        ASSERT_TRUE(app_->RunUntil([&] {
            return combo->IsPopupShown() && combo->GetPopupWindow()->IsShownOnScreen();
        })) << "the arrow opened no list, row " << row;
        app_->Settle();

        wxRect cell;
        // The list row height is taken from the clicked cell, and the drop-down height is checked
        // against it.
        ASSERT_TRUE(pane->Items()->GetSubItemRect(row, 1, cell, wxLIST_RECT_BOUNDS));
        const wxRect list = combo->GetPopupWindow()->GetScreenRect();
        // With 14 choices, the list is sized to ten rows plus a spare one, e.g. a 20 px row gives
        // 220 px. Up to 4 px more is allowed for the pop-up's border.
        const int shown = dialogs::DropDownListHeight(cell.height, 14);
        EXPECT_EQ(shown, 11 * cell.height);
        EXPECT_GE(list.height, shown) << "ten choices and a spare row";
        EXPECT_LE(list.height, shown + 4);
        if (row == 1) Capture("pane-field-drop-down.png");

        auto* choices = dynamic_cast<wxVListBox*>(combo->GetPopupControl()->GetControl());
        ASSERT_NE(choices, nullptr);
        if (scroll) {
            // The later fields are reached with the wheel over the list.
            Do({"mousemove", std::to_string(list.x + list.width / 2), std::to_string(list.y + list.height / 2),
                "click", "--repeat", "3", "5"});
            // X button 5 is the wheel-down button; three of those clicks over the list must move
            // its first visible row past 0.
            ASSERT_TRUE(app_->RunUntil([&] { return choices->GetVisibleRowsBegin() > 0; }));
        }
        // The third field shown; each is a list row tall.
        const size_t picked = choices->GetVisibleRowsBegin() + 2;
        // The point is the middle of the third row in the list box's client coordinates, 2.5 row
        // heights from its top.
        const wxPoint at = choices->ClientToScreen(wxPoint(choices->GetClientSize().x / 2, 2 * cell.height + cell.height / 2));
        Do({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
        // A click on a field closes the combo and commits it; the editor leaving OpenEditor marks
        // the commit.
        ASSERT_TRUE(app_->RunUntil([&] { return pane->Items()->OpenEditor() == nullptr; })) << row;
        app_->Settle();
        const std::wstring field = L"字段" + std::to_wstring(picked + 1);
        EXPECT_EQ(pane->Form().Rows()[static_cast<size_t>(row)].field, field) << row;
        EXPECT_EQ(dialogs::FromWx(pane->Items()->GetItemText(row, 1)), field);
    }
    Capture("pane-field-picked.png");
}

} // namespace
} // namespace filter
