#pragma once
// What the busy dialog does apart from its window: the task on a worker thread with a done
// flag, the timer's frame stepping and close rule, and where the frame and the message go.
// The view (views/LoadingDlg) drives these from its timer and paint handlers.

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace dialogs {

// The timer period and the frame resources, in the order the animation shows them.
constexpr int kBusyTickMs = 100;
constexpr uint32_t kBusyFirstFrameId = 10009;
constexpr uint32_t kBusyLastFrameId = 10020;

inline constexpr const wchar_t* kBusyNoTask = L"任务不能为空！";
inline constexpr const wchar_t* kBusyThreadFailed = L"线程启动失败！";

// The work: gets the caller's parameter unchanged; what it returns is not looked at.
using BusyTaskProc = std::function<unsigned(void*)>;

// Runs one task on a thread of its own. Completion is the done flag, set when the task has
// returned (or thrown), never the task's return value.
class BusyWorker {
public:
    BusyWorker() = default;
    BusyWorker(const BusyWorker&) = delete;
    BusyWorker& operator=(const BusyWorker&) = delete;
    // Waits for a task that still runs.
    ~BusyWorker();

    // Starts the task; false when the thread cannot be started.
    bool Start(BusyTaskProc task, void* parameter);
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // A task was started and not joined yet (the owner's thread asks).
    bool Started() const { return thread_.joinable(); }
    // Waits for the thread to end (nothing when none was started).
    void Join();

private:
    std::thread thread_;
    std::atomic<bool> done_{false};
};

// The timer's side of the dialog, on the user-interface thread.
class BusyController {
public:
    explicit BusyController(int frameCount) : frameCount_(frameCount < 0 ? 0 : frameCount) {}

    // The task's thread runs: ticks now step the frames and watch for its end.
    void TaskStarted() { running_ = true; }
    // One timer tick; taskDone is the worker's done flag. True when the dialog ends now,
    // with OK: the first tick that finds the task done. The frame steps first.
    bool OnTick(bool taskDone);
    // Escape, Enter and the close command end the dialog only while no task runs, so the
    // caller's data outlives the task.
    bool MayEnd() const { return !running_; }

    bool running() const { return running_; }
    int frameIndex() const { return frameIndex_; }
    // Without frames only the message is drawn.
    bool DrawsFrame() const { return frameIndex_ < frameCount_; }

private:
    int frameCount_;
    int frameIndex_ = 0;
    bool running_ = false;
};

struct BusyRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const BusyRect&, const BusyRect&) = default;
};

struct BusyLayout {
    BusyRect frame; // empty when no frame is drawn
    BusyRect text;
    friend bool operator==(const BusyLayout&, const BusyLayout&) = default;
};

// The frame at x 15, centred vertically, and the message beside it; without a frame the
// message takes the client area less a 15-pixel margin. Widths never go below 0.
BusyLayout LayOutBusyDialog(int clientWidth, int clientHeight, bool drawsFrame, int frameWidth, int frameHeight);

} // namespace dialogs
