#pragma once
// The print data as the preview holds it: records grouped into sheets, each sheet with the
// print status of its copies, and the pages (sheet × copy) the list shows and prints.

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The status of one printed copy: 2 printed, -1 failed with the engine's message.
struct PrintStatus {
    int code = 0;
    std::wstring text;
    friend bool operator==(const PrintStatus&, const PrintStatus&) = default;
};

inline constexpr int kPagePrinted = 2;
inline constexpr int kPageFailed = -1;

// One sheet: one record object for a one-label page, an array of up to rows × columns
// records for a page of several labels.
struct PageRow {
    Json::Value data;
    std::map<int, PrintStatus> statuses; // by copy
};

// The outcome of reading print data: the sheets, or the status text that refuses it.
struct SheetSplit {
    bool ok = false;
    std::wstring status;
    std::vector<PageRow> sheets;
};

// Reads print data (a JSON array of record objects) into sheets for a page of rows ×
// columns labels (each counted as at least 1), records in order, cells row by row.
// Refused: text that is no JSON, a top level that is not an array, a record that is
// neither an object nor null (format), and null or an empty array (empty). A null record
// is a label cell without data.
SheetSplit SplitPrintData(std::string_view utf8, int rows, int columns);

// The sheet's data as the engine and the print log take it: classic styled JSON, UTF-8.
std::string SheetText(const Json::Value& sheet);

// Pages: page p is sheet p / copies, copy p % copies (copies counted as at least 1). Sheets
// times copies may pass the range of int, so pages count in 64 bits.
int64_t PageCount(size_t sheets, int copies);
int64_t PageCount(const std::vector<PageRow>& rows, int copies);
// The status of a page, null when it has none or the page is out of range.
const PrintStatus* PageStatus(const std::vector<PageRow>& rows, int copies, int64_t page);
// Sets a page's status; false (nothing changed) when the page is out of range.
bool SetPageStatus(std::vector<PageRow>& rows, int copies, int64_t page, int code, std::wstring text);

// The total line ("总计：N 张标签") and the finish line of a run.
std::wstring TotalText(int64_t pages);
std::wstring FinishedText(int64_t total, int64_t failed);

} // namespace korvex
