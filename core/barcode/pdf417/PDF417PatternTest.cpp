// The cluster tables are checked twice: by their structure, and by zxing-cpp reading every
// codeword of every cluster back. The symbols read back carry one deliberately wrong
// codeword at level 0, which uses up their whole correction capacity, so a single wrong
// table entry anywhere else makes the read fail or come back with other data.
#include "core/barcode/pdf417/PDF417Patterns.h"

#include "core/barcode/pdf417/PDF417Encoder.h"
#include "core/barcode/pdf417/PDF417ErrorCorrection.h"
#include "core/barcode/pdf417/PDF417TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

std::array<int, 8> WidthDigits(uint32_t widths) {
    std::array<int, 8> digits{};
    for (int i = 7; i >= 0; --i) {
        digits[static_cast<size_t>(i)] = static_cast<int>(widths % 10);
        widths /= 10;
    }
    return digits;
}

TEST(PDF417Patterns, EveryCodewordIsFourBarsAndFourSpacesOfItsCluster) {
    std::set<uint32_t> seen;
    for (int cluster = 0; cluster < 3; ++cluster) {
        for (int value = 0; value < kPDF417CodewordValues; ++value) {
            const std::array<int, 8> w = WidthDigits(PDF417CodewordWidths(cluster, value));
            int sum = 0;
            std::string modules;
            for (size_t e = 0; e < w.size(); ++e) {
                EXPECT_GE(w[e], 1) << cluster << "/" << value;
                EXPECT_LE(w[e], 6) << cluster << "/" << value;
                sum += w[e];
                modules += std::string(static_cast<size_t>(w[e]), e % 2 == 0 ? '1' : '0');
            }
            ASSERT_EQ(sum, 17) << cluster << "/" << value;
            // The cluster number follows from the bar widths.
            EXPECT_EQ((w[0] - w[2] + w[4] - w[6] + 9) % 9, 3 * cluster) << cluster << "/" << value;
            const uint32_t bits = PDF417CodewordModules(cluster, value);
            EXPECT_EQ(bits, std::stoul(modules, nullptr, 2)) << cluster << "/" << value;
            EXPECT_TRUE(seen.insert(bits).second) << "pattern used twice: " << cluster << "/" << value;
        }
    }
}

constexpr int kBitsFirstCodeword = 34; // start pattern and left row indicator

void OverwriteCodeword(PDF417Encoder& e, int index, int value) {
    const int row = index / e.codeColumns;
    const int first = kBitsFirstCodeword + (index % e.codeColumns) * 17;
    const uint32_t modules = PDF417CodewordModules(row % 3, value);
    for (int m = 0; m < 17; ++m) {
        uint8_t& byte = e.bitMatrix[static_cast<size_t>(row * e.RowBytes() + (first + m) / 8)];
        const auto mask = static_cast<uint8_t>(0x80 >> ((first + m) % 8));
        if ((modules >> (16 - m)) & 1u)
            byte |= mask;
        else
            byte &= static_cast<uint8_t>(~mask);
    }
}

// Five byte-compaction codewords and the six bytes they stand for.
std::string GroupBytes(const std::array<int, 5>& group) {
    uint64_t value = 0;
    for (int x : group) value = value * 900 + static_cast<uint64_t>(x);
    std::string bytes(6, '\0');
    for (int i = 5; i >= 0; --i) {
        bytes[static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

bool GroupFitsSixBytes(const std::array<int, 5>& group) {
    uint64_t value = 0;
    for (int x : group) value = value * 900 + static_cast<uint64_t>(x);
    return value < (uint64_t{1} << 48);
}

// Places the data codewords, adds level 0 check codewords, spoils codeword 2 and reads the
// symbol back; the reader must still return exactly the expected bytes.
void ExpectReadsBackWithOneError(PDF417Encoder& e, int columns, int rows, const std::string& expected) {
    e.FinishSymbol(columns, rows, 0);
    OverwriteCodeword(e, 2, (e.codewords[2] + 1) % 900);
    const pdf417test::Decoded decoded = pdf417test::DecodePDF417(pdf417test::RenderMatrix(e, 2, 6));
    ASSERT_TRUE(decoded.valid);
    EXPECT_EQ(decoded.bytes, expected);
    EXPECT_EQ(decoded.ecLevel, "0");
}

// The first of five byte-compaction codewords stays below 429 so six bytes can hold the group.
constexpr int kLargestLeadingValue = 428;

TEST(PDF417Patterns, EveryDataValueOfEveryClusterReadsBack) {
    constexpr int columns = 30;
    constexpr int rows = 30;
    constexpr int groups = (columns * rows - 2 - 2) / 5; // after descriptor and latch, before checks
    std::array<std::deque<int>, 3> missing;
    for (auto& values : missing)
        for (int v = 0; v < 900; ++v) values.push_back(v);

    int symbols = 0;
    while (!missing[0].empty() || !missing[1].empty() || !missing[2].empty()) {
        ASSERT_LT(++symbols, 10);
        PDF417Encoder e;
        e.writePosition = 1;
        e.codewords[static_cast<size_t>(e.writePosition++)] = kPDF417LatchByteSix;
        std::string expected;
        for (int g = 0; g < groups; ++g) {
            std::array<int, 5> group{};
            for (int p = 0; p < 5; ++p) {
                std::deque<int>& values = missing[static_cast<size_t>(e.writePosition / columns % 3)];
                if (p == 0) {
                    // Values are taken from the small end here and from the large end below.
                    group[0] = !values.empty() && values.front() <= kLargestLeadingValue ? values.front() : 7;
                    if (!values.empty() && values.front() == group[0]) values.pop_front();
                } else {
                    group[static_cast<size_t>(p)] = values.empty() ? 11 : values.back();
                    if (!values.empty()) values.pop_back();
                }
                e.codewords[static_cast<size_t>(e.writePosition++)] = group[static_cast<size_t>(p)];
            }
            ASSERT_TRUE(GroupFitsSixBytes(group));
            expected += GroupBytes(group);
        }
        ExpectReadsBackWithOneError(e, columns, rows, expected);
    }
}

int Power(int base, int exponent) {
    int result = 1;
    for (; exponent > 0; --exponent) result = result * base % kPDF417Modulus;
    return result;
}

std::array<int, 2> CheckCodewords(std::vector<int> data) {
    const int count = static_cast<int>(data.size());
    data.resize(data.size() + 2);
    PDF417AppendErrorCorrection(data.data(), count, 0);
    return {data[static_cast<size_t>(count)], data[static_cast<size_t>(count + 1)]};
}

// Values from 900 up are mode codewords and appear in data only where they mean something,
// but any of them can come out as a check codeword. These symbols are three columns wide so
// both level 0 check codewords share the last row; two data codewords are solved for so
// that the checks come out as the two values under test.
TEST(PDF417Patterns, EveryModeValueOfEveryClusterReadsBack) {
    for (int rows = 3; rows <= 5; ++rows) {
        const int dataCount = 3 * rows - 2;
        for (int target = 900; target < kPDF417CodewordValues; target += 2) {
            const std::array<int, 2> wanted = {target, target + 1 < kPDF417CodewordValues ? target + 1 : 900};
            bool placed = false;
            for (int x2 = 0; x2 < 50 && !placed; ++x2) {
                std::vector<int> data(static_cast<size_t>(dataCount), kPDF417LatchText);
                data[0] = dataCount;
                data[1] = kPDF417LatchByteSix;
                std::array<int, 5> group = {1, 2, x2, 0, 0};
                for (int p = 0; p < 5; ++p) data[static_cast<size_t>(2 + p)] = group[static_cast<size_t>(p)];
                // The checks are linear in the data: solve for the last two group codewords.
                const std::array<int, 2> base = CheckCodewords(data);
                std::vector<int> unit(data.size(), 0);
                unit[5] = 1;
                const std::array<int, 2> u = CheckCodewords(unit);
                unit[5] = 0;
                unit[6] = 1;
                const std::array<int, 2> v = CheckCodewords(unit);
                const int det = ((u[0] * v[1] - u[1] * v[0]) % kPDF417Modulus + kPDF417Modulus) % kPDF417Modulus;
                if (det == 0) continue;
                const int inverse = Power(det, kPDF417Modulus - 2);
                const int r0 = (wanted[0] - base[0] + kPDF417Modulus) % kPDF417Modulus;
                const int r1 = (wanted[1] - base[1] + kPDF417Modulus) % kPDF417Modulus;
                const int a = ((r0 * v[1] - r1 * v[0]) % kPDF417Modulus + kPDF417Modulus) % kPDF417Modulus * inverse % kPDF417Modulus;
                const int b = ((u[0] * r1 - u[1] * r0) % kPDF417Modulus + kPDF417Modulus) % kPDF417Modulus * inverse % kPDF417Modulus;
                group[3] = a;
                group[4] = b;
                if (a >= 900 || b >= 900 || !GroupFitsSixBytes(group)) continue;
                placed = true;

                PDF417Encoder e;
                e.writePosition = 1;
                for (int i = 1; i < 7; ++i) e.codewords[static_cast<size_t>(e.writePosition++)] = i == 1 ? kPDF417LatchByteSix : group[static_cast<size_t>(i - 2)];
                e.FinishSymbol(3, rows, 0);
                ASSERT_EQ(e.codewords[static_cast<size_t>(dataCount)], wanted[0]);
                ASSERT_EQ(e.codewords[static_cast<size_t>(dataCount + 1)], wanted[1]);
                OverwriteCodeword(e, 2, (group[0] + 1) % 900);
                const pdf417test::Decoded decoded = pdf417test::DecodePDF417(pdf417test::RenderMatrix(e, 2, 6));
                ASSERT_TRUE(decoded.valid) << "rows " << rows << " values " << wanted[0] << ", " << wanted[1];
                EXPECT_EQ(decoded.bytes, GroupBytes(group)) << "rows " << rows << " values " << wanted[0];
            }
            EXPECT_TRUE(placed) << "rows " << rows << " value " << target;
        }
    }
}

} // namespace
} // namespace korvex
