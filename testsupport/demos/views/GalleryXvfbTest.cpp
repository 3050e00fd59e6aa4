// The dialog gallery's program: the names it lists, a dialog opened alone by its name and
// closed as a user would, and a name it does not know. Screenshots are kept.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

#include "testsupport/TempDir.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace demos {
namespace {

namespace fs = std::filesystem;

// Each case gets a private X session and its own temporary home. Without a display, a case is
// skipped, or it fails when GUI tests are required.
class GalleryXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::XSession::Outcome outcome{};
        std::string error;
        session_ = testsupport::XSession::Start(&outcome, &error);
        if (session_ == nullptr) {
            // FAIL returns from SetUp, so the skip below is reached only when GUI tests are
            // optional.
            if (testsupport::GuiTestsRequired()) FAIL() << "no private X display: " << error;
            GTEST_SKIP() << "no private X display: " << error;
        }
        fs::create_directories(ZVK_TEST_OUTPUT);
        // The data folder becomes ZVKLOCAL_HOME for the child program.
        fs::create_directories(home_ / "data");
    }

    testsupport::ChildProcess Start(const std::vector<std::string>& args) {
        testsupport::SpawnOptions options;
        // The child program starts from the test's data folder, and leak detection is switched off
        // for it under AddressSanitizer.
        options.environment = {{"ZVKLOCAL_HOME", (home_ / "data").string()}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        // The child's output goes to files, which Output and Errors read once it has exited.
        options.stdoutFile = home_ / "stdout.txt";
        options.stderrFile = home_ / "stderr.txt";
        std::vector<std::string> command{ZVK_UI_DEMO};
        command.insert(command.end(), args.begin(), args.end());
        std::string error;
        auto child = testsupport::ChildProcess::Spawn(command, options, &error);
        // Start returns a value rather than asserting, so a spawn failure is raised as an
        // exception.
        if (!child) throw std::runtime_error("the gallery did not start: " + error);
        return std::move(*child);
    }

    std::string Output() const { return testsupport::ReadFile(home_ / "stdout.txt"); }
    std::string Errors() const { return testsupport::ReadFile(home_ / "stderr.txt"); }

    void Do(const std::vector<std::string>& args) {
        std::string error;
        EXPECT_TRUE(session_->Xdotool(args, &error)) << error;
    }

    std::unique_ptr<testsupport::XSession> session_;
    testsupport::TempDir home_;
};

// --list prints one line per entry: the name, a tab, then the caption.
TEST_F(GalleryXvfb, ListsEveryDialogOnceUnderAPlainName) {
    auto run = Start({"--list"});
    ASSERT_EQ(testsupport::WaitForExitCode(run), 0) << Errors();
    std::set<std::string> names;
    std::istringstream lines(Output());
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string name = line.substr(0, tab);
        EXPECT_FALSE(line.substr(tab + 1).empty()) << "no caption: " << line;
        // Only lowercase letters, digits and hyphens are allowed in a name, so "barcode-2d" passes
        // and "Barcode 2D" fails.
        for (char c : name) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || c == '-' || std::isdigit(c)) << name;
        // set::insert reports false for a name it already holds, which catches a name listed
        // twice.
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
    }
    // Element dialogs, wizards, and the dialogs of the data, printing and program windows.
    for (const char* expected : {"line", "image", "barcode", "barcode-2d", "paper", "printer-list", "print-setting",
                                 "data-source", "print-data", "choose-data-set", "condition-filter", "welcome", "about",
                                 "setup", "print-log"})
        EXPECT_EQ(names.count(expected), 1u) << expected;
}

TEST_F(GalleryXvfb, OpensANamedDialogAloneAndEndsWhenItCloses) {
    auto run = Start({"--dialog", "about"});
    // The window is found by the child's process id and the About title. An empty result means it
    // never appeared.
    const std::string about = testsupport::WaitForWindow(run.pid(), "关于栎印通");
    ASSERT_FALSE(about.empty()) << "no About box\n" << Errors();
    ASSERT_TRUE(testsupport::WaitForDrawn(*session_, about));
    std::string error;
    const fs::path png = fs::path(ZVK_TEST_OUTPUT) / "gallery-about.png";
    EXPECT_TRUE(session_->Capture(png, &error).has_value()) << error;
    std::printf("screenshot: %s\n", png.c_str());

    // The box is activated first so that Return reaches it. Closing it must end the whole program
    // with exit code 0.
    Do({"windowactivate", "--sync", about});
    Do({"key", "Return"});
    EXPECT_EQ(testsupport::WaitForExitCode(run), 0) << Errors();
}

TEST_F(GalleryXvfb, RefusesANameItDoesNotKnow) {
    auto run = Start({"--dialog", "no-such-dialog"});
    // An unknown name must make the program exit with a non-zero code and report the name on
    // stderr.
    EXPECT_NE(testsupport::WaitForExitCode(run), 0);
    EXPECT_NE(Errors().find("no dialog named no-such-dialog"), std::string::npos) << Errors();
}

} // namespace
} // namespace demos
