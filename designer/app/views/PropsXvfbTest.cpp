// The property pane, the welcome window, the About box and the options dialog under a
// private X server, driven with xdotool as a new user would. Screenshots are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "testsupport/TempDir.h"
#include "testsupport/gui/Driver.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PropsXvfb : public testsupport::ProgramXvfbTest {
protected:
    PropsXvfb() : ProgramXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        ProgramXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::create_directories(home_ / "data");
    }

    // font: the toolkit's font for this run ("Sans 16"), given to its GTK through a settings
    // file of the run's own; empty for the toolkit's default.
    testsupport::ChildProcess Start(const std::string& mode, const std::string& font = {},
                                    std::map<std::string, std::optional<std::string>> environment = {}) {
        environment.insert({{"ZVKLOCAL_HOME", (home_ / "data").string()},
                            {"ZVK_DEMO_STATE", State().string()},
                            {"ASAN_OPTIONS", "detect_leaks=0"}});
        if (!font.empty()) {
            testsupport::WriteToolkitSettings(home_ / "config", font);
            environment["XDG_CONFIG_HOME"] = (home_ / "config").string();
        }
        fs::remove(State());
        return ProgramXvfbTest::Start({ZVK_PROPS_DEMO, mode}, environment, home_ / "stdout.txt", home_ / "stderr.txt");
    }

    // The toolkit's default font and a large one, as users have them.
    static constexpr const char* kFonts[] = {"", "Sans 16"};
    static std::string FontTag(const std::string& font) { return font.empty() ? "default" : "large"; }

    // The state's line that starts with key and a space, its numbers after the key.
    static std::vector<int> Numbers(const std::string& state, const std::string& key) {
        std::istringstream lines(state);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(key + " ", 0) != 0) continue;
            std::istringstream rest(line.substr(key.size() + 1));
            std::vector<int> numbers;
            for (int n = 0; rest >> n;) numbers.push_back(n);
            return numbers;
        }
        return {};
    }

    fs::path State() const { return home_ / "state.txt"; }
    std::string Output() const { return testsupport::ReadFile(home_ / "stdout.txt"); }
    std::string Errors() const { return testsupport::ReadFile(home_ / "stderr.txt"); }

    // The demo's state: "text ..." and "list ..." lines, "row <label>|<x> <y> <value>", the
    // chosen row ("chosen <label>|editing" while its editor has the focus) and the window's
    // "origin <x> <y> <width> <height>" on the screen.
    struct PaneState {
        std::string text;
        std::string list;
        std::string tools;
        std::string textAt;
        std::string chosen;
        std::string second;
        testsupport::ScreenRect window{-1, -1, 0, 0};
        std::map<std::string, std::pair<std::pair<int, int>, std::string>> rows;
    };
    PaneState ReadState() const {
        PaneState state;
        std::istringstream in(testsupport::ReadFile(State()));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("origin ", 0) == 0)
                std::sscanf(line.c_str(), "origin %d %d %d %d", &state.window.x, &state.window.y, &state.window.width,
                            &state.window.height);
            if (line.rfind("chosen ", 0) == 0) state.chosen = line.substr(7);
            if (line.rfind("second ", 0) == 0) state.second = line.substr(7);
            if (line.rfind("text ", 0) == 0) state.text = line;
            if (line.rfind("list ", 0) == 0) state.list = line;
            if (line.rfind("tools ", 0) == 0) state.tools = line;
            if (line.rfind("textat ", 0) == 0) state.textAt = line;
            if (line.rfind("row ", 0) != 0) continue;
            const size_t bar = line.find('|');
            std::istringstream rest(line.substr(bar + 1));
            int x = 0, y = 0;
            rest >> x >> y;
            std::string value;
            std::getline(rest, value);
            if (!value.empty() && value[0] == ' ') value.erase(0, 1);
            state.rows[line.substr(4, bar - 4)] = {{x, y}, value};
        }
        return state;
    }
    // Whether the state was written where the window lies now and in the size it shows
    // in: its screen places hold.
    bool Placed(const PaneState& state, const std::string& window) const {
        const auto area = testsupport::WindowArea(window);
        return area && state.window.x == area->x && state.window.y == area->y && state.window.width == area->width &&
               state.window.height == area->height;
    }

    // Waits until the state satisfies the test and its places hold, and has stayed the same
    // for a moment (a layout under way writes it again).
    template <class Test>
    PaneState WaitForState(Test test, const std::string& what = "the demo's state") {
        PaneState state;
        std::string last;
        auto since = std::chrono::steady_clock::now();
        EXPECT_TRUE(testsupport::WaitUntil(what, [&] {
            const std::string now = testsupport::ReadFile(State());
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
                return false;
            }
            if (now.empty() || std::chrono::steady_clock::now() - since < 300ms) return false;
            state = ReadState();
            return (frame_.empty() || Placed(state, frame_)) && test(state);
        })) << last;
        return state;
    }

    // Clicks the row's value and waits for its editor to take the focus.
    PaneState OpenRow(const PaneState& state, const std::string& row) {
        const auto it = state.rows.find(row);
        EXPECT_NE(it, state.rows.end()) << "no row " << row;
        if (it == state.rows.end()) return state;
        const auto [x, y] = it->second.first;
        if (!frame_.empty()) Do({"windowactivate", "--sync", frame_});
        Do({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
        Do({"click", "1"});
        return WaitForState([&](const PaneState& s) { return s.chosen == row + "|editing"; }, "the editor of " + row);
    }

    void EditRow(const PaneState& state, const std::string& row, const std::string& typed) {
        OpenRow(state, row);
        Do({"key", "--clearmodifiers", "ctrl+a"});
        Do({"type", "--delay", "40", typed});
        Do({"key", "Return"});
    }

    testsupport::TempDir home_;
    std::string frame_;
};

TEST_F(PropsXvfb, PaneEditsTheChosenTextAndTheDesignFollows) {
    auto run = Start("pane");
    const std::string frame = WaitForWindow(run, "属性面板演示");
    ASSERT_FALSE(frame.empty()) << "no demo window\n" << Errors();
    frame_ = frame;
    PaneState state = WaitForState([](const PaneState& s) { return s.rows.count("DPI") > 0; });
    ASSERT_TRUE(state.rows.count("DPI")) << testsupport::ReadFile(State());
    EXPECT_EQ(state.rows["宽度"].second.find('.') + 3, state.rows["宽度"].second.size());
    const bool canvasWrites = Output().find("canvas-writes yes") != std::string::npos;
    Activate(frame);
    Capture("props-page.png");

    // A click on the text selects it; the pane and its element list follow.
    std::istringstream textAt(state.textAt.substr(7));
    int tx = 0, ty = 0;
    textAt >> tx >> ty;
    Do({"mousemove", "--sync", std::to_string(tx), std::to_string(ty)});
    Do({"click", "1"});
    state = WaitForState([](const PaneState& s) { return s.rows.count("内容") > 0; }, "the text's rows");
    ASSERT_TRUE(state.rows.count("内容")) << testsupport::ReadFile(State());
    EXPECT_NE(state.list.find("文本 1"), std::string::npos) << state.list;
    EXPECT_EQ(state.rows["X"].second, "5.00");
    const auto before = Capture("props-text-chosen.png");

    // X to 25 mm: the design moves (with the canvas' write), and the row shows the model.
    EditRow(state, "X", "25.00");
    const std::string expectedX = canvasWrites ? "25.00" : "5.00";
    state = WaitForState([&](const PaneState& s) {
        return (!canvasWrites || s.text.find("x=2500 ") != std::string::npos) && s.rows.count("X") &&
               s.rows.at("X").second == expectedX;
    });
    EXPECT_EQ(state.rows["X"].second, expectedX) << state.text;
    const auto moved = Capture("props-text-moved.png");

    // The alphabetic button lists every row at the top level by name; pressed again, groups.
    {
        std::istringstream tools(state.tools.substr(6));
        int bx = 0, by = 0, bw = 0, bh = 0, toolWidth = 0;
        tools >> bx >> by >> bw >> bh >> toolWidth;
        const std::string second = std::to_string(bx + 21 + toolWidth);
        Do({"mousemove", "--sync", second, std::to_string(by + bh / 2)});
        Do({"click", "1"});
        state = WaitForState([](const PaneState& s) { return s.rows.count("位置") == 0 && s.rows.count("X") > 0; });
        EXPECT_EQ(state.rows.count("位置"), 0u);
        EXPECT_EQ(state.rows["X"].second, expectedX);
        std::vector<std::pair<int, std::string>> order;
        for (const auto& [name, row] : state.rows) order.push_back({row.first.second, name});
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order.front().second, "X") << "first row by place";
        Capture("props-alphabetic.png");
        // The pointer is still on the button (a synchronous move there would wait for a move).
        Do({"click", "1"});
        Do({"mousemove", "10", "10"});
        state = WaitForState([](const PaneState& s) { return s.rows.count("位置") > 0; });
        ASSERT_EQ(state.rows.count("位置"), 1u);
    }

    // The font's sub-rows (opened with "全部展开") read Chinese.
    state = WaitForState([](const PaneState&) { return true; });
    std::istringstream tools(state.tools.substr(6));
    int bx = 0, by = 0, bw = 0, bh = 0;
    tools >> bx >> by >> bw >> bh;
    Do({"mousemove", "--sync", std::to_string(bx + 14), std::to_string(by + bh / 2)});
    Do({"click", "1"});
    Do({"mousemove", "10", "10"});
    state = WaitForState([](const PaneState& s) { return s.rows.count("字号") > 0; });
    for (const auto& [part, value] :
         std::map<std::string, std::string>{{"字体粗细", "正常"}, {"样式", "正常"}, {"下划线", "否"}})
        EXPECT_EQ(state.rows[part].second, value) << part;
    EXPECT_EQ(state.rows["字号"].second, "9") << state.text;

    // The point size to 20: the text grows (with the canvas' write).
    EditRow(state, "字号", "20");
    state = WaitForState(
        [&](const PaneState& s) { return !canvasWrites || s.text.find("height=706") != std::string::npos; });
    if (canvasWrites) {
        EXPECT_NE(state.text.find("height=706"), std::string::npos) << state.text;
        ASSERT_TRUE(before && moved);
        EXPECT_NE(before->rgb, moved->rgb);
    }
    // The weight three steps down its list, from 正常 to 粗体: the text turns bold.
    state = OpenRow(state, "字体粗细");
    for (int step = 0; step < 3; ++step) Do({"key", "Down"});
    Do({"key", "Return"});
    state = WaitForState(
        [&](const PaneState& s) {
            return s.rows.count("字体粗细") && s.rows.at("字体粗细").second == "粗体" &&
                   (!canvasWrites || s.text.find("weight=700") != std::string::npos);
        },
        "the weight 粗体");
    EXPECT_EQ(state.rows["字体粗细"].second, "粗体") << state.text;
    Capture("props-text-font.png");

    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "alt+F4"});
    EXPECT_EQ(ExitCode(run), 0) << Errors();
}

TEST_F(PropsXvfb, PaneRefusesADpiOutsideItsRangeAndKeepsTheModel) {
    auto run = Start("pane");
    const std::string frame = WaitForWindow(run, "属性面板演示");
    ASSERT_FALSE(frame.empty()) << "no demo window\n" << Errors();
    frame_ = frame;
    PaneState state = WaitForState([](const PaneState& s) { return s.rows.count("DPI") > 0; });
    const std::string dpi = state.rows["DPI"].second;

    // The wheel over the closed element list leaves the chosen entry alone.
    std::istringstream list(state.list.substr(5));
    int lx = 0, ly = 0, lw = 0, lh = 0;
    list >> lx >> ly >> lw >> lh;
    Activate(frame);
    Do({"mousemove", "--sync", std::to_string(lx + lw / 2), std::to_string(ly + lh / 2)});
    Do({"click", "--repeat", "3", "--delay", "150", "5"});
    // The DPI row's editor opens after the wheel's events have been handled.
    state = OpenRow(state, "DPI");
    EXPECT_NE(state.list.find("纸张"), std::string::npos) << state.list;
    EXPECT_EQ(state.rows.count("内容"), 0u);

    EditRow(state, "DPI", "0");
    // The grid's message box, dismissed; Escape then takes back the typed value.
    const std::string refused = WaitForWindow(run, "Property Error");
    ASSERT_FALSE(refused.empty()) << "no message";
    Activate(refused);
    Capture("props-dpi-refused.png");
    Do({"key", "Return"});
    ASSERT_TRUE(testsupport::WaitForWindowGone(refused));
    state = WaitForState([](const PaneState& s) { return s.chosen == "DPI|editing"; }, "the DPI editor again");
    Do({"key", "Escape"});
    // Another row chosen after the Escape has been handled.
    state = OpenRow(state, "语言");
    EXPECT_EQ(state.rows["DPI"].second, dpi);
    Do({"windowactivate", "--sync", frame});
    Do({"key", "--clearmodifiers", "alt+F4"});
    EXPECT_EQ(ExitCode(run), 0) << Errors();
}

// A whole-number row with a range has a pair of arrows in the row's height beside its
// text, at the default and at a large font: a click on the lower one at the range's low
// end changes nothing, each click on the upper one steps the value up by one into the
// design, and the Down key steps it down.
TEST_F(PropsXvfb, RowArrowsStepAWholeNumberWithinItsRange) {
    for (const std::string font : kFonts) {
        SCOPED_TRACE(FontTag(font));
        auto run = Start("pane", font);
        const std::string frame = WaitForWindow(run, "属性面板演示");
        ASSERT_FALSE(frame.empty()) << "no demo window\n" << Errors();
        frame_ = frame;
        PaneState state = WaitForState([](const PaneState& s) { return s.rows.count("列数") > 0; });
        ASSERT_EQ(state.rows["列数"].second, "1");
        const int rowY = state.rows["列数"].first.second;
        state = OpenRow(state, "列数");
        ASSERT_FALSE(state.second.empty()) << "no arrows beside the text";
        std::istringstream place(state.second);
        int ax = 0, ay = 0, aw = 0, ah = 0;
        place >> ax >> ay >> aw >> ah;
        // The arrows stay within the row and beside the text.
        EXPECT_GT(aw, 8);
        EXPECT_LE(aw, ah + 2);
        EXPECT_LE(std::abs(ay + ah / 2 - rowY), 2);
        Capture("props-row-arrows-" + FontTag(font) + ".png");

        const auto click = [&](bool up) {
            Do({"mousemove", "--sync", std::to_string(ax + aw / 2),
                std::to_string(up ? ay + ah / 4 : ay + ah * 3 / 4)});
            Do({"click", "1"});
        };
        const auto columns = [](const char* value) {
            return [value](const PaneState& s) { return s.rows.count("列数") && s.rows.at("列数").second == value; };
        };
        click(false);
        click(true);
        state = WaitForState(columns("2"), "列数 stepped to 2");
        EXPECT_EQ(state.rows["列数"].second, "2");
        click(true);
        state = WaitForState(columns("3"), "列数 stepped to 3");
        // The text kept the keyboard: Down steps back.
        EXPECT_EQ(state.chosen, "列数|editing");
        Do({"key", "Down"});
        Do({"key", "Return"});
        state = WaitForState(columns("2"), "列数 stepped down to 2");
        Capture("props-row-stepped-" + FontTag(font) + ".png");
        Do({"windowactivate", "--sync", frame});
        Do({"key", "--clearmodifiers", "alt+F4"});
        EXPECT_EQ(ExitCode(run), 0) << Errors();
        frame_.clear();
    }
}

// The box is dragged by its top band: it follows the pointer while the button is held and
// stays where the button is let go, also after a drag made while the program was busy (the
// toolkit then hands on the press and the release but drops the motion between them).
TEST_F(PropsXvfb, AboutShowsTheBuildsVersionAndIsDraggedByItsTop) {
    auto run = Start("about");
    const std::string about = WaitForWindow(run, "关于栎印通");
    ASSERT_FALSE(about.empty()) << "no About box\n" << Errors();
    Activate(about);
    Capture("about.png");
    EXPECT_NE(Output().find(std::string("栎印通 V") + ZVK_TEST_PROJECT_VERSION + " 版"), std::string::npos) << Output();

    using Place = std::pair<int, int>;
    const auto where = [&] {
        const auto area = testsupport::WindowArea(about);
        return area ? Place(area->x, area->y) : Place(-1, -1);
    };
    const auto moveTo = [&](int x, int y) { Do({"mousemove", "--sync", std::to_string(x), std::to_string(y)}); };
    const auto dragging = [&](int on) {
        return testsupport::WaitUntil(on ? "the drag's start" : "the drag's end", [&] {
            return Numbers(testsupport::ReadFile(State()), "dragging") == std::vector<int>{on};
        });
    };
    const auto placed = [&](Place at) {
        return testsupport::WaitUntil("the About box at " + std::to_string(at.first) + ", " + std::to_string(at.second),
                                      [&] { return where() == at; });
    };

    // As a hand drags: the box has taken the press before the pointer moves on, and
    // follows it before the button is let go.
    const auto [x, y] = where();
    ASSERT_GE(x, 0);
    moveTo(x + 60, y + 20);
    Do({"mousedown", "1"});
    EXPECT_TRUE(dragging(1));
    moveTo(x + 140, y + 80);
    EXPECT_TRUE(placed({x + 80, y + 60})) << "the box did not follow the pointer";
    Do({"mouseup", "1"});
    EXPECT_TRUE(dragging(0));
    EXPECT_EQ(where(), Place(x + 80, y + 60));
    EXPECT_TRUE(testsupport::WaitForDrawn(*session_, about));
    Capture("about-dragged.png");

    // The whole drag while the program is stopped, as a busy program takes it: the box
    // ends where the button was let go.
    const auto [bx, by] = where();
    kill(run.pid(), SIGSTOP);
    moveTo(bx + 60, by + 20);
    Do({"mousedown", "1"});
    moveTo(bx + 10, by + 90);
    Do({"mouseup", "1"});
    kill(run.pid(), SIGCONT);
    EXPECT_TRUE(placed({bx - 50, by + 70})) << "the drag made while the program was busy was lost";
    EXPECT_TRUE(dragging(0));

    Do({"key", "Return"});
    EXPECT_EQ(ExitCode(run), 0) << Errors();
    EXPECT_NE(Output().find("about result 5100"), std::string::npos) << Output();
}

// At the toolkit's default font and at a large one the box is as large as its page: the
// 确定 link lies inside it, not cut off below.
TEST_F(PropsXvfb, AboutFitsItsPageAtEachFontSize) {
    for (const std::string font : kFonts) {
        SCOPED_TRACE(FontTag(font));
        auto run = Start("about", font);
        const std::string about = WaitForWindow(run, "关于栎印通");
        ASSERT_FALSE(about.empty()) << "no About box\n" << Errors();
        std::string state;
        // The page's size and the link's place once the box shows at its size.
        EXPECT_TRUE(testsupport::WaitUntil("the About box's page", [&] {
            state = testsupport::ReadFile(State());
            const auto area = testsupport::WindowArea(about);
            const std::vector<int> window = Numbers(state, "window");
            return area && window.size() == 4 && window[2] == area->width && window[3] == area->height;
        })) << state;
        const std::vector<int> link = Numbers(state, "link"), page = Numbers(state, "page");
        ASSERT_EQ(link.size(), 4u) << state;
        ASSERT_EQ(page.size(), 2u) << state;
        EXPECT_GT(link[2], 0) << state;
        EXPECT_GT(link[3], 0) << state;
        // Inside the page with room below and beside it.
        EXPECT_LE(link[0] + link[2] + 4, page[0]) << state;
        EXPECT_LE(link[1] + link[3] + 4, page[1]) << state;
        Activate(about);
        Capture("about-" + FontTag(font) + ".png");
        Do({"key", "Return"});
        EXPECT_EQ(ExitCode(run), 0) << Errors();
    }
}

// On a machine whose only locale is C.UTF-8 the toolkit's own texts are Chinese: GTK's
// message box and stock buttons and wx's stock labels, while numbers keep the full stop.
TEST_F(PropsXvfb, ToolkitTextsAreChineseInTheCLocale) {
    const std::map<std::string, std::optional<std::string>> cLocale = {
        {"LANG", "C.UTF-8"}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANGUAGE", std::nullopt}};
    for (const std::string font : kFonts) {
        SCOPED_TRACE(FontTag(font));
        auto run = Start("message", font, cLocale);
        const std::string message = WaitForWindow(run, "ZVKLocal");
        ASSERT_FALSE(message.empty()) << "no message box\n" << Errors();
        Activate(message);
        Capture("toolkit-message-" + FontTag(font) + ".png");
        Do({"key", "Return"});
        const std::string buttons = WaitForWindow(run, "标准按钮");
        ASSERT_FALSE(buttons.empty()) << "no dialog of stock buttons\n" << Errors();
        Activate(buttons);
        Capture("toolkit-buttons-" + FontTag(font) + ".png");
        Do({"key", "Escape"});
        EXPECT_EQ(ExitCode(run), 0) << Errors();
        const std::string out = Output();
        for (const char* line :
             {"chinese catalogue loaded\n", "gtk ok 确定(_O)\n", "gtk cancel 取消(_C)\n", "gtk stock ok 确定(_O)\n",
              "number 1.25 2.500000\n", "message result 4\n", "buttons result 5101\n"})
            EXPECT_NE(out.find(line), std::string::npos) << line << "in\n" << out;
        for (const char* label : {"wx ok 确", "wx cancel 取消"})
            EXPECT_NE(out.find(label), std::string::npos) << label << " in\n" << out;
    }
}

// With no label open the font toolbar's colour buttons draw their arrows and colour bars
// grey, and the pen boxes their bars, as the rest of the bar: nothing there stays black.
TEST_F(PropsXvfb, FontToolbarGreysItsDropDownsAndPenBoxesWithNoLabelOpen) {
    for (const std::string font : kFonts) {
        SCOPED_TRACE(FontTag(font));
        auto run = Start("frame", font);
        const std::string frame = WaitForWindow(run, "ZVKLocal");
        ASSERT_FALSE(frame.empty()) << "no main frame\n" << Errors();
        // The rectangles once the frame lies where the state says, all four buttons and both
        // boxes there and off.
        std::string state;
        EXPECT_TRUE(testsupport::WaitUntil("the font toolbar's places", [&] {
            state = testsupport::ReadFile(State());
            const auto area = testsupport::WindowArea(frame);
            const std::vector<int> origin = Numbers(state, "origin");
            size_t off = 0;
            for (size_t at = state.find(" off "); at != std::string::npos; at = state.find(" off ", at + 1)) ++off;
            return area && origin.size() == 4 && origin[0] == area->x && origin[1] == area->y && off == 6;
        })) << state;
        ASSERT_TRUE(testsupport::WaitForDrawn(*session_, frame));
        const auto screen = Capture("frame-no-label-" + FontTag(font) + ".png");
        ASSERT_TRUE(screen);
        // Dark pixels (black, as the enabled arrows and bars are drawn) in a rectangle.
        const auto dark = [&](int x, int y, int w, int h) {
            int n = 0;
            for (int py = y; py < y + h; ++py)
                for (int px = x; px < x + w; ++px) {
                    const uint32_t p = screen->Pixel(px, py);
                    n += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
                }
            return n;
        };
        std::istringstream lines(state);
        int colours = 0, boxes = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            std::string kind, name, enabled;
            int x = 0, y = 0, w = 0, h = 0;
            if (!(in >> kind >> name >> enabled >> x >> y >> w >> h) || (kind != "colour" && kind != "box")) continue;
            SCOPED_TRACE(line);
            if (kind == "colour") {
                ++colours;
                // The arrow at the right and the colour bar along the bottom.
                EXPECT_EQ(dark(x + w - 12, y, 12, h), 0);
                EXPECT_EQ(dark(x, y + h - 12, w - 12, 12), 0);
            } else {
                ++boxes;
                EXPECT_EQ(dark(x + 2, y + 2, w - 4, h - 4), 0);
            }
        }
        EXPECT_EQ(colours, 4) << state;
        EXPECT_EQ(boxes, 2) << state;
        Do({"windowactivate", "--sync", frame});
        Do({"key", "--clearmodifiers", "alt+F4"});
        EXPECT_EQ(ExitCode(run), 0) << Errors();
    }
}

TEST_F(PropsXvfb, WelcomeWindowIsGoneAfterAboutThreeSeconds) {
    auto run = Start("welcome");
    const std::string welcome = WaitForWindow(run, "栎印通");
    ASSERT_FALSE(welcome.empty()) << "no welcome window\n" << Errors();
    // The window may be mapped before the toolkit gives it its size.
    std::optional<testsupport::ScreenRect> area;
    EXPECT_TRUE(testsupport::WaitUntil("the welcome window at 400 x 480", [&] {
        area = testsupport::WindowArea(welcome);
        return area && area->width == 400 && area->height == 480;
    })) << (area ? std::to_string(area->width) + " x " + std::to_string(area->height) : std::string("gone"));
    // The picture's dark text colour is drawn (the version line).
    EXPECT_TRUE(testsupport::WaitForScreen(*session_, "the version line", [](const testsupport::ScreenImage& screen) {
        return screen.Count(0x262626, 0, 0, screen.width, screen.height) > 20;
    }));
    Capture("welcome.png");
    EXPECT_EQ(ExitCode(run), 0) << Errors();
    int ms = 0;
    ASSERT_EQ(std::sscanf(Output().c_str(), "welcome closed after %d", &ms), 1) << Output();
    EXPECT_GE(ms, 2900);
    EXPECT_LT(ms, 10000);
}

TEST_F(PropsXvfb, OptionsStoreOnOkStayOpenWhenTheWriteFailsAndUpgradeEndsWithSix) {
    auto run = Start("setup");
    std::string dialog = WaitForWindow(run, "设置");
    ASSERT_FALSE(dialog.empty()) << "no options dialog\n" << Errors();
    Activate(dialog);
    const auto before = session_->Screen();
    Do({"key", "--clearmodifiers", "ctrl+a"});
    Do({"type", "7"});
    EXPECT_TRUE(testsupport::WaitForScreenChange(*session_, before, "the typed minutes"));
    Capture("setup.png");
    Do({"key", "Return"});
    EXPECT_EQ(ExitCode(run), 0) << Errors();
    const fs::path ini = home_ / "data" / "zvklocal.ini";
    const auto read = testsupport::RunProgram(
        {"python3", "-c",
         "import configparser,sys\nc=configparser.RawConfigParser()\nc.optionxform=str\nc.read(sys.argv[1])\n"
         "print(c['DEFAULT']['AutoSaveTime'], c['DEFAULT']['AutoSave'])",
         ini.string()},
        testsupport::kPatience);
    EXPECT_EQ(read.output, "7 1\n") << read.error << testsupport::ReadFile(ini);

    // A settings file that cannot be written: the message, and the dialog stays.
    fs::remove(ini);
    fs::create_directories(ini);
    auto again = Start("setup");
    dialog = WaitForWindow(again, "设置");
    ASSERT_FALSE(dialog.empty());
    Activate(dialog);
    Do({"key", "Return"});
    const std::string message = WaitForWindow(again, "设置", dialog);
    ASSERT_FALSE(message.empty()) << "no message";
    Activate(message);
    Capture("setup-write-failed.png");
    Do({"key", "Return"});
    ASSERT_TRUE(testsupport::WaitForWindowGone(message));
    EXPECT_TRUE(again.Running());
    EXPECT_TRUE(testsupport::WindowViewable(dialog));
    Activate(dialog);
    Do({"key", "Escape"});
    EXPECT_EQ(ExitCode(again), 0) << Errors();
    EXPECT_NE(Output().find("setup result 5101"), std::string::npos) << Output();

    // 版本升级 ends the dialog with 6 and stores nothing.
    fs::remove(ini);
    fs::remove(State());
    auto upgrade = Start("setup");
    dialog = WaitForWindow(upgrade, "设置");
    ASSERT_FALSE(dialog.empty());
    // The button's place once the dialog's place on the screen agrees with it.
    int ux = 0, uy = 0;
    ASSERT_TRUE(testsupport::WaitUntil("the upgrade button's place", [&] {
        const PaneState state = ReadState();
        return Placed(state, dialog) &&
               std::sscanf(testsupport::ReadFile(State()).c_str(), "upgrade %d %d", &ux, &uy) == 2;
    }));
    Activate(dialog);
    Do({"mousemove", "--sync", std::to_string(ux), std::to_string(uy)});
    Do({"click", "1"});
    EXPECT_EQ(ExitCode(upgrade), 0) << Errors();
    EXPECT_NE(Output().find("setup result 6"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(ini));
}

} // namespace
} // namespace app
