/*
 * Holds the print log dialog's logic without a window. Query checks that the chosen path is a
 * label file, reads its identity, and loads that label's log between two instants into entries_,
 * remembering both the path and the identity. Rows lists the entries in the chosen order, with
 * times in local form. Reprint rereads the remembered label file and passes the preview a job
 * built from the selected rows. Clear asks first, then deletes the identity's log. Reprint and
 * Clear use what the last successful Query stored, and all messages go through the Feedback passed
 * in.
 */
#include "designer/printing/preview/PrintLogForm.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <span>

#include "base/FileUtil.h"
#include "core/model/elements/ElementMap.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/dialogs/Feedback.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/preview/PrintJob.h"

namespace korvex {
namespace {

constexpr const wchar_t* kChooseLabel = L"请选择一张标签！";
constexpr const wchar_t* kNoLabelFile = L"标签文件不存在！";
constexpr const wchar_t* kChooseEntry = L"请至少选中一条日志！";
constexpr const wchar_t* kLabelUnreadable = L"标签读取失败！";
constexpr const wchar_t* kClearQuestion = L"日志清空后不可恢复，是否继续？";

// Returns nothing when the file cannot be opened or a read fails badly; an empty file gives an
// empty vector.
std::optional<std::vector<char>> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Label cells on the label's page, so a reprint fills up short sheets; 1 when the page
// cannot be read (the preview then refuses the label itself).
int CellsPerSheet(const std::vector<char>& image) {
    DPaper page;
    ElementMap elements;
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    if (LoadLabelImage(std::span<const uint8_t>(bytes, image.size()), page, elements, true) != LoadResult::Loaded)
        return 1;
    // Each dimension counts as at least 1: a page with 2 rows and 0 columns gives 2 cells.
    return std::max(page.rows, 1) * std::max(page.columns, 1);
}

} // namespace

std::wstring LocalTimeText(std::int64_t seconds) {
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Returns an empty string when the conversion fails, and likewise when wcsftime's result does
    // not fit in 128 wide characters, since it then returns 0.
    if (localtime_r(&instant, &local) == nullptr) return {};
    wchar_t text[128];
    const std::size_t length = std::wcsftime(text, std::size(text), L"%x %X", &local);
    return std::wstring(text, length);
}

PrintLogForm::PrintLogForm(dialogs::Feedback& feedback, std::function<void(PrintJob&)> runPreview)
    : feedback_(feedback), runPreview_(std::move(runPreview)) {}

// The refusals come in this order: no label, no regular file (checked with an error code, so it
// does not throw), no readable identity. identity_ and label_ are replaced only after all three
// pass, so a refused query keeps the earlier ones.
void PrintLogForm::Query(const std::optional<std::filesystem::path>& label, std::time_t start, std::time_t end) {
    if (!label) {
        dialogs::ShowMessage(feedback_, kChooseLabel);
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(*label, error)) {
        dialogs::ShowMessage(feedback_, kNoLabelFile);
        return;
    }
    std::wstring identity;
    if (!ReadLabelGuid(PathToWide(*label), identity)) {
        dialogs::ShowMessage(feedback_, printlog_message::kNoIdentity);
        return;
    }
    identity_ = identity;
    label_ = *label;
    const std::wstring message = QueryLabelLog(identity_, start, end, entries_);
    // A non-empty message from the log query is shown. A start later than the end is one such
    // message.
    if (!message.empty()) dialogs::ShowMessage(feedback_, message);
}

// The order only changes how Rows and Reprint map list rows to entries; entries_ itself is never
// reordered.
bool PrintLogForm::SetOrder(LogOrder order) {
    if (order == order_) return false;
    order_ = order;
    return true;
}

std::vector<std::pair<std::wstring, std::wstring>> PrintLogForm::Rows() const {
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    for (std::size_t row = 0; row < entries_.Count(); ++row) {
        const PrintLogEntry& entry = entries_[LogEntryOfRow(row, entries_.Count(), order_)];
        rows.emplace_back(LocalTimeText(entry.time), entry.data);
    }
    return rows;
}

// The selection is checked first, then the label. Before any successful Query, label_ is empty and
// the reprint stops with kLabelUnreadable.
void PrintLogForm::Reprint(const std::vector<std::size_t>& selectedRows) {
    if (selectedRows.empty()) {
        dialogs::ShowMessage(feedback_, kChooseEntry);
        return;
    }
    std::optional<std::vector<char>> image = label_.empty() ? std::nullopt : ReadWhole(label_);
    if (!image) {
        dialogs::ShowMessage(feedback_, kLabelUnreadable);
        return;
    }
    PrintJob job;
    job.source = 1;
    job.label = identity_;
    // CellsPerSheet reads the image before the next line moves it into the job.
    job.data = CollectReprintRecords(entries_, selectedRows, order_, CellsPerSheet(*image));
    job.labelBytes = std::move(*image);
    // job is local, so the callback must copy anything it keeps beyond this call.
    runPreview_(job);
}

void PrintLogForm::Clear() {
    // Anything but Yes leaves the log and the list untouched.
    if (feedback_.MessageBox(kClearQuestion, dialogs::MessageButtons::YesNo, dialogs::MessageIcon::Question) !=
        dialogs::kAnswerYes)
        return;
    const std::wstring message = ClearLabelLog(identity_);
    // When clearing fails, its message is shown and entries_ is left as listed.
    if (!message.empty()) {
        dialogs::ShowMessage(feedback_, message);
        return;
    }
    entries_.Clear();
}

} // namespace korvex
