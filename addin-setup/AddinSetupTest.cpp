/*
 * Tests the registration program in two ways: direct calls to command parsing and SetIniValue, and
 * runs of the built program as a separate process. The SetupProgram fixture copies the program
 * into a private prefix beside a main program and an extension file. It puts a fake unopkg script
 * first on PATH and points ZVKLOCAL_HOME into the temporary folder, so the program's settings file
 * and the manager's recorded arguments can be read back after each run. When the tests run as
 * root, the program is started inside a user namespace, where it runs as uid 1000 and does not
 * refuse as it does for root.
 */
#include "addin-setup/AddinSetup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>

#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using addinsetup::SetupCommand;

// A missing file reads as an empty string. The tests rely on this: "" for manager-args means the
// manager was never run, and "" for the settings file means nothing was recorded.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text,
               fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

TEST(AddinSetup, FirstArgumentInAnyCase) {
    EXPECT_EQ(addinsetup::ParseSetupCommand("/Install"), SetupCommand::Install);
    EXPECT_EQ(addinsetup::ParseSetupCommand("/iNSTALL"), SetupCommand::Install);
    EXPECT_EQ(addinsetup::ParseSetupCommand("/uninstall"), SetupCommand::Uninstall);
    for (const char* other : {"", "Install", "/Install ", "/Installer", "-install"})
        EXPECT_EQ(addinsetup::ParseSetupCommand(other), SetupCommand::Unknown) << other;
}

TEST(AddinSetup, SetsOneValueAndKeepsTheRest) {
    struct Case {
        const char* before;
        const char* after;
    };
    // In the fourth case the ZVKAddinLocal section ends at "[Last]". The blank line before that
    // header is stepped over, so ProgramPath lands right after LabelPath and the blank line stays
    // where it was.
    const Case cases[] = {
        {"", "[ZVKAddinLocal]\nProgramPath=/p\n"},
        {"[ZVKAddinLocal]\nLabelPath=/l/a.qzf\n", "[ZVKAddinLocal]\nLabelPath=/l/a.qzf\nProgramPath=/p\n"},
        {"[zvkaddinlocal]\nprogrampath = /old\nLabelPath=/l\n", "[zvkaddinlocal]\nProgramPath=/p\nLabelPath=/l\n"},
        {"[Other]\nProgramPath=/x\n\n[ZVKAddinLocal]\nLabelPath=/l\n\n[Last]\nk=v\n",
         "[Other]\nProgramPath=/x\n\n[ZVKAddinLocal]\nLabelPath=/l\nProgramPath=/p\n\n[Last]\nk=v\n"},
        {"[Other]\nk=v", "[Other]\nk=v\n[ZVKAddinLocal]\nProgramPath=/p\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addinsetup::SetIniValue(c.before, "ZVKAddinLocal", "ProgramPath", "/p"), c.after) << c.before;
}

// The program installed by hand into a prefix of its own: itself and a main program in
// bin/, the extension in share/zvklocal/; a fake extension manager on PATH that records its
// arguments, and a private data root.
class SetupProgram : public ::testing::Test {
protected:
    SetupProgram() {
        fs::create_directories(prefix / "bin");
        // The program is copied rather than linked so that it looks for the extension and main
        // program relative to the prefix.
        fs::copy_file(ZVK_UNINST, program);
        // The extension only has to be a regular file; main checks nothing else about it.
        WriteFile(extension, "PK");
        WriteFile(mainProgram, "#!/bin/sh\n", fs::perms::owner_all);
        FakeManager(0, "");
    }

    void FakeManager(int status, const std::string& error) {
        // "$@" is echoed as one line joined by spaces, so each manager call shows up in
        // manager-args as, for example, "add --force --suppress-license <oxt>\n". Calls accumulate
        // across a run, and a nonempty error string goes to stderr.
        WriteFile(dir / "path/unopkg",
                  "#!/bin/sh\necho \"$@\" >> \"" + (dir / "manager-args").string() + "\"\n" +
                      (error.empty() ? "" : "echo '" + error + "' >&2\n") + "exit " + std::to_string(status) + "\n",
                  fs::perms::owner_all);
    }

    // Runs the program as a desktop user would: under root (as the tests may run), in a user
    // namespace of its own where it is an ordinary user who still owns the test's files.
    testsupport::RunResult Run(std::vector<std::string> args, const std::string& argv0 = "") {
        // argv0 lets a test start the program under another path, such as a symlink, to show that
        // the program does not locate its files from the path it was started by.
        args.insert(args.begin(), argv0.empty() ? program.string() : argv0);
        // PATH puts the fake manager ahead of any real one. ZVKLOCAL_HOME makes AddinSettingsFile
        // resolve to dir/home/ZVKLocalAddin.ini, which is the fixture's settings path.
        return RunAs(::geteuid() == 0 ? UserNamespace({"--map-user=1000", "--map-group=1000"}) : Argv{}, args,
                     {{"PATH", (dir / "path").string() + ":/usr/bin:/bin"}, {"ZVKLOCAL_HOME", (dir / "home").string()}});
    }

    using Argv = std::vector<std::string>;
    static Argv UserNamespace(const Argv& mapping) {
        // Builds the "unshare --user <mapping> --" prefix that the program's own argv is appended
        // to.
        Argv argv{"unshare", "--user"};
        argv.insert(argv.end(), mapping.begin(), mapping.end());
        argv.push_back("--");
        return argv;
    }
    // Whether this system lets the test make a user namespace with that mapping.
    static bool CanUse(const Argv& prefix) {
        // An empty prefix means the program runs directly, which needs no support from the system.
        if (prefix.empty()) return true;
        Argv probe = prefix;
        // Running "true" under the prefix shows whether this system allows that namespace mapping.
        probe.push_back("true");
        return testsupport::RunProgram(probe).Succeeded();
    }
    static testsupport::RunResult RunAs(const Argv& prefix, Argv args, std::map<std::string, std::string> environment) {
        args.insert(args.begin(), prefix.begin(), prefix.end());
        testsupport::RunOptions options;
        options.environment = std::move(environment);
        return testsupport::RunProgram(args, options);
    }
    void SetUp() override {
        // Only a root run needs the namespace; without one the program would just print its
        // refusal, so these tests could not check anything else.
        if (::geteuid() == 0 && !CanUse(UserNamespace({"--map-user=1000", "--map-group=1000"})))
            ZVK_ORACLE_MISSING("no user namespace here to run the program as an ordinary user");
    }

    // The content expected of a settings file that did not exist before: both keys, in the order
    // RecordPrograms sets them.
    std::string Recorded(const fs::path& main, const fs::path& settingsProgram) const {
        return "[ZVKAddinLocal]\nProgramPath=" + main.string() + "\nSettingsProgramPath=" + settingsProgram.string() +
               "\n";
    }

    testsupport::TempDir dir;
    fs::path prefix = dir / "prefix";
    fs::path program = prefix / "bin/zvklocal-uninst";
    fs::path mainProgram = prefix / "bin/zvklocal";
    fs::path extension = prefix / "share/zvklocal/ZVKLocalAddin.oxt";
    fs::path settings = dir / "home/ZVKLocalAddin.ini";
};

// Table driven: each case sets up the manager's exit status, whether the extension exists and the
// main program's state, then checks the exit status, stdout, the manager's arguments and the
// settings file.
TEST_F(SetupProgram, ExitStatusOutputAndWhatTheManagerIsAsked) {
    enum class Main { Program, Missing, NotRunnable };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int managerStatus;
        bool extensionPresent;
        int exitStatus;
        std::string out;
        std::string managerArgs;
        bool recorded;
        bool settingsBlocked = false; // the data root is a file
        Main main = Main::Program;
    };
    const std::string oxt = extension.string();
    // "install" passes an extra argument to show that only the first is read. "install fails"
    // records nothing because RecordPrograms runs only after the manager succeeds. In "settings
    // cannot be written" the failed write makes the program remove the extension again, so the
    // manager is called twice.
    const Case cases[] = {
        {"no argument", {}, 0, true, 0, addinsetup::RemovalInstructions(), "", false},
        {"unknown argument", {"/Repair"}, 0, true, 2, "", "", false},
        {"install",
         {"/install", "ignored"},
         0,
         true,
         0,
         "DllRegisterServer success.\n",
         "add --force --suppress-license " + oxt + "\n",
         true},
        {"uninstall",
         {"/UNINSTALL"},
         0,
         true,
         0,
         "DllUnregisterServer success.\n",
         "remove ZVKLocalAddin.Connect\n",
         false},
        {"install fails",
         {"/Install"},
         3,
         true,
         1,
         "DllRegisterServer failture.\n",
         "add --force --suppress-license " + oxt + "\n",
         false},
        {"uninstall fails",
         {"/Uninstall"},
         1,
         true,
         1,
         "DllUnregisterServer failture.\n",
         "remove ZVKLocalAddin.Connect\n",
         false},
        {"extension missing", {"/Install"}, 0, false, 1, "dll not exist: " + oxt + "\n", "", false},
        {"extension missing, uninstall", {"/Uninstall"}, 0, false, 1, "dll not exist: " + oxt + "\n", "", false},
        {"settings cannot be written",
         {"/Install"},
         0,
         true,
         1,
         "DllRegisterServer failture.\n",
         "add --force --suppress-license " + oxt + "\nremove ZVKLocalAddin.Connect\n",
         false,
         true},
        // Nothing is registered or recorded for a main program that is not there.
        {"main program missing",
         {"/Install"},
         0,
         true,
         1,
         "program not exist: " + mainProgram.string() + "\n",
         "",
         false,
         false,
         Main::Missing},
        {"main program cannot run",
         {"/Install"},
         0,
         true,
         1,
         "program not exist: " + mainProgram.string() + "\n",
         "",
         false,
         false,
         Main::NotRunnable},
        // Taking the add-in away needs no main program.
        {"uninstall without main program",
         {"/Uninstall"},
         0,
         true,
         0,
         "DllUnregisterServer success.\n",
         "remove ZVKLocalAddin.Connect\n",
         false,
         false,
         Main::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by every case, so each case starts by clearing what the previous
        // run left behind.
        fs::remove(dir / "manager-args");
        fs::remove_all(dir / "home");
        // A file where the data root should be makes create_directories and then the settings
        // write fail.
        if (c.settingsBlocked) WriteFile(dir / "home", "not a folder");
        FakeManager(c.managerStatus, c.managerStatus != 0 ? "unopkg: it broke" : "");
        if (c.extensionPresent)
            WriteFile(extension, "PK");
        else
            fs::remove(extension);
        // Removing first and then writing again gives each case exactly the main program state it
        // asks for: executable, missing, or present without execute permission.
        fs::remove(mainProgram);
        if (c.main == Main::Program) WriteFile(mainProgram, "#!/bin/sh\n", fs::perms::owner_all);
        if (c.main == Main::NotRunnable) WriteFile(mainProgram, "#!/bin/sh\n");

        const testsupport::RunResult result = Run(c.args);
        ASSERT_TRUE(result.started) << result.error;
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.Describe();
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(ReadFile(dir / "manager-args"), c.managerArgs);
        // Exit status 2 is the usage path, which writes its text to stderr only.
        if (c.exitStatus == 2) {
            EXPECT_NE(result.err.find("usage: zvklocal-uninst /Install | /Uninstall"), std::string::npos);
        }
        if (c.managerStatus != 0) {
            EXPECT_NE(result.err.find("unopkg: it broke"), std::string::npos);
        }
        EXPECT_EQ(ReadFile(settings),
                  c.recorded ? Recorded(mainProgram, prefix / "lib/zvklocal/zvklocal-addin-settings") : "");
    }
}

// The symlink's folder has no share/zvklocal, so the run passes only if the program finds the
// extension and main program under the prefix of the file it really is.
TEST_F(SetupProgram, FindsItsFilesFromItsOwnFileNotFromItsName) {
    // Started through a link in another folder, with no prefix around it.
    fs::create_directories(dir / "elsewhere/bin");
    fs::create_symlink(program, dir / "elsewhere/bin/zvklocal-uninst");
    const testsupport::RunResult result = Run({"/Install"}, (dir / "elsewhere/bin/zvklocal-uninst").string());
    EXPECT_EQ(result.exitStatus, 0) << result.Describe();
    EXPECT_EQ(ReadFile(dir / "manager-args"), "add --force --suppress-license " + extension.string() + "\n");
    EXPECT_EQ(ReadFile(settings), Recorded(mainProgram, prefix / "lib/zvklocal/zvklocal-addin-settings"));
}

TEST_F(SetupProgram, KeepsTheOtherSettingsOfTheAddin) {
    // The existing LabelPath stays, ProgramPath is replaced in place, and SettingsProgramPath is
    // appended at the end of the section.
    WriteFile(settings, "[ZVKAddinLocal]\nLabelPath=/labels/a.qzf\nProgramPath=/old/zvklocal\n");
    const testsupport::RunResult result = Run({"/Install"});
    EXPECT_EQ(result.exitStatus, 0) << result.Describe();
    EXPECT_EQ(ReadFile(settings),
              "[ZVKAddinLocal]\nLabelPath=/labels/a.qzf\nProgramPath=" + mainProgram.string() +
                  "\nSettingsProgramPath=" + (prefix / "lib/zvklocal/zvklocal-addin-settings").string() + "\n");
}

TEST_F(SetupProgram, MissingManagerIsAFailure) {
    fs::remove(dir / "path/unopkg");
    // Here PATH holds only the emptied folder, so posix_spawnp finds no unopkg, the program prints
    // its "cannot run unopkg" error and never reaches RecordPrograms.
    const testsupport::RunResult result =
        RunAs(::geteuid() == 0 ? UserNamespace({"--map-user=1000", "--map-group=1000"}) : Argv{},
              {program.string(), "/Install"}, {{"PATH", (dir / "path").string()}, {"ZVKLOCAL_HOME", (dir / "home").string()}});
    EXPECT_EQ(result.exitStatus, 1) << result.Describe();
    EXPECT_EQ(result.out, "DllRegisterServer failture.\n");
    EXPECT_NE(result.err.find("cannot run unopkg"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(settings));
}

// Run as root (through sudo, say), /Install and /Uninstall say that the add-in is added per
// user and change nothing: no extension manager, no settings file.
TEST_F(SetupProgram, AsRootItSaysToRunAsTheUserAndTouchesNothing) {
    // When the test is already root nothing wraps the program. Otherwise "--map-root-user" makes
    // geteuid return 0 inside the namespace.
    const Argv asRoot = ::geteuid() == 0 ? Argv{} : UserNamespace({"--map-root-user"});
    if (!CanUse(asRoot)) ZVK_ORACLE_MISSING("no user namespace here to run the program as root");
    WriteFile(settings, "[ZVKAddinLocal]\nLabelPath=/l/a.qzf\n");
    for (const char* command : {"/Install", "/uninstall"}) {
        SCOPED_TRACE(command);
        const testsupport::RunResult result =
            RunAs(asRoot, {program.string(), command},
                  {{"PATH", (dir / "path").string() + ":/usr/bin:/bin"}, {"ZVKLOCAL_HOME", (dir / "home").string()}});
        ASSERT_TRUE(result.started) << result.error;
        EXPECT_EQ(result.exitStatus, 1) << result.Describe();
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, addinsetup::RootRefusal());
        // Both the Chinese line and the English line of the refusal must appear.
        EXPECT_NE(result.err.find("按用户"), std::string::npos);
        EXPECT_NE(result.err.find("run this as the desktop user"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "manager-args"));
        // The earlier settings file must be left byte for byte as it was.
        EXPECT_EQ(ReadFile(settings), "[ZVKAddinLocal]\nLabelPath=/l/a.qzf\n");
    }
    // Without arguments it still says how the package is removed.
    const testsupport::RunResult help = RunAs(asRoot, {program.string()}, {});
    EXPECT_EQ(help.exitStatus, 0) << help.Describe();
    EXPECT_EQ(help.out, addinsetup::RemovalInstructions());
}

// The build's own program, where it was built: the extension the build made beside it and
// the programs the build made.
TEST_F(SetupProgram, FromTheBuildTreeItRecordsTheBuildsPrograms) {
    // Run from its build location, the program takes its paths from BuildTreeSetupPaths: the
    // extension beside it and the build's main and settings programs.
    const fs::path built = ZVK_UNINST;
    if (!fs::exists(built.parent_path() / "ZVKLocalAddin.oxt"))
        GTEST_SKIP() << "the build made no extension (no office SDK)";
    // Without either file the install would fail on a missing file, so the test is skipped rather
    // than failed.
    if (!fs::exists(ZVK_MAIN_PROGRAM)) GTEST_SKIP() << "the main program is not built";
    const testsupport::RunResult result = Run({"/Install"}, built.string());
    EXPECT_EQ(result.exitStatus, 0) << result.Describe();
    EXPECT_EQ(ReadFile(dir / "manager-args"),
              "add --force --suppress-license " + (built.parent_path() / "ZVKLocalAddin.oxt").string() + "\n");
    EXPECT_EQ(ReadFile(settings), Recorded(ZVK_MAIN_PROGRAM, ZVK_SETTINGS_PROGRAM));
}

} // namespace
