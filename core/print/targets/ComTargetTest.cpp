#include "core/print/targets/ComTarget.h"

#include <gtest/gtest.h>

#include <termios.h>
#include <thread>

#include "core/print/targets/TargetTestSupport.h"
#include "platform/ports/testing/PseudoTerminal.h"
#include "testsupport/TempDir.h"

namespace {

using korvex::ComTarget;
using korvex::PrintOutcome;
using targettest::Bytes;
using targettest::Wide;
using portstest::PseudoTerminal;

const PrintOutcome kCannotOpen{-72, L"打印失败：无法打开COM端口！"};
const PrintOutcome kBadBaudRate{-73, L"打印失败：波特率无效！"};
const PrintOutcome kBadSettings{-74, L"打印失败：COM参数不正确！"};
const PrintOutcome kWriteFailed{-75, L"打印失败：写入数据到COM端口失败！"};
const PrintOutcome kSucceeded{0, L"打印成功！"};

TEST(ComTarget, SetsTheLineAndDeliversTheBytesUnchanged) {
    struct Case {
        int baudRate;
        int stopBits;
        bool cstopb;
    };
    const Case cases[] = {{1200, 0, false}, {9600, 0, false}, {14400, 2, true}, {38400, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baudRate);
        PseudoTerminal port; // a fresh terminal turns LF into CR LF until it is made raw
        auto job = targettest::Job(3000);
        size_t descriptors = targettest::OpenDescriptorCount();
        EXPECT_EQ(ComTarget(Wide(port.Path()), c.baudRate, 8, 0, c.stopBits).Deliver(job), kSucceeded);
        EXPECT_EQ(targettest::OpenDescriptorCount(), descriptors);
        EXPECT_EQ(port.Read(job.size()), job);

        termios line{};
        ASSERT_EQ(::tcgetattr(port.Terminal(), &line), 0);
        EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(line.c_oflag & OPOST, 0u);
        EXPECT_EQ(line.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP), 0u);
        EXPECT_EQ(line.c_cflag & (CSIZE | PARENB), tcflag_t(CS8));
        EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.cstopb);
        EXPECT_EQ(portstest::ReadOutputSpeed(port.Terminal()), uint32_t(c.baudRate));
    }
}

TEST(ComTarget, OnlyTheLowByteOfEachCodeCounts) {
    PseudoTerminal port;
    EXPECT_EQ(ComTarget(Wide(port.Path()), 4800, 0x708, 0x300, 0x200).Deliver(Bytes("job")), kSucceeded);
    termios line{};
    ASSERT_EQ(::tcgetattr(port.Terminal(), &line), 0);
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(line.c_cflag & CSTOPB, 0u);
}

TEST(ComTarget, SpeedsOutsideTheListAreRefusedOnceThePortIsOpen) {
    for (int baudRate : {57600, 115200, 0, -9600, 300, 9601}) {
        PseudoTerminal port;
        size_t descriptors = targettest::OpenDescriptorCount();
        EXPECT_EQ(ComTarget(Wide(port.Path()), baudRate, 8, 0, 0).Deliver(Bytes("job")), kBadBaudRate) << baudRate;
        EXPECT_EQ(targettest::OpenDescriptorCount(), descriptors);
        EXPECT_TRUE(port.Read(1, std::chrono::milliseconds(50)).empty());
    }
}

TEST(ComTarget, PortsThatCannotBeOpenedComeBeforeTheSpeed) {
    testsupport::TempDir dir;
    for (int baudRate : {9600, 57600}) {
        EXPECT_EQ(ComTarget(Wide(dir / "ttyS9"), baudRate, 8, 0, 0).Deliver(Bytes("job")), kCannotOpen);
        EXPECT_EQ(ComTarget(L"", baudRate, 8, 0, 0).Deliver(Bytes("job")), kCannotOpen);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "ttyS9"));
}

TEST(ComTarget, SettingsThePortDoesNotTakeAreRefused) {
    struct Case {
        int byteSize, parity, stopBits;
    };
    const Case codes[] = {
        {8, 5, 0}, // no such parity
        {8, 0, 3}, // no such stop bits
        {4, 0, 0},
        {9, 0, 0},
        {8, 0, 1}, // one and a half stop bits need 5 data bits
        {5, 0, 2}, // two stop bits do not go with 5 data bits
        // A pseudo-terminal keeps 8 data bits without parity whatever it is asked for, as
        // a port without 7-bit or parity support would.
        {7, 2, 0},
        {8, 1, 0},
    };
    for (const Case& c : codes) {
        PseudoTerminal port;
        EXPECT_EQ(ComTarget(Wide(port.Path()), 9600, c.byteSize, c.parity, c.stopBits).Deliver(Bytes("job")),
                  kBadSettings)
            << c.byteSize << " " << c.parity << " " << c.stopBits;
        EXPECT_TRUE(port.Read(1, std::chrono::milliseconds(50)).empty());
    }
    // Something that is no serial line at all.
    EXPECT_EQ(ComTarget(L"/dev/null", 9600, 8, 0, 0).Deliver(Bytes("job")), kBadSettings);
}

TEST(ComTarget, APortThatGoesAwayMidJobFailsIt) {
    PseudoTerminal port;
    std::thread unplug([&] {
        port.Read(100);
        port.CloseController();
    });
    EXPECT_EQ(ComTarget(Wide(port.Path()), 9600, 8, 0, 0).Deliver(targettest::Job(1 << 20)), kWriteFailed);
    unplug.join();
}

} // namespace
