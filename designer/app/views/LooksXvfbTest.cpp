// The application looks under a private X server, chosen as a user chooses them: the
// pointer opens 视图, points at 应用程序外观 and clicks a look. Each look is captured; on
// the screenshot every pane caption, the label's tab and the status line keep a contrast
// of at least 4.5:1 to what they are drawn on, the toolbars take the look's colours (the
// button under the pointer its highlight) and still show their pictures and colour bars,
// the design view is drawn exactly as before, and the tab's close button still closes the
// label. A new frame starts in the default look, and nothing of the look is stored.

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <map>

#include "core/model/elements/Box.h"
#include "core/model/elements/LabelSingleline.h"
#include "designer/app/AppLooks.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ToolbarValues.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/ToolBarArt.h"
#include "designer/app/views/ZVKLocalView.h"
#include "platform/wxhost/testing/PixelChecks.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using wxhost::testing::Distance;
using wxhost::testing::Hex;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

class LookFrame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    std::optional<korvex::DPaper> ChooseNewPaper() override { return DefaultNewLabelPaper(); }
    // Changed labels close without saving.
    bool AskYesNo(const std::wstring&) override { return false; }
    SaveAnswer AskSaveChanges(const std::wstring&) override { return SaveAnswer::kNo; }
};

uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Text drawn on a ground, as the screenshot shows it: per row, the ground is the colour most
// of the row's pixels have; the text is the pixel that stands out most from its row's ground.
struct Measured {
    uint32_t ground = 0;
    uint32_t text = 0;
    double contrast = 1.0;
};

Measured MeasureText(const testsupport::ScreenImage& screen, const wxRect& area) {
    Measured m;
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::map<uint32_t, int> counts;
        for (int x = area.x; x < area.x + area.width; ++x) ++counts[screen.Pixel(x, y)];
        const uint32_t ground =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        for (int x = area.x; x < area.x + area.width; ++x) {
            const double contrast = ContrastRatio(screen.Pixel(x, y), ground);
            if (contrast > m.contrast) m = {ground, screen.Pixel(x, y), contrast};
        }
    }
    return m;
}

// The face of the notebook's active tab on the screen.
std::optional<wxRect> ActiveTab(wxAuiNotebook* notebook) {
    for (wxWindow* child : notebook->GetChildren()) {
        auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
        if (tabs == nullptr) continue;
        for (size_t i = 0; i < tabs->GetPageCount(); ++i) {
            const wxAuiNotebookPage& page = tabs->GetPage(i);
            if (page.active) return wxRect(tabs->ClientToScreen(page.rect.GetPosition()), page.rect.GetSize());
        }
    }
    return std::nullopt;
}

class LooksXvfb : public wxhost::testing::WxXvfbTest {
protected:
    LooksXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = OpenFrame();
    }

    LookFrame* OpenFrame() {
        auto* frame = new LookFrame(korvex::ProgramPaths(home_.path() / "data", home_.path() / "assets"), {});
        frame->ShowMaximised();
        const int width = wxGetClientDisplayRect().width;
        app_->RunUntil([frame, width] {
            return wxhost::testing::OnScreen(frame) && frame->IsMaximized() && frame->GetSize().x >= width - 4;
        });
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
        app_->Settle();
        return frame;
    }

    // The middle of a place the toolkit reports once it is shown.
    std::optional<wxPoint> WaitForPlace(const std::function<std::optional<wxRect>()>& where) {
        std::optional<wxRect> place;
        if (!app_->RunUntil([&] { return (place = where()).has_value(); })) return std::nullopt;
        return wxPoint(place->x + place->width / 2, place->y + place->height / 2);
    }

    // 视图 > 应用程序外观 > the look, with the pointer.
    void ChooseLookFromTheMenu(int id) {
        wxMenuBar* bar = frame_->GetMenuBar();
        wxMenu* view = nullptr;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            if (bar->GetMenuLabelText(i).StartsWith(wxString::FromUTF8("视图"))) view = bar->GetMenu(i);
        ASSERT_NE(view, nullptr);
        wxMenuItem* looks = nullptr;
        for (wxMenuItem* item : view->GetMenuItems())
            if (item->IsSubMenu()) looks = item;
        ASSERT_NE(looks, nullptr);
        ASSERT_EQ(looks->GetItemLabelText(), wxString(kLookMenuTitle));
        wxMenuItem* look = looks->GetSubMenu()->FindItem(WxId(id));
        ASSERT_NE(look, nullptr) << id;

        // A click opens the menu; resting on the submenu's item opens the submenu, as it does
        // for a user; a click chooses the look.
        auto title = WaitForPlace([view] { return wxhost::testing::MenuTitleOnScreen(view); });
        ASSERT_TRUE(title) << "视图 is not shown";
        ClickAt(*title);
        auto submenu = WaitForPlace([looks] { return wxhost::testing::MenuItemOnScreen(looks); });
        ASSERT_TRUE(submenu) << "应用程序外观 is not shown";
        MoveTo(submenu->x, submenu->y);
        auto item = WaitForPlace([look] { return wxhost::testing::MenuItemOnScreen(look); });
        ASSERT_TRUE(item) << look->GetItemLabelText().utf8_string() << " is not shown";
        ClickAt(*item);
        ASSERT_TRUE(app_->RunUntil([&] { return frame_->ReadContext().look == id; })) << "look " << id << " not chosen";
        app_->Settle();
    }

    // The pointer rests on the grid button (when hover), and a screenshot is taken once the
    // status line shows the look's colour (an empty field's ground) and the button its
    // highlight.
    std::optional<testsupport::ScreenImage> CaptureLook(const AppLook& look, bool hover) {
        wxStatusBar* status = frame_->GetStatusBar();
        wxRect field;
        EXPECT_TRUE(status->GetFieldRect(4, field));
        const wxPoint ground = status->ClientToScreen(wxPoint(field.x + field.width / 2, field.y + field.height / 2));
        wxAuiToolBar* main = frame_->Toolbar(cmd::kToolbarMain);
        const wxRect grid = main->GetToolRect(WxId(cmd::kGrid));
        const wxPoint corner = main->ClientToScreen(grid.GetPosition());
        const wxPoint middle = main->ClientToScreen(grid.GetPosition() + wxPoint(grid.width / 2, grid.height / 2));
        if (hover) {
            // Two steps on the bar: the first may only bring the pointer in after a menu let go of it.
            MoveTo(middle.x - 3, middle.y);
            app_->Settle();
            MoveTo(middle.x, middle.y);
        }
        const bool drawn = app_->RunUntil([&] {
            const auto screen = session_->Screen();
            return screen && Distance(Rgb(screen->Pixel(ground.x, ground.y)), look.palette.status) <= 2 &&
                   (!hover || Distance(Rgb(screen->Pixel(corner.x, corner.y)), look.palette.highlightBorder) <= 2);
        });
        EXPECT_TRUE(drawn) << "the status line or the button under the pointer is not in the look's colours";
        return Capture("look-" + std::to_string(look.id) + ".png");
    }

    testsupport::TempDir home_;
    LookFrame* frame_ = nullptr;
};

TEST_F(LooksXvfb, EveryLookFromTheMenuRedrawsTheFrameAndKeepsItsTextReadable) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    korvex::DPaper* paper = doc.Canvas().GetDesign().ElementPage();
    const korvex::POINT a{500, 500}, b{3000, 2000};
    auto box = std::make_unique<korvex::DBox>(paper, &a, &b);
    korvex::DBox* boxShown = box.get();
    doc.Canvas().AddElement(std::move(box));
    auto text = std::make_unique<korvex::DLabelSingleline>(paper);
    text->content = L"样例";
    text->Layout(true);
    doc.Canvas().AddElement(std::move(text));
    // The rectangle chosen: the shape tools are enabled for it, its fill empty.
    doc.GetDesign().SelectOnly(boxShown);
    app_->Settle();
    EXPECT_EQ(frame_->ReadContext().look, kDefaultLook);
    // The fill colour button shows "无" (an outline) and the line colour button black.
    EXPECT_EQ(frame_->ButtonColour(cmd::kFillColour), kNoColour);
    EXPECT_EQ(frame_->ButtonColour(cmd::kLineColour), 0);

    const auto before = CaptureLook(LookFor(kDefaultLook), false);
    ASSERT_TRUE(before);
    const wxRect view = frame_->ActiveView()->GetScreenRect();
    auto* notebook = dynamic_cast<wxAuiNotebook*>(frame_->ActiveView()->GetParent());
    ASSERT_NE(notebook, nullptr);
    wxStatusBar* status = frame_->GetStatusBar();

    for (const AppLook& look : AppLooks()) {
        SCOPED_TRACE(look.id);
        ChooseLookFromTheMenu(look.id);
        const auto screen = CaptureLook(look, true);
        ASSERT_TRUE(screen);
        const LookPalette& p = look.palette;

        // The pane captions; the pane whose child has the focus may show the active colours.
        const int captionHeight = frame_->Docking().GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
        for (const char* pane : {"labels", "icons", "dataitems", "properties"}) {
            wxWindow* window = frame_->Docking().GetPane(pane).window;
            ASSERT_NE(window, nullptr) << pane;
            const wxRect below = window->GetScreenRect();
            // The caption's text, clear of the close button at its right.
            const wxRect caption(below.x + 2, below.y - captionHeight, below.width - 40, captionHeight);
            const Measured m = MeasureText(*screen, caption);
            EXPECT_GE(m.contrast, 4.5) << pane << ": " << Hex(Rgb(m.text)) << " on " << Hex(Rgb(m.ground));
            const bool active = Distance(Rgb(m.ground), p.activeCaption) <= 24 ||
                                Distance(Rgb(m.ground), p.activeCaptionGradient) <= 24;
            const bool inactive =
                Distance(Rgb(m.ground), p.caption) <= 24 || Distance(Rgb(m.ground), p.captionGradient) <= 24;
            EXPECT_TRUE(active || inactive) << pane << " caption drawn in " << Hex(Rgb(m.ground));
            EXPECT_LE(Distance(Rgb(m.text), active ? p.activeCaptionText : p.captionText), 40)
                << pane << " caption text " << Hex(Rgb(m.text));
        }

        // The label's tab, its text on the active tab's face (clear of the close button).
        const std::optional<wxRect> face = ActiveTab(notebook);
        ASSERT_TRUE(face);
        const Measured tab = MeasureText(*screen, wxRect(face->x + 3, face->y + 4, face->width - 24, face->height - 10));
        EXPECT_GE(tab.contrast, 4.5) << "tab: " << Hex(Rgb(tab.text)) << " on " << Hex(Rgb(tab.ground));
        EXPECT_LE(Distance(Rgb(tab.ground), p.activeTab), 2) << Hex(Rgb(tab.ground));
        EXPECT_LE(Distance(Rgb(tab.text), p.activeTabText), 40) << Hex(Rgb(tab.text));

        // The status line's first field ("就绪").
        wxRect field;
        ASSERT_TRUE(status->GetFieldRect(0, field));
        field.SetPosition(status->ClientToScreen(field.GetPosition()));
        const Measured line = MeasureText(*screen, field.Deflate(2));
        EXPECT_GE(line.contrast, 4.5) << "status: " << Hex(Rgb(line.text)) << " on " << Hex(Rgb(line.ground))
                                      << " in " << field.x << "," << field.y << " " << field.width << "x"
                                      << field.height;
        EXPECT_LE(Distance(Rgb(line.ground), p.status), 2) << Hex(Rgb(line.ground));
        EXPECT_LE(Distance(Rgb(line.text), p.statusText), 40) << Hex(Rgb(line.text));

        // The toolbars: the look's ground, each picture still drawn on it, the fill colour's
        // empty bar outlined in the marks' colour.
        wxAuiToolBar* font = frame_->Toolbar(cmd::kToolbarFont);
        const wxRect fill = font->GetToolRect(WxId(cmd::kFillColour));
        ASSERT_FALSE(fill.IsEmpty());
        const wxPoint outline = font->ClientToScreen(wxPoint(fill.x + 3 + 4, fill.GetBottom() + 1 - kDropSpace));
        EXPECT_LE(Distance(Rgb(screen->Pixel(outline.x, outline.y)), p.toolbarMarks), 40)
            << Hex(Rgb(screen->Pixel(outline.x, outline.y)));
        // The line colour's bar, black: black inside an outline in the marks' colour, which
        // stands out from the toolbar in every look (black on black in 高对比 included).
        const wxRect lineTool = font->GetToolRect(WxId(cmd::kLineColour));
        ASSERT_FALSE(lineTool.IsEmpty());
        const wxPoint edge = font->ClientToScreen(wxPoint(lineTool.x + 3 + 4, lineTool.GetBottom() + 1 - kDropSpace));
        const uint32_t edgePixel = Rgb(screen->Pixel(edge.x, edge.y));
        const uint32_t inside = Rgb(screen->Pixel(edge.x, edge.y + 3));
        EXPECT_LE(Distance(edgePixel, p.toolbarMarks), 40) << Hex(edgePixel);
        EXPECT_GE(ContrastRatio(edgePixel, p.toolbar), 4.5) << Hex(edgePixel) << " on " << Hex(p.toolbar);
        EXPECT_EQ(inside, 0x000000u) << Hex(inside);
        wxAuiToolBar* main = frame_->Toolbar(cmd::kToolbarMain);
        const wxRect bar(main->GetScreenPosition(), main->GetSize());
        int ground = 0;
        for (int y = bar.y; y < bar.GetBottom(); ++y)
            for (int x = bar.x; x < bar.GetRight(); ++x) ground += Rgb(screen->Pixel(x, y)) == p.toolbar;
        EXPECT_GT(ground * 2, bar.width * bar.height) << "the main toolbar's ground is not the look's";
        const wxRect save = main->GetToolRect(WxId(cmd::kSave));
        int marks = 0;
        for (int y = save.y + 4; y < save.GetBottom() - 3; ++y)
            for (int x = save.x + 4; x < save.GetRight() - 3; ++x) {
                const wxPoint at = main->ClientToScreen(wxPoint(x, y));
                marks += ContrastRatio(Rgb(screen->Pixel(at.x, at.y)), p.toolbar) >= 3.0;
            }
        EXPECT_GE(marks, 20) << "the save picture hardly shows on the toolbar";
        // The customise button's glyph at the bar's end.
        const wxRect more = main->GetToolRect(WxId(cmd::kCustomise));
        ASSERT_FALSE(more.IsEmpty());
        const Measured glyph =
            MeasureText(*screen, wxRect(main->ClientToScreen(more.GetPosition()), more.GetSize()).Deflate(3));
        EXPECT_GE(glyph.contrast, 4.5) << "customise: " << Hex(Rgb(glyph.text)) << " on " << Hex(Rgb(glyph.ground));

        // The page: the design view is drawn exactly as in the default look.
        int changed = 0;
        for (int y = view.y; y < view.GetBottom(); y += 2)
            for (int x = view.x; x < view.GetRight(); x += 2) changed += screen->Pixel(x, y) != before->Pixel(x, y);
        EXPECT_EQ(changed, 0) << "pixels of the design view changed";
    }

    // The radio mark follows the chosen look.
    wxUpdateUIEvent update(WxId(218));
    frame_->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetSetChecked() && update.GetChecked());

    // The tab's own close button, drawn by the look, closes the label.
    const std::optional<wxRect> face = ActiveTab(notebook);
    ASSERT_TRUE(face);
    ClickAt(wxPoint(face->GetRight() - 9, face->y + (face->height - 4) / 2));
    EXPECT_TRUE(app_->RunUntil([this] { return frame_->Documents().Empty(); })) << "the tab's close button missed";

    // A new start draws the default look; nothing of the look was written.
    LookFrame* second = OpenFrame();
    EXPECT_EQ(second->ReadContext().look, kDefaultLook);
    second->Destroy();
    EXPECT_FALSE(fs::exists(home_.path() / "data" / "zvklocal.ini"));
}

} // namespace
} // namespace app
