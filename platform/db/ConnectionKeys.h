#pragma once
// The keys a connection string may hand to a driver. Some drivers act on keys of their own
// while connecting, before the program has made the session read-only: psqlODBC's
// ConnSettings and MariaDB's InitStmt run SQL, SQLite's LoadExt and MariaDB's PLUGIN_DIR load
// code, trace and log keys write files. So a connection string, and the odbc.ini entry of a
// data source it names, may hold only the keys listed here: where to connect, who connects,
// TLS, character set, time-outs and driver switches that change nothing on the server.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/ConnectionString.h"

namespace db {

// Compared without regard to ASCII letter case or surrounding blanks.
bool IsAllowedConnectionKey(std::wstring_view key);

struct RefusedKey {
    std::wstring key; // as written, blanks trimmed
    // The key whose braced value holds it; empty for a key of its own.
    std::wstring enclosingKey;
    friend bool operator==(const RefusedKey&, const RefusedKey&) = default;
};

// The first key outside the list. Keys are read wherever a driver might read one: at the
// start and after every ';', inside braces or not, so that a braced value cannot hide from
// this check a key that a driver reading no braces would see.
std::optional<RefusedKey> FindRefusedKey(const std::wstring& text);
// What the user is told; a key inside a password's value is not named, the password's is.
std::wstring RefusedKeyMessage(const RefusedKey& refused);

// The data sources whose odbc.ini entries the driver manager and the driver read for the
// text: every DSN it names, read both ways, or "DEFAULT" when it names neither a data
// source nor a driver.
std::vector<std::wstring> DataSourcesRead(const std::wstring& text);
// The first key of a data source's entry outside the list that has a value: setup tools
// write every key of their driver, most left empty, and an empty one asks for nothing.
std::optional<std::wstring> FindRefusedEntryKey(const ConnectionPairs& entry);
std::wstring RefusedEntryKeyMessage(const std::wstring& dataSource, const std::wstring& key);

} // namespace db
