#include "base/ThreadOwner.h"

#include <gtest/gtest.h>

#include <thread>

using namespace korvex;

TEST(ThreadOwner, TheFirstThreadToUseItOwnsIt) {
    // A guard first used on another thread belongs to that thread, not to the one that made it.
    ThreadOwner guard("the guarded state");
    std::thread([&guard] {
        guard.Check();
        guard.Check();
    }).join();
    if (!kThreadOwnerChecked) GTEST_SKIP() << "thread checks are compiled out";
    EXPECT_DEATH(guard.Check(), "the guarded state is used from a thread other than the one that owns it");
}

TEST(ThreadOwner, AnotherThreadStopsTheProgram) {
    if (!kThreadOwnerChecked) GTEST_SKIP() << "thread checks are compiled out";
    ThreadOwner guard("the guarded state");
    guard.Check();
    guard.Check();
    EXPECT_DEATH(std::thread([&guard] { guard.Check(); }).join(),
                 "the guarded state is used from a thread other than the one that owns it");
}
