#pragma once
// What a user does on the rig's display, for GUI tests: keys, typing and the pointer
// through xdotool, windows found by their title and activated once drawn, screenshots
// kept in the test's output folder. Every step that needs a condition waits for it with
// the rig's patience (Wait.h), never for a fixed time.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/gui/ChildProcess.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace testsupport {

// A private display for a test of the rig itself: the session, or null once the test has
// been skipped (the rig's programs missing outside continuous integration) or failed.
std::unique_ptr<XSession> StartOwnSession(const XSession::Options& options = {});

class Driver {
public:
    Driver() = default;
    Driver(XSession& session, std::filesystem::path output) : session_(&session), output_(std::move(output)) {}

    // Drives this display and keeps screenshots in this folder (made when missing).
    void Attach(XSession& session, std::filesystem::path output);

    const std::filesystem::path& Output() const { return output_; }

    // Runs xdotool; a failure fails the test and is answered false.
    bool Do(const std::vector<std::string>& args);
    void ClickAt(int x, int y);
    void MoveTo(int x, int y);
    // Types text into whatever has the keyboard, a key a delayMs apart.
    void Type(const std::string& text, int delayMs = 60);
    void Key(const std::string& keys);

    // A screenshot kept as Output()/name; a failure fails the test.
    std::optional<ScreenImage> Capture(const std::string& name);

    // A window of the program titled exactly `title` once it is on the screen, other than
    // `except`; empty when none came with the rig's patience.
    std::string WaitForWindow(const ChildProcess& program, const std::string& title, const std::string& except = {});
    // Activates the window once it is drawn, so keys reach a window ready for them.
    void Activate(const std::string& window);
    // Clicks the close button at the right end of the window's title bar, as a user closes
    // a window; false (with the failure told) when the window has no title bar.
    bool ClickCloseButton(const std::string& window);
    // Waits until the window's title reads `title`.
    ::testing::AssertionResult TitleBecomes(const std::string& window, const std::string& title);

protected:
    XSession* session_ = nullptr;
    std::filesystem::path output_;
};

// A test that starts programs on a private display of its own: the session starts in
// SetUp (the test skips where the rig's programs are missing outside continuous
// integration, and fails there), each program gets the environment the test gives it and
// writes its output into the test's folder.
class ProgramXvfbTest : public ::testing::Test, public Driver {
protected:
    explicit ProgramXvfbTest(std::filesystem::path output, XSession::Options options = {})
        : sessionOptions_(std::move(options)), outputFolder_(std::move(output)) {}
    void SetUp() override;

    // The program started, its standard output and error kept in these files (discarded
    // where empty); throws when it cannot start, as nothing else in the test can go on.
    ChildProcess Start(const std::vector<std::string>& argv,
                       const std::map<std::string, std::optional<std::string>>& environment,
                       const std::filesystem::path& stdoutFile = {}, const std::filesystem::path& stderrFile = {});
    // The exit code once the program has ended by itself, else -1.
    static int ExitCode(ChildProcess& program) { return WaitForExitCode(program); }

    std::unique_ptr<XSession> ownSession_;
    // How the display is set up (a larger desktop font); read by SetUp.
    XSession::Options sessionOptions_;

private:
    std::filesystem::path outputFolder_;
};

} // namespace testsupport
