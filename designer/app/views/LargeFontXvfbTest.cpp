// The windows at the toolkit's default font and at a larger desktop font ("Sans 16", as a
// user with large fonts or a high-resolution screen sets it), each in a display of its own:
// the text and barcode wizards with a name typed that has descenders and underscores, the
// data-set windows with their column titles, the label and icon library panes with both
// their tabs, and the property pane and status line of the main frame. Each must hold its
// text as the toolkit measures it; screenshots are kept.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "base/FileUtil.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/settings/ProgramPaths.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ProgramOptions.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/PropertiesWnd.h"
#include "designer/app/views/ZVKLocalView.h"
#include "designer/data/views/DataSetDlg.h"
#include "designer/data/views/DataSetEditorDlg.h"
#include "designer/data/views/DataSetPreviewDlg.h"
#include "designer/data/views/SolutionDlg.h"
#include "designer/data/views/testing/GoodsSource.h"
#include "designer/dialogs/Barcode2DWizardForms.h"
#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/SymbolWizardForms.h"
#include "designer/dialogs/TextWizardForm.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/printing/preview/views/PrintWizardDlg.h"
#include "platform/wxhost/testing/FitChecks.h"
#include "platform/wxhost/testing/PixelChecks.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"
#include "testsupport/demos/views/DialogDemo.h"
#include "testsupport/demos/views/Gallery.h"
#include "testsupport/demos/views/UiDemoFrame.h"
#include "testsupport/demos/views/WizardDemo.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using wxhost::testing::HoldsItsText;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

struct DesktopFont {
    const char* font; // empty: the toolkit's default
    const char* stem; // of the screenshots
};

void PrintTo(const DesktopFont& font, std::ostream* out) { *out << font.stem; }

class LargeFontXvfb : public ::testing::TestWithParam<DesktopFont>, public wxhost::testing::WxDriver {
protected:
    void SetUp() override {
        ZVK_REQUIRE_GUI_FONT(GetParam().font);
        // The newest modal dialog is the one running, whoever made it.
        Attach(*wxhost::testing::GuiEnvironment::session(), *wxhost::testing::GuiEnvironment::app(), ZVK_TEST_OUTPUT);
    }
    void TearDown() override {
        Detach();
        if (app_ != nullptr) app_->CloseWindows();
    }
    std::string Shot(const std::string& name) const { return name + "-" + GetParam().stem + ".png"; }

    testsupport::TempDir home_;
    testsupport::ScopedEnv dataRoot_{"ZVKLOCAL_HOME", home_.path().string()};
    dialogstest::FeedbackRecorder feedback_;
};

TEST_P(LargeFontXvfb, WizardEntriesHoldANameWithDescenders) {
    dialogs::WizardSamples wizardSamples;
    std::wstring typed;
    RunModalOf<wxDialog>(
        [&] { return dialogs::OpenWizardDemo(dialogs::WizardDemo::SingleLineText, wizardSamples, nullptr); },
        [&](wxDialog& wizard) {
            auto* content = Find<wxTextCtrl>(&wizard, dialogs::text_wizard_ids::kIdSingleContent);
            ASSERT_NE(content, nullptr);
            TypeInto(content, "sku_gj");
            typed = content->GetValue().ToStdWstring();
            EXPECT_TRUE(HoldsItsText(&wizard));
            CaptureDrawn(Shot("text-wizard"), {&wizard});
            wizard.EndModal(wxID_CANCEL);
        });
    EXPECT_EQ(typed, L"sku_gj");

    dialogs::DemoSamples samples;
    RunModalOf<wxDialog>(
        [&] { return dialogs::OpenBarcodeDemoDialog(dialogs::BarcodeDemo::Barcode, samples, nullptr); },
        [&](wxDialog& wizard) {
            auto* content = Find<wxTextCtrl>(&wizard, dialogs::kIdBarcodeContent);
            ASSERT_NE(content, nullptr);
            TypeInto(content, "sku_gj");
            EXPECT_TRUE(HoldsItsText(&wizard));
            CaptureDrawn(Shot("barcode-wizard"), {&wizard});
            // The symbology dialog: the names in its tree, its pages.
            RunInner(wizard, dialogs::kIdBarcodeDefine, [&](wxDialog& symbology) {
                EXPECT_TRUE(HoldsItsText(&symbology));
                CaptureDrawn(Shot("barcode-symbology"), {&symbology});
                symbology.EndModal(wxID_CANCEL);
            });
            wizard.EndModal(wxID_CANCEL);
        });
    RunModalOf<wxDialog>(
        [&] { return dialogs::OpenBarcodeDemoDialog(dialogs::BarcodeDemo::Barcode2D, samples, nullptr); },
        [&](wxDialog& wizard) {
            RunInner(wizard, dialogs::kIdBarcode2DDefine, [&](wxDialog& symbology) {
                EXPECT_TRUE(HoldsItsText(&symbology));
                CaptureDrawn(Shot("barcode-2d-symbology"), {&symbology});
                symbology.EndModal(wxID_CANCEL);
            });
            wizard.EndModal(wxID_CANCEL);
        });
}

TEST_P(LargeFontXvfb, EveryGalleryDialogHoldsItsText) {
    auto* frame = new uidemo::UiDemoFrame(wxPoint(40, 40));
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    for (const demos::GalleryEntry& entry : demos::GalleryEntries()) {
        // The catalogue is fetched from a server first; the filter asks for its file first.
        if (entry.name == "printer-list" || entry.name == "condition-filter") continue;
        bool seen = false;
        RunModalOf<wxDialog>(
            [&] {
                entry.open(frame);
                return 0;
            },
            [&](wxDialog& dialog) {
                seen = true;
                EXPECT_TRUE(HoldsItsText(&dialog)) << entry.name;
                CaptureDrawn(Shot("gallery-" + entry.name), {&dialog});
                dialog.EndModal(wxID_CANCEL);
            });
        EXPECT_TRUE(seen) << entry.name;
    }
}

// Windows the gallery reaches only through another: the condition filter (after a file
// dialog there) and the sample print.
TEST_P(LargeFontXvfb, FilterAndSamplePrintHoldTheirText) {
    filter::CSolutionDlg solution(korvex::PathToWide(home_.path() / "方案.ini"));
    RunModalOf<wxDialog>([&] { return solution.ShowModal(); },
                         [&](wxDialog& dialog) {
                             EXPECT_TRUE(HoldsItsText(&dialog));
                             CaptureDrawn(Shot("condition-filter"), {&dialog});
                             dialog.EndModal(wxID_CANCEL);
                         });
    korvex::UIManager manager(nullptr);
    korvex::UICanvas canvas(&manager);
    CPrintWizard wizard(&canvas, L"样本");
    RunModalOf<wxDialog>([&] { return wizard.ShowModal(); },
                         [&](wxDialog& dialog) {
                             EXPECT_TRUE(HoldsItsText(&dialog));
                             CaptureDrawn(Shot("sample-print"), {&dialog});
                             dialog.EndModal(wxID_CANCEL);
                         });
}

TEST_P(LargeFontXvfb, DataSetWindowsShowWholeColumnTitles) {
    const fs::path database = home_.path() / "库存.db";
    datatest::MakeGoodsSource(home_.path(), database, "('螺丝', 10), ('垫片_gj', 30)");
    if (IsSkipped() || HasFatalFailure()) return;
    fs::create_directories(home_.path() / "DataSet");
    std::ofstream(home_.path() / "DataSet" / "goods.json")
        << "{ \"DataSource\" : \"" << (home_.path() / "DataSource" / "库存.udl").string()
        << "\", \"SQL\" : \"SELECT 名称, qty FROM goods\" }\n";

    bool editorSeen = false, previewSeen = false;
    WhenRunning<dataset::CDataSetPreviewDlg>(
        [&](dataset::CDataSetPreviewDlg& preview) {
            auto* rows = Find<wxListCtrl>(&preview, dataset::kIdPreviewList);
            ASSERT_NE(rows, nullptr);
            EXPECT_EQ(rows->GetItemCount(), 2);
            EXPECT_TRUE(HoldsItsText(&preview));
            // The list starts below the row of counts and buttons.
            EXPECT_GE(rows->GetPosition().y, preview.FindWindow(dataset::kIdPreviewRefresh)->GetRect().GetBottom());
            CaptureDrawn(Shot("data-set-preview"), {&preview});
            preview.EndModal(wxID_CANCEL);
        },
        previewSeen);
    WhenRunning<dataset::CDataSetEditorDlg>(
        [&](dataset::CDataSetEditorDlg& editor) {
            EXPECT_TRUE(HoldsItsText(&editor));
            CaptureDrawn(Shot("data-set-editor"), {&editor});
            Click(editor.FindWindow(dataset::kIdEditorPreview));
            EXPECT_TRUE(app_->RunUntil([&] { return previewSeen; }));
            editor.EndModal(wxID_CANCEL);
        },
        editorSeen);
    dataset::CDataSetDlg dialog(0);
    RunModalOf<dataset::CDataSetDlg>([&] { return dialog.ShowModal(); },
                                     [&](dataset::CDataSetDlg& shown) {
                                         auto* list = Find<wxListCtrl>(&shown, dataset::kIdDataSetList);
                                         ASSERT_NE(list, nullptr);
                                         ASSERT_EQ(list->GetItemCount(), 1);
                                         EXPECT_TRUE(HoldsItsText(&shown));
                                         CaptureDrawn(Shot("data-set"), {&shown});
                                         ClickRow(list, 0);
                                         Click(shown.FindWindow(dataset::kIdDataSetModify));
                                         EXPECT_TRUE(app_->RunUntil([&] { return editorSeen; }));
                                         shown.EndModal(wxID_CANCEL);
                                     });
    EXPECT_TRUE(editorSeen);
    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(feedback_.events.empty());
}

TEST_P(LargeFontXvfb, LibraryPanesShowBothTabs) {
    auto* frame = new CMainFrameLocal(korvex::ProgramPaths(home_.path(), home_.path()), ProgramOptions{});
    frame->ShowMaximised();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame) && frame->IsMaximized(); }));
    EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
    app_->Settle();
    for (const char* pane : {"labels", "icons"}) {
        auto* book = dynamic_cast<wxNotebook*>(frame->Docking().GetPane(pane).window);
        ASSERT_NE(book, nullptr) << pane;
        EXPECT_EQ(book->GetPageCount(), 2u) << pane;
        EXPECT_TRUE(HoldsItsText(book)) << pane;
    }
    for (const char* pane : {"dataitems", "properties"})
        EXPECT_TRUE(HoldsItsText(frame->Docking().GetPane(pane).window)) << pane;
    Capture(Shot("library-panes"));
}

// The main frame with a new label on the program's defaults; its questions are answered No.
class QuietFrame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    std::optional<korvex::DPaper> ChooseNewPaper() override { return DefaultNewLabelPaper(); }
    bool AskYesNo(const std::wstring&) override { return false; }
};

// Scrolls the grid until the row is its top row.
void ScrollToTop(wxPropertyGrid* grid, const wxPGProperty* row) {
    int unit = 1;
    grid->GetScrollPixelsPerUnit(nullptr, &unit);
    grid->Scroll(0, grid->GetPropertyRect(row, row).y / std::max(unit, 1));
}

// A text chosen, its groups and its font's parts opened with 全部展开, the pointer over the
// label: each row's name shows whole before the splitter, as the toolkit measures it and as
// the screen shows it (no ink at the splitter); the font's parts read Chinese; a content
// wider than the pane shows whole in a tip; the status line's fields hold their texts.
TEST_P(LargeFontXvfb, PropertyPaneAndStatusLineHoldTheirText) {
    auto* frame = new QuietFrame(korvex::ProgramPaths(home_.path(), home_.path()), ProgramOptions{});
    frame->ShowMaximised();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame) && frame->IsMaximized(); }));
    ASSERT_TRUE(frame->NewLabel());
    CZVKLocalDoc& doc = *frame->Documents().Active();
    auto text = std::make_unique<korvex::DLabelSingleline>(doc.Canvas().GetDesign().ElementPage());
    text->content = L"一行比属性面板宽得多的示例文本内容";
    text->fontColour = 0x0000FF;
    text->font.lfWeight = 700;
    text->font.lfItalic = 1;
    const int32_t id = text->id;
    doc.Canvas().AddElement(std::move(text));
    doc.SelectElementByNumber(id);
    auto* pane = dynamic_cast<CPropertiesWnd*>(frame->PropertyPane());
    ASSERT_NE(pane, nullptr);
    wxPropertyGrid* grid = pane->Grid();
    const auto row = [grid](const char* label) { return grid->GetPropertyByLabel(wxString::FromUTF8(label)); };
    ASSERT_TRUE(app_->RunUntil([&] { return row("内容") != nullptr; }));
    const wxRect tools = pane->ToolBar()->GetScreenRect();
    ClickAt(wxPoint(tools.x + 14, tools.y + tools.height / 2));
    wxPGProperty* font = row("字体");
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(app_->RunUntil([&] { return font->IsExpanded(); }));

    std::vector<std::pair<std::string, std::string>> parts;
    for (unsigned i = 0; i < font->GetChildCount(); ++i)
        parts.emplace_back(font->Item(i)->GetLabel().utf8_string(), font->Item(i)->GetValueAsString().utf8_string());
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].first, "字体名称");
    EXPECT_EQ(parts[1].first, "字号");
    EXPECT_EQ(parts[2], std::make_pair(std::string("字体粗细"), std::string("粗体")));
    EXPECT_EQ(parts[3], std::make_pair(std::string("样式"), std::string("斜体")));
    EXPECT_EQ(parts[4], std::make_pair(std::string("下划线"), std::string("否")));
    EXPECT_EQ(row("字体颜色")->GetValueAsString(), "#FF0000");

    // The pointer over the label.
    const wxRect view = frame->ActiveView()->GetScreenRect();
    for (int step : {3, 2})
        ASSERT_TRUE(
            Do({"mousemove", std::to_string(view.x + view.width / step), std::to_string(view.y + view.height / step)}));
    wxStatusBar* status = frame->GetStatusBar();
    EXPECT_TRUE(app_->RunUntil([&] { return status->GetStatusText(2).StartsWith(wxString::FromUTF8("坐标：[")); }))
        << status->GetStatusText(2);
    EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
    app_->Settle();
    EXPECT_TRUE(HoldsItsText(pane));
    EXPECT_TRUE(HoldsItsText(status));

    // Every row, a page at a time as the grid scrolls.
    std::set<const wxPGProperty*> seen;
    size_t rows = 0;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) ++rows;
    const int splitter = grid->GetSplitterPosition();
    const int margin = grid->GetMarginWidth();
    for (int page = 0; page < 10 && seen.size() < rows; ++page) {
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
        const auto screen = CaptureDrawn(Shot("property-pane-" + std::to_string(page)), {frame});
        ASSERT_TRUE(screen);
        const wxRect shown(grid->ClientToScreen(wxPoint(0, 0)), grid->GetClientSize());
        const wxPGProperty* unseen = nullptr;
        for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
            const wxRect rect = grid->GetPropertyRect(*it, *it);
            const wxPoint at = grid->ClientToScreen(grid->CalcScrolledPosition(rect.GetPosition()));
            if (seen.count(*it) != 0) continue;
            if (!shown.Contains(wxRect(at, rect.GetSize()))) {
                if (unseen == nullptr) unseen = *it;
                continue;
            }
            // The name's cell inside the row's lines, up to the splitter's line.
            const wxRect cell(at.x + margin, at.y + 1, splitter - margin - 1, rect.height - 2);
            const wxRect ink = wxhost::testing::InkIn(*screen, cell);
            EXPECT_FALSE(ink.IsEmpty()) << (*it)->GetLabel();
            EXPECT_LE(ink.GetRight(), at.x + splitter - 3) << (*it)->GetLabel() << " on page " << page;
            seen.insert(*it);
        }
        if (unseen == nullptr) break;
        ScrollToTop(grid, unseen);
    }
    EXPECT_EQ(seen.size(), rows);

    // Last (its tip then lies over the grid): the pointer over the content's value, which
    // is wider than the pane.
    wxPGProperty* content = row("内容");
    ScrollToTop(grid, content);
    app_->Settle();
    const wxRect contentRow = grid->GetPropertyRect(content, content);
    const wxPoint valueAt = grid->ClientToScreen(
        grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + 20, contentRow.y + contentRow.height / 2)));
    // Into the cell, then on inside it, as a hand moves.
    for (int x : {valueAt.x, valueAt.x + 6})
        ASSERT_TRUE(Do({"mousemove", "--sync", std::to_string(x), std::to_string(valueAt.y)}));
    EXPECT_TRUE(app_->RunUntil([&] { return grid->GetToolTipText() == content->GetValueAsString(); }))
        << grid->GetToolTipText();
    // On to its name, shown whole: no tip (not the last one kept).
    const wxPoint nameAt = grid->ClientToScreen(
        grid->CalcScrolledPosition(wxPoint(grid->GetMarginWidth() + 8, contentRow.y + contentRow.height / 2)));
    for (int x : {nameAt.x, nameAt.x + 6})
        ASSERT_TRUE(Do({"mousemove", "--sync", std::to_string(x), std::to_string(nameAt.y)}));
    EXPECT_TRUE(app_->RunUntil([&] { return grid->GetToolTipText().empty(); })) << grid->GetToolTipText();
}

// Short messages in boxes captioned with the program's name, as the program shows them: each
// box is wide enough for the caption in a bold face beside four title-bar buttons a line
// high, and Enter closes it.
TEST_P(LargeFontXvfb, MessageBoxesAreWideEnoughForTheirCaption) {
    const wxString name = wxTheApp->GetAppDisplayName();
    wxTheApp->SetAppDisplayName("ZVKLocal");
    dialogs::WxFeedback windows;
    const std::pair<const wchar_t*, const char*> messages[] = {{L"请先保存标签！", "save-first"},
                                                               {L"打印成功！", "printed"}};
    for (const auto& [text, stem] : messages) {
        int answer = 0;
        RunModalOf<wxDialog>(
            [&] {
                answer = windows.MessageBox(text, dialogs::MessageButtons::Ok, dialogs::MessageIcon::Information);
                return answer;
            },
            [&](wxDialog& box) {
                EXPECT_EQ(box.GetTitle(), "ZVKLocal");
                const wxFont bold = box.GetFont().Bold();
                int caption = 0, height = 0;
                box.GetTextExtent(box.GetTitle(), &caption, &height, nullptr, nullptr, &bold);
                EXPECT_GE(box.GetSize().x, caption + 4 * box.GetCharHeight()) << wxString(text);
                CaptureDrawn(Shot(std::string("message-") + stem), {&box});
                Do({"key", "Return"});
                EXPECT_TRUE(WaitForEnd(box));
            });
        EXPECT_EQ(answer, dialogs::kAnswerOk);
    }
    wxTheApp->SetAppDisplayName(name);
}

INSTANTIATE_TEST_SUITE_P(Fonts, LargeFontXvfb,
                         ::testing::Values(DesktopFont{"", "default"}, DesktopFont{"Sans 16", "sans16"}),
                         [](const auto& info) { return std::string(info.param.stem); });

} // namespace
} // namespace app
