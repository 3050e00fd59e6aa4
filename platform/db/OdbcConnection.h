#pragma once
// The program's one door to databases: a connection over unixODBC's wide API. Nothing
// above this folder sees an ODBC handle or type; callers get column descriptions, whole
// rows of typed values and the driver's own error text. No call throws; each returns
// whether it worked and keeps the driver's message for the caller to show.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace db {

// A column as the driver describes it. sqlType is the ODBC SQL type code.
struct Column {
    std::wstring name;
    int sqlType = 0;
    bool isUnsigned = false;
    std::uint64_t size = 0;
    int decimals = 0;
};

// A table or view as the driver lists it; schema is empty where the driver reports none.
struct TableEntry {
    std::wstring schema;
    std::wstring name;
    std::wstring type; // "TABLE", "VIEW", "SYSTEM TABLE" ...
};

// One cell of a fetched row.
struct Date {
    int year = 0, month = 0, day = 0;
};
struct Time {
    int hour = 0, minute = 0, second = 0;
};
struct Timestamp {
    Date date;
    Time time;
};
// Exact numbers stay the driver's text, so no scale loses digits.
struct DecimalText {
    std::wstring text;
};
struct Binary {
    std::vector<std::uint8_t> bytes;
};
using Value = std::variant<std::monostate, std::int64_t, std::uint64_t, double, bool, DecimalText, std::wstring,
                           Date, Time, Timestamp, Binary>;

// Text the driver converts to the given ODBC SQL type (SQL_TYPE_DATE, SQL_GUID, SQL_BIT ...),
// so the server compares it as that type rather than as characters.
struct TypedText {
    std::wstring text;
    short sqlType = 0;
    friend bool operator==(const TypedText&, const TypedText&) = default;
};
// A value bound to a "?" of a prepared statement; monostate binds NULL.
using Parameter = std::variant<std::monostate, std::int64_t, double, std::wstring, TypedText>;

class Connection;

// One statement and, after Execute, its result set. Freed by its destructor.
class Statement {
public:
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Valid() const { return handle_ != nullptr; }

    // Parameters count from 1; bound values are copied and kept until the statement ends.
    bool Bind(int index, Parameter value);
    bool Execute();
    // The most rows the driver hands out; 0 for all. Set before Execute.
    bool SetMaxRows(std::uint64_t rows);
    // The result's columns; after a prepare they come without running the statement.
    bool Describe(std::vector<Column>& columns);
    // Moves to the next row and reads it whole. False at the end or on an error
    // (Failed() tells them apart).
    bool Fetch();
    const std::vector<Value>& Row() const { return row_; }
    const Value& operator[](std::size_t index) const { return row_.at(index); }
    bool Failed() const { return failed_; }

private:
    friend class Connection;
    Statement(Connection& connection, void* handle);
    bool Check(short result);
    bool ReadCell(std::size_t column, Value& value);

    Connection* connection_;
    void* handle_;
    std::vector<Column> columns_;
    bool described_ = false;
    bool failed_ = false;
    std::vector<Value> row_;
    struct Bound;
    std::vector<std::unique_ptr<Bound>> bound_;
};

struct ConnectOptions {
    std::chrono::seconds loginTimeout{15};
    // The longest a statement may run before the server or the driver ends it; 0 for no
    // limit.
    std::chrono::seconds queryTimeout{30};
    // Nothing written in the session is kept: the database is opened read-only where the
    // driver allows it and the open transaction is rolled back when the session ends.
    bool readOnly = false;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // An ODBC connection string, or "File Name=" followed by a data-link file's path,
    // whose connection string is then read from the file. The string is checked as
    // ConnectionKeys.h says and its driver must be registered; the driver gets a string the
    // program writes from the checked keys, never the text itself. A data source the string
    // names opens as its odbc.ini entry defines it.
    bool Open(const std::wstring& connectionString, const ConnectOptions& options = {});
    bool OpenDataLink(const std::filesystem::path& dataLink, const ConnectOptions& options = {});
    void Close();
    bool IsOpen() const { return connected_; }

    // A statement run at once, prepared for binding, or nothing on failure (Valid() false).
    Statement Execute(const std::wstring& sql);
    Statement Prepare(const std::wstring& sql);

    // The names of the tables (and views when asked) the connection sees.
    bool Tables(std::vector<std::wstring>& names, bool withViews = false);
    // Every table, view and system object with its schema and type, in the driver's order.
    bool TableEntries(std::vector<TableEntry>& entries);
    // name quoted with the driver's identifier quote, inner quotes doubled.
    std::wstring QuoteIdentifier(const std::wstring& name);
    // The database product's name as the driver reports it.
    std::wstring DbmsName();

    // The driver's text for the last failure, with any password of the connection string
    // replaced by asterisks.
    const std::wstring& LastError() const { return lastError_; }
    // The SQLSTATE of the last failure's first diagnostic record; empty when the failure
    // did not come from the driver.
    const std::wstring& LastState() const { return lastState_; }
    // Records a failure found before anything reached the driver (a text refused by its
    // caller), so that callers read every failure from LastError; returns false.
    bool RecordFailure(std::wstring message) { return FailWith(std::move(message)); }

private:
    friend class Statement;
    bool OpenText(const std::wstring& connectionString, const ConnectOptions& options);
    bool Fail(short handleType, void* handle);
    bool FailWith(std::wstring message, std::wstring state = {});
    void LimitStatementTime();
    bool StartReadOnly();
    Statement NewStatement();

    void* env_ = nullptr;
    void* dbc_ = nullptr;
    bool connected_ = false;
    bool readOnly_ = false;
    std::chrono::seconds queryTimeout_{30};
    std::vector<std::wstring> secrets_;
    std::wstring lastError_;
    std::wstring lastState_;
};

// Why Connection::Open refuses the connection string (a brace, key or value refused by
// ConnectionKeys.h, a driver that is not registered, a value its driver cannot read back),
// as the message to show; nothing when it may be opened.
std::optional<std::wstring> ConnectionRefusal(const std::wstring& connectionString);

// The installed drivers' names as unixODBC lists them.
std::vector<std::wstring> InstalledDrivers();

} // namespace db
