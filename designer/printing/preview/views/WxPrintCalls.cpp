#include "designer/printing/preview/views/WxPrintCalls.h"

#include <algorithm>

WxPrintCalls::~WxPrintCalls() { Shutdown({}); }

void WxPrintCalls::Shutdown(const std::function<void()>& cancel) {
    *alive_ = false;
    for (auto& [id, timer] : timers_) timer->Stop();
    worker_.Shutdown(cancel);
}

void WxPrintCalls::RunAway(std::function<void()> work) { worker_.Run(std::move(work)); }

void WxPrintCalls::Post(std::function<void()> fn) {
    if (!*alive_) return;
    // The owner outlives the worker (Shutdown joins it), so queueing on it is safe here.
    owner_->CallAfter([alive = alive_, fn = std::move(fn)] {
        if (*alive) fn();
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
    if (!*alive_) return;
    const int id = nextTimer_++;
    auto timer = std::make_unique<PauseTimer>([this, id, alive = alive_, fn = std::move(fn)] {
        // The timer goes once its notification has returned.
        owner_->CallAfter([this, id, alive] {
            if (*alive) timers_.erase(id);
        });
        fn();
    });
    timer->StartOnce(static_cast<int>(std::max<int64_t>(delay.count(), 1)));
    timers_[id] = std::move(timer);
}
