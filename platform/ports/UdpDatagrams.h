#pragma once
// UDP over IPv4: one datagram sent (broadcast allowed), and a listener that receives
// datagrams on a thread of its own until it is stopped.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/ports/UniqueFd.h"

namespace ports {

// Sends the bytes as one datagram to address:port, which may be a broadcast address.
// False when any step fails.
bool SendDatagram(const std::string& address, uint16_t port, std::span<const uint8_t> bytes);

struct Datagram {
    std::vector<uint8_t> bytes; // all of it: its real length decides what it is
    std::string sender;         // dotted IPv4 address
};

class DatagramListener {
public:
    // Runs on the listener's thread, once per datagram, never after Stop has returned.
    using Handler = std::function<void(const Datagram&)>;

    DatagramListener() = default;
    ~DatagramListener() { Stop(); }
    DatagramListener(const DatagramListener&) = delete;
    DatagramListener& operator=(const DatagramListener&) = delete;

    // Binds bindAddress:port (0: a free port) and starts the thread. False, with nothing running, when the
    // socket cannot be made or bound (the port is taken, the address is not local).
    bool Start(const std::string& bindAddress, uint16_t port, Handler handler);
    // Signals the thread, sends the wake-up datagram to the bound port and joins.
    void Stop();
    bool Running() const { return thread_.joinable(); }
    // The bound port while running.
    uint16_t Port() const { return port_; }

private:
    void Listen();

    UniqueFd socket_;
    UniqueFd stopEvent_;
    std::string wakeAddress_;
    uint16_t port_ = 0;
    Handler handler_;
    std::thread thread_;
};

} // namespace ports
