/*
 * Runs other programs for the tests through posix_spawn. RunProgram connects three close-on-exec
 * pipes to the child's standard streams. It then polls in one loop that feeds the input without
 * blocking and drains both outputs until they end or the deadline passes, and finally waits out
 * the same deadline, killing the child if needed. BackgroundProgram spawns a child whose input is
 * /dev/null and whose output and error output go to one file, and keeps its pid until Running sees
 * it end or Stop ends it. Both build their argument vector and environment with SpawnArguments and
 * report a spawn failure through StartError.
 */
#include "testsupport/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// The argument vector and the environment as posix_spawn takes them.
class SpawnArguments {
public:
    SpawnArguments(const std::vector<std::string>& argv, const std::map<std::string, std::string>& overrides)
        : args_(argv) {
        // An override replaces the inherited entry of the same name, and an entry with no '=' is
        // compared as a whole; with HOME=/x inherited and an override HOME to /y, env_ holds
        // HOME=/y once.
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (overrides.count(text.substr(0, text.find('='))) == 0) env_.push_back(text);
        }
        for (const auto& [name, value] : overrides) env_.push_back(name + "=" + value);
        // The pointer vectors point into the buffers of args_ and env_, which are not changed
        // after this; at its call sites the object is a temporary that lives to the end of the
        // spawning statement, long enough for posix_spawnp.
        for (std::string& a : args_) argvPointers_.push_back(a.data());
        argvPointers_.push_back(nullptr);
        for (std::string& e : env_) envPointers_.push_back(e.data());
        envPointers_.push_back(nullptr);
    }

    // Looks the program up on this process's PATH when its name has no slash.
    int Spawn(pid_t* pid, const posix_spawn_file_actions_t* actions) const {
        return posix_spawnp(pid, args_[0].c_str(), actions, nullptr, argvPointers_.data(), envPointers_.data());
    }

private:
    std::vector<std::string> args_;
    std::vector<std::string> env_;
    std::vector<char*> argvPointers_;
    std::vector<char*> envPointers_;
};

// Owns one posix_spawn file-actions list for a single spawn; it cannot be copied, so the list is
// destroyed once.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Both ends close on exec, so no other program started meanwhile holds them open.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // On failure both ends stay -1 and Open reports false.
        if (pipe2(fds, O_CLOEXEC) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        CloseFd(read);
        CloseFd(write);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Open() const { return read >= 0 && write >= 0; }
};

// Writing to a program that has stopped reading raises SIGPIPE, which would end the test:
// it is held off while the input is written and a pending one is taken afterwards.
class SigpipeHeldOff {
public:
    SigpipeHeldOff() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeHeldOff() {
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE raised while it was held off is taken here with a zero wait, so restoring the
        // mask does not deliver it; if the thread had SIGPIPE blocked before, a pending one is
        // left as it was.
        if (sigismember(&pending, SIGPIPE) == 1 && sigismember(&previous_, SIGPIPE) == 0) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeldOff(const SigpipeHeldOff&) = delete;
    SigpipeHeldOff& operator=(const SigpipeHeldOff&) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
};

// Reads what is there; closes the descriptor at the end of the stream.
void Drain(int& fd, std::string& into) {
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) into.append(buffer, size_t(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN)) CloseFd(fd);
}

// Writes what the pipe takes; closes it when everything is written or the reader is gone.
void Feed(int& fd, const std::string& input, size_t& written) {
    const ssize_t n = write(fd, input.data() + written, input.size() - written);
    // The descriptor is non-blocking, so a full pipe gives EAGAIN and the rest is written on a
    // later turn.
    if (n > 0) written += size_t(n);
    else if (errno != EINTR && errno != EAGAIN) CloseFd(fd);
    if (written == input.size()) CloseFd(fd);
}

int MillisecondsUntil(Clock::time_point deadline) {
    // Rounds up and caps at one second, so poll wakes at least once a second and a sub-millisecond
    // remainder still waits; 2.5 s left gives 1000, 0.3 ms gives 1, a passed deadline gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 1000));
}

// Waits for the program's end until the deadline; false when it still runs then.
bool WaitUntil(pid_t pid, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A waitpid error other than EINTR, such as no such child, also counts as ended, so the
        // loop does not spin to the deadline on it.
        if (done == pid || (done < 0 && errno != EINTR)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void KillAndReap(pid_t pid, int& status) {
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so a blocking wait is enough; it is retried only when interrupted.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string StartError(const std::string& program, int error) {
    return "cannot start " + program + ": " + std::strerror(error);
}

} // namespace

std::string RunResult::Describe() const {
    // A program that never started has only its start error to show.
    if (!started) return error;
    std::string text = timedOut   ? "killed at the time-out"
                       : signal   ? "ended by signal " + std::to_string(signal)
                                  : "exited with status " + std::to_string(exitStatus);
    if (!err.empty()) text += "; its error output:\n" + err;
    return text;
}

RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
    RunResult result;
    if (argv.empty()) {
        result.error = "no program to run";
        return result;
    }
    Pipe input, output, errors;
    if (!input.Open() || !output.Open() || !errors.Open()) {
        result.error = std::string("cannot make pipes: ") + std::strerror(errno);
        return result;
    }
    FileActions actions;
    // dup2 onto the standard descriptors clears close-on-exec on the copies, so only these three
    // reach the child while the original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(actions.get(), input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), output.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), errors.write, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = SpawnArguments(argv, options.environment).Spawn(&pid, actions.get());
    // The parent drops the child's ends; while it held a write end, the output pipes would never
    // reach end of stream and the loop would run to the deadline.
    CloseFd(input.read);
    CloseFd(output.write);
    CloseFd(errors.write);
    if (failed != 0) {
        result.error = StartError(argv[0], failed);
        return result;
    }
    result.started = true;

    const auto deadline = Clock::now() + options.timeout;
    // Non-blocking input lets the loop keep draining output while the input pipe is full; a
    // blocking write could wait forever on a child that is itself blocked writing output.
    fcntl(input.write, F_SETFL, fcntl(input.write, F_GETFL) | O_NONBLOCK);
    // With no input the child sees end of input at once.
    if (options.input.empty()) CloseFd(input.write);
    size_t written = 0;
    {
        SigpipeHeldOff held;
        // Ends when both outputs have reached end of stream, or at the deadline; input still
        // unwritten does not keep the loop going.
        while ((output.read >= 0 || errors.read >= 0) && Clock::now() < deadline) {
            pollfd fds[3];
            int count = 0;
            for (int fd : {output.read, errors.read}) {
                if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
            }
            if (input.write >= 0) fds[count++] = pollfd{input.write, POLLOUT, 0};
            if (poll(fds, nfds_t(count), MillisecondsUntil(deadline)) < 0 && errno != EINTR) break;
            for (int i = 0; i < count; ++i) {
                if (fds[i].revents == 0) continue;
                if (fds[i].fd == output.read) Drain(output.read, result.out);
                else if (fds[i].fd == errors.read) Drain(errors.read, result.err);
                else Feed(input.write, options.input, written);
            }
        }
        // Closed in every case, so a child still reading sees end of input before it is waited
        // for.
        CloseFd(input.write);
    }

    int status = 0;
    // The wait shares the run's deadline, so the whole call takes about the time-out at most
    // before the kill.
    if (!WaitUntil(pid, deadline, status)) {
        KillAndReap(pid, status);
        result.timedOut = true;
    }
    // A killed program keeps exitStatus -1 and reports SIGKILL as its signal.
    if (WIFEXITED(status) && !result.timedOut) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

BackgroundProgram::~BackgroundProgram() { Stop(); }

bool BackgroundProgram::Start(const std::vector<std::string>& argv, const std::filesystem::path& output,
                              const std::map<std::string, std::string>& environment) {
    // Starting again first stops a program this object still runs.
    Stop();
    error_.clear();
    if (argv.empty()) {
        error_ = "no program to run";
        return false;
    }
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // The dup2 runs after the file is opened as standard output, so error output lands in the same
    // file, interleaved in the order both were written.
    posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
    const int failed = SpawnArguments(argv, environment).Spawn(&pid_, actions.get());
    if (failed != 0) {
        pid_ = -1;
        error_ = StartError(argv[0], failed);
        return false;
    }
    return true;
}

bool BackgroundProgram::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // Zero means still running; any other result, a reaped child or an error, forgets the pid.
    if (done == 0) return true;
    pid_ = -1;
    return false;
}

void BackgroundProgram::Stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // SIGTERM comes first; a program that has not ended within grace is killed and reaped, and the
    // pid is forgotten either way.
    if (!WaitUntil(pid_, Clock::now() + grace, status)) KillAndReap(pid_, status);
    pid_ = -1;
}

} // namespace testsupport
