// What 在线帮助 opens for each setting of "HelpUrl" and each state of the installed guide.

#include <gtest/gtest.h>

#include "base/FileUtil.h"
#include "designer/app/OnlineHelp.h"
#include "designer/app/ProgramOptions.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Kind = HelpChoice::Kind;

TEST(OnlineHelp, ASetAddressWinsElseTheInstalledGuideElseAClearMessage) {
    enum class Guide { kPresent, kMissing, kFolder };
    const struct {
        const char* name;
        const char* settings; // nullptr: no settings file
        Guide guide;
        Kind kind;
        const char* target; // "guide": the guide's path
        const wchar_t* says; // part of the message
    } cases[] = {
        {"no settings file", nullptr, Guide::kPresent, Kind::kGuide, "guide", L""},
        {"no address set", "[DEFAULT]\nAutoSave=1\n", Guide::kPresent, Kind::kGuide, "guide", L""},
        {"an empty address", "[DEFAULT]\nHelpUrl=\n", Guide::kPresent, Kind::kGuide, "guide", L""},
        {"an address", "[DEFAULT]\nHelpUrl=https://help.example.com/zvk\n", Guide::kPresent, Kind::kAddress,
         "https://help.example.com/zvk", L""},
        {"an address, no guide", "[DEFAULT]\nHelpUrl=http://127.0.0.1:8080/h\n", Guide::kMissing, Kind::kAddress,
         "http://127.0.0.1:8080/h", L""},
        // A bad address is reported, not passed over for the guide.
        {"a file address", "[DEFAULT]\nHelpUrl=file:///etc/passwd\n", Guide::kPresent, Kind::kMessage, "",
         L"HelpUrl"},
        {"an option as address", "[DEFAULT]\nHelpUrl=--new-window\n", Guide::kPresent, Kind::kMessage, "",
         L"--new-window"},
        {"no guide", nullptr, Guide::kMissing, Kind::kMessage, "", L"找不到用户指南"},
        {"a folder where the guide should be", nullptr, Guide::kFolder, Kind::kMessage, "", L"index.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path settings = dir / "zvklocal.ini";
        if (c.settings != nullptr) testsupport::WriteFile(settings, c.settings);
        const fs::path guide = dir / "share/doc/zvklocal/help/index.html";
        if (c.guide == Guide::kPresent) {
            fs::create_directories(guide.parent_path());
            testsupport::WriteFile(guide, "<html></html>");
        } else if (c.guide == Guide::kFolder) {
            fs::create_directories(guide);
        }
        const HelpChoice help = ChooseHelp(LoadHelpAddress(korvex::PathToWide(settings)), guide);
        EXPECT_EQ(help.kind, c.kind);
        EXPECT_EQ(help.target, std::string(c.target) == "guide" ? guide.string() : c.target);
        if (c.kind != Kind::kMessage) continue;
        EXPECT_NE(help.message.find(c.says), std::wstring::npos);
        // Every message names the setting, so the user knows where an address goes.
        EXPECT_NE(help.message.find(L"HelpUrl"), std::wstring::npos);
    }
}

// The target is one argument however it is spelt; nothing passes through a shell.
TEST(OnlineHelp, TheBrowserGetsTheTargetAsOneArgument) {
    for (const std::string target : {"/opt/z v/share/doc/zvklocal/help/index.html", "https://x.example/a?b=1&c=$(id)"})
        EXPECT_EQ(BrowserCommand(target), (std::vector<std::string>{"xdg-open", target}));
    EXPECT_NE(BrowserFailedMessage("/p/index.html", 3).find(L"/p/index.html"), std::wstring::npos);
    EXPECT_NE(BrowserFailedMessage("/p/index.html", 3).find(L"3"), std::wstring::npos);
    EXPECT_NE(BrowserFailedMessage("/p/index.html", -1).find(L"无法启动"), std::wstring::npos);
}

} // namespace
} // namespace app
