#pragma once
// The print log dialog without its window: query a label's log between two days, show it
// in either order, reprint the selected entries through the preview, clear the log.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "designer/printing/log/PrintLogArray.h"
#include "designer/printing/log/ReprintData.h"

namespace dialogs {
class Feedback;
}

namespace korvex {

struct PrintJob;

// The controls of the print log dialog.
enum PrintLogControlId : int {
    kLogDialogId = 14122,
    kLogListId = 14113,
    kLogStartId = 14114,
    kLogEndId = 14115,
    kLogQueryId = 14116,
    kLogReprintId = 14117,
    kLogClearId = 14118,
    kLogAscendingId = 14119,
    kLogDescendingId = 14120,
    kLogTreeId = 14121,
};

// An instant (seconds since 1970 UTC) as local date and time in the format of the
// C library's time locale (LC_TIME), as the user's other programs show it.
std::wstring LocalTimeText(std::int64_t seconds);

class PrintLogForm {
public:
    // runPreview shows the preview for a reprint; the job lives for the call.
    PrintLogForm(dialogs::Feedback& feedback, std::function<void(PrintJob&)> runPreview);

    // label: the chosen tree item's file when it is a label, nothing otherwise.
    void Query(const std::optional<std::filesystem::path>& label, std::time_t start, std::time_t end);
    // False when the order was already this (nothing to show again).
    bool SetOrder(LogOrder order);
    // The rows as listed: the local time in the locale's format, and the data.
    std::vector<std::pair<std::wstring, std::wstring>> Rows() const;
    void Reprint(const std::vector<std::size_t>& selectedRows);
    void Clear();

    const std::wstring& Identity() const { return identity_; }

private:
    dialogs::Feedback& feedback_;
    std::function<void(PrintJob&)> runPreview_;
    PrintLogArray entries_;
    LogOrder order_ = LogOrder::Ascending;
    std::wstring identity_;
    std::filesystem::path label_;
};

} // namespace korvex
