/*
 * Prints the pages of a sheet index that are not yet marked printed, without blocking the
 * user-interface thread. Start builds a fresh Shared holding the page ranges, and SendTask hands
 * one task to the host's worker thread. The task takes pages through NextPage, prints them, logs
 * them in batches by the clock, and queues them with Deliver. It then posts ResultsArrived to the
 * user-interface thread, which limits drains to one per frame. Drain applies the page statuses
 * and, once the task has ended, either ends the run or waits out the pause and sends the next
 * task. Every queued step checks self_ and the identity of shared_, so a step from a destroyed or
 * restarted run does nothing.
 */
#include "designer/printing/preview/PrintRun.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cstdint>
#include <mutex>

#include "designer/printing/preview/PreviewMessages.h"

namespace korvex {

// State shared by the user-interface thread and one worker task; lock guards the cursor, results,
// taskEnded and drainAsked.
struct PrintRun::Shared {
    // Set before the first task; the cursor moves in the task, or between tasks.
    std::vector<PageRange> pages;
    // Cursor: range indexes pages, next is the page NextPage hands out next.
    size_t range = 0;
    int64_t next = 0;
    // Read by the task without the lock; set by Stop, the destructor or a later Start.
    std::atomic<bool> stop{false};

    struct Result {
        int64_t page = 0;
        PrintOutcome outcome;
        std::string text; // the printed sheet, until it is logged
        bool logged = false;
    };
    std::mutex lock;
    std::vector<Result> results;
    bool taskEnded = false;
    bool drainAsked = false; // a step is on its way to the user-interface thread

    // Skips past ranges whose end the cursor has reached. Example: pages {{1,3},{5,6}} with next 3
    // moves to range 1, returns 5 and leaves next at 6.
    bool NextPage(int64_t& page) {
        std::lock_guard guard(lock);
        while (range < pages.size() && next >= pages[range].end) {
            if (++range < pages.size()) next = pages[range].first;
        }
        if (range >= pages.size()) return false;
        page = next++;
        return true;
    }
    // The second clause covers the last range consumed, because NextPage only moves range forward
    // when it is called again. Example: {{0,4}} with next 4 is exhausted while range is still 0.
    bool Exhausted() {
        std::lock_guard guard(lock);
        return range >= pages.size() || (range + 1 == pages.size() && next >= pages[range].end);
    }
    // Queues results (or the task's end); true when the user-interface thread is to be told.
    bool Deliver(std::vector<Result>* batch) {
        std::lock_guard guard(lock);
        if (batch) {
            std::move(batch->begin(), batch->end(), std::back_inserter(results));
        } else {
            taskEnded = true;
        }
        // At most one posted step is outstanding; later batches pile up in results until Drain
        // clears the flag.
        if (drainAsked) return false;
        drainAsked = true;
        return true;
    }
};

// Pages are numbered sheet * perSheet + copy, so each printed page splits the run. Example: 3
// sheets of 1000 copies with pages 0 and 1999 printed gives {1,1999},{2000,3000}. This relies on
// ForEachStatus visiting in ascending page order.
std::vector<PrintRun::PageRange> PrintRun::PagesToPrint(const SheetIndex& rows, int copies) {
    const int64_t perSheet = std::max(copies, 1);
    std::vector<PageRange> ranges;
    auto add = [&](int64_t first, int64_t end) {
        if (first >= end) return;
        // Joins a range that starts where the last one ended.
        if (!ranges.empty() && ranges.back().end == first) {
            ranges.back().end = end;
        } else {
            ranges.push_back({first, end});
        }
    };
    int64_t from = 0;
    rows.ForEachStatus([&](size_t sheet, int copy, int code) { // pages in ascending order
        // Statuses of copies beyond the current count, and failed pages, do not split a range.
        if (copy >= perSheet || code != kPagePrinted) return;
        const int64_t page = static_cast<int64_t>(sheet) * perSheet + copy;
        add(from, page);
        from = page + 1;
    });
    // The tail after the last printed page, up to the total page count.
    add(from, PageCount(rows, copies));
    return ranges;
}

PrintRun::PrintRun(PrintRunHost& host, PreviewEngine& engine, SheetIndex& rows, ResolvedPrintTarget target,
                   PrintRunOptions options)
    : host_(host), engine_(engine), rows_(rows), target_(std::move(target)), options_(options),
      self_(std::make_shared<PrintRun*>(this)) {
    options_.copies = std::max(options_.copies, 1);
    options_.pauseSeconds = std::clamp(options_.pauseSeconds, 0, 10);
}

// Nulling the pointer makes every queued step a no-op; the task stops after its current engine
// call.
PrintRun::~PrintRun() {
    *self_ = nullptr;
    if (shared_) shared_->stop = true;
}

void PrintRun::Start() {
    if (active_) return;
    failed_ = 0;
    unlogged_ = 0;
    stopRequested_ = false;
    active_ = true;
    taskAway_ = false;
    drainTimed_ = false;
    lastDrain_.reset();
    // A previous task that is still running sees stop and quits; its posted results no longer
    // match shared_ and are ignored.
    if (shared_) shared_->stop = true;
    shared_ = std::make_shared<Shared>();
    if (target_.kind == PrintTargetKind::None) {
        End(false, preview_message::kNoTarget);
        return;
    }
    if (target_.kind == PrintTargetKind::Unknown) {
        End(false, preview_message::kUnknownTarget);
        return;
    }
    shared_->pages = PagesToPrint(rows_, options_.copies);
    if (shared_->pages.empty()) {
        // Everything is already printed: the run finishes at once with no engine call.
        End(true, FinishedText(PageCount(rows_, options_.copies), 0));
        return;
    }
    shared_->next = shared_->pages.front().first;
    SendTask();
}

void PrintRun::Stop() {
    if (!active_) return;
    stopRequested_ = true;
    shared_->stop = true;
    // With no task away (during a pause) the run ends now; otherwise Drain ends it once the task
    // reports its end.
    if (!taskAway_) End(false, preview_message::kPrintStopped);
}

void PrintRun::SendTask() {
    taskAway_ = true;
    ShowStatus(preview_message::kPrintStarted);
    std::weak_ptr<PrintRun*> self = self_;
    // The task gets its own copies of what may change on this thread while it runs.
    host_.RunAway([self, shared = shared_, engine = &engine_, rows = &rows_, host = &host_, target = target_,
                   useDefault = options_.useDefault ? 1 : 0, copies = options_.copies,
                   onePage = options_.pauseSeconds > 0, logEvery = options_.logEvery, clock = options_.clock] {
        auto tell = [&] {
            host->Post([self, shared] {
                auto run = self.lock();
                if (run && *run) (*run)->ResultsArrived(shared.get());
            });
        };
        auto now = [&] { return clock ? clock() : std::chrono::steady_clock::now(); };
        // Pages printed and not yet logged: logged in one step, then sent to the window.
        std::vector<Shared::Result> batch;
        auto logBatch = [&] {
            if (batch.empty()) return;
            std::vector<std::string> printed;
            for (Shared::Result& r : batch)
                if (r.outcome.result == 0) printed.push_back(std::move(r.text));
            // A batch with no successful page counts as logged without a write; a failed write
            // marks the whole batch unlogged, and Drain counts only the successful pages.
            const bool logged = printed.empty() || host->WriteLog(printed);
            for (Shared::Result& r : batch) r.logged = logged;
            if (shared->Deliver(&batch)) tell();
            batch.clear();
        };
        auto lastLog = now();
        int64_t page = 0;
        // A sheet the engine refuses from its records alone is never written out; its
        // copies follow one another and share the answer.
        size_t askedSheet = SIZE_MAX;
        std::optional<PrintOutcome> refusal;
        while (!shared->stop && shared->NextPage(page)) {
            Shared::Result result;
            result.page = page;
            // Copies of a sheet are consecutive pages, so dividing by copies gives the sheet.
            const size_t sheet = static_cast<size_t>(page / copies);
            // The refusal is asked once per sheet and reused for its remaining copies.
            if (sheet != askedSheet) {
                askedSheet = sheet;
                refusal = engine->Refusal(target, rows->SheetRecords(sheet));
            }
            if (refusal) {
                result.outcome = *refusal;
            } else {
                result.text = rows->SheetText(sheet);
                result.outcome = engine->Print(target, useDefault, result.text);
            }
            // A failed page's text is dropped so it is never logged.
            if (result.outcome.result != 0) result.text.clear();
            batch.push_back(std::move(result));
            const auto printedAt = now();
            // With logEvery at zero, every page is logged as soon as it prints.
            if (printedAt - lastLog >= logEvery) {
                lastLog = printedAt;
                logBatch();
            }
            // With a pause, each task prints one page; Drain schedules the next task after the
            // pause.
            if (onePage) break;
        }
        // A stop, or the run gone, still logs what printed.
        logBatch();
        host->LogWritesEnded();
        // A null batch marks the task's end.
        if (shared->Deliver(nullptr)) tell();
    });
}

void PrintRun::ResultsArrived(const Shared* from) {
    // Results from an earlier run's Shared are ignored.
    if (!active_ || from != shared_.get()) return;
    // Throttling applies only without a pause, with a nonzero frame, and after a first drain.
    // drainAsked stays set meanwhile, so the task posts nothing more.
    if (options_.pauseSeconds == 0 && options_.frame.count() > 0 && lastDrain_) {
        const auto since = std::chrono::steady_clock::now() - *lastDrain_;
        if (since < options_.frame) {
            if (drainTimed_) return;
            drainTimed_ = true;
            std::weak_ptr<PrintRun*> self = self_;
            // Rounded up so the timer does not fire before the frame is over.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(options_.frame - since);
            host_.After(wait, [self, shared = shared_] {
                auto run = self.lock();
                if (!run || !*run) return;
                PrintRun* r = *run;
                r->drainTimed_ = false;
                if (r->active_ && r->shared_ == shared) r->Drain();
            });
            return;
        }
    }
    Drain();
}

void PrintRun::Drain() {
    lastDrain_ = std::chrono::steady_clock::now();
    std::vector<Shared::Result> got;
    bool ended = false;
    {
        // Clearing drainAsked under the lock lets the task's next Deliver post again.
        std::lock_guard guard(shared_->lock);
        got.swap(shared_->results);
        ended = shared_->taskEnded;
        shared_->taskEnded = false;
        shared_->drainAsked = false;
    }
    if (!got.empty()) {
        const int64_t unloggedBefore = unlogged_;
        for (const Shared::Result& r : got) {
            const bool ok = r.outcome.result == 0;
            SetPageStatus(rows_, options_.copies, r.page, ok ? kPagePrinted : kPageFailed,
                          ok ? std::wstring() : r.outcome.message);
            if (!ok) ++failed_;
            if (ok && !r.logged) ++unlogged_;
        }
        // Results arrive in ascending page order, so the first and last bound the change.
        host_.PagesChanged(got.front().page, got.back().page);
        // The status is refreshed only when a failed log write added missing pages.
        if (unlogged_ != unloggedBefore) ShowStatus(preview_message::kPrintStarted);
    }
    if (!ended) return;
    taskAway_ = false;
    if (stopRequested_) {
        End(false, preview_message::kPrintStopped);
        return;
    }
    // After a one-page task, pages may remain; those wait out the pause below.
    if (shared_->Exhausted()) {
        End(true, FinishedText(PageCount(rows_, options_.copies), failed_));
        return;
    }
    // A pause between pages: the next page after it, unless the run stopped meanwhile.
    std::weak_ptr<PrintRun*> self = self_;
    host_.After(std::chrono::seconds(options_.pauseSeconds), [self, shared = shared_] {
        auto run = self.lock();
        if (!run || !*run) return;
        PrintRun* r = *run;
        if (r->active_ && !r->stopRequested_ && r->shared_ == shared) r->SendTask();
    });
}

void PrintRun::ShowStatus(std::wstring status) { host_.ShowStatus(WithLogMissing(std::move(status), unlogged_)); }

void PrintRun::End(bool finished, std::wstring status) {
    active_ = false;
    taskAway_ = false;
    PrintRunSummary summary;
    summary.finished = finished;
    summary.total = PageCount(rows_, options_.copies);
    summary.failed = failed_;
    // total counts all pages of the rows, so pages printed by earlier runs count as succeeded.
    summary.succeeded = summary.total - failed_;
    summary.unlogged = unlogged_;
    summary.status = WithLogMissing(std::move(status), unlogged_);
    host_.ShowStatus(summary.status);
    host_.RunEnded(summary);
}

} // namespace korvex
