#include "base/TextConvert.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(TextConvert, Utf8ToWideVectors) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"abc", L"abc"},
        {"\xE4\xB8\xAD", L"\u4E2D"},
        {"\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},            // astral: one wide character
        {"\xF4\x8F\xBF\xBF", L"\U0010FFFF"},            // the last code point
        {"a\x80z", L"a\uFFFDz"},                        // stray continuation byte
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                  // overlong form of '/'
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},        // encoded surrogate
        {"\xE4\xB8", L"\uFFFD"},                        // truncated at the end
        {"\xF5\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
        // Counted as converted, and counting stops one past the limit.
        EXPECT_EQ(Utf8CharacterCount(c.utf8, 100), c.wide.size()) << c.utf8;
        for (size_t limit = 0; limit < c.wide.size(); ++limit)
            EXPECT_EQ(Utf8CharacterCount(c.utf8, limit), limit + 1) << c.utf8 << " limit " << limit;
        // A prefix of n characters converts to the first n of the whole.
        for (size_t n = 0; n <= c.wide.size() + 1; ++n)
            EXPECT_EQ(Utf8ToWide(std::string(Utf8Prefix(c.utf8, n))), c.wide.substr(0, n)) << c.utf8 << " n " << n;
    }
}

TEST(TextConvert, WideToUtf8Vectors) {
    EXPECT_EQ(WideToUtf8(L"\u4E2D\u6587"), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(WideToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    // Surrogate pairs carried in wide text join; lone surrogates become U+FFFD.
    EXPECT_EQ(WideToUtf8(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(WideToUtf8(std::wstring{L'a', wchar_t(0xD800), L'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(WideToUtf8(std::wstring{wchar_t(0x110000)}), "\xEF\xBF\xBD");
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(WideToUtf8(static_cast<const wchar_t*>(nullptr)), "");
}

TEST(TextConvert, BufferFormsReportEmptyInputAsFailure) {
    std::vector<wchar_t> wide{L'x'};
    EXPECT_FALSE(Utf8ToWideBuffer("", -1, wide));
    EXPECT_TRUE(wide.empty());
    EXPECT_FALSE(Utf8ToWideBuffer(nullptr, 3, wide));
    EXPECT_TRUE(Utf8ToWideBuffer("ab\0cd", 5, wide));
    EXPECT_EQ(wide.size(), 5u); // an explicit length includes embedded NULs

    std::vector<char> bytes{'x'};
    EXPECT_FALSE(WideToUtf8Buffer(L"", -1, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(WideToUtf8Buffer(L"\u4E2Dz", 1, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xE4\xB8\xAD");
}

TEST(TextConvert, Utf8LengthCountsTheTerminator) {
    EXPECT_EQ(Utf8Length(L""), 1);
    EXPECT_EQ(Utf8Length(L"\u4E2D"), 4);
    EXPECT_EQ(Utf8Length(L"a\U0001F600"), 6);
}

TEST(TextConvert, Utf16RoundTripCountsUnits) {
    const std::wstring text = L"A\u4E2D\U0001F600";
    const std::u16string units = WideToUtf16(text);
    EXPECT_EQ(units, u"A\u4E2D\U0001F600");
    EXPECT_EQ(units.size(), 4u);
    EXPECT_EQ(Utf16Length(text), 4u);
    EXPECT_EQ(Utf16ToWide(units.data(), units.size()), text);
    const char16_t lone[] = {u'a', 0xDC00, u'b'};
    EXPECT_EQ(Utf16ToWide(lone, 3), L"a\uFFFDb");
}

#include "base/WinTypes.h"

TEST(WinTypes, FaceNamesAreStoredAsUtf16) {
    korvex::LOGFONTW font;
    EXPECT_TRUE(korvex::SetFaceName(font, L"\u5B8B\u4F53"));
    EXPECT_EQ(font.lfFaceName[0], u'\u5B8B');
    EXPECT_EQ(font.lfFaceName[2], 0);
    EXPECT_EQ(korvex::GetFaceName(font), L"\u5B8B\u4F53");
    // 30 units and an astral character: the pair would not fit whole, so it is left out.
    EXPECT_FALSE(korvex::SetFaceName(font, std::wstring(30, L'a') + L"\U0001F600"));
    EXPECT_EQ(korvex::GetFaceName(font), std::wstring(30, L'a'));
}
