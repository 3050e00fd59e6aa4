#pragma once
// Passwords of data sources that do not store one (a PostgreSQL source saved without
// "保存密码", the default): asked for when a connection needs one, kept in memory for the
// program's run and never written anywhere. ~/.pgpass is how a user keeps one for good.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "designer/dialogs/Feedback.h"
#include "platform/db/OdbcConnection.h"

namespace datasource {

// What the password prompt shows.
struct PasswordRequest {
    std::wstring source;  // the data source's name
    std::wstring user;    // the user name the source connects as
    std::wstring message; // the driver's words on the refused connection
    friend bool operator==(const PasswordRequest&, const PasswordRequest&) = default;
};

extern const wchar_t kPasswordEmpty[];
extern const wchar_t kPasswordKeptForTheRun[];

// The prompt's form: what it shows and the password typed.
struct PasswordForm {
    PasswordRequest request;
    std::wstring password;
    // "数据源“name”需要密码。"
    std::wstring Heading() const;
    // OK: an empty password is refused.
    bool Accept(dialogs::Feedback& feedback) const;
};

class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    // False when the user cancelled. May be called from a worker thread.
    virtual bool AskPassword(const PasswordRequest& request, std::wstring& password) = 0;
};

// The program's prompt (not owned); null, the default, asks nobody, so a connection that
// needs a password fails with the driver's words. Returns the previous one.
PasswordPrompt* InstallPasswordPrompt(PasswordPrompt* prompt);

// The passwords typed during this run, by the connection string they complete.
class SessionPasswords {
public:
    static SessionPasswords& Current();
    std::optional<std::wstring> Find(const std::wstring& connectionString) const;
    void Keep(const std::wstring& connectionString, const std::wstring& password);
    void Forget(const std::wstring& connectionString);

private:
    mutable std::mutex mutex_;
    std::map<std::wstring, std::wstring> passwords_;
};

// Whether the connection was refused for a missing or wrong password.
bool RefusedForPassword(const db::Connection& connection);

// Opens a data source: "File Name=" and a data-link file's path, or an ODBC connection
// string. When the stored string holds no password and the server asks for one, the
// password kept for this run is used; failing that the prompt asks, and asks again with
// the driver's words after a wrong one. A password that works is kept for the run. On
// failure or when the user cancels, false with the driver's words as LastError.
bool OpenDataSource(db::Connection& connection, const std::wstring& connectionString,
                    const db::ConnectOptions& options);
bool OpenDataSourceWith(db::Connection& connection, const std::wstring& connectionString,
                        const db::ConnectOptions& options, PasswordPrompt* prompt, SessionPasswords& passwords);

} // namespace datasource
