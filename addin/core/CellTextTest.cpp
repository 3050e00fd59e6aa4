/*
 * Checks CellText for every cell kind, OfficeSerialToDateTime against known serials and two null
 * dates, and CellName at the one- and two-letter boundaries and the last cell of a large sheet.
 */
#include "addin/core/CellText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "addin/core/testing/MemorySheet.h"

namespace {

using spreadsheet::Cell;
using spreadsheet::CellKind;

Cell Boolean(bool value) {
    Cell cell;
    cell.kind = CellKind::Boolean;
    cell.boolean = value;
    return cell;
}

// The two flags decide which halves of the date-time the text shows, as the three When cases
// check.
Cell When(bool hasDate, bool hasTime) {
    Cell cell;
    cell.kind = CellKind::DateTime;
    cell.dateTime = {2024, 3, 7, 9, 5, 30, hasDate, hasTime};
    return cell;
}

TEST(AddinCellText, OneRuleForEveryKind) {
    struct Case {
        Cell cell;
        const wchar_t* text; // null: unreadable
    };
    const Case cases[] = {
        {addintest::TextCell("名称 a"), L"名称 a"},
        {addintest::TextCell("0012"), L"0012"},
        {Cell{}, L""},
        {addintest::NumberCell(42), L"42"},
        {addintest::NumberCell(-1.5), L"-1.5"},
        {addintest::NumberCell(0.1 + 0.2), L"0.3"},
        {addintest::NumberCell(-0.0), L"0"},
        {addintest::NumberCell(123456789012345678.0), L"1.23456789012346e+17"},
        {addintest::NumberCell(999999999999999.0), L"999999999999999"},
        {addintest::NumberCell(0.000001234), L"1.234e-06"},
        {addintest::NumberCell(std::numeric_limits<double>::quiet_NaN()), nullptr},
        {Boolean(true), L"TRUE"},
        {Boolean(false), L"FALSE"},
        {When(true, false), L"2024-03-07"},
        {When(false, true), L"09:05:30"},
        {When(true, true), L"2024-03-07 09:05:30"},
        {addintest::ErrorCell("#DIV/0!"), nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::wstring> text = addin::CellText(c.cell);
        if (c.text == nullptr) {
            EXPECT_FALSE(text.has_value());
        } else {
            ASSERT_TRUE(text.has_value()) << c.cell.text;
            EXPECT_EQ(*text, c.text);
        }
    }
}

// With null date 1899-12-30, serials 60 and 61 are the consecutive days 1900-02-28 and 1900-03-01,
// because days are simply counted. -1.25 goes back two days to 18:00.
TEST(AddinCellText, OfficeSerialDates) {
    struct Case {
        double serial;
        int y, mo, d, h, mi, s;
    };
    // Null date 1899-12-30; serial 45358.5 is 2024-03-07 noon in any spreadsheet.
    const Case cases[] = {
        {0, 1899, 12, 30, 0, 0, 0},
        {60, 1900, 2, 28, 0, 0, 0},
        {61, 1900, 3, 1, 0, 0, 0},
        {45358.5, 2024, 3, 7, 12, 0, 0},
        {45358.99998, 2024, 3, 7, 23, 59, 58},
        {45358.999999, 2024, 3, 8, 0, 0, 0},
        {-1.25, 1899, 12, 28, 18, 0, 0},
        {0.3784722222, 1899, 12, 30, 9, 5, 0},
    };
    for (const Case& c : cases) {
        spreadsheet::DateTime value;
        ASSERT_TRUE(addin::OfficeSerialToDateTime(c.serial, 1899, 12, 30, value)) << c.serial;
        EXPECT_EQ((std::vector<int>{value.year, value.month, value.day, value.hour, value.minute, value.second}),
                  (std::vector<int>{c.y, c.mo, c.d, c.h, c.mi, c.s}))
            << c.serial;
    }
    spreadsheet::DateTime value;
    // With the 1904-01-01 null date, serial 1 is 1904-01-02.
    ASSERT_TRUE(addin::OfficeSerialToDateTime(1, 1904, 1, 1, value));
    EXPECT_EQ(value.day, 2);
    // 3e6 passes the 4e6 bound but lands after the year 9999, so the year check refuses it.
    EXPECT_FALSE(addin::OfficeSerialToDateTime(3e6, 1899, 12, 30, value));
    EXPECT_FALSE(addin::OfficeSerialToDateTime(std::numeric_limits<double>::infinity(), 1899, 12, 30, value));
}

TEST(AddinCellText, CellNames) {
    EXPECT_EQ(addin::CellName(1, 1), L"A1");
    EXPECT_EQ(addin::CellName(9, 26), L"Z9");
    EXPECT_EQ(addin::CellName(10, 27), L"AA10");
    EXPECT_EQ(addin::CellName(1, 52), L"AZ1");
    EXPECT_EQ(addin::CellName(1, 53), L"BA1");
    // Column 16384 is XFD.
    EXPECT_EQ(addin::CellName(1048576, 16384), L"XFD1048576");
}

} // namespace
