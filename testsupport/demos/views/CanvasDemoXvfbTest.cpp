// The canvas demo under a private X server: the window resized by the window system from
// 1200 x 760 down to 20 x 20 and back, with the wheel and Ctrl+wheel over the canvas at
// every size; at the end the screenshot at the fit zoom shows the page centred. A double
// click on a rectangle opens its editor, which Escape cancels.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>

#include "base/TextConvert.h"
#include "core/model/elements/Box.h"
#include "core/model/labelfile/LabelDocument.h"
#include "designer/dialogs/ShapeEditorForms.h"
#include "testsupport/demos/views/CanvasDemoFrame.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"

namespace uidemo {
namespace {

using namespace std::chrono_literals;
using korvex::POINT;
using korvex::RECT;

// The display and wx come from the GUI environment this binary registers once
// (UiDemoXvfbTest.cpp).

constexpr uint32_t kGrey = 0xC0C0C0;

class CanvasDemoXvfb : public wxhost::testing::WxXvfbTest {
protected:
    CanvasDemoXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}

    POINT OnScreen(int x, int y) const {
        POINT pt{x, y};
        frame_->host()->ClientToScreen(&pt);
        return pt;
    }

    // Active, laid out at its size and drawn: clicks and keys reach what they aim at.
    ::testing::AssertionResult Ready(const korvex::UICanvas& canvas) {
        if (app_->RunUntil([&] {
                const wxSize client = frame_->host()->GetClientSize();
                const auto screen = session_->Screen();
                return frame_->IsActive() && canvas.width == client.x && canvas.height == client.y && screen &&
                       wxhost::testing::DrawnOnScreen(*screen, frame_->host());
            })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the demo window is not ready";
    }

    CanvasDemoFrame* frame_ = nullptr;
};

TEST_F(CanvasDemoXvfb, ResizedDownToTwentyPixelsAndBackWithWheelAndCtrlWheel) {
    // The rig's screen is 1280 x 800, so the largest window keeps room for its title bar.
    frame_ = new CanvasDemoFrame(korvex::Utf8ToWide(ZVK_SAMPLE_LABEL), wxPoint(20, 0), wxSize(1200, 760));
    frame_->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame_); }));
    korvex::UICanvas& canvas = frame_->demo().canvas();
    ASSERT_TRUE(Ready(canvas));
    ASSERT_EQ(canvas.GetDesign().Elements().size(), 9u) << frame_->demo().error();

    const std::pair<int, int> sizes[] = {{1200, 760}, {700, 500}, {300, 200}, {262, 62},  {150, 90},  {53, 53},
                                         {20, 20},    {53, 53},   {300, 200}, {700, 500}, {1200, 760}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Do({"search", "--onlyvisible", "--pid", std::to_string(getpid()), ".", "windowsize", "%@", std::to_string(w),
            std::to_string(h)});
        EXPECT_TRUE(app_->RunUntil([&, w = w, h = h] { return canvas.width == w && canvas.height == h; }))
            << "canvas " << canvas.width << " x " << canvas.height;
        const POINT centre = OnScreen(canvas.width / 2, canvas.height / 2);
        const int indexBefore = canvas.ZoomIndex();
        Do({"mousemove", std::to_string(centre.x), std::to_string(centre.y), "click", "5", "click", "4", "keydown",
            "ctrl", "click", "4", "keyup", "ctrl"});
        EXPECT_TRUE(app_->RunUntil([&] { return canvas.ZoomIndex() == indexBefore + 1; })) << canvas.ZoomIndex();
        Do({"keydown", "ctrl", "click", "5", "keyup", "ctrl"});
        EXPECT_TRUE(app_->RunUntil([&] { return canvas.ZoomIndex() == indexBefore; })) << canvas.ZoomIndex();
        app_->Settle();
        for (float v :
             {canvas.Zoom(), canvas.FitZoom(), canvas.PageX0(), canvas.PageX1(), canvas.PageY0(), canvas.PageY1()})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_GT(canvas.Zoom(), 0.0f);
    }
    ASSERT_EQ(canvas.width, 1200);
    EXPECT_EQ(canvas.ZoomIndex(), 10);
    EXPECT_EQ(canvas.Zoom(), canvas.FitZoom());
    app_->Settle();

    const auto screen = Capture("canvas-demo.png");
    ASSERT_TRUE(screen);

    // Along the middle row and column of the view area: as much grey before the page as
    // after it.
    const RECT view = canvas.ViewRect();
    const POINT topLeft = OnScreen(view.left, view.top);
    const int vw = view.right - view.left;
    const int vh = view.bottom - view.top;
    auto margins = [&](bool horizontal) {
        const int length = horizontal ? vw : vh;
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i) {
            const int x = horizontal ? topLeft.x + i : topLeft.x + vw / 2;
            const int y = horizontal ? topLeft.y + vh / 2 : topLeft.y + i;
            if (screen->Pixel(x, y) == kGrey) continue;
            if (first < 0) first = i;
            last = i;
        }
        return std::pair{first, length - 1 - last};
    };
    const auto [left, right] = margins(true);
    const auto [top, bottom] = margins(false);
    EXPECT_GE(left, 10);
    EXPECT_GE(top, 10);
    EXPECT_NEAR(left, right, 1);
    EXPECT_NEAR(top, bottom, 1);
    // The tighter axis leaves the fit zoom's 10 pixels.
    EXPECT_LE(std::min(left, top), 11);
}

std::vector<uint8_t> Saved(const korvex::UICanvas& canvas) {
    std::vector<uint8_t> out;
    EXPECT_EQ(korvex::SaveLabelDocument(canvas.GetDesign().Paper(), canvas.GetDesign().Elements(), out), 1);
    return out;
}

TEST_F(CanvasDemoXvfb, DoubleClickOnARectangleOpensItsEditorAndEscapeLeavesTheDesign) {
    frame_ = new CanvasDemoFrame(korvex::Utf8ToWide(ZVK_SAMPLE_LABEL), wxPoint(20, 0), wxSize(1000, 700));
    frame_->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame_); }));
    korvex::UICanvas& canvas = frame_->demo().canvas();
    ASSERT_TRUE(Ready(canvas));

    // A point inside a rectangle where the rectangle is the topmost element.
    POINT target{};
    const korvex::DBox* box = nullptr;
    for (const auto& [id, element] : canvas.GetDesign().Elements()) {
        auto* candidate = dynamic_cast<const korvex::DBox*>(element.get());
        if (candidate == nullptr) continue;
        RECT b;
        candidate->GetBounds(&b);
        for (int step = 1; step < 8 && box == nullptr; ++step) {
            const POINT d{b.left + (b.right - b.left) * step / 8, b.top + (b.bottom - b.top) / 8};
            if (canvas.HitTestElement(&d) != candidate) continue;
            box = candidate;
            target = d;
        }
    }
    ASSERT_NE(box, nullptr) << "the sample has no rectangle to click";
    const float scale = canvas.Scale();
    const POINT onScreen =
        OnScreen(canvas.ViewRect().left + canvas.PageRect().left + static_cast<int>(target.x * scale),
                 canvas.ViewRect().top + canvas.PageRect().top + static_cast<int>(target.y * scale));
    const std::vector<uint8_t> before = Saved(canvas);
    const size_t history = canvas.GetDesign().History().size();

    // The editor runs its own loop inside the double click's handler: the script runs from
    // an idle event of that loop once the dialog is up.
    bool scheduled = false;
    bool ran = false;
    wxString caption;
    auto script = [&] {
        wxDialog* dialog = nullptr;
        const bool focused = app_->RunUntil([&] {
            dialog = Running<wxDialog>();
            wxWindow* focus = wxWindow::FindFocus();
            return dialog != nullptr && wxhost::testing::OnScreen(dialog) && focus != nullptr &&
                   wxGetTopLevelParent(focus) == dialog;
        });
        EXPECT_TRUE(focused) << "the editor did not come up with the focus";
        if (dialog != nullptr) {
            caption = dialog->GetTitle();
            // The editor lies over the canvas window, which holds the mouse from the press.
            const wxWindow* ok = dialog->FindWindow(wxID_OK);
            CaptureDrawn("canvas-box-editor.png", {dialog, ok});
            Do({"key", "Escape"});
            EXPECT_TRUE(app_->RunUntil([&] { return !dialog->IsModal(); }));
            if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
        }
        ran = true;
    };
    auto onIdle = [&](wxIdleEvent& e) {
        e.Skip();
        if (scheduled || RunningDialog() == nullptr) return;
        scheduled = true;
        wxTheApp->CallAfter(script);
    };
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    Do({"mousemove", std::to_string(onScreen.x), std::to_string(onScreen.y), "click", "--repeat", "2", "--delay", "80",
        "1"});
    EXPECT_TRUE(app_->RunUntil([&] { return ran; })) << "no editor opened";
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);

    EXPECT_EQ(caption, wxString(dialogs::kBoxEditorLook.caption));
    EXPECT_EQ(canvas.GetDesign().History().size(), history);
    EXPECT_EQ(Saved(canvas), before);
}

} // namespace
} // namespace uidemo
