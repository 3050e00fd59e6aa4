#include "platform/ports/testing/LoopbackServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace portstest {

namespace {

ports::UniqueFd BoundLoopbackSocket(uint16_t& port) {
    ports::UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("bind");
    socklen_t length = sizeof address;
    if (::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("getsockname");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool WaitReadable(int fd, std::chrono::milliseconds wait) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(wait.count())) > 0;
}

} // namespace

LoopbackServer::LoopbackServer(std::function<void(int)> handler) : handler_(std::move(handler)) {
    listener_ = BoundLoopbackSocket(port_);
    if (::listen(listener_.Get(), 8) != 0) throw std::runtime_error("listen");
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    stopRead_.Reset(pipeEnds[0]);
    stopWrite_.Reset(pipeEnds[1]);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopWrite_.Reset();
    thread_.join();
}

void LoopbackServer::Serve() {
    for (;;) {
        pollfd entries[2] = {{listener_.Get(), POLLIN, 0}, {stopRead_.Get(), POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0 && errno != EINTR) return;
        if (entries[1].revents) return;
        if (!entries[0].revents) continue;
        ports::UniqueFd connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection.Valid()) continue;
        int on = 1;
        ::setsockopt(connection.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        handler_(connection.Get());
    }
}

RefusingPort::RefusingPort() { socket_ = BoundLoopbackSocket(port_); }

FullQueueListener::FullQueueListener() {
    listener_ = BoundLoopbackSocket(port_);
    // A backlog of 0 queues one connection; the next request finds the queue full.
    if (::listen(listener_.Get(), 0) != 0) throw std::runtime_error("listen");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port_);
    ports::UniqueFd client(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect(client.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("connect");
    }
    queued_.push_back(std::move(client));
}

std::vector<uint8_t> ReadBytes(int fd, size_t count, std::chrono::milliseconds wait) {
    std::vector<uint8_t> bytes(count);
    size_t got = 0;
    while (got < count && WaitReadable(fd, wait)) {
        ssize_t n = ::recv(fd, bytes.data() + got, count - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool WriteBytes(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void DrainUntilClosed(int fd, std::chrono::milliseconds wait) {
    uint8_t chunk[4096];
    while (WaitReadable(fd, wait)) {
        if (::recv(fd, chunk, sizeof chunk, 0) <= 0) return;
    }
}

} // namespace portstest
