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

void WxPrintCalls::After(std::chrono::milliseconds delay, std::function<void()> fn) {
    auto timer = std::make_unique<wxTimer>(owner_);
    const int id = timer->GetId();
    owner_->Bind(
        wxEVT_TIMER,
        [this, id, fn = std::move(fn)](wxTimerEvent&) {
            if (timers_.find(id) == timers_.end()) return;
            // The timer goes once its event has been handled.
            owner_->CallAfter([this, id] { timers_.erase(id); });
            fn();
        },
        id);
    timer->StartOnce(static_cast<int>(std::max<int64_t>(delay.count(), 1)));
    timers_[id] = std::move(timer);
}
