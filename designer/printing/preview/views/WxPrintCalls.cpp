#include "designer/printing/preview/views/WxPrintCalls.h"

#include <algorithm>

WxPrintCalls::~WxPrintCalls() {
    *alive_ = false;
    for (auto& [id, timer] : timers_) timer->Stop();
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
}

void WxPrintCalls::RunAway(std::function<korvex::PrintOutcome()> call,
                           std::function<void(korvex::PrintOutcome)> done) {
    std::weak_ptr<bool> alive = alive_;
    wxEvtHandler* owner = owner_;
    workers_.emplace_back([alive, owner, call = std::move(call), done = std::move(done)]() mutable {
        korvex::PrintOutcome outcome = call();
        if (auto flag = alive.lock(); flag && *flag) {
            owner->CallAfter([alive, done = std::move(done), outcome]() {
                if (auto flag = alive.lock(); flag && *flag) done(outcome);
            });
        }
    });
}

namespace {

// A one-shot timer that runs its function itself: nothing is bound on the owner, so a run of
// many pages does not pile up event handlers there.
class PauseTimer final : public wxTimer {
public:
    explicit PauseTimer(std::function<void()> fn) : fn_(std::move(fn)) {}
    void Notify() override { fn_(); }

private:
    std::function<void()> fn_;
};

} // namespace

void WxPrintCalls::After(std::chrono::milliseconds delay, std::function<void()> fn) {
    const int id = nextTimer_++;
    auto timer = std::make_unique<PauseTimer>([this, id, fn = std::move(fn)] {
        // The timer goes once its notification has returned.
        owner_->CallAfter([this, id] { timers_.erase(id); });
        fn();
    });
    timer->StartOnce(static_cast<int>(std::max<int64_t>(delay.count(), 1)));
    timers_[id] = std::move(timer);
}
