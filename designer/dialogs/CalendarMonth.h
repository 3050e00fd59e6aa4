#pragma once
// The month page of the date pickers: which days a month shows, in weeks from Monday to
// Sunday, and the Chinese names of its title and weekdays. The names are our own, so the
// calendar reads in Chinese whatever locale the program runs in.

#include <array>
#include <string>

namespace dialogs {

struct CalendarDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to the month's length

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

constexpr int kCalendarWeeks = 6;
constexpr int kCalendarDays = kCalendarWeeks * 7;

// "2025年12月".
std::wstring MonthTitle(int year, int month);
// The heading of a weekday column, 0 (Monday, "一") to 6 (Sunday, "日").
const wchar_t* WeekdayHeading(int column);
// The column of a date's weekday, 0 for Monday.
int WeekdayColumn(const CalendarDate& date);
int DaysInMonth(int year, int month);

// The dates of a month's page: six weeks from the Monday on or before its first day, so the
// page begins and ends with days of the months around it.
std::array<CalendarDate, kCalendarDays> MonthPage(int year, int month);

// The date this many days later (earlier when negative).
CalendarDate AddDays(const CalendarDate& date, int days);
// The same day this many months later, on the month's last day where it is shorter.
CalendarDate AddMonths(const CalendarDate& date, int months);

} // namespace dialogs
