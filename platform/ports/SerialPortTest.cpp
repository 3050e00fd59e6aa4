#include "platform/ports/SerialPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/ports/testing/PseudoTerminal.h"
#include "platform/ports/UniqueFd.h"

namespace {

using ports::Parity;
using ports::SerialSettings;
using ports::SerialStatus;
using ports::StopBits;
using portstest::PseudoTerminal;

termios Current(const PseudoTerminal& pty) {
    termios t{};
    EXPECT_EQ(::tcgetattr(pty.Terminal(), &t), 0);
    return t;
}

void ExpectRaw(const termios& t) {
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK), 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
}

TEST(SerialPort, CharacterFormatFlagsOnTopOfTheCurrentOnes) {
    struct Case {
        SerialSettings settings;
        tcflag_t format; // CSIZE | PARENB | PARODD | CMSPAR | CSTOPB as expected
    };
    const Case cases[] = {
        {{9600, 8, Parity::None, StopBits::One}, CS8},
        {{9600, 7, Parity::Even, StopBits::One}, CS7 | PARENB},
        {{9600, 7, Parity::Odd, StopBits::Two}, CS7 | PARENB | PARODD | CSTOPB},
        {{9600, 6, Parity::Mark, StopBits::Two}, CS6 | PARENB | PARODD | CMSPAR | CSTOPB},
        {{9600, 8, Parity::Space, StopBits::One}, CS8 | PARENB | CMSPAR},
        {{9600, 5, Parity::None, StopBits::OneAndHalf}, CS5 | CSTOPB},
    };
    // A cooked line with hardware and software flow control on and odd format bits set.
    const ports::LineFlags current{ICRNL | IXON | IXOFF | BRKINT | ISTRIP, OPOST | ONLCR,
                                   CS7 | PARENB | PARODD | CMSPAR | CSTOPB | HUPCL | CRTSCTS | B38400,
                                   ICANON | ECHO | ECHOE | ISIG | IEXTEN};
    for (const Case& c : cases) {
        ports::LineFlags flags = ports::RawLineFlags(current, c.settings);
        EXPECT_EQ(flags.control & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.format) << c.settings.dataBits;
        EXPECT_EQ(flags.control & ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB),
                  tcflag_t(HUPCL | CRTSCTS | B38400 | CLOCAL | CREAD));
        EXPECT_EQ(flags.input, tcflag_t(IXON | IXOFF));
        EXPECT_EQ(flags.output, tcflag_t(ONLCR));
        EXPECT_EQ(flags.local, 0u);
    }
}

TEST(SerialPort, TheLineGetsTheSpeedStopBitsAndRawMode) {
    struct Case {
        SerialSettings settings;
        bool cstopb;
    };
    const Case cases[] = {
        {{1200, 8, Parity::None, StopBits::One}, false},   {{2400, 8, Parity::None, StopBits::Two}, true},
        {{4800, 8, Parity::None, StopBits::One}, false},   {{9600, 8, Parity::None, StopBits::One}, false},
        {{14400, 8, Parity::None, StopBits::Two}, true},   {{19200, 8, Parity::None, StopBits::One}, false},
        {{38400, 8, Parity::None, StopBits::One}, false},  {{250000, 8, Parity::None, StopBits::One}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.baudRate);
        PseudoTerminal pty;
        ports::UniqueFd port(::open(pty.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_TRUE(port.Valid());
        ASSERT_EQ(ports::ApplySerialSettings(port.Get(), c.settings), SerialStatus::Applied);
        port.Reset();

        termios t = Current(pty);
        ExpectRaw(t);
        EXPECT_EQ(t.c_cflag & (CSIZE | PARENB), tcflag_t(CS8));
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.cstopb);
        EXPECT_EQ(portstest::ReadOutputSpeed(pty.Terminal()), c.settings.baudRate);
    }
}

TEST(SerialPort, ALineThatDropsPartOfTheFormatRefusesIt) {
    // A pseudo-terminal always keeps 8 data bits without parity, as a USB adapter without
    // 7-bit support would.
    const SerialSettings cases[] = {
        {9600, 7, Parity::None, StopBits::One},
        {9600, 8, Parity::Even, StopBits::One},
        {9600, 8, Parity::Mark, StopBits::One},
    };
    for (const SerialSettings& settings : cases) {
        PseudoTerminal pty;
        EXPECT_EQ(ports::ApplySerialSettings(pty.Terminal(), settings), SerialStatus::Refused);
    }
}

TEST(SerialPort, ClassicSpeedsReadBackThroughTheCLibrary) {
    const std::pair<uint32_t, speed_t> cases[] = {{1200, B1200}, {9600, B9600}, {38400, B38400}};
    for (auto [rate, constant] : cases) {
        PseudoTerminal pty;
        ASSERT_EQ(ports::ApplySerialSettings(pty.Terminal(), {rate, 8, Parity::None, StopBits::One}),
                  SerialStatus::Applied);
        termios t = Current(pty);
        EXPECT_EQ(::cfgetospeed(&t), constant) << rate;
    }
}

TEST(SerialPort, BytesPassUnchangedAfterwards) {
    PseudoTerminal pty; // starts with the usual line processing: LF -> CR LF on output
    ports::UniqueFd port(::open(pty.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_EQ(ports::ApplySerialSettings(port.Get(), {9600, 8, Parity::None, StopBits::One}), SerialStatus::Applied);
    const std::string payload("A\nB\r\x03\x04\x11\x13\x7f\xff", 10);
    ASSERT_EQ(::write(port.Get(), payload.data(), payload.size()), ssize_t(payload.size()));
    auto received = pty.Read(payload.size());
    EXPECT_EQ(std::string(received.begin(), received.end()), payload);
}

TEST(SerialPort, FlowControlStaysAsThePortHasIt) {
    for (tcflag_t flow : {tcflag_t(0), tcflag_t(CRTSCTS)}) {
        for (tcflag_t soft : {tcflag_t(0), tcflag_t(IXON | IXOFF)}) {
            PseudoTerminal pty;
            termios before = Current(pty);
            before.c_cflag = (before.c_cflag & ~CRTSCTS) | flow;
            before.c_iflag = (before.c_iflag & ~(IXON | IXOFF)) | soft;
            ASSERT_EQ(::tcsetattr(pty.Terminal(), TCSANOW, &before), 0);
            ASSERT_EQ(ports::ApplySerialSettings(pty.Terminal(), {4800, 8, Parity::None, StopBits::One}),
                      SerialStatus::Applied);
            termios after = Current(pty);
            EXPECT_EQ(after.c_cflag & CRTSCTS, flow);
            EXPECT_EQ(after.c_iflag & (IXON | IXOFF), soft);
        }
    }
}

TEST(SerialPort, InvalidCharacterFormatsAreRefusedAndLeaveThePortAlone) {
    const SerialSettings cases[] = {
        {9600, 4, Parity::None, StopBits::One},
        {9600, 9, Parity::None, StopBits::One},
        {9600, 8, Parity::None, StopBits::OneAndHalf},
        {9600, 5, Parity::None, StopBits::Two},
        {0, 8, Parity::None, StopBits::One},
    };
    for (const SerialSettings& settings : cases) {
        SCOPED_TRACE(settings.dataBits);
        PseudoTerminal pty;
        termios before = Current(pty);
        EXPECT_EQ(ports::ApplySerialSettings(pty.Terminal(), settings), SerialStatus::Refused);
        termios after = Current(pty);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
    }
}

TEST(SerialPort, SomethingThatIsNoTerminalIsReported) {
    ports::UniqueFd file(::open("/dev/null", O_RDWR | O_CLOEXEC));
    EXPECT_EQ(ports::ApplySerialSettings(file.Get(), {9600, 8, Parity::None, StopBits::One}),
              SerialStatus::NotATerminal);
}

} // namespace
