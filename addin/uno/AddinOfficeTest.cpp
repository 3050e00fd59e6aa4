// The add-in in a real headless office: zvklocal-uninst installs the extension into a
// throwaway profile (HOME in a temporary folder), a python script dispatches each command
// URL over a spreadsheet it made, the stand-in main program records what it was given, and
// /Uninstall takes the extension away again. One office start for the whole run. The
// office's extension manager refuses to work for root, so under root everything of the
// office's runs as the unprivileged user nobody, in a folder handed over to it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "addin/core/AddinSettings.h"
#include "base/FileUtil.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void WriteFile(const fs::path& path, const std::string& text, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

std::string Read(const fs::path& path) { return testsupport::ReadFile(path); }

constexpr uid_t kNobody = 65534;

// Under root, the argument vector run as nobody.
std::vector<std::string> Unprivileged(std::vector<std::string> argv) {
    if (::geteuid() != 0) return argv;
    const std::string id = std::to_string(kNobody);
    argv.insert(argv.begin(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
    return argv;
}

// Under root, hands the folder and everything in it to nobody.
void HandOver(const fs::path& folder) {
    if (::geteuid() != 0) return;
    EXPECT_EQ(::lchown(folder.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
}

class AddinOffice : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"/usr/bin/unopkg", ZVK_SOFFICE_BIN, "/usr/bin/python3", "/usr/bin/setpriv"}) {
            if (!fs::exists(program)) GTEST_SKIP() << program << " is not installed";
        }
        fs::create_directories(bin);
        fs::create_directories(bin / "calls");
        fs::create_directories(dir / "tmp");
        fs::copy_file(ZVK_UNINST, bin / "zvklocal-uninst");
        fs::copy_file(ZVK_OXT, bin / "ZVKLocalAddin.oxt");
        // The main program: each call leaves its arguments, the data file's mode and bytes.
        WriteFile(bin / "zvklocal",
                  "#!/bin/sh\n"
                  "out=\"$(dirname \"$0\")/calls/$$\"\n"
                  "if [ $# -ge 3 ]; then stat -c %a \"$3\" > \"$out.mode\"; cat \"$3\" > \"$out.data\"; fi\n"
                  "printf '%s\\n' \"$@\" > \"$out.part\"\n"
                  "mv \"$out.part\" \"$out.args\"\n",
                  fs::perms::owner_all);
        // The settings dialog: OK with a label and two names for the header row.
        WriteFile(bin / "zvklocal-addin-settings",
                  "#!/bin/sh\nprintf '/labels/chosen.qzf\\0001\\000品名\\000数量\\000'\n", fs::perms::owner_all);
        fs::create_directories(dir / "home");
        fs::create_directories(dir / "data");
        HandOver(dir.path());
    }

    std::map<std::string, std::string> Environment() const {
        return {{"HOME", (dir / "home").string()},
                {"ZVKLOCAL_HOME", (dir / "data").string()},
                {"TMPDIR", (dir / "tmp").string()},
                {"PATH", "/usr/bin:/bin"}};
    }

    testsupport::RunResult Run(const std::vector<std::string>& argv) {
        testsupport::RunOptions options;
        options.environment = Environment();
        options.timeout = 3min;
        return testsupport::RunProgram(Unprivileged(argv), options);
    }

    bool Listed() {
        const testsupport::RunResult list = Run({"unopkg", "list"});
        EXPECT_TRUE(list.Succeeded()) << list.Describe();
        return list.out.find("ZVKLocalAddin.Connect") != std::string::npos;
    }

    // The office listening on the pipe. On a new profile the office ends once by itself to
    // start again (its launcher's job), so it is started up to three times.
    bool StartOffice(testsupport::BackgroundProgram& office, const std::string& pipe) {
        const uid_t uid = ::geteuid() == 0 ? kNobody : ::geteuid();
        const std::string socket = "OSL_PIPE_" + std::to_string(uid) + "_" + pipe;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!office.Start(Unprivileged({ZVK_SOFFICE_BIN, "--headless", "--invisible", "--nologo", "--norestore",
                                            "--nodefault", "--nolockcheck",
                                            "-env:UserInstallation=file://" + (dir / "home/.config/libreoffice/4").string(),
                                            "--accept=pipe,name=" + pipe + ";urp;"}),
                              dir / "office.log", Environment()))
                return false;
            for (int i = 0; i < 1200 && office.Running(); ++i) {
                if (fs::exists(fs::path("/tmp") / socket) || fs::exists(dir / "tmp" / socket)) return true;
                std::this_thread::sleep_for(50ms);
            }
            office.Stop();
        }
        return false;
    }

    testsupport::TempDir dir;
    fs::path bin = dir / "bin";
};

TEST_F(AddinOffice, InstalledCommandsPrintThroughTheMainProgramAndUninstallRemovesThem) {
    const testsupport::RunResult install = Run({(bin / "zvklocal-uninst").string(), "/Install"});
    ASSERT_EQ(install.exitStatus, 0) << install.Describe();
    EXPECT_EQ(install.out, "DllRegisterServer success.\n");
    ASSERT_TRUE(Listed());

    const fs::path label = dir / "data/Files/UserLabels/货架.qzf";
    WriteFile(label, "QZF");
    const fs::path settings = dir / "data/ZVKLocalAddin.ini";
    EXPECT_EQ(addin::ReadAddinSetting(settings, addin::kProgramPathKey), korvex::PathToWide(bin / "zvklocal"));
    addin::WriteAddinSetting(settings, addin::kLabelPathKey, korvex::PathToWide(label));

    const std::string pipe = "zvkaddin-" + std::to_string(::getpid());
    HandOver(dir.path());
    testsupport::BackgroundProgram office;
    ASSERT_TRUE(StartOffice(office, pipe)) << office.Error() << Read(dir / "office.log");
    testsupport::RunOptions options;
    options.environment = Environment();
    options.timeout = 3min;
    const testsupport::RunResult drive = testsupport::RunProgram(
        Unprivileged({"/usr/bin/python3", ZVK_DRIVER, pipe, (bin / "calls").string(), (dir / "result.json").string()}),
        options);
    for (int i = 0; i < 100 && office.Running(); ++i) std::this_thread::sleep_for(100ms);
    office.Stop();
    const std::string log = Read(dir / "office.log");
    ASSERT_TRUE(drive.Succeeded()) << drive.Describe() << "\noffice:\n" << log;

    const std::string result = Read(dir / "result.json");
    EXPECT_NE(result.find("\"counts\": [[\"PrintLine\", 0], [\"PrintLine\", 1], [\"PrintPage\", 2], [\"PrintLine\", 2], "
                          "[\"DesignLabel\", 3], [\"PrintConfig\", 3]]"),
              std::string::npos)
        << result;
    // The header row refused, then the names the settings dialog reported written as text.
    EXPECT_NE(log.find("zvklocal-addin: 不能打印表头！"), std::string::npos) << log;
    EXPECT_NE(log.find("zvklocal-addin: 单元格 B3 的值无法读取！"), std::string::npos) << log;
    EXPECT_NE(result.find("\"header\": [\"品名\", \"数量\", \"日期\", \"\"]"), std::string::npos) << result;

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

    const testsupport::RunResult uninstall = Run({(bin / "zvklocal-uninst").string(), "/Uninstall"});
    EXPECT_EQ(uninstall.exitStatus, 0) << uninstall.Describe();
    EXPECT_EQ(uninstall.out, "DllUnregisterServer success.\n");
    EXPECT_FALSE(Listed());
    // Removing what is not there fails, and says so.
    const testsupport::RunResult again = Run({(bin / "zvklocal-uninst").string(), "/Uninstall"});
    EXPECT_EQ(again.exitStatus, 1) << again.Describe();
    EXPECT_EQ(again.out, "DllUnregisterServer failture.\n");
}

} // namespace
