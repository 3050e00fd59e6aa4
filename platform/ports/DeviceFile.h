#pragma once
// Files and character devices that print jobs are written to: printer devices, serial
// ports and plain files. Paths are used as given; nothing here goes through a shell.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/ports/UniqueFd.h"

namespace ports {

// The outcome of writing a whole buffer: how many bytes the device took and, when it did
// not take them all, the system error (errno) that stopped it.
struct WriteStatus {
    size_t written = 0;
    int error = 0;
    bool Complete(size_t size) const { return error == 0 && written == size; }
};

// Ends every WriteAll of this process that is waiting for a device to take bytes (a
// printer that never drains): each returns ECANCELED. Writes that begin later go on.
void CancelBlockedWrites();

class DeviceFile {
public:
    // Opens an existing file or device for reading and writing. A missing path is a
    // failure, never created. A regular file is emptied, so it holds only what is written
    // now; device nodes and FIFOs are opened as they are. The open itself does not wait
    // for a carrier or a FIFO reader; writes afterwards block until the device has taken
    // the bytes.
    static std::optional<DeviceFile> OpenExisting(const std::filesystem::path& path, int* error = nullptr);

    // Opens a file for writing, creating it or emptying it when it exists (mode 0666
    // less the umask).
    static std::optional<DeviceFile> CreateOrTruncate(const std::filesystem::path& path, int* error = nullptr);

    // Writes every byte, going on after partial writes and interrupted calls; stops at
    // the first error, when the device takes nothing, or with ECANCELED when
    // CancelBlockedWrites runs while it waits for the device.
    WriteStatus WriteAll(std::span<const uint8_t> bytes);

    // Closes the file; false when the close reports an error.
    bool Close() { return fd_.Close(); }

    int Descriptor() const { return fd_.Get(); }

private:
    explicit DeviceFile(UniqueFd fd) : fd_(std::move(fd)) {}
    static std::optional<DeviceFile> Open(const std::filesystem::path& path, int flags, int* error);

    UniqueFd fd_;
};

} // namespace ports
