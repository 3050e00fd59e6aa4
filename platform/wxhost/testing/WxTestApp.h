#pragma once
// wxWidgets on a private X display for GUI tests: the display and wx start once per test
// process (a test environment) and stop at its end; each test makes and closes its own
// windows and turns the event loop while it waits for X events to arrive.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

class wxEventLoopBase;
class wxFrame;
class wxPoint;
class wxSize;
class wxString;

namespace wxhost::testing {

class WxTestApp {
public:
    WxTestApp();
    ~WxTestApp();
    WxTestApp(const WxTestApp&) = delete;
    WxTestApp& operator=(const WxTestApp&) = delete;

    bool ok() const { return ok_; }
    // Handles events until done() holds (true) or the time-out passes (false).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = testsupport::kPatience);
    // Handles events for a while (for what must not arrive after some time, as a timer's).
    void RunFor(std::chrono::milliseconds duration);
    // Handles every event there is for this process's windows so far, input that xdotool
    // has sent by now included (it ends only once the server has taken its input), and
    // what handling them posts and draws, until nothing is left for a few frames: what has
    // not arrived then was not caused by that input, and what it drew is on the screen. (A
    // timer faster than a frame would keep it busy up to the rig's patience.)
    void Settle();
    // Destroys every top-level window and lets the deletions happen.
    void CloseWindows();

private:
    bool ok_ = false;
    std::unique_ptr<wxEventLoopBase> loop_;
};

// A frame for a test's own windows, its client area of this size. Given its whole size, wx
// shows a frame late, once the window manager has told it the frame's borders, and lays
// the content out meanwhile in a stand-in area a pixel or two wide, which GTK reports as
// negative sizes; given its client size, the frame shows at once at that size.
wxFrame* NewTestFrame(const wxString& title, const wxPoint& position, const wxSize& clientSize);

// Registered by each GUI test file. The display and wx on it start once for the binary, when
// a test first asks for them (the window test binary also holds tests that start programs of
// their own), and stop after the last test. Where the rig's programs are missing, each test
// skips, or fails in continuous integration.
class GuiEnvironment : public ::testing::Environment {
public:
    GuiEnvironment();

    void TearDown() override;

    static testsupport::XSession* session() {
        Start();
        return session_.get();
    }
    static WxTestApp* app() {
        Start();
        return app_.get();
    }
    // Why there is no display.
    static const std::string& why() {
        Start();
        return why_;
    }
    // Asks for the display's desktop font (empty: the toolkit's default) before the display
    // starts. False once it runs with another font: the toolkit reads its font once, so a
    // test of another font runs in a process of its own (as CTest runs each case).
    static bool UseDesktopFont(const std::string& font);

private:
    static void Start();

    static GuiEnvironment* owner_;
    static bool started_;
    static std::unique_ptr<testsupport::XSession> session_;
    static std::unique_ptr<WxTestApp> app_;
    static std::string why_;
    static std::string desktopFont_;
};

} // namespace wxhost::testing

// In a GUI test's SetUp: the display started with this desktop font, or the test skips
// where a display with another font runs in this process already; then as ZVK_REQUIRE_GUI.
#define ZVK_REQUIRE_GUI_FONT(font)                                                                                     \
    do {                                                                                                               \
        if (!wxhost::testing::GuiEnvironment::UseDesktopFont(font))                                                    \
            GTEST_SKIP() << "the display of this process runs another desktop font; run the case alone";               \
        ZVK_REQUIRE_GUI();                                                                                             \
    } while (false)

// In a GUI test's SetUp: the display the environment started, or the test ends as the
// environment did (skipped where the rig is missing outside continuous integration).
#define ZVK_REQUIRE_GUI()                                                                                              \
    do {                                                                                                               \
        if (wxhost::testing::GuiEnvironment::app() == nullptr) {                                                       \
            const std::string& why = wxhost::testing::GuiEnvironment::why();                                           \
            if (testsupport::GuiTestsRequired()) FAIL() << "no private X display: " << why;                            \
            GTEST_SKIP() << "no private X display: " << why;                                                           \
        }                                                                                                              \
    } while (false)
