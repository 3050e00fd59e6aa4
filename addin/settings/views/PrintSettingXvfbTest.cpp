// The print settings program under a private X server, driven with the keyboard as a user
// would: OK on the root is refused with a message, then a label with "生成Excel模板" is
// chosen and the program reports it on standard output. Screenshots are kept.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "addin/core/AddinSettings.h"
#include "addin/core/PrintSetting.h"
#include "addin/core/testing/NamesLabel.h"
#include "base/FileUtil.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/Driver.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using addintest::WriteNamesLabel;

// The settings program runs as a child process on the private X server and is driven only through
// its windows and the keyboard.
class AddinPrintSettingXvfb : public testsupport::ProgramXvfbTest {
protected:
    AddinPrintSettingXvfb() : ProgramXvfbTest(ZVK_TEST_OUTPUT) {}

    // The labels, the ini file and the child's output files all live in this per-test folder.
    testsupport::TempDir home_;
};

TEST_F(AddinPrintSettingXvfb, RefusesAFolderThenReportsTheChosenLabelAndItsNames) {
    const fs::path labels = home_ / "Files/UserLabels";
    WriteNamesLabel(labels / "货架.qzf", "[ \"名称\", \"价格\" ]\n");
    // The folder Sub appears in the tree beside 货架.qzf, and the saved label lies inside it.
    WriteNamesLabel(labels / "Sub/内.qzf", "[]");
    const fs::path settings = home_ / "ZVKLocalAddin.ini";
    addin::WriteAddinSetting(settings, addin::kLabelPathKey, korvex::PathToWide(labels / "Sub/内.qzf"));

    testsupport::SpawnOptions options;
    // Leak reports are turned off for the child, so that its exit status reflects only the
    // dialog's outcome.
    options.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    // Standard output carries the result parsed at the end; standard error is read only to explain
    // failures.
    options.stdoutFile = home_ / "out";
    options.stderrFile = home_ / "err";
    std::string error;
    // The program takes two arguments: the settings file, then the label folder.
    auto run = testsupport::ChildProcess::Spawn({ZVK_PROGRAM, settings.string(), labels.string()}, options, &error);
    ASSERT_TRUE(run) << error;
    // An empty id means no window with this title appeared, and the child's error output is shown.
    const std::string dialog = WaitForWindow(*run, "打印设置");
    ASSERT_FALSE(dialog.empty()) << testsupport::ReadFile(home_ / "err");
    Activate(dialog);
    Capture("addin-settings-open.png");

    // OK with the root selected.
    Do({"key", "Return"});
    // The root is no label, so OK raises a message box titled 提示 and leaves the dialog open.
    const std::string box = WaitForWindow(*run, "提示");
    ASSERT_FALSE(box.empty()) << "no message for OK on the root";
    Activate(box);
    Capture("addin-settings-select-leaf.png");
    Do({"key", "Return"});
    ASSERT_TRUE(testsupport::WaitForWindowGone(box));

    // Sub, then 货架; Tab to "生成Excel模板", tick it, OK.
    Activate(dialog);
    // The screen is taken before the keys so that WaitForScreenChange has something to compare
    // against.
    const auto before = session_->Screen();
    Do({"key", "Down", "Down"});
    Do({"key", "Tab", "Tab", "space"});
    EXPECT_TRUE(testsupport::WaitForScreenChange(*session_, before, "the label and the box ticked"));
    Capture("addin-settings-chosen.png");
    Do({"key", "Return"});

    // An empty optional means the child did not end within kPatience.
    const std::optional<int> status = run->Wait(testsupport::kPatience);
    ASSERT_TRUE(status && WIFEXITED(*status)) << testsupport::ReadFile(home_ / "err");
    // OK ends the program with status 0; Cancel, below, ends it with 1.
    EXPECT_EQ(WEXITSTATUS(*status), 0) << testsupport::ReadFile(home_ / "err");
    addin::PrintSettingResult result;
    ASSERT_TRUE(addin::ParsePrintSettingResult(testsupport::ReadFile(home_ / "out"), result));
    EXPECT_EQ(result.path, korvex::PathToWide(labels / "货架.qzf"));
    EXPECT_TRUE(result.templateFlag);
    EXPECT_EQ(result.names, (std::vector<std::wstring>{L"名称", L"价格"}));
    // OK also writes the chosen label back into the ini file, so the next run starts with it
    // saved.
    EXPECT_EQ(addin::ReadAddinSetting(settings, addin::kLabelPathKey), result.path);
}

// Neither the settings file nor the label folder exists, and the dialog still opens; Escape
// cancels it.
TEST_F(AddinPrintSettingXvfb, CancelReportsNothing) {
    testsupport::SpawnOptions options;
    options.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    options.stdoutFile = home_ / "out";
    std::string error;
    auto run = testsupport::ChildProcess::Spawn(
        {ZVK_PROGRAM, (home_ / "ZVKLocalAddin.ini").string(), (home_ / "missing").string()}, options, &error);
    ASSERT_TRUE(run) << error;
    const std::string dialog = WaitForWindow(*run, "打印设置");
    ASSERT_FALSE(dialog.empty());
    Activate(dialog);
    Do({"key", "Escape"});
    const std::optional<int> status = run->Wait(testsupport::kPatience);
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    // Cancel writes nothing at all to standard output.
    EXPECT_EQ(testsupport::ReadFile(home_ / "out"), "");
}

} // namespace
