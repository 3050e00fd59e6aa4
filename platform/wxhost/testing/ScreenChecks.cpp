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

namespace {

::testing::AssertionResult WaitForWindow(testsupport::XSession& session, WxTestApp& app, const wxWindow* window,
                                         bool withFocus) {
    ::testing::AssertionResult last = ::testing::AssertionFailure() << "not shown";
    const bool ready = app.RunUntil([&] {
        if (!window->IsShownOnScreen()) return false;
        const wxWindow* focus = wxWindow::FindFocus();
        if (withFocus && (focus == nullptr || wxGetTopLevelParent(const_cast<wxWindow*>(focus)) != window)) {
            last = ::testing::AssertionFailure() << "without the focus";
            return false;
        }
        const auto screen = session.Screen();
        if (!screen) return false;
        last = DrawnOnScreen(*screen, window);
        return bool(last);
    });
    if (ready) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window->GetName().utf8_string() << " \"" << window->GetLabel().utf8_string()
                                         << "\" is not ready: " << last.message();
}

} // namespace

::testing::AssertionResult WaitForDrawn(testsupport::XSession& session, WxTestApp& app, const wxWindow* window) {
    return WaitForWindow(session, app, window, false);
}

::testing::AssertionResult WaitForReady(testsupport::XSession& session, WxTestApp& app, const wxWindow* window) {
    return WaitForWindow(session, app, window, true);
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
