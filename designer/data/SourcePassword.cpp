/*
 * Opens a data-source connection and deals with sources that refuse for lack of a password. A
 * "File Name=" string is replaced by the data-link file's own connection string, and a string that
 * already holds a password is opened once as it is. Otherwise the code tries a password remembered
 * for this run, or none at all, and then asks through the installed PasswordPrompt until a
 * connection opens, the user cancels, or the refusal is no longer about the password. Passwords
 * live only in SessionPasswords, a process-wide map guarded by a mutex and keyed by the connection
 * string without its password.
 */
#include "designer/data/SourcePassword.h"

#include <algorithm>
#include <atomic>

#include "base/FileUtil.h"
#include "base/TextCase.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"

namespace datasource {

namespace {

// Null means no prompt, and a refusal then just fails. Being atomic, the pointer can be swapped
// and read without a lock.
std::atomic<PasswordPrompt*> installedPrompt{nullptr};

const std::wstring kFileNamePrefix = L"File Name=";

// Only a non-empty value under a secret key counts, so an empty PWD= still leads to the
// kept-password and prompt path.
bool HasStoredPassword(const db::ConnectionPairs& pairs) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [](const auto& pair) { return db::IsSecretKey(pair.first) && !pair.second.empty(); });
}

// Every secret key under any of its names is removed before a single PWD is appended, so the built
// string carries exactly one password. The caller's pairs are taken by value and are not changed.
std::wstring WithPassword(db::ConnectionPairs pairs, const std::wstring& password) {
    std::erase_if(pairs, [](const auto& pair) { return db::IsSecretKey(pair.first); });
    pairs.emplace_back(L"PWD", password);
    return db::BuildConnectionString(pairs);
}

// Gives the first non-empty value of UID, User and Username, or an empty string if none is set.
std::wstring UserOf(const db::ConnectionPairs& pairs) {
    for (const wchar_t* key : {L"UID", L"User", L"Username"}) {
        std::wstring user = db::ConnectionValue(pairs, key);
        if (!user.empty()) return user;
    }
    return {};
}

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

} // namespace

const wchar_t kPasswordEmpty[] = L"请输入密码！";
const wchar_t kPasswordKeptForTheRun[] = L"密码只在本次运行中记住，不写入任何文件；要长期保存，请写入 ~/.pgpass。";

std::wstring PasswordForm::Heading() const { return L"数据源“" + request.source + L"”需要密码。"; }

// An empty password is refused with a message, which keeps the prompt open for another try.
bool PasswordForm::Accept(dialogs::Feedback& feedback) const {
    if (!password.empty()) return true;
    dialogs::ShowMessage(feedback, kPasswordEmpty);
    return false;
}

// Returns the previous prompt so that the caller can put it back.
PasswordPrompt* InstallPasswordPrompt(PasswordPrompt* prompt) { return installedPrompt.exchange(prompt); }

// A function-local static, so there is one store per process, created on first use.
SessionPasswords& SessionPasswords::Current() {
    static SessionPasswords passwords;
    return passwords;
}

std::optional<std::wstring> SessionPasswords::Find(const std::wstring& connectionString) const {
    std::lock_guard lock(mutex_);
    const auto found = passwords_.find(connectionString);
    if (found == passwords_.end()) return std::nullopt;
    return found->second;
}

void SessionPasswords::Keep(const std::wstring& connectionString, const std::wstring& password) {
    std::lock_guard lock(mutex_);
    passwords_[connectionString] = password;
}

void SessionPasswords::Forget(const std::wstring& connectionString) {
    std::lock_guard lock(mutex_);
    passwords_.erase(connectionString);
}

// rfind with position 0 tests for a prefix, so any SQLSTATE in class 28 counts.
bool RefusedForPassword(const db::Connection& connection) {
    // Class 28 is "invalid authorization"; the PostgreSQL driver reports every refusal as
    // 08001 and leaves the reason to libpq's and the server's words.
    if (connection.LastState().rfind(L"28", 0) == 0) return true;
    const std::wstring& message = connection.LastError();
    return Contains(message, L"fe_sendauth") || Contains(message, L"password authentication failed");
}

bool OpenDataSource(db::Connection& connection, const std::wstring& connectionString,
                    const db::ConnectOptions& options) {
    return OpenDataSourceWith(connection, connectionString, options, installedPrompt.load(),
                              SessionPasswords::Current());
}

bool OpenDataSourceWith(db::Connection& connection, const std::wstring& connectionString,
                        const db::ConnectOptions& options, PasswordPrompt* prompt, SessionPasswords& passwords) {
    // stored is both what gets opened and the key in the password store. For a data-link file it
    // is the file's connection string, not the File Name= text.
    std::wstring stored = connectionString;
    std::wstring source;
    // The prefix is compared without regard to case, so "file name=" matches too. The size check
    // keeps substr from cutting a shorter string.
    if (connectionString.size() >= kFileNamePrefix.size() &&
        korvex::EqualsNoCase(std::wstring_view(connectionString).substr(0, kFileNamePrefix.size()), kFileNamePrefix)) {
        const auto path = korvex::WideToPath(connectionString.substr(kFileNamePrefix.size()));
        std::string bytes;
        // An unreadable file fails as the connection itself reports it.
        if (!db::ReadDataLinkFile(path, bytes)) return connection.Open(connectionString, options);
        stored = db::ConnectionStringOfDataLink(bytes);
        // The file's stem becomes the name shown in the prompt, so goods.udl shows as goods. Other
        // sources fall back to their Database value below.
        source = korvex::PathToWide(path.stem());
    }
    const db::ConnectionPairs pairs = db::ParseConnectionString(stored);
    // A password written in the string is used as it is: there is one attempt, no prompt, and
    // nothing is kept.
    if (HasStoredPassword(pairs)) return connection.Open(stored, options);
    if (source.empty()) source = db::ConnectionValue(pairs, L"Database");

    // A kept password that is refused for the password is forgotten before the prompt. Any other
    // failure returns at once and the kept password stays.
    if (const auto kept = passwords.Find(stored)) {
        if (connection.Open(WithPassword(pairs, *kept), options)) return true;
        if (!RefusedForPassword(connection)) return false;
        passwords.Forget(stored);
    } else {
        // Without a kept password, the string is tried first as it is, since the source may need
        // no password at all.
        if (connection.Open(stored, options)) return true;
        if (!RefusedForPassword(connection)) return false;
    }
    if (prompt == nullptr) return false;
    // Each prompt shows the last refusal's error text. Only a password that actually opened the
    // connection is kept, under the password-free string, so the next Find on that string finds
    // it.
    for (;;) {
        std::wstring password;
        if (!prompt->AskPassword({source, UserOf(pairs), connection.LastError()}, password)) return false;
        if (connection.Open(WithPassword(pairs, password), options)) {
            passwords.Keep(stored, password);
            return true;
        }
        if (!RefusedForPassword(connection)) return false;
    }
}

} // namespace datasource
