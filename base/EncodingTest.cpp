/*
 * Checks UrlEncode and Base64Decode against fixed cases. The UrlEncode cases cover the letters and
 * digits it keeps, UTF-8 escapes for BMP and astral characters, the equivalence of a surrogate
 * pair and a single 32-bit character, and refusals with what is left in out. The Base64Decode
 * cases cover the RFC 4648 vectors, line breaks, unpadded and stray input, and null data.
 */
#include "base/Encoding.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(UrlEncode, KeepsOnlyLettersAndDigits) {
    struct Case {
        std::wstring in;
        std::wstring out;
    } cases[] = {
        {L"abcXYZ019", L"abcXYZ019"},
        {L"a b", L"a%20b"},
        {L"-_.~", L"%2D%5F%2E%7E"},
        {L"\u4E2D", L"%E4%B8%AD"},
        {L"\U0001F600", L"%F0%9F%98%80"},
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, L"%F0%9F%98%80"},
    };
    // Each case must succeed and give exactly the expected string.
    for (const auto& c : cases) {
        std::wstring out;
        EXPECT_TRUE(UrlEncode(c.in, out));
        EXPECT_EQ(out, c.out);
    }
}

TEST(UrlEncode, RefusesBrokenSurrogatesAndEmptyInput) {
    std::wstring out;
    EXPECT_FALSE(UrlEncode(std::wstring{L'a', wchar_t(0xD800)}, out));
    EXPECT_EQ(out, L"a"); // what was written before the fault stays
    EXPECT_FALSE(UrlEncode(std::wstring{wchar_t(0xDC00), L'a'}, out));
    EXPECT_FALSE(UrlEncode(std::wstring{wchar_t(0xD800), L'a'}, out));
    EXPECT_FALSE(UrlEncode(L"", out));
    // The pointer overload refuses null text and lengths of zero or less.
    EXPECT_FALSE(UrlEncode(nullptr, 3, out));
    EXPECT_FALSE(UrlEncode(L"abc", 0, out));
    // A length of 2 encodes only the first two characters of "abc".
    EXPECT_TRUE(UrlEncode(L"abc", 2, out));
    EXPECT_EQ(out, L"ab");
}

TEST(Base64Decode, Rfc4648Vectors) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"Zm9v\r\nYmFy\n", "foobar"},
        {"/+8=", "\xFF\xEF"},
    };
    for (const auto& c : cases) {
        std::vector<char> out;
        // The explicit length keeps the empty case from being read as "up to the NUL".
        Base64Decode(c.in.data(), static_cast<int>(c.in.size()), out);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.out) << c.in;
    }
}

TEST(Base64Decode, ShortOrStrayInputNeverReadsPastTheEnd) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"Zm9vYg", "foob"}, // unpadded last group
        {"Zm9vYmE", "fooba"},
        {"Zm9vY", "foo"},   // a lone sixth bit group holds no byte
        {"Z", ""},
        {"****", std::string(3, '\0')}, // stray characters count as 0
    };
    for (const auto& c : cases) {
        // A heap copy without terminator lets AddressSanitizer catch an overread.
        std::vector<char> input(c.in.begin(), c.in.end());
        std::vector<char> out;
        Base64Decode(input.data(), static_cast<int>(input.size()), out);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.out) << c.in;
    }
    // out starts non-empty to show that null data still clears it.
    std::vector<char> out{'x'};
    Base64Decode(nullptr, 4, out);
    EXPECT_TRUE(out.empty());
}
