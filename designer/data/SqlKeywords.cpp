#include "designer/data/SqlKeywords.h"

#include <algorithm>
#include <array>

namespace dataset {

namespace {

// The three joins leave two spaces between "JOIN" and "ON" for the table's name.
constexpr std::array<SqlKeyword, 15> kKeywords = {{
    {14128, L"清空", nullptr},
    {14129, L"SELECT", L" SELECT "},
    {14143, L"*", L" * "},
    {14130, L"FROM", L" FROM "},
    {14131, L"WHERE", L" WHERE "},
    {14132, L"LEFT JOIN", L" LEFT JOIN  ON "},
    {14133, L"RIGHT JOIN", L" RIGHT JOIN  ON "},
    {14134, L"INNER JOIN", L" INNER JOIN  ON "},
    {14139, L"IN", L" IN () "},
    {14140, L"NOT IN", L" NOT IN () "},
    {14141, L"IS NULL", L" IS NULL "},
    {14142, L"IS NOT NULL", L" IS NOT NULL "},
    {14135, L"ORDER BY", L" ORDER BY "},
    {14137, L"ASC", L" ASC "},
    {14138, L"DESC", L" DESC "},
}};

} // namespace

std::span<const SqlKeyword> SqlKeywords() { return kKeywords; }

const SqlKeyword* FindSqlKeyword(int id) {
    for (const SqlKeyword& keyword : SqlKeywords()) {
        if (keyword.id == id) return &keyword;
    }
    return nullptr;
}

EditText InsertAtSelection(const EditText& edit, const std::wstring& insert) {
    std::size_t from = std::min(edit.from, edit.text.size());
    std::size_t to = std::min(edit.to, edit.text.size());
    if (from > to) std::swap(from, to);
    EditText result;
    result.text = edit.text.substr(0, from) + insert + edit.text.substr(to);
    result.from = result.to = from + insert.size();
    return result;
}

} // namespace dataset
