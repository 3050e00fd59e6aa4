#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

#include "base/TextConvert.h"
#include "designer/dialogs/FixedPointField.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

using dialogs::FixedPointField;

namespace {

FixedPointField FieldWithText(const std::wstring& text) {
    FixedPointField field;
    field.SetText(text);
    return field;
}

// glibc's own reading of the text in the C locale, the independent oracle of the parse.
double StrtodInCLocale(const std::wstring& text) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string bytes = korvex::WideToUtf8(text);
    return strtod_l(bytes.c_str(), nullptr, c);
}

} // namespace

TEST(FixedPointField, ReadsTextAsScaledValue) {
    struct Case {
        const wchar_t* text;
        int32_t value;
    } cases[] = {
        {L"12.345", 1235}, // 1234.5 rounds away from zero
        {L"1.015", 101},   // 1.015 × 100 is 101.4999… in double precision
        {L"1.2.3", 120},   // pasted: the leading number only
        {L"", 0},
        {L"abc", 0},
        {L".", 0},
        {L"0.05", 5},
        {L"65", 6500},
        {L" \t7", 700},
        {L"12,5", 1200}, // a comma ends the number whatever the locale
        {L"1e2", 10000},
        {L"1e", 100},
        {L"0x1A", 0}, // the leading decimal number of a hexadecimal form
        {L"inf", 0},
        {L"nan", 0},
        {L"-1.5", -150},
        {L"-0.005", -1}, // halves away from zero below zero too
        {L"99999999999", INT32_MAX},
        {L"1e400", INT32_MAX},
        {L"-1e400", INT32_MIN},
        {L"1e-400", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldWithText(c.text).GetValue(), c.value) << korvex::WideToUtf8(c.text);
    }
}

TEST(FixedPointField, ShowsValuesInsideItsRangeOnly) {
    FixedPointField field;
    int32_t minimum = -1, maximum = -1;
    field.GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100000);
    EXPECT_EQ(field.GetScale(), 100);
    EXPECT_EQ(field.GetStep(), 10);

    struct Case {
        int32_t value;
        bool shown;
        const wchar_t* text;
    } cases[] = {
        {6500, true, L"65.00"},     {5, true, L"0.05"},          {0, true, L"0.00"},
        {100000, true, L"1000.00"}, {100001, false, L"1000.00"}, {-1, false, L"1000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field.SetValue(c.value), c.shown) << c.value;
        EXPECT_EQ(field.Text(), c.text) << c.value;
    }

    // A range below zero shows the sign once and reads back.
    field.SetRange(-1000, 1000);
    ASSERT_TRUE(field.SetValue(-150));
    EXPECT_EQ(field.Text(), L"-1.50");
    EXPECT_EQ(field.GetValue(), -150);

    field.SetScale(0);
    EXPECT_EQ(field.GetScale(), 100);
}

TEST(FixedPointField, StepsWithinItsRange) {
    struct Case {
        const wchar_t* text;
        int32_t count;
        const wchar_t* after;
    } cases[] = {
        {L"999.95", 1, L"1000.00"}, {L"0.05", -1, L"0.00"},   {L"0.20", 1, L"0.30"},
        {L"", 1, L"0.10"},          {L"12.34", -3, L"12.04"}, {L"5000", 1, L"1000.00"},
    };
    for (const Case& c : cases) {
        FixedPointField field = FieldWithText(c.text);
        EXPECT_TRUE(field.StepBy(c.count));
        EXPECT_EQ(field.Text(), c.after) << korvex::WideToUtf8(c.text);
    }
}

TEST(FixedPointField, KeyFilterLetsDigitsAndOneFullStopThrough) {
    struct Case {
        const wchar_t* text;
        wchar_t typed;
        bool accepted;
    } cases[] = {
        {L"12.5", L'.', false}, {L"", L'.', true},   {L"12", L'.', true}, {L"12", L'7', true},
        {L"", L'-', false},     {L"", L'+', false},  {L"", L'e', false},  {L"", L',', false},
        {L"", L' ', false},     {L"", L'５', false}, {L"", L'中', false}, {L"12.5", 8, true},
        {L"12.5", 3, true},     {L"12.5", 22, true}, {L"12.5", 24, true}, {L"12.5", 13, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogs::FixedPointAcceptsChar(c.typed, c.text), c.accepted)
            << korvex::WideToUtf8(c.text) << " + U+" << std::hex << int(c.typed);
    }
    // A lone full stop reads as 0.
    EXPECT_EQ(FieldWithText(L".").GetValue(), 0);
}

TEST(FixedPointField, TextArrivingWithoutKeysIsFiltered) {
    FixedPointField field;
    struct Case {
        const wchar_t* before;
        const wchar_t* after;
        const wchar_t* kept;
        size_t caret;
        bool dropped;
    } cases[] = {
        {L"1", L"1a.5.6", L"1.56", 4, true},
        {L"12", L"12２", L"12", 2, true}, // a full-width digit from an input method
        {L"1.5", L"1.52", L"1.52", 4, false},
        {L"1.5", L"1.5.", L"1.5", 3, true},
        {L"12.5", L"1.", L"1.", 2, false}, // replacing the text drops its full stop first
        {L"9", L"", L"", 0, false},
    };
    for (const Case& c : cases) {
        dialogs::FilteredText result = field.FilterChange(c.before, c.after);
        EXPECT_EQ(result.text, c.kept) << korvex::WideToUtf8(c.after);
        EXPECT_EQ(result.caret, c.caret) << korvex::WideToUtf8(c.after);
        EXPECT_EQ(result.dropped, c.dropped) << korvex::WideToUtf8(c.after);
    }
}

TEST(FixedPointField, ParseAgreesWithTheCLibraryInTheCLocale) {
    // Texts from characters the parse must treat as glibc does; hexadecimal, infinity and
    // NaN forms are left out (no x, i or n), where the parse reads the leading decimal
    // number by design.
    const std::wstring alphabet = L"0123456789012345678901234.....++--eE  \t,ab中\u3000";
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> length(0, 14), pick(0, alphabet.size() - 1);
    for (int i = 0; i < 20000; ++i) {
        std::wstring text;
        for (size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
        double expected = StrtodInCLocale(text);
        double actual = dialogs::ParseLeadingDecimal(text);
        ASSERT_EQ(actual, expected) << '"' << korvex::WideToUtf8(text) << '"';
        ASSERT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << korvex::WideToUtf8(text) << '"';
    }

    // Long mantissas and exponents near the ends of the double range, where rounding
    // and overflow matter.
    std::uniform_int_distribution<int> digit(0, 9), digits(1, 40), exponent(-360, 360), coin(0, 1);
    for (int i = 0; i < 20000; ++i) {
        std::wstring text = coin(random) ? L"-" : L"";
        for (int n = digits(random); n > 0; --n) text += wchar_t(L'0' + digit(random));
        if (coin(random)) {
            text += L'.';
            for (int n = digits(random); n > 0; --n) text += wchar_t(L'0' + digit(random));
        }
        text += L"e" + std::to_wstring(exponent(random));
        double expected = StrtodInCLocale(text);
        ASSERT_EQ(dialogs::ParseLeadingDecimal(text), expected) << korvex::WideToUtf8(text);
    }
}

TEST(FixedPointField, ReadsAndWritesAFullStopUnderACommaDecimalLocale) {
    testsupport::TempDir locales;
    testsupport::RunResult built =
        testsupport::RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", (locales.path() / "de_DE.UTF-8").string()});
    if (!built.Succeeded()) ZVK_ORACLE_MISSING("cannot build a de_DE locale with localedef: " + built.Describe());

    testsupport::ScopedEnv path("LOCPATH", locales.path().string());
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // The locale reads a comma as the decimal separator: the C library now reads "12,5".
    double commaValue = std::strtod("12,5", nullptr);

    FixedPointField field;
    field.SetText(L"12.345");
    int32_t read = field.GetValue();
    bool shown = field.SetValue(12345);
    std::wstring text = field.Text();
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(commaValue, 12.5);
    EXPECT_EQ(read, 1235);
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, L"123.45");
}
