/*
 * Gives GUI tests a user's hands on an XSession. Each Driver action becomes an xdotool argument
 * list run through Do, which fails the test on error and needs a session from the constructor or
 * from Attach first. Window steps use Wait.cpp's lookups of title bar, title and drawn area
 * through WaitUntil, so they act only once their condition holds. ProgramXvfbTest starts its own
 * session in SetUp, attaches itself to it with the test's output folder, and then spawns programs
 * whose standard error is checked.
 */
#include "testsupport/gui/Driver.h"

#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

std::unique_ptr<XSession> StartOwnSession(const XSession::Options& options) {
    XSession::Outcome outcome{};
    std::string error;
    auto session = XSession::Start(&outcome, &error, options);
    if (session) return session;
    if (outcome == XSession::Outcome::ProgramsMissing && !GuiTestsRequired()) {
        // GTEST_SKIP expands to a return from the enclosing function, so it runs inside a void
        // lambda here; the skip is still recorded, and this function returns null itself.
        [&] { GTEST_SKIP() << error; }();
    } else {
        ADD_FAILURE() << error;
    }
    return nullptr;
}

void Driver::Attach(XSession& session, fs::path output) {
    session_ = &session;
    output_ = std::move(output);
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and an existing folder is no
    // error.
    fs::create_directories(output_, error);
    EXPECT_FALSE(error) << output_ << ": " << error.message();
}

bool Driver::Do(const std::vector<std::string>& args) {
    if (session_ == nullptr) {
        ADD_FAILURE() << "no display to drive";
        return false;
    }
    std::string error;
    const bool done = session_->Xdotool(args, &error);
    EXPECT_TRUE(done) << error;
    return done;
}

void Driver::ClickAt(int x, int y) { Do({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

void Driver::MoveTo(int x, int y) { Do({"mousemove", std::to_string(x), std::to_string(y)}); }

void Driver::Type(const std::string& text, int delayMs) { Do({"type", "--delay", std::to_string(delayMs), text}); }

void Driver::Key(const std::string& keys) { Do({"key", keys}); }

std::optional<ScreenImage> Driver::Capture(const std::string& name) {
    if (session_ == nullptr) {
        ADD_FAILURE() << "no display to capture";
        return std::nullopt;
    }
    const fs::path png = output_ / name;
    std::string error;
    auto screen = session_->Capture(png, &error);
    EXPECT_TRUE(screen.has_value()) << error;
    if (screen) std::printf("screenshot: %s\n", png.c_str());
    return screen;
}

std::string Driver::WaitForWindow(const ChildProcess& program, const std::string& title, const std::string& except) {
    return testsupport::WaitForWindow(program.pid(), title, kPatience, except);
}

void Driver::Activate(const std::string& window) {
    // Waits for the window to look painted first, so windowactivate --sync does not hand keys to a
    // window that is still blank; the activation runs even if that wait fails.
    EXPECT_TRUE(WaitForDrawn(*session_, window));
    Do({"windowactivate", "--sync", window});
}

bool Driver::ClickCloseButton(const std::string& window) {
    std::optional<ScreenRect> bar;
    const auto framed =
        WaitUntil("the title bar of window " + window, [&] { return (bar = TitleBar(window)).has_value(); });
    if (!framed) {
        ADD_FAILURE() << framed.message();
        return false;
    }
    // The window manager's buttons are squares a little smaller than the bar, the close
    // button last.
    ClickAt(bar->x + bar->width - bar->height / 2 - 2, bar->y + bar->height / 2);
    return true;
}

::testing::AssertionResult Driver::TitleBecomes(const std::string& window, const std::string& title) {
    return WaitUntil("the title \"" + title + "\"", [&] { return WindowTitle(window) == title; });
}

void ProgramXvfbTest::SetUp() {
    XSession::Outcome outcome{};
    std::string error;
    ownSession_ = XSession::Start(&outcome, &error, sessionOptions_);
    if (ownSession_ == nullptr) {
        // FAIL and GTEST_SKIP both return from SetUp, so Attach runs only with a session.
        if (GuiTestsRequired()) FAIL() << "no private X display: " << error;
        GTEST_SKIP() << "no private X display: " << error;
    }
    Attach(*ownSession_, outputFolder_);
}

ChildProcess ProgramXvfbTest::Start(const std::vector<std::string>& argv,
                                    const std::map<std::string, std::optional<std::string>>& environment,
                                    const fs::path& stdoutFile, const fs::path& stderrFile) {
    // The other options keep their defaults, so checkToolkit stays on and the program's standard
    // error is scanned for complaints once it ends.
    SpawnOptions options;
    options.environment = environment;
    options.stdoutFile = stdoutFile;
    options.stderrFile = stderrFile;
    std::string error;
    std::optional<ChildProcess> child = ChildProcess::Spawn(argv, options, &error);
    if (!child) throw std::runtime_error(argv.front() + " did not start: " + error);
    return std::move(*child);
}

} // namespace testsupport
