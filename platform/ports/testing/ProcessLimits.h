#pragma once
// Scoped changes of the test's own process that make files fail in ways a full disk or a
// locked folder would: a file-size limit (writes past it are cut short) and, for a test
// that runs as root, a file-system identity without root's right to override permissions.

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

namespace portstest {

// Files of this process cannot grow past `bytes`: a write that crosses the limit stores
// what fits and returns that count, the next one fails with EFBIG.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) throw std::runtime_error("getrlimit");
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// While it lives, this thread's file accesses are checked as those of user and group 65534
// when the test runs as root (the file-system id applies to the calling thread only, and
// leaving root drops the capability to override permissions). Outside root it changes
// nothing: the permissions already apply.
class ScopedUnprivilegedFiles {
public:
    ScopedUnprivilegedFiles() {
        if (::geteuid() == 0) {
            oldGroup_ = static_cast<gid_t>(::setfsgid(kNobody));
            ::setfsuid(kNobody);
            changed_ = static_cast<uid_t>(::setfsuid(kNobody)) == kNobody;
            if (!changed_) throw std::runtime_error("setfsuid");
        }
    }
    ~ScopedUnprivilegedFiles() {
        if (!changed_) return;
        ::setfsuid(0);
        ::setfsgid(oldGroup_);
    }
    ScopedUnprivilegedFiles(const ScopedUnprivilegedFiles&) = delete;
    ScopedUnprivilegedFiles& operator=(const ScopedUnprivilegedFiles&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool changed_ = false;
    gid_t oldGroup_ = 0;
};

// Lets every user pass through a folder (a private temporary folder is closed to all but
// its owner), so that what stops an unprivileged access is the permission under test. The
// group gets what others get, as root's supplementary groups may still match the folder.
inline void LetOthersPass(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder, perms::group_exec | perms::others_exec, std::filesystem::perm_options::add);
}

} // namespace portstest
