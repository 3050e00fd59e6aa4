/*
 * Checks a connection string, writes the text handed to the driver, and opens a session through
 * the ODBC driver manager. It then runs SQL and returns rows as typed values. OpenText collects
 * the string's secrets, checks and rewrites the string with TextForDriver, and connects under a
 * thread-local UTF-8 locale. Only after that does it apply the statement time limit and read-only
 * mode, both of which run SQL through Execute. Each Statement holds a pointer to the Connection
 * that made it. Statement errors go through Check to Connection::Fail, so LastError always holds
 * the latest driver message, with every secret masked.
 */
#include "platform/db/OdbcConnection.h"

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "platform/db/ConnectionKeys.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataLinkFile.h"
#include "platform/db/DriverRegistry.h"

#include <locale.h>
#include <sql.h>
#include <sqlext.h>

#include <clocale>
#include <algorithm>
#include <cstring>
#include <cwctype>

namespace db {

namespace {

// The reinterpret_casts between SQLWCHAR and char16_t buffers in ToSql, SqlText and FromSql depend
// on this size match.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's wide API speaks UTF-16");

std::u16string ToSql(const std::wstring& text) {
    std::u16string units = korvex::WideToUtf16(text);
    return units;
}

// The pointer stays valid only while units lives and is not resized, so callers keep the string
// alive across the ODBC call.
SQLWCHAR* SqlText(std::u16string& units) { return reinterpret_cast<SQLWCHAR*>(units.data()); }

// count is in UTF-16 code units, not bytes; callers clamp it to their buffer before calling.
std::wstring FromSql(const SQLWCHAR* units, std::size_t count) {
    return korvex::Utf16ToWide(reinterpret_cast<const char16_t*>(units), count);
}

// The driver manager converts text for drivers without a wide API (the SQLite driver) to
// the character set of the calling thread's locale, chosen when the connection is made.
// The program's text is Unicode, so the connection is made under a UTF-8 locale of this
// thread alone, whatever the process's locale is.
class Utf8Locale {
public:
    // If the UTF-8 locale cannot be made, the thread's locale is left as it is and the destructor
    // does nothing.
    Utf8Locale() {
        locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (locale_ != static_cast<locale_t>(nullptr)) previous_ = uselocale(locale_);
    }
    ~Utf8Locale() {
        if (locale_ == static_cast<locale_t>(nullptr)) return;
        // The previous locale is restored before freeing, because a locale still in use by the
        // thread must not be freed.
        uselocale(previous_);
        freelocale(locale_);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t locale_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

bool Succeeded(SQLRETURN result) { return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO; }

// Every diagnostic record of the handle, one per line, and the first record's SQLSTATE.
std::wstring Diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, std::wstring& firstState) {
    std::wstring text;
    firstState.clear();
    // Records are numbered from 1, and SQLGetDiagRecW stops succeeding after the last one, which
    // ends the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN result = SQLGetDiagRecW(handleType, handle, record, state, &nativeError, message,
                                                SQLSMALLINT(std::size(message)), &length);
        if (!Succeeded(result)) break;
        // A SQLSTATE is always five characters, so the sixth buffer slot only holds the
        // terminator.
        if (record == 1) firstState = FromSql(state, 5);
        if (!text.empty()) text += L'\n';
        // A message longer than the buffer reports its full length but arrives cut short; a length
        // of 1500 keeps only the 1023 units the buffer holds.
        const std::size_t count = std::min<std::size_t>(length < 0 ? 0 : std::size_t(length), std::size(message) - 1);
        text += FromSql(message, count);
    }
    return text;
}

// Characters are compared one by one after towlower, so "mysql" matches the prefix "MySQL".
bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    }
    return true;
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& what, const std::wstring& with) {
    if (what.empty()) return text;
    // The search resumes after the inserted text, so a replacement that contains what is not
    // replaced again. For a"b with " doubled, the quote at 1 becomes "", and the next search
    // starts at 3.
    for (auto at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// The text checked, the drivers it names registered, and written again by the program in
// the form the driver it reaches reads back; empty with the refusal set otherwise.
std::wstring TextForDriver(const std::wstring& connectionString, std::wstring& refusal) {
    // Any refusal from the key check ends here, before any driver lookup.
    const CheckedConnection checked = CheckConnectionText(connectionString);
    if (!checked.refusal.empty()) {
        refusal = checked.refusal;
        return {};
    }
    std::filesystem::path library;
    bool chosen = false;
    for (const auto& [key, value] : checked.pairs) {
        const bool driver = SameConnectionKey(key, L"driver");
        const bool dataSource = SameConnectionKey(key, L"dsn");
        if (driver && !value.empty()) {
            // A name the driver manager does not find in odbcinst.ini is loaded as a path.
            std::filesystem::path registered = RegisteredDriverLibrary(value);
            if (registered.empty()) {
                registered = korvex::WideToPath(value);
                if (!IsRegisteredDriverLibrary(registered)) {
                    refusal = UnregisteredDriverMessage(value);
                    return {};
                }
            }
            // Every driver key is checked for registration, but only the first DSN or Driver key
            // picks the library. For "DSN=a;Driver=b", b must be registered, while the family
            // comes from a's driver.
            if (!chosen) library = registered;
        }
        if (dataSource && !chosen) library = DataSourceDriverLibrary(value);
        // The driver manager goes by whichever of the two comes first.
        chosen = chosen || driver || dataSource;
    }
    // A text naming neither connects to the data source "DEFAULT".
    if (!chosen) library = DataSourceDriverLibrary(L"DEFAULT");
    // The library's family decides how WriteForDriver spells the pairs, and WriteForDriver may set
    // the refusal itself.
    return WriteForDriver(checked.pairs, FamilyOfLibrary(library), refusal);
}

} // namespace

// Runs the same check as OpenText without connecting, so a caller can show the refusal before
// trying to open.
std::optional<std::wstring> ConnectionRefusal(const std::wstring& connectionString) {
    std::wstring refusal;
    std::wstring text = TextForDriver(connectionString, refusal);
    // The written text may contain a password, so it is overwritten before the string is freed.
    std::fill(text.begin(), text.end(), L'\0');
    if (refusal.empty()) return std::nullopt;
    return refusal;
}

// A bound parameter's storage, which ODBC reads at execute time.
struct Statement::Bound {
    // Integer and double parameters are bound by pointer into this variant. Text is bound by
    // pointer into text, and indicator gives the byte length or SQL_NULL_DATA.
    Parameter value;
    std::u16string text;
    SQLLEN indicator = 0;
};

// A null handle makes an invalid Statement, and every method then returns false at once.
Statement::Statement(Connection& connection, void* handle) : connection_(&connection), handle_(handle) {}

Statement::~Statement() {
    if (handle_ != nullptr) {
        SQLFreeStmt(handle_, SQL_CLOSE);
        SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
}

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), handle_(other.handle_), columns_(std::move(other.columns_)),
      described_(other.described_), failed_(other.failed_), row_(std::move(other.row_)), bound_(std::move(other.bound_)) {
    // Only the moved-to Statement frees the handle; the emptied one's destructor skips it.
    other.handle_ = nullptr;
}

bool Statement::Check(short result) {
    // SQL_NO_DATA counts as success, for example an execute that affects no rows.
    if (Succeeded(result) || result == SQL_NO_DATA) return true;
    failed_ = true;
    // Fail always returns false. It leaves failed_ set, so later Fetch calls stop at once.
    return connection_->Fail(SQL_HANDLE_STMT, handle_);
}

bool Statement::Bind(int index, Parameter value) {
    if (handle_ == nullptr || index < 1) return false;
    // Each Bound lives on the heap so the addresses given to the driver survive growth of bound_.
    // A rebound index keeps the earlier Bound alive too.
    auto bound = std::make_unique<Bound>();
    bound->value = std::move(value);
    SQLRETURN result = SQL_ERROR;
    if (std::holds_alternative<std::monostate>(bound->value)) {
        // With SQL_NULL_DATA in the indicator, the driver sends NULL and reads no buffer.
        bound->indicator = SQL_NULL_DATA;
        result = SQLBindParameter(handle_, SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0,
                                  nullptr, 0, &bound->indicator);
    } else if (auto* integer = std::get_if<std::int64_t>(&bound->value)) {
        result = SQLBindParameter(handle_, SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  integer, 0, nullptr);
    } else if (auto* real = std::get_if<double>(&bound->value)) {
        result = SQLBindParameter(handle_, SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, real,
                                  0, nullptr);
    } else if (auto* typed = std::get_if<TypedText>(&bound->value)) {
        bound->text = ToSql(typed->text);
        // The indicator is in bytes, so four UTF-16 units give 8.
        bound->indicator = SQLLEN(bound->text.size() * sizeof(SQLWCHAR));
        // Fraction digits of a time or timestamp text are its decimal digits.
        const size_t point = typed->text.find(L'.');
        // For "12:30:45.125", the point is at 8 and the size is 12, which gives 3 decimal digits.
        // Any more than 9 are capped at 9.
        const SQLSMALLINT digits =
            point == std::wstring::npos ? 0 : SQLSMALLINT(std::min<size_t>(9, typed->text.size() - point - 1));
        // The column size is in characters and at least 1, so an empty text still binds.
        result = SQLBindParameter(handle_, SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_WCHAR, typed->sqlType,
                                  std::max<SQLULEN>(1, bound->text.size()), digits, bound->text.data(),
                                  bound->indicator, &bound->indicator);
    } else {
        bound->text = ToSql(std::get<std::wstring>(bound->value));
        bound->indicator = SQLLEN(bound->text.size() * sizeof(SQLWCHAR));
        result = SQLBindParameter(handle_, SQLUSMALLINT(index), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                  std::max<SQLULEN>(1, bound->text.size()), 0, bound->text.data(), bound->indicator,
                                  &bound->indicator);
    }
    // The Bound is kept even when binding failed, because the driver may already hold its
    // pointers.
    bound_.push_back(std::move(bound));
    return Check(result);
}

bool Statement::Execute() {
    if (handle_ == nullptr) return false;
    // An old row is dropped so Row() never shows data from before this run.
    row_.clear();
    return Check(SQLExecute(handle_));
}

bool Statement::SetMaxRows(std::uint64_t rows) {
    if (handle_ == nullptr) return false;
    // ODBC passes integer attributes in the pointer argument itself, so the count is cast rather
    // than pointed to.
    return Check(SQLSetStmtAttr(handle_, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(SQLULEN(rows)), 0));
}

bool Statement::Describe(std::vector<Column>& columns) {
    if (handle_ == nullptr) return false;
    // Columns are described once per statement and cached. Fetch calls Describe for every row, and
    // it then only copies columns_.
    if (!described_) {
        SQLSMALLINT count = 0;
        if (!Check(SQLNumResultCols(handle_, &count))) return false;
        columns_.clear();
        for (SQLUSMALLINT i = 1; i <= count; ++i) {
            SQLWCHAR name[512] = {};
            SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
            SQLULEN size = 0;
            if (!Check(SQLDescribeColW(handle_, i, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                                       &decimals, &nullable)))
                return false;
            SQLLEN isUnsigned = SQL_FALSE;
            // The result is not checked. If the call fails, isUnsigned stays SQL_FALSE and the
            // column is read as signed.
            SQLColAttributeW(handle_, i, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
            Column column;
            // The driver manager reports the length of a narrow driver's name in bytes, so
            // a name that is not ASCII ends at its terminator instead.
            std::size_t length =
                std::min<std::size_t>(std::size_t(std::max<SQLSMALLINT>(nameLength, 0)), std::size(name) - 1);
            // The buffer starts zeroed, so the first zero unit ends the name. For example, five
            // non-ASCII characters reported as 7 bytes give 5.
            length = std::size_t(std::find(name, name + length, SQLWCHAR(0)) - name);
            column.name = FromSql(name, length);
            column.sqlType = type;
            // Only whole numbers carry a sign that matters for their type.
            column.isUnsigned = isUnsigned == SQL_TRUE && (type == SQL_TINYINT || type == SQL_SMALLINT ||
                                                           type == SQL_INTEGER || type == SQL_BIGINT);
            column.size = size;
            column.decimals = decimals;
            columns_.push_back(std::move(column));
        }
        described_ = true;
    }
    columns = columns_;
    return true;
}

bool Statement::Fetch() {
    row_.clear();
    // After any error on this statement, failed_ blocks further fetches, so callers see false and
    // then check Failed().
    if (handle_ == nullptr || failed_) return false;
    std::vector<Column> columns;
    // Describe must run before SQLFetch so that columns_ is filled and sized for the row.
    if (!Describe(columns)) return false;
    const SQLRETURN result = SQLFetch(handle_);
    if (result == SQL_NO_DATA) return false;
    if (!Check(result)) return false;
    row_.resize(columns_.size());
    // Cells are read in ascending column order, which SQLGetData requires unless the driver allows
    // any order.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // One unreadable cell discards the whole row, so a true Fetch always has every column.
        if (!ReadCell(i, row_[i])) {
            row_.clear();
            return false;
        }
    }
    return true;
}

bool Statement::ReadCell(std::size_t index, Value& value) {
    const Column& column = columns_[index];
    const auto number = SQLUSMALLINT(index + 1);
    SQLLEN indicator = 0;
    auto fixed = [&](SQLSMALLINT cType, void* target, SQLLEN size) {
        return Check(SQLGetData(handle_, number, cType, target, size, &indicator));
    };
    switch (column.sqlType) {
    case SQL_BIT: {
        unsigned char bit = 0;
        if (!fixed(SQL_C_BIT, &bit, sizeof bit)) return false;
        value = bit != 0;
        break;
    }
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        // Every whole-number width is read as 64 bits. Unsigned columns use the unsigned C type,
        // so values above the signed 64-bit maximum survive.
        if (column.isUnsigned) {
            std::uint64_t n = 0;
            if (!fixed(SQL_C_UBIGINT, &n, sizeof n)) return false;
            value = n;
        } else {
            std::int64_t n = 0;
            if (!fixed(SQL_C_SBIGINT, &n, sizeof n)) return false;
            value = n;
        }
        break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        double d = 0;
        if (!fixed(SQL_C_DOUBLE, &d, sizeof d)) return false;
        value = d;
        break;
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        SQL_DATE_STRUCT d{};
        if (!fixed(SQL_C_TYPE_DATE, &d, sizeof d)) return false;
        value = Date{d.year, d.month, d.day};
        break;
    }
    case SQL_TYPE_TIME:
    case SQL_TIME: {
        SQL_TIME_STRUCT t{};
        if (!fixed(SQL_C_TYPE_TIME, &t, sizeof t)) return false;
        value = Time{t.hour, t.minute, t.second};
        break;
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT t{};
        if (!fixed(SQL_C_TYPE_TIMESTAMP, &t, sizeof t)) return false;
        value = Timestamp{{t.year, t.month, t.day}, {t.hour, t.minute, t.second}};
        break;
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        Binary binary;
        std::uint8_t chunk[4096];
        // SQL_SUCCESS_WITH_INFO means more data remains. For a 10000-byte value the pieces are
        // 4096, 4096 and then 1808 bytes, and the last call returns SQL_SUCCESS.
        for (;;) {
            const SQLRETURN result = SQLGetData(handle_, number, SQL_C_BINARY, chunk, sizeof chunk, &indicator);
            if (result == SQL_NO_DATA) break;
            if (!Check(result)) return false;
            // A NULL cell leaves binary empty. The check at the end then turns the value into
            // monostate.
            if (indicator == SQL_NULL_DATA) break;
            // The indicator gives the bytes still left, or SQL_NO_TOTAL when unknown. Any value
            // above the chunk size means a full chunk arrived.
            const std::size_t got = indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof chunk)
                                        ? sizeof chunk
                                        : std::size_t(indicator);
            binary.bytes.insert(binary.bytes.end(), chunk, chunk + got);
            if (result == SQL_SUCCESS) break;
        }
        value = std::move(binary);
        break;
    }
    default: {
        // Text, exact numbers and everything else come as the driver's text, read in
        // pieces until the driver has no more.
        std::u16string units;
        SQLWCHAR chunk[1024];
        for (;;) {
            // The length argument is in bytes (2048), and the driver always leaves room for a
            // terminator in each piece.
            const SQLRETURN result = SQLGetData(handle_, number, SQL_C_WCHAR, chunk, sizeof chunk, &indicator);
            if (result == SQL_NO_DATA) break;
            if (!Check(result)) return false;
            if (indicator == SQL_NULL_DATA) break;
            // Each piece holds at most 1023 units. An indicator of 5000 bytes means 2500 units
            // remain, so this piece gave 1023.
            const std::size_t capacity = std::size(chunk) - 1;
            const std::size_t got = indicator == SQL_NO_TOTAL || std::size_t(indicator) / sizeof(SQLWCHAR) > capacity
                                        ? capacity
                                        : std::size_t(indicator) / sizeof(SQLWCHAR);
            units.append(reinterpret_cast<const char16_t*>(chunk), got);
            if (result == SQL_SUCCESS) break;
        }
        // For a NULL cell, breaking here reaches the monostate assignment below.
        if (indicator == SQL_NULL_DATA) break;
        std::wstring text = korvex::Utf16ToWide(units.data(), units.size());
        // DECIMAL and NUMERIC keep their text so that no digits are lost to a binary type.
        if (column.sqlType == SQL_DECIMAL || column.sqlType == SQL_NUMERIC) value = DecimalText{std::move(text)};
        else value = std::move(text);
        // Returns directly because value already holds the text, and the NULL check below does not
        // apply.
        return true;
    }
    }
    if (indicator == SQL_NULL_DATA) value = std::monostate{};
    return true;
}

Connection::Connection() = default;

Connection::~Connection() { Close(); }

bool Connection::FailWith(std::wstring message, std::wstring state) {
    // Every non-empty secret value from the last OpenText is masked, even when a driver echoes the
    // connection string in its message.
    for (const auto& secret : secrets_) message = ReplaceAll(std::move(message), secret, L"******");
    lastError_ = std::move(message);
    lastState_ = std::move(state);
    return false;
}

bool Connection::Fail(short handleType, void* handle) {
    std::wstring state;
    std::wstring text = Diagnostics(handleType, handle, state);
    // A failure with no diagnostic record still leaves a message in LastError.
    if (text.empty()) text = L"ODBC call failed without a message from the driver";
    return FailWith(std::move(text), std::move(state));
}

bool Connection::OpenDataLink(const std::filesystem::path& dataLink, const ConnectOptions& options) {
    // Closing first means a file that cannot be read leaves no earlier session open.
    Close();
    std::string bytes;
    if (!ReadDataLinkFile(dataLink, bytes)) {
        return FailWith(L"Cannot read the data-link file " + korvex::Utf8ToWide(dataLink.string()));
    }
    const std::wstring connectionString = ConnectionStringOfDataLink(bytes);
    // The connection string read from the file goes straight to OpenText, so a "File Name=" inside
    // it is never followed.
    if (connectionString.empty()) return FailWith(L"The data-link file holds no connection string");
    // The file's text is a connection string itself, never the name of another file.
    return OpenText(connectionString, options);
}

bool Connection::Open(const std::wstring& connectionString, const ConnectOptions& options) {
    static const std::wstring fileName = L"File Name=";
    // The rest is a path as it stands, never parsed as more connection-string pairs.
    if (StartsWithNoCase(connectionString, fileName)) {
        return OpenDataLink(korvex::WideToPath(connectionString.substr(fileName.size())), options);
    }
    return OpenText(connectionString, options);
}

bool Connection::OpenText(const std::wstring& connectionString, const ConnectOptions& options) {
    // Earlier errors and secrets are cleared so this open's messages are masked only with this
    // string's secrets.
    Close();
    lastError_.clear();
    lastState_.clear();
    secrets_.clear();
    // Secrets are collected before the check so that even a refusal message has them masked.
    for (const auto& [key, value] : ParseConnectionString(connectionString)) {
        if (IsSecretKey(key) && !value.empty()) secrets_.push_back(value);
    }
    // Drivers read a connection string each their own way and act on some keys while
    // connecting, before the session is read-only: they get only what the program wrote.
    std::wstring refusal;
    std::wstring written = TextForDriver(connectionString, refusal);
    if (!refusal.empty()) return FailWith(refusal);
    // The UTF-8 locale is held until the function returns, which covers SQLDriverConnect.
    const Utf8Locale utf8;
    SQLHANDLE env = SQL_NULL_HANDLE;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        return FailWith(L"Cannot start the ODBC driver manager");
    }
    // The handle is stored at once so Close frees it on every later failure path.
    env_ = env;
    // The ODBC version must be set on the environment before a connection handle can be allocated
    // from it.
    if (!Succeeded(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        Fail(SQL_HANDLE_ENV, env_);
        Close();
        return false;
    }
    SQLHANDLE dbc = SQL_NULL_HANDLE;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc))) {
        Fail(SQL_HANDLE_ENV, env_);
        Close();
        return false;
    }
    dbc_ = dbc;
    // Both attributes are set before connecting, when they take effect, and their results are not
    // checked.
    SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(options.loginTimeout.count())),
                      0);
    if (options.readOnly) {
        SQLSetConnectAttr(dbc_, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_MODE_READ_ONLY)), 0);
    }
    // The driver manager passes a connection string to a driver without a wide API
    // (the SQLite driver) cut down to one byte per character, so it is handed over as the
    // UTF-8 of the thread's locale set above, which the driver manager converts properly
    // for a wide driver.
    std::string text = korvex::WideToUtf8(written);
    // The written text and the output buffer may hold a password, so each copy is overwritten once
    // the driver has it.
    std::fill(written.begin(), written.end(), L'\0');
    SQLCHAR out[4096];
    SQLSMALLINT outLength = 0;
    const SQLRETURN result = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                              SQLSMALLINT(text.size()), out, SQLSMALLINT(sizeof out), &outLength,
                                              SQL_DRIVER_NOPROMPT);
    std::fill(text.begin(), text.end(), '\0');
    std::memset(out, 0, sizeof out);
    if (!Succeeded(result)) {
        Fail(SQL_HANDLE_DBC, dbc_);
        Close();
        return false;
    }
    // connected_ must be true before LimitStatementTime and StartReadOnly, because both run SQL
    // through NewStatement.
    connected_ = true;
    queryTimeout_ = options.queryTimeout;
    LimitStatementTime();
    if (options.readOnly && !StartReadOnly()) {
        // The message is kept across Close so the caller reads why read-only mode could not start.
        const std::wstring error = lastError_;
        Close();
        lastError_ = error;
        return false;
    }
    return true;
}

void Connection::LimitStatementTime() {
    // A limit of 0 means no limit, so no session setting is sent.
    if (queryTimeout_.count() <= 0) return;
    const std::wstring dbms = DbmsName();
    if (!StartsWithNoCase(dbms, L"MariaDB") && !StartsWithNoCase(dbms, L"MySQL")) return;
    // Their driver takes the statement time-out and ignores it; the server's own limit for the
    // session holds instead: MariaDB's in seconds, MySQL's (which has no other) in milliseconds.
    // A server with neither keeps only the driver's.
    const long long seconds = queryTimeout_.count();
    // With a 30-second limit, MariaDB gets max_statement_time = 30. If that fails, MySQL gets
    // max_execution_time = 30000.
    if (Execute(L"SET SESSION max_statement_time = " + std::to_wstring(seconds)).Valid()) return;
    Execute(L"SET SESSION max_execution_time = " + std::to_wstring(seconds * 1000));
}

bool Connection::StartReadOnly() {
    // readOnly_ is set first, so Close rolls back even if a later step here fails.
    readOnly_ = true;
    const std::wstring dbms = DbmsName();
    if (StartsWithNoCase(dbms, L"SQLite")) {
        return Execute(L"PRAGMA query_only = 1").Valid();
    }
    // With autocommit off, writes stay in an open transaction, which Close rolls back.
    if (!Succeeded(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        return Fail(SQL_HANDLE_DBC, dbc_);
    }
    // The setting binds the transactions that follow, so the one it ran in is ended. Read
    // only also holds for tables a rollback would not restore.
    const wchar_t* readOnly = nullptr;
    if (StartsWithNoCase(dbms, L"PostgreSQL")) readOnly = L"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY";
    if (StartsWithNoCase(dbms, L"MariaDB") || StartsWithNoCase(dbms, L"MySQL"))
        readOnly = L"SET SESSION TRANSACTION READ ONLY";
    if (readOnly != nullptr) {
        if (!Execute(readOnly).Valid()) return false;
        // The commit ends the transaction the SET ran in, so the read-only setting applies to the
        // next one.
        if (!Succeeded(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT))) return Fail(SQL_HANDLE_DBC, dbc_);
    }
    return true;
}

void Connection::Close() {
    if (dbc_ != nullptr) {
        if (connected_) {
            // The rollback comes before disconnecting, while the transaction is still open.
            if (readOnly_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
            SQLDisconnect(dbc_);
        }
        // The connection handle is freed before the environment it was allocated from.
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        dbc_ = nullptr;
    }
    if (env_ != nullptr) {
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
        env_ = nullptr;
    }
    // A second call frees nothing and only resets the flags.
    connected_ = false;
    readOnly_ = false;
}

Statement Connection::NewStatement() {
    if (!connected_) {
        FailWith(L"The connection is not open");
        // The invalid Statement signals failure; the reason is in LastError.
        return Statement(*this, nullptr);
    }
    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &handle))) {
        Fail(SQL_HANDLE_DBC, dbc_);
        return Statement(*this, nullptr);
    }
    // Every statement gets the session's time limit; 0 leaves statements without one.
    SQLSetStmtAttr(handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(queryTimeout_.count())), 0);
    return Statement(*this, handle);
}

Statement Connection::Execute(const std::wstring& sql) {
    Statement statement = NewStatement();
    if (!statement.Valid()) return statement;
    std::u16string text = ToSql(sql);
    // The length is in UTF-16 units. On failure, the failed statement's destructor frees its
    // handle and an invalid one is returned.
    if (!statement.Check(SQLExecDirectW(statement.handle_, SqlText(text), SQLINTEGER(text.size())))) {
        return Statement(*this, nullptr);
    }
    return statement;
}

Statement Connection::Prepare(const std::wstring& sql) {
    Statement statement = NewStatement();
    if (!statement.Valid()) return statement;
    std::u16string text = ToSql(sql);
    if (!statement.Check(SQLPrepareW(statement.handle_, SqlText(text), SQLINTEGER(text.size())))) {
        return Statement(*this, nullptr);
    }
    return statement;
}

bool Connection::Tables(std::vector<std::wstring>& names, bool withViews) {
    names.clear();
    Statement statement = NewStatement();
    if (!statement.Valid()) return false;
    std::u16string types = ToSql(withViews ? L"TABLE,VIEW" : L"TABLE");
    // Passing only the types filter lists objects in every catalog and schema of those types.
    if (!statement.Check(SQLTablesW(statement.handle_, nullptr, 0, nullptr, 0, nullptr, 0, SqlText(types),
                                    SQLSMALLINT(types.size()))))
        return false;
    while (statement.Fetch()) {
        // Column 2 (counting from 0) of the SQLTables result is TABLE_NAME, and rows whose name is
        // not text are skipped.
        if (const auto* name = std::get_if<std::wstring>(&statement[2])) names.push_back(*name);
    }
    return !statement.Failed();
}

bool Connection::TableEntries(std::vector<TableEntry>& entries) {
    entries.clear();
    Statement statement = NewStatement();
    if (!statement.Valid()) return false;
    if (!statement.Check(SQLTablesW(statement.handle_, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) return false;
    auto text = [&](std::size_t column) {
        const auto* value = std::get_if<std::wstring>(&statement[column]);
        return value != nullptr ? *value : std::wstring();
    };
    while (statement.Fetch()) entries.push_back({text(1), text(2), text(3)});
    return !statement.Failed();
}

std::wstring Connection::QuoteIdentifier(const std::wstring& name) {
    // Asked through the narrow call, as DbmsName is; the quote is ASCII.
    SQLCHAR quote[8] = {};
    SQLSMALLINT length = 0;
    std::wstring mark = L"\"";
    // Without a connection, or when the query fails, the double quote is used.
    if (connected_ && Succeeded(SQLGetInfo(dbc_, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length))) {
        const std::size_t count = std::min<std::size_t>(std::size_t(std::max<SQLSMALLINT>(length, 0)), sizeof quote - 1);
        // Each byte becomes one wide character, which holds because the quote is ASCII.
        mark.assign(quote, quote + count);
    }
    // A blank quote means the driver has none.
    if (mark.empty() || mark == L" ") return name;
    // With a backtick quote, a`b becomes `a``b`.
    return mark + ReplaceAll(name, mark, mark + mark) + mark;
}

std::wstring Connection::DbmsName() {
    // Asked through the narrow call: the PostgreSQL driver reports character columns as
    // wide types for the rest of the session once a wide SQLGetInfo has come first, and
    // the column types must not depend on the order of calls. Product names are ASCII.
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    // An empty name matches none of the product prefixes the callers test for.
    if (!connected_ || !Succeeded(SQLGetInfo(dbc_, SQL_DBMS_NAME, name, sizeof name, &length))) return {};
    const std::size_t count = std::min<std::size_t>(std::size_t(std::max<SQLSMALLINT>(length, 0)), sizeof name - 1);
    return std::wstring(name, name + count);
}

std::vector<std::wstring> InstalledDrivers() {
    std::vector<std::wstring> drivers;
    // A separate environment lists drivers without any open connection.
    SQLHANDLE env = SQL_NULL_HANDLE;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return drivers;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR name[512] = {};
        SQLWCHAR attributes[2048] = {};
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        // The first call fetches from the start and later ones move on, until the driver manager
        // stops succeeding after the last driver. The attribute text is not used.
        if (!Succeeded(SQLDriversW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLength, attributes,
                                   SQLSMALLINT(std::size(attributes)), &attributesLength)))
            break;
        drivers.push_back(
            FromSql(name, std::min<std::size_t>(std::size_t(std::max<SQLSMALLINT>(nameLength, 0)), std::size(name) - 1)));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return drivers;
}

} // namespace db
