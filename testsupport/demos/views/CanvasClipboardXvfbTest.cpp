// The canvas' clipboard under a private X server, with xclip as the other program: what
// the canvas copies is offered to other clients byte for byte, what another client offers
// is pasted (a label) or refused with the reader's message (garbage).

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/labelfile/LabelDocument.h"
#include "testsupport/demos/views/CanvasDemoFrame.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/TempDir.h"

namespace uidemo {
namespace {

using namespace std::chrono_literals;

constexpr char kFormat[] = "ZVK QZFData";

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class CanvasClipboardXvfb : public wxhost::testing::WxXvfbTest {
protected:
    CanvasClipboardXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        previousHandler_ = korvex::SetLabelMessageHandler([this](const std::wstring& m) { messages_.push_back(m); });
        frame_ = new CanvasDemoFrame(korvex::Utf8ToWide(ZVK_SAMPLE_LABEL), wxPoint(20, 0), wxSize(900, 600));
        frame_->Show();
        ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame_); }));
        ASSERT_EQ(canvas().GetDesign().Elements().size(), 9u) << frame_->demo().error();
    }
    void TearDown() override {
        korvex::SetLabelMessageHandler(previousHandler_);
        WxXvfbTest::TearDown();
    }

    korvex::UICanvas& canvas() { return frame_->demo().canvas(); }
    std::optional<testsupport::ChildProcess> Start(const std::vector<std::string>& argv,
                                                   const std::filesystem::path& output) {
        testsupport::SpawnOptions options;
        options.environment["DISPLAY"] = session_->display();
        options.stdoutFile = output;
        options.stderrFile = output.string() + ".err";
        std::string error;
        auto child = testsupport::ChildProcess::Spawn(argv, options, &error);
        EXPECT_TRUE(child) << error;
        return child;
    }

    // Runs a program to its end while this process keeps answering the X server, as the
    // clipboard owner must.
    bool RunBeside(const std::vector<std::string>& argv, const std::filesystem::path& output) {
        auto program = Start(argv, output);
        return program && app_->RunUntil([&] { return !program->Running(); });
    }

    // Offers the bytes under the canvas' format from xclip, which keeps them until another
    // client takes the clipboard.
    void Offer(const std::vector<uint8_t>& bytes) {
        // The earlier offer goes first, so the clipboard does not change hands while the
        // canvas asks what it holds.
        if (offerer_) {
            offerer_->Stop();
            ASSERT_TRUE(app_->RunUntil([&] { return !frame_->host()->ClipboardHas(kFormat); }));
        }
        WriteBytes(dir_ / "offer.bin", bytes);
        offerer_ =
            Start({"xclip", "-quiet", "-selection", "clipboard", "-t", kFormat, "-i", (dir_ / "offer.bin").string()},
                  dir_ / "xclip-in.log");
        ASSERT_TRUE(offerer_);
        ASSERT_TRUE(app_->RunUntil([&] { return frame_->host()->ClipboardHas(kFormat); }));
    }

    testsupport::TempDir dir_;
    CanvasDemoFrame* frame_ = nullptr;
    std::optional<testsupport::ChildProcess> offerer_;
    std::vector<std::wstring> messages_;
    korvex::LabelMessageHandler previousHandler_;
};

// The canvas copies its selection, then xclip reads the clipboard.
TEST_F(CanvasClipboardXvfb, CopiedBytesAreOfferedToOtherClients) {
    EXPECT_FALSE(canvas().CanPaste());
    canvas().SelectAll();
    ASSERT_TRUE(canvas().Copy());
    EXPECT_TRUE(canvas().CanPaste());
    std::vector<uint8_t> expected;
    ASSERT_EQ(korvex::SaveLabelDocument(canvas().GetDesign().Paper(), canvas().GetDesign().Selection(), expected), 1);

    const auto out = dir_ / "xclip-out.bin";
    ASSERT_TRUE(RunBeside({"xclip", "-selection", "clipboard", "-t", kFormat, "-o"}, out));
    EXPECT_EQ(ReadBytes(out), expected);
}

TEST_F(CanvasClipboardXvfb, OfferedLabelPastesAndGarbageIsRefused) {
    Offer(ReadBytes(ZVK_SAMPLE_LABEL));
    ASSERT_TRUE(canvas().Paste());
    EXPECT_EQ(canvas().GetDesign().Elements().size(), 18u);
    EXPECT_EQ(canvas().GetDesign().Selection().size(), 9u);
    EXPECT_TRUE(messages_.empty());

    std::mt19937 random(7);
    std::vector<uint8_t> garbage(300);
    for (auto& b : garbage) b = static_cast<uint8_t>(random());
    garbage[0] = 'Q';
    garbage[1] = 'Z';
    garbage[2] = 'F';
    Offer(garbage);
    EXPECT_FALSE(canvas().Paste());
    EXPECT_EQ(canvas().GetDesign().Elements().size(), 18u);
    EXPECT_EQ(messages_, std::vector<std::wstring>{L"标签文件已损坏！"});
    offerer_->Stop();
}

// A second demo process, brought to the front by the window system, pastes with Ctrl+V
// what this one copied; its title then counts the pasted elements.
TEST_F(CanvasClipboardXvfb, SecondProcessPastesWhatTheFirstCopied) {
    canvas().SelectAll();
    ASSERT_TRUE(canvas().Copy());

    auto second = Start({ZVK_UI_DEMO, ZVK_SAMPLE_LABEL}, dir_ / "second.log");
    ASSERT_TRUE(second);
    // The program's first window, once mapped; its title names the element counts.
    const auto found = dir_ / "second-window.txt";
    auto search = Start(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(second->pid()), "--name", "elements"},
        found);
    ASSERT_TRUE(search);
    ASSERT_TRUE(app_->RunUntil([&] { return !search->Running(); }, 60s)) << "the second window never showed";
    std::string window;
    std::ifstream(found) >> window;
    ASSERT_FALSE(window.empty());

    auto title = [&] {
        const auto out = dir_ / "title.txt";
        std::filesystem::remove(out);
        if (!RunBeside({"xdotool", "getwindowname", window}, out)) return std::string();
        std::ifstream in(out);
        std::string line;
        std::getline(in, line);
        return line;
    };
    ASSERT_TRUE(RunBeside({"xdotool", "windowactivate", "--sync", window}, dir_ / "activate.log"));
    ASSERT_TRUE(RunBeside({"xdotool", "windowfocus", "--sync", window}, dir_ / "focus.log"));
    ASSERT_NE(title().find("[9 elements, 0 selected]"), std::string::npos) << title();
    ASSERT_TRUE(RunBeside({"xdotool", "key", "--clearmodifiers", "ctrl+v"}, dir_ / "key.log"));

    // This process answers the second one's clipboard request while it waits.
    std::string last;
    EXPECT_TRUE(app_->RunUntil([&] {
        last = title();
        return last.find("[18 elements, 9 selected]") != std::string::npos;
    })) << last;
    second->Stop();
}

} // namespace
} // namespace uidemo
