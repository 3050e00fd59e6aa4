#pragma once
// An event loop for print runs without a window: functions posted from any thread and
// timers run on the thread that turns the loop, as a window's event loop would run them.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace previewtest {

class UiLoop {
public:
    using Clock = std::chrono::steady_clock;

    // Any thread.
    void Post(std::function<void()> fn) {
        {
            std::lock_guard guard(lock_);
            posted_.push_back(std::move(fn));
        }
        wake_.notify_one();
    }

    // The loop's thread: fn runs at the first turn after the delay.
    void After(std::chrono::milliseconds delay, std::function<void()> fn) {
        delays.push_back(delay);
        timers_.emplace(std::make_pair(Clock::now() + delay, sequence_++), std::move(fn));
    }

    // Runs what was posted and the timers that are due until done() holds (true) or the
    // limit passes (false).
    bool TurnUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            std::deque<std::function<void()>> batch;
            {
                std::unique_lock guard(lock_);
                auto until = deadline;
                if (!timers_.empty()) until = std::min(until, timers_.begin()->first.first);
                wake_.wait_until(guard, until, [&] { return !posted_.empty(); });
                batch.swap(posted_);
            }
            for (auto& fn : batch) fn();
            while (!timers_.empty() && timers_.begin()->first.first <= Clock::now()) {
                std::function<void()> fn = std::move(timers_.begin()->second);
                timers_.erase(timers_.begin());
                fn();
            }
            if (Clock::now() >= deadline) return done();
        }
        return true;
    }

    // Every delay After was given, in order.
    std::vector<std::chrono::milliseconds> delays;

private:
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> posted_;
    std::map<std::pair<Clock::time_point, long>, std::function<void()>> timers_;
    long sequence_ = 0;
};

} // namespace previewtest
