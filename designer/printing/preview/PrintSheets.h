#pragma once
// The print data as the preview holds it: the records read once and split into sheets as
// an index (SheetIndex.h), each sheet with the print status of its copies, and the pages
// (sheet × copy) the list shows and prints.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "designer/printing/preview/SheetIndex.h"

namespace korvex {

// The outcome of reading print data: the sheets, or the status text that refuses it.
struct SheetSplit {
    bool ok = false;
    std::wstring status;
    SheetIndex sheets;
};

// Reads print data (a JSON array of record objects) into sheets for a page of rows ×
// columns labels (each counted as at least 1), records in order, cells row by row.
// Refused: text that is no JSON, a top level that is not an array, a record that is
// neither an object nor null (format), and null or an empty array (empty). A null record
// is a label cell without data. The sheets keep the text and refer to it.
SheetSplit SplitPrintData(std::shared_ptr<const std::string> utf8, int rows, int columns);
// The same over a copy of the text.
SheetSplit SplitPrintData(std::string_view utf8, int rows, int columns);

// Pages: page p is sheet p / copies, copy p % copies (copies counted as at least 1). Sheets
// times copies may pass the range of int, so pages count in 64 bits.
int64_t PageCount(size_t sheets, int copies);
int64_t PageCount(const SheetIndex& sheets, int copies);
// The status of a page, nothing when it has none or the page is out of range.
std::optional<PrintStatus> PageStatus(const SheetIndex& sheets, int copies, int64_t page);
// Sets a page's status; false (nothing changed) when the page is out of range.
bool SetPageStatus(SheetIndex& sheets, int copies, int64_t page, int code, const std::wstring& text);

// The total line ("总计：N 张标签") and the finish line of a run.
std::wstring TotalText(int64_t pages);
std::wstring FinishedText(int64_t total, int64_t failed);
// The status text followed, on a line of its own, by the count of printed labels missing
// from the print log; the text alone when none is missing.
std::wstring WithLogMissing(std::wstring status, int64_t unlogged);

} // namespace korvex
