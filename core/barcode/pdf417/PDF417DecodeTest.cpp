// Symbols read back by zxing-cpp: the decoded text must equal the content and the reported
// error-correction level the one the encoder chose.
#include "core/barcode/pdf417/PDF417Encoder.h"

#include "core/barcode/pdf417/PDF417ErrorCorrection.h"
#include "core/barcode/pdf417/PDF417Patterns.h"
#include "core/barcode/pdf417/PDF417TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

using pdf417test::DecodePDF417;
using pdf417test::Encode;
using pdf417test::RenderMatrix;

std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// A fixed pseudo-random sequence, so every run tests the same contents.
std::string Pseudorandom(int length, int low, int high, unsigned seed) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        out += static_cast<char>(low + static_cast<int>((seed >> 16) % static_cast<unsigned>(high - low + 1)));
    }
    return out;
}

std::string AllBytes() {
    std::string out;
    for (int b = 0; b < 256; ++b) out += static_cast<char>(b);
    return out;
}

const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE7\xAD\xBE"; // 中文标签

struct ContentCase {
    const char* name;
    std::string content;
    bool binary = false; // not UTF-8: compare the raw bytes
};

std::vector<ContentCase> Contents() {
    return {
        {"one letter", "A"},
        {"short text", "ABC"},
        {"sentence", "Hello, World! Shipping label #42 (fragile)."},
        {"all printable ASCII", Pseudorandom(95, 32, 126, 1) + " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        {"sub-mode changes", "aBcDEFgh;;;ij1;;;x\tA,b.C:d-E$f/G*h!!!I@@J"},
        {"controls in text", "line one\r\nline two\ttabbed"},
        {"eight digits", "12345678"},
        {"thirteen digits in text", "Lot 1234567890123 ok"},
        {"forty-five digits", Pseudorandom(45, '0', '9', 2)},
        {"one thousand digits", Pseudorandom(1000, '0', '9', 3)},
        {"digits near capacity", Pseudorandom(2700, '0', '9', 4)},
        {"binary bytes", AllBytes(), true},
        {"lone byte in text", "abc\x80" "def", true},
        {"latin accents", "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"},
        {"degrees and euro", "\xC2\xB0" "C \xE2\x82\xAC" "5"},
        {"chinese", kChinese},
        {"chinese and ASCII", "Label " + kChinese + " No. 7"},
        {"long chinese", Repeat(kChinese, 60)},
        {"text level 5", Pseudorandom(800, 32, 126, 5)},
        {"letters level 1", std::string(1846, 'A')},
        {"letters level 0", std::string(1850, 'A')},
        {"mixed case near capacity", Pseudorandom(1700, 'a', 'z', 6)},
    };
}

TEST(PDF417Decode, ContentsReadBackWithTheirLevel) {
    std::set<int> levels;
    for (const ContentCase& c : Contents()) {
        const PDF417Encoder e = Encode(c.content);
        ASSERT_EQ(e.error, kPDF417NoError) << c.name;
        levels.insert(e.errorLevel);
        const pdf417test::Decoded decoded = DecodePDF417(RenderMatrix(e, 2, 6));
        ASSERT_TRUE(decoded.valid) << c.name;
        if (c.binary)
            EXPECT_EQ(decoded.bytes, c.content) << c.name;
        else
            EXPECT_EQ(decoded.text, c.content) << c.name;
        EXPECT_EQ(decoded.ecLevel, std::to_string(e.errorLevel)) << c.name;
    }
    // Every level the layout can choose.
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(PDF417Decode, UnicodeTextCarriesTheUtf8Designator) {
    const pdf417test::Decoded decoded = DecodePDF417(RenderMatrix(Encode(kChinese), 2, 6));
    ASSERT_TRUE(decoded.valid);
    EXPECT_TRUE(decoded.hasEci);
    EXPECT_EQ(decoded.text, kChinese);
    EXPECT_FALSE(DecodePDF417(RenderMatrix(Encode("ASCII only"), 2, 6)).hasEci);
}

// Spoils as many codewords as the level can correct: the symbol must still read, which
// only holds when the check codewords are right.
TEST(PDF417Decode, CorrectsAsManyErrorsAsTheLevelAllows) {
    for (const std::string& content : {std::string("Correctable"), Pseudorandom(300, 32, 126, 8)}) {
        PDF417Encoder e = Encode(content);
        ASSERT_EQ(e.error, kPDF417NoError);
        const int correctable = PDF417ErrorCodewordCount(e.errorLevel) / 2;
        for (int k = 0; k < correctable; ++k) {
            const int index = 1 + k * (e.codewords[0] - 1) / correctable;
            const int row = index / e.codeColumns;
            const int first = 34 + (index % e.codeColumns) * 17;
            const uint32_t wrong = PDF417CodewordModules(row % 3, (e.codewords[static_cast<size_t>(index)] + 1) % 900);
            for (int m = 0; m < 17; ++m) {
                uint8_t& byte = e.bitMatrix[static_cast<size_t>(row * e.RowBytes() + (first + m) / 8)];
                const auto mask = static_cast<uint8_t>(0x80 >> ((first + m) % 8));
                byte = (wrong >> (16 - m)) & 1u ? (byte | mask) : (byte & static_cast<uint8_t>(~mask));
            }
        }
        const pdf417test::Decoded decoded = DecodePDF417(RenderMatrix(e, 2, 6));
        ASSERT_TRUE(decoded.valid) << content.size();
        EXPECT_EQ(decoded.text, content);
    }
}

} // namespace
} // namespace korvex
