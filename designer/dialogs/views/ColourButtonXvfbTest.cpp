// The element dialogs' colour buttons under a private X server, used as a user uses them:
// a click on the rectangle editor's border colour button drops down swatches of the
// colours their names say, a click on the red swatch shows red in the button and OK stores
// red; the automatic entry chosen with the keys shows its label in the button and stores
// -1; Escape closes the drop-down with nothing changed and the dialog open. The same at the
// large desktop font. Screenshots are kept.

#include <gtest/gtest.h>
#include <wx/settings.h>

#include <algorithm>
#include <map>
#include <string>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/ColourButton.h"
#include "designer/dialogs/views/ShapeEditors.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/testing/PopupChecks.h"
#include "platform/wxhost/testing/PixelChecks.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/ToolkitFont.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/demos/views/DialogDemo.h"

namespace dialogs {
namespace {

using wxhost::testing::CountNear;
using wxhost::testing::InkIn;
using wxhost::testing::ScreenColour;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

constexpr uint32_t kRed = 0xFF0000;      // on the screen
constexpr int32_t kStoredRed = 0x0000FF; // as the elements keep it
constexpr int32_t kStoredGreen = 0x00FF00;

class ColourButtonXvfb : public wxhost::testing::WxXvfbTest {
protected:
    ColourButtonXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}

    static ColourButton* ButtonOf(wxDialog& dialog, int id) {
        return dynamic_cast<ColourButton*>(dialog.FindWindow(id));
    }

    // The drop-down once it is drawn where it lies.
    CColourPopup* WaitForDropDown(ColourButton& button) {
        CColourPopup* popup = nullptr;
        EXPECT_TRUE(app_->RunUntil([&] { return (popup = button.DropDownWindow()) != nullptr && popup->IsShown(); }))
            << "the drop-down did not open";
        if (popup == nullptr) return nullptr;
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, popup));
        app_->Settle();
        return popup;
    }
    // Closed, and the keyboard back on the button.
    bool WaitForClosed(ColourButton& button) {
        return app_->RunUntil([&] { return button.DropDownWindow() == nullptr && wxWindow::FindFocus() == &button; });
    }

    // Where the button shows the automatic entry's label: right of its swatch.
    static wxRect LabelArea(const ColourButton& button) {
        const wxRect inner = button.GetScreenRect().Deflate(6);
        return wxRect(inner.x + 16 + 4, inner.y, inner.width - 16 - 4, inner.height);
    }
};

// The border colour with the pointer: the drop-down's swatches, the red one clicked, the
// button red, OK stores red. The fill's "无", chosen with the keys, shows its label in the
// button and stores -1. At the toolkit's default font and at a large one.
TEST_F(ColourButtonXvfb, RedSwatchAndAutomaticEntryShowInTheButtonAndOkStoresThem) {
    const struct {
        const char* name;
        const char* font; // nullptr: the toolkit's default
    } fonts[] = {{"default", nullptr}, {"large", "Sans 16"}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        std::optional<wxhost::testing::ToolkitFont> font;
        if (f.font != nullptr) {
            font.emplace(f.font);
            ASSERT_TRUE(font->ok());
            ASSERT_TRUE(
                app_->RunUntil([] { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize() == 16; }));
        }
        const std::string stem = std::string("colour-button-") + f.name;
        DemoSamples samples;
        samples.box.borderColour = 0;
        samples.box.fillColour = kStoredGreen;
        int result = RunModal(
            [&] { return OpenDemoDialog(DemoDialog::Box, samples, nullptr); },
            [&](wxDialog& dialog) {
                ColourButton* border = ButtonOf(dialog, kIdColour);
                ColourButton* fill = ButtonOf(dialog, kIdFillColour);
                ASSERT_NE(border, nullptr);
                ASSERT_NE(fill, nullptr);
                const auto before = Capture(stem + "-before.png");
                ASSERT_TRUE(before);
                const wxRect borderInside = border->GetScreenRect().Deflate(8);
                EXPECT_EQ(CountNear(*before, borderInside, kRed, 40), 0) << "red before the choice";
                // Inside the swatch's outline: no label on a plain colour.
                EXPECT_TRUE(InkIn(*before, LabelArea(*fill).Deflate(2)).IsEmpty()) << "a label on a plain colour";

                // The pointer: a click on the button, then on the red swatch.
                Click(border);
                CColourPopup* popup = WaitForDropDown(*border);
                ASSERT_NE(popup, nullptr);
                EXPECT_NE(popup->Palette().Cells().front().kind, PaletteCellKind::kAutomatic);
                const auto open = Capture(stem + "-border-open.png");
                ASSERT_TRUE(open);
                dialogstest::ExpectPopupCellsDrawn(*open, *popup, 16);
                const int red = *popup->Palette().CellOf(kStoredRed);
                const wxRect swatch = popup->CellOnScreen(red);
                ClickAt(wxPoint(swatch.x + swatch.width / 2, swatch.y + swatch.height / 2));
                ASSERT_TRUE(WaitForClosed(*border)) << "still open, or the focus went elsewhere";
                std::optional<testsupport::ScreenImage> chosen;
                EXPECT_TRUE(app_->RunUntil([&] {
                    chosen = session_->Screen();
                    return chosen &&
                           CountNear(*chosen, borderInside, kRed, 0) == borderInside.width * borderInside.height;
                })) << "the button is not red";
                Capture(stem + "-border-red.png");

                // The keys: Space drops the fill's palette down on its green, Home reaches
                // "无", Enter takes it.
                fill->SetFocus();
                ASSERT_TRUE(app_->RunUntil([&] { return wxWindow::FindFocus() == fill; }));
                ASSERT_TRUE(Do({"key", "space"}));
                popup = WaitForDropDown(*fill);
                ASSERT_NE(popup, nullptr);
                EXPECT_EQ(popup->Focused(), *popup->Palette().CellOf(kStoredGreen));
                ASSERT_TRUE(Do({"key", "Home"}));
                EXPECT_TRUE(app_->RunUntil([&] { return popup->Focused() == 0; })) << popup->Focused();
                const auto automatic = Capture(stem + "-fill-open.png");
                ASSERT_TRUE(automatic);
                dialogstest::ExpectPopupCellsDrawn(*automatic, *popup, 16);
                ASSERT_TRUE(Do({"key", "Return"}));
                ASSERT_TRUE(WaitForClosed(*fill)) << "still open, or the focus went elsewhere";
                // The label where the green was, inside the button: nothing cut.
                const wxRect area = LabelArea(*fill);
                wxRect ink;
                EXPECT_TRUE(app_->RunUntil([&] {
                    const auto now = session_->Screen();
                    return now && CountNear(*now, area, ScreenColour(kStoredGreen), 40) == 0 &&
                           !(ink = InkIn(*now, area)).IsEmpty();
                })) << "no label in the button";
                EXPECT_GT(ink.x, area.x);
                EXPECT_LT(ink.GetRight(), area.GetRight());
                EXPECT_GT(ink.y, area.y);
                EXPECT_LT(ink.GetBottom(), area.GetBottom());
                EXPECT_GE(ink.height, fill->GetCharHeight() / 2);
                Capture(stem + "-fill-automatic.png");

                Click(dialog.FindWindow(wxID_OK));
                EXPECT_TRUE(WaitForEnd(dialog));
            });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(samples.box.borderColour, kStoredRed);
        EXPECT_EQ(samples.box.fillColour, -1);
    }
}

// Escape closes the drop-down and leaves the colour and the dialog as they were; Down
// opens it too; "默认" of the line colour shows its label and black beside it.
TEST_F(ColourButtonXvfb, EscapeClosesTheDropDownWithNothingChanged) {
    DemoSamples samples;
    samples.line.colour = kStoredRed;
    int result = RunModal(
        [&] { return OpenDemoDialog(DemoDialog::Line, samples, nullptr); },
        [&](wxDialog& dialog) {
            auto& editor = dynamic_cast<CLineEditor&>(dialog);
            ColourButton* button = ButtonOf(dialog, kIdColour);
            ASSERT_NE(button, nullptr);
            button->SetFocus();
            ASSERT_TRUE(app_->RunUntil([&] { return wxWindow::FindFocus() == button; }));
            for (const char* key : {"space", "Down"}) {
                SCOPED_TRACE(key);
                ASSERT_TRUE(Do({"key", key}));
                CColourPopup* popup = WaitForDropDown(*button);
                ASSERT_NE(popup, nullptr);
                EXPECT_EQ(popup->Focused(), *popup->Palette().CellOf(kStoredRed));
                ASSERT_TRUE(Do({"key", "Right", "Down"}));
                EXPECT_TRUE(app_->RunUntil([&] { return popup->Focused() != *popup->Palette().CellOf(kStoredRed); }));
                ASSERT_TRUE(Do({"key", "Escape"}));
                ASSERT_TRUE(WaitForClosed(*button)) << "still open, or the focus went elsewhere";
                app_->Settle();
                EXPECT_TRUE(dialog.IsModal()) << "Escape reached the dialog";
                EXPECT_EQ(editor.Form().colourButton.Value(), kStoredRed);
            }

            // "默认" from the pointer: its row shows its label and black.
            Click(button);
            CColourPopup* popup = WaitForDropDown(*button);
            ASSERT_NE(popup, nullptr);
            const wxRect automatic = popup->CellOnScreen(0);
            const auto open = Capture("colour-button-line-open.png");
            ASSERT_TRUE(open);
            EXPECT_GT(CountNear(*open, automatic, 0x000000, 0), automatic.height) << "no black beside 默认";
            ClickAt(wxPoint(automatic.x + automatic.width / 2, automatic.y + automatic.height / 2));
            ASSERT_TRUE(WaitForClosed(*button));
            EXPECT_TRUE(editor.Form().colourButton.IsAutomatic());
            EXPECT_EQ(editor.Form().colourButton.Value(), -1);
            // The button: black beside the label where the red was.
            const wxRect area = LabelArea(*button);
            EXPECT_TRUE(app_->RunUntil([&] {
                const auto now = session_->Screen();
                return now && CountNear(*now, button->GetScreenRect(), kRed, 40) == 0 && !InkIn(*now, area).IsEmpty();
            })) << "no label in the button";
            Capture("colour-button-line-automatic.png");
            Do({"key", "Escape"});
            EXPECT_TRUE(WaitForEnd(dialog));
        });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(samples.line.colour, kStoredRed);
}

} // namespace
} // namespace dialogs
