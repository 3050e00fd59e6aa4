/*
 * Declares the ".xls" Workbook: OpenFile sets an opaque handle that ReadSheet then reads from,
 * under the Limits copied at construction.
 */
#pragma once
// ".xls" (BIFF) workbooks over FreeXL.

#include "platform/spreadsheet/Workbook.h"

namespace spreadsheet {

class XlsWorkbook final : public Workbook {
public:
    explicit XlsWorkbook(const Limits& limits) : limits_(limits) {}
    ~XlsWorkbook() override;
    bool OpenFile(const std::filesystem::path& path, ReadError& error);
    bool ReadSheet(size_t sheet, const RowSink& sink, ReadError& error) override;

private:
    Limits limits_;
    const void* handle_ = nullptr;
};

} // namespace spreadsheet
