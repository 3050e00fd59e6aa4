#pragma once
// How a server reads a data set's query. The program puts the query inside parentheses of its
// own and appends its filter, row limit or "WHERE 1=0" on the next line, so the query must leave
// no comment or quoted text open (it would swallow what follows) and close no parenthesis it
// did not open (what follows would then bind only part of the statement). The text is read
// with each server's own rules for quotes and comments, in every setting of the server or its
// driver that changes them; where those readings differ the text is refused rather than
// guessed at.

#include <string>
#include <string_view>

namespace korvex::dataset {

enum class SqlDialect { SQLite, PostgreSQL, MariaDB, Other };
// The dialect of a driver's DBMS name; Other reads a query in every known way.
SqlDialect DialectOf(const std::wstring& dbmsName);

enum class QueryFault {
    None,
    OpenComment,       // "/*" without "*/"
    OpenQuote,         // a quote, bracket or dollar tag without its closing mark
    CommentInComment,  // "/*" inside a comment: nested on some servers, not on others
    ExecutableComment, // "/*!" or "/*M!", whose content the server runs as SQL
    AmbiguousMark,     // "$tag$" or "E'" right after a name or a number
    OtherSetting,      // closed in the server's usual setting only (backslashes, a lone CR)
    ExtraParenthesis,  // a ')' that would close the program's own parenthesis
    OpenParenthesis,   // a '(' the query leaves open
    DriverQuote,       // a quote the driver alone reads as open
};

struct QueryCheck {
    QueryFault fault = QueryFault::None;
    int line = 0;       // where the fault starts, counted from 1
    std::wstring open;  // the mark that starts it
    std::wstring close; // the mark that is missing
    friend bool operator==(const QueryCheck&, const QueryCheck&) = default;
};

// The first fault of the query as the dialect reads it. An open comment or quote is told
// before a parenthesis fault, since it is what swallows the program's text.
QueryCheck CheckQueryText(std::wstring_view query, SqlDialect dialect);

// The SQLite driver finds the placeholders of a filter by its own reading of quotes, '...' and
// "..." only (no comments, brackets or backticks), and fails when it misses one: the quote
// that reading leaves open, as DriverQuote. Nothing for the other dialects.
QueryCheck CheckDriverQuotes(std::wstring_view query, SqlDialect dialect);

// What the user is told, naming the line and the marks (for DriverQuote, neither: the
// driver's reading goes astray before the quote it leaves open).
std::wstring QueryFaultMessage(const QueryCheck& check);

} // namespace korvex::dataset
