// Cell references and serial day numbers, shared by both workbook formats.

#include "platform/spreadsheet/Workbook.h"

#include <cmath>
#include <cstdint>

namespace spreadsheet {

namespace {

constexpr uint32_t kColumnCount = 16384;  // "A" to "XFD"
constexpr uint32_t kRowCount = 1048576;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

int ColumnFromLetters(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return -1;
    uint32_t column = 0;
    for (const char c : letters) {
        if (!IsUpper(c)) return -1;
        column = column * 26 + uint32_t(c - 'A' + 1);
    }
    return column <= kColumnCount ? int(column - 1) : -1;
}

bool ParseCellReference(std::string_view reference, uint32_t& column, uint32_t& row) {
    size_t letters = 0;
    while (letters < reference.size() && IsUpper(reference[letters])) ++letters;
    const int parsedColumn = ColumnFromLetters(reference.substr(0, letters));
    const std::string_view digits = reference.substr(letters);
    if (parsedColumn < 0 || digits.empty() || digits.size() > 7 || digits[0] == '0') return false;
    uint32_t parsedRow = 0;
    for (const char c : digits) {
        if (!IsDigit(c)) return false;
        parsedRow = parsedRow * 10 + uint32_t(c - '0');
    }
    if (parsedRow > kRowCount) return false;
    column = uint32_t(parsedColumn);
    row = parsedRow - 1;
    return true;
}

bool SerialToDateTime(double serial, bool date1904, DateTime& out) {
    // Up to 9999-12-31 23:59:59 in either system.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0) return false;
    // Whole seconds, rounded as the spreadsheet shows them.
    const int64_t seconds = std::llround(serial * 86400.0);
    int64_t days = seconds / 86400;
    const int64_t secondOfDay = seconds % 86400;
    out.hour = int(secondOfDay / 3600);
    out.minute = int(secondOfDay / 60 % 60);
    out.second = int(secondOfDay % 60);
    if (date1904) {
        CivilFromDays(days - 24107, out.year, out.month, out.day); // 1904-01-01 is day 0
        return true;
    }
    // The 1900 system counts a 29 February 1900 that never was: day 60. Days before it
    // start from 1899-12-31, later days from 1899-12-30.
    if (days == 60) {
        out.year = 1900, out.month = 2, out.day = 29;
        return true;
    }
    if (days < 60) ++days;
    CivilFromDays(days - 25569, out.year, out.month, out.day); // 1899-12-30 is day 0
    return true;
}

} // namespace spreadsheet
