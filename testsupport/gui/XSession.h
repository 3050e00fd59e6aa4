#pragma once
// A private X display for GUI tests: Xvfb (no TCP listener) with openbox as its window
// manager, both started by argument vector in a temporary folder and stopped by pid when
// the session ends. While the session lives, DISPLAY names it and GTK is held to X11.
// Input is sent with xdotool; a screenshot is the root window's image, kept as a PNG
// through netpbm.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/gui/ChildProcess.h"

namespace testsupport {

// An RGB screenshot of the whole screen.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // three bytes a pixel, rows top to bottom

    uint32_t Pixel(int x, int y) const; // 0xRRGGBB
    // The first pixel of the colour in reading order (its top-left for a rectangle).
    std::optional<std::pair<int, int>> Find(uint32_t colour) const;
    // How many pixels have the colour inside the rectangle (x, y, width, height).
    int Count(uint32_t colour, int x, int y, int width, int height) const;
};

// Reads a binary PPM (P6) as 8-bit samples; empty on anything else.
std::optional<ScreenImage> ParsePpm(const std::string& bytes);

// The size in pixels of a session's screen.
struct ScreenSize {
    int width = 1280;
    int height = 800;
};

class XSession {
public:
    enum class Outcome { Started, ProgramsMissing, Failed };

    // How the session's desktop is set up for the programs on it.
    struct Options {
        // The desktop font GTK programs on the display use, as a user with large fonts or a
        // high-resolution screen sets it ("Sans 16"); empty keeps the toolkit's default.
        std::string desktopFont;
        ScreenSize screen;
    };

    // The programs the rig runs that are not on PATH.
    static std::vector<std::string> MissingPrograms();
    // A running session, or null with what went wrong.
    static std::unique_ptr<XSession> Start(Outcome* outcome, std::string* error, const Options& options = {});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return display_; }
    const Options& options() const { return options_; }

    // Runs xdotool with these arguments; false (with its output in *error) when it fails.
    bool Xdotool(const std::vector<std::string>& args, std::string* error = nullptr);
    // Presses and releases the key of an X keysym name ("Caps_Lock") through the server's
    // XTest extension, with nothing else held: xdotool presses a lock key's own modifier
    // with it, which undoes the lock. False (why in *error) when the key cannot be sent.
    bool TapKey(const std::string& keysym, std::string* error = nullptr);
    // The screen as it shows now.
    std::optional<ScreenImage> Screen(std::string* error = nullptr);
    // A screenshot of the screen, kept as a PNG at pngPath.
    std::optional<ScreenImage> Capture(const std::filesystem::path& pngPath, std::string* error);
    // How many windows on the screen now are shown with this window type, such as
    // "_NET_WM_WINDOW_TYPE_TOOLTIP" for a toolkit's tool tips; -1 when the display cannot be read.
    int CountShownWindows(const std::string& windowType);

private:
    XSession() = default;
    bool WaitForWindowManager(std::chrono::milliseconds timeout);
    // A small process that stops the server and the window manager should the test
    // process end without doing it (a crash, a time-out's kill).
    bool StartWatchdog();
    void StopWatchdog();

    std::filesystem::path folder_;
    std::string display_;
    Options options_;
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> windowManager_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
    pid_t watchdog_ = -1;
    int watchdogPipe_ = -1; // its other end closes when this process ends, however it ends
};

// GTK's settings file in the configuration folder config (a program's XDG_CONFIG_HOME):
// without a settings daemon on the display, GTK programs take their settings from it. An
// empty font writes nothing.
void WriteToolkitSettings(const std::filesystem::path& config, const std::string& desktopFont);

// GUI tests must run in continuous integration (CI=true): there a missing X server is a
// failure, elsewhere the test is skipped.
bool GuiTestsRequired();

} // namespace testsupport
