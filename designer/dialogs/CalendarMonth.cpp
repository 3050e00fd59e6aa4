/*
 * Converts CalendarDate to and from std::chrono day counts, so weekday, page and arithmetic
 * results follow the library's proleptic Gregorian calendar.
 */
#include "designer/dialogs/CalendarMonth.h"

#include <algorithm>
#include <chrono>

namespace dialogs {
namespace {

namespace ch = std::chrono;

ch::sys_days Days(const CalendarDate& date) {
    return ch::sys_days(ch::year(date.year) / ch::month(unsigned(date.month)) / ch::day(unsigned(date.day)));
}

CalendarDate FromDays(ch::sys_days days) {
    const ch::year_month_day ymd(days);
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

} // namespace

std::wstring MonthTitle(int year, int month) { return std::to_wstring(year) + L"年" + std::to_wstring(month) + L"月"; }

const wchar_t* WeekdayHeading(int column) {
    static const wchar_t* const kHeadings[] = {L"一", L"二", L"三", L"四", L"五", L"六", L"日"};
    // A column outside 0 to 6 gets an empty string rather than an out-of-range read.
    return column >= 0 && column < 7 ? kHeadings[column] : L"";
}

// iso_encoding gives 1 for Monday through 7 for Sunday, so subtracting 1 yields columns 0 to 6.
int WeekdayColumn(const CalendarDate& date) { return int(ch::weekday(Days(date)).iso_encoding()) - 1; }

int DaysInMonth(int year, int month) {
    const ch::year_month_day_last last = ch::year(year) / ch::month(unsigned(month)) / ch::last;
    return int(unsigned(last.day()));
}

std::array<CalendarDate, kCalendarDays> MonthPage(int year, int month) {
    const CalendarDate first{year, month, 1};
    // Backs up by the first day's column: if the 1st falls on a Wednesday (column 2), the page
    // starts two days earlier, on Monday.
    const ch::sys_days start = Days(first) - ch::days(WeekdayColumn(first));
    std::array<CalendarDate, kCalendarDays> page;
    for (int i = 0; i < kCalendarDays; ++i) page[size_t(i)] = FromDays(start + ch::days(i));
    return page;
}

CalendarDate AddDays(const CalendarDate& date, int days) { return FromDays(Days(date) + ch::days(days)); }

CalendarDate AddMonths(const CalendarDate& date, int months) {
    // Month arithmetic carries into the year, so November 2025 plus 3 months is February 2026.
    const ch::year_month moved = ch::year(date.year) / ch::month(unsigned(date.month)) + ch::months(months);
    CalendarDate result{int(moved.year()), int(unsigned(moved.month())), date.day};
    // The day is clamped to the target month's length: January 31 plus one month gives February
    // 28, or 29 in a leap year.
    result.day = std::min(result.day, DaysInMonth(result.year, result.month));
    return result;
}

} // namespace dialogs
