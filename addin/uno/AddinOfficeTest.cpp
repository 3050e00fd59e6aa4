// The add-in in a real headless office: the installed zvklocal-uninst refuses to install
// while the main program is missing, then installs the installed extension into a
// throwaway profile (HOME in a temporary folder); a python script dispatches each command
// URL over a spreadsheet it made, the stand-in main program records what it was given, and
// /Uninstall takes the extension away again. One office start for the whole run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "addin/core/AddinSettings.h"
#include "addin/uno/testing/OfficeRig.h"
#include "base/FileUtil.h"
#include "testsupport/Oracle.h"

namespace {

using addintest::WriteFile;
namespace fs = std::filesystem;

std::string Read(const fs::path& path) { return testsupport::ReadFile(path); }

class AddinOffice : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = addintest::OfficeRig::Missing(); !missing.empty())
            ZVK_ORACLE_MISSING(missing + " is not installed");
        rig = std::make_unique<addintest::OfficeRig>();
        fs::create_directories(rig->bin / "calls");
        // The settings dialog, among the helpers: OK with a label and two names for the
        // header row.
        WriteFile(rig->helpers / "zvklocal-addin-settings",
                  "#!/bin/sh\nsleep 0.3\nprintf '/labels/chosen.qzf\\0001\\000品名\\000数量\\000'\n",
                  fs::perms::owner_all);
        rig->HandOver();
    }

    std::unique_ptr<addintest::OfficeRig> rig;
};

TEST_F(AddinOffice, InstalledCommandsPrintThroughTheMainProgramAndUninstallRemovesThem) {
    const fs::path bin = rig->bin, dir = rig->dir.path();
    const fs::path settings = dir / "data/ZVKLocalAddin.ini";
    // Without the main program nothing is registered and nothing recorded.
    const testsupport::ProgramRun refused = rig->Run({(bin / "zvklocal-uninst").string(), "/Install"});
    EXPECT_EQ(refused.exitCode, 1) << refused.error;
    EXPECT_EQ(refused.output, "program not exist: " + (bin / "zvklocal").string() + "\n");
    EXPECT_FALSE(fs::exists(settings));
    EXPECT_FALSE(rig->Listed());

    // The main program: each call leaves its arguments, the data file's mode and bytes.
    WriteFile(bin / "zvklocal",
              "#!/bin/sh\n"
              "out=\"$(dirname \"$0\")/calls/$$\"\n"
              "if [ $# -ge 3 ]; then stat -c %a \"$3\" > \"$out.mode\"; cat \"$3\" > \"$out.data\"; fi\n"
              "printf '%s\\n' \"$@\" > \"$out.part\"\n"
              "mv \"$out.part\" \"$out.args\"\n",
              fs::perms::owner_all);
    rig->HandOver();
    const testsupport::ProgramRun install = rig->Run({(bin / "zvklocal-uninst").string(), "/Install"});
    ASSERT_EQ(install.exitCode, 0) << install.error;
    EXPECT_EQ(install.output, "DllRegisterServer success.\n");
    ASSERT_TRUE(rig->Listed());

    const fs::path label = dir / "data/Files/UserLabels/货架.qzf";
    WriteFile(label, "QZF");
    EXPECT_EQ(addin::ReadAddinSetting(settings, addin::kProgramPathKey), korvex::PathToWide(bin / "zvklocal"));
    EXPECT_EQ(addin::ReadAddinSetting(settings, addin::kSettingsProgramPathKey),
              korvex::PathToWide(rig->helpers / "zvklocal-addin-settings"));
    addin::WriteAddinSetting(settings, addin::kLabelPathKey, korvex::PathToWide(label));

    ASSERT_TRUE(rig->StartOffice()) << rig->OfficeLog();
    const testsupport::ProgramRun drive = rig->Drive("all");
    const std::string log = rig->OfficeLog();
    ASSERT_EQ(drive.exitCode, 0) << drive.error << "\noffice:\n" << log;

    const std::string result = Read(dir / "result.json");
    EXPECT_NE(
        result.find("\"counts\": [[\"PrintLine\", 0], [\"PrintLine\", 1], [\"PrintPage\", 2], [\"PrintLine\", 2], "
                    "[\"DesignLabel\", 3], [\"PrintConfig\", 3]]"),
        std::string::npos)
        << result;
    // The header row refused, then the names the settings dialog reported written as text.
    EXPECT_NE(log.find("zvklocal-addin: 不能打印表头！"), std::string::npos) << log;
    EXPECT_NE(log.find("zvklocal-addin: 单元格 B3 的值无法读取！"), std::string::npos) << log;
    EXPECT_NE(result.find("\"header\": [\"品名\", \"数量\", \"日期\", \"\"]"), std::string::npos) << result;
    // The menu and the toolbar as the office took them from the package.
    EXPECT_NE(result.find("\"menu\": [\"栎印通\", \"打印本行\", \"打印本页\", \"服务设置\", \"设计标签\"]"),
              std::string::npos)
        << result;
    EXPECT_NE(result.find("\"toolbar\": [\"打印本行\", \"打印本页\", \"打印设置\", \"设计标签\"]"), std::string::npos)
        << result;
    EXPECT_NE(result.find("\"images\": {\"PrintLine\": [true, true], \"PrintPage\": [true, true], "
                          "\"PrintConfig\": [true, true], \"DesignLabel\": [true, true]}"),
              std::string::npos)
        << result;

    // The calls in the order they were made (pids grow, but sort by the order of files' times).
    std::vector<fs::path> calls;
    for (const auto& entry : fs::directory_iterator(bin / "calls"))
        if (entry.path().extension() == ".args") calls.push_back(entry.path());
    std::sort(calls.begin(), calls.end(),
              [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) < fs::last_write_time(b); });
    ASSERT_EQ(calls.size(), 3u);
    const std::string tmp = (dir / "tmp").string();
    const std::vector<std::string> data = {
        "[\n   {\n      \"价格\" : \"\",\n      \"名称\" : \"A\",\n      \"日期\" : \"TRUE\"\n   }\n]\n",
        "[\n   {\n      \"价格\" : \"1.5\",\n      \"名称\" : \"x\",\n      \"日期\" : \"2024-03-07\"\n   },\n"
        "   {\n      \"价格\" : \"\",\n      \"名称\" : \"A\",\n      \"日期\" : \"TRUE\"\n   }\n]\n",
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string args = Read(calls[i]);
        EXPECT_TRUE(args.starts_with("preview\n" + label.string() + "\n" + tmp + "/QZF")) << args;
        EXPECT_TRUE(args.ends_with(".tmp\n")) << args;
        fs::path stem = calls[i];
        EXPECT_EQ(Read(stem.replace_extension(".mode")), "600\n");
        EXPECT_EQ(Read(stem.replace_extension(".data")), data[i]);
    }
    EXPECT_EQ(Read(calls[2]), "\n");

    const testsupport::ProgramRun uninstall = rig->Run({(bin / "zvklocal-uninst").string(), "/Uninstall"});
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.error;
    EXPECT_EQ(uninstall.output, "DllUnregisterServer success.\n");
    EXPECT_FALSE(rig->Listed());
    // Removing what is not there fails, and says so.
    const testsupport::ProgramRun again = rig->Run({(bin / "zvklocal-uninst").string(), "/Uninstall"});
    EXPECT_EQ(again.exitCode, 1) << again.error;
    EXPECT_EQ(again.output, "DllUnregisterServer failture.\n");
}

} // namespace
