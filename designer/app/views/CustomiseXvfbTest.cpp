// Toolbar customisation and auto-hide panes on the main frame, through the pointer as a user
// works them: with the customise window open a button is dragged onto a new toolbar of the
// user's and then runs its command there; Alt+drag takes a button off a toolbar without the
// window; a pane pinned away slides out at its tab, back when the pointer leaves, and docks
// again by its pin. Each step keeps a screenshot.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textdlg.h>

#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ToolbarLayout.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/AutoHideFrame.h"
#include "designer/app/views/CustomiseDlg.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/ToolbarCustomiser.h"
#include "designer/app/views/ZVKLocalView.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

class Frame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    std::optional<korvex::DPaper> ChooseNewPaper() override { return DefaultNewLabelPaper(); }
    bool AskYesNo(const std::wstring&) override { return false; }
    SaveAnswer AskSaveChanges(const std::wstring&) override { return SaveAnswer::kNo; }
    void ShowMessage(const std::wstring&) override {}
};

// Where the docking manager drew a pane's caption button; its layout is its own.
struct DockParts : wxAuiManager {
    static wxRect Button(wxAuiManager& docking, const wxString& pane, int button) {
        const wxAuiDockUIPartArray& parts = docking.*(&DockParts::m_uiParts);
        for (size_t i = 0; i < parts.GetCount(); ++i) {
            const wxAuiDockUIPart& part = parts.Item(i);
            if (part.type == wxAuiDockUIPart::typePaneButton && part.pane != nullptr && part.pane->name == pane &&
                part.button == button)
                return part.rect;
        }
        return {};
    }
};

wxPoint Middle(const wxRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

std::vector<int> Items(const CToolbarCustomiser& c, int bar) {
    const ToolbarContent* content = c.Layout().Find(bar);
    return content != nullptr ? content->items : std::vector<int>{};
}

bool Holds(const std::vector<int>& items, int command) {
    return std::find(items.begin(), items.end(), command) != items.end();
}

class CustomiseXvfb : public wxhost::testing::WxXvfbTest {
protected:
    CustomiseXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new Frame(korvex::ProgramPaths(home_.path(), home_.path()), ProgramOptions{});
        frame_->ShowMaximised();
        const int width = wxGetClientDisplayRect().width;
        app_->RunUntil([this, width] {
            return wxhost::testing::OnScreen(frame_) && frame_->IsMaximized() && frame_->GetSize().x >= width - 4;
        });
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame_));
        ASSERT_TRUE(frame_->NewLabel());
        app_->Settle();
    }

    wxPoint ToolOnScreen(wxAuiToolBar* bar, int command) {
        const wxRect rect = bar->GetToolRect(WxId(command));
        EXPECT_FALSE(rect.IsEmpty()) << command;
        return bar->ClientToScreen(Middle(rect));
    }
    void MoveTo(const wxPoint& p) { ASSERT_TRUE(Do({"mousemove", std::to_string(p.x), std::to_string(p.y)})); }
    // Pressed at from, moved a little at first (as a hand does, and as a list waits for
    // before it starts a drag), then in steps so the windows on the way see the motion, let
    // go at to.
    void DragTo(const wxPoint& from, const wxPoint& to) {
        MoveTo(from);
        app_->Settle();
        ASSERT_TRUE(Do({"mousedown", "1"}));
        app_->Settle();
        for (int step = 1; step <= 3; ++step) {
            MoveTo(from + wxPoint(step, step % 2));
            app_->Settle();
        }
        for (int step = 1; step <= 3; ++step) {
            MoveTo(from + (to - from) * step / 3);
            app_->Settle();
        }
        ASSERT_TRUE(Do({"mouseup", "1"}));
        app_->Settle();
    }

    testsupport::TempDir home_;
    Frame* frame_ = nullptr;
};

// The customise button at the end of the main toolbar opens the window; 新建 makes a toolbar
// of the user's; the grid button dragged there leaves the main toolbar and, once the window
// is closed, switches the grid as before and shows the grid's state.
TEST_F(CustomiseXvfb, AButtonDraggedToANewToolbarRunsItsCommandThere) {
    CToolbarCustomiser& customiser = frame_->Customiser();
    wxAuiToolBar* main = frame_->Toolbar(cmd::kToolbarMain);
    ASSERT_NE(main, nullptr);
    ClickAt(ToolOnScreen(main, cmd::kCustomise));
    ASSERT_TRUE(app_->RunUntil([&] { return customiser.Dialog() != nullptr; }));
    CCustomiseDlg* dialog = customiser.Dialog();
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, dialog));
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->Pages()->GetPageCount(), 3u);
    EXPECT_EQ(dialog->Pages()->GetPageText(0), wxString::FromUTF8("命令"));
    EXPECT_EQ(dialog->Pages()->GetPageText(1), wxString::FromUTF8("工具栏"));
    EXPECT_EQ(dialog->Pages()->GetPageText(2), wxString::FromUTF8("选项"));
    EXPECT_GT(dialog->Commands()->GetItemCount(), 0);
    Capture("customise-commands.png");

    dialog->Pages()->SetSelection(1);
    app_->Settle();
    bool named = false;
    WhenRunning<wxTextEntryDialog>(
        [&](wxTextEntryDialog& ask) {
            EXPECT_EQ(ask.GetValue(), wxString::FromUTF8("自定义 1"));
            ask.SetValue(wxString::FromUTF8("常用"));
            Click(ask.FindWindow(wxID_OK));
            EXPECT_TRUE(WaitForEnd(ask));
        },
        named);
    Click(dialog->NewButton());
    ASSERT_TRUE(app_->RunUntil([&] { return customiser.Bar(kUserToolbarFirst) != nullptr; }));
    EXPECT_TRUE(named);
    wxAuiToolBar* mine = customiser.Bar(kUserToolbarFirst);
    EXPECT_EQ(customiser.Layout().Find(kUserToolbarFirst)->name, L"常用");
    EXPECT_EQ(dialog->ToolbarList()->GetCount(), 5u);
    ASSERT_TRUE(app_->RunUntil([&] { return mine->IsShownOnScreen() && !mine->GetScreenRect().IsEmpty(); }));
    app_->Settle();

    // The grid button onto the new toolbar, in front of its customise button.
    const wxRect target = mine->GetScreenRect();
    DragTo(ToolOnScreen(main, cmd::kGrid), {target.x + 6, target.y + target.height / 2});
    ASSERT_TRUE(app_->RunUntil([&] { return Holds(Items(customiser, kUserToolbarFirst), cmd::kGrid); }));
    EXPECT_FALSE(Holds(Items(customiser, cmd::kToolbarMain), cmd::kGrid));
    EXPECT_EQ(main->FindTool(WxId(cmd::kGrid)), nullptr);
    ASSERT_NE(mine->FindTool(WxId(cmd::kGrid)), nullptr);
    app_->Settle();
    Capture("customise-dragged-to-new-toolbar.png");

    // From the command list, the zoom-in command joins it behind the grid.
    dialog->Pages()->SetSelection(0);
    app_->Settle();
    long zoom = -1;
    for (long row = 0; row < dialog->Commands()->GetItemCount() && zoom < 0; ++row)
        if (dialog->CommandAt(row) == cmd::kZoomIn) zoom = row;
    if (zoom < 0) {
        // Not among the first group's commands: the last group lists them all.
        dialog->ShowGroup(static_cast<int>(CommandGroups().size()) - 1);
        app_->Settle();
        for (long row = 0; row < dialog->Commands()->GetItemCount() && zoom < 0; ++row)
            if (dialog->CommandAt(row) == cmd::kZoomIn) zoom = row;
    }
    ASSERT_GE(zoom, 0);
    dialog->Commands()->EnsureVisible(zoom);
    app_->Settle();
    wxRect row;
    ASSERT_TRUE(dialog->Commands()->GetItemRect(zoom, row));
    const wxPoint rowAt = dialog->Commands()->ClientToScreen(wxPoint(row.x + 40, row.y + row.height / 2));
    const wxRect gridTool = mine->GetToolRect(WxId(cmd::kGrid));
    DragTo(rowAt, mine->ClientToScreen(wxPoint(gridTool.GetRight() + 4, gridTool.y + gridTool.height / 2)));
    ASSERT_TRUE(app_->RunUntil([&] { return Items(customiser, kUserToolbarFirst).size() == 2; }));
    EXPECT_EQ(Items(customiser, kUserToolbarFirst), (std::vector<int>{cmd::kGrid, cmd::kZoomIn}));
    app_->Settle();
    Capture("customise-command-from-list.png");

    // Options: large icons take twice the room; without tips the buttons name nothing.
    dialog->Pages()->SetSelection(2);
    app_->Settle();
    const int usual = main->GetToolRect(WxId(cmd::kNew)).height;
    Click(dialog->LargeIcons());
    ASSERT_TRUE(app_->RunUntil([&] { return main->GetToolRect(WxId(cmd::kNew)).height >= usual + 16; }));
    EXPECT_GE(mine->GetToolRect(WxId(cmd::kGrid)).height, usual + 16);
    Click(dialog->ToolTips());
    ASSERT_TRUE(app_->RunUntil([&] { return main->FindTool(WxId(cmd::kNew))->GetShortHelp().empty(); }));
    app_->Settle();
    Capture("customise-large-icons.png");
    Click(dialog->LargeIcons());
    Click(dialog->ToolTips());
    ASSERT_TRUE(app_->RunUntil([&] { return main->GetToolRect(WxId(cmd::kNew)).height == usual; }));
    EXPECT_EQ(main->FindTool(WxId(cmd::kNew))->GetShortHelp(), wxString::FromUTF8("新建"));

    Click(dialog->FindWindow(wxID_CLOSE));
    ASSERT_TRUE(app_->RunUntil([&] { return customiser.Dialog() == nullptr; }));
    app_->Settle();

    // Used there: the button switches the grid of the label and shows that it is on.
    korvex::UICanvas& canvas = frame_->Documents().Active()->Canvas();
    const bool before = canvas.GridVisible();
    ClickAt(ToolOnScreen(mine, cmd::kGrid));
    ASSERT_TRUE(app_->RunUntil([&] { return canvas.GridVisible() != before; }));
    EXPECT_TRUE(app_->RunUntil([&] { return mine->GetToolToggled(WxId(cmd::kGrid)) == canvas.GridVisible(); }));
    const int zoomBefore = canvas.ZoomIndex();
    ClickAt(ToolOnScreen(mine, cmd::kZoomIn));
    EXPECT_TRUE(app_->RunUntil([&] { return canvas.ZoomIndex() == zoomBefore + 1; }));
    // The view menu lists the new toolbar.
    app_->Settle();
    const int viewMenu = frame_->GetMenuBar()->FindMenu(wxString::FromUTF8("视图(&V)"));
    ASSERT_NE(viewMenu, wxNOT_FOUND);
    EXPECT_NE(frame_->GetMenuBar()->GetMenu(static_cast<size_t>(viewMenu))->FindItem(kUserToolbarMenuFirst), nullptr);
    Capture("customise-new-toolbar-used.png");
}

// The most toolbars a user may make: they all show, and the label's view and the panes
// keep room to work in.
TEST_F(CustomiseXvfb, TwentyUserToolbarsShowAndLeaveTheLabelAndPanesTheirRoom) {
    CToolbarCustomiser& customiser = frame_->Customiser();
    for (size_t i = 0; i < kMaxUserToolbars; ++i) {
        const auto made = customiser.NewToolbar(L"工具栏 " + std::to_wstring(i + 1));
        ASSERT_TRUE(made.id) << i;
        app_->Settle();
    }
    EXPECT_FALSE(customiser.NewToolbar(L"多余").id);
    app_->Settle();
    const wxRect client(frame_->GetClientAreaOrigin(), frame_->GetClientSize());
    for (size_t i = 0; i < kMaxUserToolbars; ++i) {
        wxAuiToolBar* bar = customiser.Bar(kUserToolbarFirst + static_cast<int>(i));
        ASSERT_NE(bar, nullptr) << i;
        EXPECT_TRUE(bar->IsShownOnScreen()) << i;
        const wxRect place(frame_->ScreenToClient(bar->GetScreenPosition()), bar->GetSize());
        EXPECT_TRUE(client.Contains(place)) << i << ": " << place.x << "," << place.y << " " << place.width << "x"
                                            << place.height;
    }
    const wxSize view = frame_->ActiveView()->GetSize();
    EXPECT_GE(view.y, 200) << view.x << "x" << view.y;
    EXPECT_GE(view.x, 300) << view.x << "x" << view.y;
    for (const char* pane : {"labels", "icons", "dataitems", "properties"}) {
        const wxSize size = frame_->Docking().GetPane(pane).window->GetSize();
        EXPECT_GE(size.y, 100) << pane << " " << size.x << "x" << size.y;
    }
    Capture("customise-twenty-toolbars.png");
}

// Without the window, Alt held while dragging a button off its toolbar removes it; the
// command itself did not run.
TEST_F(CustomiseXvfb, AltDragOffAToolbarRemovesTheButton) {
    CToolbarCustomiser& customiser = frame_->Customiser();
    wxAuiToolBar* main = frame_->Toolbar(cmd::kToolbarMain);
    korvex::UICanvas& canvas = frame_->Documents().Active()->Canvas();
    const int zoom = canvas.ZoomIndex();
    const wxRect view = frame_->ActiveView()->GetScreenRect();
    ASSERT_TRUE(Do({"keydown", "alt"}));
    DragTo(ToolOnScreen(main, cmd::kZoomIn), Middle(view));
    ASSERT_TRUE(Do({"keyup", "alt"}));
    ASSERT_TRUE(app_->RunUntil([&] { return main->FindTool(WxId(cmd::kZoomIn)) == nullptr; }));
    EXPECT_FALSE(Holds(Items(customiser, cmd::kToolbarMain), cmd::kZoomIn));
    EXPECT_NE(main->FindTool(WxId(cmd::kZoomOut)), nullptr);
    EXPECT_EQ(canvas.ZoomIndex(), zoom);
    EXPECT_FALSE(customiser.Customising());

    // Without Alt the same drag only presses the button: nothing moves.
    DragTo(ToolOnScreen(main, cmd::kZoomOut), Middle(view));
    EXPECT_NE(main->FindTool(WxId(cmd::kZoomOut)), nullptr);
    app_->Settle();
    Capture("customise-alt-drag-removed.png");

    // A reset brings the button back.
    EXPECT_TRUE(customiser.ResetToolbar(cmd::kToolbarMain));
    EXPECT_NE(main->FindTool(WxId(cmd::kZoomIn)), nullptr);

    // The toolbars' right-click menu lists the toolbars and panes and ends with 自定义...,
    // chosen here from the keyboard once the menu is up.
    bool opened = false;
    auto choose = [&](wxMenuEvent& e) {
        e.Skip();
        if (opened) return;
        opened = true;
        const wxMenu* menu = e.GetMenu();
        if (menu != nullptr) {
            EXPECT_EQ(menu->GetMenuItemCount(), 4u + 1u + 4u + 1u + 1u);
            EXPECT_NE(menu->FindItem(WxId(cmd::kPaneProperties)), nullptr);
        }
        wxTheApp->CallAfter([this] {
            app_->Settle();
            Capture("customise-toolbar-menu.png");
            Do({"key", "Up", "Return"});
        });
    };
    frame_->Bind(wxEVT_MENU_OPEN, choose);
    const wxRect tool = main->GetToolRect(WxId(cmd::kOpen));
    ASSERT_TRUE(Do({"mousemove", std::to_string(main->ClientToScreen(Middle(tool)).x),
                    std::to_string(main->ClientToScreen(Middle(tool)).y), "click", "3"}));
    ASSERT_TRUE(app_->RunUntil([&] { return customiser.Dialog() != nullptr; }));
    frame_->Unbind(wxEVT_MENU_OPEN, choose);
    EXPECT_TRUE(opened);
}

// The properties pane's pin folds it into a tab at the right; pointing at the tab slides it
// out over the label, moving away slides it back, and its pin docks it where it was.
TEST_F(CustomiseXvfb, APinnedPaneSlidesOutAtItsTabAndDocksAgain) {
    CPaneAutoHide& autoHide = frame_->AutoHide();
    autoHide.SetDelays(150, 200);
    wxAuiManager& docking = frame_->Docking();
    const wxRect docked = frame_->PropertyPane()->GetScreenRect();
    const wxRect pin = DockParts::Button(docking, "properties", wxAUI_BUTTON_PIN);
    ASSERT_FALSE(pin.IsEmpty()) << "the pane has no pin";
    ClickAt(frame_->ClientToScreen(Middle(pin)));
    ASSERT_TRUE(app_->RunUntil([&] { return autoHide.IsFolded("properties"); }));
    EXPECT_FALSE(docking.GetPane("properties").IsOk());
    EXPECT_FALSE(frame_->PropertyPane()->IsShown());
    ASSERT_TRUE(app_->RunUntil([&] { return !autoHide.TabOnScreen("properties").IsEmpty(); }));
    EXPECT_EQ(autoHide.State().Find("properties")->side, DockSide::kRight);
    // The strip lies at the right, where the pane was.
    const wxRect tab = autoHide.TabOnScreen("properties");
    EXPECT_GE(tab.x, docked.x);
    // Still listed as there in the view menu.
    wxUpdateUIEvent shown(WxId(cmd::kPaneProperties));
    frame_->ProcessWindowEvent(shown);
    EXPECT_TRUE(shown.GetChecked());
    app_->Settle();
    Capture("pane-folded.png");

    // Pointed at, it comes out over the label beside the strip.
    MoveTo(Middle(tab));
    ASSERT_TRUE(app_->RunUntil([&] { return autoHide.FullyOut() == std::optional<std::string>("properties"); }));
    // Beside the strip, over what lies there: the data items pane docked above it.
    const wxRect out = autoHide.Panel()->GetScreenRect();
    EXPECT_TRUE(frame_->PropertyPane()->IsShownOnScreen());
    EXPECT_EQ(out.GetRight() + 1, autoHide.Strip(DockSide::kRight)->GetScreenRect().x);
    EXPECT_GE(out.width, 100);
    EXPECT_TRUE(out.Intersects(docked));
    app_->Settle();
    Capture("pane-slid-out.png");

    // Away from it and its tab, it goes back.
    MoveTo(Middle(frame_->ActiveView()->GetScreenRect()) - wxPoint(200, 0));
    ASSERT_TRUE(app_->RunUntil([&] { return !autoHide.State().Out() && !autoHide.Panel()->IsShown(); }));
    EXPECT_TRUE(autoHide.IsFolded("properties"));
    app_->Settle();
    Capture("pane-slid-back.png");

    // Out again, its own pin docks it at the right as before.
    MoveTo(Middle(autoHide.TabOnScreen("properties")));
    ASSERT_TRUE(app_->RunUntil([&] { return autoHide.FullyOut().has_value(); }));
    app_->Settle();
    ClickAt(Middle(autoHide.PinOnScreen()));
    ASSERT_TRUE(app_->RunUntil([&] { return !autoHide.IsFolded("properties"); }));
    const wxAuiPaneInfo& pane = docking.GetPane("properties");
    ASSERT_TRUE(pane.IsOk());
    EXPECT_TRUE(pane.IsShown());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    ASSERT_TRUE(app_->RunUntil([&] { return frame_->PropertyPane()->IsShownOnScreen(); }));
    EXPECT_FALSE(autoHide.Panel()->IsShown());
    EXPECT_TRUE(autoHide.TabOnScreen("properties").IsEmpty());
    app_->Settle();
    EXPECT_EQ(frame_->PropertyPane()->GetParent(), frame_);
    Capture("pane-docked-again.png");

    // With both library panes folded the left side holds only their tabs; a click on one
    // brings its pane out over the label with the keyboard in it, and a click on the
    // label sends it back.
    ASSERT_TRUE(autoHide.Fold("labels"));
    ASSERT_TRUE(autoHide.Fold("icons"));
    ASSERT_TRUE(app_->RunUntil([&] { return !autoHide.TabOnScreen("icons").IsEmpty(); }));
    app_->Settle();
    ClickAt(Middle(autoHide.TabOnScreen("labels")));
    ASSERT_TRUE(app_->RunUntil([&] { return autoHide.FullyOut() == std::optional<std::string>("labels"); }));
    EXPECT_TRUE(autoHide.State().OutHasFocus());
    EXPECT_TRUE(autoHide.Panel()->GetScreenRect().Intersects(frame_->ActiveView()->GetScreenRect()))
        << "over the label";
    app_->Settle();
    Capture("pane-clicked-out-over-label.png");
    ClickAt(frame_->ActiveView()->GetScreenRect().GetBottomRight() - wxPoint(60, 60));
    ASSERT_TRUE(app_->RunUntil([&] { return !autoHide.Panel()->IsShown(); }));
    EXPECT_TRUE(autoHide.IsFolded("labels"));
    // Esc sends a pane with the keyboard back too.
    ClickAt(Middle(autoHide.TabOnScreen("icons")));
    ASSERT_TRUE(app_->RunUntil([&] { return autoHide.FullyOut() == std::optional<std::string>("icons"); }));
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::ReadyNow(*session_, frame_); }));
    ASSERT_TRUE(Do({"key", "Escape"}));
    ASSERT_TRUE(app_->RunUntil([&] { return !autoHide.Panel()->IsShown(); }));
}

} // namespace
} // namespace app
