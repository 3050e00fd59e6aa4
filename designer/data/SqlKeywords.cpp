/*
 * A fixed table of the SQL keyword buttons in the order they stand, looked up by button id. It
 * also holds the splice that replaces an edit's selection with a keyword's text and leaves the
 * caret after it.
 */
#include "designer/data/SqlKeywords.h"

#include <algorithm>
#include <array>

namespace dataset {

namespace {

// The three joins leave two spaces between "JOIN" and "ON" for the table's name.
constexpr std::array<SqlKeyword, 15> kKeywords = {{
    {kKeywordClear, L"清空", nullptr},
    {kKeywordSelect, L"SELECT", L" SELECT "},
    {kKeywordAll, L"*", L" * "},
    {kKeywordFrom, L"FROM", L" FROM "},
    {kKeywordWhere, L"WHERE", L" WHERE "},
    {kKeywordLeftJoin, L"LEFT JOIN", L" LEFT JOIN  ON "},
    {kKeywordRightJoin, L"RIGHT JOIN", L" RIGHT JOIN  ON "},
    {kKeywordInnerJoin, L"INNER JOIN", L" INNER JOIN  ON "},
    {kKeywordIn, L"IN", L" IN () "},
    {kKeywordNotIn, L"NOT IN", L" NOT IN () "},
    {kKeywordIsNull, L"IS NULL", L" IS NULL "},
    {kKeywordIsNotNull, L"IS NOT NULL", L" IS NOT NULL "},
    {kKeywordOrderBy, L"ORDER BY", L" ORDER BY "},
    {kKeywordAsc, L"ASC", L" ASC "},
    {kKeywordDesc, L"DESC", L" DESC "},
}};

} // namespace

std::span<const SqlKeyword> SqlKeywords() { return kKeywords; }

// A linear search. An id not in the table gives null, so a caller checks before using caption or
// text.
const SqlKeyword* FindSqlKeyword(int id) {
    for (const SqlKeyword& keyword : SqlKeywords()) {
        if (keyword.id == id) return &keyword;
    }
    return nullptr;
}

EditText InsertAtSelection(const EditText& edit, const std::wstring& insert) {
    // Clamp first, then order. For text "abc" with from 5 and to 1: from becomes 3 and to becomes
    // 1, then the swap gives 1..3. Inserting "X" yields "aX" with the caret at 2.
    std::size_t from = std::min(edit.from, edit.text.size());
    std::size_t to = std::min(edit.to, edit.text.size());
    if (from > to) std::swap(from, to);
    EditText result;
    result.text = edit.text.substr(0, from) + insert + edit.text.substr(to);
    // The result is an empty selection just past the inserted text. For a join, that puts the
    // caret after " ON ", not in the gap left for the table name.
    result.from = result.to = from + insert.size();
    return result;
}

} // namespace dataset
