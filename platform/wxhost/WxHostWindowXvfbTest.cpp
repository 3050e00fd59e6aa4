// The window adapter under a private X server, driven by xdotool as a user would: what the
// widget tree receives is recorded and compared with what was done to the window.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/wxhost/WxHostWindow.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"

namespace wxhost {
namespace {

using namespace std::chrono_literals;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new testing::GuiEnvironment);

// The colour the recording tree paints its whole client area with; nothing else on the
// screen has it, so a screenshot shows where the client area is.
constexpr uint32_t kClientColour = 0x3A7D5C;

std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// A widget tree stand-in that logs every call, with the modifier state the window
// reports at that moment. It uses arrows and Delete, and leaves every other key alone.
class RecordingInput : public host::WindowInput {
public:
    explicit RecordingInput(host::HostWindow* window) : window_(window) {}

    std::vector<std::string> log;
    int paints = 0;
    // The colour each paint fills the whole client area with, and the parts each was asked
    // to draw.
    uint32_t colour = kClientColour;
    std::vector<std::vector<RECT>> painted;

    void SetSize(int width, int height) override {
        Add("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void Paint(gfx::Graphics& graphics, const RECT& client, const std::vector<RECT>& dirty) override {
        ++paints;
        painted.push_back(dirty);
        gfx::SolidBrush fill(gfx::Color(0xFF000000u | colour));
        graphics.FillRectangle(&fill, 0, 0, client.right, client.bottom);
    }
    bool OnKeyDown(int vkCode, int shiftState) override {
        Add("keydown " + Hex(vkCode) + " " + Hex(shiftState) + Modifiers());
        return Uses(vkCode);
    }
    bool OnKeyUp(int vkCode, int shiftState) override {
        Add("keyup " + Hex(vkCode) + " " + Hex(shiftState) + Modifiers());
        return Uses(vkCode);
    }
    bool OnChar(int ch) override {
        Add("char " + Hex(ch));
        return false;
    }
    void OnMouseDown(POINT pt) override { Add("down " + At(pt)); }
    void OnMouseUp(POINT pt) override { Add("up " + At(pt)); }
    void OnMouseMove(POINT pt) override { Add("move " + At(pt)); }
    void OnDoubleClick(POINT pt) override { Add("dblclick " + At(pt)); }
    void OnMouseWheel(int keys, int delta, POINT pt) override {
        Add("wheel " + Hex(delta) + " keys " + Hex(keys) + " " + At(pt));
    }
    void OnTimer(int timerId, uint32_t tickCount) override {
        ++timerCalls;
        lastTimerId = timerId;
        ticks.push_back(tickCount);
    }
    void OnCaptureLost(POINT pt) override { Add("lost " + At(pt)); }
    void OnModalDialog() override { Add("modal"); }

    // The log without moves, sizes and key releases: the events a test scripts.
    std::vector<std::string> Clicks() const { return Filtered({"down", "up", "dblclick", "lost", "wheel"}); }
    std::vector<std::string> Keys() const { return Filtered({"keydown", "char"}); }
    size_t Count(const std::string& kind) const { return Filtered({kind}).size(); }

    int timerCalls = 0;
    int lastTimerId = 0;
    std::vector<uint32_t> ticks;

private:
    static bool Uses(int vkCode) {
        return vkCode == host::vk::kLeft || vkCode == host::vk::kRight || vkCode == host::vk::kUp ||
               vkCode == host::vk::kDown || vkCode == host::vk::kDelete;
    }
    std::string At(POINT pt) const { return std::to_string(pt.x) + "," + std::to_string(pt.y) + Modifiers(); }
    std::string Modifiers() const {
        std::string text;
        if (window_->IsShiftDown()) text += " +shift";
        if (window_->IsCtrlDown()) text += " +ctrl";
        if (window_->IsAltDown()) text += " +alt";
        return text;
    }
    void Add(const std::string& entry) { log.push_back(entry); }
    std::vector<std::string> Filtered(std::initializer_list<std::string> kinds) const {
        std::vector<std::string> kept;
        for (const auto& entry : log) {
            const std::string kind = entry.substr(0, entry.find(' '));
            for (const auto& wanted : kinds) {
                if (kind == wanted) kept.push_back(entry);
            }
        }
        return kept;
    }

    host::HostWindow* window_;
};

// One demo window away from the screen origin, its client area found on a screenshot.
class WxHostWindowXvfb : public wxhost::testing::WxXvfbTest {
protected:
    WxHostWindowXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}

    const wxPoint kFramePosition{240, 170};

    // Shows the window and finds its client area on the screen; false when it fails.
    void ShowWindow(const char* screenshotName) {
        frame_ = new wxFrame(nullptr, wxID_ANY, "host window test", kFramePosition, wxSize(420, 300));
        window_ = new WxHostWindow(frame_);
        input_ = std::make_unique<RecordingInput>(window_);
        window_->SetInput(input_.get());
        frame_->Show();
        // The window manager places a new window where it likes; once shown, it is moved.
        ASSERT_TRUE(app_->RunUntil([&] { return input_->paints > 0; })) << "the window was not painted";
        frame_->Move(kFramePosition);
        window_->SetFocus();
        ASSERT_TRUE(app_->RunUntil([&] { return frame_->GetPosition() == kFramePosition && window_->HasFocus(); }))
            << "the window was neither moved nor focused";
        // Painted where it now lies.
        EXPECT_TRUE(app_->RunUntil([&] {
            POINT at{0, 0};
            const wxSize client = window_->GetClientSize();
            const auto screen = session_->Screen();
            return window_->ClientToScreen(&at) && screen &&
                   screen->Count(kClientColour, at.x, at.y, client.x, client.y) == client.x * client.y;
        })) << "the moved window was not painted";

        const auto screen = Capture(screenshotName);
        ASSERT_TRUE(screen);
        const auto corner = screen->Find(kClientColour);
        ASSERT_TRUE(corner) << "the client area is not on the screen";
        origin_ = POINT{corner->first, corner->second};
        const wxSize client = window_->GetClientSize();
        // The whole client area is on the screen, painted, away from the origin.
        EXPECT_EQ(screen->Count(kClientColour, origin_.x, origin_.y, client.x, client.y), client.x * client.y);
        EXPECT_GT(origin_.x, 100);
        EXPECT_GT(origin_.y, 100);
        // The window's own idea of where its client area is agrees with the screen.
        POINT reported{0, 0};
        ASSERT_TRUE(window_->ClientToScreen(&reported));
        EXPECT_EQ(reported, origin_);
        input_->log.clear();
    }

    // Runs xdotool with client points turned into screen points: "@x,y" becomes
    // "mousemove X Y".
    void Do(const std::vector<std::string>& steps) {
        std::vector<std::string> args;
        for (const auto& step : steps) {
            if (!step.empty() && step[0] == '@') {
                const int x = std::stoi(step.substr(1));
                const int y = std::stoi(step.substr(step.find(',') + 1));
                args.insert(args.end(), {"mousemove", std::to_string(origin_.x + x), std::to_string(origin_.y + y)});
                continue;
            }
            args.push_back(step);
        }
        ASSERT_TRUE(WxDriver::Do(args));
    }

    void TearDown() override {
        if (window_ != nullptr) window_->SetInput(nullptr);
        WxXvfbTest::TearDown();
    }

    wxFrame* frame_ = nullptr;
    WxHostWindow* window_ = nullptr;
    std::unique_ptr<RecordingInput> input_;
    POINT origin_;
};

TEST_F(WxHostWindowXvfb, MouseButtonsArriveInOrderAtClientPoints) {
    ShowWindow("wxhost-mouse.png");
    if (HasFatalFailure()) return;

    // A double click: press, release, the double click itself, release.
    Do({"@50,60", "click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return input_->Clicks().size() >= 4; })) << ::testing::PrintToString(input_->log);
    // A click with Shift held, then one with Ctrl held.
    Do({"@7,9", "keydown", "shift", "click", "1", "keyup", "shift", "@300,200", "keydown", "ctrl", "click", "1",
        "keyup", "ctrl"});
    ASSERT_TRUE(app_->RunUntil([&] { return input_->Clicks().size() >= 8; })) << ::testing::PrintToString(input_->log);
    // A press inside, released above and left of the window: the release still arrives,
    // at a negative client point, and ends the press.
    Do({"@30,40", "mousedown", "1", "@-50,-30", "mouseup", "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return input_->Clicks().size() >= 10; })) << ::testing::PrintToString(input_->log);
    app_->Settle();

    const std::vector<std::string> expected = {
        "down 50,60",    "up 50,60",           "dblclick 50,60",   "up 50,60",   "down 7,9 +shift",
        "up 7,9 +shift", "down 300,200 +ctrl", "up 300,200 +ctrl", "down 30,40", "up -50,-30",
    };
    EXPECT_EQ(input_->Clicks(), expected);
    EXPECT_FALSE(window_->HasCapture()) << "the capture outlived the press";

    // Moves after the press ended reach the window only over it.
    const size_t movesBefore = input_->Count("move");
    Do({"@-60,-40", "@-70,-45"});
    app_->Settle();
    EXPECT_EQ(input_->Count("move"), movesBefore);
}

TEST_F(WxHostWindowXvfb, WheelGivesSignedNotchesAndTheHeldKeys) {
    ShowWindow("wxhost-wheel.png");
    if (HasFatalFailure()) return;

    struct Case {
        std::vector<std::string> steps;
        std::string expected;
    };
    // Button 4 turns the wheel away from the user (a positive delta), 5 towards the user.
    const Case cases[] = {
        {{"@100,120", "click", "4"}, "wheel 0x0078 keys 0x0000 100,120"},
        {{"@101,121", "click", "5"}, "wheel 0xFF88 keys 0x0000 101,121"},
        {{"@102,122", "keydown", "ctrl", "click", "4", "keyup", "ctrl"}, "wheel 0x0078 keys 0x0008 102,122 +ctrl"},
        {{"@103,123", "keydown", "shift", "click", "5", "keyup", "shift"}, "wheel 0xFF88 keys 0x0004 103,123 +shift"},
    };
    for (const Case& c : cases) {
        input_->log.clear();
        Do(c.steps);
        ASSERT_TRUE(app_->RunUntil([&] { return input_->Count("wheel") >= 1; })) << c.expected;
        app_->Settle();
        EXPECT_EQ(input_->Clicks(), std::vector<std::string>{c.expected});
    }
}

TEST_F(WxHostWindowXvfb, KeysArriveAsVirtualKeysAndUsedKeysStop) {
    ShowWindow("wxhost-keys.png");
    if (HasFatalFailure()) return;

    Do({"key", "Left", "Right", "Up", "Down", "Delete", "KP_Add", "KP_Multiply", "a", "shift+b", "Return",
        "ctrl+Home"});
    ASSERT_TRUE(app_->RunUntil([&] { return input_->Count("keydown") >= 13 && input_->Count("char") >= 5; }))
        << ::testing::PrintToString(input_->log);
    app_->Settle();

    // Used keys (arrows, Delete) give no character; the others go on and give theirs.
    const std::vector<std::string> expected = {
        "keydown 0x0025 0x0000",
        "keydown 0x0027 0x0000",
        "keydown 0x0026 0x0000",
        "keydown 0x0028 0x0000",
        "keydown 0x002E 0x0000",
        "keydown 0x006B 0x0000",
        "char 0x002B",
        "keydown 0x006A 0x0000",
        "char 0x002A",
        "keydown 0x0041 0x0000",
        "char 0x0061",
        "keydown 0x0010 0x8000 +shift",
        "keydown 0x0042 0x8000 +shift",
        "char 0x0042",
        "keydown 0x000D 0x0000",
        "char 0x000D",
        "keydown 0x0011 0x0000 +ctrl",
        "keydown 0x0024 0x0000 +ctrl",
    };
    EXPECT_EQ(input_->Keys(), expected);
}

TEST_F(WxHostWindowXvfb, LostCaptureEndsThePress) {
    ShowWindow("wxhost-capture.png");
    if (HasFatalFailure()) return;

    // Before a modal dialog: the held button is released for the tree, the capture given up.
    Do({"@20,30", "mousedown", "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return input_->Count("down") == 1; }));
    EXPECT_TRUE(window_->HasCapture());
    window_->PrepareForModal();
    EXPECT_FALSE(window_->HasCapture());
    EXPECT_EQ(input_->Clicks(), (std::vector<std::string>{"down 20,30", "lost 20,30"}));
    Do({"mouseup", "1"});
    app_->Settle();

    // The window goes away under the held button: the capture is lost, and the press ends
    // with one synthesised release.
    input_->log.clear();
    // (Far from the first press, so that it cannot make a double click with it.)
    Do({"@200,150", "mousedown", "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return input_->Count("down") == 1; }));
    window_->Hide();
    ASSERT_TRUE(app_->RunUntil([&] { return input_->Count("lost") == 1; })) << ::testing::PrintToString(input_->log);
    Do({"mouseup", "1"});
    app_->Settle();
    EXPECT_EQ(input_->Clicks(), (std::vector<std::string>{"down 200,150", "lost 200,150"}));
}

// The rig's settling: each click sent is there once settled, with no wait for it.
TEST_F(WxHostWindowXvfb, SettlingHandlesTheInputSentSoFar) {
    ShowWindow("wxhost-settle.png");
    if (HasFatalFailure()) return;

    for (int i = 0; i < 4; ++i) {
        // Apart, so that no two make a double click.
        Do({"@" + std::to_string(20 + 60 * i) + ",40", "click", "1"});
        app_->Settle();
        EXPECT_EQ(input_->Count("down"), static_cast<size_t>(i + 1)) << ::testing::PrintToString(input_->log);
        EXPECT_EQ(input_->Count("up"), static_cast<size_t>(i + 1));
    }
}

TEST_F(WxHostWindowXvfb, TimerTicksUntilStopped) {
    ShowWindow("wxhost-timer.png");
    if (HasFatalFailure()) return;

    window_->StartTimer(7, 20);
    ASSERT_TRUE(app_->RunUntil([&] { return input_->timerCalls >= 3; }));
    window_->StopTimer(7);
    const int calls = input_->timerCalls;
    app_->RunFor(200ms);
    EXPECT_EQ(input_->timerCalls, calls);
    EXPECT_EQ(input_->lastTimerId, 7);
    // Ticks are milliseconds that only move forward (compared the wrapping way).
    for (size_t i = 1; i < input_->ticks.size(); ++i) {
        EXPECT_LT(int32_t(input_->ticks[i - 1] - input_->ticks[i]), 0);
    }
}

TEST_F(WxHostWindowXvfb, ClipboardCarriesPrivateFormatsAndText) {
    ShowWindow("wxhost-clipboard.png");
    if (HasFatalFailure()) return;
    if (testsupport::FindProgram("xclip").empty()) ZVK_ORACLE_MISSING("xclip is missing");

    // Our bytes, read by another program under the format's own name.
    const std::vector<uint8_t> bytes = {'Q', 'Z', 0, 1, 2, 0xFF, 'd'};
    ASSERT_TRUE(window_->SetClipboard("ZVK QZFData", bytes));
    EXPECT_TRUE(window_->ClipboardHas("ZVK QZFData"));
    EXPECT_FALSE(window_->ClipboardHas("ZVK Other"));
    EXPECT_EQ(window_->GetClipboard("ZVK QZFData"), bytes);
    char folder[] = "/tmp/zvk-clip-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::filesystem::path out = std::filesystem::path(folder) / "out";
    testsupport::SpawnOptions options;
    options.stdoutFile = out;
    std::string error;
    auto reader = testsupport::ChildProcess::Spawn({"xclip", "-o", "-selection", "clipboard", "-t", "ZVK QZFData"},
                                                   options, &error);
    ASSERT_TRUE(reader) << error;
    // The reader asks this process for the data, so the loop runs while it waits.
    ASSERT_TRUE(app_->RunUntil([&] { return !reader->Running(); }));
    {
        std::ifstream in(out, std::ios::binary);
        const std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(read, bytes);
    }

    // Text offered by another program arrives as UTF-8.
    const std::string text = "标签 label";
    testsupport::WriteFile(std::filesystem::path(folder) / "text", text);
    auto writer = testsupport::ChildProcess::Spawn(
        {"xclip", "-i", "-quiet", "-selection", "clipboard", (std::filesystem::path(folder) / "text").string()},
        options, &error);
    ASSERT_TRUE(writer) << error;
    // Asked once the clipboard has changed hands, as the watch hears of it: a question
    // asked while this process still takes the clipboard for its own is ended by the
    // toolkit when the loss arrives, and the late answer then fails the toolkit's check.
    ASSERT_TRUE(app_->RunUntil([&] { return window_->ClipboardOffers(host::kClipboardText) == true; }));
    EXPECT_TRUE(window_->ClipboardHas(host::kClipboardText));
    const auto got = window_->GetClipboard(host::kClipboardText);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(got->begin(), got->end()), text);
    EXPECT_FALSE(window_->GetClipboard("ZVK QZFData"));
    writer->Stop();
    std::filesystem::remove_all(folder);
}

// A modal dialog closes the tool tips: the toolkit's own over the button the pointer rests
// on, and those of every hosted tree; the windows behind it show none while it runs, and
// the toolkit's come back when it closes.
TEST_F(WxHostWindowXvfb, ToolTipsCloseWhileAModalDialogRuns) {
    ShowWindow("host-window-tooltip.png");
    auto* other = new wxFrame(nullptr, wxID_ANY, "tips", wxPoint(700, 170), wxSize(220, 120));
    auto* button = new wxButton(other, wxID_ANY, wxString::FromUTF8("设置"), wxPoint(20, 20), wxSize(120, 40));
    const wxString tip = wxString::FromUTF8("打开设置对话框");
    button->SetToolTip(tip);
    other->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(button); }));
    app_->Settle();
    const auto shownTips = [this] { return session_->CountShownWindows("_NET_WM_WINDOW_TYPE_TOOLTIP"); };
    ASSERT_EQ(shownTips(), 0);
    const wxRect at = button->GetScreenRect();
    const auto rest = [&](int dx) { MoveTo(at.x + at.width / 2 + dx, at.y + at.height / 2); };
    rest(0);
    rest(4);
    ASSERT_TRUE(app_->RunUntil([&] { return shownTips() > 0; })) << "the button's tool tip never showed";
    input_->log.clear();

    // The dialog opens away from the button; the steps run from a timer inside its loop.
    wxDialog dialog(frame_, wxID_ANY, "modal", wxPoint(60, 520), wxSize(260, 120));
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> steps;
    auto restAgain = std::chrono::steady_clock::now();
    steps.push_back({[&] { return wxhost::testing::OnScreen(&dialog); }, [] {}});
    steps.push_back({[&] { return shownTips() == 0; },
                     [&] {
                         EXPECT_TRUE(button->GetToolTipText().empty());
                         EXPECT_EQ(input_->Count("modal"), 1u) << "the hosted tree was not told";
                         // The pointer moves over the button behind the dialog, and rests.
                         rest(-6);
                         rest(2);
                         restAgain = std::chrono::steady_clock::now();
                     }});
    steps.push_back({[&] { return std::chrono::steady_clock::now() - restAgain > 1500ms; },
                     [&] {
                         EXPECT_EQ(shownTips(), 0) << "a tool tip showed over the window behind the dialog";
                         dialog.EndModal(wxID_OK);
                     }});
    size_t next = 0;
    auto deadline = std::chrono::steady_clock::now() + testsupport::kPatience;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (next >= steps.size()) return;
        if (steps[next].first()) {
            steps[next++].second();
            deadline = std::chrono::steady_clock::now() + testsupport::kPatience;
        } else if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "step " << next << " did not come";
            next = steps.size();
            dialog.EndModal(wxID_CANCEL);
        }
    });
    timer.Start(100);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    timer.Stop();
    EXPECT_EQ(button->GetToolTipText(), tip) << "the tool tip came back";
}

// Parts of the window asked for together are painted in one pass, which gets them all,
// and only they change on the screen: the paint fills the whole client area of the back
// buffer, and the window copies out the parts alone.
TEST_F(WxHostWindowXvfb, DamagedPartsArePaintedInOnePassAndOnlyTheyChange) {
    ShowWindow("wxhost-parts-before.png");
    if (HasFatalFailure()) return;

    constexpr uint32_t kPartColour = 0x7A3D9C;
    const RECT a{10, 10, 40, 30};
    const RECT b{300, 200, 330, 240};
    const auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };
    input_->colour = kPartColour;
    input_->painted.clear();
    window_->InvalidateRect(a);
    window_->InvalidateRect(b);
    const wxSize client = window_->GetClientSize();
    ASSERT_TRUE(app_->RunUntil([&] {
        const auto screen = session_->Screen();
        return screen && screen->Count(kPartColour, origin_.x, origin_.y, client.x, client.y) == area(a) + area(b);
    })) << "the parts did not show in the new colour alone";
    const auto screen = Capture("wxhost-parts.png");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Count(kPartColour, origin_.x + a.left, origin_.y + a.top, a.right - a.left, a.bottom - a.top),
              area(a));
    EXPECT_EQ(screen->Count(kPartColour, origin_.x + b.left, origin_.y + b.top, b.right - b.left, b.bottom - b.top),
              area(b));
    // One paint was handed both parts, and nothing beyond them.
    const auto holds = [](const std::vector<RECT>& parts, const RECT& r) {
        return std::any_of(parts.begin(), parts.end(), [&](const RECT& p) {
            return p.left <= r.left && p.top <= r.top && p.right >= r.right && p.bottom >= r.bottom;
        });
    };
    const auto both = std::find_if(input_->painted.begin(), input_->painted.end(),
                                   [&](const std::vector<RECT>& parts) { return holds(parts, a) && holds(parts, b); });
    ASSERT_NE(both, input_->painted.end()) << "no paint was handed both parts";
    int handed = 0;
    for (const RECT& part : *both) handed += area(part);
    EXPECT_EQ(handed, area(a) + area(b));
}

// Host windows share one back buffer: side by side and repainted together, each shows its
// own picture, round after round, and a window opened beside another makes no buffer of
// its own.
TEST_F(WxHostWindowXvfb, WindowsSideBySideShareOneBackBuffer) {
    const wxSize each(200, 150);
    frame_ = wxhost::testing::NewTestFrame("two host windows", kFramePosition, wxSize(2 * each.x + 10, each.y));
    auto* left = new WxHostWindow(frame_, wxID_ANY, wxPoint(0, 0), each);
    auto* right = new WxHostWindow(frame_, wxID_ANY, wxPoint(each.x + 10, 0), each);
    right->Hide();
    RecordingInput leftInput(left), rightInput(right);
    leftInput.colour = 0x2C5FA8;
    rightInput.colour = 0xA85F2C;
    left->SetInput(&leftInput);
    right->SetInput(&rightInput);
    frame_->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return leftInput.paints > 0; })) << "the first window was not painted";
    const uint64_t made = WxHostWindow::BackBuffersMade();

    right->Show();
    const auto shows = [&](WxHostWindow* window, uint32_t colour) {
        POINT at{0, 0};
        const auto screen = session_->Screen();
        return window->ClientToScreen(&at) && screen &&
               screen->Count(colour, at.x, at.y, each.x, each.y) == each.x * each.y;
    };
    ASSERT_TRUE(app_->RunUntil([&] { return rightInput.paints > 0; })) << "the second window was not painted";
    EXPECT_EQ(WxHostWindow::BackBuffersMade(), made) << "the second window made a back buffer";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::swap(leftInput.colour, rightInput.colour);
        left->InvalidateAll();
        right->InvalidateAll();
        EXPECT_TRUE(app_->RunUntil([&] { return shows(left, leftInput.colour) && shows(right, rightInput.colour); }))
            << "a window does not show its own picture";
    }
    Capture("wxhost-shared-buffer.png");
    EXPECT_EQ(WxHostWindow::BackBuffersMade(), made);
    left->SetInput(nullptr);
    right->SetInput(nullptr);
}

} // namespace
} // namespace wxhost
