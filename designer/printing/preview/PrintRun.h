#pragma once
// One print run of the preview, as a sequence of steps on the user-interface thread: each
// page's engine call runs on another thread and its result comes back as the next step,
// then the pause, then the next page. Nothing pumps messages; the window stays live.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/printing/preview/PreviewEngine.h"
#include "designer/printing/preview/PrintSheets.h"
#include "designer/printing/preview/PrintTargetResolver.h"

namespace korvex {

struct PrintRunSummary {
    bool finished = false; // all pages were tried (not stopped, target known)
    int total = 0, succeeded = 0, failed = 0;
    std::wstring status;
};

// What a run needs from its window.
class PrintRunHost {
public:
    virtual ~PrintRunHost() = default;
    // Runs call on another thread, then done with its outcome on the user-interface thread.
    virtual void RunAway(std::function<PrintOutcome()> call, std::function<void(PrintOutcome)> done) = 0;
    // Calls fn on the user-interface thread after the delay.
    virtual void After(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    virtual void ShowStatus(const std::wstring& text) = 0;
    virtual void PageChanged(int page) = 0;
    virtual void WriteLog(const std::string& sheetText) = 0;
    virtual void RunEnded(const PrintRunSummary& summary) = 0;
};

struct PrintRunOptions {
    int copies = 1;
    int pauseSeconds = 1; // between two pages, 0 to 10
    bool useDefault = false;
};

class PrintRun {
public:
    // rows and engine are borrowed and must outlive the run's last step.
    PrintRun(PrintRunHost& host, PreviewEngine& engine, SheetIndex& rows, ResolvedPrintTarget target,
             PrintRunOptions options);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Sends the first page that is not printed yet; pages marked printed are skipped.
    void Start();
    // Ends the run after the engine call under way (at once during a pause).
    void Stop();
    bool Active() const { return active_; }
    // An engine call is away.
    bool Calling() const { return calling_; }

private:
    void SendNext();
    void PageDone(int page, const PrintOutcome& outcome, const std::string& text);
    void End(bool finished, std::wstring status);

    PrintRunHost& host_;
    PreviewEngine& engine_;
    SheetIndex& rows_;
    ResolvedPrintTarget target_;
    PrintRunOptions options_;
    int next_ = 0;
    int failed_ = 0;
    bool active_ = false;
    bool calling_ = false;
    bool stopRequested_ = false;
    // Each Start begins a new generation; a pause queued by an earlier run does nothing.
    int generation_ = 0;
    // Steps queued on the host check it, so none runs after the run is gone.
    std::shared_ptr<PrintRun*> self_;
};

} // namespace korvex
