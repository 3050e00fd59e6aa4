#include "platform/ports/DeviceFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

#include "platform/ports/testing/ProcessLimits.h"
#include "platform/ports/testing/PseudoTerminal.h"
#include "testsupport/TempDir.h"

namespace {

using ports::DeviceFile;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

TEST(DeviceFile, OpenExistingNeverCreatesAMissingPath) {
    TempDir dir;
    int error = 0;
    EXPECT_FALSE(DeviceFile::OpenExisting(dir / "lp0", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir / "lp0"));
}

TEST(DeviceFile, OpenExistingEmptiesARegularFile) {
    TempDir dir;
    WriteFile(dir / "device", "0123456789");
    auto file = DeviceFile::OpenExisting(dir / "device");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->WriteAll(Bytes("abc")).Complete(3));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(ReadFile(dir / "device"), "abc");
}

TEST(DeviceFile, CreateOrTruncateReplacesTheContent) {
    TempDir dir;
    WriteFile(dir / "out.prn", "old content that is longer");
    auto file = DeviceFile::CreateOrTruncate(dir / "out.prn");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->WriteAll(Bytes("new")).Complete(3));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(ReadFile(dir / "out.prn"), "new");
}

TEST(DeviceFile, CreateOrTruncateFailsInAMissingFolder) {
    TempDir dir;
    int error = 0;
    EXPECT_FALSE(DeviceFile::CreateOrTruncate(dir / "missing" / "out.prn", &error));
    EXPECT_EQ(error, ENOENT);
}

TEST(DeviceFile, CreateOrTruncateFailsInAFolderWithoutWriteAccess) {
    TempDir dir;
    portstest::LetOthersPass(dir.path());
    std::filesystem::create_directory(dir / "locked");
    std::filesystem::create_directory(dir / "open");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::permissions(dir / "open", std::filesystem::perms::all);
    portstest::ScopedUnprivilegedFiles unprivileged;
    int error = 0;
    EXPECT_FALSE(DeviceFile::CreateOrTruncate(dir / "locked" / "out.prn", &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_TRUE(DeviceFile::CreateOrTruncate(dir / "open" / "out.prn"));
}

TEST(DeviceFile, AFullDeviceIsAWriteError) {
    auto file = DeviceFile::OpenExisting("/dev/full");
    ASSERT_TRUE(file);
    auto status = file->WriteAll(Bytes("label"));
    EXPECT_FALSE(status.Complete(5));
    EXPECT_EQ(status.error, ENOSPC);
}

TEST(DeviceFile, AWriteCutShortIsReportedWithTheCountThatArrived) {
    TempDir dir;
    WriteFile(dir / "device", "");
    auto file = DeviceFile::OpenExisting(dir / "device");
    ASSERT_TRUE(file);
    portstest::ScopedFileSizeLimit limit(10);
    auto status = file->WriteAll(Bytes("0123456789AB"));
    EXPECT_EQ(status.written, 10u);
    EXPECT_EQ(status.error, EFBIG);
    EXPECT_FALSE(status.Complete(12));
}

TEST(DeviceFile, AFifoWithoutReaderOpensAndDeliversEverythingInOrder) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "usb").c_str(), 0600), 0);
    auto file = DeviceFile::OpenExisting(dir / "usb");
    ASSERT_TRUE(file);

    // Far more than a pipe holds, so the writer has to wait and go on several times.
    auto payload = Pattern(1 << 20);
    std::string received;
    std::thread reader([&] { received = ReadFile(dir / "usb"); });
    EXPECT_TRUE(file->WriteAll(payload).Complete(payload.size()));
    EXPECT_TRUE(file->Close());
    reader.join();
    EXPECT_EQ(received, std::string(payload.begin(), payload.end()));
}

// A printer that takes nothing: the write waits until it is cancelled, keeps what arrived,
// and the next write is not touched by the earlier cancel.
TEST(DeviceFile, AWriteToADeviceThatNeverDrainsEndsWhenCancelled) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "lp").c_str(), 0600), 0);
    const int idleReader = ::open((dir / "lp").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(idleReader, 0);
    auto file = DeviceFile::OpenExisting(dir / "lp");
    ASSERT_TRUE(file);
    const auto payload = Pattern(1 << 20);
    ports::WriteStatus status;
    std::atomic<bool> finished{false};
    std::thread writer([&] {
        status = file->WriteAll(payload);
        finished = true;
    });
    // Cancel until the writer has ended; a cancel before it waits ends it just as well.
    while (!finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ports::CancelBlockedWrites();
    }
    writer.join();
    EXPECT_EQ(status.error, ECANCELED);
    EXPECT_GT(status.written, 0u);
    EXPECT_LT(status.written, payload.size());

    // Drained now: a new write after the cancel completes.
    std::string drained(1 << 20, '\0');
    while (::read(idleReader, drained.data(), drained.size()) > 0) {
    }
    const auto small = Bytes("^XA^XZ");
    EXPECT_TRUE(file->WriteAll(small).Complete(small.size()));
    ::close(idleReader);
}

TEST(DeviceFile, ATerminalThatHangsUpMidWriteIsAnError) {
    portstest::PseudoTerminal pty;
    pty.MakeRaw();
    auto file = DeviceFile::OpenExisting(pty.Path());
    ASSERT_TRUE(file);
    auto payload = Pattern(1 << 20);
    std::thread hangUp([&] {
        pty.Read(100);
        pty.CloseController();
    });
    auto status = file->WriteAll(payload);
    hangUp.join();
    EXPECT_LT(status.written, payload.size());
    EXPECT_EQ(status.error, EIO);
}

TEST(DeviceFile, ATerminalGetsTheBytesUnchanged) {
    portstest::PseudoTerminal pty;
    pty.MakeRaw();
    auto file = DeviceFile::OpenExisting(pty.Path());
    ASSERT_TRUE(file);
    auto payload = Bytes(std::string("^XA\r\n\x03\x11\x13\xff\0end", 13));
    EXPECT_TRUE(file->WriteAll(payload).Complete(payload.size()));
    EXPECT_EQ(pty.Read(payload.size()), payload);
}

} // namespace
