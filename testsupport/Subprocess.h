#pragma once
// The tests' one way to run another program: an argument vector started with posix_spawn
// (never through a shell, the program looked up on PATH when its name has no slash),
// either run to its end with its output captured, or left running beside the test.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct RunOptions {
    // Written to the program's standard input, which then ends.
    std::string input;
    // Set on top of this process's environment.
    std::map<std::string, std::string> environment;
    // A program still running then is killed.
    std::chrono::milliseconds timeout = std::chrono::minutes(2);
};

struct RunResult {
    bool started = false;  // false: the program could not be started; error says why
    bool timedOut = false; // killed when the time-out ran out
    int exitStatus = -1;   // the status it exited with; -1 when it did not exit by itself
    int signal = 0;        // the signal that ended it, 0 when it exited
    std::string out;
    std::string err;
    std::string error;

    bool Succeeded() const { return started && !timedOut && exitStatus == 0; }
    // How it ended and its error output, for the message of a failed test.
    std::string Describe() const;
};

// Runs the program to its end (or to the time-out) and returns what it wrote.
RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// A program (a server) running beside the test with its standard input empty and its
// output and error output appended to a file. Stopped by Stop or at the end of the object.
class BackgroundProgram {
public:
    BackgroundProgram() = default;
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // False with Error() set when the program could not be started.
    bool Start(const std::vector<std::string>& argv, const std::filesystem::path& output,
               const std::map<std::string, std::string>& environment = {});
    // Whether it still runs; one that has ended is reaped.
    bool Running();
    // Asks it to end (SIGTERM) and kills it (SIGKILL) if it has not ended within grace.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(10));

    pid_t Pid() const { return pid_; }
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string error_;
};

} // namespace testsupport
