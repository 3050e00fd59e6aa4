#pragma once
// The connection text of a data link, read once by the program's grammar and handed to a
// driver only as a string the program writes itself. Some drivers act on keys of their own
// while connecting, before the program has made the session read-only: psqlODBC's
// ConnSettings and MariaDB's InitStmt run SQL, SQLite's LoadExt and MariaDB's PLUGIN_DIR load
// code, trace and log keys write files. So the text may hold only the keys listed here
// (where to connect, who connects, TLS, character set, time-outs and switches that change
// nothing on the server), some of them only with harmless values; a key left empty asks
// for nothing and is left out. The drivers read braces each their own way, so a value is
// written plainly wherever it can be, braced only where the driver is known to read the
// braces back as the same value, and refused otherwise.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/db/ConnectionString.h"

namespace db {

// The drivers whose reading of a connection string is known.
enum class DriverFamily { Unknown, Postgres, MariaDb, Sqlite };
// By the file name of the driver's library.
DriverFamily FamilyOfLibrary(const std::filesystem::path& library);

// Compared without regard to ASCII letter case or surrounding blanks. A key allowed with
// any value; IsAllowedConnectionPair also takes those allowed with some values only.
bool IsAllowedConnectionKey(std::wstring_view key);
bool IsAllowedConnectionPair(std::wstring_view key, std::wstring_view value);
// Whether two keys are one to the drivers, which fold ASCII letters only.
bool SameConnectionKey(std::wstring_view a, std::wstring_view b);

struct CheckedConnection {
    // Each key once, blanks trimmed, in the order first written; keys left empty that the
    // list does not hold are left out.
    ConnectionPairs pairs;
    // Empty when the text may be handed on, else what the user is told.
    std::wstring refusal;
};
// Refuses a brace a driver could read otherwise, keys outside the list or with values
// they may not take (every one named at once), a control character in a key or a value,
// and a key given twice with two values.
CheckedConnection CheckConnectionText(const std::wstring& text);

// The string for the driver: every pair in the one form the driver reads back as the same
// key and value. Empty with the refusal set when a value has no such form for it.
std::wstring WriteForDriver(const ConnectionPairs& pairs, DriverFamily family, std::wstring& refusal);

// A driver named in a connection string that the driver manager has not registered.
std::wstring UnregisteredDriverMessage(const std::wstring& driver);

} // namespace db
