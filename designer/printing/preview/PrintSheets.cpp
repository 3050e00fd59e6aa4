/*
 * Reads print-data text into a SheetIndex, maps the preview's flat page numbers onto sheets and
 * copies, and formats a run's status lines. Reading and setting a page's status share one
 * page-to-sheet helper, so both name the same sheet and copy.
 */
#include "designer/printing/preview/PrintSheets.h"

#include <cwchar>
#include <new>

#include "designer/printing/preview/PreviewMessages.h"

namespace korvex {
namespace {

// A refusal always carries an empty SheetIndex, so a failed split leaves no sheets.
SheetSplit Refuse(const wchar_t* status) { return {false, status, {}}; }

// Copy counts of zero or below count as one copy, so a page still maps to its sheet.
int AtLeastOne(int n) { return n < 1 ? 1 : n; }

// The sheet and copy of a page; false when the page is out of range.
bool SheetOfPage(const SheetIndex& sheets, int copies, int64_t page, size_t& sheet, int& copy) {
    const int64_t perSheet = AtLeastOne(copies);
    // The negative check comes first so the unsigned cast never sees a negative page. Example:
    // with 2 copies, page 3 is sheet 1, copy 1.
    if (page < 0 || static_cast<uint64_t>(page / perSheet) >= sheets.size()) return false;
    sheet = static_cast<size_t>(page / perSheet);
    copy = static_cast<int>(page % perSheet);
    return true;
}

} // namespace

SheetSplit SplitPrintData(std::shared_ptr<const std::string> utf8, int rows, int columns) {
    using namespace preview_message;
    // Running out of memory while reading or indexing becomes a load-error status instead of an
    // exception.
    try {
        PrintRecords records;
        switch (PrintRecords::Read(std::move(utf8), records)) {
        case PrintRecordsError::None:
            break;
        case PrintRecordsError::Empty:
            return Refuse(kDataEmpty);
        // Nested sheets or plain values would print as empty labels; text nested past the
        // JSON library's limits is no print data either.
        default:
            return Refuse(kDataBadFormat);
        }
        // The SheetIndex takes ownership of the records only after a clean read.
        return {true, kDataLoaded, SheetIndex(std::move(records), rows, columns)};
    } catch (const std::bad_alloc&) {
        return Refuse(kDataLoadError);
    }
}

SheetSplit SplitPrintData(std::string_view utf8, int rows, int columns) {
    try {
        // Copying the text can itself run out of memory, so this overload catches that too.
        return SplitPrintData(std::make_shared<const std::string>(utf8), rows, columns);
    } catch (const std::bad_alloc&) {
        return Refuse(preview_message::kDataLoadError);
    }
}

// Multiplies in 64 bits: 3,000,000 sheets × 1000 copies is 3,000,000,000 pages, past the range of
// int.
int64_t PageCount(size_t sheets, int copies) { return static_cast<int64_t>(sheets) * AtLeastOne(copies); }

int64_t PageCount(const SheetIndex& sheets, int copies) { return PageCount(sheets.size(), copies); }

std::optional<PrintStatus> PageStatus(const SheetIndex& sheets, int copies, int64_t page) {
    size_t sheet = 0;
    int copy = 0;
    if (!SheetOfPage(sheets, copies, page, sheet, copy)) return std::nullopt;
    return sheets.Status(sheet, copy);
}

bool SetPageStatus(SheetIndex& sheets, int copies, int64_t page, int code, const std::wstring& text) {
    size_t sheet = 0;
    int copy = 0;
    if (!SheetOfPage(sheets, copies, page, sheet, copy)) return false;
    sheets.SetStatus(sheet, copy, code, text);
    return true;
}

std::wstring TotalText(int64_t pages) {
    wchar_t text[96];
    std::swprintf(text, sizeof text / sizeof text[0], preview_message::kTotalFormat, static_cast<long long>(pages));
    return text;
}

std::wstring FinishedText(int64_t total, int64_t failed) {
    wchar_t text[160];
    std::swprintf(text, sizeof text / sizeof text[0], preview_message::kFinishedFormat, static_cast<long long>(total),
                  static_cast<long long>(total - failed), static_cast<long long>(failed));
    return text;
}

std::wstring WithLogMissing(std::wstring status, int64_t unlogged) {
    // A zero or negative count returns the status unchanged.
    if (unlogged <= 0) return status;
    wchar_t text[128];
    std::swprintf(text, sizeof text / sizeof text[0], preview_message::kLogMissingFormat,
                  static_cast<long long>(unlogged));
    return status + L"\n" + text;
}

} // namespace korvex
