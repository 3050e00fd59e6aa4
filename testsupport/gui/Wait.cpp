/*
 * Waits on the rig's X display, its files and its processes by polling. WaitUntil runs a condition
 * every 50 ms until it holds or the limit passes, and every other wait here is a condition handed
 * to it. Each window query opens a short-lived Connection to the display named by DISPLAY, walks
 * the tree or reads window properties, and names windows by a decimal id string that FindWindow
 * writes and ParseId reads back. The screen and file waits keep the previous look between polls
 * and count a thing settled only when two looks at least kSettleTime apart agree.
 */
#include "testsupport/gui/Wait.h"

// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// How often a condition is looked at: often enough that a step follows its condition
// closely, seldom enough that the looking does not load a busy machine.
constexpr auto kPollInterval = 50ms;
// How long a file must stay the same to count as written.
constexpr auto kSettleTime = 250ms;

// Example: 5000 ms gives to_string(5.0) = "5.000000", cut to "5.00", and 30000 ms gives "30.0".
std::string Seconds(std::chrono::milliseconds limit) { return std::to_string(limit.count() / 1000.0).substr(0, 4); }

// A connection to the display named by DISPLAY whose errors (a window destroyed while it is
// looked at) are ignored while it lives.
class Connection {
public:
    Connection() : display_(XOpenDisplay(nullptr)) {
        // The error handler is process-wide, so the previous one is kept in order to be put back.
        if (display_ != nullptr) previous_ = XSetErrorHandler(&Ignore);
    }
    ~Connection() {
        if (display_ == nullptr) return;
        // XSync first makes the server answer every pending request, so their errors reach Ignore
        // before the previous handler comes back.
        XSync(display_, False);
        XSetErrorHandler(previous_);
        XCloseDisplay(display_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return display_; }

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

std::optional<Window> ParseId(const std::string& id) {
    // Only plain decimal digits pass, the form in which FindWindow writes ids; an empty or signed
    // id is no window.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return static_cast<Window>(std::stoul(id));
}

std::optional<unsigned long> CardinalProperty(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    // Asks for one 32-bit item of type CARDINAL; Xlib hands 32-bit items back as longs, hence the
    // unsigned long read. A missing property, another format or another count leaves the result
    // empty.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

// _NET_WM_NAME as GTK sets it, else WM_NAME converted to UTF-8.
std::optional<std::string> Title(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> title;
    // Reads up to 4096 32-bit units of UTF8_STRING; with format 8, count is the byte length, so
    // the title is copied with its exact length rather than up to a NUL.
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && type == utf8 && format == 8) {
        title = std::string(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    if (title) return title;
    XTextProperty name{};
    // Without _NET_WM_NAME, WM_NAME is converted from its own encoding, and its first string
    // becomes the title.
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return std::nullopt;
    char** list = nullptr;
    int listCount = 0;
    if (Xutf8TextPropertyToTextList(display, &name, &list, &listCount) == Success && listCount > 0) title = list[0];
    if (list != nullptr) XFreeStringList(list);
    XFree(name.value);
    return title;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Viewable and at least partly on the screen (GTK maps helper windows far off it).
bool OnScreen(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return false;
    int x = 0, y = 0;
    Window child = 0;
    const Window root = DefaultRootWindow(display);
    // Translating the window's origin to root coordinates gives its place on the screen even when
    // it sits inside a window manager's frame.
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) return false;
    const int screen = DefaultScreen(display);
    // Example: a helper at x = -200 that is 100 wide ends at -100 and counts as off the screen;
    // one at x = -50 shows 50 pixels and counts as on it.
    return x + attributes.width > 0 && y + attributes.height > 0 && x < DisplayWidth(display, screen) &&
           y < DisplayHeight(display, screen);
}

// Every window of the tree below `from`, in the server's stacking order.
void Collect(Display* display, Window from, std::vector<Window>& windows) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, from, &root, &parent, &children, &count) == 0) return;
    for (unsigned int i = 0; i < count; ++i) {
        // Each child goes in before its own subtree, so the walk is depth-first, with siblings in
        // the order XQueryTree returns them.
        windows.push_back(children[i]);
        Collect(display, children[i], windows);
    }
    if (children != nullptr) XFree(children);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

::testing::AssertionResult WaitUntil(const std::string& what, const std::function<bool()>& holds,
                                     std::chrono::milliseconds limit) {
    // holds is checked before the deadline, so it runs at least once even with a zero limit, and
    // once more after the last sleep.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (holds()) return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= deadline) {
            return ::testing::AssertionFailure() << what << " did not come within " << Seconds(limit) << " s";
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string FindWindow(pid_t pid, const std::string& title, const std::string& except) {
    Connection connection;
    Display* display = connection.get();
    if (display == nullptr) return {};
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    std::vector<Window> windows;
    Collect(display, DefaultRootWindow(display), windows);
    for (Window window : windows) {
        const std::string id = std::to_string(window);
        if (id == except) continue;
        // A pid of zero or less matches any owner. Otherwise a window without _NET_WM_PID gives an
        // empty optional, which differs from the pid, so the window is passed over.
        if (pid > 0 && CardinalProperty(display, window, pidAtom) != static_cast<unsigned long>(pid)) continue;
        // A window with no title compares unequal to any title and is passed over too; the first
        // window left in the walk's order wins.
        if (Title(display, window) != title || !OnScreen(display, window)) continue;
        return id;
    }
    return {};
}

std::string WaitForWindow(pid_t pid, const std::string& title, std::chrono::milliseconds limit,
                          const std::string& except) {
    std::string found;
    // The outcome of WaitUntil is dropped, because an empty found already tells the caller that
    // nothing came.
    WaitUntil("the window", [&] { return !(found = FindWindow(pid, title, except)).empty(); }, limit);
    return found;
}

bool WindowViewable(const std::string& id) {
    const auto window = ParseId(id);
    Connection connection;
    // An id that does not parse, or a display that cannot be opened, counts as not viewable, so
    // WaitForWindowGone takes it as gone.
    return window && connection.get() != nullptr && Viewable(connection.get(), *window);
}

::testing::AssertionResult WaitForWindowGone(const std::string& id, std::chrono::milliseconds limit) {
    return WaitUntil("the end of window " + id, [&] { return !WindowViewable(id); }, limit);
}

std::string WindowTitle(const std::string& id) {
    const auto window = ParseId(id);
    Connection connection;
    if (!window || connection.get() == nullptr) return {};
    return Title(connection.get(), *window).value_or("");
}

std::string ActiveWindow() {
    Connection connection;
    Display* display = connection.get();
    if (display == nullptr) return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string id;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0,
                           1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        const Window window = *reinterpret_cast<Window*>(data);
        // A zero window means no window is active, and the answer is an empty id.
        if (window != 0) id = std::to_string(window);
    }
    if (data != nullptr) XFree(data);
    return id;
}

std::optional<ScreenRect> WindowArea(const std::string& id) {
    const auto window = ParseId(id);
    Connection connection;
    Display* display = connection.get();
    if (!window || display == nullptr) return std::nullopt;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, *window, &attributes) == 0) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, *window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) return std::nullopt;
    return ScreenRect{x, y, attributes.width, attributes.height};
}

std::optional<ScreenRect> TitleBar(const std::string& id) {
    const auto window = ParseId(id);
    const auto area = WindowArea(id);
    Connection connection;
    Display* display = connection.get();
    if (!window || !area || display == nullptr) return std::nullopt;
    // _NET_FRAME_EXTENTS: the frame's left, right, top and bottom widths.
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<ScreenRect> bar;
    if (XGetWindowProperty(display, *window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32 && count == 4) {
        const auto* sides = reinterpret_cast<const unsigned long*>(data);
        const int left = int(sides[0]), right = int(sides[1]), top = int(sides[2]);
        // Example: a window at (100, 80) that is 400 wide, with extents left 2, right 2 and top
        // 24, gives a bar at (98, 56) of 404 by 24. A frame with no top extent gives no bar.
        if (top > 0) bar = ScreenRect{area->x - left, area->y - top, area->width + left + right, top};
    }
    if (data != nullptr) XFree(data);
    return bar;
}

::testing::AssertionResult DrawnArea(const ScreenImage& screen, const ScreenRect& area, const std::string& what) {
    const std::string where = what + " at (" + std::to_string(area.x) + ", " + std::to_string(area.y) + ") " +
                              std::to_string(area.width) + "x" + std::to_string(area.height);
    // The area is clipped to the screen first; a window at x = -10 that is 100 wide, on an
    // 800-wide screen, is measured from 0 to 90.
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
    // A pixel value of 0 counts as black; in a 100 by 50 area, more than 2500 such pixels fail the
    // check.
    const int black = colours.count(0) ? colours[0] : 0;
    // Half the area black is an unpainted window; a drawn one has some text or frame.
    if (black * 2 > size) {
        return ::testing::AssertionFailure() << where << " is black in " << black << " of " << size << " pixels";
    }
    // Fewer than three distinct pixel values, such as one fill with a single border colour, still
    // counts as not drawn.
    if (colours.size() < 3) {
        return ::testing::AssertionFailure() << where << " holds " << colours.size() << " colours only";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WaitForScreen(XSession& session, const std::string& what,
                                         const std::function<bool(const ScreenImage&)>& holds,
                                         std::chrono::milliseconds limit) {
    return WaitUntil(what, [&] {
        const auto screen = session.Screen(nullptr);
        // A screen grab that fails counts as the condition not holding yet, so it is tried again
        // on the next poll.
        return screen && holds(*screen);
    }, limit);
}

::testing::AssertionResult WaitForScreenChange(XSession& session, const std::optional<ScreenImage>& before,
                                               const std::string& what, std::chrono::milliseconds limit) {
    std::optional<ScreenImage> last;
    auto lookedAt = std::chrono::steady_clock::now();
    return WaitUntil(what, [&] {
        // Once a candidate is held, the next look waits until kSettleTime has passed since the
        // candidate was taken.
        if (last && std::chrono::steady_clock::now() - lookedAt < kSettleTime) return false;
        std::optional<ScreenImage> now = session.Screen(nullptr);
        // A look equal to `before` is no change yet and leaves the candidate as it was. A look
        // that differs becomes the candidate, and success needs two such looks in a row that
        // agree.
        if (!now || (before && now->rgb == before->rgb)) return false;
        const bool still = last && now->rgb == last->rgb;
        last = std::move(now);
        lookedAt = std::chrono::steady_clock::now();
        return still;
    }, limit);
}

::testing::AssertionResult WaitForDrawn(XSession& session, const std::string& id, std::chrono::milliseconds limit) {
    ::testing::AssertionResult last = ::testing::AssertionFailure() << "window " << id << " is not on the screen";
    const bool drawn = WaitUntil("the drawing of window " + id, [&] {
        const auto area = WindowArea(id);
        const auto screen = session.Screen(nullptr);
        if (!area || !screen) return false;
        // The latest reason is kept, so a time-out reports why the window was last judged undrawn
        // and not only that time ran out.
        last = DrawnArea(*screen, *area, "window " + id);
        return bool(last);
    }, limit);
    if (drawn) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << last.message() << " after " << Seconds(limit) << " s";
}

::testing::AssertionResult WaitForStableFile(const fs::path& path, std::chrono::milliseconds limit) {
    struct Look {
        std::uintmax_t size = 0;
        fs::file_time_type time;
        std::string bytes;
        bool operator==(const Look&) const = default;
    };
    auto look = [&]() -> std::optional<Look> {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) return std::nullopt;
        Look seen;
        seen.size = fs::file_size(path, error);
        if (error) return std::nullopt;
        seen.time = fs::last_write_time(path, error);
        if (error) return std::nullopt;
        // The bytes are compared too, so a change that keeps both the size and the write time
        // still counts as a change.
        seen.bytes = ReadAll(path);
        return seen;
    };
    std::optional<Look> before;
    auto lookedAt = std::chrono::steady_clock::now();
    return WaitUntil(path.string() + " written", [&] {
        if (before && std::chrono::steady_clock::now() - lookedAt < kSettleTime) return false;
        std::optional<Look> now = look();
        // A missing or unreadable file stores an empty look, which the next look cannot match, so
        // the settling starts over.
        const bool stable = now && before && *now == *before;
        before = std::move(now);
        lookedAt = std::chrono::steady_clock::now();
        return stable;
    }, limit);
}

int WaitForExitCode(ChildProcess& child, std::chrono::milliseconds limit) {
    const std::optional<int> status = child.Wait(limit);
    // A time-out and an end by a signal both answer -1, since WIFEXITED is false for the latter.
    if (!status || !WIFEXITED(*status)) return -1;
    return WEXITSTATUS(*status);
}

::testing::AssertionResult WaitForProcessEnd(pid_t pid, std::chrono::milliseconds limit) {
    return WaitUntil("the end of process " + std::to_string(pid), [&] {
        const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
        // If there is no readable /proc entry, the process is gone or has been reaped already.
        if (stat.empty()) return true;
        // "pid (name) S ...": a zombie has ended and waits only to be reaped.
        const size_t close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
    }, limit);
}

} // namespace testsupport
