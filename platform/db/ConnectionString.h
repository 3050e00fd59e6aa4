#pragma once
// ODBC connection strings: "key=value;key=value". A value holding ';', '{', '}' or spaces
// at an edge is written in braces, a '}' inside doubled. Passwords (PWD, Password) are
// secrets: Masked gives the text to show or log.

#include <string>
#include <utility>
#include <vector>

namespace db {

using ConnectionPairs = std::vector<std::pair<std::wstring, std::wstring>>;

// One "key=value" piece as written: the key before its '=', the value after it up to the
// next ';', or between its braces (a '}' inside still doubled).
struct ConnectionPiece {
    std::size_t keyBegin, keyEnd;
    std::size_t valueBegin, valueEnd;
    bool braced;
};
std::vector<ConnectionPiece> SplitConnectionString(const std::wstring& text);

// Keys keep their spelling; an unterminated brace takes the rest of the text.
ConnectionPairs ParseConnectionString(const std::wstring& text);
std::wstring BuildConnectionString(const ConnectionPairs& pairs);
std::wstring QuoteConnectionValue(const std::wstring& value);

bool IsSecretKey(const std::wstring& key);
// The value of key (compared without case), or empty.
std::wstring ConnectionValue(const ConnectionPairs& pairs, const std::wstring& key);
// The text with every secret value replaced by "******".
std::wstring MaskedConnectionString(const std::wstring& text);

} // namespace db
