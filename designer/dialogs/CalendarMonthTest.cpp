#include "designer/dialogs/CalendarMonth.h"

#include <gtest/gtest.h>

namespace dialogs {
namespace {

TEST(CalendarMonth, PageStartsOnTheMondayOnOrBeforeTheFirst) {
    struct Case {
        int year, month;
        CalendarDate firstShown, lastShown;
    };
    const Case cases[] = {
        // 1 December 2025 is a Monday: the page opens on it.
        {2025, 12, {2025, 12, 1}, {2026, 1, 11}},
        // 1 February 2024 is a Thursday, in a leap year.
        {2024, 2, {2024, 1, 29}, {2024, 3, 10}},
        // 1 June 2025 is a Sunday: six days of May come first.
        {2025, 6, {2025, 5, 26}, {2025, 7, 6}},
        // Across the turn of a year.
        {2026, 1, {2025, 12, 29}, {2026, 2, 8}},
    };
    for (const Case& c : cases) {
        const auto page = MonthPage(c.year, c.month);
        EXPECT_EQ(page.front(), c.firstShown) << c.year << "-" << c.month;
        EXPECT_EQ(page.back(), c.lastShown) << c.year << "-" << c.month;
        EXPECT_EQ(WeekdayColumn(page.front()), 0);
        // Every day of the month is on the page once, in order.
        int shown = 0;
        for (size_t i = 0; i < page.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(page[i], AddDays(page[i - 1], 1));
            }
            if (page[i].year == c.year && page[i].month == c.month) {
                EXPECT_EQ(page[i].day, ++shown);
            }
        }
        EXPECT_EQ(shown, DaysInMonth(c.year, c.month));
    }
}

TEST(CalendarMonth, MonthsMoveOnTheSameDayOrTheMonthsLast) {
    struct Case {
        CalendarDate from;
        int months;
        CalendarDate to;
    };
    const Case cases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},   {{2025, 1, 31}, 1, {2025, 2, 28}},  {{2025, 12, 15}, 1, {2026, 1, 15}},
        {{2025, 1, 15}, -1, {2024, 12, 15}}, {{2024, 2, 29}, 12, {2025, 2, 28}}, {{2025, 3, 31}, -1, {2025, 2, 28}},
    };
    for (const Case& c : cases) {
        const CalendarDate moved = AddMonths(c.from, c.months);
        EXPECT_EQ(moved, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " by " << c.months;
    }
    EXPECT_EQ(AddDays({2024, 2, 28}, 1), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(AddDays({2025, 1, 1}, -1), (CalendarDate{2024, 12, 31}));
}

TEST(CalendarMonth, NamesAreChinese) {
    EXPECT_EQ(MonthTitle(2025, 12), L"2025年12月");
    EXPECT_EQ(MonthTitle(2026, 1), L"2026年1月");
    std::wstring headings;
    for (int column = 0; column < 7; ++column) headings += WeekdayHeading(column);
    EXPECT_EQ(headings, L"一二三四五六日");
    EXPECT_EQ(WeekdayColumn({2025, 12, 28}), 6); // a Sunday
}

} // namespace
} // namespace dialogs
