/*
 * Turns the two command-line paths into a print job. PreparePrintJob checks that both paths exist,
 * reads the label whole into job.labelBytes through ReadWhole, and only then touches the data
 * file. Before the data is read, it notes whether the file has the hand-off shape and records its
 * lstat. After the read, DeleteHandOff removes the file only if the same inode still has that
 * shape, and the outcome of the read then chooses the message. The data goes into a local string,
 * so job.data changes only on success.
 */
#include "designer/app/PrintModeJob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/FileUtil.h"

namespace app {
namespace fs = std::filesystem;
using namespace print_mode_message;

namespace {

// Follows links and counts a status error as missing. A folder is refused here, while a fifo or
// /dev/null passes and is refused later by ReadWhole.
bool IsExistingFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

// Owns one descriptor and closes it on every return from ReadWhole. A failed open (negative) is
// never closed, and copying is deleted so the descriptor is closed once.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

enum class ReadOutcome { Read, OpenFailed, Empty, ReadFailed };

// Reads the whole of a regular file of at most maxBytes; a read that ends before the size
// fstat gave is a failure. The file is opened without waiting, so a pipe or a device is
// refused instead of blocking the start.
template <class Buffer>
ReadOutcome ReadWhole(const fs::path& path, std::uintmax_t maxBytes, Buffer& out, struct stat* opened) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return ReadOutcome::OpenFailed;
    struct stat st {};
    // fstat runs on the open descriptor, so the type and size checked belong to the file actually
    // read.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return ReadOutcome::OpenFailed;
    if (opened != nullptr) *opened = st;
    if (st.st_size == 0) return ReadOutcome::Empty;
    // The cap is tested before resize, so a sparse file of kMaxLabelBytes + 1 bytes is refused
    // without allocating anything.
    if (std::uintmax_t(st.st_size) > maxBytes) return ReadOutcome::ReadFailed;
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before the size fstat gave. The buffer is cleared so no
        // partial content reaches the job.
        if (n <= 0) {
            out.clear();
            return ReadOutcome::ReadFailed;
        }
        done += static_cast<size_t>(n);
    }
    return ReadOutcome::Read;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code e1, e2;
    const fs::path ca = fs::canonical(a, e1);
    const fs::path cb = fs::canonical(b, e2);
    return !e1 && !e2 && ca == cb;
}

// Removes the file when it is still the hand-off file that was checked (same device and
// inode), so a file swapped in meanwhile stays.
bool DeleteHandOff(const fs::path& path, const fs::path& tempFolder, const struct stat& checked) {
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0) return false;
    // Compares with the lstat taken before the read; a different device or inode means another
    // file now sits at the path.
    if (now.st_dev != checked.st_dev || now.st_ino != checked.st_ino) return false;
    if (!IsHandOffDataFile(path, tempFolder)) return false;
    return ::unlink(path.c_str()) == 0;
}

} // namespace

bool IsHandOffDataFile(const fs::path& path, const fs::path& tempFolder) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    // lstat makes a link fail S_ISREG. The 07777 mask takes in the setuid, setgid and sticky bits,
    // so only exactly 0600 passes and 0644 fails.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0600) return false;
    std::error_code error;
    // absolute, not canonical, so the file's own name is not resolved. Only the parent is
    // canonicalized and compared, so a file in temp/sub has parent temp/sub and fails.
    const fs::path absolute = fs::absolute(path, error);
    if (error || !absolute.has_filename()) return false;
    return SameFolder(absolute.parent_path(), tempFolder);
}

PrintModeResult PreparePrintJob(const fs::path& labelPath, const fs::path& dataPath, korvex::PrintJob& job,
                                const fs::path& tempFolder) {
    PrintModeResult result;
    auto fail = [&result](const wchar_t* message) {
        result.message = message;
        return result;
    };
    if (!IsExistingFile(labelPath)) return fail(kLabelMissing);
    if (!IsExistingFile(dataPath)) return fail(kDataMissing);

    job.source = 0;
    job.label = korvex::PathToWide(labelPath);
    switch (ReadWhole(labelPath, kMaxLabelBytes, job.labelBytes, nullptr)) {
    case ReadOutcome::Read:
        break;
    case ReadOutcome::Empty:
        return fail(kLabelEmpty);
    default:
        return fail(kLabelReadError);
    }

    // From here on the hand-off file goes, whatever its content.
    struct stat checked {};
    // Shape and lstat are taken before the read. If the lstat fails, handOff is false and the file
    // is never deleted.
    const bool handOff = IsHandOffDataFile(dataPath, tempFolder) && ::lstat(dataPath.c_str(), &checked) == 0;
    std::string data;
    struct stat opened {};
    const ReadOutcome read = ReadWhole(dataPath, kMaxPrintDataBytes, data, &opened);
    // Deletion comes before the read outcome is looked at, so an empty or over-cap hand-off is
    // still removed, and dataDeleted is reported alongside the failure message.
    if (handOff) result.dataDeleted = DeleteHandOff(dataPath, tempFolder, checked);
    switch (read) {
    case ReadOutcome::Read:
        break;
    case ReadOutcome::Empty:
        return fail(kDataEmpty);
    default:
        return fail(kDataReadError);
    }
    if (job.data.empty()) {
        job.data = std::move(data);
    } else {
        job.data += data;
    }
    result.ok = true;
    return result;
}

} // namespace app
