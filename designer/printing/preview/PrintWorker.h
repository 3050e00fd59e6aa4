#pragma once
// The one thread a print window runs its engine calls on, kept for the window's life: tasks
// run one after another in the order given, so a run of any length costs one thread. The
// owner shuts it down before anything the tasks use goes.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace korvex {

class PrintWorker {
public:
    PrintWorker() = default;
    // Shuts down without a cancel.
    ~PrintWorker();
    PrintWorker(const PrintWorker&) = delete;
    PrintWorker& operator=(const PrintWorker&) = delete;

    // Queues a task (the thread starts with the first); false after the shutdown or when
    // no thread can be started.
    bool Run(std::function<void()> task);
    // A task runs or waits.
    bool Busy() const;
    // Drops the tasks that wait and waits for the one that runs, calling cancel now and
    // then while it does (an engine call that waits for a device ends that way); then the
    // thread ends. Later tasks are refused.
    void Shutdown(const std::function<void()>& cancel);

private:
    void Loop();

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace korvex
