#include "platform/ports/DeviceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <set>

namespace ports {
namespace {

// Writes waiting for a device to take bytes, each woken through its event descriptor when
// CancelBlockedWrites runs. A write that starts waiting after a cancel of its own time is
// told so by the generation it began in.
struct BlockedWrites {
    std::mutex mutex;
    uint64_t generation = 0;
    std::set<int> waiting;
};

BlockedWrites& Blocked() {
    static BlockedWrites blocked;
    return blocked;
}

// Waits until fd takes bytes; false with ECANCELED when a cancel came after the write
// began, or with the poll's error.
bool WaitWritable(int fd, uint64_t generation, int& error) {
    UniqueFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.Valid()) {
        error = errno;
        return false;
    }
    BlockedWrites& blocked = Blocked();
    {
        const std::lock_guard lock(blocked.mutex);
        if (blocked.generation != generation) {
            error = ECANCELED;
            return false;
        }
        blocked.waiting.insert(wake.Get());
    }
    pollfd entries[2] = {{fd, POLLOUT, 0}, {wake.Get(), POLLIN, 0}};
    int result;
    while ((result = ::poll(entries, 2, -1)) < 0 && errno == EINTR) {
    }
    const int pollError = errno;
    const std::lock_guard lock(blocked.mutex);
    blocked.waiting.erase(wake.Get());
    if (result < 0) {
        error = pollError;
        return false;
    }
    if (blocked.generation != generation) {
        error = ECANCELED;
        return false;
    }
    return true;
}

} // namespace

void CancelBlockedWrites() {
    BlockedWrites& blocked = Blocked();
    const std::lock_guard lock(blocked.mutex);
    ++blocked.generation;
    for (int wake : blocked.waiting) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(wake, &one, sizeof one);
    }
}

std::optional<DeviceFile> DeviceFile::Open(const std::filesystem::path& path, int flags, int* error) {
    if (error) *error = 0;
    // Non-blocking: a serial line without carrier or a FIFO without a reader would
    // otherwise hold the caller inside open() for good, and a write to a device that takes
    // nothing could never be cancelled. WriteAll waits in poll() instead.
    UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.Valid()) {
        if (error) *error = errno;
        return std::nullopt;
    }
    return DeviceFile(std::move(fd));
}

std::optional<DeviceFile> DeviceFile::OpenExisting(const std::filesystem::path& path, int* error) {
    std::optional<DeviceFile> file = Open(path, O_RDWR, error);
    // A plain file named as a device holds the last job whole, not the last job over the
    // tail of a longer one before it.
    struct stat info {};
    if (file && ::fstat(file->Descriptor(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::ftruncate(file->Descriptor(), 0) != 0) {
        if (error) *error = errno;
        return std::nullopt;
    }
    return file;
}

std::optional<DeviceFile> DeviceFile::CreateOrTruncate(const std::filesystem::path& path, int* error) {
    return Open(path, O_WRONLY | O_CREAT | O_TRUNC, error);
}

WriteStatus DeviceFile::WriteAll(std::span<const uint8_t> bytes) {
    WriteStatus status;
    uint64_t generation;
    {
        const std::lock_guard lock(Blocked().mutex);
        generation = Blocked().generation;
    }
    while (status.written < bytes.size()) {
        ssize_t count = ::write(fd_.Get(), bytes.data() + status.written, bytes.size() - status.written);
        if (count > 0) {
            status.written += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            int error = 0;
            if (WaitWritable(fd_.Get(), generation, error)) continue;
            status.error = error;
            break;
        }
        status.error = count < 0 ? errno : EIO;
        break;
    }
    return status;
}

} // namespace ports
