/*
 * Tests the placeholder matcher on chosen cases and against std::regex on random ASCII strings.
 * Then it tests the order of the two binding rules, what each leaves in the binding, and the
 * refusal texts.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/TextConvert.h"
#include "designer/dialogs/DataBindingRules.h"

using dialogs::Binding;
using dialogs::BindingRefusal;

TEST(DataBindingRules, PlaceholderIsABraceDigitsAndOptionalWhiteSpace) {
    struct Case {
        const wchar_t* content;
        bool matches;
    } cases[] = {
        {L"{0}", true},   {L"No.{ 12 }", true}, {L"a{3}b{4}", true}, {L"x{\t7\n}", true}, {L"{\u30001\u3000}", true},
        {L"{ {5}", true}, {L"{}", false},       {L"{a}", false},     {L"{ }", false},     {L"0", false},
        {L"", false},     {L"{1", false},       {L"{1 2}", false},   {L"{１}", false},    {L"{-1}", false},
        {L"}1{", false},
    };
    for (const Case& c : cases) {
        // The content is converted to UTF-8 only so a failing case prints readably.
        EXPECT_EQ(dialogs::HasFormatPlaceholder(c.content), c.matches) << korvex::WideToUtf8(c.content);
    }
}

TEST(DataBindingRules, MatcherAgreesWithTheRegularExpressionOnAsciiText) {
    // The standard library's ECMAScript engine as a second opinion where both define
    // white space and digits alike.
    const std::regex pattern(R"(\{\s*?\d+?\s*?\})");
    // Each brace is listed twice, so braces are drawn twice as often as other characters. Letters
    // and '-' give non-digits inside braces.
    const std::string alphabet = "{}{}0123 \t\na-";
    // A fixed seed makes the 20000 strings the same on every run, so a failure repeats.
    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = 0; n < 8; ++n) {
            // A linear congruential step in wrapping 32-bit arithmetic. Its low bits cycle
            // quickly, so each character is taken from the bits above 16.
            state = state * 1103515245u + 12345u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        EXPECT_EQ(dialogs::HasFormatPlaceholder(korvex::Utf8ToWide(text)), std::regex_search(text, pattern)) << text;
    }
}

TEST(DataBindingRules, NameRuleThenFormatRule) {
    struct Case {
        const char* name;
        bool sourceChecked;
        const wchar_t* nameText;
        bool formatChecked;
        const wchar_t* content;
        BindingRefusal refusal;
        const wchar_t* nameAfter;
        uint8_t formatAfter;
    } cases[] = {
        {"empty name", true, L"", false, L"", BindingRefusal::EmptyName, L"old", 1},
        {"empty name first", true, L"", true, L"none", BindingRefusal::EmptyName, L"old", 1},
        {"no placeholder", true, L"F", true, L"none", BindingRefusal::NoPlaceholder, L"old", 1},
        {"placeholder", true, L" F ", true, L"No.{0}", BindingRefusal::None, L" F ", 1},
        {"format off", true, L"F", false, L"none", BindingRefusal::None, L"F", 0},
        {"source off", false, L"F", true, L"none", BindingRefusal::None, L"", 1},
    };
    for (const Case& c : cases) {
        // Every case starts from "old" and 1. A refusal must leave both unchanged, and "source
        // off" must clear the name but keep the flag at 1.
        Binding binding{L"old", 1};
        EXPECT_EQ(dialogs::ApplyBindingRules(c.sourceChecked, c.nameText, c.formatChecked, c.content, binding),
                  c.refusal)
            << c.name;
        EXPECT_EQ(binding.dataSourceName, c.nameAfter) << c.name;
        EXPECT_EQ(binding.formatFlag, c.formatAfter) << c.name;
    }
    // The texts are compared with literals rather than the constants, so a change to either side
    // shows up.
    EXPECT_STREQ(dialogs::BindingRefusalText(BindingRefusal::EmptyName), L"数据源名称不能为空！");
    EXPECT_STREQ(dialogs::BindingRefusalText(BindingRefusal::NoPlaceholder), L"格式串格式不正确！");
}
