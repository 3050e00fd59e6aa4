#pragma once
// One print run of the preview. The pages go to the engine on the window's worker thread,
// one task for the whole run (one page per task when the user set a pause between pages,
// the pause waited on the user-interface thread). The task logs the pages it printed as it
// goes, by the clock and at its end, so a killed program loses at most the entries of the
// last moments; then their results come back to the user-interface thread, at most once a
// frame, and show. Nothing pumps messages; the window stays live.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designer/printing/preview/PreviewEngine.h"
#include "designer/printing/preview/PrintSheets.h"
#include "designer/printing/preview/PrintTargetResolver.h"

namespace korvex {

struct PrintRunSummary {
    bool finished = false; // all pages were tried (not stopped, target known)
    int64_t total = 0, succeeded = 0, failed = 0;
    // Pages this run printed whose log entries could not be written.
    int64_t unlogged = 0;
    std::wstring status;
};

// What a run needs from its window.
class PrintRunHost {
public:
    virtual ~PrintRunHost() = default;
    // Runs work on the window's worker thread, after the work queued before it.
    virtual void RunAway(std::function<void()> work) = 0;
    // Calls fn on the user-interface thread soon; any thread may call it.
    virtual void Post(std::function<void()> fn) = 0;
    // Calls fn on the user-interface thread after the delay.
    virtual void After(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    virtual void ShowStatus(const std::wstring& text) = 0;
    // The statuses of pages first to last (some of them) changed.
    virtual void PagesChanged(int64_t first, int64_t last) = 0;
    // Logs the sheets printed since the last call, in print order, in one step; false when
    // they are not in the log. Called on the worker thread, before their pages show as
    // printed.
    virtual bool WriteLog(const std::vector<std::string>& sheetTexts) = 0;
    // The worker task that wrote the log has ended (its last write done); on the worker
    // thread. A log kept open between writes may close.
    virtual void LogWritesEnded() {}
    virtual void RunEnded(const PrintRunSummary& summary) = 0;
};

struct PrintRunOptions {
    int copies = 1;
    int pauseSeconds = 0; // between two pages, 0 to 10
    bool useDefault = false;
    // Without a pause, results reach the window at most this often.
    std::chrono::milliseconds frame{16};
    // While a task prints, its pages are logged whenever this much time has passed since
    // the last write (the clock read after each page), and at the task's end.
    std::chrono::milliseconds logEvery{25};
    // The clock of those writes; the steady clock when empty.
    std::function<std::chrono::steady_clock::time_point()> clock;
};

class PrintRun {
public:
    // rows, engine and host are borrowed and must outlive the run's worker task; the rows'
    // records stay unchanged while the run is active (the worker reads them), only their
    // statuses change, on the user-interface thread.
    PrintRun(PrintRunHost& host, PreviewEngine& engine, SheetIndex& rows, ResolvedPrintTarget target,
             PrintRunOptions options);
    // A task still under way ends after its engine call; its results are dropped.
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Prints the pages that are not printed yet.
    void Start();
    // Ends the run after the engine call under way (at once during a pause).
    void Stop();
    bool Active() const { return active_; }
    // Work is away on the worker thread.
    bool Calling() const { return taskAway_; }

    // The pages of rows that are not marked printed, as ranges [first, end) in order.
    struct PageRange {
        int64_t first = 0, end = 0;
        friend bool operator==(const PageRange&, const PageRange&) = default;
    };
    static std::vector<PageRange> PagesToPrint(const SheetIndex& rows, int copies);

private:
    struct Shared;
    void SendTask();
    void ResultsArrived(const Shared* from);
    void Drain();
    void End(bool finished, std::wstring status);
    // A status line, with the count of pages missing from the log under it.
    void ShowStatus(std::wstring status);

    PrintRunHost& host_;
    PreviewEngine& engine_;
    SheetIndex& rows_;
    ResolvedPrintTarget target_;
    PrintRunOptions options_;
    int64_t failed_ = 0;
    int64_t unlogged_ = 0;
    bool active_ = false;
    bool taskAway_ = false;
    bool stopRequested_ = false;
    bool drainTimed_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastDrain_;
    // What this run's worker task shares with it; each Start makes a new one, so a step
    // queued by an earlier run does nothing.
    std::shared_ptr<Shared> shared_;
    // Steps queued on the host check it, so none runs after the run is gone.
    std::shared_ptr<PrintRun*> self_;
};

} // namespace korvex
