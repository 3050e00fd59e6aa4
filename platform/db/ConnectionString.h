#pragma once
// ODBC connection strings: "key=value;key=value". A value holding ';', '{', '}' or spaces
// at an edge is written in braces, a '}' inside doubled. Passwords (PWD, Password) are
// secrets: Masked gives the text to show or log.

#include <string>
#include <utility>
#include <vector>

namespace db {

using ConnectionPairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Where a braced value may be read otherwise by some reader: a brace never closed, or
// text between the closing brace and the next ';', which one driver takes as a key of its
// own after whatever character follows the brace.
enum class BraceFault { None, Unclosed, TextAfterClosing };

// One "key=value" piece as written: the key before its '=', the value after it up to the
// next ';', or between its braces (a '}' inside still doubled).
struct ConnectionPiece {
    std::size_t keyBegin, keyEnd;
    std::size_t valueBegin, valueEnd;
    bool braced;
    BraceFault fault = BraceFault::None;
};
std::vector<ConnectionPiece> SplitConnectionString(const std::wstring& text);

// Keys keep their spelling, blanks around keys and unbraced values trimmed; an unterminated
// brace takes the rest of the text, and text after a closing brace up to the next ';' is
// passed over (SplitConnectionString tells both).
ConnectionPairs ParseConnectionString(const std::wstring& text);
std::wstring BuildConnectionString(const ConnectionPairs& pairs);
std::wstring QuoteConnectionValue(const std::wstring& value);

bool IsSecretKey(const std::wstring& key);
// The value of key (compared without case), or empty.
std::wstring ConnectionValue(const ConnectionPairs& pairs, const std::wstring& key);
// The text with every secret value replaced by "******".
std::wstring MaskedConnectionString(const std::wstring& text);

} // namespace db
