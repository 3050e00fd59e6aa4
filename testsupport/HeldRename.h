#pragma once
// For a helper program that stands for a save held between writing its temporary file and
// renaming it over the target (testsupport/HeldSave.h drives it). Included in exactly one
// source file of the program, it takes the place of the C library's rename: renaming a save's
// temporary file (a ".zvk-" name) first prints "held <path>" on standard output and waits for
// SIGUSR1. The program calls BlockReleaseSignal first, so that a signal sent early waits.

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

namespace testsupport {

inline sigset_t ReleaseSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGUSR1);
    return set;
}

inline void BlockReleaseSignal() {
    const sigset_t set = ReleaseSignal();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

} // namespace testsupport

extern "C" int rename(const char* from, const char* to) noexcept {
    const char* slash = strrchr(from, '/');
    const char* name = slash != nullptr ? slash + 1 : from;
    if (strncmp(name, ".zvk-", 5) == 0) {
        printf("held %s\n", from);
        fflush(stdout);
        const sigset_t set = testsupport::ReleaseSignal();
        int signal = 0;
        sigwait(&set, &signal);
    }
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
