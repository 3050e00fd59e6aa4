// The zvklocal program under a private X server, driven as a user would with xdotool:
// print mode with a hand-off data file, print mode with a missing label, and the designer
// on an empty data folder (new label, a rectangle, Ctrl+S, quit). Screenshots are kept.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <thread>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/app/NewLabelPaper.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/XSession.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the labels' tabs sit on the rig's screen with the frame maximised.
constexpr int kTabRowY = 140;
constexpr int kFirstTabX = 295;
constexpr int kSecondTabX = 375;

class ZVKLocalXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::XSession::Outcome outcome{};
        std::string error;
        session_ = testsupport::XSession::Start(&outcome, &error);
        if (session_ == nullptr) {
            if (testsupport::GuiTestsRequired()) FAIL() << "no private X display: " << error;
            GTEST_SKIP() << "no private X display: " << error;
        }
        fs::create_directories(ZVK_TEST_OUTPUT);
    }

    std::map<std::string, std::optional<std::string>> Environment() const {
        return {{"ZVKLOCAL_HOME", (home_ / "data").string()},
                {"ZVKLOCAL_NO_WELCOME", "1"},
                {"TMPDIR", temp_.path().string()},
                // No print scheduler is reachable.
                {"CUPS_SERVER", (home_ / "no-cups.sock").string()},
                // The toolkit keeps caches for the life of the process.
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    }

    testsupport::ChildProcess Start(const std::vector<std::string>& params) {
        std::vector<std::string> argv{ZVK_PROGRAM};
        argv.insert(argv.end(), params.begin(), params.end());
        testsupport::SpawnOptions options;
        options.environment = Environment();
        options.stderrFile = home_ / "stderr.txt";
        std::string error;
        std::optional<testsupport::ChildProcess> child = testsupport::ChildProcess::Spawn(argv, options, &error);
        if (!child) throw std::runtime_error("zvklocal did not start: " + error);
        return std::move(*child);
    }

    // The exit code once the program has ended by itself, else -1.
    int ExitCode(testsupport::ChildProcess& child) {
        const std::optional<int> status = child.Wait(30s);
        if (!status || !WIFEXITED(*status)) return -1;
        return WEXITSTATUS(*status);
    }

    std::string ErrorOutput() const { return testsupport::ReadFile(home_ / "stderr.txt"); }

    // The id of a visible window of the program with exactly this title, waiting up to the
    // time-out. Titles are compared as bytes: xdotool's own name search is not sure to
    // read UTF-8 patterns.
    std::string WaitForWindow(testsupport::ChildProcess& program, const std::string& title,
                              std::chrono::milliseconds timeout = 20s, const std::string& except = {}) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto found = testsupport::RunProgram(
                {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program.pid())}, 5s);
            size_t at = 0;
            while (found.finished && found.exitCode == 0 && at < found.output.size()) {
                const size_t next = found.output.find('\n', at);
                const std::string id = found.output.substr(at, next - at);
                at = next == std::string::npos ? found.output.size() : next + 1;
                const auto name = testsupport::RunProgram({"xdotool", "getwindowname", id}, 5s);
                if (id != except && name.finished && name.output == title + "\n") return id;
            }
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    void Do(const std::vector<std::string>& args) {
        std::string error;
        EXPECT_TRUE(session_->Xdotool(args, &error)) << error;
    }

    // A new label asks for its paper first: the wizard's defaults are taken with Return.
    void AcceptPaperWizard(testsupport::ChildProcess& program) {
        const std::string wizard = WaitForWindow(program, "标签设置向导");
        ASSERT_FALSE(wizard.empty()) << "no paper wizard";
        std::this_thread::sleep_for(300ms);
        Do({"windowactivate", "--sync", wizard});
        Do({"key", "Return"});
        std::this_thread::sleep_for(500ms);
    }

    void Screenshot(const std::string& name) {
        const fs::path png = fs::path(ZVK_TEST_OUTPUT) / name;
        std::string error;
        EXPECT_TRUE(session_->Capture(png, &error)) << error;
        std::printf("screenshot: %s\n", png.c_str());
    }

    fs::path Label() {
        korvex::DPaper paper = DefaultNewLabelPaper();
        korvex::ElementMap elements;
        const korvex::POINT a{1000, 1000}, b{3000, 2000};
        auto box = std::make_unique<korvex::DBox>(&paper, &a, &b);
        elements[box->id] = std::move(box);
        const fs::path path = home_ / "货架.qzf";
        EXPECT_TRUE(korvex::SaveLabelFile(korvex::PathToWide(path), paper, elements));
        return path;
    }

    // A data file made as the add-in makes it: mkstemp in the temporary folder.
    fs::path HandOff(const std::string& bytes) {
        std::string pattern = (temp_ / "zvkdata-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
        return pattern;
    }

    std::unique_ptr<testsupport::XSession> session_;
    testsupport::TempDir home_;
    testsupport::TempDir temp_;
};

TEST_F(ZVKLocalXvfb, PrintModeShowsThePreviewAndClosingEndsWithTheDataFileGone) {
    const fs::path label = Label();
    const fs::path data = HandOff(R"([{"名称":"一"},{"名称":"二"},{"名称":"三"}])");
    auto run = Start({"preview", label.string(), data.string()});
    const std::string window = WaitForWindow(run, "打印预览");
    ASSERT_FALSE(window.empty()) << "no preview window";
    std::this_thread::sleep_for(500ms);
    Screenshot("print-mode-preview.png");
    // The preview's own close is a drawn button; Escape closes it as well.
    Do({"windowactivate", "--sync", window});
    Do({"key", "Escape"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(ZVKLocalXvfb, PrintModeWithAMissingLabelTellsAndKeepsTheData) {
    const std::string bytes = R"([{"a":"1"}])";
    const fs::path data = HandOff(bytes);
    auto run = Start({"PREVIEW", (home_ / "none.qzf").string(), data.string()});
    const std::string window = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(window.empty()) << "no message box";
    std::this_thread::sleep_for(500ms);
    Screenshot("print-mode-missing-label.png");
    Do({"windowactivate", "--sync", window});
    Do({"key", "Return"});
    EXPECT_EQ(ExitCode(run), 1) << ErrorOutput();
    ASSERT_TRUE(fs::exists(data));
    EXPECT_EQ(testsupport::ReadFile(data), bytes);
}

TEST_F(ZVKLocalXvfb, WithoutADisplayPrintModeSaysSoAndTouchesNothing) {
    const fs::path label = Label();
    const fs::path data = HandOff("[]");
    auto environment = Environment();
    environment["DISPLAY"] = std::nullopt;
    const auto r = testsupport::RunProgram({ZVK_PROGRAM, "preview", label.string(), data.string()}, 30s, environment);
    ASSERT_TRUE(r.finished) << r.error;
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.error.find("zvklocal:"), std::string::npos) << r.error;
    EXPECT_TRUE(fs::exists(data));
}

TEST_F(ZVKLocalXvfb, DesignerOnAnEmptyHomeMakesSavesAndQuits) {
    auto run = Start({});
    const std::string frame = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(frame.empty()) << "no designer window";
    std::this_thread::sleep_for(500ms);
    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+n"});
    AcceptPaperWizard(run);
    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+shift+r"});
    std::this_thread::sleep_for(700ms);
    Screenshot("designer-new-label.png");
    Do({"key", "--clearmodifiers", "ctrl+s"});
    const std::string naming = WaitForWindow(run, "保存标签");
    ASSERT_FALSE(naming.empty()) << "no naming dialog";
    std::this_thread::sleep_for(300ms);
    Do({"windowactivate", "--sync", naming});
    Do({"type", "--delay", "50", "shelf"});
    std::this_thread::sleep_for(800ms);
    Screenshot("designer-naming.png");
    Do({"key", "Return"});

    const fs::path saved = home_ / "data" / "Files" / "UserLabels" / "shelf.qzf";
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(saved) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(fs::exists(saved));
    std::this_thread::sleep_for(500ms);
    Screenshot("designer-saved.png");
    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+q"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();

    const std::string bytes = testsupport::ReadFile(saved);
    korvex::DPaper page;
    korvex::ElementMap elements;
    ASSERT_EQ(
        korvex::LoadLabelImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, page, elements, true),
        korvex::LoadResult::Loaded);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements.begin()->second->type, korvex::kTypeBox);
}

TEST_F(ZVKLocalXvfb, QuitWithAChangedLabelStopsWhenItsNamingIsCancelled) {
    auto run = Start({});
    const std::string frame = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(frame.empty()) << "no designer window";
    std::this_thread::sleep_for(500ms);
    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+n"});
    AcceptPaperWizard(run);
    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+shift+r"});
    std::this_thread::sleep_for(300ms);
    Do({"key", "--clearmodifiers", "ctrl+q"});

    // Yes to saving, then the naming is cancelled: the program stays.
    std::string question = WaitForWindow(run, "ZVKLocal", 20s, frame);
    ASSERT_FALSE(question.empty()) << "no question";
    std::this_thread::sleep_for(500ms);
    Screenshot("designer-quit-question.png");
    Do({"windowactivate", "--sync", question});
    Do({"key", "alt+y"});
    const std::string naming = WaitForWindow(run, "保存标签");
    ASSERT_FALSE(naming.empty()) << "no naming dialog";
    Do({"windowactivate", "--sync", naming});
    Do({"key", "Escape"});
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(WaitForWindow(run, "新建标签 - ZVKLocal", 2s), frame);

    // No to saving: the program ends and nothing was written.
    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+q"});
    question = WaitForWindow(run, "ZVKLocal", 20s, frame);
    ASSERT_FALSE(question.empty()) << "no question the second time";
    Do({"windowactivate", "--sync", question});
    Do({"key", "alt+n"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    EXPECT_TRUE(fs::is_empty(home_ / "data" / "Files" / "UserLabels"));
}

// Three labels opened as a user does; the tab menu closes those left and right of the
// one clicked, in opening order; close-all asks only for the changed label.
TEST_F(ZVKLocalXvfb, TabMenuClosesLabelsLeftRightAndAll) {
    auto run = Start({});
    const std::string frame = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(frame.empty()) << "no designer window";
    std::this_thread::sleep_for(500ms);
    Do({"windowactivate", "--sync", frame});
    for (int i = 0; i < 3; ++i) {
        Do({"key", "--clearmodifiers", "ctrl+n"});
        AcceptPaperWizard(run);
        Do({"windowactivate", "--sync", frame});
    }
    ASSERT_EQ(WaitForWindow(run, "新建标签 (3) - ZVKLocal", 5s), frame);
    Screenshot("tabs-three.png");

    // The second tab, right-clicked, becomes the active label; L closes the one left of it.
    const auto tab = [&](int x) {
        Do({"mousemove", std::to_string(x), std::to_string(kTabRowY)});
        Do({"click", "3"});
        std::this_thread::sleep_for(600ms);
    };
    tab(kSecondTabX);
    Screenshot("tabs-menu.png");
    Do({"key", "l"});
    ASSERT_EQ(WaitForWindow(run, "新建标签 (2) - ZVKLocal", 5s), frame);
    std::this_thread::sleep_for(500ms);
    Screenshot("tabs-left-closed.png");

    // Now first; R closes the third.
    tab(kFirstTabX);
    Do({"key", "r"});
    std::this_thread::sleep_for(700ms);
    Screenshot("tabs-right-closed.png");

    // A rectangle changes the remaining label; close all asks once, No closes it.
    Do({"key", "--clearmodifiers", "ctrl+shift+r"});
    std::this_thread::sleep_for(500ms);
    tab(kFirstTabX);
    Do({"key", "a"});
    const std::string question = WaitForWindow(run, "ZVKLocal", 10s, frame);
    ASSERT_FALSE(question.empty()) << "no save question";
    std::this_thread::sleep_for(900ms);
    Screenshot("tabs-close-all-question.png");
    Do({"windowactivate", "--sync", question});
    Do({"key", "alt+n"});
    // No other question follows: the other labels were closed already; the frame's title
    // names no label.
    std::this_thread::sleep_for(1200ms);
    EXPECT_TRUE(WaitForWindow(run, "ZVKLocal", 1s, frame).empty());
    const auto name = testsupport::RunProgram({"xdotool", "getwindowname", frame}, 5s);
    EXPECT_EQ(name.output, "ZVKLocal\n");
    Screenshot("tabs-all-closed.png");

    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "ctrl+q"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    EXPECT_TRUE(fs::is_empty(home_ / "data" / "Files" / "UserLabels"));
}

} // namespace
} // namespace app
