#include "platform/ports/testing/PseudoTerminal.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace portstest {

PseudoTerminal::PseudoTerminal() {
    controller_.Reset(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!controller_.Valid() || ::grantpt(controller_.Get()) != 0 || ::unlockpt(controller_.Get()) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    char name[128];
    if (::ptsname_r(controller_.Get(), name, sizeof name) != 0) throw std::runtime_error("no pseudo-terminal name");
    path_ = name;
    terminal_.Reset(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!terminal_.Valid()) throw std::runtime_error("cannot open " + path_);
}

std::vector<uint8_t> PseudoTerminal::Read(size_t expected, std::chrono::milliseconds wait) {
    std::vector<uint8_t> bytes;
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (bytes.size() < expected) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd entry{controller_.Get(), POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
        uint8_t chunk[4096];
        ssize_t count = ::read(controller_.Get(), chunk, sizeof chunk);
        if (count <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return bytes;
}

void PseudoTerminal::MakeRaw() {
    termios settings{};
    if (::tcgetattr(terminal_.Get(), &settings) != 0) throw std::runtime_error("tcgetattr");
    ::cfmakeraw(&settings);
    if (::tcsetattr(terminal_.Get(), TCSANOW, &settings) != 0) throw std::runtime_error("tcsetattr");
}

} // namespace portstest
