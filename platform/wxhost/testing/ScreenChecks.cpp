#include "platform/wxhost/testing/ScreenChecks.h"

#include <wx/window.h>

#include <algorithm>

#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/gui/Wait.h"

namespace wxhost::testing {

::testing::AssertionResult DrawnOnScreen(const testsupport::ScreenImage& screen, const wxRect& area,
                                         const std::string& what) {
    return testsupport::DrawnArea(screen, {area.x, area.y, area.width, area.height}, what);
}

::testing::AssertionResult DrawnOnScreen(const testsupport::ScreenImage& screen, const wxWindow* window) {
    if (window == nullptr) return ::testing::AssertionFailure() << "no window";
    const wxRect area(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    return DrawnOnScreen(screen, area,
                         window->GetName().utf8_string() + " \"" + window->GetLabel().utf8_string() + "\"");
}

::testing::AssertionResult DrawnNow(testsupport::XSession& session, const wxWindow* window) {
    if (window == nullptr || !window->IsShownOnScreen()) return ::testing::AssertionFailure() << "not shown";
    const auto screen = session.Screen();
    if (!screen) return ::testing::AssertionFailure() << "no screen";
    return DrawnOnScreen(*screen, window);
}

::testing::AssertionResult ReadyNow(testsupport::XSession& session, const wxWindow* window) {
    if (window == nullptr || !window->IsShownOnScreen()) return ::testing::AssertionFailure() << "not shown";
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr || wxGetTopLevelParent(const_cast<wxWindow*>(focus)) != window)
        return ::testing::AssertionFailure() << "without the focus";
    // The window manager has made it the active window: keys from the server go there.
    const std::string active = testsupport::ActiveWindow();
    if (active.empty() || testsupport::WindowTitle(active) != window->GetLabel().utf8_string())
        return ::testing::AssertionFailure() << "not the active window";
    return DrawnNow(session, window);
}

namespace {

::testing::AssertionResult WaitFor(WxTestApp& app, const wxWindow* window,
                                   const std::function<::testing::AssertionResult()>& now) {
    ::testing::AssertionResult last = ::testing::AssertionFailure() << "not looked at";
    const bool ready = app.RunUntil([&] {
        last = now();
        return bool(last);
    });
    if (ready) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window->GetName().utf8_string() << " \"" << window->GetLabel().utf8_string()
                                         << "\" is not ready: " << last.message();
}

} // namespace

::testing::AssertionResult WaitForDrawn(testsupport::XSession& session, WxTestApp& app, const wxWindow* window) {
    return WaitFor(app, window, [&] { return DrawnNow(session, window); });
}

::testing::AssertionResult WaitForReady(testsupport::XSession& session, WxTestApp& app, const wxWindow* window) {
    return WaitFor(app, window, [&] { return ReadyNow(session, window); });
}

std::optional<testsupport::ScreenImage> CaptureDrawn(testsupport::XSession& session, WxTestApp& app,
                                                     const std::filesystem::path& png,
                                                     std::initializer_list<const wxWindow*> windows,
                                                     std::string* error) {
    // The events are handled meanwhile, so the windows can paint.
    app.RunUntil([&] {
        const auto screen = session.Screen();
        return !screen || std::all_of(windows.begin(), windows.end(), [&](const wxWindow* window) {
            return bool(DrawnOnScreen(*screen, window));
        });
    });
    return session.Capture(png, error);
}

} // namespace wxhost::testing
