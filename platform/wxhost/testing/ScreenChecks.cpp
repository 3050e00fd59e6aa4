#include "platform/wxhost/testing/ScreenChecks.h"

#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/wxhost/testing/WxTestApp.h"

namespace wxhost::testing {

::testing::AssertionResult DrawnOnScreen(const testsupport::ScreenImage& screen, const wxRect& area,
                                         const std::string& what) {
    const std::string where = what + " at (" + std::to_string(area.x) + ", " + std::to_string(area.y) + ") " +
                              std::to_string(area.width) + "x" + std::to_string(area.height);
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, screen.width);
    const int bottom = std::min(area.y + area.height, screen.height);
    if (right <= left || bottom <= top) return ::testing::AssertionFailure() << where << " is off the screen";

    std::map<uint32_t, int> colours;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) ++colours[screen.Pixel(x, y)];
    }
    const int size = (right - left) * (bottom - top);
    const int black = colours.count(0) ? colours[0] : 0;
    // Half the area black is an unpainted window; a drawn one has some text or frame.
    if (black * 2 > size) {
        return ::testing::AssertionFailure() << where << " is black in " << black << " of " << size << " pixels";
    }
    if (colours.size() < 3) {
        return ::testing::AssertionFailure() << where << " holds " << colours.size() << " colours only";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DrawnOnScreen(const testsupport::ScreenImage& screen, const wxWindow* window) {
    if (window == nullptr) return ::testing::AssertionFailure() << "no window";
    const wxRect area(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    return DrawnOnScreen(screen, area,
                         window->GetName().utf8_string() + " \"" + window->GetLabel().utf8_string() + "\"");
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
