#pragma once
// A small launcher for the GUI rig: starts a program by argument vector (posix_spawn,
// never a shell), waits for it with a time-out, and stops it by its pid.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct SpawnOptions {
    // Working folder of the child (the caller's when empty).
    std::filesystem::path workingDir;
    // Variables set (or, with no value, removed) on top of the caller's environment.
    std::map<std::string, std::optional<std::string>> environment;
    // Standard output and error go to these files; /dev/null when empty (a file of its own
    // for the standard error of a checked child).
    std::filesystem::path stdoutFile;
    std::filesystem::path stderrFile;
    // Once the child has ended, its standard error is scanned for toolkit complaints, and
    // each fails the running test (ToolkitComplaints.h). Off for the rig's own servers and
    // for tools whose output the caller reads.
    bool checkToolkit = true;
    // A descriptor of the caller's handed to the child under the number childFd.
    int passFd = -1;
    int childFd = -1;
};

class ChildProcess {
public:
    // Started, or empty with the reason in *error.
    static std::optional<ChildProcess> Spawn(const std::vector<std::string>& argv, const SpawnOptions& options,
                                             std::string* error);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running is stopped.
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    // The exit status (as waitpid reports it) once the child has ended within the time-out.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool Running();
    // SIGTERM, then SIGKILL when it has not ended after the grace period; always reaped.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    ChildProcess(pid_t pid, std::string program) : pid_(pid), program_(std::move(program)) {}
    // Scans the standard error of a checked child that has ended.
    void CheckToolkit();

    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string program_;
    // The standard error to scan (empty when unchecked), and whether it is a file of ours.
    std::filesystem::path checkedErrors_;
    bool ownErrors_ = false;
};

struct ProgramRun {
    bool started = false;
    bool finished = false; // within the time-out
    int exitCode = -1;     // when it exited normally
    std::string output;    // standard output
    std::string error;     // why it did not start, or its standard error
};

// Runs a program to its end (killed after the time-out), in workingDir when one is given.
ProgramRun RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                     const std::map<std::string, std::optional<std::string>>& environment = {},
                     const std::filesystem::path& workingDir = {});

// The full path of a program found on PATH, or empty.
std::string FindProgram(const std::string& name);

} // namespace testsupport
