#pragma once
// TCP peers on 127.0.0.1 for tests: a server that hands each accepted connection to the
// test's handler, a port that refuses connections, and a listener whose queue is full so
// that connections to it never complete.

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "platform/ports/UniqueFd.h"

namespace portstest {

class LoopbackServer {
public:
    // Runs handler(connection) on the server's thread for every accepted connection, one
    // after the other; the connection is closed when the handler returns.
    explicit LoopbackServer(std::function<void(int connection)> handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return port_; }

private:
    void Serve();

    std::function<void(int)> handler_;
    ports::UniqueFd listener_;
    ports::UniqueFd stopRead_;
    ports::UniqueFd stopWrite_;
    uint16_t port_ = 0;
    std::thread thread_;
};

// A bound port with nobody listening: connecting to it is refused. The port stays taken
// for the object's life, so no other program can start listening on it meanwhile.
class RefusingPort {
public:
    RefusingPort();
    uint16_t Port() const { return port_; }

private:
    ports::UniqueFd socket_;
    uint16_t port_ = 0;
};

// A listener that never accepts and whose queue is already full: the kernel drops further
// connection requests, so a client's connect waits until its own time-limit.
class FullQueueListener {
public:
    FullQueueListener();
    uint16_t Port() const { return port_; }

private:
    ports::UniqueFd listener_;
    std::vector<ports::UniqueFd> queued_;
    uint16_t port_ = 0;
};

// Helpers for handlers. Each waits at most `wait` for the peer.
std::vector<uint8_t> ReadBytes(int fd, size_t count, std::chrono::milliseconds wait = std::chrono::seconds(10));
bool WriteBytes(int fd, const std::vector<uint8_t>& bytes);
// Reads and drops everything until the peer closes (or the wait ends).
void DrainUntilClosed(int fd, std::chrono::milliseconds wait = std::chrono::seconds(10));

} // namespace portstest
