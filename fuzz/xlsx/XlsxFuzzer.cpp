// Any bytes as an ".xlsx" workbook: opened and every sheet read, under caps small enough
// that one input stays within the fuzzer's memory and time limits.

#include <cstddef>
#include <cstdint>

#include "platform/spreadsheet/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spreadsheet::Limits limits;
    limits.maxPartBytes = 8u << 20;
    limits.maxSmallPartBytes = 1u << 20;
    limits.maxRowBytes = 1u << 20;
    limits.maxCells = 200000;
    limits.maxSharedStrings = 100000;
    limits.maxSharedStringBytes = 8u << 20;
    spreadsheet::ReadError error;
    auto workbook = spreadsheet::OpenXlsxBytes(data, size, error, limits);
    if (!workbook) return 0;
    for (size_t sheet = 0; sheet < workbook->SheetNames().size(); ++sheet) {
        size_t cells = 0;
        workbook->ReadSheet(sheet, [&](spreadsheet::Row&& row) { return (cells += row.cells.size()) < 1000000; }, error);
    }
    return 0;
}
