#include "designer/printing/log/ReprintData.h"

#include <algorithm>

#include "base/TextConvert.h"
#include "core/print/binding/PrintData.h"

namespace korvex {

std::size_t LogEntryOfRow(std::size_t row, std::size_t count, LogOrder order) {
    return order == LogOrder::Descending ? count - 1 - row : row;
}

Json::Value CollectReprintRecords(const PrintLogArray& entries, std::vector<std::size_t> selectedRows, LogOrder order,
                                  int cellsPerSheet) {
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    Json::Value records(Json::arrayValue);
    for (const std::size_t row : selectedRows) {
        if (row >= entries.Count()) break;
        const std::string text = WideToUtf8(entries[LogEntryOfRow(row, entries.Count(), order)].data);
        Json::Value logged;
        if (text.empty() || !ParsePrintData(text, logged)) continue;
        int added = 0;
        const auto add = [&](const Json::Value& record) {
            records.append(record);
            ++added;
        };
        if (logged.isArray()) {
            for (const Json::Value& record : logged) add(record);
        } else {
            add(logged);
        }
        while (cellsPerSheet > 1 && added < cellsPerSheet) add(Json::Value());
    }
    return records;
}

} // namespace korvex
