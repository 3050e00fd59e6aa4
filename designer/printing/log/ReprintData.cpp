/*
 * Turns selected rows of the print log list into one JSON array text. Rows are sorted and
 * deduplicated, then mapped to log entries through the list order. Each entry's sheet records are
 * appended to the array, and on pages of several labels the sheet is padded with nulls.
 */
#include "designer/printing/log/ReprintData.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/TextConvert.h"
#include "core/print/binding/PrintRecords.h"

namespace korvex {

std::size_t LogEntryOfRow(std::size_t row, std::size_t count, LogOrder order) {
    // Descending lists the last entry first. With 5 entries, row 0 is entry 4 and row 4 is entry
    // 0.
    return order == LogOrder::Descending ? count - 1 - row : row;
}

std::string CollectReprintRecords(const PrintLogArray& entries, std::vector<std::size_t> selectedRows, LogOrder order,
                                  int cellsPerSheet) {
    // Sorting lets the loop stop at the first row past the list, and unique drops a row selected
    // twice.
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    std::string records = "[";
    for (const std::size_t row : selectedRows) {
        if (row >= entries.Count()) break;
        const std::string text = WideToUtf8(entries[LogEntryOfRow(row, entries.Count(), order)].data);
        if (text.empty()) continue;
        const std::optional<std::vector<std::string_view>> logged = SheetRecords(text);
        if (!logged) continue;
        int added = 0;
        const auto add = [&](std::string_view record) {
            // More than one character means a record already follows the opening bracket, so no
            // comma leads the array.
            if (records.size() > 1) records += ',';
            records += record;
            ++added;
        };
        for (const std::string_view record : *logged) add(record);
        while (cellsPerSheet > 1 && added < cellsPerSheet) add("null");
    }
    return records + "]";
}

} // namespace korvex
