#pragma once
// A small wrapper over one SQLite database file: open, run fixed statements, prepared
// statements with bound integers and texts, column reads, close. Statement texts are
// compile-time constants (SqlText), so no statement can be built from outside input;
// values always travel as bound parameters.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace storage {

// An SQL text that exists at compile time. The constructor is consteval, so a text read,
// typed or assembled at run time does not convert to it.
class SqlText {
public:
    consteval SqlText(const char* text) : text_(text) {}
    const char* c_str() const { return text_; }

private:
    const char* text_;
};

class SqliteDatabase;

// One prepared statement; finalized by its destructor.
class SqliteStatement {
public:
    enum class Step { Row, Done, Error };

    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when preparing failed; the database holds the error.
    bool Prepared() const { return statement_ != nullptr; }

    // Parameters count from 1. A bound text is not copied: it must stay valid until the
    // last Next of this statement.
    bool Bind(int index, std::int64_t value);
    bool Bind(int index, std::string_view utf8);

    Step Next();
    // Makes the statement ready to run again with new values (bindings cleared).
    bool Reset();

    // Columns count from 0, valid after Next gave Row.
    std::int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement) : database_(&database), statement_(statement) {}
    bool Check(int result);

    SqliteDatabase* database_;
    sqlite3_stmt* statement_;
};

// One connection. Every call keeps the SQLite result code and, on failure, SQLite's
// message, for the caller to report.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file read-write, creating it when missing, never through a symbolic link.
    // Several processes may write one file at once: the journal is a write-ahead log and a
    // locked database is waited for up to busyTimeout before a call fails. A file that is
    // not a database is refused and left as it is.
    bool Open(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // Runs statements that return no rows.
    bool Execute(SqlText sql);
    // The first column of the first row as an integer; false when no row came.
    bool QueryInt64(SqlText sql, std::int64_t& value);
    // The first column of the first row as text; false when no row came.
    bool QueryText(SqlText sql, std::string& value);

    SqliteStatement Prepare(SqlText sql);

    int LastResult() const { return lastResult_; }
    const std::string& LastError() const { return lastError_; }

private:
    friend class SqliteStatement;
    bool Check(int result);
    bool Fail(int result, std::string message);

    sqlite3* handle_ = nullptr;
    int lastResult_ = 0;
    std::string lastError_;
};

// Whether the file at path may be opened as a database: it starts with SQLite's header,
// or it is empty (SQLite takes an empty file for an empty database).
bool LooksLikeSqliteDatabase(const std::filesystem::path& path);

// Deletes a database file together with its write-ahead log and shared-memory index, so
// that a database made later under the same name starts clean. False when the file
// itself could not be deleted (missing included).
bool DeleteSqliteDatabase(const std::filesystem::path& path);

} // namespace storage
