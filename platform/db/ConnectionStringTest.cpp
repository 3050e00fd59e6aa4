#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

#include "base/TextConvert.h"

namespace db {
namespace {

TEST(ConnectionString, ParsesPlainAndBracedValues) {
    const ConnectionPairs pairs =
        ParseConnectionString(L"Driver={SQLite3};Database={/a b/x;y.db};PWD={p}}w{d};Server= host ;;junk;Port=5432");
    const ConnectionPairs expected = {{L"Driver", L"SQLite3"},
                                      {L"Database", L"/a b/x;y.db"},
                                      {L"PWD", L"p}w{d"},
                                      {L"Server", L"host"},
                                      {L"Port", L"5432"}};
    EXPECT_EQ(pairs, expected);
}

// After a closing brace only blanks may come before the next ';', and a brace opened must
// close: anything else some reader splits otherwise.
TEST(ConnectionString, TellsBracesAReaderCouldReadOtherwise) {
    const struct {
        const wchar_t* text;
        std::vector<BraceFault> faults;
    } cases[] = {
        {L"A={x};B={y}", {BraceFault::None, BraceFault::None}},
        {L"A={x} \t\r\n;B={y}  ", {BraceFault::None, BraceFault::None}},
        {L"A={x}}};B=1", {BraceFault::None, BraceFault::None}},
        {L"A=x}y;B=1", {BraceFault::None, BraceFault::None}},
        {L"A={x} B=1", {BraceFault::TextAfterClosing}},
        {L"A={x}XB=1;C=2", {BraceFault::TextAfterClosing, BraceFault::None}},
        {L"A={x;B=1", {BraceFault::Unclosed}},
        {L"A={x}}", {BraceFault::Unclosed}},
    };
    for (const auto& c : cases) {
        std::vector<BraceFault> faults;
        for (const ConnectionPiece& piece : SplitConnectionString(c.text)) faults.push_back(piece.fault);
        EXPECT_EQ(faults, c.faults) << korvex::WideToUtf8(c.text);
    }
}

TEST(ConnectionString, BuildQuotesWhatWouldBreakParsing) {
    struct Case {
        std::wstring value;
        std::wstring written;
    };
    const Case cases[] = {
        {L"plain", L"plain"},     {L"a;b", L"{a;b}"},   {L"x}y", L"{x}}y}"}, {L"{x", L"{{x}"},
        {L" edge", L"{ edge}"},   {L"edge ", L"{edge }"}, {L"中 文", L"中 文"}, {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteConnectionValue(c.value), c.written);
        const std::wstring text = BuildConnectionString({{L"K", c.value}, {L"Next", L"1"}});
        const ConnectionPairs back = ParseConnectionString(text);
        ASSERT_EQ(back.size(), 2u) << text;
        EXPECT_EQ(back[0].second, c.value) << text;
        EXPECT_EQ(back[1].second, L"1") << text;
    }
}

TEST(ConnectionString, MasksEveryPasswordSpelling) {
    const std::wstring masked = MaskedConnectionString(L"Driver=x;pwd=s3cret;PASSWORD={a;b};Uid=u");
    EXPECT_EQ(masked.find(L"s3cret"), std::wstring::npos);
    EXPECT_EQ(masked.find(L"a;b"), std::wstring::npos);
    EXPECT_NE(masked.find(L"Uid=u"), std::wstring::npos);
    EXPECT_EQ(MaskedConnectionString(L"Driver=x;Database=/d"), L"Driver=x;Database=/d");
}

} // namespace
} // namespace db
