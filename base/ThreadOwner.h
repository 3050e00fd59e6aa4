#pragma once
// A guard for state that belongs to one thread (the user-interface thread): the first
// thread to use it becomes its owner, and a use from any other thread stops the program
// with a message naming the state. Checked in builds without NDEBUG (debug and test
// builds); in others Check does nothing.

#include <atomic>
#include <thread>

namespace korvex {

#ifdef NDEBUG
inline constexpr bool kThreadOwnerChecked = false;
#else
inline constexpr bool kThreadOwnerChecked = true;
#endif

class ThreadOwner {
public:
    // what: how the message names the guarded state; a string that lives as long as the guard.
    explicit ThreadOwner(const char* what) : what_(what) {}
    ThreadOwner(const ThreadOwner&) = delete;
    ThreadOwner& operator=(const ThreadOwner&) = delete;

    // Makes the calling thread the owner on the first use; aborts on a use from another.
    void Check() {
        if constexpr (kThreadOwnerChecked) CheckOwner();
    }

private:
    void CheckOwner();

    const char* what_;
    std::atomic<std::thread::id> owner_{};
};

} // namespace korvex
