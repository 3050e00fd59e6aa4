#pragma once
// A print window's worker thread (one for the window's life) and the way back: functions
// posted from any thread and pauses, run on the window's event loop. The owner shuts it
// down before itself: timers stop, waiting work is dropped, the work under way is waited
// for (cancelled now and then), and nothing posted reaches the window afterwards.

#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "designer/printing/preview/PrintWorker.h"

class WxPrintCalls {
public:
    explicit WxPrintCalls(wxEvtHandler* owner) : owner_(owner) {}
    ~WxPrintCalls();
    WxPrintCalls(const WxPrintCalls&) = delete;
    WxPrintCalls& operator=(const WxPrintCalls&) = delete;

    void RunAway(std::function<void()> work);
    // Any thread.
    void Post(std::function<void()> fn);
    void After(std::chrono::milliseconds delay, std::function<void()> fn);
    // cancel ends an engine call that waits for a device; it is called while the work
    // under way does not return.
    void Shutdown(const std::function<void()>& cancel);

private:
    wxEvtHandler* owner_;
    korvex::PrintWorker worker_;
    std::map<int, std::unique_ptr<wxTimer>> timers_;
    int nextTimer_ = 0;
    // Functions posted check it, so none reaches a window that is gone.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};
