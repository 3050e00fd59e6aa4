#pragma once
// A file whose whole contents each print job replaces. It stays open from one job to the
// next while its path still names the same regular file (or /dev/null and its kin), so a
// run of jobs to one file opens it once; a path that now names another file, or none, is
// opened afresh. Anything else (a printer device, a terminal, a FIFO) is closed after every
// job, as other programs and readers expect.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/ports/DeviceFile.h"

namespace ports {

class ReplacedFile {
public:
    // Creates the file or empties it, then writes every byte. False, with the file closed,
    // when any step fails.
    bool Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes);

    // Closes a file kept open; false when the close reports an error.
    bool Close();

    bool IsOpen() const { return file_.has_value(); }

private:
    // The kept file when the path still names it, emptied for the next job.
    bool ReuseFor(const std::filesystem::path& path);

    std::filesystem::path path_;
    std::optional<DeviceFile> file_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool regular_ = false;
};

} // namespace ports
