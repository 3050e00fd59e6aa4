#pragma once
// A throwaway office for tests of the add-in: a folder with HOME (the office profile), the
// data root, the temporary folder and a prefix laid out as an installation, holding the
// installed zvklocal-uninst (bin/) and extension package (share/zvklocal/) taken from the
// build's test installation; runs of the office's programs in it; a headless office
// listening on a named pipe. The office's extension manager refuses to work for root, so under root
// everything of the office's runs as the unprivileged user nobody, in a folder handed
// over to it. Whatever the office's programs read is copied into that folder and they run
// there, so they need nothing from the build tree, which may lie where nobody cannot
// enter (a private home, a folder made by mktemp).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"

namespace addintest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline void WriteFile(const fs::path& path, const std::string& text,
                      fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

class OfficeRig {
public:
    static constexpr uid_t kNobody = 65534;

    // The programs the rig needs that are missing; empty when all are there.
    static std::string Missing() {
        for (const char* program : {"/usr/bin/unopkg", ZVK_SOFFICE_BIN, "/usr/bin/python3", "/usr/bin/setpriv"})
            if (!fs::exists(program)) return program;
        return {};
    }

    OfficeRig() {
        for (const fs::path& folder : {bin, helpers, share, dir / "home", dir / "data", dir / "tmp"})
            fs::create_directories(folder);
        Install("bin/zvklocal-uninst");
        Install("share/zvklocal/ZVKLocalAddin.oxt");
        // A copy the unprivileged user can read wherever the source tree lies.
        fs::copy_file(ZVK_DRIVER, dir / "drive_addin.py");
        // The tests' font configuration, which lies in the source tree.
        if (const char* fonts = std::getenv("FONTCONFIG_FILE"); fonts != nullptr && fs::is_regular_file(fonts)) {
            fs::copy_file(fonts, dir / "fonts.conf");
            extraEnvironment["FONTCONFIG_FILE"] = (dir / "fonts.conf").string();
        }
    }

    // Copies a file of the test installation into the rig's prefix, at the same place.
    void Install(const std::string& relative) {
        fs::copy_file(fs::path(ZVK_TEST_PREFIX) / relative, prefix / relative, fs::copy_options::overwrite_existing);
    }
    ~OfficeRig() {
        if (office) office->Stop();
    }

    // Under root, the argument vector run as nobody.
    static std::vector<std::string> Unprivileged(std::vector<std::string> argv) {
        if (::geteuid() != 0) return argv;
        const std::string id = std::to_string(kNobody);
        argv.insert(argv.begin(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
        return argv;
    }

    // Under root, hands the whole folder to nobody; call after adding files.
    void HandOver() {
        if (::geteuid() != 0) return;
        EXPECT_EQ(::lchown(dir.path().c_str(), kNobody, kNobody), 0);
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            EXPECT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    }

    std::map<std::string, std::optional<std::string>> Environment() const {
        std::map<std::string, std::optional<std::string>> environment = {{"HOME", (dir / "home").string()},
                                                                         {"ZVKLOCAL_HOME", (dir / "data").string()},
                                                                         {"TMPDIR", (dir / "tmp").string()},
                                                                         {"PATH", "/usr/bin:/bin"}};
        for (const auto& [name, value] : extraEnvironment) environment[name] = value;
        return environment;
    }

    // Runs to its end in the rig's folder; exitCode -1 when it did not end by itself within
    // three minutes.
    testsupport::ProgramRun Run(const std::vector<std::string>& argv) {
        return testsupport::RunProgram(Unprivileged(argv), 3min, Environment(), dir.path());
    }

    // Whether unopkg lists the add-in's extension.
    bool Listed() {
        const testsupport::ProgramRun list = Run({"unopkg", "list"});
        EXPECT_EQ(list.exitCode, 0) << list.error;
        return list.output.find("ZVKLocalAddin.Connect") != std::string::npos;
    }

    // The office listening on the pipe. On a new profile the office ends once by itself to
    // start again (its launcher's job), so it is started up to three times.
    bool StartOffice() {
        HandOver();
        const uid_t uid = ::geteuid() == 0 ? kNobody : ::geteuid();
        const std::string socket = "OSL_PIPE_" + std::to_string(uid) + "_" + pipe;
        testsupport::SpawnOptions options;
        options.environment = Environment();
        options.workingDir = dir.path();
        options.stdoutFile = dir / "office.out";
        options.stderrFile = dir / "office.log";
        for (int attempt = 0; attempt < 3; ++attempt) {
            office = testsupport::ChildProcess::Spawn(
                Unprivileged({ZVK_SOFFICE_BIN, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
                              "--nolockcheck",
                              "-env:UserInstallation=file://" + (dir / "home/.config/libreoffice/4").string(),
                              "--accept=pipe,name=" + pipe + ";urp;"}),
                options, &officeError);
            if (!office) return false;
            for (int i = 0; i < 1200 && office->Running(); ++i) {
                if (fs::exists(fs::path("/tmp") / socket) || fs::exists(dir / "tmp" / socket)) return true;
                std::this_thread::sleep_for(50ms);
            }
            office->Stop();
        }
        return false;
    }

    // Runs the python driver (testing/drive_addin.py) against the office with a scenario,
    // then waits for the office it ends.
    testsupport::ProgramRun Drive(const std::string& scenario) {
        const testsupport::ProgramRun result = Run({"/usr/bin/python3", (dir / "drive_addin.py").string(), pipe,
                                                   (bin / "calls").string(), (dir / "result.json").string(), scenario});
        if (office) {
            office->Wait(10s);
            office->Stop();
        }
        return result;
    }

    // Whether the office's user can read (and, for a program, run) the file.
    bool Reachable(const fs::path& path) {
        return Run({"test", "-r", path.string()}).exitCode == 0 && Run({"test", "-x", path.string()}).exitCode == 0;
    }

    std::string OfficeLog() const { return officeError + testsupport::ReadFile(dir / "office.log"); }

    // In the shared temporary folder, which nobody can enter whatever TMPDIR names.
    testsupport::TempDir dir{::geteuid() == 0 ? fs::path("/tmp") : fs::temp_directory_path()};
    fs::path prefix = dir / "prefix";
    fs::path bin = prefix / "bin";
    fs::path helpers = prefix / "lib/zvklocal";
    fs::path share = prefix / "share/zvklocal";
    std::string pipe = "zvkaddin-" + std::to_string(::getpid());
    std::map<std::string, std::string> extraEnvironment;
    std::optional<testsupport::ChildProcess> office;
    std::string officeError;
};

} // namespace addintest
