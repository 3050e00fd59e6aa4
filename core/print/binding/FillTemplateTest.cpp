/*
 * Tests of FillTemplate: filling by index, templates without placeholders, agreement with a
 * regular-expression oracle on random and very large templates, values that are never scanned
 * again, and the kMaxFilledLength cut. Expected texts come either from tables or from
 * FillWithRegex, which fills the same values by matching placeholders with std::wregex. In every
 * oracle case, the JSON text given to FillTemplate and the vector given to the oracle must list
 * the same values.
 */
#include "core/print/binding/FillTemplate.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "base/TextConvert.h"

namespace korvex {
namespace {

TEST(FillTemplate, FillsPlaceholdersByIndex) {
    struct Case {
        const wchar_t* templateText;
        const char* value;
        const wchar_t* expected;
    };
    // Worked rows: {2} with two values gives nothing, {007} is index 7, and "{{0}}" leaves the
    // first brace as text. The index with 23 digits overflows to no value. In the array row only
    // "s" and true give text. An empty array, a non-array and text that is not valid JSON each
    // fill index 0 with the whole value.
    const Case cases[] = {
        {L"No {0} Qty { 1 }", R"(["A01", "5"])", L"No A01 Qty 5"},
        {L"No {0} Qty { 1 }", "A01", L"No A01 Qty "},
        {L"No {0} Qty { 1 }", "", L"No  Qty "},
        {L"{2}{0}", R"(["a", "b"])", L"a"},
        {L"{0}-{0}", "x", L"x-x"},
        {L"{0}-{1}", "x", L"x-"},
        {L"{\t0\n}|{\u30001\u3000}", R"(["a", "b"])", L"a|b"},
        {L"{007}", R"(["a","b","c","d","e","f","g","h"])", L"h"},
        {L"{{0}}", "v", L"{v}"},
        {L"{99999999999999999999999}|{0}", "v", L"|v"},
        {L"{0}{1}{2}{3}", R"(["s", true, null, 4])", L"strue"},
        {L"[{0}]", "[]", L"[[]]"},
        {L"[{0}]", "null", L"[null]"},
        {L"[{0}]", R"({"a": "b"})", L"[{\"a\": \"b\"}]"},
        {L"[{0}]", R"(["x"] trailing)", L"[[\"x\"] trailing]"},
        {L"品名：{0}，数量：{1}", R"(["苹果", "12"])", L"品名：苹果，数量：12"},
        {L"[{0}]", "苹果", L"[苹果]"},
    };
    for (const Case& c : cases) {
        std::wstring out;
        // Every template here holds a placeholder, so the result is always kFilled.
        EXPECT_EQ(FillTemplate(c.templateText, c.value, out), TemplateFill::kFilled) << WideToUtf8(c.templateText);
        EXPECT_EQ(out, c.expected) << WideToUtf8(c.templateText) << " / " << c.value;
    }
}

TEST(FillTemplate, TextWithoutPlaceholderIsReturnedAsItIs) {
    // out starts as "old", and each call must overwrite it with the template as it is.
    std::wstring out = L"old";
    for (const std::wstring& text : std::vector<std::wstring>{L"No placeholder {x}", L"{ }{a}{0 1}{-1}{0", L"",
                                                            std::wstring(kMaxFilledLength + 9, L'x')}) {
        EXPECT_EQ(FillTemplate(text, R"(["a"])", out), TemplateFill::kNoPlaceholder) << text.size();
        EXPECT_EQ(out, text);
    }
}

// The same filling written with the regular expression that defines a placeholder; it
// serves as the oracle for the hand-written scanner.
std::wstring FillWithRegex(const std::wstring& templateText, const std::vector<std::wstring>& values) {
    // ECMAScript \s matches the same set as IsSpace. The lazy \d+? must still reach the closing
    // brace, so it takes every digit. Matches are found left to right without overlap, which is
    // how the scanner goes on after each placeholder.
    static const std::wregex placeholder(LR"(\{\s*?(\d+?)\s*?\})", std::regex::ECMAScript);
    std::wstring out;
    size_t copied = 0;
    for (auto it = std::wsregex_iterator(templateText.begin(), templateText.end(), placeholder);
         it != std::wsregex_iterator(); ++it) {
        const std::wstring digits = (*it)[1].str();
        // More than nine digits maps to SIZE_MAX, which is past any list here and keeps stoul from
        // overflowing; nine digits always fit in unsigned long.
        const size_t index = digits.size() > 9 ? SIZE_MAX : std::stoul(digits);
        out.append(templateText, copied, size_t(it->position()) - copied);
        out += index < values.size() ? values[index] : L"";
        copied = size_t(it->position() + it->length());
    }
    return out + templateText.substr(copied);
}

TEST(FillTemplate, AgreesWithTheRegularExpressionOnRandomTemplates) {
    // Braces appear twice in the alphabet, so random templates are rich in braces,
    // near-placeholders and nested ones.
    const std::wstring alphabet = L"{}{} \t0129ab";
    // A fixed seed draws the same templates on every run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 14);
    // Values that hold placeholders, or halves of them, must stay as they are.
    const struct {
        const char* json;
        std::vector<std::wstring> values;
    } valueSets[] = {
        {R"(["<zero>", "<one>", "{2}"])", {L"<zero>", L"<one>", L"{2}"}},
        {R"(["{1}", "1}", "{0", "", "x{2}y"])", {L"{1}", L"1}", L"{0", L"", L"x{2}y"}},
        {R"(["{", "}", "0", " ", "{{0}}"])", {L"{", L"}", L"0", L" ", L"{{0}}"}},
    };
    for (const auto& valueSet : valueSets) {
        for (int n = 0; n < 3000; ++n) {
            std::wstring templateText;
            // The length is 0 to 14, multiplied by 1, 2 or 3 depending on n, so templates reach 42
            // characters.
            for (int i = length(random) * (n % 3 + 1); i > 0; --i) templateText += alphabet[pick(random)];
            const std::wstring expected = FillWithRegex(templateText, valueSet.values);
            EXPECT_EQ(FillTemplate(templateText, valueSet.json), expected)
                << WideToUtf8(templateText) << " / " << valueSet.json;
        }
    }
}

// Values are data: a placeholder inside a value, or one that a value makes with the text
// beside it, stays as it is.
TEST(FillTemplate, ValuesAreNeverReadForPlaceholders) {
    struct Case {
        const wchar_t* templateText;
        const char* value;
        const wchar_t* expected;
    };
    // Traced: in "{{9}0}{0}" with value "v", the first brace starts no placeholder, {9} has no
    // value and gives nothing, "0}" is copied, and only the last {0} gives "v", so the result is
    // "{0}v".
    const Case cases[] = {
        {L"{0}{1}", R"(["{1}", "x"])", L"{1}x"},
        {L"{1}{0}", R"(["{1}", "y"])", L"y{1}"},
        {L"{0}{0}{0}", "{0}", L"{0}{0}{0}"},
        {L"{0}{0}{0}", "{0}x", L"{0}x{0}x{0}x"},
        // An empty value joins the text on either side into what looks like a placeholder.
        {L"{{9}0}{0}", "v", L"{0}v"},
        {L"{ {5}1}{ 1}", R"(["a", "b"])", L"{ 1}b"},
        // A value that closes a brace left open before it.
        {L"{{0}{1}", R"(["1}", "z"])", L"{1}z"},
        {L"{0}2}{2}", R"(["{", "", "c"])", L"{2}c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillTemplate(c.templateText, c.value), c.expected) << WideToUtf8(c.templateText) << " / " << c.value;
    }
}

// Thousands of placeholders whose values hold placeholders and halves of them.
TEST(FillTemplate, AgreesWithTheRegularExpressionWhenValuesHoldPlaceholders) {
    auto repeat = [](const wchar_t* piece, int times) {
        std::wstring text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    const struct {
        std::wstring templateText;
        const char* json;
        std::vector<std::wstring> values;
    } cases[] = {
        {repeat(L"{0}", 3000), R"(["{0}x"])", {L"{0}x"}},
        {repeat(L"{0}{1}", 2000), R"(["{1}{1}x", "{0}"])", {L"{1}{1}x", L"{0}"}},
        {L"{0}" + repeat(L"{1}", 3000), R"(["{1}{1}{1}", "{2}y", "{1}"])", {L"{1}{1}{1}", L"{2}y", L"{1}"}},
        {repeat(L"{2}{1}{0}", 1000), R"(["{1", "}{", "2}"])", {L"{1", L"}{", L"2}"}},
        {repeat(L"{{0}1}{1}", 1000), R"(["", "{0}"])", {L"", L"{0}"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillTemplate(c.templateText, c.json), FillWithRegex(c.templateText, c.values)) << c.json;
    }
}

// A filled text longer than the bound is refused, and the filling stops at the bound: what
// out holds then is the start of the text the filling would have made.
TEST(FillTemplate, FilledTextBeyondTheBoundIsRefused) {
    auto repeat = [](const std::wstring& piece, size_t times) {
        std::wstring text;
        for (size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    const std::string forty(40, 'v');
    const std::wstring fortyWide(40, L'v');
    const size_t n = kMaxFilledLength;
    const struct {
        const char* name;
        std::wstring templateText;
        std::string value;
        std::wstring whole; // the text the filling makes without a bound
    } cases[] = {
        {"placeholders with a short value", repeat(L"{0} ", 20000), forty, repeat(fortyWide + L" ", 20000)},
        {"one long value", L"<{0}>", std::string(n + 1, 'x'), L"<" + std::wstring(n + 1, L'x') + L">"},
        {"long text before a placeholder", std::wstring(n, L't') + L"{0}", "v", std::wstring(n, L't') + L"v"},
        {"long text after a placeholder", L"{0}" + std::wstring(n, L't'), "v", L"v" + std::wstring(n, L't')},
        {"values of an array", repeat(L"{1}{0}", 700), R"(["a", ")" + std::string(100, 'b') + R"("])",
         repeat(std::wstring(100, L'b') + L"a", 700)},
        {"exactly the bound", L"{0}" + std::wstring(n - 2, L't') + L"{0}", "v", L"v" + std::wstring(n - 2, L't') + L"v"},
        {"one below the bound", L"{0}" + std::wstring(n - 3, L't') + L"{0}", "v", L"v" + std::wstring(n - 3, L't') + L"v"},
    };
    for (const auto& c : cases) {
        std::wstring out;
        const TemplateFill result = FillTemplate(c.templateText, c.value, out);
        // A case whose whole text fits must give kFilled and that text. Otherwise out must hold
        // exactly n characters, equal to the first n of the whole text.
        if (c.whole.size() <= n) {
            EXPECT_EQ(result, TemplateFill::kFilled) << c.name;
            EXPECT_EQ(out, c.whole) << c.name;
        } else {
            EXPECT_EQ(result, TemplateFill::kTooLong) << c.name;
            EXPECT_EQ(out.size(), n) << c.name;
            EXPECT_TRUE(out == c.whole.substr(0, n)) << c.name;
        }
    }
}

TEST(FillTemplate, TemplateOfThousandsOfPlaceholdersFillsEachOne) {
    std::wstring templateText, expected;
    for (int i = 0; i < 10000; ++i) {
        // Alternating { 1 } and {0}, the filled text is 5000 × 6 + 5000 × 5 = 55,000 characters,
        // which is under the bound, so every placeholder is filled.
        templateText += i % 2 ? L"{0}" : L"{ 1 }";
        expected += i % 2 ? L"first" : L"second";
    }
    EXPECT_EQ(FillTemplate(templateText, R"(["first", "second"])"), expected);
}

} // namespace
} // namespace korvex
