// A shared library whose start-up code creates the file that ZVK_MARK_FILE names: a file
// there proves the library was loaded into the process.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

__attribute__((constructor)) static void LeaveMark() {
    const char* path = std::getenv("ZVK_MARK_FILE");
    if (path == nullptr) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
}
