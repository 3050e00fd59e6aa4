#include "FileUtil.h"

#include "TextConvert.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

namespace korvex {
namespace {

bool EnsureDirectory(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    if (mkdir(path.c_str(), 0755) == 0) return true;
    // Another process may have created it in between.
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Empties the folder open as dirFd and closes it. Entries are opened relative to their
// parent with O_NOFOLLOW, so a link swapped in during the walk is not followed either.
bool DeleteFolderContents(int dirFd) {
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        close(dirFd);
        return false;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    bool ok = errno == 0;
    for (size_t i = 0; ok && i < names.size(); ++i) {
        const char* name = names[i].c_str();
        struct stat info;
        if (fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
        } else if (S_ISDIR(info.st_mode)) {
            const int child = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ok = child >= 0 && DeleteFolderContents(child) && unlinkat(dirfd(dir), name, AT_REMOVEDIR) == 0;
        } else {
            ok = unlinkat(dirfd(dir), name, 0) == 0;
        }
    }
    closedir(dir);
    return ok;
}

// The name every save's temporary file is made from; mkstemp puts six letters or digits in
// place of the X's.
constexpr char kTemporaryPrefix[] = ".zvk-";
constexpr size_t kTemporaryLetters = 6;

bool IsSaveTemporaryName(const char* name) {
    const size_t prefix = sizeof kTemporaryPrefix - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0 || std::strlen(name) != prefix + kTemporaryLetters)
        return false;
    return std::all_of(name + prefix, name + prefix + kTemporaryLetters, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

timespec Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now;
}

double Seconds(const timespec& t) { return double(t.tv_sec) + double(t.tv_nsec) / 1e9; }

// When the process started by the system's record, in seconds of the real-time clock; 0
// when it cannot be read.
double RecordedStartTime() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The command name in parentheses may hold spaces; the fields after it are plain.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The start time since boot in clock ticks is the 22nd field, the 20th after the name.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    if (!fields) return 0;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0) return 0;
    const double sinceBoot = std::strtod(field.c_str(), nullptr) / double(ticks);
    return Seconds(Now(CLOCK_REALTIME)) - (Seconds(Now(CLOCK_BOOTTIME)) - sinceBoot);
}

// Taken as the library is loaded, before main: the start when the system's record is
// missing, and a bound on it otherwise.
const double kLoadedAt = Seconds(Now(CLOCK_REALTIME));

// The earlier of the two, so a file is never taken as older than the program when it
// might not be.
double ProgramStartTime() {
    static const double start = [] {
        const double recorded = RecordedStartTime();
        return recorded > 0 ? std::min(recorded, kLoadedAt) : kLoadedAt;
    }();
    return start;
}

// A leftover the sweep may remove: a regular file of this user last written before the
// program started.
bool IsStaleTemporary(const struct stat& info, double start) {
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && Seconds(info.st_mtim) < start;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the folder's temporary file of that name when no save holds it. A save holds its
// file locked from making it until it is renamed or removed, so a lock had here means none
// is under way. The name must still name the locked file when it goes: a sweep of another
// process may have removed that file in between, and a new save taken the name.
void RemoveIfNotHeld(int dirFd, const char* name, double start) {
    // Opened for writing where it may be: over NFS, an exclusive lock needs that.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = openat(dirFd, name, O_RDWR | kFlags);
    if (fd < 0 && errno == EACCES) fd = openat(dirFd, name, O_RDONLY | kFlags);
    if (fd < 0) return;
    struct stat held, named;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && IsStaleTemporary(held, start) &&
        fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
        unlinkat(dirFd, name, 0);
    }
    close(fd);
}

} // namespace

bool MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // Opened without following a link, so a link planted in its place is not narrowed.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && info.st_uid == geteuid();
    if (ok && (info.st_mode & 0077) != 0) ok = fchmod(fd, info.st_mode & 07700) == 0;
    close(fd);
    return ok;
}

std::filesystem::path WideToPath(const std::wstring& path) {
    return std::filesystem::path(WideToUtf8(path));
}

std::wstring PathToWide(const std::filesystem::path& path) {
    return Utf8ToWide(path.string());
}

bool CreateDirectoryChain(const wchar_t* path) {
    if (path == nullptr) return true;
    const std::string text = WideToUtf8(path);
    if (text.empty() || text == "/") return true;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '/' || text[i - 1] == '/') continue;
        if (!EnsureDirectory(text.substr(0, i))) return false;
    }
    if (text.back() != '/' && !EnsureDirectory(text)) return false;
    return true;
}

bool DeleteTree(const wchar_t* path) {
    if (path == nullptr) return false;
    const std::string text = WideToUtf8(path);
    struct stat info;
    if (text.empty() || lstat(text.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) return unlink(text.c_str()) == 0;
    const int fd = open(text.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    if (!DeleteFolderContents(fd)) return false;
    return rmdir(text.c_str()) == 0;
}

bool IsSafeFileName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    for (wchar_t c : name) {
        if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

void RemoveStaleSaveTemporaries(const std::filesystem::path& folder) {
    static std::mutex lock;
    static std::set<std::string> swept;
    {
        const std::lock_guard guard(lock);
        if (!swept.insert(folder.string()).second) return;
    }
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return;
    }
    const double start = ProgramStartTime();
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        if (!IsSaveTemporaryName(entry->d_name)) continue;
        struct stat info;
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (IsStaleTemporary(info, start)) stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale) RemoveIfNotHeld(dirfd(dir), name.c_str(), start);
    closedir(dir);
}

SaveTemporary::SaveTemporary(const std::filesystem::path& folder) {
    // A sweep that locked the new file before this did may have taken it for a leftover (its
    // process started after the file was made) and removed it; then a new name is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        path_ = (folder / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) return;
        int locked;
        do {
            locked = flock(fd_, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        // Where the file system has no locks, the save goes on unlocked; a sweep there can
        // lock nothing either and so removes nothing.
        if (NamesOpenFile()) return;
        close(fd_);
        fd_ = -1;
    }
}

SaveTemporary::~SaveTemporary() {
    if (fd_ < 0) return;
    // Removed while still locked, so no sweep can have removed it and a new save taken its
    // name before.
    if (!published_) unlink(path_.c_str());
    close(fd_);
}

bool SaveTemporary::NamesOpenFile() const {
    struct stat held, named;
    return fstat(fd_, &held) == 0 && lstat(path_.c_str(), &named) == 0 && SameFile(held, named);
}

bool SaveTemporary::Publish(const std::filesystem::path& target, unsigned mode) {
    if (fd_ < 0 || published_) return false;
    if (fchmod(fd_, static_cast<mode_t>(mode)) != 0 || fsync(fd_) != 0 || !NamesOpenFile()) return false;
    if (rename(path_.c_str(), target.c_str()) != 0) return false;
    published_ = true;
    // The lock goes with the descriptor, now that the name is gone.
    close(fd_);
    fd_ = -1;
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, const void* data, size_t size, unsigned mode) {
    // A short name of its own in the target's folder: a name made from the target's would
    // pass the 255-byte limit of a file name when the target's name is near it.
    RemoveStaleSaveTemporaries(target.parent_path());
    SaveTemporary temp(target.parent_path());
    if (!temp.IsOpen()) return false;
    const auto* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(temp.Descriptor(), bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return temp.Publish(target, mode);
}

} // namespace korvex
