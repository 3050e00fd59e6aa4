#pragma once
// Waiting in GUI tests. Every step waits for the condition it needs (a window mapped, a
// file written, a process ended, something drawn) with a generous limit, never for a fixed
// time: a busy machine then makes a test slower, not wrong, and a condition that holds at
// once costs nothing.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "testsupport/gui/ChildProcess.h"
#include "testsupport/gui/XSession.h"

namespace testsupport {

// How long a step may wait for its condition. A loaded continuous-integration machine can
// take many seconds to start a program or map a window.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(60);

// Polls holds() until it is true; on time-out the failure names what was awaited.
::testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& holds,
                                     std::chrono::milliseconds limit = kPatience);

// The id (as xdotool writes it) of a top-level window titled exactly `title` (compared as
// UTF-8 bytes) that is mapped, viewable and at least partly on the screen of the display
// named by DISPLAY, of the process pid (any process when pid <= 0), other than `except`;
// empty when none came in time.
std::string WaitForWindow(pid_t pid, const std::string& title, std::chrono::milliseconds limit = kPatience,
                          const std::string& except = {});
// The same, looked up once.
std::string FindWindow(pid_t pid, const std::string& title, const std::string& except = {});
// Whether the window (an id from WaitForWindow) is still mapped and viewable.
bool WindowViewable(const std::string& id);
// Waits until the window is destroyed or unmapped.
::testing::AssertionResult WaitForWindowGone(const std::string& id, std::chrono::milliseconds limit = kPatience);
// The window's title as UTF-8 bytes; empty when it has none or is gone.
std::string WindowTitle(const std::string& id);
// The window the window manager has made active (it has the keyboard); empty when none.
std::string ActiveWindow();

// Where a window lies on the screen.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};
std::optional<ScreenRect> WindowArea(const std::string& id);
// The title bar the window manager put above the window (from the frame's extents it
// announces); none while it has not framed the window.
std::optional<ScreenRect> TitleBar(const std::string& id);

// Whether the area of a screenshot shows something drawn: not an unpainted (mostly black)
// block and more than a flat fill, as a caption or a control's frame gives.
::testing::AssertionResult DrawnArea(const ScreenImage& screen, const ScreenRect& area, const std::string& what);
// Waits until the window is drawn on the session's screen.
::testing::AssertionResult WaitForDrawn(XSession& session, const std::string& id,
                                        std::chrono::milliseconds limit = kPatience);
// Waits until the screen satisfies the test (reading the screen each time).
::testing::AssertionResult WaitForScreen(XSession& session, const std::string& what,
                                         const std::function<bool(const ScreenImage&)>& holds,
                                         std::chrono::milliseconds limit = kPatience);

// Waits until the screen differs from `before` (taken before the input that changes it) and
// has then stayed the same for a moment: the whole change has been drawn.
::testing::AssertionResult WaitForScreenChange(XSession& session, const std::optional<ScreenImage>& before,
                                               const std::string& what, std::chrono::milliseconds limit = kPatience);

// Waits until the file exists and its size, time and bytes stay the same across two looks
// a short while apart (a writer that has not finished is not taken).
::testing::AssertionResult WaitForStableFile(const std::filesystem::path& path,
                                             std::chrono::milliseconds limit = kPatience);

// The child's exit code once it has ended by itself within the limit; -1 when it is still
// running or was ended by a signal.
int WaitForExitCode(ChildProcess& child, std::chrono::milliseconds limit = kPatience);
// Waits until the process (not necessarily a child) has ended.
::testing::AssertionResult WaitForProcessEnd(pid_t pid, std::chrono::milliseconds limit = kPatience);

} // namespace testsupport
