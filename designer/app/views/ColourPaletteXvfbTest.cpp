// The colour buttons' drop-down under a private X server, used as a user uses it: a click
// on the button's arrow opens it, every swatch shows the colour its tip names, a click on
// the red swatch (or the arrows and Enter) colours the selected element red on the canvas,
// in the button's bar and in the property pane; Escape closes it without a choice. At the
// large desktop font its texts and cells keep their room. Screenshots are kept.

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/tooltip.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "core/model/elements/Box.h"
#include "core/model/elements/LabelSingleline.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/PropertiesWnd.h"
#include "designer/app/views/ToolBarArt.h"
#include "designer/app/views/ZVKLocalView.h"
#include "designer/dialogs/views/ColourPopup.h"
#include "designer/dialogs/views/testing/PopupChecks.h"
#include "platform/wxhost/testing/PixelChecks.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/ToolkitFont.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"

namespace app {
namespace {

using dialogs::CColourPopup;
using wxhost::testing::CountNear;
using wxhost::testing::ToolkitFont;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

constexpr uint32_t kRed = 0xFF0000;    // on the screen
constexpr int32_t kStoredRed = 0x0000FF; // as the elements keep it

class PaletteFrame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    std::optional<korvex::DPaper> ChooseNewPaper() override { return DefaultNewLabelPaper(); }
    bool AskYesNo(const std::wstring&) override { return false; }
    SaveAnswer AskSaveChanges(const std::wstring&) override { return SaveAnswer::kNo; }
};

class ColourPaletteXvfb : public wxhost::testing::WxXvfbTest {
protected:
    ColourPaletteXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new PaletteFrame(korvex::ProgramPaths(home_.path() / "data", home_.path() / "assets"), {});
        frame_->ShowMaximised();
        const int width = wxGetClientDisplayRect().width;
        app_->RunUntil([this, width] {
            return wxhost::testing::OnScreen(frame_) && frame_->IsMaximized() && frame_->GetSize().x >= width - 4;
        });
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame_));
        app_->Settle();
    }

    // A new label with one element made on its page, selected.
    korvex::DElement* NewLabelWith(const std::function<std::unique_ptr<korvex::DElement>(korvex::DPaper*)>& make) {
        EXPECT_TRUE(frame_->NewLabel());
        CZVKLocalDoc& doc = *frame_->Documents().Active();
        std::unique_ptr<korvex::DElement> element = make(doc.Canvas().GetDesign().ElementPage());
        korvex::DElement* shown = element.get();
        doc.Canvas().AddElement(std::move(element));
        doc.GetDesign().SelectOnly(shown);
        doc.Canvas().NotifySelectionChanged();
        app_->Settle();
        return shown;
    }
    static std::unique_ptr<korvex::DElement> Text(korvex::DPaper* page, int height = 0) {
        auto text = std::make_unique<korvex::DLabelSingleline>(page);
        text->content = L"红色样例";
        if (height > 0) text->font.lfHeight = height;
        text->Layout(true);
        return text;
    }
    static std::unique_ptr<korvex::DElement> Box(korvex::DPaper* page) {
        const korvex::POINT a{600, 600}, b{3600, 2400};
        return std::make_unique<korvex::DBox>(page, &a, &b);
    }

    // The button's tool on the screen.
    wxRect Tool(int command) {
        wxAuiToolBar* bar = frame_->Toolbar(cmd::kToolbarFont);
        const wxRect tool = bar->GetToolRect(WxId(command));
        return wxRect(bar->ClientToScreen(tool.GetPosition()), tool.GetSize());
    }
    // The inside of the button's colour bar on the screen, clear of its outline.
    wxRect BarInside(int command) {
        const wxRect tool = Tool(command);
        return wxRect(tool.x + 4, tool.GetBottom() + 1 - kDropSpace + 1, tool.width - 20, 4);
    }

    // A click on the button's arrow; the drop-down once it is drawn where it lies.
    CColourPopup* OpenDropDown(int command) {
        const wxRect tool = Tool(command);
        ClickAt(wxPoint(tool.GetRight() - 6, tool.y + tool.height / 2));
        CColourPopup* popup = nullptr;
        EXPECT_TRUE(app_->RunUntil([&] { return (popup = frame_->ColourDropDown()) != nullptr && popup->IsShown(); }))
            << "the drop-down did not open";
        if (popup == nullptr) return nullptr;
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, popup));
        app_->Settle();
        return popup;
    }

    std::optional<wxString> PropertyValue(const wxString& row) {
        auto* pane = dynamic_cast<CPropertiesWnd*>(frame_->PropertyPane());
        if (pane == nullptr) return std::nullopt;
        wxPGProperty* property = pane->Grid()->GetPropertyByLabel(row);
        if (property == nullptr) return std::nullopt;
        return property->GetValueAsString();
    }

    // The element's box on the screen.
    wxRect OnScreenBox(const korvex::DElement& element) {
        CZVKLocalView* page = frame_->ActiveView();
        const korvex::UICanvas& c = page->View().Canvas();
        const float s = c.Scale();
        const auto at = [&](int x, int y) {
            return page->ClientToScreen(wxPoint(c.ViewRect().left + c.PageRect().left + static_cast<int>(x * s + 0.5f),
                                                c.ViewRect().top + c.PageRect().top + static_cast<int>(y * s + 0.5f)));
        };
        korvex::RECT bounds{};
        element.GetBounds(&bounds);
        return wxRect(at(bounds.left, bounds.top), at(bounds.right, bounds.bottom));
    }

    testsupport::TempDir home_;
    PaletteFrame* frame_ = nullptr;
};

// The red swatch, chosen with the pointer for a text's colour and a rectangle's fill.
TEST_F(ColourPaletteXvfb, TheRedSwatchColoursTheElementTheBarAndThePropertyRow) {
    const struct {
        const char* name;
        int command;
        const char* row;
        bool offersNone;
    } cases[] = {
        {"text", cmd::kFontColour, "字体颜色", false},
        {"fill", cmd::kFillColour, "填充颜色", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        korvex::DElement* element = c.command == cmd::kFontColour
                                        ? NewLabelWith([](korvex::DPaper* page) { return Text(page, 1200); })
                                        : NewLabelWith(Box);
        ASSERT_NE(element, nullptr);
        const wxRect box = OnScreenBox(*element).Deflate(2);
        const auto before = session_->Screen();
        ASSERT_TRUE(before);
        EXPECT_EQ(CountNear(*before, box, kRed, 40), 0) << "red before the choice";

        CColourPopup* popup = OpenDropDown(c.command);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Palette().Cells().front().kind == PaletteCellKind::kAutomatic, c.offersNone);
        const auto open = Capture(std::string("palette-") + c.name + ".png");
        ASSERT_TRUE(open);
        dialogstest::ExpectPopupCellsDrawn(*open, *popup, 32);

        // The pointer on the red swatch: its tip names it as the property pane will.
        const int red = *popup->Palette().CellOf(kStoredRed);
        const wxRect swatch = popup->CellOnScreen(red);
        MoveTo(swatch.x + 2, swatch.y + swatch.height / 2);
        MoveTo(swatch.x + swatch.width / 2, swatch.y + swatch.height / 2);
        EXPECT_TRUE(app_->RunUntil([popup] { return popup->Cells()->GetToolTipText() == "#FF0000"; }))
            << popup->Cells()->GetToolTipText().utf8_string();
        EXPECT_EQ(popup->Focused(), red);
        EXPECT_TRUE(app_->RunUntil([this] { return session_->CountShownWindows("_NET_WM_WINDOW_TYPE_TOOLTIP") > 0; }))
            << "no tip shown";
        Capture(std::string("palette-") + c.name + "-tip.png");

        ClickAt(wxPoint(swatch.x + swatch.width / 2, swatch.y + swatch.height / 2));
        ASSERT_TRUE(app_->RunUntil([this] { return frame_->ColourDropDown() == nullptr; })) << "still open";
        EXPECT_EQ(frame_->ButtonColour(c.command), kStoredRed);
        if (c.command == cmd::kFontColour)
            EXPECT_EQ(dynamic_cast<korvex::DLabel*>(element)->fontColour, kStoredRed);
        else
            EXPECT_EQ(dynamic_cast<korvex::DBox*>(element)->fillColour, kStoredRed);
        EXPECT_TRUE(app_->RunUntil([&] { return PropertyValue(wxString::FromUTF8(c.row)) == wxString("#FF0000"); }))
            << PropertyValue(wxString::FromUTF8(c.row)).value_or("no row").utf8_string();

        // On the screen: the element drawn red, the bar red inside its outline.
        const wxRect bar = BarInside(c.command);
        std::optional<testsupport::ScreenImage> after;
        EXPECT_TRUE(app_->RunUntil([&] {
            after = session_->Screen();
            return after && CountNear(*after, bar, kRed, 0) == bar.width * bar.height &&
                   CountNear(*after, box, kRed, 40) > (c.command == cmd::kFillColour ? box.width * box.height / 2 : 40);
        })) << "element " << (after ? CountNear(*after, box, kRed, 40) : -1) << " of " << box.width * box.height
            << ", bar " << (after ? CountNear(*after, bar, kRed, 0) : -1) << " of " << bar.width * bar.height;
        Capture(std::string("palette-") + c.name + "-chosen.png");
        frame_->CloseActive();
        app_->Settle();
    }
}

// Arrows and Enter choose as the pointer does; Escape and a click outside close it with
// the colour as it was.
TEST_F(ColourPaletteXvfb, KeysChooseAndEscapeOrAClickOutsideCloseWithoutAChoice) {
    auto* shown = static_cast<korvex::DLabel*>(NewLabelWith([](korvex::DPaper* page) { return Text(page); }));
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    ASSERT_EQ(frame_->ButtonColour(cmd::kFontColour), 0);

    CColourPopup* popup = OpenDropDown(cmd::kFontColour);
    ASSERT_NE(popup, nullptr);
    // The keyboard starts on the button's colour, black, the first swatch.
    EXPECT_EQ(popup->Focused(), 0);
    // Red is the fifth swatch of the second row.
    for (const char* key : {"Down", "Right", "Right", "Right", "Right"}) ASSERT_TRUE(Do({"key", key}));
    EXPECT_TRUE(app_->RunUntil([popup] { return popup->Focused() == 12; })) << popup->Focused();
    Capture("palette-keys.png");
    ASSERT_TRUE(Do({"key", "Return"}));
    ASSERT_TRUE(app_->RunUntil([this] { return frame_->ColourDropDown() == nullptr; })) << "still open";
    EXPECT_EQ(shown->fontColour, kStoredRed);

    // Escape: nothing changes, and the key does not reach the label.
    popup = OpenDropDown(cmd::kFontColour);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Focused(), 12);
    ASSERT_TRUE(Do({"key", "Left"}));
    ASSERT_TRUE(Do({"key", "Escape"}));
    ASSERT_TRUE(app_->RunUntil([this] { return frame_->ColourDropDown() == nullptr; })) << "Escape left it open";
    EXPECT_EQ(shown->fontColour, kStoredRed);
    EXPECT_EQ(frame_->ButtonColour(cmd::kFontColour), kStoredRed);
    EXPECT_EQ(doc.GetDesign().Elements().size(), 1u);

    // A click outside closes it.
    popup = OpenDropDown(cmd::kFontColour);
    ASSERT_NE(popup, nullptr);
    const wxRect status = frame_->GetStatusBar()->GetScreenRect();
    ClickAt(wxPoint(status.x + status.width / 2, status.y + status.height / 2));
    ASSERT_TRUE(app_->RunUntil([this] { return frame_->ColourDropDown() == nullptr; })) << "a click outside left it open";
    EXPECT_EQ(shown->fontColour, kStoredRed);

    // "其他..." is the last cell: the colour dialog opens; cancelled, nothing changes.
    popup = OpenDropDown(cmd::kFontColour);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Do({"key", "End"}));
    EXPECT_TRUE(app_->RunUntil([popup] { return popup->Focused() == 32; })) << popup->Focused();
    // The toolkit's dialog runs its own loop: a timer finds its window, a new one of this
    // process on the screen, keeps its picture and cancels it with Escape.
    const auto shownWindows = [] {
        const auto run = testsupport::RunProgram({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(getpid())},
                                                 testsupport::kPatience);
        std::set<std::string> ids;
        std::istringstream lines(run.output);
        for (std::string id; std::getline(lines, id);) ids.insert(id);
        return ids;
    };
    const std::set<std::string> before = shownWindows();
    bool seen = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (const std::string& id : shownWindows()) {
            if (before.count(id) != 0) continue;
            Do({"windowactivate", "--sync", id});
            if (!seen) Capture("palette-other-colours.png");
            seen = true;
            Do({"key", "Escape"});
        }
    });
    timer.Start(200);
    ASSERT_TRUE(Do({"key", "Return"}));
    EXPECT_TRUE(app_->RunUntil([&] { return seen && frame_->ColourDropDown() == nullptr; })) << "no colour dialog";
    timer.Stop();
    app_->Settle();
    EXPECT_EQ(shown->fontColour, kStoredRed);
    EXPECT_EQ(frame_->ButtonColour(cmd::kFontColour), kStoredRed);
}

// At the large desktop font the cells grow with the text: nothing is cut.
TEST_F(ColourPaletteXvfb, AtALargeFontTheTextsAndCellsKeepTheirRoom) {
    NewLabelWith(Box);
    CColourPopup* usual = OpenDropDown(cmd::kFillColour);
    ASSERT_NE(usual, nullptr);
    const wxSize usualSize = usual->GetSize();
    const int usualSwatch = usual->CellOnScreen(1).width;
    const auto small = Capture("palette-default-font.png");
    ASSERT_TRUE(small);
    dialogstest::ExpectPopupCellsDrawn(*small, *usual, 32);
    ASSERT_TRUE(Do({"key", "Escape"}));
    ASSERT_TRUE(app_->RunUntil([this] { return frame_->ColourDropDown() == nullptr; }));

    ToolkitFont large("Sans 16");
    ASSERT_TRUE(large.ok());
    ASSERT_TRUE(app_->RunUntil([] { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize() == 16; }))
        << wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
    app_->Settle();
    CColourPopup* popup = OpenDropDown(cmd::kFillColour);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetFont().GetPointSize(), 16);
    EXPECT_GT(popup->GetSize().x, usualSize.x);
    EXPECT_GT(popup->GetSize().y, usualSize.y);
    EXPECT_GT(popup->CellOnScreen(1).width, usualSwatch);
    const auto screen = Capture("palette-large-font.png");
    ASSERT_TRUE(screen);
    dialogstest::ExpectPopupCellsDrawn(*screen, *popup, 32);
    ASSERT_TRUE(Do({"key", "Escape"}));
    ASSERT_TRUE(app_->RunUntil([this] { return frame_->ColourDropDown() == nullptr; }));
}

} // namespace
} // namespace app
