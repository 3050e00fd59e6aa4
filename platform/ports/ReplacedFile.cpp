#include "platform/ports/ReplacedFile.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ports {

namespace {
// The character devices /dev/null, /dev/zero and their kin, which nobody waits for.
constexpr unsigned kMemoryDevices = 1;
} // namespace

bool ReplacedFile::Close() {
    if (!file_) return true;
    const bool closed = file_->Close();
    file_.reset();
    return closed;
}

bool ReplacedFile::ReuseFor(const std::filesystem::path& path) {
    if (!file_ || path != path_) return false;
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || named.st_dev != device_ || named.st_ino != inode_) return false;
    if (!regular_) return true;
    return ::ftruncate(file_->Descriptor(), 0) == 0 && ::lseek(file_->Descriptor(), 0, SEEK_SET) == 0;
}

bool ReplacedFile::Replace(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    if (!ReuseFor(path)) {
        if (!Close()) return false;
        file_ = DeviceFile::CreateOrTruncate(path);
        if (!file_) return false;
        struct stat opened {};
        if (::fstat(file_->Descriptor(), &opened) != 0) {
            file_.reset();
            return false;
        }
        path_ = path;
        device_ = opened.st_dev;
        inode_ = opened.st_ino;
        regular_ = S_ISREG(opened.st_mode);
        // Printer devices are handed back after every job, for other programs to print on.
        const bool keep = regular_ || (S_ISCHR(opened.st_mode) && major(opened.st_rdev) == kMemoryDevices);
        const bool written = file_->WriteAll(bytes).Complete(bytes.size());
        if (!keep) return Close() && written;
        if (!written) Close();
        return written;
    }
    if (file_->WriteAll(bytes).Complete(bytes.size())) return true;
    Close();
    return false;
}

} // namespace ports
