#include "base/FileUtil.h"

#include "testsupport/HeldSave.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace korvex;
namespace fs = std::filesystem;
using testsupport::TempDir;
using testsupport::WriteFile;

TEST(CreateDirectoryChain, CreatesEachMissingLevel) {
    TempDir temp;
    const fs::path deep = temp / "a/b/c";
    EXPECT_TRUE(CreateDirectoryChain(PathToWide(deep).c_str()));
    EXPECT_TRUE(fs::is_directory(deep));
    // A trailing separator and an existing chain make no difference.
    EXPECT_TRUE(CreateDirectoryChain((PathToWide(temp / "a/b/d") + L"/").c_str()));
    EXPECT_TRUE(fs::is_directory(temp / "a/b/d"));
    EXPECT_TRUE(CreateDirectoryChain(PathToWide(deep).c_str()));
    // Roots and nothing count as existing.
    EXPECT_TRUE(CreateDirectoryChain(nullptr));
    EXPECT_TRUE(CreateDirectoryChain(L"/"));
    EXPECT_TRUE(CreateDirectoryChain(L""));
}

TEST(CreateDirectoryChain, ALevelThatIsAFileFails) {
    TempDir temp;
    WriteFile(temp / "file", "x");
    EXPECT_FALSE(CreateDirectoryChain(PathToWide(temp / "file/sub").c_str()));
    EXPECT_FALSE(CreateDirectoryChain(PathToWide(temp / "file").c_str()));
    EXPECT_FALSE(fs::exists(temp / "file/sub"));
}

TEST(CreateDirectoryChain, WideNamesReachTheDiskAsUtf8) {
    TempDir temp;
    EXPECT_TRUE(CreateDirectoryChain((PathToWide(temp.path()) + L"/\u6807\u7B7E/x").c_str()));
    EXPECT_TRUE(fs::is_directory(temp.path() / "\xE6\xA0\x87\xE7\xAD\xBE" / "x"));
}

TEST(DeleteTree, DeletesFilesFoldersAndDotFolders) {
    TempDir temp;
    const fs::path root = temp / "tree";
    fs::create_directories(root / ".hidden/inner");
    fs::create_directories(root / "sub");
    WriteFile(root / ".hidden/inner/f", "1");
    WriteFile(root / "sub/g", "2");
    WriteFile(root / "h", "3");
    EXPECT_TRUE(DeleteTree(PathToWide(root).c_str()));
    EXPECT_FALSE(fs::exists(root));

    WriteFile(temp / "single", "x");
    EXPECT_TRUE(DeleteTree(PathToWide(temp / "single").c_str()));
    EXPECT_FALSE(fs::exists(temp / "single"));
    EXPECT_FALSE(DeleteTree(PathToWide(temp / "missing").c_str()));
    EXPECT_FALSE(DeleteTree(nullptr));
}

TEST(DeleteTree, NeverFollowsASymbolicLinkOutOfTheTree) {
    TempDir temp;
    const fs::path outside = temp / "outside";
    fs::create_directories(outside / "keep");
    WriteFile(outside / "keep/precious", "data");
    WriteFile(outside / "file", "data");
    const fs::path root = temp / "tree";
    fs::create_directories(root / "sub");
    fs::create_directory_symlink(outside, root / "sub/link-to-dir");
    fs::create_symlink(outside / "file", root / "link-to-file");

    EXPECT_TRUE(DeleteTree(PathToWide(root).c_str()));
    EXPECT_FALSE(fs::exists(root));
    EXPECT_EQ(testsupport::ReadFile(outside / "keep/precious"), "data");
    EXPECT_EQ(testsupport::ReadFile(outside / "file"), "data");

    // A link given as the root is removed itself.
    fs::create_directory_symlink(outside, temp / "root-link");
    EXPECT_TRUE(DeleteTree(PathToWide(temp / "root-link").c_str()));
    EXPECT_FALSE(fs::is_symlink(temp / "root-link"));
    EXPECT_TRUE(fs::exists(outside / "keep/precious"));
}

TEST(DeleteTree, StopsAtTheFirstFailure) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    TempDir temp;
    fs::create_directories(temp / "tree/locked");
    WriteFile(temp / "tree/locked/f", "x");
    chmod((temp / "tree/locked").c_str(), 0500);
    EXPECT_FALSE(DeleteTree(PathToWide(temp / "tree").c_str()));
    EXPECT_TRUE(fs::exists(temp / "tree/locked/f"));
    chmod((temp / "tree/locked").c_str(), 0700);
}

TEST(FileUtil, SafeFileNames) {
    for (const wchar_t* good : {L"label", L"\u6807\u7B7E 1.qzf", L"a..b"}) EXPECT_TRUE(IsSafeFileName(good)) << good;
    for (const wchar_t* bad : {L"", L".", L"..", L"a/b", L"a\\b", L"a\nb"}) EXPECT_FALSE(IsSafeFileName(bad)) << bad;
}

TEST(FileUtil, WriteFileAtomicallyReplacesTheTarget) {
    TempDir temp;
    const fs::path target = temp / "out.bin";
    WriteFile(target, "old contents");
    ASSERT_TRUE(WriteFileAtomically(target, "new", 3));
    EXPECT_EQ(testsupport::ReadFile(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(WriteFileAtomically(temp / "missing/out.bin", "x", 1));
}

namespace {

size_t CountEntries(const fs::path& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Repeats a character given as UTF-8.
std::string Repeat(const char* utf8, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += utf8;
    return text;
}

} // namespace

// The temporary file is named on its own, so a target whose name is at the 255-byte
// limit of a file name can be written and replaced.
TEST(FileUtil, WriteFileAtomicallyTakesNamesUpToTheLimit) {
    const std::string names[] = {
        Repeat("\xE6\xA0\x87", 85),          // 85 Chinese characters: 255 bytes
        Repeat("\xE6\xA0\x87", 83) + ".qzf", // 253 bytes
        std::string(255, 'a'),
    };
    for (const std::string& name : names) {
        TempDir temp;
        const fs::path target = temp / name;
        ASSERT_TRUE(WriteFileAtomically(target, "first", 5)) << name.size();
        ASSERT_TRUE(WriteFileAtomically(target, "second", 6)) << name.size();
        EXPECT_EQ(testsupport::ReadFile(target), "second") << name.size();
        EXPECT_EQ(CountEntries(temp.path()), 1u) << name.size();
    }
}

// A save that fails after its temporary file was made leaves the old file as it was and
// removes the temporary file.
TEST(FileUtil, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempDir temp;
    const fs::path file = temp / "settings.ini";
    WriteFile(file, "old contents");
    fs::create_directories(temp / "folder/inside");
    const std::string big(4096, 'x');

    // The rename fails: the target is a folder.
    EXPECT_FALSE(WriteFileAtomically(temp / "folder", "x", 1));
    EXPECT_TRUE(fs::is_directory(temp / "folder/inside"));

    // The write fails: the process may not write files of this size.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteFileAtomically(file, big.data(), big.size());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);

    EXPECT_EQ(testsupport::ReadFile(file), "old contents");
    EXPECT_EQ(CountEntries(temp.path()), 2u);
}

namespace {

// Sets a file's (or a link's own) last write to seconds before now.
void WrittenAgo(const fs::path& path, int seconds) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec then{now.tv_sec - seconds, now.tv_nsec};
    const timespec times[2] = {then, then};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

} // namespace

// A save killed between writing and renaming leaves its temporary file; the next save into
// that folder removes such files when they were last written before this program started,
// and nothing else: not a save under way (written since), not another program's files.
TEST(FileUtil, SavesRemoveTemporariesThatKilledSavesLeftBeforeTheProgramStarted) {
    const int kHourAgo = 3600;
    struct Entry {
        const char* name;
        int writtenAgo; // seconds; 0 is now, after this program started
        bool removed;
    };
    const Entry entries[] = {
        {".zvk-a1B2c3", kHourAgo, true},
        {".zvk-ZZZZZZ", kHourAgo, true},
        {".zvk-a1B2c4", 0, false},       // a save of a process started after this one
        {".zvk-a1B2c", kHourAgo, false}, // names mkstemp does not make
        {".zvk-a1B2c3d", kHourAgo, false},
        {".zvk-a1_2c3", kHourAgo, false},
        {".zvk-a1.2c3", kHourAgo, false},
        {"zvk-a1B2c3", kHourAgo, false},
        {".zvx-a1B2c3", kHourAgo, false},
        {"label.qzf", kHourAgo, false},
    };
    TempDir temp;
    for (const Entry& e : entries) {
        WriteFile(temp / e.name, "leftover");
        WrittenAgo(temp / e.name, e.writtenAgo);
    }
    // Not regular files, or not this user's: kept whatever their age.
    WriteFile(temp / "target", "kept");
    fs::create_symlink(temp / "target", temp / ".zvk-Link01");
    WrittenAgo(temp / ".zvk-Link01", kHourAgo);
    fs::create_directory(temp / ".zvk-Fold01");
    WrittenAgo(temp / ".zvk-Fold01", kHourAgo);
    const bool root = geteuid() == 0;
    if (root) {
        WriteFile(temp / ".zvk-Other1", "another user's");
        ASSERT_EQ(chown((temp / ".zvk-Other1").c_str(), 65534, 65534), 0);
        WrittenAgo(temp / ".zvk-Other1", kHourAgo);
    }

    ASSERT_TRUE(WriteFileAtomically(temp / "label.qzf", "saved", 5));

    // What is left: the entries not removed, the other kinds, the saved label, and no
    // temporary file of this save.
    std::set<std::string> expected = {"target", ".zvk-Link01", ".zvk-Fold01"};
    if (root) expected.insert(".zvk-Other1");
    for (const Entry& e : entries)
        if (!e.removed) expected.insert(e.name);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp.path())) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(testsupport::ReadFile(temp / "label.qzf"), "saved");
    EXPECT_EQ(testsupport::ReadFile(temp / "target"), "kept");
}

namespace {

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

} // namespace

// Two programs save into one folder. The first is held between writing its temporary file
// and renaming it; the second, started later (the held file is older than it), makes its
// first save there. Its sweep removes a leftover no save holds and passes over the held
// file, and the held save then completes whole.
TEST(FileUtil, ASweepPassesOverTheTemporaryOfASaveUnderWayInAnotherProgram) {
    const int kHourAgo = 3600;
    TempDir temp;
    testsupport::HeldSave other;
    const std::string held = other.Start({ZVK_HELD_SAVE, (temp / "label.qzf").string(), "the whole label"});
    ASSERT_FALSE(held.empty()) << "the other save was not held before its rename";
    WrittenAgo(held, kHourAgo);
    WriteFile(temp / ".zvk-Left01", "leftover");
    WrittenAgo(temp / ".zvk-Left01", kHourAgo);

    ASSERT_TRUE(WriteFileAtomically(temp / "settings.ini", "mine", 4));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_FALSE(fs::exists(temp / ".zvk-Left01"));

    EXPECT_EQ(other.Finish(), "held " + held + "\nsaved\n");
    EXPECT_EQ(testsupport::ReadFile(temp / "label.qzf"), "the whole label");
    EXPECT_EQ(testsupport::ReadFile(temp / "settings.ini"), "mine");
    EXPECT_EQ(Names(temp.path()), (std::set<std::string>{"label.qzf", "settings.ini"}));
}
