/*
 * Exercises the waiting helpers against real conditions: a flag set by another thread, a file
 * written in pieces, child processes that end or keep running, windows made directly through Xlib
 * in a private X session, and screen images built by hand. Tests that need a display return early,
 * and so pass without checking anything, when StartOwnSession yields no session. Waits that should
 * succeed get a generous limit, and waits that should fail get a short one, so the negative checks
 * stay quick.
 */
#include "testsupport/gui/Wait.h"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "testsupport/TempDir.h"
#include "testsupport/gui/Driver.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(WaitUntil, ReturnsOnceTheConditionHoldsAndNamesWhatDidNotCome) {
    std::atomic<bool> set{false};
    // The flag turns true only after 200 ms, so WaitUntil has to keep polling instead of answering
    // from its first look.
    std::thread later([&] {
        std::this_thread::sleep_for(200ms);
        set = true;
    });
    EXPECT_TRUE(WaitUntil("the flag", [&] { return set.load(); }, 20s));
    later.join();

    const auto start = std::chrono::steady_clock::now();
    const ::testing::AssertionResult never = WaitUntil("the answer", [] { return false; }, 300ms);
    EXPECT_FALSE(never);
    // A failing wait must use up its whole limit before it gives up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    // The limit is shown in seconds with two decimals, so 300 ms is printed as 0.30 s.
    EXPECT_EQ(std::string(never.message()), "the answer did not come within 0.30 s");
}

// A writer that needs a while between its pieces: the wait takes the file only once it
// has stopped changing.
TEST(WaitForStableFile, TakesTheFileOnlyWhenItsWriterHasFinished) {
    TempDir dir;
    const fs::path path = dir / "out.txt";
    // Three pieces 100 ms apart keep the file growing for about 300 ms. A wait that accepted its
    // first look would take only part of the text.
    std::thread writer([&] {
        std::ofstream out(path);
        for (const char* piece : {"one ", "two ", "three"}) {
            // Flushing each piece puts it on disk at once, so the wait sees the size change
            // between its looks.
            out << piece << std::flush;
            std::this_thread::sleep_for(100ms);
        }
    });
    EXPECT_TRUE(WaitForStableFile(path, 20s));
    writer.join();
    EXPECT_EQ(ReadFile(path), "one two three");

    // A file that never appears fails once the short limit has passed.
    EXPECT_FALSE(WaitForStableFile(dir / "never.txt", 300ms));
}

TEST(WaitForProcessEnd, SeesAProcessEndEvenBeforeItIsReaped) {
    std::string error;
    auto child = ChildProcess::Spawn({"sleep", "0.3"}, {}, &error);
    ASSERT_TRUE(child) << error;
    // Not reaped by the wait: the ended child stays a zombie until Wait below.
    EXPECT_TRUE(WaitForProcessEnd(child->pid(), 20s));
    // The earlier wait left the exit status in place, so it can still be collected here as 0.
    EXPECT_EQ(WaitForExitCode(*child, 20s), 0);

    auto stays = ChildProcess::Spawn({"sleep", "30"}, {}, &error);
    ASSERT_TRUE(stays) << error;
    // sleep 30 outlives both short limits. The end wait fails, and the exit code reads -1 because
    // the child is still running.
    EXPECT_FALSE(WaitForProcessEnd(stays->pid(), 300ms));
    EXPECT_EQ(WaitForExitCode(*stays, 100ms), -1);
}

// Windows made by the test stand in for a program's: found by their UTF-8 title and the
// pid they carry once mapped on the screen, and no longer once unmapped.
TEST(WaitForWindow, FindsAMappedWindowByTitleAndPidAndSeesItGo) {
    auto session = StartOwnSession();
    // Without a session there is nothing to check.
    if (!session) return;
    Display* display = XOpenDisplay(session->display().c_str());
    ASSERT_NE(display, nullptr);
    const std::string title = "打印预览";
    // Sets the two properties the lookup reads: the UTF-8 title in _NET_WM_NAME and the owner's
    // pid in _NET_WM_PID, as one 32-bit item. The window stays unmapped until the test maps it.
    auto make = [&](const std::string& name, unsigned long pid) {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, 300, 200, 0, 0,
                                                  0xFFFFFF);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        return window;
    };
    // This window carries a pid other than ours, so it matches only when any process is accepted.
    const Window other = make(title, static_cast<unsigned long>(getpid()) + 1);
    const Window ours = make(title, static_cast<unsigned long>(getpid()));
    // Mapped off the screen, as GTK keeps a helper window of a pop-up menu.
    const Window away = make(title, static_cast<unsigned long>(getpid()));
    // Override-redirect keeps the window manager from placing the window back on the screen. At
    // -100,-100 with size 10 by 10 it ends at -90, wholly off the screen.
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    XChangeWindowAttributes(display, away, CWOverrideRedirect, &unmanaged);
    XMoveResizeWindow(display, away, -100, -100, 10, 10);
    XMapWindow(display, away);
    XFlush(display);
    // Not mapped yet, or off the screen: not there.
    EXPECT_TRUE(FindWindow(getpid(), title).empty());

    XMapWindow(display, other);
    XMapWindow(display, ours);
    XFlush(display);
    // Both mapped windows have the title, but only ours carries this process's pid.
    const std::string id = WaitForWindow(getpid(), title, 20s);
    ASSERT_EQ(id, std::to_string(ours));
    EXPECT_EQ(WindowTitle(id), title);
    // With pid -1 both windows match. Excluding ours leaves the other one.
    EXPECT_EQ(WaitForWindow(-1, title, 20s, id), std::to_string(other)) << "any process, except the first";
    EXPECT_TRUE(FindWindow(getpid(), "打印").empty()) << "titles match whole";
    // With --sync, xdotool returns only once the window is active, so ActiveWindow can be read at
    // once.
    EXPECT_TRUE(RunProgram({"xdotool", "windowactivate", "--sync", id}, 20s).exitCode == 0);
    EXPECT_EQ(ActiveWindow(), id);
    const auto area = WindowArea(id);
    ASSERT_TRUE(area);
    // The area is the 300 by 200 client size given at creation; the frame is not included.
    EXPECT_EQ(area->width, 300);
    EXPECT_EQ(area->height, 200);

    // Unmapping the window, without destroying it, is enough for it to count as gone.
    XUnmapWindow(display, ours);
    XFlush(display);
    EXPECT_TRUE(WaitForWindowGone(id, 20s));
    EXPECT_TRUE(FindWindow(getpid(), title).empty());
    for (Window window : {other, ours, away}) XDestroyWindow(display, window);
    XCloseDisplay(display);
    // XCloseDisplay flushes the destroy requests, so the destroyed window no longer reads as
    // viewable.
    EXPECT_FALSE(WindowViewable(std::to_string(other)));
}

// A window mapped after the first look changes the screen; nothing changes it afterwards.
TEST(WaitForScreenChange, SeesAChangeSettleAndNoChangeAsNone) {
    auto session = StartOwnSession();
    if (!session) return;
    std::string error;
    Display* display = XOpenDisplay(session->display().c_str());
    ASSERT_NE(display, nullptr);
    // The screen is taken before the window exists, as WaitForScreenChange requires.
    const auto before = session->Screen(&error);
    ASSERT_TRUE(before) << error;
    XSetWindowAttributes attributes{};
    // Override-redirect means no frame and no placement by the window manager, so the exact
    // rectangle at 100,100 shows the background pixel, which is this RGB colour on the 24-bit
    // screen.
    attributes.override_redirect = True;
    attributes.background_pixel = 0x3366CC;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), 100, 100, 200, 100, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display, window);
    XFlush(display);
    EXPECT_TRUE(WaitForScreenChange(*session, before, "the window", 20s));
    const auto after = session->Screen(&error);
    ASSERT_TRUE(after) << error;
    // Every one of the 200 × 100 pixels has the background colour.
    EXPECT_EQ(after->Count(0x3366CC, 100, 100, 200, 100), 200 * 100);
    // Nothing changes the screen after `after` was taken, so this wait fails when its limit
    // passes.
    EXPECT_FALSE(WaitForScreenChange(*session, after, "nothing", 500ms));
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

TEST(DrawnArea, TellsAPaintedAreaFromABlackOrFlatOne) {
    ScreenImage image;
    image.width = 10;
    image.height = 10;
    image.rgb.assign(10 * 10 * 3, 0xFF);
    const ScreenRect area{0, 0, 10, 10};
    // An all-white image is one flat fill, so it does not count as drawn.
    EXPECT_FALSE(DrawnArea(image, area, "a flat fill"));
    for (int x = 0; x < 10; ++x) {
        // Darkens the red sample of every pixel in row 5 to form a line. The next line sets the
        // green samples of row 7 to a ramp from 0x00 to 0x90.
        image.rgb[(5 * 10 + x) * 3] = 0x20;           // a line
        image.rgb[(7 * 10 + x) * 3 + 1] = static_cast<uint8_t>(0x10 * x); // a caption's shades
    }
    EXPECT_TRUE(DrawnArea(image, area, "drawn"));
    // An area wholly outside the 10 by 10 image has nothing to show.
    EXPECT_FALSE(DrawnArea(image, ScreenRect{20, 20, 5, 5}, "off the screen"));
    image.rgb.assign(10 * 10 * 3, 0);
    image.rgb[0] = 0x80;
    image.rgb[3] = 0x40;
    // A black image with two dim pixels still counts as unpainted, even though it is not one flat
    // colour.
    EXPECT_FALSE(DrawnArea(image, area, "unpainted"));
}

} // namespace
} // namespace testsupport
