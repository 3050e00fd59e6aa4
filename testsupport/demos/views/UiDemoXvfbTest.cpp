// The demonstration window under a private X server, used as a user would: digits typed
// into the up-down, its arrows clicked, the check box and a button clicked; the
// listeners' log and the screenshot show the result.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testsupport/demos/views/UiDemoFrame.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"

namespace uidemo {
namespace {

using namespace std::chrono_literals;
using korvex::POINT;
using korvex::RECT;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

constexpr uint32_t kAccent = 0x3584E4; // the focus look's frame and the checked box's fill

class UiDemoXvfb : public wxhost::testing::WxXvfbTest {
protected:
    UiDemoXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}

    // A screen point inside a control of the demo.
    std::vector<std::string> At(const korvex::UIControl* control, int dx, int dy) const {
        const RECT r = control->GetRootRect();
        POINT pt{r.left + dx, r.top + dy};
        frame_->host()->ClientToScreen(&pt);
        return {"mousemove", std::to_string(pt.x), std::to_string(pt.y)};
    }

    void Click(const korvex::UIControl* control, int dx, int dy) {
        std::vector<std::string> args = At(control, dx, dy);
        args.insert(args.end(), {"click", "1"});
        Do(args);
    }

    UiDemoFrame* frame_ = nullptr;
};

TEST_F(UiDemoXvfb, TypedDigitsArrowsAndTheCheckBoxChangeTheValues) {
    const wxPoint position(200, 150);
    frame_ = new UiDemoFrame(position);
    frame_->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame_); }));
    frame_->Move(position);
    ASSERT_TRUE(app_->RunUntil([&] { return frame_->GetPosition() == position; }));
    app_->Settle();
    UiDemo& demo = frame_->demo();
    const auto& events = demo.events();

    // Focus the field, then type: 1 becomes 10, 100; Backspace gives 10; 5 gives 105.
    Click(demo.upDown, 10, 15);
    ASSERT_TRUE(app_->RunUntil([&] { return demo.manager().focus == demo.upDown; }));
    Do({"key", "--delay", "60", "0", "0", "BackSpace", "5"});
    ASSERT_TRUE(app_->RunUntil([&] { return events.size() >= 4; })) << ::testing::PrintToString(events);
    // The arrows change the value on release; then the box and a button.
    Click(demo.upDown, 43, 15);
    ASSERT_TRUE(app_->RunUntil([&] { return events.size() >= 5; })) << ::testing::PrintToString(events);
    Click(demo.upDown, 66, 15);
    ASSERT_TRUE(app_->RunUntil([&] { return events.size() >= 6; })) << ::testing::PrintToString(events);
    Click(demo.checkBox, 6, 6);
    ASSERT_TRUE(app_->RunUntil([&] { return events.size() >= 7; })) << ::testing::PrintToString(events);
    Click(demo.buttons[1], 30, 12);
    ASSERT_TRUE(app_->RunUntil([&] { return events.size() >= 8; })) << ::testing::PrintToString(events);
    // Back to the field for the screenshot: focused, with its caret's timer running.
    Click(demo.upDown, 10, 15);
    app_->Settle();

    const std::vector<std::string> expected = {"value 10",  "value 100", "value 10", "value 105",
                                               "value 106", "value 105", "check 1",  "click 2"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(demo.upDown->GetValue(), 105);
    EXPECT_TRUE(demo.checkBox->IsChecked());

    // On the screen: the up-down's focus look with dark text over it, the checked box.
    auto onScreen = [&](const korvex::UIControl* control) {
        const RECT r = control->GetRootRect();
        POINT pt{r.left, r.top};
        frame_->host()->ClientToScreen(&pt);
        return RECT{pt.x, pt.y, pt.x + r.right - r.left, pt.y + r.bottom - r.top};
    };
    const RECT spin = onScreen(demo.upDown);
    auto textPixelsIn = [&](const auto& screen) {
        int count = 0;
        for (int y = spin.top + 4; y < spin.bottom - 4; ++y) {
            for (int x = spin.left + 4; x < spin.left + 30; ++x) {
                const uint32_t pixel = screen->Pixel(x, y);
                // The digits are grey (0x646464), smoothed at their edges.
                const int r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                count += r < 0xB0 && g < 0xB0 && b < 0xB0;
            }
        }
        return count;
    };
    // A busy machine may show the window before its last repaint reaches the screen.
    EXPECT_TRUE(app_->RunUntil([&] {
        const auto now = session_->Screen();
        return now && textPixelsIn(now) > 20;
    })) << "no digits drawn in the field";
    auto screen = Capture("uidemo.png");
    ASSERT_TRUE(screen);
    EXPECT_GT(screen->Count(kAccent, spin.left, spin.top, 78, 30), 2 * (78 + 30));
    EXPECT_GT(textPixelsIn(screen), 20) << "no digits drawn in the field";
    const RECT box = onScreen(demo.checkBox);
    EXPECT_GT(screen->Count(kAccent, box.left, box.top, 21, 21), 150);
}

} // namespace
} // namespace uidemo
