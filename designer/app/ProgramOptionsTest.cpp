// The program options in the settings file: per-key defaults, ranges, and writes read back
// by another reader.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "base/FileUtil.h"
#include "designer/app/ProgramOptions.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

// expected lists checkUpgrade, autoSave and autoSaveMinutes in field order, while the files give
// the keys in another order. So AutoSave=0, AutoSaveTime=7, CheckUpgrade=1 gives {1, 0, 7}. A file
// without the section, or without any readable key, still counts as found.
TEST(ProgramOptionsLoad, EachKeyFallsBackOrIsBroughtIntoRange) {
    const struct {
        const char* file; // nullptr: no settings file
        bool found;
        ProgramOptions expected;
    } cases[] = {
        {nullptr, false, {0, 1, 3}},
        {"[DEFAULT]\nAutoSave=0\nAutoSaveTime=7\nCheckUpgrade=1\n", true, {1, 0, 7}},
        {"[DEFAULT]\nAutoSave=abc\nAutoSaveTime=7x\nCheckUpgrade=\n", true, {0, 1, 3}},
        {"\x01\x02garbage\xff\n[DEFAULT\nAutoSaveTime==\n", true, {0, 1, 3}},
        {"[DEFAULT]\nAutoSave=0\nAutoSaveTime=0\nCheckUpgrade=0\n", true, {0, 0, 1}},
        {"[DEFAULT]\nAutoSave=99999\nAutoSaveTime=99999\nCheckUpgrade=-4\n", true, {1, 1, 10000}},
        {"[DEFAULT]\nAutoSaveTime=-99999999999999999999\n", true, {0, 1, 1}},
        {"[default]\nautosavetime= 42 \n", true, {0, 1, 42}},
        {"[Other]\nAutoSaveTime=9\n", true, {0, 1, 3}},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        const auto path = dir / "zvklocal.ini";
        if (c.file != nullptr) testsupport::WriteFile(path, c.file);
        // Starting at {5, 5, 5} shows that every field is overwritten, even when no file exists.
        ProgramOptions options{5, 5, 5};
        EXPECT_EQ(LoadOptions(korvex::PathToWide(path), options), c.found) << (c.file ? c.file : "(none)");
        EXPECT_EQ(options, c.expected) << (c.file ? c.file : "(none)") << " -> " << options.checkUpgrade << ","
                                       << options.autoSave << "," << options.autoSaveMinutes;
    }
}

TEST(ProgramOptionsSave, WrittenValuesAreReadBackByAnotherReaderAndByTheNextStart) {
    testsupport::TempDir dir;
    const auto path = dir / "zvklocal.ini";
    // The LPT1 section must survive the save unchanged.
    testsupport::WriteFile(path, "[DEFAULT]\nAutoSaveTime=3\n\n[LPT1]\nBaud=9600\n");
    ASSERT_TRUE(SaveOptions(korvex::PathToWide(path), {1, 0, 7}));
    // configparser with optionxform=str keeps the case of each key, so it reads the keys exactly
    // as written. The printed line is AutoSave, AutoSaveTime, CheckUpgrade, then Baud.
    const auto read = testsupport::RunProgram(
        {"python3", "-c",
         "import configparser,sys\nc=configparser.RawConfigParser()\nc.optionxform=str\nc.read(sys.argv[1])\n"
         "d=c['DEFAULT']\nprint(d['AutoSave'],d['AutoSaveTime'],d['CheckUpgrade'],c['LPT1']['Baud'])",
         path.string()});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    EXPECT_EQ(read.out, "0 7 1 9600\n");
    ProgramOptions options;
    ASSERT_TRUE(LoadOptions(korvex::PathToWide(path), options));
    EXPECT_EQ(options, (ProgramOptions{1, 0, 7}));
}

TEST(ProgramOptionsSave, AFileThatCannotBeWrittenIsReported) {
    // As root a read-only file can still be written, so a folder is put at the settings path
    // instead, which cannot be written as a file.
    if (geteuid() == 0) {
        // root writes read-only files; a folder in the way cannot be written by anyone.
        testsupport::TempDir dir;
        const auto path = dir / "zvklocal.ini";
        std::filesystem::create_directories(path);
        EXPECT_FALSE(SaveOptions(korvex::PathToWide(path), {0, 1, 7}));
        return;
    }
    testsupport::TempDir dir;
    const auto path = dir / "zvklocal.ini";
    testsupport::WriteFile(path, "[DEFAULT]\nAutoSaveTime=3\n");
    // Neither the file nor its folder is writable, so the file can be neither rewritten in place
    // nor replaced.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(SaveOptions(korvex::PathToWide(path), {0, 1, 7}));
    // Write permission on the folder comes back before the read-back.
    chmod(dir.path().c_str(), 0755);
    ProgramOptions options;
    LoadOptions(korvex::PathToWide(path), options);
    // Still the 3 written before, so the failed save changed nothing.
    EXPECT_EQ(options.autoSaveMinutes, 3);
}

} // namespace
} // namespace app
