// Several windows on one label and the windows dialog, driven as a user would under a
// private X server: a second window opened from the window menu, its tab dragged beside the
// first, a rectangle drawn in one window and moved in the other, each seen in both; tabs
// closed with the middle button; the windows dialog activating, and closing through the
// label's close rules.

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include <algorithm>

#include "core/model/elements/Box.h"
#include "designer/app/CommandIds.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/WindowsDlg.h"
#include "designer/app/views/ZVKLocalView.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// A frame whose questions the test answers: the default page for a new label, the save
// question as `answerYes` says, and the naming of a new label cancelled.
class AnsweringFrame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    std::optional<korvex::DPaper> ChooseNewPaper() override { return DefaultNewLabelPaper(); }
    bool AskYesNo(const std::wstring& text) override {
        questions.push_back(text);
        return answerYes;
    }
    SaveAnswer AskSaveChanges(const std::wstring& text) override {
        questions.push_back(text);
        return answerYes ? SaveAnswer::kYes : SaveAnswer::kNo;
    }
    std::optional<NewLabelChoice> ChooseNewLabelPath(CZVKLocalDoc&) override { return std::nullopt; }
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    bool answerYes = false;
    std::vector<std::wstring> questions, messages;
};

class LabelWindowsXvfb : public wxhost::testing::WxXvfbTest {
protected:
    LabelWindowsXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new AnsweringFrame(korvex::ProgramPaths(home_.path(), home_.path()), ProgramOptions{});
        frame_->ShowMaximised();
        const int width = wxGetClientDisplayRect().width;
        app_->RunUntil([this, width] {
            return wxhost::testing::OnScreen(frame_) && frame_->IsMaximized() && frame_->GetSize().x >= width - 4;
        });
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame_));
        app_->Settle();
    }

    wxAuiNotebook* Book() { return dynamic_cast<wxAuiNotebook*>(frame_->ActiveView()->GetParent()); }

    // The views' pages in the notebook's order.
    std::vector<CZVKLocalView*> Pages() {
        std::vector<CZVKLocalView*> pages;
        for (size_t i = 0; i < Book()->GetPageCount(); ++i)
            pages.push_back(dynamic_cast<CZVKLocalView*>(Book()->GetPage(i)));
        return pages;
    }
    std::vector<std::wstring> TabTitles() {
        std::vector<std::wstring> titles;
        for (size_t i = 0; i < Book()->GetPageCount(); ++i) titles.push_back(Book()->GetPageText(i).ToStdWstring());
        return titles;
    }
    // The middle of the page's tab on the screen.
    wxPoint TabCentre(CZVKLocalView* page) {
        wxAuiTabCtrl* tabs = nullptr;
        int index = -1;
        if (!Book()->FindTab(page, &tabs, &index)) return {};
        const wxRect rect = tabs->GetPage(static_cast<size_t>(index)).rect;
        return tabs->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }
    // Press, a motion in steps with the button held, release.
    void Drag(wxPoint from, wxPoint to, int steps = 3) {
        ASSERT_TRUE(Do({"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"}));
        app_->Settle();
        for (int step = 1; step <= steps; ++step) {
            const wxPoint at = from + (to - from) * step / steps;
            ASSERT_TRUE(Do({"mousemove", std::to_string(at.x), std::to_string(at.y)}));
            app_->Settle();
        }
        ASSERT_TRUE(Do({"mouseup", "1"}));
        app_->Settle();
    }
    void ClickTool(int id) {
        wxAuiToolBar* bar = frame_->Toolbar(id == cmd::kToolBox ? cmd::kToolbarObject : cmd::kToolbarMain);
        ASSERT_NE(bar, nullptr);
        const wxRect tool = bar->GetToolRect(WxId(id));
        ASSERT_FALSE(tool.IsEmpty());
        ClickAt(bar->ClientToScreen(tool.GetPosition() + wxPoint(tool.width / 2, tool.height / 2)));
        app_->Settle();
    }
    // Where a page point (0.01 mm) lies on the screen in the view.
    static wxPoint OnScreenAt(CZVKLocalView* page, korvex::POINT doc) {
        const korvex::UICanvas& c = page->View().Canvas();
        const float s = c.Scale();
        return page->ClientToScreen(wxPoint(c.ViewRect().left + c.PageRect().left + static_cast<int>(doc.x * s + 0.5f),
                                            c.ViewRect().top + c.PageRect().top + static_cast<int>(doc.y * s + 0.5f)));
    }
    // Whether the screenshot shows a dark line within two pixels of the point.
    static bool DarkNear(const testsupport::ScreenImage& screen, wxPoint at) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const uint32_t p = screen.Pixel(at.x + dx, at.y + dy);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110) return true;
            }
        return false;
    }
    // A point of the box's left edge a quarter down, away from its handles.
    static korvex::POINT EdgePoint(const korvex::DBox& box) { return {box.x, box.y + box.height / 4}; }
    // That point is drawn dark in every view.
    void ExpectBoxShownIn(const testsupport::ScreenImage& screen, const std::vector<CZVKLocalView*>& pages,
                          const korvex::DBox& box) {
        for (CZVKLocalView* page : pages)
            EXPECT_TRUE(DarkNear(screen, OnScreenAt(page, EdgePoint(box))))
                << page->GetLabel() << " at " << box.x << ", " << box.y;
    }

    // 窗口 > 窗口..., with the script run in the dialog once it is up.
    void RunWindowsDialog(const std::function<void(CWindowsDlg&)>& script) {
        ASSERT_TRUE(Do({"key", "--clearmodifiers", "alt+w"}));
        app_->Settle();
        // Watched for only now: the watch's timer keeps the loop from settling.
        bool shown = false;
        WhenRunning<CWindowsDlg>(script, shown);
        ASSERT_TRUE(Do({"key", "w"}));
        EXPECT_TRUE(app_->RunUntil([&] { return shown; })) << "the windows dialog did not open from the menu";
    }

    testsupport::TempDir home_;
    AnsweringFrame* frame_ = nullptr;
};

TEST_F(LabelWindowsXvfb, TwoWindowsOfOneLabelShowAnEditMadeInEither) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    app_->Settle();
    ASSERT_TRUE(wxhost::testing::WaitForReady(*session_, *app_, frame_));

    // 窗口 > 新建窗口 from the keyboard's menu keys.
    ASSERT_TRUE(Do({"key", "--clearmodifiers", "alt+w"}));
    app_->Settle();
    Capture("window-menu.png");
    ASSERT_TRUE(Do({"key", "n"}));
    ASSERT_TRUE(app_->RunUntil([&] { return doc.Views().size() == 2 && Book()->GetPageCount() == 2; }));
    app_->Settle();
    EXPECT_EQ(TabTitles(), (std::vector<std::wstring>{L"新建标签:1", L"新建标签:2"}));
    EXPECT_EQ(frame_->GetTitle(), wxString::FromUTF8("新建标签:2 - ZVKLocal"));
    EXPECT_EQ(&doc.CurrentView(), doc.Views()[1].get());

    // The second tab dragged to the right edge of the labels' area: both windows side by side.
    const std::vector<CZVKLocalView*> pages = Pages();
    const wxRect area = Book()->GetScreenRect();
    Drag(TabCentre(pages[1]), wxPoint(area.GetRight() - 3, area.y + area.height / 2));
    ASSERT_TRUE(app_->RunUntil([&] {
        const wxRect left = pages[0]->GetScreenRect(), right = pages[1]->GetScreenRect();
        return pages[0]->IsShownOnScreen() && pages[1]->IsShownOnScreen() && left.GetRight() < right.x;
    })) << "the tab did not split the area";
    app_->Settle();

    // A rectangle drawn in the left window: a click there makes it the active one, then the
    // rectangle tool and a drag.
    const wxRect left = pages[0]->GetScreenRect();
    ClickAt(wxPoint(left.x + left.width - 30, left.y + left.height - 40));
    ASSERT_TRUE(app_->RunUntil([&] { return &doc.CurrentView() == &pages[0]->View(); }));
    EXPECT_EQ(frame_->GetTitle(), wxString::FromUTF8("新建标签:1 - ZVKLocal"));
    ClickTool(cmd::kToolBox);
    EXPECT_EQ(pages[0]->View().Canvas().Tool(), korvex::kTypeBox);
    EXPECT_EQ(pages[1]->View().Canvas().Tool(), korvex::kTypeSelect) << "the tool is the window's own";
    const wxPoint start(left.x + left.width / 4, left.y + left.height / 3);
    Drag(start, start + wxPoint(left.width / 4, left.height / 5));
    ASSERT_TRUE(app_->RunUntil([&] { return doc.GetDesign().Elements().size() == 1; }));
    auto* box = dynamic_cast<korvex::DBox*>(doc.GetDesign().Elements().begin()->second.get());
    ASSERT_NE(box, nullptr);
    app_->Settle();
    auto screen = CaptureDrawn("two-windows-drawn.png", {pages[0], pages[1]});
    ASSERT_TRUE(screen);
    ExpectBoxShownIn(*screen, pages, *box);

    // In the right window: a drag by the rectangle's left edge selects it there, makes that
    // window the active one and moves the rectangle. (A click first and a press at the same
    // spot would make a double click, which opens the rectangle's dialog.)
    const korvex::POINT was = EdgePoint(*box);
    const wxPoint edge = OnScreenAt(pages[1], was);
    Drag(edge, edge + wxPoint(40, 30));
    ASSERT_TRUE(app_->RunUntil([&] { return box->x != was.x; })) << "the rectangle did not move";
    ASSERT_TRUE(app_->RunUntil([&] { return &doc.CurrentView() == &pages[1]->View(); }));
    EXPECT_EQ(doc.GetDesign().Selection().size(), 1u);
    EXPECT_GT(box->x, was.x);
    EXPECT_GT(EdgePoint(*box).y, was.y);
    app_->Settle();
    screen = CaptureDrawn("two-windows-moved.png", {pages[0], pages[1]});
    ASSERT_TRUE(screen);
    ExpectBoxShownIn(*screen, pages, *box);
    EXPECT_FALSE(DarkNear(*screen, OnScreenAt(pages[0], was)))
        << "the left window still shows the rectangle where it was";

    // The right window zooms in alone.
    ClickTool(cmd::kZoomIn);
    EXPECT_EQ(pages[1]->View().Canvas().ZoomIndex(), 11);
    EXPECT_EQ(pages[0]->View().Canvas().ZoomIndex(), 10);
    app_->Settle();
    Capture("two-windows-zoomed.png");

    // The middle button closes a window: the first goes without a question, the label stays
    // in the other; closing that one asks about the changed label.
    ASSERT_TRUE(
        Do({"mousemove", std::to_string(TabCentre(pages[0]).x), std::to_string(TabCentre(pages[0]).y), "click", "2"}));
    ASSERT_TRUE(app_->RunUntil([&] { return doc.Views().size() == 1; }));
    app_->Settle();
    EXPECT_TRUE(frame_->questions.empty());
    EXPECT_EQ(TabTitles(), std::vector<std::wstring>{L"新建标签"});
    EXPECT_EQ(&doc.CurrentView().Canvas(), &pages[1]->View().Canvas());
    const wxPoint lastTab = TabCentre(pages[1]);
    ASSERT_TRUE(Do({"mousemove", std::to_string(lastTab.x), std::to_string(lastTab.y), "click", "2"}));
    ASSERT_TRUE(app_->RunUntil([&] { return frame_->Documents().Empty(); }));
    EXPECT_EQ(frame_->questions.size(), 1u);
}

TEST_F(LabelWindowsXvfb, TheWindowsDialogActivatesAndClosesThroughTheCloseRules) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc* changed = frame_->Documents().Active();
    changed->Canvas().AddElement(std::make_unique<korvex::DBox>(changed->GetDesign().ElementPage()));
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc* twice = frame_->Documents().Active();
    frame_->NewWindow();
    app_->Settle();
    ASSERT_EQ(twice->Views().size(), 2u);

    // 激活 brings the chosen window forward and ends the dialog.
    RunWindowsDialog([&](CWindowsDlg& dialog) {
        wxListCtrl* list = dialog.List();
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(0), wxString::FromUTF8("新建标签 *"));
        EXPECT_EQ(list->GetItemText(1), wxString::FromUTF8("新建标签 (2):1"));
        EXPECT_EQ(list->GetItemText(2), wxString::FromUTF8("新建标签 (2):2"));
        EXPECT_EQ(dialog.Model().Selected(), std::vector<size_t>{2}) << "the active window starts selected";
        ClickRow(list, 0);
        ASSERT_TRUE(app_->RunUntil([&] { return dialog.Model().Selected() == std::vector<size_t>{0}; }));
        app_->Settle();
        EXPECT_TRUE(dialog.FindWindow(CWindowsDlg::kActivateId)->IsEnabled());
        CaptureDrawn("windows-dialog.png", {&dialog});
        Click(dialog.FindWindow(CWindowsDlg::kActivateId));
        EXPECT_TRUE(WaitForEnd(dialog));
    });
    app_->Settle();
    EXPECT_EQ(frame_->Documents().Active(), changed);
    EXPECT_EQ(frame_->ActiveView(), Pages()[0]);

    // 关闭 on the changed label and one window of the other: the window goes alone, the
    // label asks; a cancelled save keeps it open and selected, No then closes it unsaved.
    RunWindowsDialog([&](CWindowsDlg& dialog) {
        wxListCtrl* list = dialog.List();
        ClickRow(list, 1);
        ASSERT_TRUE(Do({"keydown", "ctrl"}));
        ClickRow(list, 0);
        ASSERT_TRUE(Do({"keyup", "ctrl"}));
        ASSERT_TRUE(app_->RunUntil([&] { return dialog.Model().Selected() == std::vector<size_t>{0, 1}; }));
        app_->Settle();
        EXPECT_FALSE(dialog.FindWindow(CWindowsDlg::kActivateId)->IsEnabled());
        CaptureDrawn("windows-dialog-two-selected.png", {&dialog});
        frame_->answerYes = true;
        Click(dialog.FindWindow(CWindowsDlg::kCloseWindowsId));
        ASSERT_TRUE(app_->RunUntil([&] { return list->GetItemCount() == 2; }));
        app_->Settle();
        EXPECT_EQ(frame_->questions.size(), 1u);
        EXPECT_EQ(list->GetItemText(0), wxString::FromUTF8("新建标签 *"));
        EXPECT_EQ(list->GetItemText(1), wxString::FromUTF8("新建标签 (2)"));
        EXPECT_EQ(dialog.Model().Selected(), std::vector<size_t>{0});

        frame_->answerYes = false;
        Click(dialog.FindWindow(CWindowsDlg::kCloseWindowsId));
        ASSERT_TRUE(app_->RunUntil([&] { return list->GetItemCount() == 1; }));
        EXPECT_EQ(frame_->questions.size(), 2u);
        app_->Settle();
        Click(dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(WaitForEnd(dialog));
    });
    app_->Settle();
    ASSERT_EQ(frame_->Documents().Documents().size(), 1u);
    EXPECT_EQ(frame_->Documents().Active(), twice);
    EXPECT_EQ(twice->Views().size(), 1u);
    EXPECT_EQ(TabTitles(), std::vector<std::wstring>{L"新建标签 (2)"});
    Capture("windows-dialog-after.png");

    // The tab commands and 关闭 act on labels: every window of the label goes with it.
    frame_->NewWindow();
    ASSERT_TRUE(frame_->NewLabel());
    app_->Settle();
    EXPECT_EQ(TabTitles(), (std::vector<std::wstring>{L"新建标签 (2):1", L"新建标签 (2):2", L"新建标签 (3)"}));
    frame_->CloseGroup(TabGroup::kOthers);
    app_->Settle();
    EXPECT_EQ(TabTitles(), std::vector<std::wstring>{L"新建标签 (3)"});
    frame_->NewWindow();
    frame_->CloseActive();
    app_->Settle();
    EXPECT_TRUE(frame_->Documents().Empty());
    EXPECT_EQ(frame_->GetTitle(), "ZVKLocal");
}

} // namespace
} // namespace app
