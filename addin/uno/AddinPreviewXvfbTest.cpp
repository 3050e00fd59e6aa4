// The whole hand-off as a user meets it: the installed add-in registered into a throwaway
// office by the installed zvklocal-uninst, 打印本页 dispatched over a filled spreadsheet,
// and the installed main program showing its print preview with the rows on a private X
// server and printing them to a file-like target. Closing the preview leaves no data file
// behind. The screenshots are kept.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "addin/core/AddinSettings.h"
#include "addin/uno/testing/OfficeRig.h"
#include "base/FileUtil.h"
#include "testsupport/Oracle.h"
#include "testsupport/gui/ChildProcess.h"
#include "testsupport/gui/Driver.h"
#include "testsupport/gui/Wait.h"
#include "testsupport/gui/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class AddinPreviewXvfb : public testsupport::ProgramXvfbTest {
protected:
    AddinPreviewXvfb() : ProgramXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        if (const std::string missing = addintest::OfficeRig::Missing(); !missing.empty())
            ZVK_ORACLE_MISSING(missing + " is not installed");
        ProgramXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        rig_ = std::make_unique<addintest::OfficeRig>();
        rig_->Install("bin/zvklocal");
    }

    fs::path MainProgram() const { return rig_->bin / "zvklocal"; }

    // The main program started for this test: its command line names the rig's folder.
    pid_t MainProgramPid() const {
        const std::string folder = rig_->dir.path().string();
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code error;
            if (fs::read_symlink(entry.path() / "exe", error) != fs::canonical(MainProgram())) continue;
            if (testsupport::ReadFile(entry.path() / "cmdline").find(folder) != std::string::npos)
                return std::stoi(name);
        }
        return -1;
    }

    // A visible window of the main program with exactly this title.
    std::string WaitForWindow(const std::string& title) {
        std::string found;
        testsupport::WaitUntil("the window \"" + title + "\"", [&] {
            const pid_t pid = MainProgramPid();
            return pid > 0 && !(found = testsupport::FindWindow(pid, title)).empty();
        });
        return found;
    }

    std::vector<fs::path> DataFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(rig_->dir / "tmp"))
            if (entry.path().filename().string().starts_with("QZF")) files.push_back(entry.path());
        return files;
    }

    std::unique_ptr<addintest::OfficeRig> rig_;
};

TEST_F(AddinPreviewXvfb, PrintPageOpensTheMainProgramsPreviewWithTheRows) {
    const fs::path dir = rig_->dir.path();
    rig_->extraEnvironment = {{"ZVKLOCAL_NO_WELCOME", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"},
                              // No print scheduler is reachable.
                              {"CUPS_SERVER", (dir / "no-cups.sock").string()},
                              // The session's own folders are not the unprivileged user's.
                              {"XDG_CONFIG_HOME", (dir / "home/.config").string()},
                              {"XDG_CACHE_HOME", (dir / "home/.cache").string()}};
    // The target: a file standing in for a USB printer, chosen in the main program's settings.
    const fs::path printer = dir / "printer.prn";
    addintest::WriteFile(printer, "");
    addintest::WriteFile(
        dir / "data/zvklocal.ini",
        "[DEFAULT]\nPrintPort=USB001\nPrintPortType=USB\nPrintInterval=0\n[USB001]\nPath=" + printer.string() + "\n");
    rig_->HandOver();
    ASSERT_TRUE(rig_->Reachable(MainProgram())) << "the office's user cannot run " << MainProgram();
    const testsupport::ProgramRun install = rig_->Run({(rig_->bin / "zvklocal-uninst").string(), "/Install"});
    ASSERT_EQ(install.exitCode, 0) << install.error;

    const fs::path label = dir / "data/Files/UserLabels/sample.qzf";
    fs::create_directories(label.parent_path());
    fs::copy_file(ZVK_SAMPLE_LABEL, label);
    addin::WriteAddinSetting(dir / "data/ZVKLocalAddin.ini", addin::kLabelPathKey, korvex::PathToWide(label));

    ASSERT_TRUE(rig_->StartOffice()) << rig_->OfficeLog();
    const testsupport::ProgramRun drive = rig_->Drive("page");
    ASSERT_EQ(drive.exitCode, 0) << drive.error << "\noffice:\n" << rig_->OfficeLog();

    const std::string preview = WaitForWindow("打印预览");
    if (!preview.empty()) {
        EXPECT_TRUE(testsupport::WaitForDrawn(*session_, preview));
    }
    Capture("addin-print-page-preview.png");
    ASSERT_FALSE(preview.empty()) << "no preview window\noffice:\n" << rig_->OfficeLog();
    // The main program has taken the data and deleted its file.
    EXPECT_TRUE(DataFiles().empty());

    // 打印 (the preview's own button, from the dialog's corner): the rows reach the target as
    // labels with the stored Code 128 symbol. Each label is written from the file's start,
    // as to a device, so the file holds the last.
    Do({"windowactivate", "--sync", preview});
    Do({"mousemove", "--window", preview, "205", "93", "click", "1"});
    const auto printed = [&] {
        const std::string commands = testsupport::ReadFile(printer);
        return commands.find("ZVK-0042") != std::string::npos && commands.find("^XZ") != std::string::npos;
    };
    EXPECT_TRUE(testsupport::WaitUntil("the labels printed", printed)) << testsupport::ReadFile(printer);
    Capture("addin-print-page-printed.png");

    Do({"windowactivate", "--sync", preview});
    Do({"key", "Escape"});
    // Closing the preview ends the program.
    EXPECT_TRUE(testsupport::WaitUntil("the main program's end", [&] { return MainProgramPid() < 0; }));
}

} // namespace
