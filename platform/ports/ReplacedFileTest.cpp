#include "platform/ports/ReplacedFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/ports/testing/PseudoTerminal.h"
#include "testsupport/TempDir.h"

namespace {

using ports::ReplacedFile;
using testsupport::ReadFile;
using testsupport::TempDir;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Each job leaves exactly its own bytes at the path, whatever happened to the file
// between jobs; the file kept open is never written once the path names another.
TEST(ReplacedFile, EveryJobLeavesOnlyItsBytesAtThePath) {
    TempDir dir;
    const std::filesystem::path path = dir / "job.prn";
    ReplacedFile file;
    ASSERT_TRUE(file.Replace(path, Bytes("a long first job")));
    EXPECT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Replace(path, Bytes("short")));
    EXPECT_EQ(ReadFile(path), "short");

    std::filesystem::rename(path, dir / "moved.prn"); // the path names nothing now
    ASSERT_TRUE(file.Replace(path, Bytes("third")));
    EXPECT_EQ(ReadFile(path), "third");
    EXPECT_EQ(ReadFile(dir / "moved.prn"), "short");

    testsupport::WriteFile(dir / "other.prn", "someone else's file");
    std::filesystem::rename(dir / "other.prn", path); // the path names another file
    ASSERT_TRUE(file.Replace(path, Bytes("fourth")));
    EXPECT_EQ(ReadFile(path), "fourth");

    std::filesystem::remove(path);
    ASSERT_TRUE(file.Replace(path, Bytes("fifth")));
    EXPECT_EQ(ReadFile(path), "fifth");

    ASSERT_TRUE(file.Replace(dir / "second.prn", Bytes("elsewhere")));
    EXPECT_EQ(ReadFile(dir / "second.prn"), "elsewhere");
    EXPECT_EQ(ReadFile(path), "fifth");
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
}

TEST(ReplacedFile, KeepsOnlyRegularFilesAndTheNullDeviceOpen) {
    TempDir dir;
    ReplacedFile file;
    ASSERT_TRUE(file.Replace("/dev/null", Bytes("job")));
    EXPECT_TRUE(file.IsOpen());

    // Other character devices (a printer, here a terminal) are handed back after each job.
    portstest::PseudoTerminal terminal;
    ASSERT_TRUE(file.Replace(terminal.Path(), Bytes("job")));
    EXPECT_FALSE(file.IsOpen());

    // A FIFO's reader sees the end of every job.
    const std::filesystem::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[64];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) read.append(buffer, size_t(n));
        ::close(fd);
    });
    // The writer's open does not wait for the reader: retry until the reader is there.
    bool written = false;
    for (int attempt = 0; attempt < 500 && !written; ++attempt) {
        written = file.Replace(fifo, Bytes("through the fifo"));
        if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(read, "through the fifo");
    EXPECT_FALSE(file.IsOpen());
}

TEST(ReplacedFile, AFailedOpenIsReported) {
    TempDir dir;
    ReplacedFile file;
    EXPECT_FALSE(file.Replace(dir / "missing" / "job.prn", Bytes("job")));
    EXPECT_FALSE(file.IsOpen());
}

} // namespace
