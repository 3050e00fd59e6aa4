#include "core/barcode/pdf417/PDF417Encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

std::vector<PDF417Segment> Split(const std::string& text) {
    return SplitPDF417Segments(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<PDF417Segment> expected;
};

TEST(PDF417Segments, SplitsAndMergesRuns) {
    const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87"; // two characters, six bytes
    const std::vector<SplitCase> cases = {
        {"plain text", "ABC", {{'T', 0, 3}}},
        {"thirteen digits alone", "1234567890123", {{'N', 0, 13}}},
        {"thirteen digits inside text", "AB1234567890123CD", {{'T', 0, 2}, {'N', 2, 15}, {'T', 15, 17}}},
        {"twelve digits inside text", "AB123456789012CD", {{'T', 0, 16}}},
        {"twelve digits alone become numeric", "123456789012", {{'N', 0, 12}}},
        {"eight digits alone become numeric", "12345678", {{'N', 0, 8}}},
        {"seven digits stay text", "1234567", {{'T', 0, 7}}},
        {"lone byte between texts of three", "ab\x80" "c", {{'T', 0, 4}}},
        {"lone byte between texts of two", "a\x80" "b", {{'B', 0, 3}}},
        {"a merged text completes an earlier lone byte", "a\x80" "b\x81" "cd", {{'T', 0, 6}}},
        {"long text takes a trailing lone byte", "Hello\x80", {{'T', 0, 6}}},
        {"chinese alone", chinese, {{'B', 0, 6}}},
        {"bytes take short texts", "AB" + chinese + "C", {{'B', 0, 9}}},
        {"long texts keep their own", "Hello" + chinese + "World", {{'T', 0, 5}, {'B', 5, 11}, {'T', 11, 16}}},
        {"numeric is never absorbed", "1234567890123ab\x01\x02", {{'N', 0, 13}, {'B', 13, 17}}},
        {"digits around a numeric run", "Order 12345678901234567 shipped",
         {{'T', 0, 6}, {'N', 6, 23}, {'T', 23, 31}}},
        {"control bytes are bytes", "\x01\x02\x03", {{'B', 0, 3}}},
        {"tab, line feed and return are text", "a\tb\nc\rd", {{'T', 0, 7}}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Split(c.text), c.expected) << c.name;
    }
}

TEST(PDF417Segments, EmptyTextHasNoSegments) {
    EXPECT_TRUE(Split("").empty());
}

} // namespace
} // namespace korvex
