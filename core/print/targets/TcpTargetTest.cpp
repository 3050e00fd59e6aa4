#include "core/print/targets/TcpTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <sys/mman.h>
#include <thread>

#include "core/print/targets/TargetTestSupport.h"
#include "platform/ports/testing/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using korvex::PrintOutcome;
using korvex::TcpTarget;
using korvex::TcpTimeouts;
using targettest::Bytes;
using portstest::LoopbackServer;
using portstest::ReadBytes;
using portstest::WriteBytes;

const PrintOutcome kBadAddress{-84, L"IP地址格式不正确！"};
const PrintOutcome kCannotConnect{-85, L"无法连接目标打印机！"};
const PrintOutcome kHeaderNotSent{-86, L"打印数据传输失败！"};
const PrintOutcome kPayloadNotSent{-87, L"打印数据传输失败！"};
const PrintOutcome kNoReply{-88, L"获取打印结果异常！"};

// Short limits, so that the tests which run into them end soon.
const TcpTimeouts kQuick{2000ms, 2000ms, 300ms};
// Limits a test whose outcome is the service's reply cannot reach however busy the
// machine: the reply, not the time, decides it.
const TcpTimeouts kPatient{600000ms, 600000ms, 600000ms};

// A reply as the service sends it: little-endian status, then 100 bytes of text.
std::vector<uint8_t> Reply(int32_t status, const std::string& text) {
    std::vector<uint8_t> reply(104, 0);
    uint32_t bits = static_cast<uint32_t>(status);
    for (int i = 0; i < 4; ++i) reply[i] = static_cast<uint8_t>(bits >> (8 * i));
    std::memcpy(reply.data() + 4, text.data(), std::min<size_t>(text.size(), 100));
    return reply;
}

struct Request {
    std::vector<uint8_t> header;
    std::vector<uint8_t> payload;
};

// Reads one request (header, then as many payload bytes as it announces).
Request ReadRequest(int fd) {
    Request request;
    request.header = ReadBytes(fd, 8);
    if (request.header.size() == 8) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= uint32_t(request.header[4 + i]) << (8 * i);
        request.payload = ReadBytes(fd, length);
    }
    return request;
}

// A print service that records the request and answers with the given pieces, one write
// each, the pieces together forming the reply.
class PrintService {
public:
    explicit PrintService(std::vector<std::vector<uint8_t>> pieces)
        : pieces_(std::move(pieces)), server_([this](int fd) { Serve(fd); }) {}

    uint16_t Port() const { return server_.Port(); }
    Request Received() { return received_.get_future().get(); }

private:
    void Serve(int fd) {
        received_.set_value(ReadRequest(fd));
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(30ms); // let each piece arrive alone
            WriteBytes(fd, pieces_[i]);
        }
        portstest::DrainUntilClosed(fd);
    }

    std::vector<std::vector<uint8_t>> pieces_;
    std::promise<Request> received_;
    LoopbackServer server_;
};

TEST(TcpTarget, SendsTheRequestAndReturnsTheServiceReply) {
    struct Case {
        const char* name;
        std::vector<uint8_t> reply;
        PrintOutcome expected;
    };
    std::vector<uint8_t> noNul = Reply(7, std::string(100, 'x'));
    std::vector<uint8_t> badUtf8 = Reply(3, "\xC0\x80 \xE6\x89");
    const Case cases[] = {
        {"printed", Reply(0, "打印完成"), {0, L"打印完成"}},
        {"printed, no text", Reply(0, ""), {0, L""}},
        {"service failure", Reply(2, "缺纸"), {2, L"缺纸"}},
        {"negative status", Reply(-5, "busy"), {-5, L"busy"}},
        {"text fills the field", noNul, {7, std::wstring(100, L'x')}},
        {"text that is no UTF-8", badUtf8, {3, L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintService service({c.reply});
        auto job = targettest::Job(100000);
        EXPECT_EQ(TcpTarget(L"127.0.0.1", service.Port(), kPatient).Deliver(job), c.expected);

        Request request = service.Received();
        EXPECT_EQ(request.header, (std::vector<uint8_t>{0x1B, 0x00, 0x10, 0x27, 0xA0, 0x86, 0x01, 0x00}));
        EXPECT_EQ(request.payload, job);
    }
}

TEST(TcpTarget, AReplyInSeveralPiecesIsReadWhole) {
    std::vector<uint8_t> reply = Reply(0, "已打印 1 张");
    std::vector<std::vector<uint8_t>> pieces = {
        {reply.begin(), reply.begin() + 2},
        {reply.begin() + 2, reply.begin() + 9},
        {reply.begin() + 9, reply.begin() + 103},
        {reply.begin() + 103, reply.end()},
    };
    PrintService service(pieces);
    EXPECT_EQ(TcpTarget(L"127.0.0.1", service.Port(), TcpTimeouts{}).Deliver(Bytes("^XA^XZ")),
              (PrintOutcome{0, L"已打印 1 张"}));
}

TEST(TcpTarget, AnEmptyJobSendsTheHeaderAlone) {
    PrintService service({Reply(0, "ok")});
    EXPECT_EQ(TcpTarget(L"127.0.0.1", service.Port(), kPatient).Deliver({}), (PrintOutcome{0, L"ok"}));
    Request request = service.Received();
    EXPECT_EQ(request.header, (std::vector<uint8_t>{0x1B, 0x00, 0x10, 0x27, 0, 0, 0, 0}));
    EXPECT_TRUE(request.payload.empty());
}

TEST(TcpTarget, AddressesThatAreNoIPv4AddressWithPort) {
    const std::pair<std::wstring, int> cases[] = {
        {L"192.168.1.300", 9100}, {L"", 9100},          {L"printer.local", 9100}, {L"127.0.0.1", -1},
        {L"127.0.0.1", 65536},   {L"127.0.0.1 ", 9100}, {L"１２７.0.0.1", 9100},  {L"127.0.0.1:9100", 9100},
    };
    for (const auto& [address, port] : cases) {
        EXPECT_EQ(TcpTarget(address, port, kQuick).Deliver(Bytes("job")), kBadAddress)
            << korvex::WideToUtf8(address) << ":" << port;
    }
}

TEST(TcpTarget, NoConnection) {
    portstest::RefusingPort refusing;
    EXPECT_EQ(TcpTarget(L"127.0.0.1", refusing.Port(), kQuick).Deliver(Bytes("job")), kCannotConnect);

    portstest::FullQueueListener full; // never completes the handshake
    EXPECT_EQ(TcpTarget(L"127.0.0.1", full.Port(), {200ms, 2000ms, 300ms}).Deliver(Bytes("job")), kCannotConnect);
}

TEST(TcpTarget, RepliesThatNeverComplete) {
    struct Case {
        const char* name;
        std::function<void(int)> serve;
    };
    const Case cases[] = {
        {"silent", [](int fd) {
             ReadRequest(fd);
             portstest::DrainUntilClosed(fd);
         }},
        {"part of a reply, then silent", [](int fd) {
             ReadRequest(fd);
             WriteBytes(fd, std::vector<uint8_t>(60, 0));
             portstest::DrainUntilClosed(fd);
         }},
        {"closes without a reply", [](int fd) { ReadRequest(fd); }},
        {"closes after part of a reply", [](int fd) {
             ReadRequest(fd);
             WriteBytes(fd, std::vector<uint8_t>(103, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.serve);
        EXPECT_EQ(TcpTarget(L"127.0.0.1", server.Port(), kQuick).Deliver(Bytes("^XA^XZ")), kNoReply);
    }
}

TEST(TcpTarget, AServiceThatDropsTheConnectionDuringTheJob) {
    // The service reads the header and goes; the rest of a large job meets a reset, which
    // must come back as a failure and not as a signal that ends the program.
    LoopbackServer server([](int fd) { ReadBytes(fd, 8); });
    EXPECT_EQ(TcpTarget(L"127.0.0.1", server.Port(), kPatient).Deliver(targettest::Job(64 << 20)),
              kPayloadNotSent);
}

// A service that closes the connection as soon as it takes it: the header always goes out
// (the first send after the service's close meets no reset yet), but whether the reset
// comes back before the payload is sent or only when the reply is awaited is up to timing.
// A small job may thus end either way; a job too large for the socket buffers meets the
// reset while it is sent, and an empty job sends nothing after the header.
TEST(TcpTarget, AServiceThatClosesAtOnce) {
    struct Case {
        const char* name;
        std::vector<uint8_t> job;
        std::vector<PrintOutcome> allowed;
    };
    const Case cases[] = {
        {"empty job", {}, {kNoReply}},
        {"small job", Bytes("^XA^XZ"), {kPayloadNotSent, kNoReply}},
        {"job beyond the socket buffers", targettest::Job(64 << 20), {kPayloadNotSent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server([](int) {});
        // Repeated, so that both timings get their turn.
        for (int round = 0; round < 20; ++round) {
            const PrintOutcome outcome = TcpTarget(L"127.0.0.1", server.Port(), kPatient).Deliver(c.job);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), outcome), c.allowed.end())
                << outcome.result << " in round " << round;
        }
    }
}

TEST(TcpTarget, AJobTooLargeToAnnounceIsNotSent) {
    // Address space only: the target must refuse before it reads a byte.
    const size_t size = (size_t(1) << 32) + 1;
    void* space = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(space, MAP_FAILED);
    PrintService service({Reply(0, "ok")});
    EXPECT_EQ(TcpTarget(L"127.0.0.1", service.Port(), kPatient).Deliver({static_cast<const uint8_t*>(space), size}),
              kHeaderNotSent);
    ::munmap(space, size);
}

} // namespace
