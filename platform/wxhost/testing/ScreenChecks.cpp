#include "platform/wxhost/testing/ScreenChecks.h"

#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/wxhost/testing/WxTestApp.h"

namespace wxhost::testing {

::testing::AssertionResult DrawnOnScreen(const testsupport::ScreenImage& screen, const wxWindow* window) {
    if (window == nullptr) return ::testing::AssertionFailure() << "no window";
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    const wxSize size = window->GetClientSize();
    const int left = std::max(origin.x, 0);
    const int top = std::max(origin.y, 0);
    const int right = std::min(origin.x + size.x, screen.width);
    const int bottom = std::min(origin.y + size.y, screen.height);
    const std::string what = window->GetName().utf8_string() + " \"" + window->GetLabel().utf8_string() + "\" at (" +
                             std::to_string(origin.x) + ", " + std::to_string(origin.y) + ") " +
                             std::to_string(size.x) + "x" + std::to_string(size.y);
    if (right <= left || bottom <= top) return ::testing::AssertionFailure() << what << " is off the screen";

    std::map<uint32_t, int> colours;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) ++colours[screen.Pixel(x, y)];
    }
    const int area = (right - left) * (bottom - top);
    const int black = colours.count(0) ? colours[0] : 0;
    // Half the area black is an unpainted window; a drawn one has some text or frame.
    if (black * 2 > area) {
        return ::testing::AssertionFailure() << what << " is black in " << black << " of " << area << " pixels";
    }
    if (colours.size() < 3) {
        return ::testing::AssertionFailure() << what << " holds " << colours.size() << " colours only";
    }
    return ::testing::AssertionSuccess();
}

std::optional<testsupport::ScreenImage> CaptureDrawn(testsupport::XSession& session, WxTestApp& app,
                                                     const std::filesystem::path& png,
                                                     std::initializer_list<const wxWindow*> windows,
                                                     std::string* error) {
    std::optional<testsupport::ScreenImage> screen;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0) app.RunFor(std::chrono::milliseconds(100));
        screen = session.Capture(png, error);
        if (!screen) return screen;
        if (std::all_of(windows.begin(), windows.end(),
                        [&](const wxWindow* window) { return bool(DrawnOnScreen(*screen, window)); })) {
            break;
        }
    }
    return screen;
}

} // namespace wxhost::testing
