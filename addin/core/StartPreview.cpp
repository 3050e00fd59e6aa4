/*
 * Starts the main program as a child through posix_spawn, either in print mode with a temporary
 * data file or as the designer. StartPreview checks the program and the folder, writes the data to
 * a fresh mkstemps file, records that file's device and inode, spawns the child and hands it to a
 * detached watcher thread. The data file is removed after a failed write or spawn, or by the
 * watcher when the child exits with status 127. RemoveDataFile compares device and inode, so a
 * different file that has taken the name is left alone.
 */
#include "addin/core/StartPreview.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

// Passed to posix_spawn, so the child gets this process's environment.
extern char** environ;

namespace addin {

namespace fs = std::filesystem;

namespace {

bool IsExistingFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Loops over partial writes and retries on EINTR; a write of 0 bytes counts as failure so the loop
// cannot spin.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(size_t(n));
    }
    return true;
}

// Removes the data file when it is still the one written (same device and inode).
void RemoveDataFile(const fs::path& path, const struct stat& written) {
    struct stat now {};
    // lstat does not follow links, so a link placed at the name never matches the written file.
    if (::lstat(path.c_str(), &now) != 0) return;
    if (now.st_dev == written.st_dev && now.st_ino == written.st_ino) ::unlink(path.c_str());
}

// The child starts with default signal handling, an empty signal mask and none of this
// process's descriptors besides the standard three.
class SpawnSetup {
public:
    // The results of these setup calls are not checked; each spawn gets its own attributes and
    // file actions, which the destructor releases.
    SpawnSetup() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // 0 and the child's id, or the error number.
    int Spawn(const std::vector<std::string>& args, pid_t& pid) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        return ::posix_spawn(&pid, argv[0], &actions_, &attributes_, argv.data(), environ);
    }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

// Waits for the child in the background; onNotStarted runs when it exits with 127.
template <typename F>
void Reap(pid_t pid, F onNotStarted) {
    // The thread captures by value because, once detached, it outlives the caller.
    std::thread([pid, onNotStarted]() {
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        // Only a normal exit with status 127 runs onNotStarted; any other status or a signal
        // leaves the data file to the child.
        if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 127) onNotStarted();
    }).detach();
}

} // namespace

// An error and a non-directory both give an empty path, which StartPreview reports as
// NoTempFolder.
fs::path HandOffFolder() {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error || !fs::is_directory(folder, error)) return {};
    return folder;
}

StartOutcome StartPreview(const fs::path& program, const fs::path& label, std::string_view data,
                          const fs::path& tempFolder) {
    if (!IsExistingFile(program)) return StartOutcome::ProgramMissing;
    std::error_code error;
    if (tempFolder.empty() || !fs::is_directory(tempFolder, error)) return StartOutcome::NoTempFolder;

    // mkstemps replaces the six X's in place and, with a suffix length of 4, keeps ".tmp".
    std::string name = (tempFolder / "QZFXXXXXX.tmp").string();
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) return StartOutcome::NoTempFile;
    const fs::path dataPath = name;
    struct stat written {};
    // The steps stop at the first failure; fstat runs last so the recorded device and inode are
    // those of the written file.
    const bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, data) && ::fstat(fd, &written) == 0;
    // close runs in every case, and its failure also fails the write.
    if (::close(fd) != 0 || !ok) {
        ::unlink(name.c_str());
        return StartOutcome::WriteFailed;
    }

    SpawnSetup setup;
    pid_t pid = -1;
    if (setup.Spawn({program.string(), "preview", label.string(), name}, pid) != 0) {
        // The file is removed only if it is still the one written.
        RemoveDataFile(dataPath, written);
        return StartOutcome::SpawnFailed;
    }
    // The path and stat are copied into the callback, which runs on the watcher thread.
    Reap(pid, [dataPath, written]() { RemoveDataFile(dataPath, written); });
    return StartOutcome::Started;
}

// No data file is made, so the watcher only reaps the child.
StartOutcome StartDesigner(const fs::path& program) {
    if (!IsExistingFile(program)) return StartOutcome::ProgramMissing;
    SpawnSetup setup;
    pid_t pid = -1;
    if (setup.Spawn({program.string()}, pid) != 0) return StartOutcome::SpawnFailed;
    Reap(pid, []() {});
    return StartOutcome::Started;
}

} // namespace addin
