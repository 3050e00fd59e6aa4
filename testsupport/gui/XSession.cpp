/*
 * Starts and serves a private X session for GUI tests. It runs Xvfb on a display number the server
 * chooses and openbox as window manager with a trimmed configuration, and it points the process
 * environment at that display and at a temporary folder. Start checks for the needed programs,
 * launches the server, reads its display number from a pipe, then starts the window manager and a
 * forked watchdog, and waits until openbox really manages windows. The other methods each open a
 * short-lived Xlib connection to display_ for key taps, window counts and screen reads, producing
 * RGB ScreenImage buffers that Capture also writes as PNG. The destructor undoes all of this.
 */
#include "testsupport/gui/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>

namespace testsupport {
namespace {

using namespace std::chrono_literals;

// Start refuses to run when any of these cannot be found. Xdotool and Capture call the last two.
constexpr const char* kPrograms[] = {"Xvfb", "openbox", "xdotool", "pnmtopng"};

// The display number Xvfb writes to the descriptor once it accepts clients.
std::optional<std::string> ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reads until a newline arrives, never past the deadline. Only an all-digit first line counts,
    // and it is returned with a colon in front, so "7\n" becomes ":7".
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiting{fd, POLLIN, 0};
        // A poll that times out or is interrupted loops back to work out the time left again. The
        // check above it ends the wait.
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[64];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // End of file (Xvfb closed its end without writing) or a read error gives no display.
        if (got <= 0) return std::nullopt;
        text.append(buffer, static_cast<size_t>(got));
    }
    text.resize(text.find('\n'));
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return ":" + text;
}

std::string Tail(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Keeps only the last 2000 bytes of a log, so an error message stays short. A file that cannot
    // be opened reads as empty.
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

// One sample of a pixel, scaled from its mask to 0..255.
uint8_t Sample(unsigned long pixel, unsigned long mask) {
    // A zero mask would make the shift loop below run forever, so it reads as 0.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    // Rounds to the nearest level. With mask 0xF800 the shift is 11 and top is 31, so a field of
    // 16 gives (16·255+15)/31 = 132, and a field of 31 gives 255.
    return static_cast<uint8_t>((((pixel & mask) >> shift) * 255 + top / 2) / top);
}

// The screen as the server shows it: one GetImage of the root window. (xwd reads each
// visual's part of the screen from the lowest window of that visual, so a window over
// another of the same visual, as a dialog over its parent, reads as black; GTK draws
// with a visual other than the root's when the server offers GLX.)
std::optional<ScreenImage> ReadScreen(const std::string& display, std::string* error) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        if (error) *error = "cannot open display " + display;
        return std::nullopt;
    }
    const int screen = DefaultScreen(connection);
    const Visual* visual = DefaultVisual(connection, screen);
    ScreenImage image;
    image.width = DisplayWidth(connection, screen);
    image.height = DisplayHeight(connection, screen);
    XImage* shot = XGetImage(connection, RootWindow(connection, screen), 0, 0, static_cast<unsigned>(image.width),
                             static_cast<unsigned>(image.height), AllPlanes, ZPixmap);
    // Only TrueColor is decoded, because the masks used below describe colour channels only for
    // such visuals. The image is freed on this path too.
    if (shot == nullptr || visual->c_class != TrueColor) {
        if (shot != nullptr) XDestroyImage(shot);
        XCloseDisplay(connection);
        if (error) *error = "cannot read the screen of " + display;
        return std::nullopt;
    }
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    uint8_t* to = image.rgb.data();
    // The usual 24-bit layout is read straight from the image's bytes (waits look at the
    // screen often); any other through XGetPixel.
    const bool direct = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && visual->red_mask == 0xFF0000 &&
                        visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by bytes_per_line, because a row may be padded beyond width × bytes per
        // pixel.
        const auto* row = reinterpret_cast<const uint8_t*>(shot->data) + static_cast<size_t>(y) * shot->bytes_per_line;
        for (int x = 0; x < image.width; ++x) {
            // In that layout each pixel lies in memory as blue, green, red and one unused byte,
            // which is why the indices run backwards.
            if (direct) {
                *to++ = row[4 * x + 2];
                *to++ = row[4 * x + 1];
                *to++ = row[4 * x];
                continue;
            }
            const unsigned long pixel = XGetPixel(shot, x, y);
            *to++ = Sample(pixel, visual->red_mask);
            *to++ = Sample(pixel, visual->green_mask);
            *to++ = Sample(pixel, visual->blue_mask);
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(connection);
    return image;
}

// The window manager's settings as the system has them, without its Alt+left-button
// bindings on windows (move on drag, raise on press): programs under test see Alt+drag as
// they do on desktops that take another key for moving windows.
void WriteWindowManagerConfig(const std::filesystem::path& config) {
    std::ifstream system("/etc/xdg/openbox/rc.xml", std::ios::binary);
    // Without the system file, nothing is written.
    if (!system) return;
    std::stringstream text;
    text << system.rdbuf();
    // The non-greedy [\s\S]*? stops at the first closing tag, so each binding is removed on its
    // own, and not everything between the first and the last.
    static const std::regex altLeft(R"(<mousebind button="A-Left"[^>]*>[\s\S]*?</mousebind>)");
    std::filesystem::create_directories(config / "openbox");
    std::ofstream(config / "openbox" / "rc.xml", std::ios::binary) << std::regex_replace(text.str(), altLeft, "");
}

} // namespace

void WriteToolkitSettings(const std::filesystem::path& config, const std::string& desktopFont) {
    // With no font given, no settings file is written.
    if (desktopFont.empty()) return;
    std::filesystem::create_directories(config / "gtk-3.0");
    std::ofstream(config / "gtk-3.0" / "settings.ini", std::ios::binary)
        << "[Settings]\ngtk-font-name=" << desktopFont << "\n";
}

uint32_t ScreenImage::Pixel(int x, int y) const {
    // Row-major with three bytes a pixel: (2, 1) in a 10-wide image starts at (1·10+2)·3 = 36.
    // There is no bounds check, so x and y must lie inside the image.
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return uint32_t(rgb[at]) << 16 | uint32_t(rgb[at + 1]) << 8 | rgb[at + 2];
}

std::optional<std::pair<int, int>> ScreenImage::Find(uint32_t colour) const {
    // Scans rows from top to bottom and left to right within a row, and returns the first match.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Pixel(x, y) == colour) return std::make_pair(x, y);
        }
    }
    return std::nullopt;
}

int ScreenImage::Count(uint32_t colour, int x0, int y0, int w, int h) const {
    int count = 0;
    // The rectangle is clipped to the image, so an area that lies partly off the screen counts
    // only its visible pixels: (-5, 0, 10, 1) looks at x 0 to 4 of row 0.
    for (int y = std::max(y0, 0); y < std::min(y0 + h, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x0 + w, width); ++x) count += Pixel(x, y) == colour;
    }
    return count;
}

std::optional<ScreenImage> ParsePpm(const std::string& bytes) {
    // Header: "P6", width, height, maxval, separated by white space and comments, then
    // exactly one white-space byte before the pixels (two big-endian bytes a sample when
    // maxval is above 255).
    size_t at = 0;
    auto token = [&]() -> std::optional<std::string> {
        for (;;) {
            while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
            if (at < bytes.size() && bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
                continue;
            }
            break;
        }
        const size_t start = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        if (start == at) return std::nullopt;
        return bytes.substr(start, at - start);
    };
    const auto magic = token();
    const auto width = token();
    const auto height = token();
    const auto maxval = token();
    if (!magic || *magic != "P6" || !width || !height || !maxval) return std::nullopt;
    ScreenImage image;
    image.width = std::atoi(width->c_str());
    image.height = std::atoi(height->c_str());
    const int top = std::atoi(maxval->c_str());
    if (image.width <= 0 || image.height <= 0 || top <= 0 || top > 65535) return std::nullopt;
    // Skips the single white-space byte after maxval, which is where the token reader stopped.
    ++at;
    const size_t samples = static_cast<size_t>(image.width) * image.height * 3;
    const size_t sampleBytes = top > 255 ? 2 : 1;
    // Checks that every pixel byte is present before any is read.
    if (bytes.size() < at + samples * sampleBytes) return std::nullopt;
    image.rgb.resize(samples);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    for (size_t i = 0; i < samples; ++i) {
        const unsigned value = sampleBytes == 2 ? (data[2 * i] << 8 | data[2 * i + 1]) : data[i];
        // Scales to 0..255 with rounding. With maxval 1023 each sample takes two bytes, and 0x03
        // 0xFF gives 1023, which scales to (1023·255+511)/1023 = 255.
        image.rgb[i] = static_cast<uint8_t>((value * 255u + top / 2) / top);
    }
    return image;
}

std::vector<std::string> XSession::MissingPrograms() {
    std::vector<std::string> missing;
    for (const char* program : kPrograms) {
        if (FindProgram(program).empty()) missing.push_back(program);
    }
    return missing;
}

std::unique_ptr<XSession> XSession::Start(Outcome* outcome, std::string* error, const Options& options) {
    // Every failure sets both outputs. The nullptr return destroys the partly built session, and
    // its destructor stops whatever had already started and removes the folder.
    auto fail = [&](Outcome why, const std::string& text) -> std::unique_ptr<XSession> {
        *outcome = why;
        *error = text;
        return nullptr;
    };
    if (const auto missing = MissingPrograms(); !missing.empty()) {
        std::string names;
        // Joins the names with commas, as in "missing Xvfb, xdotool".
        for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
        return fail(Outcome::ProgramsMissing, "missing " + names + " (scripts/packages.d/ui.txt)");
    }

    std::unique_ptr<XSession> session(new XSession);
    session->options_ = options;
    char pattern[] = "/tmp/zvk-xvfb-XXXXXX";
    // mkdtemp replaces the XXXXXX in `pattern` itself, so the array then holds the new folder's
    // path.
    if (mkdtemp(pattern) == nullptr) return fail(Outcome::Failed, "mkdtemp failed");
    session->folder_ = pattern;

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return fail(Outcome::Failed, "pipe failed");
    SpawnOptions serverOptions;
    serverOptions.workingDir = session->folder_;
    serverOptions.stderrFile = session->folder_ / "xvfb.log";
    serverOptions.checkToolkit = false;
    // The write end becomes descriptor 3 in Xvfb, the number given to -displayfd. Close-on-exec
    // keeps later children from inheriting the pipe.
    serverOptions.passFd = pipeFds[1];
    serverOptions.childFd = 3;
    std::string spawnError;
    const std::string geometry =
        std::to_string(options.screen.width) + "x" + std::to_string(options.screen.height) + "x24";
    // -noreset keeps the server from resetting when its last client disconnects, which happens
    // after each short-lived connection below.
    session->server_ = ChildProcess::Spawn(
        {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", geometry, "-dpi", "96", "-noreset"},
        serverOptions, &spawnError);
    // Closing the parent's copy of the write end lets the read reach end of file if Xvfb exits
    // without writing.
    close(pipeFds[1]);
    if (!session->server_) {
        close(pipeFds[0]);
        return fail(Outcome::Failed, spawnError);
    }
    const auto display = ReadDisplayNumber(pipeFds[0], 30s);
    close(pipeFds[0]);
    if (!display) return fail(Outcome::Failed, "Xvfb did not start: " + Tail(session->folder_ / "xvfb.log"));
    session->display_ = *display;

    // The test process and everything it starts now use this display, GTK on X11, and
    // keep their settings and caches in the session's folder.
    const std::filesystem::path config = session->folder_ / "config";
    const std::filesystem::path cache = session->folder_ / "cache";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(cache);
    WriteWindowManagerConfig(config);
    WriteToolkitSettings(config, options.desktopFont);
    const std::pair<std::string, std::string> environment[] = {
        {"DISPLAY", session->display_}, {"GDK_BACKEND", "x11"},      {"GSETTINGS_BACKEND", "memory"},
        {"NO_AT_BRIDGE", "1"},          {"XDG_CONFIG_HOME", config}, {"XDG_CACHE_HOME", cache},
    };
    // Saves each old value before overwriting it. The destructor puts the values back, and unsets
    // the ones recorded as absent.
    for (const auto& [name, value] : environment) {
        const char* old = std::getenv(name.c_str());
        session->savedEnvironment_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    SpawnOptions managerOptions;
    managerOptions.workingDir = session->folder_;
    managerOptions.stderrFile = session->folder_ / "openbox.log";
    managerOptions.checkToolkit = false;
    // openbox gets no display argument. It is started after DISPLAY and XDG_CONFIG_HOME were set
    // above.
    session->windowManager_ = ChildProcess::Spawn({"openbox", "--sm-disable"}, managerOptions, &spawnError);
    if (!session->windowManager_) return fail(Outcome::Failed, spawnError);
    // The watchdog needs the pids of both programs, so it can start only now.
    if (!session->StartWatchdog()) return fail(Outcome::Failed, "fork failed");
    if (!session->WaitForWindowManager(60s)) {
        return fail(Outcome::Failed, "openbox did not start: " + Tail(session->folder_ / "openbox.log"));
    }
    *outcome = Outcome::Started;
    return session;
}

bool XSession::WaitForWindowManager(std::chrono::milliseconds timeout) {
    Display* connection = XOpenDisplay(display_.c_str());
    if (connection == nullptr) return false;
    const Window root = DefaultRootWindow(connection);
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool announced = false;
    while (!announced && std::chrono::steady_clock::now() < deadline) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(connection, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success) {
            // The property holds exactly one window once openbox has announced itself.
            announced = count == 1;
        }
        if (data != nullptr) XFree(data);
        if (!announced) {
            // Stops early when openbox has already exited.
            if (!windowManager_->Running()) break;
            std::this_thread::sleep_for(50ms);
        }
    }

    // Announced is not yet working: a window mapped while openbox finishes its start can
    // wait unmanaged until some later event wakes it. A probe window is mapped and openbox
    // nudged (a property of the root changed, which it watches) until it has shown it.
    bool managed = false;
    if (announced) {
        const Window probe = XCreateSimpleWindow(connection, root, 0, 0, 16, 16, 0, 0, 0);
        const Atom nudge = XInternAtom(connection, "_ZVK_RIG_NUDGE", False);
        XMapWindow(connection, probe);
        XSync(connection, False);
        for (long turn = 0; !managed && std::chrono::steady_clock::now() < deadline; ++turn) {
            XWindowAttributes attributes{};
            managed = XGetWindowAttributes(connection, probe, &attributes) != 0 && attributes.map_state == IsViewable;
            if (managed || !windowManager_->Running()) break;
            // Writes the turn number, so each write changes the property's value.
            XChangeProperty(connection, root, nudge, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&turn), 1);
            XSync(connection, False);
            std::this_thread::sleep_for(50ms);
        }
        // Removes the probe and the nudge property, so no test sees them.
        XDestroyWindow(connection, probe);
        XDeleteProperty(connection, root, nudge);
        XSync(connection, False);
    }
    XCloseDisplay(connection);
    return managed;
}

bool XSession::TapKey(const std::string& keysym, std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    Display* connection = XOpenDisplay(display_.c_str());
    if (connection == nullptr) return fail("cannot open " + display_);
    int event = 0, errorBase = 0, major = 0, minor = 0;
    const KeySym symbol = XStringToKeysym(keysym.c_str());
    // An unknown keysym name, or a keysym that no key produces, gives code 0.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(connection, symbol);
    std::string why;
    if (!XTestQueryExtension(connection, &event, &errorBase, &major, &minor))
        why = "the display has no XTest";
    else if (code == 0)
        why = "no key gives " + keysym;
    if (why.empty()) {
        // Sends a press and then a release. XSync makes sure both reach the server before the
        // connection closes.
        XTestFakeKeyEvent(connection, code, True, CurrentTime);
        XTestFakeKeyEvent(connection, code, False, CurrentTime);
        XSync(connection, False);
    }
    XCloseDisplay(connection);
    // fail returns false, so the result is true only when `why` is empty.
    return why.empty() || fail(why);
}

int XSession::CountShownWindows(const std::string& windowType) {
    Display* connection = XOpenDisplay(display_.c_str());
    if (connection == nullptr) return -1;
    const Atom typeProperty = XInternAtom(connection, "_NET_WM_WINDOW_TYPE", False);
    // Without only-if-exists, an unknown type name creates its atom and simply counts 0.
    const Atom wanted = XInternAtom(connection, windowType.c_str(), False);
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    int shown = 0;
    // Looks only at the root's direct children that are viewable. A window counts once for each
    // matching entry in its type list, of which at most 16 are read.
    if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(connection, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(connection, children[i], typeProperty, 0, 16, False, XA_ATOM, &type, &format, &items,
                                   &after, &data) == Success &&
                format == 32) {
                const auto* atoms = reinterpret_cast<const Atom*>(data);
                for (unsigned long k = 0; k < items; ++k)
                    if (atoms[k] == wanted) ++shown;
            }
            if (data != nullptr) XFree(data);
        }
    }
    if (children != nullptr) XFree(children);
    XCloseDisplay(connection);
    return shown;
}

bool XSession::StartWatchdog() {
    int fds[2];
    // Close-on-exec keeps spawned programs from holding the write end open, which would stop the
    // watchdog from ever seeing end of file.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t server = server_->pid();
    const pid_t manager = windowManager_->pid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls here: the parent may have threads.
        close(fds[1]);
        char byte;
        // The read returns once every copy of the write end is closed, for example when the test
        // process ends without running the destructor.
        while (read(fds[0], &byte, 1) < 0 && errno == EINTR) {}
        // A session that ends normally stops the watchdog first; this is the other way.
        kill(manager, SIGTERM);
        kill(server, SIGTERM);
        _exit(0);
    }
    close(fds[0]);
    watchdog_ = pid;
    watchdogPipe_ = fds[1];
    return true;
}

void XSession::StopWatchdog() {
    if (watchdog_ < 0) return;
    // Killing the watchdog before closing the pipe keeps it from seeing end of file and
    // terminating the programs ahead of the orderly Stop calls below.
    kill(watchdog_, SIGKILL);
    close(watchdogPipe_);
    int status = 0;
    // Reaps the watchdog so it does not stay a zombie.
    while (waitpid(watchdog_, &status, 0) < 0 && errno == EINTR) {}
    watchdog_ = -1;
}

XSession::~XSession() {
    StopWatchdog();
    // The window manager is stopped before the server it is connected to.
    if (windowManager_) windowManager_->Stop();
    if (server_) server_->Stop();
    for (const auto& [name, value] : savedEnvironment_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::error_code ignored;
    // The error_code overload reports failures instead of throwing, which would be fatal in a
    // destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool XSession::Xdotool(const std::vector<std::string>& args, std::string* error) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // DISPLAY is passed explicitly, and any xdotool call is cut off after 30 s.
    const ProgramRun run = RunProgram(argv, 30s, {{"DISPLAY", display_}});
    const bool ok = run.finished && run.exitCode == 0;
    if (!ok && error) *error = run.error;
    return ok;
}

std::optional<ScreenImage> XSession::Screen(std::string* error) { return ReadScreen(display_, error); }

std::optional<ScreenImage> XSession::Capture(const std::filesystem::path& pngPath, std::string* error) {
    auto image = ReadScreen(display_, error);
    if (!image) return std::nullopt;
    const std::filesystem::path ppm = folder_ / "screen.ppm";
    {
        std::ofstream out(ppm, std::ios::binary | std::ios::trunc);
        out << "P6\n" << image->width << ' ' << image->height << "\n255\n";
        out.write(reinterpret_cast<const char*>(image->rgb.data()), static_cast<std::streamsize>(image->rgb.size()));
    }
    // pnmtopng writes the PNG to standard output, which is collected in png.output.
    const ProgramRun png = RunProgram({"pnmtopng", ppm.string()}, 30s);
    if (!png.finished || png.exitCode != 0) {
        if (error) *error = "pnmtopng: " + png.error;
        return std::nullopt;
    }
    std::filesystem::create_directories(pngPath.parent_path());
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    out << png.output;
    if (!out) {
        if (error) *error = "cannot write " + pngPath.string();
        return std::nullopt;
    }
    return image;
}

bool GuiTestsRequired() {
    const char* ci = std::getenv("CI");
    // Only the exact value "true" counts. An unset variable or any other value does not.
    return ci != nullptr && std::string(ci) == "true";
}

} // namespace testsupport
