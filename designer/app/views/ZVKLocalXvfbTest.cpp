// The zvklocal program under a private X server, driven as a user would with xdotool:
// print mode with a hand-off data file, print mode with a missing label, and the designer
// on an empty data folder (new label, a rectangle, Ctrl+S, quit). Screenshots are kept.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/app/NewLabelPaper.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/Driver.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the labels' tabs sit on the rig's screen with the frame maximised.
constexpr int kTabRowY = 140;
constexpr int kFirstTabX = 295;
constexpr int kSecondTabX = 375;

class ZVKLocalXvfb : public testsupport::ProgramXvfbTest {
protected:
    ZVKLocalXvfb() : ProgramXvfbTest(ZVK_TEST_OUTPUT) {}

    std::map<std::string, std::optional<std::string>> Environment() const {
        return {{"ZVKLOCAL_HOME", (home_ / "data").string()},
                {"ZVKLOCAL_NO_WELCOME", "1"},
                {"TMPDIR", temp_.path().string()},
                // No print scheduler is reachable.
                {"CUPS_SERVER", (home_ / "no-cups.sock").string()},
                // The toolkit keeps caches for the life of the process.
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    }

    testsupport::ChildProcess Start(const std::vector<std::string>& params, bool welcome = false) {
        std::vector<std::string> argv{ZVK_PROGRAM};
        argv.insert(argv.end(), params.begin(), params.end());
        auto environment = Environment();
        if (welcome) environment["ZVKLOCAL_NO_WELCOME"] = std::nullopt;
        return ProgramXvfbTest::Start(argv, environment, {}, home_ / "stderr.txt");
    }

    // The designer at this desktop font (empty: the toolkit's default).
    testsupport::ChildProcess StartDesigner(const std::string& font) {
        auto environment = Environment();
        if (!font.empty()) {
            testsupport::WriteToolkitSettings(home_ / "config", font);
            environment["XDG_CONFIG_HOME"] = (home_ / "config").string();
        }
        return ProgramXvfbTest::Start({ZVK_PROGRAM}, environment, {}, home_ / "stderr.txt");
    }

    std::string ErrorOutput() const { return testsupport::ReadFile(home_ / "stderr.txt"); }

    // The lines of the error output in which the toolkit or its renderer complains: a widget
    // laid out below its smallest size or before it has one, an empty or negative area drawn.
    std::vector<std::string> SizeComplaints() const {
        static const char* const kSigns[] = {"Gtk-CRITICAL",     "gtk_widget_set_size_request",
                                             "Negative content", "Invalid rectangle",
                                             "pixman",           "gtk_widget_size_allocate"};
        std::vector<std::string> found;
        std::istringstream lines(ErrorOutput());
        for (std::string line; std::getline(lines, line);) {
            for (const char* sign : kSigns)
                if (line.find(sign) != std::string::npos) {
                    found.push_back(line);
                    break;
                }
        }
        return found;
    }

    // A new label asks for its paper first: the wizard's defaults are taken with Return;
    // the new label is there once the frame's title names it.
    void AcceptPaperWizard(testsupport::ChildProcess& program, const std::string& frame, const std::string& label) {
        const std::string wizard = WaitForWindow(program, "标签设置向导");
        ASSERT_FALSE(wizard.empty()) << "no paper wizard";
        Activate(wizard);
        Do({"key", "Return"});
        ASSERT_TRUE(testsupport::WaitForWindowGone(wizard));
        ASSERT_TRUE(TitleBecomes(frame, label + " - ZVKLocal"));
    }

    // The middle of the frame, inside the page at the default font and at a large one, where
    // a new shape shows: no longer plain white once a shape is on it (its outline and its
    // selection handles), plain white again without one.
    ::testing::AssertionResult ShapeOnThePage(const std::string& frame, bool shown = true) {
        const auto area = testsupport::WindowArea(frame);
        if (!area) return ::testing::AssertionFailure() << "no frame";
        return testsupport::WaitForScreen(
            *session_, shown ? "a shape on the page" : "an empty page", [&](const testsupport::ScreenImage& screen) {
                const int x = area->x + area->width * 7 / 20, y = area->y + area->height * 2 / 5;
                const int width = area->width * 3 / 10, height = area->height * 3 / 10;
                return (width * height - screen.Count(0xFFFFFF, x, y, width, height) > 100) == shown;
            });
    }
    ::testing::AssertionResult PageEmpty(const std::string& frame) { return ShapeOnThePage(frame, false); }

    // Inserts a rectangle into the active label and waits for it on the screen.
    void InsertRectangle(const std::string& frame) {
        Activate(frame);
        Do({"key", "--clearmodifiers", "ctrl+shift+r"});
        ASSERT_TRUE(ShapeOnThePage(frame));
    }

    // Where a label the user names is saved.
    fs::path UserLabel(const std::string& name) const {
        return home_ / "data" / "Files" / "UserLabels" / (name + ".qzf");
    }

    // Ctrl+S on a new label: the naming dialog takes the typed name with Return (kept as the
    // screenshot `shot` when one is named), the file is written and the frame's title names it.
    ::testing::AssertionResult SaveNewLabel(testsupport::ChildProcess& program, const std::string& frame,
                                            const std::string& name, const std::string& shot = {}) {
        Do({"key", "--clearmodifiers", "ctrl+s"});
        const std::string naming = WaitForWindow(program, "保存标签");
        if (naming.empty()) return ::testing::AssertionFailure() << "no naming dialog";
        Activate(naming);
        const auto before = session_->Screen();
        Do({"type", "--delay", "50", name});
        EXPECT_TRUE(testsupport::WaitForScreenChange(*session_, before, "the typed name"));
        if (!shot.empty()) Capture(shot);
        Do({"key", "Return"});
        if (auto written = testsupport::WaitForStableFile(UserLabel(name)); !written) return written;
        if (auto gone = testsupport::WaitForWindowGone(naming); !gone) return gone;
        return TitleBecomes(frame, name + " - ZVKLocal");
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

    testsupport::TempDir home_;
    testsupport::TempDir temp_;
};

TEST_F(ZVKLocalXvfb, PrintModeShowsThePreviewAndClosingEndsWithTheDataFileGone) {
    const fs::path label = Label();
    const fs::path data = HandOff(R"([{"名称":"一"},{"名称":"二"},{"名称":"三"}])");
    auto run = Start({"preview", label.string(), data.string()});
    const std::string window = WaitForWindow(run, "打印预览");
    ASSERT_FALSE(window.empty()) << "no preview window";
    Activate(window);
    Capture("print-mode-preview.png");
    // The preview's own close is a drawn button; Escape closes it as well.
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
    Activate(window);
    Capture("print-mode-missing-label.png");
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
    const auto r = testsupport::RunProgram({ZVK_PROGRAM, "preview", label.string(), data.string()},
                                           testsupport::kPatience, environment);
    ASSERT_TRUE(r.finished) << r.error;
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.error.find("zvklocal:"), std::string::npos) << r.error;
    EXPECT_TRUE(fs::exists(data));
}

// The first start as a new user meets it: the welcome window, then the designer with its
// panes filled from the presets.
TEST_F(ZVKLocalXvfb, FirstStartShowsTheWelcomeThenTheDesignerWithoutToolkitComplaints) {
    auto run = Start({}, true);
    ASSERT_FALSE(WaitForWindow(run, "栎印通").empty()) << "no welcome window\n" << ErrorOutput();
    const std::string frame = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(frame.empty()) << "no designer window\n" << ErrorOutput();
    Activate(frame);
    Capture("designer-first-start.png");
    Do({"key", "--clearmodifiers", "ctrl+q"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    EXPECT_EQ(SizeComplaints(), std::vector<std::string>{}) << ErrorOutput();
}

// In a fresh program with no label open, 打印日志 (数据 > 打印日志) opens centred over the
// main window, as it does once a label has been open; at a large font too.
TEST_F(ZVKLocalXvfb, PrintLogOpensCentredOverTheMainWindowInAFreshProgram) {
    for (const std::string font : {"", "Sans 16"}) {
        SCOPED_TRACE(font);
        auto run = StartDesigner(font);
        const std::string frame = WaitForWindow(run, "ZVKLocal");
        ASSERT_FALSE(frame.empty()) << "no designer window";
        Activate(frame);
        Do({"key", "--clearmodifiers", "alt+d"});
        Do({"key", "l"});
        const std::string log = WaitForWindow(run, "打印日志");
        ASSERT_FALSE(log.empty()) << "no print log";
        Activate(log);
        Capture(font.empty() ? "print-log-fresh.png" : "print-log-fresh-large.png");
        const auto main = testsupport::WindowArea(frame);
        const auto dialog = testsupport::WindowArea(log);
        ASSERT_TRUE(main && dialog);
        const int dx = (dialog->x + dialog->width / 2) - (main->x + main->width / 2);
        const int dy = (dialog->y + dialog->height / 2) - (main->y + main->height / 2);
        const std::string where = "log at " + std::to_string(dialog->x) + "," + std::to_string(dialog->y) + " " +
                                  std::to_string(dialog->width) + "x" + std::to_string(dialog->height) + ", frame " +
                                  std::to_string(main->x) + "," + std::to_string(main->y) + " " +
                                  std::to_string(main->width) + "x" + std::to_string(main->height);
        EXPECT_LE(std::abs(dx), 20) << where;
        EXPECT_LE(std::abs(dy), 20) << where;
        Do({"key", "Escape"});
        ASSERT_TRUE(testsupport::WaitForWindowGone(log));
        Activate(frame);
        Do({"key", "--clearmodifiers", "ctrl+q"});
        EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    }
}

TEST_F(ZVKLocalXvfb, DesignerOnAnEmptyHomeMakesSavesAndQuits) {
    auto run = Start({});
    const std::string frame = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(frame.empty()) << "no designer window";
    Activate(frame);
    Do({"key", "--clearmodifiers", "ctrl+n"});
    AcceptPaperWizard(run, frame, "新建标签");
    InsertRectangle(frame);
    Capture("designer-new-label.png");
    ASSERT_TRUE(SaveNewLabel(run, frame, "shelf", "designer-naming.png"));
    const fs::path saved = UserLabel("shelf");
    Capture("designer-saved.png");
    Activate(frame);
    Do({"key", "--clearmodifiers", "ctrl+q"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    // Start, a new label, a shape, the naming dialog and the end drew nothing of no size.
    EXPECT_EQ(SizeComplaints(), std::vector<std::string>{}) << ErrorOutput();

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
    Activate(frame);
    Do({"key", "--clearmodifiers", "ctrl+n"});
    AcceptPaperWizard(run, frame, "新建标签");
    InsertRectangle(frame);
    Do({"key", "--clearmodifiers", "ctrl+q"});

    // Yes to saving, then the naming is cancelled: the program stays.
    std::string question = WaitForWindow(run, "ZVKLocal", frame);
    ASSERT_FALSE(question.empty()) << "no question";
    Activate(question);
    Capture("designer-quit-question.png");
    Do({"key", "alt+y"});
    const std::string naming = WaitForWindow(run, "保存标签");
    ASSERT_FALSE(naming.empty()) << "no naming dialog";
    Activate(naming);
    Do({"key", "Escape"});
    ASSERT_TRUE(testsupport::WaitForWindowGone(naming));
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(testsupport::WindowTitle(frame), "新建标签 - ZVKLocal");

    // No to saving: the program ends and nothing was written.
    Activate(frame);
    Do({"key", "--clearmodifiers", "ctrl+q"});
    question = WaitForWindow(run, "ZVKLocal", frame);
    ASSERT_FALSE(question.empty()) << "no question the second time";
    Activate(question);
    Do({"key", "alt+n"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    EXPECT_TRUE(fs::is_empty(home_ / "data" / "Files" / "UserLabels"));
}

// A saved label changed afterwards (its rectangle deleted), then the save question closed
// without an answer, as a user who means "not now": by its title bar's close button and by
// Escape, asked by 关闭 (文件 menu), by 退出 (Ctrl+Q) and by the window manager closing the
// main window. Each time the program runs on with the label open and changed, and its file
// as saved; No at last ends the program with the file still as saved. At a large font too.
TEST_F(ZVKLocalXvfb, ClosingTheSaveQuestionKeepsTheLabelOpenAndChanged) {
    const struct {
        const char* what;
        const char* keys;   // that quit or close the main window; nullptr: 关闭 in the 文件 menu
        bool byCloseButton; // else Escape
    } ways[] = {
        {"关闭, the question's close button", nullptr, true},
        {"退出, Escape", "ctrl+q", false},
        {"关闭, Escape", nullptr, false},
        {"the main window closed, the question's close button", "alt+F4", true},
    };
    for (const std::string font : {"", "Sans 16"}) {
        SCOPED_TRACE(font);
        fs::remove_all(home_ / "data" / "Files" / "UserLabels");
        auto run = StartDesigner(font);
        const std::string frame = WaitForWindow(run, "ZVKLocal");
        ASSERT_FALSE(frame.empty()) << "no designer window";
        const std::string stem = font.empty() ? "save-question" : "save-question-large";

        // A label with a rectangle, saved as "shelf".
        Activate(frame);
        Do({"key", "--clearmodifiers", "ctrl+n"});
        AcceptPaperWizard(run, frame, "新建标签");
        InsertRectangle(frame);
        ASSERT_TRUE(SaveNewLabel(run, frame, "shelf"));
        const fs::path saved = UserLabel("shelf");
        const std::string bytes = testsupport::ReadFile(saved);

        // Changed: the selected rectangle deleted.
        Activate(frame);
        Do({"key", "Delete"});
        const bool deleted = PageEmpty(frame);
        Capture(stem + "-changed.png");
        ASSERT_TRUE(deleted) << "the rectangle was not deleted";

        for (const auto& way : ways) {
            SCOPED_TRACE(way.what);
            Activate(frame);
            if (way.keys != nullptr) {
                Do({"key", "--clearmodifiers", way.keys});
            } else {
                // The menu, a pop-up window named after the program, takes C once it is up.
                Do({"key", "--clearmodifiers", "alt+f"});
                const std::string menu = WaitForWindow(run, "zvklocal");
                ASSERT_FALSE(menu.empty()) << "no 文件 menu";
                ASSERT_TRUE(testsupport::WaitForDrawn(*session_, menu));
                Do({"key", "c"});
            }
            const std::string question = WaitForWindow(run, "ZVKLocal", frame);
            ASSERT_FALSE(question.empty()) << "no save question";
            Activate(question);
            if (&way == &ways[0]) Capture(stem + ".png");
            if (way.byCloseButton) {
                ASSERT_TRUE(ClickCloseButton(question));
            } else {
                Do({"key", "Escape"});
            }
            ASSERT_TRUE(testsupport::WaitForWindowGone(question));
            EXPECT_TRUE(run.Running());
            EXPECT_EQ(testsupport::WindowTitle(frame), "shelf - ZVKLocal");
            EXPECT_TRUE(PageEmpty(frame)) << "the label's change is gone";
            EXPECT_EQ(testsupport::ReadFile(saved), bytes) << "the file was written";
        }
        Capture(stem + "-dismissed.png");

        // The label is still changed: quitting asks again, and No ends without saving.
        Activate(frame);
        Do({"key", "--clearmodifiers", "ctrl+q"});
        const std::string question = WaitForWindow(run, "ZVKLocal", frame);
        ASSERT_FALSE(question.empty()) << "no question at the last quit";
        Activate(question);
        Do({"key", "alt+n"});
        EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
        EXPECT_EQ(testsupport::ReadFile(saved), bytes);
    }
}

// Three labels opened as a user does; the tab menu closes those left and right of the
// one clicked, in opening order; close-all asks only for the changed label.
TEST_F(ZVKLocalXvfb, TabMenuClosesLabelsLeftRightAndAll) {
    auto run = Start({});
    const std::string frame = WaitForWindow(run, "ZVKLocal");
    ASSERT_FALSE(frame.empty()) << "no designer window";
    for (const char* label : {"新建标签", "新建标签 (2)", "新建标签 (3)"}) {
        Activate(frame);
        Do({"key", "--clearmodifiers", "ctrl+n"});
        AcceptPaperWizard(run, frame, label);
    }
    Capture("tabs-three.png");

    // A right click on a tab makes it the active label and opens the tab menu (a pop-up
    // window named after the program).
    const auto tab = [&](int x, const std::string& label) {
        Do({"mousemove", std::to_string(x), std::to_string(kTabRowY)});
        Do({"click", "3"});
        EXPECT_TRUE(TitleBecomes(frame, label + " - ZVKLocal"));
        const std::string menu = WaitForWindow(run, "zvklocal");
        EXPECT_FALSE(menu.empty()) << "no tab menu";
        EXPECT_TRUE(testsupport::WaitForDrawn(*session_, menu));
        return menu;
    };
    // The tabs' captions, above where the menu opens.
    const auto tabRow = [](const testsupport::ScreenImage& screen) {
        std::vector<uint32_t> row;
        for (int y = kTabRowY - 8; y < kTabRowY - 2; ++y)
            for (int x = kFirstTabX - 40; x < screen.width - 260; ++x) row.push_back(screen.Pixel(x, y));
        return row;
    };
    // A menu entry by its key; the tabs change when it closes labels.
    const auto choose = [&](const std::string& menu, const char* key, bool closesTabs) {
        const auto before = session_->Screen();
        Do({"key", key});
        EXPECT_TRUE(testsupport::WaitForWindowGone(menu));
        if (!closesTabs || !before) return;
        EXPECT_TRUE(testsupport::WaitForScreen(*session_, "the tabs closed", [&](const testsupport::ScreenImage& now) {
            return tabRow(now) != tabRow(*before);
        }));
    };
    // The second tab; L closes the one left of it.
    std::string menu = tab(kSecondTabX, "新建标签 (2)");
    Capture("tabs-menu.png");
    choose(menu, "l", true);
    ASSERT_TRUE(TitleBecomes(frame, "新建标签 (2) - ZVKLocal"));
    Capture("tabs-left-closed.png");

    // Now first; R closes the third.
    choose(tab(kFirstTabX, "新建标签 (2)"), "r", true);
    Capture("tabs-right-closed.png");

    // A rectangle changes the remaining label; close all asks once, No closes it.
    InsertRectangle(frame);
    choose(tab(kFirstTabX, "新建标签 (2)"), "a", false);
    const std::string question = WaitForWindow(run, "ZVKLocal", frame);
    ASSERT_FALSE(question.empty()) << "no save question";
    Activate(question);
    Capture("tabs-close-all-question.png");
    Do({"key", "alt+n"});
    // No other question follows: the other labels were closed already; the frame's title
    // names no label.
    ASSERT_TRUE(testsupport::WaitForWindowGone(question));
    ASSERT_TRUE(TitleBecomes(frame, "ZVKLocal"));
    EXPECT_TRUE(testsupport::FindWindow(run.pid(), "ZVKLocal", frame).empty());
    Capture("tabs-all-closed.png");

    Activate(frame);
    Do({"key", "--clearmodifiers", "ctrl+q"});
    EXPECT_EQ(ExitCode(run), 0) << ErrorOutput();
    EXPECT_TRUE(fs::is_empty(home_ / "data" / "Files" / "UserLabels"));
}

} // namespace
} // namespace app
