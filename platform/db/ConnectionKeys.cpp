#include "platform/db/ConnectionKeys.h"

#include <algorithm>
#include <array>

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

const wchar_t kAllowedSummary[] = L"连接数据源时只接受驱动程序、数据源名、服务器、端口、数据库、用户、密码、"
                                  L"SSL/TLS、字符集、超时等设置。";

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

bool IsKey(std::wstring_view key, std::wstring_view name) { return AsciiLower(Trimmed(key)) == name; }

// A braced value as the connection-string grammar reads it: [begin, end) of the text
// between the braces, and its key.
struct BracedValue {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::wstring key;
};

// Where each braced value lies, as the connection-string grammar reads the text.
std::vector<BracedValue> BracedValues(const std::wstring& text) {
    std::vector<BracedValue> values;
    for (const ConnectionPiece& piece : SplitConnectionString(text)) {
        if (!piece.braced) continue;
        values.push_back(
            {piece.valueBegin, piece.valueEnd,
             std::wstring(Trimmed(std::wstring_view(text).substr(piece.keyBegin, piece.keyEnd - piece.keyBegin)))});
    }
    return values;
}

struct Piece {
    std::size_t start = 0; // where the key begins
    std::wstring_view key;
    std::wstring_view value;
};

// Every "key=value" piece a reader splitting at each ';' sees.
std::vector<Piece> PiecesAtEverySemicolon(const std::wstring& text) {
    std::vector<Piece> pieces;
    const std::wstring_view all(text);
    std::size_t start = 0;
    for (;;) {
        const auto end = all.find(L';', start);
        const std::wstring_view piece = all.substr(start, end == std::wstring_view::npos ? all.npos : end - start);
        const auto equals = piece.find(L'=');
        if (equals != std::wstring_view::npos) {
            pieces.push_back({start, Trimmed(piece.substr(0, equals)), Trimmed(piece.substr(equals + 1))});
        }
        if (end == std::wstring_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

} // namespace

bool IsAllowedConnectionKey(std::wstring_view key) {
    return std::binary_search(kAllowedKeys.begin(), kAllowedKeys.end(), AsciiLower(Trimmed(key)));
}

std::optional<RefusedKey> FindRefusedKey(const std::wstring& text) {
    const std::vector<BracedValue> braced = BracedValues(text);
    for (const Piece& piece : PiecesAtEverySemicolon(text)) {
        if (piece.key.empty() || IsAllowedConnectionKey(piece.key)) continue;
        RefusedKey refused{std::wstring(piece.key), {}};
        // The ';' before the piece inside a braced value.
        for (const BracedValue& value : braced) {
            if (piece.start > value.begin && piece.start <= value.end) refused.enclosingKey = value.key;
        }
        return refused;
    }
    return std::nullopt;
}

std::wstring RefusedKeyMessage(const RefusedKey& refused) {
    if (!refused.enclosingKey.empty() && IsSecretKey(refused.enclosingKey)) {
        return L"数据源的连接字符串中“" + refused.enclosingKey +
               L"”的值不能含有“;”后接“=”：有的驱动程序会把其后的文字读作另一项设置。";
    }
    return L"数据源的连接字符串中不能有“" + refused.key + L"”这一项：" + kAllowedSummary;
}

std::vector<std::wstring> DataSourcesRead(const std::wstring& text) {
    std::vector<std::wstring> names;
    auto add = [&](std::wstring_view name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    // Each reading on its own: the driver manager connects to "DEFAULT" when the string as
    // it reads it names neither a data source nor a driver.
    auto readAs = [&](const ConnectionPairs& pairs) {
        bool named = false;
        for (const auto& [key, value] : pairs) {
            const std::wstring_view name = Trimmed(value);
            if (name.empty()) continue;
            if (IsKey(key, L"dsn")) add(name);
            named = named || IsKey(key, L"dsn") || IsKey(key, L"driver");
        }
        if (!named) add(L"DEFAULT");
    };
    readAs(ParseConnectionString(text));
    ConnectionPairs pieces;
    for (const Piece& piece : PiecesAtEverySemicolon(text)) {
        std::wstring_view value = piece.value;
        if (value.size() >= 2 && value.front() == L'{' && value.back() == L'}')
            value = value.substr(1, value.size() - 2);
        pieces.emplace_back(piece.key, value);
    }
    readAs(pieces);
    return names;
}

std::optional<std::wstring> FindRefusedEntryKey(const ConnectionPairs& entry) {
    for (const auto& [key, value] : entry) {
        if (!Trimmed(value).empty() && !IsAllowedConnectionKey(key)) return std::wstring(Trimmed(key));
    }
    return std::nullopt;
}

std::wstring RefusedEntryKeyMessage(const std::wstring& dataSource, const std::wstring& key) {
    return L"数据源“" + dataSource + L"”在 odbc.ini 中的设置里不能有“" + key + L"”这一项：" + kAllowedSummary;
}

} // namespace db
