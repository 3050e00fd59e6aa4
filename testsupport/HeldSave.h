#pragma once
// A save of another process held between writing its temporary file and renaming it: a
// helper program built with testsupport/HeldRename.h, started beside the test, says which
// temporary file it holds and finishes its save when released.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace testsupport {

class HeldSave {
public:
    // Starts the helper (its program and arguments) and waits until it holds its save: the
    // held temporary file's path, or "" when it ended or did not get there in time.
    std::string Start(const std::vector<std::string>& argv) {
        if (!program_.Start(argv, Output())) return "";
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string said = ReadFile(Output());
            const size_t end = said.find('\n');
            if (said.rfind("held ", 0) == 0 && end != std::string::npos) {
                pid_ = program_.Pid();
                return said.substr(5, end - 5);
            }
            if (!program_.Running()) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return "";
    }

    // Lets the save finish and waits for the helper's end: all it printed, "" when it did
    // not end in time.
    std::string Finish() {
        if (pid_ > 0) kill(pid_, SIGUSR1);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (program_.Running()) {
            if (std::chrono::steady_clock::now() >= deadline) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        return ReadFile(Output());
    }

private:
    static constexpr std::chrono::seconds kPatience{60};
    std::filesystem::path Output() const { return logs_ / "held-save.out"; }

    TempDir logs_;
    BackgroundProgram program_;
    pid_t pid_ = -1;
};

} // namespace testsupport
