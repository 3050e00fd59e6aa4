// Kept apart from PseudoTerminal.cpp: the kernel's termios2 header cannot share a file
// with <termios.h>.
#include <asm/termbits.h>
#include <cstdint>
#include <sys/ioctl.h>

namespace portstest {

uint32_t ReadOutputSpeed(int fd) {
    termios2 settings{};
    if (::ioctl(fd, TCGETS2, &settings) != 0) return 0;
    return settings.c_ospeed;
}

} // namespace portstest
