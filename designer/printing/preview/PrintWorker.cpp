#include "designer/printing/preview/PrintWorker.h"

#include <chrono>
#include <system_error>

namespace korvex {
namespace {

// How often a shutdown repeats its cancel while a task still runs: a cancel that came just
// before the call began to wait does not end it.
constexpr auto kCancelRepeat = std::chrono::milliseconds(100);

} // namespace

PrintWorker::~PrintWorker() { Shutdown({}); }

bool PrintWorker::Run(std::function<void()> task) {
    std::lock_guard guard(lock_);
    if (stopping_ || !task) return false;
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    tasks_.push_back(std::move(task));
    wake_.notify_one();
    return true;
}

bool PrintWorker::Busy() const {
    std::lock_guard guard(lock_);
    return running_ || !tasks_.empty();
}

void PrintWorker::Loop() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [&] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        guard.unlock();
        try {
            task();
        } catch (...) {
            // A task reports its own failures; one that escapes only ends that task.
        }
        task = nullptr;
        guard.lock();
        running_ = false;
        idle_.notify_all();
    }
}

void PrintWorker::Shutdown(const std::function<void()>& cancel) {
    std::deque<std::function<void()>> dropped;
    {
        std::unique_lock guard(lock_);
        stopping_ = true;
        dropped.swap(tasks_);
        wake_.notify_one();
        while (running_) {
            if (cancel) {
                guard.unlock();
                cancel();
                guard.lock();
            }
            idle_.wait_for(guard, kCancelRepeat, [&] { return !running_; });
        }
    }
    dropped.clear();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

} // namespace korvex
