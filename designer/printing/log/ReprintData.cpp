#include "designer/printing/log/ReprintData.h"

#include <algorithm>

#include "base/TextConvert.h"
#include "core/print/binding/PrintData.h"

namespace korvex {

std::size_t LogEntryOfRow(std::size_t row, std::size_t count, LogOrder order) {
    return order == LogOrder::Descending ? count - 1 - row : row;
}

Json::Value CollectReprintRecords(const PrintLogArray& entries, std::vector<std::size_t> selectedRows, LogOrder order) {
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    Json::Value records(Json::arrayValue);
    for (const std::size_t row : selectedRows) {
        if (row >= entries.Count()) break;
        const std::string text = WideToUtf8(entries[LogEntryOfRow(row, entries.Count(), order)].data);
        Json::Value logged;
        if (text.empty() || !ParsePrintData(text, logged)) continue;
        if (logged.isArray()) {
            for (const Json::Value& record : logged) records.append(record);
        } else {
            records.append(logged);
        }
    }
    return records;
}

} // namespace korvex
