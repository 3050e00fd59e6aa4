#pragma once
// The keyword buttons beside the editor's SQL edit, and what inserting a text at the
// edit's caret does to its text and selection.

#include <cstddef>
#include <span>
#include <string>

namespace dataset {

enum SqlKeywordId : int {
    kKeywordClear = 14128,
    kKeywordSelect = 14129,
    kKeywordFrom = 14130,
    kKeywordWhere = 14131,
    kKeywordLeftJoin = 14132,
    kKeywordRightJoin = 14133,
    kKeywordInnerJoin = 14134,
    kKeywordOrderBy = 14135,
    kKeywordAsc = 14137,
    kKeywordDesc = 14138,
    kKeywordIn = 14139,
    kKeywordNotIn = 14140,
    kKeywordIsNull = 14141,
    kKeywordIsNotNull = 14142,
    kKeywordAll = 14143,
};

struct SqlKeyword {
    int id;
    const wchar_t* caption;
    // Replaces the selection; null for the button that empties the edit.
    const wchar_t* text;
};

// Top to bottom as the buttons stand.
std::span<const SqlKeyword> SqlKeywords();
const SqlKeyword* FindSqlKeyword(int id);

// An edit's text with its selection [from, to); a caret is an empty selection.
struct EditText {
    std::wstring text;
    std::size_t from = 0;
    std::size_t to = 0;
    friend bool operator==(const EditText&, const EditText&) = default;
};

// The selection replaced by insert and the caret after it. A selection out of range or
// reversed is taken as it would be held: ends clamped to the text, then ordered.
EditText InsertAtSelection(const EditText& edit, const std::wstring& insert);

} // namespace dataset
