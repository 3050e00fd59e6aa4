#include "platform/ports/UdpDatagrams.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ports {

namespace {

constexpr uint8_t kWakeUp[] = {'s', 't', 'o', 'p', 0};
// Every poll returns at least this often, so the thread never waits on a lost signal.
constexpr int kPollMilliseconds = 200;
constexpr size_t kLargestDatagram = 65536;

bool ToAddress(const std::string& text, uint16_t port, sockaddr_in& address) {
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    return text.find('\0') == std::string::npos && ::inet_pton(AF_INET, text.c_str(), &address.sin_addr) == 1;
}

} // namespace

bool SendDatagram(const std::string& address, uint16_t port, std::span<const uint8_t> bytes) {
    sockaddr_in target;
    if (!ToAddress(address, port, target)) return false;
    UniqueFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return false;
    int on = 1;
    if (::setsockopt(fd.Get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) < 0) return false;
    // A send on a datagram socket does not wait for the peer; a full buffer fails at once.
    ssize_t sent = ::sendto(fd.Get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&target), sizeof target);
    return sent == static_cast<ssize_t>(bytes.size());
}

bool DatagramListener::Start(const std::string& bindAddress, uint16_t port, Handler handler) {
    Stop();
    sockaddr_in local;
    if (!ToAddress(bindAddress, port, local)) return false;
    UniqueFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return false;
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0) return false;
    socklen_t localLength = sizeof local;
    if (::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&local), &localLength) < 0) return false;
    UniqueFd event(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!event.Valid()) return false;

    socket_ = std::move(fd);
    stopEvent_ = std::move(event);
    // A listener on every address is woken through the loopback address.
    wakeAddress_ = bindAddress == "0.0.0.0" ? "127.0.0.1" : bindAddress;
    port_ = ntohs(local.sin_port);
    handler_ = std::move(handler);
    thread_ = std::thread(&DatagramListener::Listen, this);
    return true;
}

void DatagramListener::Stop() {
    if (!thread_.joinable()) return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(stopEvent_.Get(), &one, sizeof one);
    SendDatagram(wakeAddress_, port_, kWakeUp);
    thread_.join();
    socket_.Reset();
    stopEvent_.Reset();
    handler_ = nullptr;
}

void DatagramListener::Listen() {
    std::vector<uint8_t> buffer(kLargestDatagram);
    for (;;) {
        pollfd waits[2] = {{stopEvent_.Get(), POLLIN, 0}, {socket_.Get(), POLLIN, 0}};
        int ready = ::poll(waits, 2, kPollMilliseconds);
        if (ready < 0 && errno != EINTR) return;
        // The stop wins over datagrams that arrived with it.
        if (waits[0].revents != 0) return;
        if (ready <= 0 || waits[1].revents == 0) continue;

        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        ssize_t length = ::recvfrom(socket_.Get(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                    reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 0) continue;
        char sender[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, sender, sizeof sender);
        handler_(Datagram{std::vector<uint8_t>(buffer.begin(), buffer.begin() + length), sender});
    }
}

} // namespace ports
