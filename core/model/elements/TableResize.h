#pragma once
// The program-wide scratch of table resizing: the row heights and column widths captured
// when a drag starts, and the sharing of a new total over them in their old proportions.
// Only one table is resized at a time, on the user-interface thread; in debug builds a use
// from any other thread than the first to use the scratch stops the program.

#include <cstdint>
#include <vector>

namespace korvex {

struct TableSizeCapture {
    std::vector<int32_t> sizes;
    int64_t total = 0;
};

// Copies both arrays with their totals; a null array or a count of 0 or less leaves an
// empty capture with total 0.
void CaptureTableSizes(const int32_t* rowHeights, int rowCount, const int32_t* columnWidths, int columnCount);

const TableSizeCapture& CapturedRowHeights();
const TableSizeCapture& CapturedColumnWidths();

// Share newTotal over the values in the proportions of the captured sizes; the values
// always add up to newTotal. Nothing happens when the count differs from the capture.
void DistributeSizes(const TableSizeCapture& captured, int newTotal, int32_t* values, int count);
void DistributeColumnWidths(int newTotal, int32_t* widths, int count);
void DistributeRowHeights(int newTotal, int32_t* heights, int count);

} // namespace korvex
