#pragma once
// The print data of a reprint: the selected log entries as one array of records (print
// data text), which the preview groups into sheets again.

#include <cstddef>
#include <string>
#include <vector>

#include "designer/printing/log/PrintLogArray.h"

namespace korvex {

// Order of the log list: entries first to last, or last to first.
enum class LogOrder { Ascending = 0, Descending = 1 };

// The entry shown in list row row of count rows.
std::size_t LogEntryOfRow(std::size_t row, std::size_t count, LogOrder order);

// The records of the selected list rows, taken in list order whatever the order of
// selectedRows, for a page of cellsPerSheet labels. An entry holds one printed sheet: a
// record, or for a page of several labels an array of records, which adds its records in
// turn. On a page of several labels a sheet that held fewer records than cells (the last
// of a run) is filled up with nulls (cells without a record), so that the preview groups
// the records into the same sheets again. Entries whose data does not parse are left out;
// rows past the list are ignored. The records go into the print data as their text stands
// in the log, unparsed; an empty array when nothing is left.
std::string CollectReprintRecords(const PrintLogArray& entries, std::vector<std::size_t> selectedRows, LogOrder order,
                                  int cellsPerSheet);

} // namespace korvex
