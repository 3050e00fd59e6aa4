/*
 * Turns a spreadsheet cell into the text it is printed with, converts office serial numbers to
 * calendar date-times, and names cells A1-style for messages. Errors and non-finite numbers give
 * no text. Numbers go through to_chars with 15 significant digits. Every other kind is handled by
 * SheetCellText.
 */
#include "addin/core/CellText.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "core/data/SheetCellText.h"

namespace addin {

namespace {

// to_chars ignores the locale, unlike the printf family.
std::wstring NumberText(double value) {
    // Also catches -0.0, which compares equal to 0, so it prints "0" and not "-0".
    if (value == 0) return L"0";
    char buffer[64];
    // General format with 15 significant digits: 0.1+0.2 gives "0.3" and 123456789012345678 gives
    // "1.23456789012346e+17"; 64 bytes is far more than such a result needs.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::wstring(buffer, result.ptr);
}

} // namespace

std::optional<std::wstring> CellText(const spreadsheet::Cell& cell) {
    switch (cell.kind) {
    case spreadsheet::CellKind::Error:
        return std::nullopt;
    case spreadsheet::CellKind::Number:
        // NaN and infinity are treated like an error cell: no text.
        if (!std::isfinite(cell.number)) return std::nullopt;
        return NumberText(cell.number);
    default:
        return korvex::SheetCellText(cell);
    }
}

bool OfficeSerialToDateTime(double serial, int nullYear, int nullMonth, int nullDay, spreadsheet::DateTime& out) {
    using namespace std::chrono;
    // Magnitudes above 4e6 days (roughly 11000 years) are refused before the multiply, so
    // serial*86400 stays well inside long long; the exact year range is checked after conversion.
    if (!std::isfinite(serial) || std::fabs(serial) > 4e6) return false;
    // Rounds to the whole second: 45358.99998 days is 3919017598.27 s, i.e. 86398 s into the day,
    // 23:59:58; 45358.999999 rounds to a full day and becomes the next midnight.
    const long long seconds = std::llround(serial * 86400.0);
    // Floor division, so a negative serial counts back from the null date.
    long long days = seconds / 86400, secondOfDay = seconds % 86400;
    // Division truncates toward zero, so this corrects it: -1.25 days is -108000 s, giving -1 day
    // and -21600 s, corrected to -2 days and 64800 s, that is 18:00 two days before the null date.
    if (secondOfDay < 0) secondOfDay += 86400, --days;
    const year_month_day nullDate{year{nullYear}, month{unsigned(nullMonth)}, day{unsigned(nullDay)}};
    // A null date that is not a real calendar day gives false.
    if (!nullDate.ok()) return false;
    const year_month_day date{sys_days{nullDate} + std::chrono::days{days}};
    // 3e6 days after 1899 lands past 9999 and is refused here.
    if (int(date.year()) < 1 || int(date.year()) > 9999) return false;
    out.year = int(date.year());
    out.month = int(unsigned(date.month()));
    out.day = int(unsigned(date.day()));
    out.hour = int(secondOfDay / 3600);
    out.minute = int(secondOfDay / 60 % 60);
    out.second = int(secondOfDay % 60);
    return true;
}

std::wstring CellName(long row, long column) {
    std::wstring letters;
    // Bijective base 26: subtracting one at each step makes 26 "Z" and 27 "AA". For 27, (26 % 26)
    // gives 'A' and c becomes 1, which gives another 'A'. A column of 0 or less yields only the
    // row number.
    for (long c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), wchar_t(L'A' + (c - 1) % 26));
    return letters + std::to_wstring(row);
}

} // namespace addin
