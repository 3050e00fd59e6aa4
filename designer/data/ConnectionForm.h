#pragma once
// The form of the connection editor that the data-source dialog opens to add or modify a
// source: a driver chosen from those installed, then a form for SQLite (a database file,
// no server), for PostgreSQL (server, port, database, user, password) or, for any other
// driver, the connection string as free text.

#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"
#include "platform/db/ConnectionString.h"

namespace datasource {

extern const wchar_t kNoDatabaseFile[];
extern const wchar_t kNoServer[];
extern const wchar_t kBadPort[];
extern const wchar_t kNoDatabase[];
extern const wchar_t kNoConnectionString[];
// Beside "保存密码": where a password that is not saved comes from.
extern const wchar_t kPasswordNotSavedHint[];

enum class ConnectionKind { Sqlite, Postgres, Other };

ConnectionKind KindOfDriver(const std::wstring& driver);

class ConnectionForm {
public:
    // drivers: the installed drivers' names; the SQLite driver is preselected.
    explicit ConnectionForm(std::vector<std::wstring> drivers);

    const std::vector<std::wstring>& Drivers() const { return drivers_; }
    std::wstring driver;
    ConnectionKind Kind() const { return KindOfDriver(driver); }

    // SQLite
    std::wstring databaseFile;
    // PostgreSQL
    std::wstring server = L"127.0.0.1";
    std::wstring port = L"5432";
    std::wstring database;
    std::wstring user;
    std::wstring password;
    // Off: the password is not written to the data-link file; the driver then looks in
    // the user's ~/.pgpass as PostgreSQL's own clients do.
    bool savePassword = false;
    // SQLite and PostgreSQL: every key of the loaded string that has no field above
    // (SSLmode, Timeout ...), as connection-string text, so a refused key shows and is
    // removed here. Left as loaded, those keys stay where they stood while the driver is of
    // the same kind; changed, the text is stored after the fields' keys as typed.
    std::wstring otherKeys;
    // Any other driver
    std::wstring freeText;

    // Fills the fields from a stored connection string; a PostgreSQL string without a
    // port takes the default one.
    void Load(const std::wstring& connectionString);
    // What "其他设置" shows for a form of the kind: the loaded string's other keys for the
    // kind it was loaded as, none for another.
    std::wstring OtherKeysOf(ConnectionKind kind) const;
    // The connection string to store, or empty (after telling the user) when a field is
    // missing or wrong. withPassword adds the typed password even when it is not saved,
    // for testing the connection.
    std::wstring Build(dialogs::Feedback& feedback, bool withPassword = false) const;
    // Build for storing: also refused, with the reason, when no connection would open the
    // string for what it holds.
    std::wstring BuildToStore(dialogs::Feedback& feedback) const;
    // Opens the connection once and reports "连接成功！" or the driver's text.
    void Test(dialogs::Feedback& feedback) const;

private:
    // The loaded pairs the built string starts from.
    db::ConnectionPairs KeptPairs() const;

    std::vector<std::wstring> drivers_;
    // The loaded string's keys, the kind of its driver and the other keys shown for it.
    db::ConnectionPairs loaded_;
    ConnectionKind loadedKind_ = ConnectionKind::Other;
    std::wstring loadedOtherKeys_;
};

} // namespace datasource
