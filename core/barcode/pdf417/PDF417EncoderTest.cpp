#include "core/barcode/pdf417/PDF417Encoder.h"

#include "core/barcode/pdf417/PDF417ErrorCorrection.h"
#include "core/barcode/pdf417/PDF417TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using pdf417test::Encode;

std::vector<int> DataCodewords(const PDF417Encoder& e) {
    return {e.codewords.begin(), e.codewords.begin() + e.codewords[0]};
}

TEST(PDF417Encoder, ShortTextLayout) {
    const PDF417Encoder e = Encode("ABC");
    ASSERT_EQ(e.error, kPDF417NoError);
    EXPECT_EQ(DataCodewords(e), (std::vector<int>{3, 1, 89}));
    EXPECT_EQ(e.errorLevel, 2);
    EXPECT_EQ(e.codeColumns, 1);
    EXPECT_EQ(e.codeRows, 11);
    EXPECT_EQ(e.bitColumns, 86);
    EXPECT_EQ(e.codewordCount, 11);
    EXPECT_EQ(e.RowBytes(), 11);
}

// Upper-case letters pack two to a codeword, so 2 (n - 1) letters make n data codewords
// with the length descriptor.
std::string LettersForDataLength(int dataLength) { return std::string(static_cast<size_t>(2 * (dataLength - 1)), 'A'); }

TEST(PDF417Encoder, LevelAndRectangleFollowDataLength) {
    struct Case {
        int dataLength;
        int level;
        int columns;
        int rows;
        int pads;
    };
    const Case cases[] = {
        {3, 2, 1, 11, 0},    {40, 2, 3, 16, 0},   {41, 3, 3, 19, 0},    {100, 3, 5, 24, 4},  {300, 4, 9, 37, 1},
        {800, 5, 16, 54, 0}, {920, 2, 16, 58, 0}, {924, 1, 16, 58, 0}, {926, 0, 16, 58, 0},
    };
    for (const Case& c : cases) {
        const PDF417Encoder e = Encode(LettersForDataLength(c.dataLength));
        ASSERT_EQ(e.error, kPDF417NoError) << c.dataLength;
        EXPECT_EQ(e.errorLevel, c.level) << c.dataLength;
        EXPECT_EQ(e.codeColumns, c.columns) << c.dataLength;
        EXPECT_EQ(e.codeRows, c.rows) << c.dataLength;
        EXPECT_EQ(e.codewords[0] - c.dataLength, c.pads) << c.dataLength;
        EXPECT_EQ(e.codewords[0] + PDF417ErrorCodewordCount(e.errorLevel), e.codeColumns * e.codeRows) << c.dataLength;
        for (int i = c.dataLength; i < e.codewords[0]; ++i) EXPECT_EQ(e.codewords[i], kPDF417LatchText);
    }
}

TEST(PDF417Encoder, RefusesWhatDoesNotFit) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"927 data codewords", LettersForDataLength(927)},
        {"5421 bytes", std::string(5421, 'a')},
        {"5420 digits pass the byte limit, not the codeword limit", std::string(5420, '7')},
        {"1200 binary bytes", std::string(1200, '\x01')},
    };
    for (const Case& c : cases) {
        const PDF417Encoder e = Encode(c.text);
        EXPECT_EQ(e.error, kPDF417TextTooLarge) << c.name;
        EXPECT_TRUE(e.bitMatrix.empty()) << c.name;
    }
    EXPECT_EQ(Encode(std::string(2000, '7')).error, kPDF417NoError);
}

TEST(PDF417Encoder, EmptyTextIsAnError) {
    EXPECT_EQ(Encode("").error, kPDF417EmptyText);
    PDF417Encoder e;
    e.text = "";
    e.PaintCode(); // length measured up to the zero byte
    EXPECT_EQ(e.error, kPDF417EmptyText);
    PDF417Encoder none; // no text at all
    none.PaintCode();
    EXPECT_EQ(none.error, kPDF417EmptyText);
}

TEST(PDF417Encoder, MeasuresZeroTerminatedText) {
    PDF417Encoder e;
    e.text = "ABC";
    e.PaintCode();
    ASSERT_EQ(e.error, kPDF417NoError);
    EXPECT_EQ(DataCodewords(e), (std::vector<int>{3, 1, 89}));
}

TEST(PDF417Encoder, ModeLatchesAndDesignators) {
    const std::string twelveBytes = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95"; // four characters
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> prefix; // data codewords after the length descriptor
    };
    const Case cases[] = {
        {"digits alone", "12345678", {kPDF417LatchNumeric, 138, 628, 478}},
        {"UTF-8 multiple of six", twelveBytes, {kPDF417CharacterSet, kPDF417CharacterSetUtf8, kPDF417LatchByteSix}},
        {"UTF-8 of thirteen bytes", twelveBytes + "x", {kPDF417CharacterSet, kPDF417CharacterSetUtf8, kPDF417LatchByte}},
        {"binary bytes have no designator", "\x01\x02\x03", {kPDF417LatchByte, 1, 2, 3}},
        {"lone byte shifted inside text", "ab\x80" "cd", {27 * 30 + 0, 1 * 30 + 29, kPDF417ShiftByte, 0x80, 2 * 30 + 3}},
        {"text after numeric latches back", "1234567890123ABCDEF",
         {kPDF417LatchNumeric, 17, 110, 836, 811, 223, kPDF417LatchText, 1, 63, 125}},
    };
    for (const Case& c : cases) {
        const PDF417Encoder e = Encode(c.text);
        ASSERT_EQ(e.error, kPDF417NoError) << c.name;
        const std::vector<int> data = DataCodewords(e);
        ASSERT_GE(data.size(), c.prefix.size() + 1) << c.name;
        EXPECT_EQ(std::vector<int>(data.begin() + 1, data.begin() + 1 + static_cast<long>(c.prefix.size())), c.prefix)
            << c.name;
    }
}

TEST(PDF417Encoder, RowsCarryStartIndicatorsAndStop) {
    const PDF417Encoder e = Encode("Row indicators");
    ASSERT_EQ(e.error, kPDF417NoError);
    const std::string start = "11111111010101000";
    const std::string stop = "111111101000101001";
    for (int row = 0; row < e.codeRows; ++row) {
        std::string modules;
        for (int c = 0; c < e.bitColumns; ++c) modules += e.IsDark(row, c) ? '1' : '0';
        EXPECT_EQ(modules.substr(0, 17), start) << row;
        EXPECT_EQ(modules.substr(modules.size() - 18), stop) << row;
    }
}

} // namespace
} // namespace korvex
