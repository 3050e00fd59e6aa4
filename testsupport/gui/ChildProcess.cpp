/*
 * Launches helper programs for tests with posix_spawnp and owns each process until it ends. Spawn
 * sends standard input to /dev/null and output and error to files, adjusts the environment and
 * signal handling, and starts a new process group; the ChildProcess then polls for the exit
 * status, stops the child with SIGTERM and then SIGKILL, and, when toolkit checking is on, scans
 * the captured standard error once the child has ended. RunProgram runs one program to completion
 * and collects its output, and FindProgram looks a name up along PATH.
 */
#include "testsupport/gui/ChildProcess.h"

#include "testsupport/gui/ToolkitComplaints.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

// POSIX leaves declaring environ to the program.
extern char** environ;

namespace testsupport {
namespace {

// Drops every inherited entry whose name is a key of changes, then appends each change that has a
// value, so a key without a value unsets the variable: with {DISPLAY=":99", LANG=nullopt}, the
// inherited DISPLAY and LANG vanish and DISPLAY=:99 is added.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (changes.count(name) == 0) merged.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) merged.push_back(name + "=" + *value);
    }
    return merged;
}

// The pointers aim into the strings' own buffers, so the strings must outlive them unchanged; the
// final null ends the list as the spawn call requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::optional<ChildProcess> ChildProcess::Spawn(const std::vector<std::string>& argv, const SpawnOptions& options,
                                                std::string* error) {
    if (argv.empty()) {
        if (error) *error = "no program";
        return std::nullopt;
    }
    std::filesystem::path errors = options.stderrFile;
    bool ownErrors = false;
    // Only the temporary file's name is needed: the descriptor is closed and the child reopens the
    // path with truncation; ownErrors marks it for deletion later.
    if (errors.empty() && options.checkToolkit) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zvk-stderr-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            if (error) *error = std::string("mkstemp: ") + std::strerror(errno);
            return std::nullopt;
        }
        close(fd);
        errors = pattern;
        ownErrors = true;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = options.stdoutFile.empty() ? "/dev/null" : options.stdoutFile.string();
    const std::string err = errors.empty() ? "/dev/null" : errors.string();
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Hands one of the test's open descriptors to the child under the number childFd.
    if (options.passFd >= 0) posix_spawn_file_actions_adddup2(&actions, options.passFd, options.childFd);
    const std::string dir = options.workingDir.string();
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

    // The child starts with default signal handling and in a process group of its own, so
    // stopping it never reaches the test.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<std::string> args = argv;
    std::vector<std::string> env = MergedEnvironment(options.environment);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno, hence strerror(rc).
    const int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        std::error_code ignored;
        if (ownErrors) std::filesystem::remove(errors, ignored);
        if (error) *error = argv[0] + ": " + std::strerror(rc);
        return std::nullopt;
    }
    ChildProcess child(pid, std::filesystem::path(argv[0]).filename().string());
    // A caller-supplied stderrFile is still checked when checkToolkit is set, but only a temporary
    // file made above is ever deleted.
    if (options.checkToolkit) child.checkedErrors_ = errors;
    child.ownErrors_ = ownErrors;
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), status_(other.status_), program_(std::move(other.program_)),
      checkedErrors_(std::move(other.checkedErrors_)), ownErrors_(other.ownErrors_) {
    // The moved-from object keeps no pid and no file, so its destructor neither stops the child
    // nor deletes the file.
    other.pid_ = -1;
    other.checkedErrors_.clear();
    other.ownErrors_ = false;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Stop();
        pid_ = other.pid_;
        status_ = other.status_;
        program_ = std::move(other.program_);
        checkedErrors_ = std::move(other.checkedErrors_);
        ownErrors_ = other.ownErrors_;
        other.pid_ = -1;
        other.checkedErrors_.clear();
        other.ownErrors_ = false;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    Stop();
    std::error_code ignored;
    if (ownErrors_) std::filesystem::remove(checkedErrors_, ignored);
}

// Runs at most once per child, since the path is cleared afterwards.
void ChildProcess::CheckToolkit() {
    if (checkedErrors_.empty()) return;
    const std::string errors = ReadAll(checkedErrors_);
    ReportToolkitComplaints(program_ + " (pid " + std::to_string(pid_) + ")", ToolkitComplaints(errors));
    std::error_code ignored;
    if (ownErrors_) std::filesystem::remove(checkedErrors_, ignored);
    checkedErrors_.clear();
    ownErrors_ = false;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    // A status already collected, or a moved-from object, answers without polling.
    if (status_ || pid_ < 0) return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs; polling repeats every 10 ms until the deadline,
        // so a zero timeout polls once. An interrupted call is retried, and any other failure
        // records status -1 so later calls stop polling.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            status_ = done == pid_ ? status : -1;
            CheckToolkit();
            return status_;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The zero-timeout Wait also collects the status of a child that has just ended.
bool ChildProcess::Running() { return pid_ >= 0 && !Wait(std::chrono::milliseconds(0)); }

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    // Nothing to stop once the status is known or no pid is held.
    if (pid_ < 0 || status_) return;
    // SIGTERM gets the grace period; after SIGKILL the wait is capped at 30 seconds.
    kill(pid_, SIGTERM);
    if (Wait(grace)) return;
    kill(pid_, SIGKILL);
    Wait(std::chrono::seconds(30));
}

ProgramRun RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                     const std::map<std::string, std::optional<std::string>>& environment,
                     const std::filesystem::path& workingDir) {
    ProgramRun result;
    char pattern[] = "/tmp/zvk-run-XXXXXX";
    // A private folder per run keeps the output files of concurrent runs apart; it is removed at
    // the end whether or not the program started.
    if (mkdtemp(pattern) == nullptr) {
        result.error = "mkdtemp failed";
        return result;
    }
    const std::filesystem::path folder = pattern;
    SpawnOptions options;
    options.environment = environment;
    options.workingDir = workingDir;
    options.stdoutFile = folder / "out";
    options.stderrFile = folder / "err";
    // A tool's output goes back to its caller, who judges it.
    options.checkToolkit = false;
    auto child = ChildProcess::Spawn(argv, options, &result.error);
    if (child) {
        result.started = true;
        const auto status = child->Wait(timeout);
        // A program still running at the timeout is stopped and reported with finished false;
        // exitCode is set only on a normal exit, not when a signal ended it.
        if (!status) child->Stop();
        result.finished = status.has_value();
        if (status && WIFEXITED(*status)) result.exitCode = WEXITSTATUS(*status);
        result.output = ReadAll(options.stdoutFile);
        // Once the program started, error holds its standard error instead of a spawn message.
        result.error = ReadAll(options.stderrFile);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Without PATH two standard folders are searched. Empty segments are skipped and the loop runs
    // one past the last colon to reach the final segment: "/a::/b" tries /a/name, then /b/name.
    // The first executable wins; no match gives an empty string.
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

} // namespace testsupport
