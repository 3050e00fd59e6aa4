#pragma once
// Checks of a screenshot against the windows a test shows: a window is drawn when its
// client area on the screen is not an unpainted (black) block and holds more than a
// flat fill, as a caption or a control's text and frame give.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "testsupport/gui/XSession.h"

class wxMenu;
class wxMenuItem;
class wxRect;
class wxWindow;

namespace wxhost::testing {

class WxTestApp;

// The area of the screen (a window wx does not know, such as a menu), named what.
::testing::AssertionResult DrawnOnScreen(const testsupport::ScreenImage& screen, const wxRect& area,
                                         const std::string& what);
// The window's client area as the screenshot shows it.
::testing::AssertionResult DrawnOnScreen(const testsupport::ScreenImage& screen, const wxWindow* window);

// Whether the window and its top-level window are shown and the X server has mapped the
// top-level one. wx counts a window as shown as soon as Show() returns, while the toolkit may
// still wait for the window manager before it maps the window; until then positions on the
// screen are unknown and clicks miss.
bool OnScreen(const wxWindow* window);

// Where a menu's title in the menu bar, or an item of a menu that is open, lies on the
// screen as the toolkit laid it out; nothing while it is not shown. A user's pointer aims
// there.
std::optional<wxRect> MenuTitleOnScreen(const wxMenu* menu);
std::optional<wxRect> MenuItemOnScreen(const wxMenuItem* item);

// Whether the window is on the screen and drawn where it lies: the pointer sent to it then
// reaches it.
::testing::AssertionResult DrawnNow(testsupport::XSession& session, const wxWindow* window);
// Whether the top-level window is drawn, is the window manager's active window and holds
// wx's focus: keys sent then reach it.
::testing::AssertionResult ReadyNow(testsupport::XSession& session, const wxWindow* window);

// Waits until the window is on the screen and drawn where it lies.
::testing::AssertionResult WaitForDrawn(testsupport::XSession& session, WxTestApp& app, const wxWindow* window);
// Waits until the top-level window is drawn, active and holds the focus.
::testing::AssertionResult WaitForReady(testsupport::XSession& session, WxTestApp& app, const wxWindow* window);

// A screenshot kept at png once every window is drawn on the screen, or after the rig's
// patience has run out (a busy machine may map a window long before its first paint
// reaches the screen); empty when the screen cannot be read.
std::optional<testsupport::ScreenImage> CaptureDrawn(testsupport::XSession& session, WxTestApp& app,
                                                     const std::filesystem::path& png,
                                                     std::initializer_list<const wxWindow*> windows,
                                                     std::string* error);

} // namespace wxhost::testing
