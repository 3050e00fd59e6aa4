/*
 * Counts the records of a job's print data by parsing it as JSON and taking the top-level array's
 * length; JSON null counts as zero.
 */
#include "designer/printing/job/PrintJob.h"

#include "core/print/binding/PrintData.h"

namespace printing {

int CountPrintRecords(const std::string& data) {
    if (data.empty()) return 0;
    Json::Value root;
    if (!korvex::ParsePrintData(std::string_view(data), root)) return -1;
    if (root.isNull()) return 0;
    if (!root.isArray()) return -1;
    return static_cast<int>(root.size());
}

} // namespace printing
