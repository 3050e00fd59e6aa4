#include "platform/ports/UdpDatagrams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace ports;
using namespace std::chrono_literals;

namespace {

// Collects what the listener hands over and lets the test wait for a count.
class Inbox {
public:
    void Add(const Datagram& datagram) {
        std::lock_guard lock(mutex_);
        received_.push_back(datagram);
        arrived_.notify_all();
    }
    bool WaitFor(size_t count, std::chrono::milliseconds limit = 5s) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, limit, [&] { return received_.size() >= count; });
    }
    std::vector<Datagram> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Datagram> received_;
};

} // namespace

TEST(DatagramListener, HandsOverWholeDatagramsWithTheirSender) {
    Inbox inbox;
    DatagramListener listener;
    ASSERT_TRUE(listener.Start("127.0.0.1", 0, [&](const Datagram& d) { inbox.Add(d); }));
    ASSERT_NE(listener.Port(), 0);
    for (size_t size : {0u, 5u, 208u, 9000u}) {
        std::vector<uint8_t> bytes(size, uint8_t(size & 0xFF));
        ASSERT_TRUE(SendDatagram("127.0.0.1", listener.Port(), bytes));
    }
    ASSERT_TRUE(inbox.WaitFor(4));
    auto received = inbox.Received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].bytes.size(), 0u);
    EXPECT_EQ(received[2].bytes.size(), 208u);
    EXPECT_EQ(received[3].bytes.size(), 9000u);
    EXPECT_EQ(received[3].sender, "127.0.0.1");
}

TEST(DatagramListener, StopJoinsPromptlyAndNothingArrivesAfterIt) {
    Inbox inbox;
    DatagramListener listener;
    ASSERT_TRUE(listener.Start("127.0.0.1", 0, [&](const Datagram& d) { inbox.Add(d); }));
    uint16_t port = listener.Port();
    auto started = std::chrono::steady_clock::now();
    listener.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms);
    EXPECT_FALSE(listener.Running());
    SendDatagram("127.0.0.1", port, std::vector<uint8_t>(208, 1));
    EXPECT_FALSE(inbox.WaitFor(1, 200ms));
    // The wake-up datagram itself never reaches the handler.
    EXPECT_TRUE(inbox.Received().empty());
}

TEST(DatagramListener, RefusesAnAddressItCannotBind) {
    DatagramListener first;
    ASSERT_TRUE(first.Start("127.0.0.1", 0, [](const Datagram&) {}));
    DatagramListener second;
    EXPECT_FALSE(second.Start("127.0.0.1", first.Port(), [](const Datagram&) {}));
    EXPECT_FALSE(second.Start("not an address", 0, [](const Datagram&) {}));
    EXPECT_FALSE(second.Start("192.0.2.1", 0, [](const Datagram&) {})); // not an address of this machine
    EXPECT_FALSE(second.Running());
    EXPECT_FALSE(SendDatagram("300.0.0.1", 9, std::vector<uint8_t>{1}));
}
