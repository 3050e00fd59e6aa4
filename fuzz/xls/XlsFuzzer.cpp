// libFuzzer entry: any bytes as an ".xls" workbook chosen for print data: opened the way
// the import opens a workbook file, every sheet read as print-data rows under caps small
// enough that one input stays within the fuzzer's memory and time limits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/SheetData.h"
#include "fuzz/common/FuzzSupport.h"
#include "platform/spreadsheet/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spreadsheet::Limits limits;
    limits.maxSheets = 64;
    limits.maxCells = 200000;
    limits.maxBiffGridCells = 1u << 20;
    spreadsheet::ReadError error;
    auto workbook = spreadsheet::OpenWorkbook(fuzztest::WriteScratch("book.xls", data, size), error, limits);
    if (!workbook) return 0;
    const std::vector<std::wstring> names = {L"名称", L"code", L"数据"};
    for (size_t sheet = 0; sheet < workbook->SheetNames().size(); ++sheet) {
        korvex::DataRows rows;
        bool matched = false;
        if (korvex::ReadSheetRows(*workbook, sheet, names, rows, matched, error)) korvex::PrintDataOfRows(names, rows);
    }
    return 0;
}
