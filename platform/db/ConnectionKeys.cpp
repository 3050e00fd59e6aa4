#include "platform/db/ConnectionKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace db {

namespace {

// Lower-case ASCII, sorted for the binary search.
constexpr std::array kAllowedKeys = std::to_array<std::wstring_view>({
    L"batchsize",             // psqlODBC: rows per batch
    L"bi",                    // psqlODBC: type of int8 columns
    L"bigint",                // SQLite
    L"boolsaschar",           // psqlODBC
    L"byteaaslongvarbinary",  // psqlODBC
    L"charset",               // MariaDB
    L"conn_timeout",          // MariaDB
    L"database",              //
    L"db",                    // MariaDB
    L"description",           //
    L"driver",                //
    L"dsn",                   //
    L"extrasystableprefixes", // psqlODBC
    L"fakeoidindex",          // psqlODBC
    L"fetch",                 // psqlODBC: rows per fetch
    L"fksupport",             // SQLite
    L"forcetls",              // MariaDB
    L"forwardonly",           // MariaDB
    L"jdconv",                // SQLite
    L"keepaliveinterval",     // psqlODBC
    L"keepalivetime",         // psqlODBC
    L"lfconversion",          // psqlODBC
    L"longnames",             // SQLite
    L"lowercaseidentifier",   // psqlODBC
    L"maxlongvarcharsize",    // psqlODBC
    L"maxvarcharsize",        // psqlODBC
    L"no_cache",              // MariaDB
    L"no_prompt",             // MariaDB
    L"nobigint",              // MariaDB
    L"nocreat",               // SQLite
    L"nolocalinfile",         // MariaDB
    L"notxn",                 // SQLite
    L"nowchar",               // SQLite
    L"numericas",             // psqlODBC
    L"oemcp",                 // SQLite
    L"optionalerrors",        // psqlODBC
    L"parse",                 // psqlODBC
    L"password",              //
    L"port",                  //
    L"protocol",              // psqlODBC: protocol and rollback level
    L"pwd",                   //
    L"read_timeout",          // MariaDB
    L"readonly",              // psqlODBC
    L"rowversioning",         // psqlODBC
    L"server",                //
    L"serverkey",             // MariaDB: the server's public key file
    L"servername",            //
    L"shortnames",            // SQLite
    L"showoidcolumn",         // psqlODBC
    L"showsystemtables",      // psqlODBC
    L"socket",                // MariaDB: socket path; psqlODBC: buffer size
    L"sslca",                 // MariaDB
    L"sslcapath",             // MariaDB
    L"sslcert",               // MariaDB
    L"sslcipher",             // MariaDB
    L"sslcrl",                // MariaDB
    L"sslcrlpath",            // MariaDB
    L"sslfp",                 // MariaDB
    L"sslfplist",             // MariaDB
    L"sslkey",                // MariaDB
    L"sslmode",               // psqlODBC
    L"sslverify",             // MariaDB
    L"stepapi",               // SQLite
    L"streamrs",              // MariaDB
    L"tcpip",                 // MariaDB
    L"textaslongvarchar",     // psqlODBC
    L"timeout",               // SQLite: lock time-out
    L"tlspeerfp",             // MariaDB
    L"tlspeerfplist",         // MariaDB
    L"tlsversion",            // MariaDB
    L"trueisminus1",          // psqlODBC
    L"uid",                   //
    L"uniqueindex",           // psqlODBC
    L"unknownsaslongvarchar", // psqlODBC
    L"unknownsizes",          // psqlODBC
    L"updatablecursors",      // psqlODBC
    L"usedeclarefetch",       // psqlODBC
    L"user",                  // MariaDB
    L"username",              // psqlODBC
    L"useserversideprepare",  // psqlODBC
    L"write_timeout",         // MariaDB
});
static_assert(std::ranges::is_sorted(kAllowedKeys));

// A key that some drivers act on only with some values, and the values it may take.
struct ValueRule {
    std::wstring_view key; // lower-case ASCII, sorted for the binary search
    bool (*allows)(std::wstring_view value);
};

bool IsAnyOf(std::wstring_view value, std::initializer_list<std::wstring_view> words);

// Tracing and logging switched off, as sample data sources write it.
bool IsOff(std::wstring_view value) { return IsAnyOf(value, {L"0", L"no", L"false", L"off"}); }

// MariaDB's option bits, except those that read an option file (65536), allow several
// statements in one (67108864), write a debug trace (4) or a query log (524288), or
// reconnect on their own to a session that is no longer read-only (4194304).
bool IsHarmlessMariaDbOptions(std::wstring_view value) {
    if (value.empty() || value.size() > 10) return false;
    std::uint64_t bits = 0;
    for (wchar_t c : value) {
        if (c < L'0' || c > L'9') return false;
        bits = bits * 10 + std::uint64_t(c - L'0');
    }
    constexpr std::uint64_t kRefusedBits = 4 | 65536 | 524288 | 4194304 | 67108864;
    return bits <= 0x7FFFFFFF && (bits & kRefusedBits) == 0;
}

// The SQLite driver puts these into a PRAGMA statement: only the modes' own names.
bool IsSqliteJournalMode(std::wstring_view value) {
    return IsAnyOf(value, {L"delete", L"truncate", L"persist", L"memory", L"wal", L"off"});
}
bool IsSqliteSyncMode(std::wstring_view value) {
    return IsAnyOf(value, {L"off", L"normal", L"full", L"extra", L"0", L"1", L"2", L"3"});
}

constexpr std::array kValueRules = std::to_array<ValueRule>({
    {L"commlog", IsOff},                    // psqlODBC
    {L"debug", IsOff},                      // psqlODBC
    {L"journalmode", IsSqliteJournalMode},  // SQLite
    {L"option", IsHarmlessMariaDbOptions},  // MariaDB
    {L"options", IsHarmlessMariaDbOptions}, // MariaDB, as its setup tool writes it
    {L"syncpragma", IsSqliteSyncMode},      // SQLite
    {L"trace", IsOff},                      //
});
static_assert(std::ranges::is_sorted(kValueRules, {}, &ValueRule::key));

const wchar_t kAllowedSummary[] = L"连接数据源时只接受驱动程序、数据源名、服务器、端口、数据库、用户、密码、"
                                  L"SSL/TLS、字符集、超时等设置；跟踪和日志只能关闭，MariaDB 的 OPTION "
                                  L"不能打开多条语句、选项文件、调试、查询日志和自动重连，SQLite 的 JournalMode "
                                  L"和 SyncPragma 只能是模式的名称。";
const wchar_t kWhatToDo[] = L"请在“数据源配置”中修改这个数据源，";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v'; }

std::wstring_view Trimmed(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only ASCII letters fold, as the drivers fold them: a letter that folds to an ASCII one
// elsewhere (the Kelvin sign to 'k') spells no key of theirs.
std::wstring AsciiLower(std::wstring_view text) {
    std::wstring lower(text);
    for (auto& c : lower) {
        if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
    }
    return lower;
}

bool IsAnyOf(std::wstring_view value, std::initializer_list<std::wstring_view> words) {
    const std::wstring lower = AsciiLower(value);
    return std::find(words.begin(), words.end(), lower) != words.end();
}

const ValueRule* ValueRuleOf(std::wstring_view key) {
    const std::wstring lower = AsciiLower(Trimmed(key));
    const auto found = std::lower_bound(kValueRules.begin(), kValueRules.end(), lower,
                                        [](const ValueRule& rule, const std::wstring& k) { return rule.key < k; });
    return found != kValueRules.end() && found->key == lower ? &*found : nullptr;
}

// C0 controls and DEL: a line break splits a data-link file's line, a NUL ends the text
// where a driver reads it.
bool HoldsControl(std::wstring_view text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}

// “a”、“b”
std::wstring Quoted(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (const auto& name : names) {
        if (!list.empty()) list += L"、";
        list += L"“" + name + L"”";
    }
    return list;
}

std::wstring BraceMessage(const std::wstring& key, BraceFault fault) {
    const std::wstring where = L"数据源的连接字符串中“" + key + L"”的值";
    if (fault == BraceFault::Unclosed) {
        return where + L"以“{”开头，却没有与之配对的“}”：驱动程序可能把其后的文字读作另外的设置。" + kWhatToDo +
               L"改正后保存。";
    }
    return where + L"在“}”之后、下一个“;”之前还有文字：有的驱动程序会把这些文字读作另外的设置。" + kWhatToDo +
           L"改正后保存。";
}

std::wstring RefusedKeysMessage(const std::vector<std::wstring>& keys) {
    const wchar_t* these = keys.size() == 1 ? L"这一项" : L"这些项";
    return L"数据源的连接字符串中不能有" + Quoted(keys) + these + L"：" + kAllowedSummary + kWhatToDo + L"删去" +
           these + L"后保存。";
}

// A value with no edge blanks and no ';' that does not start with a brace reads the same
// in every driver and in the driver manager.
bool WritesPlainly(const std::wstring& value) {
    if (value.find(L';') != std::wstring::npos) return false;
    return value.empty() || (value.front() != L'{' && !IsBlank(value.front()) && !IsBlank(value.back()));
}

// Whether the driver reads the value back from braces, a '}' inside doubled. psqlODBC takes
// the braces off a password (not off a database name, say) and misreads a doubled brace
// before a ';'; MariaDB's reader takes them off the values of its own keys, passwords among
// them, and trims what is inside; the SQLite driver reads no braces at all.
bool BracesReadBack(const std::wstring& key, const std::wstring& value, DriverFamily family) {
    if (!IsSecretKey(key)) return false;
    switch (family) {
    case DriverFamily::Postgres:
        return value.find(L'}') == std::wstring::npos;
    case DriverFamily::MariaDb:
        return !IsBlank(value.front()) && !IsBlank(value.back());
    case DriverFamily::Sqlite:
    case DriverFamily::Unknown:
        break;
    }
    return false;
}

} // namespace

DriverFamily FamilyOfLibrary(const std::filesystem::path& library) {
    std::string name = library.filename().string();
    for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name.find("psqlodbc") != std::string::npos) return DriverFamily::Postgres;
    if (name.find("maodbc") != std::string::npos || name.find("mariadb") != std::string::npos)
        return DriverFamily::MariaDb;
    if (name.find("sqlite") != std::string::npos) return DriverFamily::Sqlite;
    return DriverFamily::Unknown;
}

bool IsAllowedConnectionKey(std::wstring_view key) {
    return std::binary_search(kAllowedKeys.begin(), kAllowedKeys.end(), AsciiLower(Trimmed(key)));
}

bool IsAllowedConnectionPair(std::wstring_view key, std::wstring_view value) {
    if (IsAllowedConnectionKey(key)) return true;
    const ValueRule* rule = ValueRuleOf(key);
    return rule != nullptr && rule->allows(Trimmed(value));
}

bool SameConnectionKey(std::wstring_view a, std::wstring_view b) { return AsciiLower(a) == AsciiLower(b); }

CheckedConnection CheckConnectionText(const std::wstring& text) {
    for (const ConnectionPiece& piece : SplitConnectionString(text)) {
        if (piece.fault == BraceFault::None) continue;
        const std::wstring_view key = std::wstring_view(text).substr(piece.keyBegin, piece.keyEnd - piece.keyBegin);
        return {{}, BraceMessage(std::wstring(Trimmed(key)), piece.fault)};
    }
    CheckedConnection checked;
    std::vector<std::wstring> refused, controlled, repeated;
    auto note = [](std::vector<std::wstring>& names, const std::wstring& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const auto& [key, value] : ParseConnectionString(text)) {
        if (!IsAllowedConnectionPair(key, value)) {
            // A key left empty asks for nothing, as setup tools write the keys they do not use.
            if (!value.empty()) note(refused, ValueRuleOf(key) != nullptr ? key + L"=" + value : key);
            continue;
        }
        if (HoldsControl(key) || HoldsControl(value)) {
            note(controlled, key);
            continue;
        }
        const auto earlier = std::find_if(checked.pairs.begin(), checked.pairs.end(), [&key = key](const auto& pair) {
            return SameConnectionKey(pair.first, key);
        });
        if (earlier == checked.pairs.end()) {
            checked.pairs.emplace_back(key, value);
        } else if (earlier->second != value) {
            note(repeated, earlier->first);
        }
    }
    if (!refused.empty()) {
        checked.refusal = RefusedKeysMessage(refused);
    } else if (!controlled.empty()) {
        checked.refusal = L"数据源的连接字符串中" + Quoted(controlled) +
                          L"含有控制字符（如换行、制表符或空字符）：驱动程序读到的会与程序读到的不同。" + kWhatToDo +
                          L"改正后保存。";
    } else if (!repeated.empty()) {
        checked.refusal = L"数据源的连接字符串中" + Quoted(repeated) +
                          L"出现了不止一次，取值却不同：各个驱动程序取用的并不相同。" + kWhatToDo +
                          L"只保留一项后保存。";
    }
    if (!checked.refusal.empty()) checked.pairs.clear();
    return checked;
}

std::wstring WriteForDriver(const ConnectionPairs& pairs, DriverFamily family, std::wstring& refusal) {
    std::wstring text;
    std::vector<std::wstring> unwritable;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) text += L';';
        text += key + L'=';
        if (WritesPlainly(value)) {
            text += value;
        } else if (BracesReadBack(key, value, family)) {
            text += QuoteConnectionValue(value);
        } else {
            unwritable.push_back(key);
        }
    }
    if (unwritable.empty()) return text;
    std::fill(text.begin(), text.end(), L'\0');
    refusal = L"数据源的连接字符串中" + Quoted(unwritable) +
              L"的值含有“;”、花括号或首尾的空格，这个数据源的驱动程序不能原样读取这样的值。" + kWhatToDo +
              L"改正后保存。";
    return {};
}

std::wstring UnregisteredDriverMessage(const std::wstring& driver) {
    return L"数据源的连接字符串中的驱动程序“" + driver +
           L"”没有在 ODBC 驱动程序管理器中登记：只能用 odbcinst.ini 中登记的驱动程序名称，或登记的驱动程序文件。" +
           kWhatToDo + L"选择已安装的驱动程序后保存。";
}

} // namespace db
