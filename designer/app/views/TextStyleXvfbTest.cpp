// A text's style set from the font toolbar under a private X server, at the default and at
// a large desktop font: a text that sizes itself and is made bold grows with its text, and
// on the screen its ink stays inside the frame that shows its box.

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "base/Rounding.h"
#include "core/model/elements/LabelSingleline.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/ZVKLocalView.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

struct DesktopFont {
    const char* font; // empty: the toolkit's default
    const char* stem; // of the screenshots
};

void PrintTo(const DesktopFont& font, std::ostream* out) { *out << font.stem; }

class QuietFrame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    std::optional<korvex::DPaper> ChooseNewPaper() override { return DefaultNewLabelPaper(); }
    bool AskYesNo(const std::wstring&) override { return false; }
    void ShowMessage(const std::wstring&) override {}
};

class TextStyleXvfb : public wxhost::testing::WxXvfbTest, public ::testing::WithParamInterface<DesktopFont> {
protected:
    TextStyleXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        if (!wxhost::testing::GuiEnvironment::UseDesktopFont(GetParam().font))
            GTEST_SKIP() << "the display of this process runs another desktop font; run the case alone";
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new QuietFrame(korvex::ProgramPaths(home_.path(), home_.path()), ProgramOptions{});
        frame_->ShowMaximised();
        app_->RunUntil([this] { return wxhost::testing::OnScreen(frame_) && frame_->IsMaximized(); });
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame_));
        app_->Settle();
    }
    std::string Shot(const std::string& name) const { return name + "-" + GetParam().stem + ".png"; }

    // Presses a tool of the font toolbar where the toolkit shows it, once it is enabled.
    void PressFontTool(int id) {
        wxAuiToolBar* bar = frame_->Toolbar(cmd::kToolbarFont);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(app_->RunUntil([bar, id] { return bar->GetToolEnabled(WxId(id)); })) << "the tool stays off";
        const wxRect tool = bar->GetToolRect(WxId(id));
        ASSERT_FALSE(tool.IsEmpty()) << "the tool is not shown on its toolbar";
        ClickAt(wxRect(bar->ClientToScreen(tool.GetPosition()), tool.GetSize()));
    }

    testsupport::TempDir home_;
    QuietFrame* frame_ = nullptr;
};

// The element's box on the screen, as the canvas scales it from the page's corner.
wxRect BoxOnScreen(const CZVKLocalView& view, const korvex::UICanvas& canvas, const korvex::DLabel& text) {
    const float s = canvas.Scale();
    const wxPoint page = view.ClientToScreen(
        wxPoint(canvas.ViewRect().left + canvas.PageRect().left, canvas.ViewRect().top + canvas.PageRect().top));
    const int left = korvex::RoundToInt(text.x * s), top = korvex::RoundToInt(text.y * s);
    return {page.x + left, page.y + top, korvex::RoundToInt((text.x + text.width) * s) - left,
            korvex::RoundToInt((text.y + text.height) * s) - top};
}

struct Ink {
    int inside = 0;
    int outside = 0;
};

// Dark pixels about the box: the text is black; the selection's handles, black-outlined
// circles on the box's corners and edges, are left out.
Ink InkAbout(const testsupport::ScreenImage& screen, const wxRect& box, const wxRect& area) {
    const wxPoint handles[] = {{box.x, box.y},
                               {box.x + box.width / 2, box.y},
                               {box.GetRight() + 1, box.y},
                               {box.GetRight() + 1, box.y + box.height / 2},
                               {box.GetRight() + 1, box.GetBottom() + 1},
                               {box.x + box.width / 2, box.GetBottom() + 1},
                               {box.x, box.GetBottom() + 1},
                               {box.x, box.y + box.height / 2}};
    const auto onHandle = [&handles](int x, int y) {
        return std::any_of(std::begin(handles), std::end(handles),
                           [x, y](const wxPoint& h) { return std::abs(x - h.x) <= 6 && std::abs(y - h.y) <= 6; });
    };
    // One pixel of slack for where the canvas rounds the box's edges.
    const wxRect inside = box.Inflate(1, 1);
    Ink ink;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x) {
            const uint32_t p = screen.Pixel(x, y);
            const int brightest = std::max({int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF});
            if (brightest >= 96 || onHandle(x, y)) continue;
            if (inside.Contains(x, y))
                ++ink.inside;
            else
                ++ink.outside;
        }
    return ink;
}

// A user makes a text that sizes itself bold with the toolbar's button: its box takes the
// bold text's width and the text stays inside its frame on the screen; the button again
// gives it back its regular width.
TEST_P(TextStyleXvfb, BoldFromTheToolbarKeepsTheTextInItsFrame) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    korvex::UICanvas& canvas = doc.Canvas();
    auto made = std::make_unique<korvex::DLabelSingleline>(canvas.GetDesign().ElementPage());
    SetFaceName(made->font, L"Arial");
    made->font.lfHeight = 500;
    made->content = L"Wide 粗体 Text";
    made->autoSize = 1;
    made->x = 800;
    made->y = 1500;
    made->Layout(true);
    korvex::DLabelSingleline* text = made.get();
    canvas.AddElement(std::move(made));
    doc.SelectElementByNumber(text->id);
    app_->Settle();
    const int32_t regular = text->width;

    PressFontTool(cmd::kBold);
    ASSERT_TRUE(app_->RunUntil([text] { return text->font.lfWeight == 700; })) << "the button did not make it bold";
    EXPECT_GT(text->width, regular);
    EXPECT_LT(text->x + text->width, canvas.GetDesign().ElementPage()->width) << "the bold text leaves the label";
    app_->Settle();
    const std::optional<testsupport::ScreenImage> screen = Capture(Shot("bold-text"));
    ASSERT_TRUE(screen);
    const wxRect box = BoxOnScreen(*frame_->ActiveView(), canvas, *text);
    const wxRect area = wxRect(box).Inflate(box.height, box.height / 2);
    const Ink ink = InkAbout(*screen, box, area);
    EXPECT_GT(ink.inside, box.width) << "no text drawn in the box";
    EXPECT_EQ(ink.outside, 0) << "the bold text runs out of its frame";

    PressFontTool(cmd::kBold);
    ASSERT_TRUE(app_->RunUntil([text] { return text->font.lfWeight == 400; }));
    EXPECT_EQ(text->width, regular);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextStyleXvfb,
                         ::testing::Values(DesktopFont{"", "default"}, DesktopFont{"Sans 16", "sans16"}),
                         [](const auto& info) { return std::string(info.param.stem); });

} // namespace
} // namespace app
