/*
 * Claims the guard for the first calling thread by exchanging its id for the empty id; a failed
 * exchange loads the owner, so later calls pass only from that thread and any other aborts.
 */
#include "base/ThreadOwner.h"

#include <cstdio>
#include <cstdlib>

namespace korvex {

void ThreadOwner::CheckOwner() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id owner{};
    if (owner_.compare_exchange_strong(owner, self) || owner == self) return;
    std::fprintf(stderr, "%s is used from a thread other than the one that owns it\n", what_);
    std::abort();
}

} // namespace korvex
