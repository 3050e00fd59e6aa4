/*
 * Checks ParameterOfAdoType against a table of text, ADO code and expected binding, covering
 * trimming, overflow, trailing text, non-finite numbers, comma decimals, Boolean spellings, date,
 * time and GUID pass-through and untrimmed default text.
 */
#include "platform/db/AdoTypes.h"

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "base/TextConvert.h"

namespace db {
namespace {

TEST(AdoTypes, ValuesAreBoundAsTheirColumnsType) {
    const struct {
        const wchar_t* text;
        int adoType;
        std::optional<Parameter> bound;
    } cases[] = {
        {L" 42 ", 3, Parameter(std::int64_t(42))},
        {L"-7", 20, Parameter(std::int64_t(-7))},
        {L"1 OR 1=1", 3, std::nullopt},
        {L"99999999999999999999", 20, std::nullopt},
        {L"", 2, std::nullopt},
        {L"12.5", 131, Parameter(12.5)},
        {L"1e3", 5, Parameter(1000.0)},
        {L"nan", 5, std::nullopt},
        {L"12,5", 6, std::nullopt},
        {L"TRUE", 11, Parameter(TypedText{L"1", SQL_BIT})},
        {L"0", 11, Parameter(TypedText{L"0", SQL_BIT})},
        {L"yes", 11, std::nullopt},
        {L"2024-02-29", 133, Parameter(TypedText{L"2024-02-29", SQL_TYPE_DATE})},
        {L"10:00:00", 134, Parameter(TypedText{L"10:00:00", SQL_TYPE_TIME})},
        {L"2024-02-29 10:00:00.5", 135, Parameter(TypedText{L"2024-02-29 10:00:00.5", SQL_TYPE_TIMESTAMP})},
        {L"A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11", 72,
         Parameter(TypedText{L"A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11", SQL_GUID})},
        {L" text stays whole ", 200, Parameter(std::wstring(L" text stays whole "))},
    };
    // The whole optional is compared with ==, so a nullopt case passes only when parsing also
    // refused; the input is printed as UTF-8 so a failure names its case.
    for (const auto& c : cases) {
        EXPECT_TRUE(ParameterOfAdoType(c.text, c.adoType) == c.bound) << korvex::WideToUtf8(c.text);
    }
}

} // namespace
} // namespace db
