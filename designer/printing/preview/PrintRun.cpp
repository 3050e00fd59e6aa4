#include "designer/printing/preview/PrintRun.h"

#include <cwchar>

#include "designer/printing/preview/PreviewMessages.h"

namespace korvex {
namespace {

std::wstring Format(const wchar_t* format, int a, int b = 0, int c = 0) {
    wchar_t text[128];
    std::swprintf(text, sizeof text / sizeof text[0], format, a, b, c);
    return text;
}

} // namespace

PrintRun::PrintRun(PrintRunHost& host, PreviewEngine& engine, SheetIndex& rows, ResolvedPrintTarget target,
                   PrintRunOptions options)
    : host_(host), engine_(engine), rows_(rows), target_(std::move(target)), options_(options),
      self_(std::make_shared<PrintRun*>(this)) {
    if (options_.copies < 1) options_.copies = 1;
    if (options_.pauseSeconds < 0) options_.pauseSeconds = 0;
    if (options_.pauseSeconds > 10) options_.pauseSeconds = 10;
}

PrintRun::~PrintRun() { *self_ = nullptr; }

void PrintRun::Start() {
    if (active_) return;
    next_ = 0;
    failed_ = 0;
    stopRequested_ = false;
    active_ = true;
    ++generation_;
    if (target_.kind == PrintTargetKind::None) {
        End(false, preview_message::kNoTarget);
        return;
    }
    if (target_.kind == PrintTargetKind::Unknown) {
        End(false, preview_message::kUnknownTarget);
        return;
    }
    SendNext();
}

void PrintRun::Stop() {
    if (!active_) return;
    stopRequested_ = true;
    if (!calling_) End(false, preview_message::kPrintStopped);
}

void PrintRun::SendNext() {
    const int pages = PageCount(rows_, options_.copies);
    while (next_ < pages) {
        const std::optional<PrintStatus> status = PageStatus(rows_, options_.copies, next_);
        if (!status || status->code != kPagePrinted) break;
        ++next_;
    }
    if (next_ >= pages) {
        End(true, Format(preview_message::kFinishedFormat, pages, pages - failed_, failed_));
        return;
    }
    const int page = next_++;
    host_.ShowStatus(preview_message::kPrintStarted);
    std::string text = rows_.SheetText(static_cast<size_t>(page / options_.copies));
    calling_ = true;
    PreviewEngine* engine = &engine_;
    std::weak_ptr<PrintRun*> self = self_;
    // The call gets its own copies: it may still run when the window has moved on.
    host_.RunAway([engine, target = target_, useDefault = options_.useDefault ? 1 : 0, text]() {
        return engine->Print(target, useDefault, text);
    },
                  [self, page, text](PrintOutcome outcome) {
                      auto run = self.lock();
                      if (run && *run) (*run)->PageDone(page, outcome, text);
                  });
}

void PrintRun::PageDone(int page, const PrintOutcome& outcome, const std::string& text) {
    calling_ = false;
    const bool printed = outcome.result == 0;
    SetPageStatus(rows_, options_.copies, page, printed ? kPagePrinted : kPageFailed,
                  printed ? std::wstring() : outcome.message);
    host_.PageChanged(page);
    if (printed) {
        host_.WriteLog(text);
    } else {
        ++failed_;
    }
    if (stopRequested_) {
        End(false, preview_message::kPrintStopped);
        return;
    }
    if (next_ >= PageCount(rows_, options_.copies)) {
        SendNext(); // the finish line, without a pause after the last page
        return;
    }
    std::weak_ptr<PrintRun*> self = self_;
    host_.After(std::chrono::seconds(options_.pauseSeconds), [self, generation = generation_] {
        auto run = self.lock();
        if (!run || !*run) return;
        PrintRun* r = *run;
        if (r->active_ && !r->stopRequested_ && r->generation_ == generation) r->SendNext();
    });
}

void PrintRun::End(bool finished, std::wstring status) {
    active_ = false;
    calling_ = false;
    PrintRunSummary summary;
    summary.finished = finished;
    summary.total = PageCount(rows_, options_.copies);
    summary.failed = failed_;
    summary.succeeded = summary.total - failed_;
    summary.status = std::move(status);
    host_.ShowStatus(summary.status);
    host_.RunEnded(summary);
}

} // namespace korvex
