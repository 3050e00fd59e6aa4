#pragma once
// Workbooks read for print data: the sheet names in workbook order and each sheet's typed
// cells, row by row. ".xlsx" (zip + XML) and ".xls" (BIFF) are told apart by their first
// bytes. Every size a file states is checked against a cap before anything is inflated or
// allocated; a file over a cap or damaged is refused with a fault, never read in part.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spreadsheet {

enum class CellKind { Empty, Number, Text, Boolean, DateTime, Error };

// A date/time cell's calendar value, rounded to the second. hasDate / hasTime say which
// parts the cell's number format shows.
struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool hasDate = false;
    bool hasTime = false;
};

struct Cell {
    CellKind kind = CellKind::Empty;
    double number = 0;     // Number
    bool boolean = false;  // Boolean
    std::string text;      // Text (UTF-8); Error holds its code, such as "#DIV/0!"
    DateTime dateTime;     // DateTime
};

// One row's cells that hold something, in column order; columns and rows count from 0.
struct CellAt {
    uint32_t column = 0;
    Cell cell;
};
struct Row {
    uint32_t index = 0;
    std::vector<CellAt> cells;
};

// Why a workbook was refused.
enum class Fault {
    None,
    CannotOpen,          // missing, unreadable or not a regular file
    UnknownFormat,       // neither a zip container nor a BIFF compound file
    FileTooLarge,        // over Limits::maxFileBytes
    TooManyEntries,      // zip entries over Limits::maxEntries
    TooManySheets,       // over Limits::maxSheets
    PartTooLarge,        // a part's stated or actual size over its cap
    CompressionRatio,    // a part inflates more than Limits::maxCompressionRatio times
    TooManyCells,        // over Limits::maxCells in one sheet
    TooManyStrings,      // shared strings over Limits::maxSharedStrings or maxSharedStringBytes
    DocumentType,        // an XML part declares a document type (entities)
    Damaged,             // truncated, inconsistent, references out of range, missing parts
};

struct ReadError {
    Fault fault = Fault::None;
    std::string detail; // the part or record it concerns, for the message
    explicit operator bool() const { return fault != Fault::None; }
};

struct Limits {
    uint64_t maxFileBytes = 256ull << 20;
    uint64_t maxEntries = 8192;
    uint64_t maxSheets = 4096;
    uint64_t maxPartBytes = 512ull << 20;     // each sheet and the shared strings, inflated
    uint64_t maxSmallPartBytes = 16ull << 20; // workbook, relationships and styles
    uint64_t maxCompressionRatio = 500;
    uint64_t maxCells = 16ull << 20;
    uint64_t maxSharedStrings = 4ull << 20;
    uint64_t maxSharedStringBytes = 256ull << 20;
    uint64_t maxRowBytes = 64ull << 20; // one row element of a sheet's XML
    // The grid all sheets of a BIFF file declare, allocated whole (16 bytes a cell) when
    // it is opened: half a full sheet (65,536 rows x 128 columns).
    uint64_t maxBiffGridCells = 65536ull * 128;
};

// Receives each row in order; returning false stops the reading (not an error).
using RowSink = std::function<bool(Row&& row)>;

class Workbook {
public:
    virtual ~Workbook() = default;
    const std::vector<std::string>& SheetNames() const { return sheetNames_; }
    // Reads the sheet's rows that hold a cell, in row order. False with the error set when
    // the sheet cannot be read whole; rows already handed to the sink must then be dropped.
    virtual bool ReadSheet(size_t sheet, const RowSink& sink, ReadError& error) = 0;

protected:
    std::vector<std::string> sheetNames_;
};

// Opens a workbook file and lists its sheets; null with the error set when it is refused.
std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path& path, ReadError& error,
                                       const Limits& limits = {});

// An ".xlsx" workbook held in memory (the bytes must outlive the result).
std::unique_ptr<Workbook> OpenXlsxBytes(const void* data, size_t size, ReadError& error,
                                        const Limits& limits = {});

// A sheet's column number from its letters ("A" = 0, "XFD" = 16383); -1 when not a column.
int ColumnFromLetters(std::string_view letters);

// A cell reference such as "B12" as 0-based column and row; false past "XFD1048576".
bool ParseCellReference(std::string_view reference, uint32_t& column, uint32_t& row);

// The calendar value of a spreadsheet serial day number (1900 or 1904 date system);
// false for a serial before the system's first day or past the year 9999.
bool SerialToDateTime(double serial, bool date1904, DateTime& out);

} // namespace spreadsheet
