#pragma once
// A pseudo-terminal for tests: the code under test opens the terminal side by its path as
// it would open a serial or parallel port; the test reads what arrived on the controlling
// side and looks at the line settings the port was given.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ports/UniqueFd.h"

namespace portstest {

class PseudoTerminal {
public:
    PseudoTerminal(); // throws std::runtime_error when no pseudo-terminal can be had

    const std::string& Path() const { return path_; }
    int Controller() const { return controller_.Get(); }
    // The test's own descriptor of the terminal side, open for the pseudo-terminal's life
    // so that its settings stay when the code under test closes the port.
    int Terminal() const { return terminal_.Get(); }

    // Everything that arrives within the wait, stopping early once `expected` bytes came.
    std::vector<uint8_t> Read(size_t expected, std::chrono::milliseconds wait = std::chrono::seconds(5));

    // Turns off all processing of the terminal side, as a printer device has none.
    void MakeRaw();

    // Hangs the line up: later writes on the terminal side fail.
    void CloseController() { controller_.Reset(); }

private:
    ports::UniqueFd controller_;
    ports::UniqueFd terminal_;
    std::string path_;
};

// The output speed of a serial line in bits per second, read with the kernel's termios2,
// which also holds speeds that have no classic constant. 0 when it cannot be read.
uint32_t ReadOutputSpeed(int fd);

} // namespace portstest
