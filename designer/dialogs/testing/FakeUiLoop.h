#pragma once
// A user-interface thread for tests without a display: the thread that makes it becomes
// the user-interface thread of the bridge, and functions posted to it run when the test
// turns the loop.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "designer/dialogs/UiThread.h"

namespace dialogstest {

class FakeUiLoop {
public:
    FakeUiLoop() {
        dialogs::InstallUiThread([this](std::function<void()> fn) {
            Post(std::move(fn));
            return true;
        });
    }
    // The loop ends: calls still waiting fail, and what was queued is dropped.
    ~FakeUiLoop() { dialogs::InstallUiThread(nullptr); }
    FakeUiLoop(const FakeUiLoop&) = delete;
    FakeUiLoop& operator=(const FakeUiLoop&) = delete;

    // Runs what is queued now; returns how many functions ran.
    int RunPending() {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard guard(lock_);
            batch.swap(queue_);
        }
        for (auto& fn : batch) fn();
        return static_cast<int>(batch.size());
    }

    // Runs posted functions until done() holds (true) or the time-out passes (false).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (RunPending() > 0) continue;
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Short waits, so a condition that no post announces is seen too.
            std::unique_lock guard(lock_);
            posted_.wait_for(guard, std::chrono::milliseconds(5), [&] { return !queue_.empty(); });
        }
        return true;
    }

private:
    void Post(std::function<void()> fn) {
        {
            std::lock_guard guard(lock_);
            queue_.push_back(std::move(fn));
        }
        posted_.notify_one();
    }

    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

} // namespace dialogstest
