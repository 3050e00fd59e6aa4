/*
 * Reads BIFF workbooks through FreeXL. OpenFile first loads the whole file and counts the grid its
 * DIMENSION records declare, refusing it above Limits::maxBiffGridCells before freexl_open
 * allocates that grid, then records the sheet names. ReadSheet selects one sheet, checks its rows
 * x columns against maxCells and visits every cell, turning FreeXL values into Cells and passing
 * each row that holds something to the sink. handle_ is opened by OpenFile and closed by the
 * destructor, so ReadSheet depends on a successful OpenFile.
 */
#include "platform/spreadsheet/XlsWorkbook.h"

#include <freexl.h>

#include "platform/spreadsheet/BiffGrid.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace spreadsheet {

namespace {

bool Fail(ReadError& error, Fault fault, std::string detail) {
    error.fault = fault;
    error.detail = std::move(detail);
    return false;
}

// FreeXL running out of memory is reported as TooManyCells, since the grid it allocates is what
// grows; every code other than file-not-found counts as Damaged.
Fault FaultOf(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return Fault::CannotOpen;
    case FREEXL_INSUFFICIENT_MEMORY: return Fault::TooManyCells;
    default: return Fault::Damaged;
    }
}

// FreeXL gives dates as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS".
bool ParseFixedDate(const char* text, unsigned char type, DateTime& out) {
    // Both flags start false; only the pattern chosen by the FreeXL type can set them, and they
    // become true only when every field of that pattern was read.
    out = DateTime();
    if (type == FREEXL_CELL_DATE) {
        out.hasDate = std::sscanf(text, "%4d-%2d-%2d", &out.year, &out.month, &out.day) == 3;
        return out.hasDate;
    }
    if (type == FREEXL_CELL_TIME) {
        out.hasTime = std::sscanf(text, "%2d:%2d:%2d", &out.hour, &out.minute, &out.second) == 3;
        return out.hasTime;
    }
    // A datetime needs all six fields; then both flags are set, so Describe and other callers see
    // it as a date with a time.
    out.hasDate = out.hasTime = std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d", &out.year, &out.month, &out.day,
                                            &out.hour, &out.minute, &out.second) == 6;
    return out.hasDate;
}

// False makes ReadSheet refuse the sheet as Damaged: this covers a date, time or datetime whose
// text is missing or does not parse, and any value type not listed. A null value leaves the cell
// Empty.
bool ToCell(const FreeXL_CellValue& value, Cell& cell) {
    switch (value.type) {
    case FREEXL_CELL_NULL: return true;
    case FREEXL_CELL_INT:
        cell.kind = CellKind::Number;
        // Integers are widened to double, so the Cell has one numeric field whatever FreeXL
        // stored.
        cell.number = value.value.int_value;
        return true;
    case FREEXL_CELL_DOUBLE:
        cell.kind = CellKind::Number;
        cell.number = value.value.double_value;
        return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        cell.kind = CellKind::Text;
        cell.text = value.value.text_value != nullptr ? value.value.text_value : "";
        return true;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (value.value.text_value == nullptr || !ParseFixedDate(value.value.text_value, value.type, cell.dateTime)) {
            return false;
        }
        cell.kind = CellKind::DateTime;
        return true;
    default: return false;
    }
}

} // namespace

XlsWorkbook::~XlsWorkbook() {
    if (handle_ != nullptr) freexl_close(handle_);
}

bool XlsWorkbook::OpenFile(const std::filesystem::path& path, ReadError& error) {
    // The file's size is capped before this; the declared grid is checked before FreeXL
    // allocates it.
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Reaching end of file also sets failbit, so only a failure without eof is a read error.
        if (!in.eof() && in.fail()) return Fail(error, Fault::CannotOpen, path.filename().string());
    }
    uint64_t cells = 0;
    if (!BiffDeclaredCells(bytes, cells)) return Fail(error, Fault::Damaged, "BIFF");
    // For example far-cells.xls declares 2 x 65,536 x 256 = 33,554,432 cells, four times the
    // default cap of 8,388,608, and is refused here before FreeXL sees it.
    if (cells > limits_.maxBiffGridCells) return Fail(error, Fault::TooManyCells, std::to_string(cells));
    // FreeXL opens the file again by its path; the bytes loaded above serve only for the count.
    const int opened = freexl_open(path.c_str(), &handle_);
    if (opened != FREEXL_OK) return Fail(error, FaultOf(opened), "BIFF");
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return Fail(error, Fault::Damaged, "BIFF");
    if (count > limits_.maxSheets) return Fail(error, Fault::TooManySheets, std::to_string(count));
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK || name == nullptr) {
            return Fail(error, Fault::Damaged, "BIFF");
        }
        sheetNames_.emplace_back(name);
    }
    return true;
}

bool XlsWorkbook::ReadSheet(size_t sheet, const RowSink& sink, ReadError& error) {
    if (sheet >= sheetNames_.size()) return Fail(error, Fault::Damaged, "sheet");
    const int selected = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet));
    if (selected != FREEXL_OK) return Fail(error, FaultOf(selected), sheetNames_[sheet]);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) return Fail(error, Fault::Damaged, sheetNames_[sheet]);
    // The product is taken in 64 bits: at most 2^32 - 1 rows times 65,535 columns cannot overflow.
    if (uint64_t(rows) * columns > limits_.maxCells) return Fail(error, Fault::TooManyCells, sheetNames_[sheet]);
    // A sheet without columns holds no cell, however many rows it declares: up to 2^32 of
    // them would otherwise be walked one by one.
    if (columns == 0) return true;
    // Every position of the declared grid is queried, empty ones included, so the time taken
    // follows rows x columns rather than the cells that hold something.
    for (unsigned int r = 0; r < rows; ++r) {
        Row row;
        row.index = r;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle_, r, c, &value) != FREEXL_OK) return Fail(error, Fault::Damaged, sheetNames_[sheet]);
            CellAt at;
            at.column = c;
            if (!ToCell(value, at.cell)) return Fail(error, Fault::Damaged, sheetNames_[sheet]);
            if (at.cell.kind != CellKind::Empty) row.cells.push_back(std::move(at));
        }
        // A row with no non-empty cell never reaches the sink, so the indexes the sink sees can
        // skip; a sink that returns false ends the read with success.
        if (!row.cells.empty() && !sink(std::move(row))) return true;
    }
    return true;
}

} // namespace spreadsheet
