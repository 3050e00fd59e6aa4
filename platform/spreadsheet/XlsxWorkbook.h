#pragma once
// ".xlsx" workbooks over libzip and pugixml.

#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/ZipParts.h"

#include <pugixml.hpp>

namespace spreadsheet {

class XlsxWorkbook final : public Workbook {
public:
    explicit XlsxWorkbook(const Limits& limits) : limits_(limits) {}
    bool OpenFile(const std::filesystem::path& path, ReadError& error);
    bool OpenBytes(const void* data, size_t size, ReadError& error);
    bool ReadSheet(size_t sheet, const RowSink& sink, ReadError& error) override;

private:
    bool ReadStructure(ReadError& error);
    bool ReadStyles(ReadError& error);
    bool ReadSharedStrings(ReadError& error);
    // False when the cell is damaged (an unknown type, a string index out of range).
    bool ReadCell(const pugi::xml_node& node, Cell& cell) const;

    Limits limits_;
    ZipParts zip_;
    std::vector<std::string> sheetParts_;
    std::string sharedStringsPart_;
    std::string stylesPart_;
    bool date1904_ = false;
    bool stringsRead_ = false;
    std::vector<std::string> sharedStrings_;
    std::vector<uint8_t> styleDateParts_; // per cell format: bit 1 date, bit 2 time
};

} // namespace spreadsheet
