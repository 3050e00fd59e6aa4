/*
 * Checks every kind of db::Value against its expected text in one table, through the overload that
 * fills an out value. Each case starts that out value at "old", so a pass shows the text replaced
 * what was there.
 */
#include "core/data/ValueToText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvex {
namespace {

TEST(ValueToText, EveryKindOfValue) {
    struct Case {
        db::Value value;
        std::wstring text;
    };
    // The edge cases: 1/3 is cut to six decimals, 0.0000001 rounds to "0", 1e20 prints every
    // digit, and year 999 is padded to "0999".
    const Case cases[] = {
        {std::monostate{}, L""},
        {std::int64_t(-5), L"-5"},
        {std::numeric_limits<std::int64_t>::min(), L"-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), L"18446744073709551615"},
        {12.5, L"12.5"},
        {3.0, L"3"},
        {0.0, L"0"},
        {-0.25, L"-0.25"},
        {1e20, L"100000000000000000000"},
        {1.0 / 3.0, L"0.333333"},
        {0.0000001, L"0"},
        {double(1.5f), L"1.5"},
        {true, L"TRUE"},
        {false, L"FALSE"},
        {db::DecimalText{L"1.05"}, L"1.05"},
        {db::DecimalText{L"-123456789012345678.00000000000000000001"}, L"-123456789012345678.00000000000000000001"},
        {std::wstring(L"中文 "), L"中文 "},
        {db::Date{2024, 2, 29}, L"2024-02-29"},
        {db::Time{9, 5, 7}, L"09:05:07"},
        {db::Timestamp{{999, 12, 31}, {23, 59, 0}}, L"0999-12-31 23:59:00"},
        {db::Binary{{0, 1}}, L"[BLOB]"},
    };
    for (const Case& c : cases) {
        std::wstring out = L"old";
        EXPECT_EQ(ValueToText(c.value, out), 1);
        EXPECT_EQ(out, c.text);
    }
}

} // namespace
} // namespace korvex
