#include "designer/dialogs/UiThread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace dialogs {
namespace {

// One call a worker waits for. It runs at most once, on the user-interface thread; once
// dropped it never runs, so the worker's stack it refers to may be gone.
class WaitingCall {
public:
    explicit WaitingCall(const std::function<void()>& body) : body_(&body) {}

    // Runs the body unless it ran or was dropped; false when it did not run now.
    bool Run() {
        {
            std::lock_guard guard(lock_);
            if (state_ != State::Queued) return false;
            state_ = State::Running;
        }
        (*body_)();
        Settle(State::Done);
        return true;
    }

    // Nothing will run it: the worker stops waiting. A call already running is let finish.
    void Drop() {
        std::lock_guard guard(lock_);
        if (state_ != State::Queued) return;
        state_ = State::Dropped;
        changed_.notify_all();
    }

    // True when the body ran, false when the call was dropped.
    bool Wait() {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [&] { return state_ == State::Done || state_ == State::Dropped; });
        return state_ == State::Done;
    }

private:
    enum class State { Queued, Running, Done, Dropped };

    void Settle(State state) {
        std::lock_guard guard(lock_);
        state_ = state;
        changed_.notify_all();
    }

    const std::function<void()>* body_;
    std::mutex lock_;
    std::condition_variable changed_;
    State state_ = State::Queued;
};

// What the poster's queue holds for a call: when the last copy goes unrun, the call is
// dropped.
class QueuedCall {
public:
    explicit QueuedCall(std::shared_ptr<WaitingCall> call) : call_(std::move(call)) {}
    ~QueuedCall() { call_->Drop(); }
    QueuedCall(const QueuedCall&) = delete;
    QueuedCall& operator=(const QueuedCall&) = delete;
    void Run() { call_->Run(); }

private:
    std::shared_ptr<WaitingCall> call_;
};

struct Installed {
    std::mutex lock;
    std::thread::id thread;
    UiPoster poster;
    // Calls posted and maybe not run yet, for RunWaitingUiCalls and a withdrawal.
    std::vector<std::weak_ptr<WaitingCall>> waiting;
};

Installed& TheUiThread() {
    static Installed installed;
    return installed;
}

std::vector<std::shared_ptr<WaitingCall>> TakeWaiting(Installed& ui) {
    std::vector<std::shared_ptr<WaitingCall>> calls;
    for (auto& weak : ui.waiting)
        if (auto call = weak.lock()) calls.push_back(std::move(call));
    ui.waiting.clear();
    return calls;
}

} // namespace

void InstallUiThread(UiPoster poster) {
    Installed& ui = TheUiThread();
    std::vector<std::shared_ptr<WaitingCall>> orphans;
    {
        std::lock_guard guard(ui.lock);
        ui.thread = poster ? std::this_thread::get_id() : std::thread::id{};
        ui.poster = std::move(poster);
        if (!ui.poster) orphans = TakeWaiting(ui);
    }
    for (auto& call : orphans) call->Drop();
}

bool OnUiThread() {
    Installed& ui = TheUiThread();
    std::lock_guard guard(ui.lock);
    return !ui.poster || ui.thread == std::this_thread::get_id();
}

bool PostToUiThread(std::function<void()> fn) {
    Installed& ui = TheUiThread();
    UiPoster poster;
    {
        std::lock_guard guard(ui.lock);
        poster = ui.poster;
    }
    return poster && poster(std::move(fn));
}

int RunWaitingUiCalls() {
    Installed& ui = TheUiThread();
    std::vector<std::shared_ptr<WaitingCall>> calls;
    {
        std::lock_guard guard(ui.lock);
        if (!ui.poster || ui.thread != std::this_thread::get_id()) return 0;
        calls = TakeWaiting(ui);
    }
    int ran = 0;
    for (auto& call : calls) ran += call->Run() ? 1 : 0;
    return ran;
}

namespace detail {

void RunThereAndWait(const std::function<void()>& body) {
    Installed& ui = TheUiThread();
    auto call = std::make_shared<WaitingCall>(body);
    UiPoster poster;
    {
        std::lock_guard guard(ui.lock);
        poster = ui.poster;
        if (!poster) throw UiThreadGone();
        std::erase_if(ui.waiting, [](const std::weak_ptr<WaitingCall>& w) { return w.expired(); });
        ui.waiting.push_back(call);
    }
    bool queued = false;
    {
        // The queue holds the only copies of this, so a queue that drops the call unrun
        // ends the wait below.
        auto queuedCall = std::make_shared<QueuedCall>(call);
        queued = poster([queuedCall] { queuedCall->Run(); });
    }
    if (!queued) call->Drop();
    if (!call->Wait()) throw UiThreadGone();
}

} // namespace detail

} // namespace dialogs
