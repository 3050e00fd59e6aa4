/*
 * Checks RunProgram and BackgroundProgram against ordinary system programs and a Python
 * interpreter at a fixed path. Table cases cover byte-exact input, argument vectors that no shell
 * sees, environment overrides, exit status and error output. Further tests push megabytes through
 * both directions at once, stop reading early, overrun the time-out and name a missing program.
 * The background tests watch the shared output file with WaitForText, then check that Stop ends
 * and reaps the program, through SIGTERM or, when that is ignored, SIGKILL.
 */
#include "testsupport/Subprocess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <thread>
#include <vector>

#include "testsupport/TempDir.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;

const std::string kPython = "/usr/bin/python3";

TEST(RunProgram, PassesArgumentsInputAndEnvironmentAsGiven) {
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        RunOptions options;
        std::string out;
        int exitStatus;
        bool errorOutput;
    };
    RunOptions binaryInput;
    // Six bytes holding a NUL, CR LF and 0xff; the explicit length keeps the NUL and everything
    // after it.
    binaryInput.input = std::string("a\0b\r\n\xff", 6);
    RunOptions environment;
    environment.environment["ZVK_SUBPROCESS_PROBE"] = "two words; $HOME";
    // printf repeats its format for each argument, so the empty last argument adds a bare '|';
    // $(true) and * coming back literally shows that no shell expanded them.
    const Case cases[] = {
        {"input comes back byte for byte", {"cat"}, binaryInput, binaryInput.input, 0, false},
        {"no input is an empty input", {"cat"}, {}, "", 0, false},
        {"arguments reach no shell", {"printf", "%s|", "a b", "$(true)", "*", ""}, {}, "a b|$(true)|*||", 0, false},
        {"environment overrides", {"printenv", "ZVK_SUBPROCESS_PROBE"}, environment, "two words; $HOME\n", 0, false},
        {"unset variables stay unset", {"printenv", "ZVK_SUBPROCESS_PROBE"}, {}, "", 1, false},
        {"failure status and error output", {"cat", "/nonexistent/zvk-probe"}, {}, "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult result = RunProgram(c.argv, c.options);
        ASSERT_TRUE(result.started) << result.error;
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(!result.err.empty(), c.errorOutput) << result.err;
        EXPECT_EQ(result.Succeeded(), c.exitStatus == 0);
    }
}

TEST(RunProgram, LargeInputAndBothOutputsDoNotBlockEachOther) {
    RunOptions options;
    // 4 MiB, many times what a pipe holds, so cat blocks on its output unless that is drained
    // while input is still being fed.
    options.input.resize(4 << 20);
    // The value changes with the position inside and across 4096-byte blocks, so a lost or
    // repeated block shows as a mismatch.
    for (size_t i = 0; i < options.input.size(); ++i) options.input[i] = char(i * 7 + i / 4096);
    EXPECT_EQ(RunProgram({"cat"}, options).out, options.input);

    // Far more than a pipe holds on each stream, written in turns.
    const RunResult both = RunProgram(
        {kPython, "-c",
         "import sys\nfor _ in range(2000):\n    sys.stdout.write('o' * 1000)\n    sys.stderr.write('e' * 1000)\n"});
    ASSERT_TRUE(both.Succeeded()) << both.Describe();
    EXPECT_EQ(both.out, std::string(2000000, 'o'));
    EXPECT_EQ(both.err, std::string(2000000, 'e'));
}

TEST(RunProgram, ProgramThatStopsReadingLeavesTheTestRunning) {
    RunOptions options;
    // 8 MiB while head takes three bytes and exits: later writes fail on a pipe with no reader,
    // and the held-off SIGPIPE must not end the test.
    options.input.assign(8 << 20, 'x');
    const RunResult result = RunProgram({"head", "-c", "3"}, options);
    ASSERT_TRUE(result.Succeeded()) << result.Describe();
    EXPECT_EQ(result.out, "xxx");
}

TEST(RunProgram, TimeOutKillsTheProgram) {
    RunOptions options;
    options.timeout = 200ms;
    // A program that neither reads its input nor ends.
    options.input.assign(1 << 20, 'x');
    // 1 MiB of unread input keeps the input pipe full, so the loop runs on to the 200 ms deadline
    // and the program is killed.
    const RunResult result = RunProgram({"sleep", "60"}, options);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_EQ(result.exitStatus, -1);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_NE(result.Describe().find("time-out"), std::string::npos);
}

TEST(RunProgram, MissingProgramIsNotStarted) {
    const RunResult missing = RunProgram({"zvk-no-such-program"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_NE(missing.error.find("zvk-no-such-program"), std::string::npos) << missing.error;
    // A path with a slash is not looked up on PATH; it fails to start all the same.
    EXPECT_FALSE(RunProgram({"/nonexistent/zvk/program"}).started);
    // An empty argument vector is refused before any pipe is made.
    EXPECT_FALSE(RunProgram({}).started);
}

// Waits (a bounded number of turns) until the file holds text.
bool WaitForText(const std::filesystem::path& file, const std::string& text) {
    // 3000 turns of 10 ms give about 30 seconds.
    for (int turn = 0; turn < 3000; ++turn) {
        if (ReadFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(BackgroundProgram, WritesIntoItsFileAndEndsWhenStopped) {
    TempDir dir;
    const auto log = dir / "log";
    BackgroundProgram server;
    ASSERT_TRUE(server.Start({kPython, "-c",
                              "import os, sys, time\nprint(os.environ['ZVK_SUBPROCESS_PROBE'], flush=True)\n"
                              "print('to errors', file=sys.stderr, flush=True)\ntime.sleep(60)\n"},
                             log, {{"ZVK_SUBPROCESS_PROBE", "ready"}}))
        << server.Error();
    EXPECT_GT(server.Pid(), 0);
    ASSERT_TRUE(WaitForText(log, "to errors")) << ReadFile(log);
    // Each line is flushed at once into the one shared file, so both appear whole and in order.
    EXPECT_EQ(ReadFile(log), "ready\nto errors\n");
    EXPECT_TRUE(server.Running());
    const pid_t pid = server.Pid();
    server.Stop();
    EXPECT_FALSE(server.Running());
    EXPECT_EQ(server.Pid(), -1);
    // kill with signal 0 only checks that the process exists; after reaping there is no process of
    // that pid left to find.
    EXPECT_NE(kill(pid, 0), 0) << "the program was ended and reaped";
}

TEST(BackgroundProgram, ProgramThatIgnoresTheRequestIsKilled) {
    TempDir dir;
    BackgroundProgram stubborn;
    ASSERT_TRUE(stubborn.Start({kPython, "-c",
                                "import signal, time\nsignal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                                "print('ignoring', flush=True)\ntime.sleep(60)\n"},
                               dir / "log"))
        << stubborn.Error();
    ASSERT_TRUE(WaitForText(dir / "log", "ignoring"));
    const pid_t pid = stubborn.Pid();
    // The program ignores SIGTERM, so after 100 ms Stop falls back to SIGKILL.
    stubborn.Stop(100ms);
    EXPECT_NE(kill(pid, 0), 0) << "the program was killed and reaped";
}

TEST(BackgroundProgram, MissingProgramIsNotStarted) {
    TempDir dir;
    BackgroundProgram missing;
    EXPECT_FALSE(missing.Start({"zvk-no-such-program"}, dir / "log"));
    EXPECT_NE(missing.Error().find("zvk-no-such-program"), std::string::npos);
    EXPECT_FALSE(missing.Running());
}

} // namespace
} // namespace testsupport
