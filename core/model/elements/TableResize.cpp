#include "core/model/elements/TableResize.h"

#include <cstddef>

#include "base/Rounding.h"
#include "base/ThreadOwner.h"

namespace korvex {
namespace {

// The scratch belongs to the thread that first resizes a table (the user-interface thread).
ThreadOwner& ScratchOwner() {
    static ThreadOwner owner("The table resizing scratch");
    return owner;
}

TableSizeCapture& RowScratch() {
    static TableSizeCapture scratch;
    ScratchOwner().Check();
    return scratch;
}

TableSizeCapture& ColumnScratch() {
    static TableSizeCapture scratch;
    ScratchOwner().Check();
    return scratch;
}

void Capture(TableSizeCapture& into, const int32_t* sizes, int count) {
    into.sizes.clear();
    into.total = 0;
    if (sizes == nullptr || count <= 0) return;
    into.sizes.assign(sizes, sizes + count);
    for (int32_t size : into.sizes) into.total += size;
}

// Hands out shares in order; once the shares would pass newTotal the rest get nothing,
// and the last value takes whatever remains.
template <typename ShareOf>
void HandOut(int newTotal, int32_t* values, int count, ShareOf shareOf) {
    int64_t remaining = newTotal;
    for (int i = 0; i + 1 < count; ++i) {
        const int share = shareOf(i);
        if (remaining < share) {
            values[i] = static_cast<int32_t>(remaining);
            remaining = 0;
        } else {
            values[i] = share;
            remaining -= share;
        }
    }
    values[count - 1] = static_cast<int32_t>(remaining);
}

} // namespace

void CaptureTableSizes(const int32_t* rowHeights, int rowCount, const int32_t* columnWidths, int columnCount) {
    Capture(RowScratch(), rowHeights, rowCount);
    Capture(ColumnScratch(), columnWidths, columnCount);
}

const TableSizeCapture& CapturedRowHeights() { return RowScratch(); }

const TableSizeCapture& CapturedColumnWidths() { return ColumnScratch(); }

void DistributeSizes(const TableSizeCapture& captured, int newTotal, int32_t* values, int count) {
    if (values == nullptr || count <= 0 || static_cast<size_t>(count) != captured.sizes.size()) return;
    if (newTotal <= 0) {
        for (int i = 0; i < count; ++i) values[i] = 0;
        return;
    }
    if (captured.total > 0) {
        const float factor = static_cast<float>(newTotal) / static_cast<float>(captured.total);
        HandOut(newTotal, values, count, [&](int i) { return RoundToInt(static_cast<float>(captured.sizes[i]) * factor); });
        return;
    }
    const int even = RoundToInt(static_cast<float>(newTotal) / static_cast<float>(count));
    HandOut(newTotal, values, count, [&](int) { return even; });
}

void DistributeColumnWidths(int newTotal, int32_t* widths, int count) {
    DistributeSizes(ColumnScratch(), newTotal, widths, count);
}

void DistributeRowHeights(int newTotal, int32_t* heights, int count) {
    DistributeSizes(RowScratch(), newTotal, heights, count);
}

} // namespace korvex
