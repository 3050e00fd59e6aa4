// The manager: popups, the tooltip's timing, the one repaint of a layout, the window
// questions with and without a window, the window seam, and the drag image.

#include <memory>

#include <gtest/gtest.h>

#include "core/ui/UIManager.h"
#include "core/ui/testing/UITestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/RecordingBackend.h"

namespace korvex {
namespace {

using uitest::FakeHostWindow;
using uitest::Joined;
using uitest::ProbeControl;

// A root (0,0)-(200,200) with A (10,10)-(60,60), and a popup (100,100)-(150,150) that the
// manager owns, outside the tree.
struct Screen {
    explicit Screen(bool withPopup = true) : manager(&window) {
        root = std::make_unique<ProbeControl>(&manager, "root", &log, RECT{0, 0, 200, 200});
        a = root->AddChild(std::make_unique<ProbeControl>(&manager, "A", &log, RECT{10, 10, 60, 60}));
        root->focusable = a->focusable = false;
        manager.root = root.get();
        if (withPopup) {
            popup =
                manager.AddOwnedControl(std::make_unique<ProbeControl>(&manager, "P", &log, RECT{100, 100, 150, 150}));
            popup->focusable = false;
            manager.popup = popup;
        }
    }

    FakeHostWindow window;
    UIManager manager;
    std::vector<std::string> log;
    std::unique_ptr<ProbeControl> root;
    ProbeControl* a = nullptr;
    ProbeControl* popup = nullptr;
};

TEST(UIManagerPopup, PressOutsideClosesItAndReachesNothingElse) {
    Screen s;
    s.manager.OnMouseDown(POINT{30, 30});
    s.manager.OnMouseUp(POINT{30, 30});
    EXPECT_EQ(s.manager.popup, nullptr);
    EXPECT_EQ(s.window.invalidateAllCount, 1);
    // The release that follows is an ordinary release over the tree: no click.
    EXPECT_EQ(Joined(s.log), "A.MouseUp");
    s.log.clear();
    // Closed, it no longer stands in the way.
    s.manager.OnMouseDown(POINT{30, 30});
    s.manager.OnMouseUp(POINT{30, 30});
    EXPECT_EQ(Joined(s.log), "A.MouseDown A.MouseUp A.Click");
}

TEST(UIManagerPopup, TakesInputBeforeTheTree) {
    Screen s;
    s.manager.OnMouseDown(POINT{120, 120});
    s.manager.OnMouseUp(POINT{120, 120});
    s.manager.OnDoubleClick(POINT{120, 120});
    s.popup->takesWheel = true;
    s.manager.OnMouseWheel(0, 120, POINT{120, 120});
    s.popup->takesKeys = true;
    EXPECT_TRUE(s.manager.OnKeyDown('X', 0));
    EXPECT_EQ(Joined(s.log), "P.MouseDown P.MouseUp P.Click P.DoubleClick P.Wheel P.KeyDown");
    EXPECT_EQ(s.manager.popup, s.popup);

    // A popup that does not take a key or a double-click passes it to the tree.
    s.log.clear();
    s.popup->takesKeys = false;
    EXPECT_FALSE(s.manager.OnKeyDown('X', 0));
    s.manager.OnDoubleClick(POINT{30, 30});
    EXPECT_EQ(Joined(s.log), "P.KeyDown A.KeyDown root.KeyDown A.DoubleClick");
}

TEST(UIManagerPopup, IsPaintedAboveTheTree) {
    Screen s;
    s.root->backgroundColor = RGB(255, 255, 255);
    s.popup->backgroundColor = RGB(0, 0, 255);
    gfx::RecordingGraphics g;
    s.manager.Paint(*g.graphics(), RECT{0, 0, 200, 200}, RECT{0, 0, 200, 200});
    EXPECT_EQ(g.Lines(), (std::vector<std::string>{"FillRectangle(brush 0xFFFFFFFF, 0,0,200,200)",
                                                   "FillRectangle(brush 0xFF0000FF, 100,100,50,50)"}));
}

// The tooltip shows at the first tick that comes more than 500 ms after the pointer came
// to rest on a control, counted across the wrap of the 32-bit tick.
TEST(UIManagerTooltip, ShowsAtTheFirstTickAfterHalfASecondOfRest) {
    struct Case {
        const char* name;
        uint32_t restedAt;
        std::vector<uint32_t> ticks;
        std::vector<bool> shown; // after each tick
    };
    const Case cases[] = {
        {"plain", 1000, {1100, 1500, 1501, 9000}, {false, false, true, true}},
        {"across the wrap", 0xFFFFFF00u, {0xFFFFFFF0u, 0x000000F4u, 0x000000F5u}, {false, false, true}},
        {"resting just before the wrap", 0xFFFFFFFFu, {0x000001F3u, 0x000001F4u}, {false, true}},
        {"no ticks, no tooltip", 1000, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(false);
        s.a->tooltip = L"A tip";
        s.window.now = c.restedAt;
        s.manager.OnMouseMove(POINT{30, 30});
        ASSERT_EQ(s.manager.hover, s.a);
        ASSERT_EQ(s.manager.hoverTick, c.restedAt);
        const int repaintsBefore = s.window.invalidateAllCount;
        int shownTimes = 0;
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            s.manager.OnTimer(1, c.ticks[i]);
            EXPECT_EQ(s.manager.tooltipControl == s.a, c.shown[i]) << "tick " << i;
            shownTimes += c.shown[i] && (i == 0 || !c.shown[i - 1]);
        }
        // One repaint when it appears, none while it stays.
        EXPECT_EQ(s.window.invalidateAllCount - repaintsBefore, shownTimes);
        if (c.ticks.empty()) {
            EXPECT_EQ(s.manager.tooltipControl, nullptr);
        }
    }
}

TEST(UIManagerTooltip, GoesWhenTheHoverChangesOrThePointerLeavesEveryControl) {
    Screen s(false);
    s.manager.OnMouseMove(POINT{30, 30});
    s.manager.OnTimer(1, 501);
    ASSERT_EQ(s.manager.tooltipControl, s.a);
    s.manager.OnMouseMove(POINT{100, 100}); // onto the root
    EXPECT_EQ(s.manager.tooltipControl, nullptr);
    s.manager.OnTimer(1, 1002);
    ASSERT_EQ(s.manager.tooltipControl, s.root.get());
    const int repaints = s.window.invalidateAllCount;
    s.manager.OnMouseMove(POINT{300, 300});
    EXPECT_EQ(s.manager.tooltipControl, nullptr);
    EXPECT_EQ(s.manager.hover, nullptr);
    EXPECT_EQ(s.window.invalidateAllCount, repaints + 1);
}

// A modal dialog closes the tooltip; it stays closed over the ticks that follow, however
// long, until the pointer moves onto a control again and rests there.
TEST(UIManagerTooltip, ClosesWhenAModalDialogOpensAndStaysClosedUntilThePointerMoves) {
    Screen s(false);
    s.a->tooltip = L"A tip";
    s.window.now = 0;
    s.manager.OnMouseMove(POINT{30, 30});
    s.manager.OnTimer(1, 501);
    ASSERT_EQ(s.manager.tooltipControl, s.a);
    s.log.clear();
    const int repaints = s.window.invalidateAllCount;
    host::WindowInput& input = s.manager;
    input.OnModalDialog();
    EXPECT_EQ(s.manager.tooltipControl, nullptr);
    EXPECT_EQ(s.manager.hover, nullptr);
    EXPECT_EQ(s.window.invalidateAllCount, repaints + 1) << "the tooltip is painted away";
    EXPECT_EQ(Joined(s.log), "A.Leave") << "the hovered control draws itself plain";
    for (uint32_t tick : {1000u, 5000u, 60000u}) {
        s.manager.OnTimer(1, tick);
        EXPECT_EQ(s.manager.tooltipControl, nullptr) << tick;
    }
    // Nothing to close: no repaint.
    input.OnModalDialog();
    EXPECT_EQ(s.window.invalidateAllCount, repaints + 1);

    s.window.now = 70000;
    s.manager.OnMouseMove(POINT{31, 31});
    s.manager.OnTimer(1, 70400);
    EXPECT_EQ(s.manager.tooltipControl, nullptr);
    s.manager.OnTimer(1, 70501);
    EXPECT_EQ(s.manager.tooltipControl, s.a);
}

TEST(UIManagerWindow, LayoutFromSetSizeRaisesExactlyOneRepaint) {
    struct Noisy : UIControl {
        using UIControl::UIControl;
        void SetSize(int w, int h) override {
            UIControl::SetSize(w, h);
            Invalidate();
            if (GetManager() != nullptr) GetManager()->InvalidateAll();
        }
    };
    FakeHostWindow window;
    UIManager manager(&window);
    Noisy root(&manager);
    for (int dock : {kDockLeft, kDockFill}) root.AddChild(std::make_unique<Noisy>(&manager))->dock = dock;
    manager.root = &root;
    manager.SetSize(300, 200);
    EXPECT_EQ(window.invalidateAllCount, 1);
    EXPECT_TRUE(window.invalidated.empty());
    EXPECT_EQ(root.width, 300);
    EXPECT_TRUE(manager.paintingEnabled);
}

TEST(UIManagerWindow, AnswersThroughTheWindowOrForTheScreen) {
    FakeHostWindow window;
    window.alt = true;
    window.shift = true;
    UIManager withWindow(&window);
    EXPECT_EQ(withWindow.GetDpiX(), 120);
    EXPECT_EQ(withWindow.GetDpiY(), 144);
    EXPECT_TRUE(withWindow.IsAltDown());
    EXPECT_FALSE(withWindow.IsCtrlDown());
    EXPECT_TRUE(withWindow.IsShiftDown());
    POINT pt{5, 6};
    EXPECT_TRUE(withWindow.ClientToScreen(&pt));
    EXPECT_EQ(pt, (POINT{305, 206}));
    const RECT dirty{1, 2, 3, 4};
    withWindow.InvalidateRect(&dirty);
    withWindow.paintingEnabled = false;
    withWindow.InvalidateRect(&dirty);
    withWindow.InvalidateAll();
    EXPECT_EQ(window.invalidated, std::vector<RECT>{dirty});
    EXPECT_EQ(window.invalidateAllCount, 0);

    UIManager alone;
    EXPECT_EQ(alone.GetDpiX(), 96);
    EXPECT_EQ(alone.GetDpiY(), 96);
    EXPECT_FALSE(alone.ClientToScreen(&pt));
    EXPECT_FALSE(alone.IsAltDown() || alone.IsCtrlDown() || alone.IsShiftDown());
    alone.InvalidateAll();
    alone.InvalidateRect(&dirty);
    // With no root every routing step that needs one does nothing.
    alone.OnMouseDown(POINT{1, 1});
    alone.OnMouseMove(POINT{1, 1});
    alone.OnMouseUp(POINT{1, 1});
    alone.OnTimer(1, 1000);
    EXPECT_FALSE(alone.OnKeyDown('A', 0));
}

TEST(UIManagerWindow, WindowInputSeamFeedsTheRouting) {
    Screen s(false);
    host::WindowInput& input = s.manager;
    input.OnMouseMove(POINT{30, 30});
    input.OnMouseDown(POINT{30, 30});
    input.OnMouseUp(POINT{30, 30});
    // A lost capture ends the press: a release, and no click outside the control.
    input.OnMouseDown(POINT{30, 30});
    input.OnCaptureLost(POINT{500, 500});
    EXPECT_EQ(s.manager.pressed, nullptr);
    s.a->takesKeys = true;
    EXPECT_TRUE(input.OnKeyDown(host::vk::kDelete, 0));
    EXPECT_TRUE(input.OnChar('x'));
    input.OnMouseWheel(0, 0xFF88, POINT{30, 30});
    input.OnTimer(7, 10);
    EXPECT_EQ(Joined(s.log), "A.MouseMove A.Enter A.MouseDown A.MouseUp A.Click A.MouseDown A.MouseUp "
                             "A.KeyDown A.Char A.Wheel root.Wheel A.Tick root.Tick");

    gfx::RecordingGraphics g;
    s.a->backgroundColor = RGB(0, 255, 0);
    input.Paint(*g.graphics(), RECT{0, 0, 200, 200}, std::vector<RECT>{RECT{0, 0, 200, 200}});
    EXPECT_EQ(g.Lines(), std::vector<std::string>{"FillRectangle(brush 0xFF00FF00, 10,10,50,50)"});
}

// The captured control is drawn again, half transparent, where the pointer has moved it,
// its children in their places inside it.
TEST(UIManagerPaint, DragImageFollowsThePointerHalfTransparent) {
    Screen s(false);
    s.root->backgroundColor = RGB(255, 255, 255);
    s.a->backgroundColor = RGB(255, 0, 0);
    auto* inner = s.a->AddChild(std::make_unique<ProbeControl>(&s.manager, "A1", &s.log, RECT{20, 20, 30, 30}));
    inner->backgroundColor = RGB(0, 0, 255);
    s.a->captureOnPress = true;
    s.manager.OnMouseDown(POINT{15, 15});
    s.manager.OnMouseMove(POINT{115, 95}); // moved by (100, 80)

    gfx::Bitmap screen(200, 200);
    gfx::Graphics g(&screen);
    const RECT client{0, 0, 200, 200};
    s.manager.Paint(&g, &client, &client);
    auto at = [&screen](int x, int y) {
        gfx::Color c;
        screen.GetPixel(x, y, &c);
        return c;
    };
    auto near = [](gfx::Color c, int r, int g, int b) {
        return std::abs(c.GetR() - r) <= 2 && std::abs(c.GetG() - g) <= 2 && std::abs(c.GetB() - b) <= 2;
    };
    EXPECT_TRUE(near(at(20, 20), 255, 0, 0)) << "the control in its place";
    EXPECT_TRUE(near(at(115, 95), 255, 127, 127)) << "its image, half red over white";
    EXPECT_TRUE(near(at(135, 115), 127, 127, 255)) << "its child inside the image";
    EXPECT_TRUE(near(at(105, 85), 255, 255, 255)) << "outside the image";
}

} // namespace
} // namespace korvex
