#pragma once
// One print-log database per label identity: the file "<identity>.db" in the logs folder
// with the table b_LogDetail (FID, FTime, FTimeStr, FData). Each operation opens the file,
// makes sure the table exists, works and closes it again, so a log deleted in between is
// made anew and several processes can write one log at once.

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "designer/printing/log/PrintLogArray.h"
#include "platform/sqlite/SqliteDatabase.h"

class SQLiteHelper;

// The log path of a label identity inside the logs folder, creating the folder when it is
// missing. False when the identity is not a GUID text (no path is built from it) or the
// logs folder is not a usable folder.
bool BuildLogDatabasePath(const wchar_t* identity, std::wstring& path);

// The registered database object of a path, or a new one whose table is in place. Null
// for no path or when the database cannot be opened or given its table; error then says
// why. The registry owns the object.
SQLiteHelper* GetLogDatabase(const wchar_t* path, std::wstring* error = nullptr);

// Deletes a log database with its side files, waiting for an operation of this process on
// it to end. False when the file is missing, is not a database, or stays.
bool DeleteLogDatabase(const std::wstring& path);

// A connection of its own to one log, kept open between writes for a print run that logs
// its pages as it goes: a write costs one transaction, not an open and a checkpoint. The
// file at the path is checked before each write; a log deleted or replaced meanwhile is
// opened anew, so the rows go where the log's readers look.
class LogWriteSession {
public:
    explicit LogWriteSession(std::wstring path);
    LogWriteSession(const LogWriteSession&) = delete;
    LogWriteSession& operator=(const LogWriteSession&) = delete;

    // Appends one row per text (empty texts are skipped), all with the current time, in one
    // transaction committed before this returns: the rows survive the program being killed
    // (not necessarily a power cut). False, with the error kept, when nothing was written;
    // the next write opens the file again.
    bool Insert(std::span<const std::string> texts);
    const std::wstring& Path() const { return path_; }
    const std::wstring& LastError() const { return lastError_; }

private:
    bool Open();
    bool StillTheOpenFile() const;
    void KeepError();

    std::wstring path_;
    storage::SqliteDatabase database_;
    std::wstring lastError_;
    std::uint64_t device_ = 0, inode_ = 0; // the file the connection opened
};

class SQLiteHelper {
public:
    explicit SQLiteHelper(std::wstring path);
    SQLiteHelper(const SQLiteHelper&) = delete;
    SQLiteHelper& operator=(const SQLiteHelper&) = delete;

    // Appends one row: the current time, its UTC text and length bytes of UTF-8 data.
    // False, with the error kept, when nothing was written (no data included).
    bool InsertLogEntry(const char* data, int length);
    // Appends one row per text (empty texts are skipped), all with the current time, in
    // one transaction: all are written or none. Each commit reaches the file before this
    // returns, so entries survive the program being killed (not necessarily a power cut).
    // False, with the error kept, when nothing was written.
    bool InsertLogEntries(std::span<const std::string> texts);

    // Replaces entries with the rows from local midnight of start's calendar day up to,
    // not including, local midnight after end's day. False, with entries unchanged, when
    // the database cannot be read.
    bool QueryLogEntries(std::time_t start, std::time_t end, korvex::PrintLogArray& entries);

    const std::wstring& Path() const { return path_; }
    std::wstring LastError() const;
    int LastResult() const;

    // Every database object of the process by file path (compared exactly). Objects stay
    // registered until the program ends.
    class SQLiteHelperManager {
    public:
        static SQLiteHelperManager& Instance();
        SQLiteHelper* Find(const std::wstring& path);
        // The object already registered under its path wins over the one offered.
        SQLiteHelper* Register(std::unique_ptr<SQLiteHelper> helper);

    private:
        std::mutex lock_;
        std::map<std::wstring, std::unique_ptr<SQLiteHelper>> helpers_;
    };

private:
    friend SQLiteHelper* GetLogDatabase(const wchar_t* path, std::wstring* error);
    friend bool DeleteLogDatabase(const std::wstring& path);

    // Opens the file and creates the table when it is missing.
    bool OpenDatabase();
    bool HasLogTable();
    bool ExecuteSql(storage::SqlText sql);
    bool PrepareLogTable();
    bool DeleteDatabaseFile();
    void KeepError();

    mutable std::mutex lock_;
    std::wstring lastError_;
    int lastResult_ = 0;
    std::wstring path_;
    storage::SqliteDatabase database_;
};

namespace korvex {

// The UTF-8 time text of the log: UTC, "%d-%02d-%02d %02d:%02d:%02d".
std::string FormatLogTimeText(std::int64_t secondsSince1970);

// The first second of start's local calendar day and the first second after end's, with
// the daylight-saving rule of each midnight applied; a day may last 23 or 25 hours.
struct LogDayRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};
LogDayRange LocalDayRange(std::time_t start, std::time_t end);

} // namespace korvex
