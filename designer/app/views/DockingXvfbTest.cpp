// Docking on the main frame under a private X server, through the pointer as a user works
// it. Each pane folded by its pin and docked again by the pin of its slid-out box comes
// back where it was: every pane keeps its side, row, place, proportion and rectangle on
// the screen. The font toolbar dragged by its gripper to the left edge docks down that
// side and its boxes are used from its overflow menu; dragged beside the main toolbar in a
// narrow frame both share the row, each showing what fits, and its overflow menu reaches
// 自定义...; a row or a column closes up when a bar leaves it; with large icons every
// button of the alignment toolbar stays within reach; a toolbar let go beside the screen's
// edge floats whole on the screen; the object toolbar docks at the bottom, across. The
// toolbars are tried at the toolkit's default font and at "Sans 16". Each step keeps a
// screenshot.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/menu.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "core/model/elements/Box.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ToolbarValues.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/AutoHideFrame.h"
#include "designer/app/views/CustomiseDlg.h"
#include "designer/app/views/DockToolBar.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/PenWidthComboBox.h"
#include "designer/app/views/ToolbarCustomiser.h"
#include "designer/app/views/ZVKLocalView.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/ToolkitFont.h"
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
    // Shown at once, as ShowMaximised does: the show deferred until the window manager has
    // told the border sizes lays the frame out at 2 x 1 pixels first.
    void ShowAt(const wxRect& rect) {
        SetSize(rect);
        m_deferShow = false;
        Show();
    }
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

// Every pane as the docking manager keeps it and where its window shows, by name.
std::string Layout(wxAuiManager& docking) {
    std::vector<std::string> lines;
    const wxAuiPaneInfoArray& panes = docking.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& p = panes.Item(i);
        if (p.name.StartsWith("autohide-")) continue;
        const wxRect r = p.IsShown() && p.window != nullptr ? p.window->GetScreenRect() : wxRect();
        std::ostringstream line;
        line << p.name.utf8_string() << ": side " << p.dock_direction << " layer " << p.dock_layer << " row "
             << p.dock_row << " place " << p.dock_pos << " proportion " << p.dock_proportion << " shown " << p.IsShown()
             << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// What a menu lists: its entries' texts and ids.
std::map<std::string, int> Entries(const wxMenu& menu) {
    std::map<std::string, int> entries;
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator()) entries[item->GetItemLabelText().utf8_string()] = item->GetId();
    return entries;
}

std::string CommandText(int command) { return wxString(FindCommand(command)->text).BeforeFirst('\t').utf8_string(); }

class DockingXvfb : public wxhost::testing::WxXvfbTest {
protected:
    DockingXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}

    void TearDown() override {
        WxXvfbTest::TearDown();
        font_.reset();
    }

    // The frame over the whole screen, or at 1000 x 720 at the screen's top left; a label
    // with a rectangle, selected, in it.
    void Open(bool maximised, const std::string& font = {}) {
        if (!font.empty()) {
            font_.emplace(font.c_str());
            EXPECT_TRUE(font_->ok()) << "the toolkit's settings cannot be reached";
        }
        frame_ = new Frame(korvex::ProgramPaths(home_.path(), home_.path()), ProgramOptions{});
        if (maximised) {
            frame_->ShowMaximised();
            const int width = wxGetClientDisplayRect().width;
            ASSERT_TRUE(app_->RunUntil([this, width] {
                return wxhost::testing::OnScreen(frame_) && frame_->IsMaximized() && frame_->GetSize().x >= width - 4;
            }));
        } else {
            frame_->ShowAt(wxRect(0, 0, 1000, 720));
            ASSERT_TRUE(app_->RunUntil([this] { return wxhost::testing::OnScreen(frame_); }));
        }
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame_));
        ASSERT_TRUE(frame_->NewLabel());
        CZVKLocalDoc& doc = *frame_->Documents().Active();
        korvex::DPaper* paper = doc.Canvas().GetDesign().ElementPage();
        const korvex::POINT a{800, 800}, b{3000, 2000};
        auto box = std::make_unique<korvex::DBox>(paper, &a, &b);
        box_ = box.get();
        const int32_t id = box->id;
        doc.Canvas().AddElement(std::move(box));
        doc.SelectElementByNumber(id);
        app_->Settle();
    }

    CDockToolBar& Bar(int viewId) { return *dynamic_cast<CDockToolBar*>(frame_->Toolbar(viewId)); }
    wxAuiPaneInfo& PaneOf(wxWindow* window) { return frame_->Docking().GetPane(window); }
    // The frame's client area on the screen.
    wxRect ClientOnScreen() const { return wxRect(frame_->ClientToScreen(wxPoint(0, 0)), frame_->GetClientSize()); }
    // The middle of a horizontal bar's gripper at its left end, of a vertical one's at its top.
    wxPoint Gripper(CDockToolBar& bar) {
        return bar.ClientToScreen(bar.IsVerticalBar() ? wxPoint(bar.GetClientSize().x / 2, 3)
                                                      : wxPoint(3, bar.GetClientSize().y / 2));
    }

    void MoveTo(const wxPoint& p) { ASSERT_TRUE(Do({"mousemove", std::to_string(p.x), std::to_string(p.y)})); }
    // Pressed at from, moved a little first (as a hand does), then in steps through the
    // points on the way so the windows there see the motion, and let go at the last one
    // after a few small moves there (as a hand comes to rest, and as a floating window
    // waits for before it docks).
    void Drag(const wxPoint& from, const std::vector<wxPoint>& way) {
        MoveTo(from);
        app_->Settle();
        ASSERT_TRUE(Do({"mousedown", "1"}));
        app_->Settle();
        for (int step = 1; step <= 3; ++step) {
            MoveTo(from + wxPoint(step * 3, step * 3));
            app_->Settle();
        }
        wxPoint at = from + wxPoint(9, 9);
        for (const wxPoint& to : way) {
            for (int step = 1; step <= 4; ++step) {
                MoveTo(at + (to - at) * step / 4);
                app_->Settle();
            }
            at = to;
        }
        for (const wxPoint& rest : {wxPoint(2, 0), wxPoint(2, 2), wxPoint(0, 2), wxPoint(0, 0)}) {
            MoveTo(at - wxPoint(2, 2) + rest);
            app_->Settle();
        }
        ASSERT_TRUE(Do({"mouseup", "1"}));
        app_->Settle();
    }

    // The font bar dragged by its gripper to just past the main bar's end: it docks beside
    // it in its row.
    void DragFontBarBesideMainBar() {
        CDockToolBar& font = Bar(cmd::kToolbarFont);
        CDockToolBar& main = Bar(cmd::kToolbarMain);
        const wxRect beside = main.GetScreenRect();
        Drag(Gripper(font), {{beside.GetRight() + 12, beside.y + beside.height / 2}});
        ASSERT_TRUE(app_->RunUntil([&] {
            return PaneOf(&font).dock_direction == wxAUI_DOCK_TOP && PaneOf(&font).dock_row == PaneOf(&main).dock_row &&
                   font.GetScreenRect().x > main.GetScreenRect().GetRight();
        })) << "row "
            << PaneOf(&font).dock_row << " of " << PaneOf(&main).dock_row << " at " << font.GetScreenRect().x;
    }

    // Clicks the bar's overflow button and, once its menu is up, runs chooser on each menu
    // that opens (the overflow menu, then any submenu) until one returns true.
    void UseOverflow(CDockToolBar& bar, const std::function<bool(wxMenu&)>& chooser) {
        const wxRect button = bar.OverflowButton();
        ASSERT_FALSE(button.IsEmpty()) << "no overflow button";
        bool done = false;
        auto opened = [&, this](wxMenuEvent& e) {
            e.Skip();
            wxMenu* menu = e.GetMenu();
            if (done || menu == nullptr) return;
            // Once the toolkit has placed the menu on the screen.
            wxTheApp->CallAfter([&, this, menu] {
                app_->Settle();
                if (!done) done = chooser(*menu);
            });
        };
        bar.Bind(wxEVT_MENU_OPEN, opened);
        ClickAt(bar.ClientToScreen(Middle(button)));
        EXPECT_TRUE(app_->RunUntil([&] { return done; }));
        bar.Unbind(wxEVT_MENU_OPEN, opened);
        app_->Settle();
    }
    // Points at (a submenu) or clicks (an entry) the menu's entry.
    void PointAtEntry(wxMenu& menu, int id, bool click) {
        const std::optional<wxRect> at = wxhost::testing::MenuItemOnScreen(menu.FindItem(id));
        ASSERT_TRUE(at.has_value()) << "entry " << id << " not on the screen";
        if (click)
            ClickAt(Middle(*at));
        else
            MoveTo(Middle(*at));
    }

    // 视图 > the entry, with the pointer: a click opens the menu, a click on the entry
    // chooses it.
    void ChooseFromViewMenu(int command) {
        wxMenuBar* menus = frame_->GetMenuBar();
        wxMenu* view = nullptr;
        for (size_t i = 0; i < menus->GetMenuCount(); ++i)
            if (menus->GetMenuLabelText(i).StartsWith(wxString::FromUTF8("视图"))) view = menus->GetMenu(i);
        ASSERT_NE(view, nullptr);
        wxMenuItem* entry = view->FindItem(WxId(command));
        ASSERT_NE(entry, nullptr) << command;
        std::optional<wxRect> at;
        ASSERT_TRUE(app_->RunUntil([&] { return (at = wxhost::testing::MenuTitleOnScreen(view)).has_value(); }));
        ClickAt(Middle(*at));
        ASSERT_TRUE(app_->RunUntil([&] { return (at = wxhost::testing::MenuItemOnScreen(entry)).has_value(); }))
            << CommandText(command) << " not on the screen";
        ClickAt(Middle(*at));
        app_->Settle();
    }

    // Whether the bar shows the control whole: on the screen within the bar, before its
    // overflow button.
    static ::testing::AssertionResult ShowsWhole(CDockToolBar& bar, const wxWindow* control) {
        wxRect shown = bar.GetScreenRect();
        if (const wxRect overflow = bar.OverflowButton(); !overflow.IsEmpty()) shown.width = overflow.x;
        const wxRect at = control->GetScreenRect();
        if (control->IsShownOnScreen() && shown.Contains(at)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "control at " << at.x << "," << at.y << " " << at.width << "x" << at.height << ", bar shows "
               << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height << " shown "
               << control->IsShownOnScreen();
    }

    testsupport::TempDir home_;
    Frame* frame_ = nullptr;
    korvex::DBox* box_ = nullptr;
    std::optional<wxhost::testing::ToolkitFont> font_;
};

// Each pane in turn: its pin folds it, pointing at its tab slides it out, the pin there
// docks it again, and everything lies as before. Then both panes of the right side, docked
// again in either order.
TEST_F(DockingXvfb, EachPaneFoldedAndDockedAgainLiesWhereItWas) {
    Open(true);
    CPaneAutoHide& autoHide = frame_->AutoHide();
    autoHide.SetDelays(100, 150);
    wxAuiManager& docking = frame_->Docking();
    const std::string before = Layout(docking);
    for (const char* pane : {"dataitems", "properties", "labels", "icons"}) {
        SCOPED_TRACE(pane);
        const wxRect pin = DockParts::Button(docking, pane, wxAUI_BUTTON_PIN);
        ASSERT_FALSE(pin.IsEmpty()) << "no pin";
        ClickAt(frame_->ClientToScreen(Middle(pin)));
        ASSERT_TRUE(app_->RunUntil([&] { return autoHide.IsFolded(pane) && !autoHide.TabOnScreen(pane).IsEmpty(); }));
        app_->Settle();
        if (std::string(pane) == "dataitems") Capture("dock-folded-dataitems.png");
        MoveTo(Middle(autoHide.TabOnScreen(pane)));
        ASSERT_TRUE(app_->RunUntil([&] { return autoHide.FullyOut() == std::optional<std::string>(pane); }));
        app_->Settle();
        ClickAt(Middle(autoHide.PinOnScreen()));
        ASSERT_TRUE(app_->RunUntil([&] { return !autoHide.IsFolded(pane) && !autoHide.Panel()->IsShown(); }));
        app_->Settle();
        EXPECT_EQ(Layout(docking), before);
        Capture(std::string("dock-back-") + pane + ".png");
    }
    for (const bool propertiesFirst : {false, true}) {
        SCOPED_TRACE(propertiesFirst ? "properties docked first" : "data items docked first");
        ASSERT_TRUE(autoHide.Fold("dataitems"));
        ASSERT_TRUE(autoHide.Fold("properties"));
        app_->Settle();
        ASSERT_TRUE(autoHide.Dock(propertiesFirst ? "properties" : "dataitems"));
        ASSERT_TRUE(autoHide.Dock(propertiesFirst ? "dataitems" : "properties"));
        app_->Settle();
        EXPECT_EQ(Layout(docking), before);
    }
}

// The object bar dragged from the left side to the bottom edge docks there across, and its
// text tool, whose arrow sat under the picture, has it at its right.
TEST_F(DockingXvfb, TheObjectBarDocksAtTheBottomAcrossWithTheTextToolsArrowAtItsRight) {
    Open(true);
    CDockToolBar& objects = Bar(cmd::kToolbarObject);
    const wxRect down = objects.GetToolRect(WxId(cmd::kToolText));
    EXPECT_GT(down.height, down.width) << "arrow under the picture";
    const wxRect label = frame_->ActiveView()->GetScreenRect();
    const wxRect client = ClientOnScreen();
    Drag(Gripper(objects), {Middle(label), {label.x + 120, client.GetBottom() - 5}});
    ASSERT_TRUE(app_->RunUntil([&] {
        return PaneOf(&objects).IsDocked() && PaneOf(&objects).dock_direction == wxAUI_DOCK_BOTTOM &&
               !objects.IsVerticalBar();
    })) << "side "
        << PaneOf(&objects).dock_direction << " floating " << PaneOf(&objects).IsFloating();
    app_->Settle();
    const wxRect across = objects.GetToolRect(WxId(cmd::kToolText));
    EXPECT_GT(across.width, across.height) << "arrow beside the picture";
    EXPECT_TRUE(ClientOnScreen().Contains(objects.GetScreenRect()));
    EXPECT_GE(objects.GetScreenRect().GetBottom(), client.GetBottom() - 2) << "at the bottom edge";
    Capture("object-bar-docked-bottom.png");
}

class DockingFonts : public DockingXvfb, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Tag() const { return GetParam().empty() ? "default" : "large"; }
};

// Dragged by its gripper to the left edge, the font bar docks down that side, without its
// boxes; its overflow menu offers them, and a line width chosen there reaches the
// rectangle.
TEST_P(DockingFonts, TheFontBarDocksDownTheLeftEdgeAndItsBoxesAreInItsOverflow) {
    Open(true, GetParam());
    CDockToolBar& font = Bar(cmd::kToolbarFont);
    CDockToolBar& objects = Bar(cmd::kToolbarObject);
    ASSERT_FALSE(font.IsVerticalBar());
    const wxRect left = objects.GetScreenRect();
    Drag(Gripper(font), {{left.x + left.width / 2, left.y + left.height / 3}, {left.x + 4, left.y + left.height / 2}});
    ASSERT_TRUE(app_->RunUntil([&] {
        return PaneOf(&font).IsDocked() && PaneOf(&font).dock_direction == wxAUI_DOCK_LEFT && font.IsVerticalBar() &&
               !font.OverflowButton().IsEmpty();
    })) << "side "
        << PaneOf(&font).dock_direction;
    app_->Settle();
    const wxRect bar = font.GetScreenRect();
    EXPECT_GT(bar.height, bar.width);
    EXPECT_LT(bar.width, frame_->FontBox()->GetBestSize().x) << "the boxes left the bar";
    EXPECT_FALSE(frame_->FontBox()->IsShown());
    EXPECT_TRUE(ClientOnScreen().Contains(bar)) << "within the frame";
    EXPECT_LE(bar.x, ClientOnScreen().x + 2) << "at the edge";
    Capture("font-bar-docked-left-" + Tag() + ".png");

    const std::string widths = CommandText(cmd::kPenWidth);
    bool pointed = false;
    UseOverflow(font, [&](wxMenu& menu) {
        const std::map<std::string, int> entries = Entries(menu);
        if (!pointed) {
            EXPECT_TRUE(entries.count(CommandText(cmd::kFontName)) && entries.count(CommandText(cmd::kFontSize)))
                << "the boxes are in the menu";
            const auto list = entries.find(widths);
            if (list == entries.end()) {
                ADD_FAILURE() << "no " << widths;
                return true;
            }
            Capture("font-bar-overflow-" + Tag() + ".png");
            pointed = true;
            PointAtEntry(menu, list->second, false);
            return false;
        }
        const auto three = entries.find("3 pt");
        if (three == entries.end()) return false;
        Capture("font-bar-overflow-widths-" + Tag() + ".png");
        PointAtEntry(menu, three->second, true);
        return true;
    });
    EXPECT_TRUE(app_->RunUntil([&] { return box_->thickness == PenIndexToThickness(2); })) << box_->thickness;
    EXPECT_EQ(frame_->ReadToolbar().penWidthIndex, 2);
    Capture("font-bar-width-chosen-" + Tag() + ".png");

    // Back at the top, across, with its boxes.
    const wxRect main = frame_->Toolbar(cmd::kToolbarMain)->GetScreenRect();
    Drag(Gripper(font), {{main.x + 200, main.GetBottom() + 60}, {main.x + 200, main.GetBottom() + 8}});
    ASSERT_TRUE(app_->RunUntil([&] {
        return PaneOf(&font).IsDocked() && PaneOf(&font).dock_direction == wxAUI_DOCK_TOP && !font.IsVerticalBar();
    })) << "side "
        << PaneOf(&font).dock_direction;
    EXPECT_TRUE(app_->RunUntil([&] { return frame_->FontBox()->IsShownOnScreen(); }));
    EXPECT_TRUE(font.OverflowButton().IsEmpty()) << "room for all of it";
    app_->Settle();
    Capture("font-bar-back-at-top-" + Tag() + ".png");
}

// In a frame narrower than the two bars, the font bar dragged beside the main bar in its
// row stays within the frame, shows its boxes, and 自定义... is used from its overflow
// menu. Narrowed further, both bars give way, each showing what fits of its half of the
// row: the font bar its font and size boxes, the main bar its first buttons.
TEST_P(DockingFonts, BesideTheMainBarInANarrowFrameBothBarsShowWhatFits) {
    Open(false, GetParam());
    CDockToolBar& font = Bar(cmd::kToolbarFont);
    CDockToolBar& main = Bar(cmd::kToolbarMain);
    ASSERT_NO_FATAL_FAILURE(DragFontBarBesideMainBar());
    ASSERT_TRUE(app_->RunUntil([&] { return !font.OverflowButton().IsEmpty(); }));
    app_->Settle();
    const wxRect client = ClientOnScreen();
    EXPECT_LE(font.GetScreenRect().GetRight(), client.GetRight()) << "cut off at the frame's edge";
    EXPECT_EQ(font.GetScreenRect().y, main.GetScreenRect().y) << "one row";
    EXPECT_FALSE(font.GetToolFits(WxId(cmd::kCustomise)));
    EXPECT_TRUE(ShowsWhole(font, frame_->FontBox()));
    EXPECT_TRUE(ShowsWhole(font, frame_->SizeBox()));
    Capture("font-bar-beside-main-" + Tag() + ".png");

    UseOverflow(font, [&](wxMenu& menu) {
        const std::map<std::string, int> entries = Entries(menu);
        const auto customise = entries.find(CommandText(cmd::kCustomise));
        if (customise == entries.end()) {
            ADD_FAILURE() << "no " << CommandText(cmd::kCustomise);
            return true;
        }
        EXPECT_TRUE(entries.count(CommandText(cmd::kFillColour))) << "the colour buttons are there too";
        Capture("font-bar-beside-main-overflow-" + Tag() + ".png");
        PointAtEntry(menu, customise->second, true);
        return true;
    });
    ASSERT_TRUE(app_->RunUntil([&] { return frame_->Customiser().Dialog() != nullptr; }));
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame_->Customiser().Dialog()));
    Capture("font-bar-customise-opened-" + Tag() + ".png");
    Click(frame_->Customiser().Dialog()->FindWindow(wxID_CLOSE));
    ASSERT_TRUE(app_->RunUntil([&] { return frame_->Customiser().Dialog() == nullptr; }));

    // A frame this narrow (a small screen's) is narrower than the main bar alone.
    frame_->SetSize(wxSize(560, frame_->GetSize().y));
    ASSERT_TRUE(app_->RunUntil([&] {
        return !main.OverflowButton().IsEmpty() && !font.OverflowButton().IsEmpty() &&
               ClientOnScreen().Contains(font.GetScreenRect());
    })) << "frame "
        << frame_->GetSize().x;
    app_->Settle();
    EXPECT_EQ(font.GetScreenRect().y, main.GetScreenRect().y) << "one row";
    EXPECT_LE(main.GetScreenRect().GetRight(), font.GetScreenRect().x) << "side by side";
    EXPECT_TRUE(ShowsWhole(font, frame_->FontBox()));
    EXPECT_TRUE(ShowsWhole(font, frame_->SizeBox()));
    for (const int first : {cmd::kNew, cmd::kOpen, cmd::kSave})
        EXPECT_TRUE(main.GetToolFits(WxId(first))) << CommandText(first);
    const auto narrow = Capture("bars-share-a-narrow-row-" + Tag() + ".png");
    ASSERT_TRUE(narrow.has_value());
    EXPECT_TRUE(wxhost::testing::DrawnOnScreen(*narrow, frame_->FontBox()));

    // Dragged off over the label, it floats showing all of itself, on the screen.
    const wxRect label = frame_->ActiveView()->GetScreenRect();
    Drag(Gripper(font), {Middle(label), Middle(label) + wxPoint(-150, 60)});
    ASSERT_TRUE(app_->RunUntil([&] { return PaneOf(&font).IsFloating() && PaneOf(&font).frame != nullptr; }));
    wxWindow* floating = PaneOf(&font).frame;
    ASSERT_TRUE(app_->RunUntil([&] {
        return wxhost::testing::OnScreen(floating) && font.OverflowButton().IsEmpty() &&
               font.GetToolFits(WxId(cmd::kCustomise)) &&
               wxDisplay(0u).GetClientArea().Contains(floating->GetScreenRect());
    })) << "floating at "
        << floating->GetScreenRect().x << "+" << floating->GetScreenRect().width;
    app_->Settle();
    Capture("font-bar-floating-whole-" + Tag() + ".png");
}

// A bar that leaves its row or column leaves no gap there: the font bar beside the main
// bar moves to the row's start when the main bar is hidden from the 视图 menu; dragged
// into the left column below the object bar, it moves up to the column's top when the
// object bar is dragged off to float over the label.
TEST_P(DockingFonts, ARowAndAColumnCloseUpWhenABarLeaves) {
    Open(true, GetParam());
    CDockToolBar& font = Bar(cmd::kToolbarFont);
    CDockToolBar& main = Bar(cmd::kToolbarMain);
    CDockToolBar& objects = Bar(cmd::kToolbarObject);
    const wxRect start = main.GetScreenRect();
    ASSERT_NO_FATAL_FAILURE(DragFontBarBesideMainBar());
    app_->Settle();
    Capture("row-font-beside-main-" + Tag() + ".png");
    ChooseFromViewMenu(cmd::kToolbarMain);
    ASSERT_TRUE(app_->RunUntil([&] { return !PaneOf(&main).IsShown(); }));
    EXPECT_TRUE(app_->RunUntil([&] { return font.GetScreenRect().x == start.x; }))
        << "font bar at " << font.GetScreenRect().x << ", the row starts at " << start.x;
    app_->Settle();
    Capture("row-closed-up-" + Tag() + ".png");

    const wxRect column = objects.GetScreenRect();
    Drag(Gripper(font), {{column.x + column.width / 2, column.GetBottom() + 60}});
    ASSERT_TRUE(app_->RunUntil([&] {
        const wxAuiPaneInfo& pane = PaneOf(&font);
        const wxAuiPaneInfo& next = PaneOf(&objects);
        return pane.IsDocked() && pane.dock_direction == wxAUI_DOCK_LEFT && pane.dock_layer == next.dock_layer &&
               pane.dock_row == next.dock_row && font.IsVerticalBar();
    })) << "side "
        << PaneOf(&font).dock_direction << " row " << PaneOf(&font).dock_row << " of " << PaneOf(&objects).dock_row;
    app_->Settle();
    const wxRect below = font.GetScreenRect();
    const int top = objects.GetScreenRect().y;
    EXPECT_GT(below.y, objects.GetScreenRect().GetBottom()) << "below the object bar";
    EXPECT_EQ(below.x, objects.GetScreenRect().x) << "one column";
    Capture("column-font-below-objects-" + Tag() + ".png");
    const wxRect label = frame_->ActiveView()->GetScreenRect();
    Drag(Gripper(objects), {Middle(label), Middle(label) + wxPoint(120, 60)});
    ASSERT_TRUE(app_->RunUntil([&] { return PaneOf(&objects).IsFloating(); }));
    EXPECT_TRUE(app_->RunUntil([&] { return font.GetScreenRect().y == top; }))
        << "font bar at " << font.GetScreenRect().y << ", the column starts at " << top;
    EXPECT_EQ(font.GetScreenRect().x, below.x);
    app_->Settle();
    Capture("column-closed-up-" + Tag() + ".png");
}

// With large icons the alignment bar is longer than its side: it ends at the frame's
// bottom with its overflow button, and every button not on the bar is in that menu.
TEST_P(DockingFonts, WithLargeIconsEveryAlignmentButtonIsWithinReach) {
    Open(true, GetParam());
    frame_->Customiser().SetLargeIcons(true);
    CDockToolBar& align = Bar(cmd::kToolbarAlign);
    ASSERT_TRUE(app_->RunUntil([&] {
        return !align.OverflowButton().IsEmpty() && ClientOnScreen().Contains(align.GetScreenRect());
    })) << "bar at "
        << align.GetScreenRect().y << "+" << align.GetScreenRect().height;
    app_->Settle();
    std::vector<int> hidden;
    for (const ToolbarItem& item : Toolbars()[3].items)
        if (item.id != kSeparator && !align.GetToolFits(WxId(item.id))) hidden.push_back(item.id);
    ASSERT_FALSE(hidden.empty());
    Capture("align-bar-large-icons-" + Tag() + ".png");

    UseOverflow(align, [&](wxMenu& menu) {
        const std::map<std::string, int> entries = Entries(menu);
        for (int id : hidden) EXPECT_TRUE(entries.count(CommandText(id))) << CommandText(id) << " out of reach";
        EXPECT_EQ(entries.size(), hidden.size());
        Capture("align-bar-overflow-" + Tag() + ".png");
        const auto last = entries.find(CommandText(cmd::kRotateLeft90));
        if (last == entries.end()) return true;
        PointAtEntry(menu, last->second, true);
        return true;
    });
    EXPECT_TRUE(app_->RunUntil([&] { return box_->angle == 270; })) << box_->angle;
}

// Dragged off its side and let go beside the screen's right edge, outside the frame, the
// alignment bar floats, whole on the screen.
TEST_P(DockingFonts, ABarLetGoBesideTheScreensEdgeFloatsOnTheScreen) {
    Open(false, GetParam());
    CDockToolBar& align = Bar(cmd::kToolbarAlign);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect label = frame_->ActiveView()->GetScreenRect();
    Drag(Gripper(align), {Middle(label), {screen.GetRight() - 10, screen.y + screen.height * 2 / 3}});
    ASSERT_TRUE(app_->RunUntil([&] { return PaneOf(&align).IsFloating() && PaneOf(&align).frame != nullptr; }));
    wxWindow* floating = PaneOf(&align).frame;
    ASSERT_TRUE(app_->RunUntil([&] {
        return wxhost::testing::OnScreen(floating) && screen.Contains(floating->GetScreenRect());
    })) << "at "
        << floating->GetScreenRect().x << "," << floating->GetScreenRect().y << " " << floating->GetScreenRect().width
        << "x" << floating->GetScreenRect().height;
    EXPECT_GT(floating->GetScreenRect().GetRight(), ClientOnScreen().GetRight()) << "let go outside the frame";
    app_->Settle();
    Capture("align-bar-floating-" + Tag() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Fonts, DockingFonts, ::testing::Values(std::string(), std::string("Sans 16")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.empty() ? std::string("DefaultFont") : std::string("Sans16");
                         });

} // namespace
} // namespace app
