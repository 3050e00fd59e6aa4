#pragma once
// Engine calls on threads of their own with their results, and pauses, brought back to a
// window through its event loop. The owner destroys this before itself: timers stop and
// a call under way is waited for, its result dropped.

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "core/print/targets/PrintResults.h"

class WxPrintCalls {
public:
    explicit WxPrintCalls(wxEvtHandler* owner) : owner_(owner) {}
    ~WxPrintCalls();
    WxPrintCalls(const WxPrintCalls&) = delete;
    WxPrintCalls& operator=(const WxPrintCalls&) = delete;

    void RunAway(std::function<korvex::PrintOutcome()> call, std::function<void(korvex::PrintOutcome)> done);
    void After(std::chrono::milliseconds delay, std::function<void()> fn);

private:
    wxEvtHandler* owner_;
    std::vector<std::thread> workers_;
    std::map<int, std::unique_ptr<wxTimer>> timers_;
    int nextTimer_ = 0;
    // Results queued by workers check it, so none reaches a window that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
