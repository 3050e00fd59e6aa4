// 在线帮助 under a private X server, chosen with the pointer from the 帮助 menu. A stand-in
// for the desktop's browser lies first on PATH and notes the arguments it is started with:
// it receives the user guide of this build's test installation, or the address set as
// HelpUrl. A missing guide and a browser that fails are told to the user.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <fstream>

#include "designer/app/CommandIds.h"
#include "designer/app/views/MainFrameLocal.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// Notes its arguments one a line, written whole before it is renamed into place, and ends
// with the status the test asks for.
constexpr const char kBrowser[] = R"(#!/bin/sh
printf '%s\n' "$@" > "$ZVK_BROWSER_LOG.part"
mv "$ZVK_BROWSER_LOG.part" "$ZVK_BROWSER_LOG"
exit "${ZVK_BROWSER_STATUS:-0}"
)";

class HelpFrame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    std::vector<std::wstring> messages;
};

class HelpXvfb : public wxhost::testing::WxXvfbTest {
protected:
    HelpXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::create_directories(home_ / "bin");
        std::ofstream(home_ / "bin/xdg-open") << kBrowser;
        fs::permissions(home_ / "bin/xdg-open", fs::perms::owner_all);
    }

    HelpFrame* OpenFrame(const fs::path& assets) {
        auto* frame = new HelpFrame(korvex::ProgramPaths(home_ / "data", assets), {});
        frame->ShowMaximised();
        EXPECT_TRUE(app_->RunUntil([frame] { return wxhost::testing::OnScreen(frame); }));
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
        app_->Settle();
        return frame;
    }

    // 帮助 > 在线帮助 with the pointer.
    void ChooseOnlineHelp(HelpFrame* frame) {
        wxMenuBar* bar = frame->GetMenuBar();
        const int index = bar->FindMenu(wxString::FromUTF8("帮助(&H)"));
        ASSERT_NE(index, wxNOT_FOUND);
        wxMenu* help = bar->GetMenu(static_cast<size_t>(index));
        wxMenuItem* item = help->FindItem(WxId(cmd::kOnlineHelp));
        ASSERT_NE(item, nullptr);
        std::optional<wxRect> place;
        ASSERT_TRUE(app_->RunUntil([&] { return (place = wxhost::testing::MenuTitleOnScreen(help)).has_value(); }));
        ClickAt(*place);
        ASSERT_TRUE(app_->RunUntil([&] { return (place = wxhost::testing::MenuItemOnScreen(item)).has_value(); }));
        ClickAt(*place);
    }

    // The browser's arguments once it has been started.
    std::optional<std::string> BrowserArguments() {
        if (!app_->RunUntil([this] { return fs::exists(log_); })) return std::nullopt;
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testsupport::TempDir home_;
    fs::path log_ = home_ / "browser.log";
    testsupport::ScopedEnv path_{"PATH", (home_ / "bin").string() + ":" + std::getenv("PATH")};
    testsupport::ScopedEnv browserLog_{"ZVK_BROWSER_LOG", log_.string()};
};

TEST_F(HelpXvfb, TheBrowserReceivesTheInstalledGuideOrTheAddressSet) {
    const fs::path installed = fs::path(ZVK_TEST_PREFIX) / "share/zvklocal";
    const fs::path guide = fs::path(ZVK_TEST_PREFIX) / "share/doc/zvklocal/help/index.html";
    ASSERT_TRUE(fs::is_regular_file(guide)) << "the test installation has no guide";
    HelpFrame* frame = OpenFrame(installed);
    ChooseOnlineHelp(frame);
    EXPECT_EQ(BrowserArguments(), guide.string() + "\n");
    EXPECT_TRUE(frame->messages.empty());
    Capture("help-guide-opened.png");

    // An address set in the settings file wins over the guide.
    fs::remove(log_);
    fs::create_directories(home_ / "data");
    std::ofstream(home_ / "data/zvklocal.ini") << "[DEFAULT]\nHelpUrl=https://help.example.com/zvk?a=1&b=2\n";
    ChooseOnlineHelp(frame);
    EXPECT_EQ(BrowserArguments(), "https://help.example.com/zvk?a=1&b=2\n");
    EXPECT_TRUE(frame->messages.empty());
}

TEST_F(HelpXvfb, AMissingGuideOrAFailingBrowserIsTold) {
    HelpFrame* frame = OpenFrame(home_ / "no-assets");
    ChooseOnlineHelp(frame);
    ASSERT_TRUE(app_->RunUntil([frame] { return !frame->messages.empty(); }));
    EXPECT_NE(frame->messages[0].find(L"找不到用户指南"), std::wstring::npos);
    EXPECT_FALSE(fs::exists(log_)) << "the browser was started without a page";

    // The desktop has no browser for the page: xdg-open ends with status 3.
    fs::create_directories(home_ / "assets/help");
    std::ofstream(home_ / "assets/help/index.html") << "<html></html>";
    testsupport::ScopedEnv status("ZVK_BROWSER_STATUS", "3");
    frame->messages.clear();
    HelpFrame* second = OpenFrame(home_ / "assets");
    ChooseOnlineHelp(second);
    ASSERT_TRUE(BrowserArguments());
    ASSERT_TRUE(app_->RunUntil([second] { return !second->messages.empty(); }));
    EXPECT_NE(second->messages[0].find(L"退出码 3"), std::wstring::npos);
    EXPECT_NE(second->messages[0].find(wxString((home_ / "assets/help/index.html").string()).ToStdWstring()),
              std::wstring::npos);
}

} // namespace
} // namespace app
