#include "platform/ports/TcpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/ports/testing/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using ports::NetStatus;
using ports::TcpConnection;
using portstest::LoopbackServer;

TEST(TcpClient, AcceptsOnlyFourDecimalParts) {
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},       {"0.0.0.0", true},        {"255.255.255.255", true},
        {"192.168.1.300", false},  {"192.168.1", false},     {"192.168.1.1.1", false},
        {"0x7f.0.0.1", false},     {"127.1", false},         {"", false},
        {" 127.0.0.1", false},     {"127.0.0.1 ", false},    {"localhost", false},
        {"::1", false},            {"127.0.0.1:9100", false}, {"1.2.3.-4", false},
    };
    for (auto [text, valid] : cases) EXPECT_EQ(ports::IsIPv4Address(text), valid) << text;
    EXPECT_FALSE(ports::IsIPv4Address(std::string("127.0.0.1\0x", 11)));
}

TEST(TcpClient, ConnectOutcomes) {
    std::optional<TcpConnection> connection;
    EXPECT_EQ(TcpConnection::Connect("127.0.0.256", 9100, 1s, connection), NetStatus::BadAddress);
    EXPECT_FALSE(connection);

    portstest::RefusingPort refusing;
    EXPECT_EQ(TcpConnection::Connect("127.0.0.1", refusing.Port(), 5s, connection), NetStatus::Failed);
    EXPECT_FALSE(connection);

    portstest::FullQueueListener full;
    EXPECT_EQ(TcpConnection::Connect("127.0.0.1", full.Port(), 200ms, connection), NetStatus::TimedOut);
    EXPECT_FALSE(connection);
}

TEST(TcpClient, ReceivesAReplyThatArrivesInPieces) {
    LoopbackServer server([](int fd) {
        portstest::WriteBytes(fd, {1, 2, 3});
        std::this_thread::sleep_for(20ms);
        portstest::WriteBytes(fd, {4});
        std::this_thread::sleep_for(20ms);
        portstest::WriteBytes(fd, {5, 6, 7, 8, 9});
        portstest::DrainUntilClosed(fd);
    });
    std::optional<TcpConnection> connection;
    ASSERT_EQ(TcpConnection::Connect("127.0.0.1", server.Port(), 5s, connection), NetStatus::Ok);
    uint8_t buffer[8] = {};
    size_t received = 0;
    EXPECT_EQ(connection->ReceiveExactly(buffer, 5s, received), NetStatus::Ok);
    EXPECT_EQ(received, 8u);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Each case is decided by one limit alone: the silent peer's bytes are there before the
// short wait starts, and the closing peer meets a wait it cannot outlast.
TEST(TcpClient, AnUnfinishedReplyEndsAtTheTimeLimitOrWhenThePeerCloses) {
    std::promise<void> written;
    std::shared_future<void> sent = written.get_future().share();
    LoopbackServer silent([&written](int fd) {
        portstest::WriteBytes(fd, {1, 2});
        written.set_value();
        portstest::DrainUntilClosed(fd);
    });
    LoopbackServer closing([](int fd) { portstest::WriteBytes(fd, {1, 2, 3}); });
    struct Case {
        uint16_t port;
        std::chrono::milliseconds wait;
        NetStatus expected;
    };
    const Case cases[] = {{silent.Port(), 300ms, NetStatus::TimedOut}, {closing.Port(), 600s, NetStatus::Closed}};
    for (const Case& c : cases) {
        std::optional<TcpConnection> connection;
        ASSERT_EQ(TcpConnection::Connect("127.0.0.1", c.port, 5s, connection), NetStatus::Ok);
        if (c.port == silent.Port()) sent.wait();
        uint8_t buffer[104];
        size_t received = 0;
        EXPECT_EQ(connection->ReceiveExactly(buffer, c.wait, received), c.expected);
        EXPECT_GT(received, 0u);
        EXPECT_LT(received, sizeof buffer);
    }
}

TEST(TcpClient, SendingToAPeerThatLeftFailsWithoutASignal) {
    LoopbackServer server([](int fd) { portstest::ReadBytes(fd, 8); });
    std::optional<TcpConnection> connection;
    ASSERT_EQ(TcpConnection::Connect("127.0.0.1", server.Port(), 5s, connection), NetStatus::Ok);
    // More than the socket buffers on both sides hold, so the send meets the reset.
    std::vector<uint8_t> payload(64 << 20, 0x55);
    // A limit the send cannot reach: the reset decides it.
    NetStatus status = connection->SendAll(payload, 600s);
    EXPECT_TRUE(status == NetStatus::Closed || status == NetStatus::Failed);
}

TEST(TcpClient, ASendThatStallsEndsAtTheTimeLimit) {
    // The server takes the connection but reads nothing until the client has given up.
    std::promise<void> clientDone;
    std::shared_future<void> done = clientDone.get_future().share();
    LoopbackServer server([done](int) { done.wait_for(30s); });
    std::optional<TcpConnection> connection;
    ASSERT_EQ(TcpConnection::Connect("127.0.0.1", server.Port(), 5s, connection), NetStatus::Ok);
    std::vector<uint8_t> payload(64 << 20, 0x55);
    EXPECT_EQ(connection->SendAll(payload, 100ms), NetStatus::TimedOut);
    clientDone.set_value();
}

} // namespace
