#pragma once
// What a test does when an independent checker it compares against cannot be had: outside
// CI it is skipped with the reason; in CI (CI=true) the missing checker fails the test,
// so a run there never passes without its oracles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

inline bool RunningInCI() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace testsupport

// Ends the current test (or SetUp) with the reason, as a skip or, in CI, a failure.
#define ZVK_ORACLE_MISSING(reason)                                                                           \
    do {                                                                                                     \
        if (::testsupport::RunningInCI()) {                                                                  \
            FAIL() << (reason) << " (CI=true: the checker must be present)";                                 \
        } else {                                                                                             \
            GTEST_SKIP() << (reason);                                                                        \
        }                                                                                                    \
    } while (false)
