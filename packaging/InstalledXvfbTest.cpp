// The installed program as a user meets it, with the build out of its reach: it runs in a
// mount namespace of its own where empty folders lie over the source and build trees and
// the test prefix is seen at another path, so nothing but the installation can serve it.
// Under a private X server the designer shows the preset labels and icons it finds beside
// itself, and print mode prints a preset label to a file-like target. Screenshots are kept.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"
#include "testsupport/gui/Driver.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs in the new namespace: the prefix shown at the view folder, then the build and the
// source trees covered (the build first, as it may lie inside the source tree), then the
// program from the view. The paths arrive in the environment, never in the script.
constexpr const char* kHideTheTrees = R"(set -e
mount --bind "$ZVK_PREFIX" "$ZVK_VIEW"
mount -t tmpfs -o ro zvk-hidden "$ZVK_BUILD"
mount -t tmpfs -o ro zvk-hidden "$ZVK_SOURCE"
if [ -e "$ZVK_SOURCE/resources" ] || [ -e "$ZVK_BUILD/CMakeCache.txt" ]; then
  echo "the source or the build tree is still in reach" >&2
  exit 97
fi
exec "$ZVK_VIEW/bin/zvklocal" "$@"
)";

class InstalledXvfb : public testsupport::ProgramXvfbTest {
protected:
    InstalledXvfb() : ProgramXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        if (testsupport::FindProgram("unshare").empty()) ZVK_ORACLE_MISSING("unshare (util-linux) is not installed");
        // As the network tests do, where the system grants no namespace the test cannot be made.
        const testsupport::ProgramRun probe = testsupport::RunProgram(Unshare({"true"}), 30s);
        if (!probe.finished || probe.exitCode != 0) ZVK_ORACLE_MISSING("no private mount namespace here: " + probe.error);
        ProgramXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* folder : {"view", "data", "tmp"}) fs::create_directories(dir_ / folder);
    }

    // Where the installation lies as the program sees it.
    fs::path View() const { return dir_ / "view"; }

    // The command run in a mount namespace of its own.
    static std::vector<std::string> Unshare(const std::vector<std::string>& command) {
        std::vector<std::string> argv{"unshare"};
        // Without root, a user namespace of its own grants the mounts.
        if (::geteuid() != 0) argv.push_back("--map-root-user");
        argv.insert(argv.end(), {"--mount", "--propagation", "private", "--"});
        argv.insert(argv.end(), command.begin(), command.end());
        return argv;
    }

    testsupport::ChildProcess Start(const std::vector<std::string>& params) {
        std::vector<std::string> argv = Unshare({"/bin/sh", "-c", kHideTheTrees, "sh"});
        argv.insert(argv.end(), params.begin(), params.end());
        return ProgramXvfbTest::Start(argv, {{"ZVK_PREFIX", ZVK_TEST_PREFIX},
                               {"ZVK_VIEW", View().string()},
                               {"ZVK_BUILD", ZVK_BUILD_TREE},
                               {"ZVK_SOURCE", ZVK_SOURCE_TREE},
                               {"ZVKLOCAL_HOME", (dir_ / "data").string()},
                               {"ZVKLOCAL_NO_WELCOME", "1"},
                               {"TMPDIR", (dir_ / "tmp").string()},
                               // No print scheduler is reachable.
                               {"CUPS_SERVER", (dir_ / "no-cups.sock").string()},
                               // The toolkit keeps caches for the life of the process.
                               {"ASAN_OPTIONS", "detect_leaks=0"},
                               // The system's fonts, as a user has them: the tests' own
                               // configuration lies in the hidden source tree.
                               {"FONTCONFIG_FILE", std::nullopt},
                               {"ZVKLOCAL_ASSETS", std::nullopt}},
                                      {}, dir_ / "stderr.txt");
    }

    std::string ErrorOutput() const { return testsupport::ReadFile(dir_ / "stderr.txt"); }

    // A visible window of the program with exactly this title (compared as bytes); empty
    // when none came in time or the program ended.
    std::string WaitForWindow(testsupport::ChildProcess& program, const std::string& title) {
        std::string found;
        EXPECT_TRUE(testsupport::WaitUntil("the window \"" + title + "\"", [&] {
            return !program.Running() || !(found = testsupport::FindWindow(program.pid(), title)).empty();
        }));
        return found;
    }

    testsupport::TempDir dir_;
};

// Where the panes sit on the rig's 1280 x 800 screen with the frame maximised: the label
// pane's second tab, its tree below the first row (the root), the preset icons' grid.
constexpr int kPresetLabelsTabX = 180, kPresetLabelsTabY = 160;
constexpr int kTreeLeft = 54, kTreeBelowRoot = 212, kTreeRight = 244, kTreeBottom = 440;
constexpr int kIconsLeft = 54, kIconsTop = 548, kIconsRight = 244, kIconsBottom = 770;

int DarkPixels(const testsupport::ScreenImage& screen, int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t p = screen.Pixel(x, y);
            dark += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 100;
        }
    return dark;
}

TEST_F(InstalledXvfb, DesignerShowsThePresetLabelsAndIconsInstalledBesideIt) {
    auto run = Start({});
    const std::string frame = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(frame.empty()) << "no designer window\n" << ErrorOutput();
    // The preset icons come up first: glyphs of the icon font in the grid.
    std::optional<testsupport::ScreenImage> screen;
    const auto glyphsShown = [&] {
        screen = session_->Capture(dir_ / "screen.png", nullptr);
        return screen && DarkPixels(*screen, kIconsLeft, kIconsTop, kIconsRight, kIconsBottom) > 2000;
    };
    EXPECT_TRUE(testsupport::WaitUntil("glyphs in the preset icon pane", glyphsShown));
    Capture("installed-designer-icons.png");

    // The preset labels: their categories and labels below the tree's root.
    Do({"windowactivate", "--sync", frame});
    Do({"mousemove", std::to_string(kPresetLabelsTabX), std::to_string(kPresetLabelsTabY), "click", "1"});
    const auto labelsShown = [&] {
        screen = session_->Capture(dir_ / "screen.png", nullptr);
        return screen && DarkPixels(*screen, kTreeLeft, kTreeBelowRoot, kTreeRight, kTreeBottom) > 100;
    };
    EXPECT_TRUE(testsupport::WaitUntil("the preset labels below the tree's root", labelsShown));
    Capture("installed-designer-preset-labels.png");

    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+q"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
}

// The preview's print button, from the dialog's top-left corner (the preview's own layout).
constexpr int kPrintButtonX = 205, kPrintButtonY = 93;

TEST_F(InstalledXvfb, PrintModePrintsAPresetLabelToAFileTarget) {
    // The target: a file standing in for a USB printer, chosen in the settings.
    const fs::path printer = dir_ / "printer.prn";
    std::ofstream(printer).close();
    std::ofstream(dir_ / "data/zvklocal.ini")
        << "[DEFAULT]\nPrintPort=USB001\nPrintPortType=USB\nPrintInterval=0\n[USB001]\nPath=" << printer.string()
        << "\n";
    // The hand-off file as the add-in makes it; one record that keeps the label's own texts.
    std::string data = (dir_ / "tmp/QZFXXXXXX").string();
    const int fd = ::mkstemp(data.data());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "[{}]", 4), 4);
    ::close(fd);

    const fs::path label = View() / "share/zvklocal/SysLabels/物流/快递面单.qzf";
    auto run = Start({"preview", label.string(), data});
    const std::string preview = WaitForWindow(run, "打印预览");
    ASSERT_FALSE(preview.empty()) << "no preview window\n" << ErrorOutput();
    // The label was read from the installation and the data file taken.
    EXPECT_TRUE(testsupport::WaitUntil("the data file taken", [&] { return !fs::exists(data); }));
    EXPECT_TRUE(testsupport::WaitForDrawn(*session_, preview));
    Capture("installed-print-mode.png");

    Do({"windowactivate", "--sync", preview});
    Do({"mousemove", "--window", preview, std::to_string(kPrintButtonX), std::to_string(kPrintButtonY), "click", "1"});
    const auto printed = [&] { return testsupport::ReadFile(printer).find("^XZ") != std::string::npos; };
    EXPECT_TRUE(testsupport::WaitUntil("the label at the target", printed)) << ErrorOutput();
    EXPECT_TRUE(testsupport::WaitForDrawn(*session_, preview));
    Capture("installed-print-mode-printed.png");
    const std::string commands = testsupport::ReadFile(printer);
    EXPECT_NE(commands.find("^XA"), std::string::npos) << commands;

    Do({"windowactivate", "--sync", preview});
    Do({"key", "Escape"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
}

} // namespace
