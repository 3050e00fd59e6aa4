/*
 * Maps an ODBC column's SQL type to the ADO type code a data set keeps, and turns text typed for
 * such a column into the parameter bound for it. AdoTypeOf scans a table, and ParameterOfAdoType
 * switches on the codes that table yields, so the two must agree: an unsigned SQL_INTEGER gives
 * 19, which the switch sends to WholeNumber. Text is trimmed before numeric, Boolean, date, time
 * and GUID handling, while unlisted codes bind it untouched.
 */
#include "platform/db/AdoTypes.h"

#include <sql.h>
#include <sqlext.h>

#include <cerrno>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace db {

namespace {

// One row per SQL type; the signed and unsigned codes differ only for the integer types, so an
// unsigned SQL_BIGINT gets 21 where a signed one gets 20.
struct TypeRow {
    int sqlType;
    int signedCode;
    int unsignedCode;
};

constexpr TypeRow kTypes[] = {
    {SQL_SMALLINT, 2, 18},
    {SQL_INTEGER, 3, 19},
    {SQL_REAL, 4, 4},
    {SQL_FLOAT, 5, 5},
    {SQL_DOUBLE, 5, 5},
    {SQL_BIT, 11, 11},
    {SQL_TINYINT, 16, 17},
    {SQL_BIGINT, 20, 21},
    {SQL_GUID, 72, 72},
    {SQL_NUMERIC, 131, 131},
    {SQL_DECIMAL, 131, 131},
    {SQL_TYPE_DATE, 133, 133},
    {SQL_TYPE_TIME, 134, 134},
    {SQL_TYPE_TIMESTAMP, 135, 135},
    {SQL_VARCHAR, 200, 200},
    {SQL_LONGVARCHAR, 201, 201},
    {SQL_WVARCHAR, 202, 202},
    {SQL_WLONGVARCHAR, 203, 203},
};

} // namespace

int AdoTypeOf(int sqlType, bool isUnsigned) {
    for (const TypeRow& row : kTypes) {
        if (row.sqlType == sqlType) return isUnsigned ? row.unsignedCode : row.signedCode;
    }
    return 0;
}

} // namespace db

namespace db {

namespace {

std::wstring Trimmed(const std::wstring& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin]))) ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::optional<Parameter> WholeNumber(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    errno = 0;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    // Overflow sets errno, and stopping short of the end rejects trailing text: "1 OR 1=1" stops
    // at the space and binds nothing.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return Parameter(std::int64_t(value));
}

std::optional<Parameter> RealNumber(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    wchar_t* end = nullptr;
    errno = 0;
    const double value = std::wcstod(text.c_str(), &end);
    // wcstod accepts "nan" and "inf", so isfinite turns them away; "12,5" stops at the comma and
    // is refused.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return Parameter(value);
}

std::optional<Parameter> Boolean(const std::wstring& text) {
    std::wstring lower;
    for (wchar_t c : text) lower += wchar_t(std::towlower(static_cast<wint_t>(c)));
    // "-1" counts as true too; both results are bound as text the driver converts to SQL_BIT.
    if (lower == L"1" || lower == L"true" || lower == L"-1") return Parameter(TypedText{L"1", SQL_BIT});
    if (lower == L"0" || lower == L"false") return Parameter(TypedText{L"0", SQL_BIT});
    return std::nullopt;
}

} // namespace

std::optional<Parameter> ParameterOfAdoType(const std::wstring& text, int adoType) {
    const std::wstring trimmed = Trimmed(text);
    switch (adoType) {
    case 2:
    case 3:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return WholeNumber(trimmed);
    case 4:
    case 5:
    case 6:
    case 14:
    case 131:
        return RealNumber(trimmed);
    case 11:
        return Boolean(trimmed);
    case 7:
    case 135:
        return Parameter(TypedText{trimmed, SQL_TYPE_TIMESTAMP});
    case 133:
        return Parameter(TypedText{trimmed, SQL_TYPE_DATE});
    case 134:
        return Parameter(TypedText{trimmed, SQL_TYPE_TIME});
    case 72:
        return Parameter(TypedText{trimmed, SQL_GUID});
    default:
        // Unlisted codes bind the original, untrimmed text, so " a " stays " a ".
        return Parameter(text);
    }
}

} // namespace db
