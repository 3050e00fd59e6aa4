/*
 * Holds the connection editor's fields and turns them into a connection string and back. Load
 * parses a stored string, keeps its pairs and its driver's kind, and spreads the values over that
 * kind's fields. Build starts from the kept pairs while the kind is unchanged, writes the fields
 * over them with SetValue, and appends the other keys only when the user edited them. BuildToStore
 * and Test both go through Build: the first adds the refusal check, the second opens the string
 * once, read-only. Key names compare case-insensitively, and each field answers to every alias its
 * driver takes.
 */
#include "designer/data/ConnectionForm.h"

#include <algorithm>
#include <cwctype>

#include "designer/data/DataSourceForm.h"
#include "platform/db/OdbcConnection.h"

namespace datasource {

const wchar_t kNoDatabaseFile[] = L"请选择数据库文件！";
const wchar_t kNoServer[] = L"请输入服务器地址！";
const wchar_t kBadPort[] = L"端口应为1到65535之间的整数！";
const wchar_t kNoDatabase[] = L"请输入数据库名称！";
const wchar_t kNoConnectionString[] = L"请输入连接字符串！";
const wchar_t kPasswordNotSavedHint[] =
    L"不保存密码时，连接需要密码就会询问，并只在本次运行中记住。要长期保存而不写入数据源文件，请使用 ~/.pgpass。";

namespace {

std::wstring Lower(std::wstring text) {
    for (auto& c : text) c = wchar_t(std::towlower(c));
    return text;
}

const wchar_t kDefaultPort[] = L"5432";

// Both sides are lowered on each comparison, so "uid", "UID" and "Uid" all match.
bool IsKeyOf(const std::wstring& key, std::initializer_list<const wchar_t*> names) {
    return std::any_of(names.begin(), names.end(), [&](const wchar_t* name) { return Lower(key) == Lower(name); });
}

// The value of the first key present under any of its names (the driver's aliases).
std::wstring ValueOf(const db::ConnectionPairs& pairs, std::initializer_list<const wchar_t*> names) {
    for (const auto& [key, value] : pairs) {
        if (IsKeyOf(key, names)) return value;
    }
    return {};
}

// Gives the key its value where it first stands, under the spelling found, and drops every
// later occurrence under any of its names; a key not there yet is added under the first name.
void SetValue(db::ConnectionPairs& pairs, std::initializer_list<const wchar_t*> names, const std::wstring& value) {
    // Example: with the names Server and Servername, the pairs Servername=a;Port=1;Server=b become
    // Servername=x;Port=1, keeping the first spelling and place.
    auto found = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return IsKeyOf(pair.first, names); });
    if (found == pairs.end()) {
        pairs.emplace_back(*names.begin(), value);
        return;
    }
    found->second = value;
    pairs.erase(
        std::remove_if(std::next(found), pairs.end(), [&](const auto& pair) { return IsKeyOf(pair.first, names); }),
        pairs.end());
}

// The keys each form has fields for, under every name its driver takes for them.
const std::initializer_list<const wchar_t*> kSqliteFields = {L"Driver", L"Database", L"NoCreat"};
const std::initializer_list<const wchar_t*> kPostgresFields = {
    L"Driver", L"Server", L"Servername", L"Port", L"Database", L"UID", L"Username", L"PWD", L"Password"};

std::initializer_list<const wchar_t*> FieldsOf(ConnectionKind kind) {
    return kind == ConnectionKind::Sqlite ? kSqliteFields : kPostgresFields;
}

// The pairs that have no field in the form, as connection-string text.
std::wstring KeysWithoutField(const db::ConnectionPairs& pairs, ConnectionKind kind) {
    db::ConnectionPairs others;
    for (const auto& pair : pairs) {
        if (!IsKeyOf(pair.first, FieldsOf(kind))) others.push_back(pair);
    }
    return db::BuildConnectionString(others);
}

// The pairs, then the other keys as the user left them.
std::wstring WithOtherKeys(const db::ConnectionPairs& pairs, const std::wstring& otherKeys) {
    // Blanks and semicolons are trimmed from both ends of the typed keys, so " ;Timeout=5;" is
    // appended as "Timeout=5"; text made only of separators adds nothing.
    const auto first = otherKeys.find_first_not_of(L" \t\r\n;");
    const auto last = otherKeys.find_last_not_of(L" \t\r\n;");
    const std::wstring text = db::BuildConnectionString(pairs);
    if (first == std::wstring::npos) return text;
    return (text.empty() ? L"" : text + L";") + otherKeys.substr(first, last - first + 1);
}

// At most five digits keeps stoi within int range, so it cannot throw. "0" and "65536" pass the
// digit test but fail the range; "+80" and " 80" fail the digit test.
bool IsPort(const std::wstring& text) {
    if (text.empty() || text.size() > 5) return false;
    if (!std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) return false;
    const int port = std::stoi(text);
    return port >= 1 && port <= 65535;
}

} // namespace

// Matching is by lower-case substring, and SQLite is tested first, so a name containing both
// "sqlite" and "postgres" counts as SQLite.
ConnectionKind KindOfDriver(const std::wstring& driver) {
    const std::wstring lower = Lower(driver);
    if (lower.find(L"sqlite") != std::wstring::npos) return ConnectionKind::Sqlite;
    if (lower.find(L"postgres") != std::wstring::npos || lower.find(L"psqlodbc") != std::wstring::npos)
        return ConnectionKind::Postgres;
    return ConnectionKind::Other;
}

// With no drivers, driver stays empty and Kind() gives Other.
ConnectionForm::ConnectionForm(std::vector<std::wstring> drivers) : drivers_(std::move(drivers)) {
    // The embedded default: SQLite 3, then any SQLite, then the first driver.
    auto sqlite3 = std::find_if(drivers_.begin(), drivers_.end(), [](const std::wstring& d) {
        return Lower(d).find(L"sqlite3") != std::wstring::npos;
    });
    if (sqlite3 == drivers_.end()) {
        sqlite3 = std::find_if(drivers_.begin(), drivers_.end(),
                               [](const std::wstring& d) { return KindOfDriver(d) == ConnectionKind::Sqlite; });
    }
    if (sqlite3 != drivers_.end()) driver = *sqlite3;
    else if (!drivers_.empty()) driver = drivers_.front();
}

void ConnectionForm::Load(const std::wstring& connectionString) {
    const db::ConnectionPairs pairs = db::ParseConnectionString(connectionString);
    // The pairs are kept whole so that Build can leave keys without a field where they stood.
    loaded_ = pairs;
    const std::wstring stored = db::ConnectionValue(pairs, L"Driver");
    if (!stored.empty()) {
        driver = stored;
        // A stored driver that is not installed is appended, so Drivers() still includes the
        // current choice.
        if (std::find(drivers_.begin(), drivers_.end(), stored) == drivers_.end()) drivers_.push_back(stored);
    }
    freeText = connectionString;
    // Kind depends on the driver just set. The kind recorded here later decides whether the kept
    // pairs still apply.
    loadedKind_ = Kind();
    switch (Kind()) {
    case ConnectionKind::Sqlite:
        databaseFile = db::ConnectionValue(pairs, L"Database");
        break;
    case ConnectionKind::Postgres:
        server = ValueOf(pairs, {L"Server", L"Servername"});
        port = ValueOf(pairs, {L"Port"});
        if (port.empty()) port = kDefaultPort;
        database = ValueOf(pairs, {L"Database"});
        user = ValueOf(pairs, {L"UID", L"Username"});
        password = ValueOf(pairs, {L"PWD", L"Password"});
        // A stored password starts with the save box checked; without one the box starts clear.
        savePassword = !password.empty();
        break;
    case ConnectionKind::Other:
        break;
    }
    // otherKeys starts equal to the loaded text; Build compares against that copy to tell an
    // untouched field from an edited one.
    loadedOtherKeys_ = OtherKeysOf(loadedKind_);
    otherKeys = loadedOtherKeys_;
}

std::wstring ConnectionForm::OtherKeysOf(ConnectionKind kind) const {
    // After a switch to another kind the loaded keys belong to a different driver, so none are
    // shown.
    if (kind != loadedKind_ || kind == ConnectionKind::Other) return {};
    return KeysWithoutField(loaded_, kind);
}

db::ConnectionPairs ConnectionForm::KeptPairs() const {
    // A change of kind discards the loaded pairs. When the other keys were edited, only the field
    // keys stay and the edited text is appended by WithOtherKeys, so a key the user deleted is
    // gone.
    db::ConnectionPairs pairs = loadedKind_ == Kind() ? loaded_ : db::ConnectionPairs{};
    // Other keys the user changed are stored as typed, after the fields' keys.
    if (otherKeys != loadedOtherKeys_) {
        std::erase_if(pairs, [&](const auto& pair) { return !IsKeyOf(pair.first, FieldsOf(Kind())); });
    }
    return pairs;
}

std::wstring ConnectionForm::Build(dialogs::Feedback& feedback, bool withPassword) const {
    // Unedited other keys are already among the kept pairs, so appending them would write them
    // twice.
    const std::wstring typedKeys = otherKeys != loadedOtherKeys_ ? otherKeys : std::wstring();
    switch (Kind()) {
    case ConnectionKind::Sqlite: {
        if (databaseFile.empty()) {
            dialogs::ShowMessage(feedback, kNoDatabaseFile);
            return {};
        }
        db::ConnectionPairs pairs = KeptPairs();
        SetValue(pairs, {L"Driver"}, driver);
        SetValue(pairs, {L"Database"}, databaseFile);
        // NoCreat: a mistyped path fails instead of leaving an empty database behind.
        SetValue(pairs, {L"NoCreat"}, L"1");
        return WithOtherKeys(pairs, typedKeys);
    }
    case ConnectionKind::Postgres: {
        if (server.empty()) {
            dialogs::ShowMessage(feedback, kNoServer);
            return {};
        }
        if (!IsPort(port)) {
            dialogs::ShowMessage(feedback, kBadPort);
            return {};
        }
        if (database.empty()) {
            dialogs::ShowMessage(feedback, kNoDatabase);
            return {};
        }
        db::ConnectionPairs pairs = KeptPairs();
        SetValue(pairs, {L"Driver"}, driver);
        SetValue(pairs, {L"Server", L"Servername"}, server);
        SetValue(pairs, {L"Port"}, port);
        SetValue(pairs, {L"Database"}, database);
        SetValue(pairs, {L"UID", L"Username"}, user);
        // The password is written when it is saved or for a test. Otherwise every key
        // db::IsSecretKey names is removed, including one kept from the loaded string.
        if (!password.empty() && (savePassword || withPassword))
            SetValue(pairs, {L"PWD", L"Password"}, password);
        else
            std::erase_if(pairs, [](const auto& pair) { return db::IsSecretKey(pair.first); });
        // Truth values as SQL bits, so data sets keep them as truth values.
        if (ValueOf(pairs, {L"BoolsAsChar"}).empty() &&
            ValueOf(db::ParseConnectionString(typedKeys), {L"BoolsAsChar"}).empty())
            SetValue(pairs, {L"BoolsAsChar"}, L"0");
        return WithOtherKeys(pairs, typedKeys);
    }
    case ConnectionKind::Other:
        // Free text is returned even when empty; callers read empty as failure after the message.
        if (freeText.empty()) dialogs::ShowMessage(feedback, kNoConnectionString);
        return freeText;
    }
    return {};
}

std::wstring ConnectionForm::BuildToStore(dialogs::Feedback& feedback) const {
    const std::wstring text = Build(feedback);
    if (text.empty()) return {};
    // A refusal is shown as an error and the result is empty, so nothing is stored.
    if (const auto refusal = db::ConnectionRefusal(text)) {
        feedback.MessageBox(*refusal, dialogs::MessageButtons::Ok, dialogs::MessageIcon::Error);
        return {};
    }
    return text;
}

void ConnectionForm::Test(dialogs::Feedback& feedback) const {
    // Built with the password so that a test can log in even when the password will not be saved.
    const std::wstring text = Build(feedback, true);
    if (text.empty()) return;
    db::Connection connection;
    db::ConnectOptions options;
    // A 15 s login limit and a read-only session are enough to learn whether the login works.
    options.loginTimeout = std::chrono::seconds(15);
    options.readOnly = true;
    if (!connection.Open(text, options)) {
        feedback.MessageBox(connection.LastError(), dialogs::MessageButtons::Ok, dialogs::MessageIcon::Error);
        return;
    }
    dialogs::ShowMessage(feedback, kConnected);
}

} // namespace datasource
