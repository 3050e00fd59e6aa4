/*
 * Stores print-log rows in the SQLite table b_LogDetail. SQLiteHelper does each operation under
 * its mutex: it opens the file, checks or creates the table, works, then closes, and it keeps the
 * database's last result and error. The registry holds one helper per exact path until the process
 * ends. LogWriteSession instead keeps its connection open between writes and reopens when the
 * device and inode at the path change. Both writers add rows through InsertRows inside a BEGIN
 * IMMEDIATE transaction. Queries cover whole local days through LocalDayRange.
 */
#include "designer/printing/log/SQLiteHelper.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/FileUtil.h"
#include "base/Guid.h"
#include "base/TextConvert.h"
#include "core/model/settings/ProgramPaths.h"

namespace fs = std::filesystem;

namespace {

// Print mode and the designer may write one log at the same moment; the later writer
// waits this long for the earlier one.
constexpr std::chrono::milliseconds kBusyTimeout{5000};

// Asking sqlite_master avoids an error from querying a missing table. A count above 0 means the
// table exists.
constexpr storage::SqlText kTableCheck =
    "SELECT count(type) FROM sqlite_master WHERE type = 'table' and name = 'b_LogDetail'";
// IF NOT EXISTS: another process may create the table between our check and this.
constexpr storage::SqlText kCreateTable =
    "CREATE TABLE IF NOT EXISTS b_LogDetail (FID INTEGER PRIMARY KEY AUTOINCREMENT, FTime INTEGER, FTimeStr TEXT, "
    "FData TEXT)";
// FID is not bound, so AUTOINCREMENT numbers each row.
constexpr storage::SqlText kInsert = "insert into b_LogDetail (FTime,FTimeStr,FData) values (?,?,?)";
// The log's journal is a write-ahead log (SqliteDatabase::Open): a commit is written to
// the file without waiting for the disk, which a killed program does not undo.
constexpr storage::SqlText kWriteWithoutSync = "PRAGMA synchronous=NORMAL";
// IMMEDIATE takes the write lock when the transaction begins, so a concurrent writer waits out
// kBusyTimeout at BEGIN.
constexpr storage::SqlText kBegin = "BEGIN IMMEDIATE";
constexpr storage::SqlText kCommit = "COMMIT";
constexpr storage::SqlText kRollback = "ROLLBACK";
// Half-open range on FTime, bound with the midnights from LocalDayRange.
constexpr storage::SqlText kQuery = "select FTime,FTimeStr,FData from b_LogDetail where FTime>=? and FTime<?";

// Inserts one row per non-empty text, all with the current time, inside the transaction
// the caller began.
bool InsertRows(storage::SqliteDatabase& database, std::span<const std::string> texts) {
    // One statement is reset for each text. A failure at any text returns false with the earlier
    // rows still uncommitted, and the caller rolls them back.
    storage::SqliteStatement insert = database.Prepare(kInsert);
    // Every row of one call gets the same second and the same time text.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const std::string timeText = korvex::FormatLogTimeText(now);
    for (const std::string& text : texts) {
        // Empty texts are skipped, not failed. Callers reject an all-empty span first, so at least
        // one row is written.
        if (text.empty()) continue;
        // Only Done counts as a finished insert. Row or an error step returns false.
        if (!(insert.Reset() && insert.Bind(1, now) && insert.Bind(2, std::string_view(timeText)) &&
              insert.Bind(3, std::string_view(text)) && insert.Next() == storage::SqliteStatement::Step::Done))
            return false;
    }
    return true;
}

bool AllEmpty(std::span<const std::string> texts) {
    // Also true for an empty span, so a call with no texts is rejected as having no data.
    return std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
}

// Local midnight of the calendar day dayOffset days after the day of tm.
std::int64_t LocalMidnight(std::tm day, int dayOffset) {
    // mktime normalizes an out-of-range day: tm_mday 31 plus 1 in a 31-day month becomes the 1st
    // of the next month.
    day.tm_mday += dayOffset;
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1; // let the zone's rules say whether summer time applies at that midnight
    return static_cast<std::int64_t>(std::mktime(&day));
}

} // namespace

namespace korvex {

// gmtime_r gives UTC fields, so 0 becomes "1970-01-01 00:00:00". An instant gmtime_r cannot
// convert gives an empty text.
std::string FormatLogTimeText(std::int64_t secondsSince1970) {
    const auto instant = static_cast<std::time_t>(secondsSince1970);
    std::tm utc{};
    if (gmtime_r(&instant, &utc) == nullptr) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// For example, start 10:00 on the 3rd and end 09:00 on the 5th give midnight of the 3rd and
// midnight of the 6th, so the end day is included whole.
LogDayRange LocalDayRange(std::time_t start, std::time_t end) {
    tzset(); // a changed TZ takes effect, as it does for localtime
    std::tm first{};
    std::tm last{};
    localtime_r(&start, &first);
    localtime_r(&end, &last);
    return {LocalMidnight(first, 0), LocalMidnight(last, 1)};
}

} // namespace korvex

SQLiteHelper::SQLiteHelper(std::wstring path) : path_(std::move(path)) {}

std::wstring SQLiteHelper::LastError() const {
    // Locked because another thread's operation may be writing these fields.
    std::lock_guard<std::mutex> guard(lock_);
    return lastError_;
}

int SQLiteHelper::LastResult() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lastResult_;
}

// Every caller in this file already holds lock_.
void SQLiteHelper::KeepError() {
    lastResult_ = database_.LastResult();
    lastError_ = korvex::Utf8ToWide(database_.LastError());
}

bool SQLiteHelper::OpenDatabase() {
    if (!database_.Open(korvex::WideToPath(path_), kBusyTimeout)) {
        KeepError();
        // The path comes first and the database's own message is kept after it.
        lastError_ = L"Open database " + path_ + L" failed. " + lastError_;
        return false;
    }
    // Checked on every open: the file may have been deleted and made anew since.
    if (HasLogTable() || ExecuteSql(kCreateTable)) return true;
    // A failed open leaves no connection behind. The error kept is from the last failing check or
    // create.
    database_.Close();
    return false;
}

bool SQLiteHelper::HasLogTable() {
    std::int64_t tables = 0;
    // A failed query leaves tables at 0, so OpenDatabase tries the create next, and IF NOT EXISTS
    // makes that create do nothing if the table was there.
    if (!database_.QueryInt64(kTableCheck, tables)) KeepError();
    return tables > 0;
}

bool SQLiteHelper::ExecuteSql(storage::SqlText sql) {
    const bool done = database_.Execute(sql);
    if (!done) KeepError();
    return done;
}

bool SQLiteHelper::PrepareLogTable() {
    std::lock_guard<std::mutex> guard(lock_);
    // The open only puts the table in place. The connection closes at once because each operation
    // reopens it.
    const bool ready = OpenDatabase();
    database_.Close();
    return ready;
}

bool SQLiteHelper::InsertLogEntry(const char* data, int length) {
    // Rejects the call before any copy. The lock is taken here only to set the error.
    if (data == nullptr || length <= 0) {
        std::lock_guard<std::mutex> guard(lock_);
        lastError_ = L"No data to log.";
        return false;
    }
    // Exactly length bytes are copied, so data need not end in a null.
    const std::string text(data, static_cast<size_t>(length));
    return InsertLogEntries(std::span<const std::string>(&text, 1));
}

bool SQLiteHelper::InsertLogEntries(std::span<const std::string> texts) {
    std::lock_guard<std::mutex> guard(lock_);
    if (AllEmpty(texts)) {
        lastError_ = L"No data to log.";
        return false;
    }
    if (!OpenDatabase()) return false;
    // synchronous is a per-connection setting, so it is set after each open, before BEGIN.
    bool written = ExecuteSql(kWriteWithoutSync) && ExecuteSql(kBegin);
    if (written) {
        written = InsertRows(database_, texts);
        if (!written) KeepError();
    }
    if (written) {
        written = ExecuteSql(kCommit);
    } else if (database_.IsOpen()) {
        const int result = lastResult_;
        const std::wstring error = lastError_;
        database_.Execute(kRollback);
        lastResult_ = result;
        lastError_ = error;
    }
    // On success, the commit's result code replaces any earlier failure code.
    if (written) lastResult_ = database_.LastResult();
    database_.Close();
    return written;
}

bool SQLiteHelper::QueryLogEntries(std::time_t start, std::time_t end, korvex::PrintLogArray& entries) {
    // Computed before the lock, since it uses only the time zone and not the helper.
    const korvex::LogDayRange range = korvex::LocalDayRange(start, end);
    std::lock_guard<std::mutex> guard(lock_);
    if (!OpenDatabase()) return false;
    // Rows gather in found and are swapped in only when the step loop reached Done, so a failed
    // read leaves entries as they were.
    korvex::PrintLogArray found;
    bool complete = false;
    {
        // The braces end the statement before database_ is closed.
        storage::SqliteStatement query = database_.Prepare(kQuery);
        if (query.Bind(1, range.begin) && query.Bind(2, range.end)) {
            storage::SqliteStatement::Step step;
            while ((step = query.Next()) == storage::SqliteStatement::Step::Row) {
                auto entry = std::make_unique<korvex::PrintLogEntry>();
                entry->time = query.ColumnInt64(0);
                entry->timeText = korvex::Utf8ToWide(query.ColumnText(1));
                entry->data = korvex::Utf8ToWide(query.ColumnText(2));
                found.Add(std::move(entry));
            }
            // The loop ends on Done or on an error, and only Done means every row was read.
            complete = step == storage::SqliteStatement::Step::Done;
        }
        if (!complete) KeepError();
    }
    database_.Close();
    if (complete) entries.Swap(found);
    return complete;
}

bool SQLiteHelper::DeleteDatabaseFile() {
    std::lock_guard<std::mutex> guard(lock_);
    const fs::path file = korvex::WideToPath(path_);
    // Under lock_, the delete waits for this helper's running operation. A file that does not look
    // like an SQLite database is not deleted.
    return storage::LooksLikeSqliteDatabase(file) && storage::DeleteSqliteDatabase(file);
}

SQLiteHelper::SQLiteHelperManager& SQLiteHelper::SQLiteHelperManager::Instance() {
    // Built once, on the first call.
    static SQLiteHelperManager registry;
    return registry;
}

SQLiteHelper* SQLiteHelper::SQLiteHelperManager::Find(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = helpers_.find(path);
    return found != helpers_.end() ? found->second.get() : nullptr;
}

SQLiteHelper* SQLiteHelper::SQLiteHelperManager::Register(std::unique_ptr<SQLiteHelper> helper) {
    std::lock_guard<std::mutex> guard(lock_);
    // operator[] makes an empty slot for a new path. The first helper keeps the slot, and an
    // offered duplicate is destroyed when this returns.
    auto& slot = helpers_[helper->Path()];
    if (!slot) slot = std::move(helper);
    return slot.get();
}

LogWriteSession::LogWriteSession(std::wstring path) : path_(std::move(path)) {}

void LogWriteSession::KeepError() { lastError_ = korvex::Utf8ToWide(database_.LastError()); }

// A stat failure, such as a deleted file, counts as a different file.
bool LogWriteSession::StillTheOpenFile() const {
    struct stat now {};
    return ::stat(korvex::WideToPath(path_).c_str(), &now) == 0 && static_cast<std::uint64_t>(now.st_dev) == device_ &&
           static_cast<std::uint64_t>(now.st_ino) == inode_;
}

bool LogWriteSession::Open() {
    const fs::path file = korvex::WideToPath(path_);
    if (!database_.Open(file, kBusyTimeout)) {
        lastError_ = L"Open database " + path_ + L" failed. " + korvex::Utf8ToWide(database_.LastError());
        return false;
    }
    std::int64_t tables = 0;
    struct stat opened {};
    // Each step runs only if the one before succeeded. The final stat records which file the
    // connection opened.
    const bool ready = database_.QueryInt64(kTableCheck, tables) && (tables > 0 || database_.Execute(kCreateTable)) &&
                       database_.Execute(kWriteWithoutSync) && ::stat(file.c_str(), &opened) == 0;
    if (!ready) {
        KeepError();
        database_.Close();
        return false;
    }
    device_ = static_cast<std::uint64_t>(opened.st_dev);
    inode_ = static_cast<std::uint64_t>(opened.st_ino);
    return true;
}

bool LogWriteSession::Insert(std::span<const std::string> texts) {
    if (AllEmpty(texts)) {
        lastError_ = L"No data to log.";
        return false;
    }
    // A replaced or deleted file's connection is dropped so the next line reopens the path,
    // creating the file and table again.
    if (database_.IsOpen() && !StillTheOpenFile()) database_.Close();
    if (!database_.IsOpen() && !Open()) return false;
    const bool written = database_.Execute(kBegin) && InsertRows(database_, texts) && database_.Execute(kCommit);
    if (!written) {
        KeepError();
        // The connection is closed after a failure, so the next Insert opens the file anew.
        database_.Execute(kRollback);
        database_.Close();
    }
    return written;
}

bool BuildLogDatabasePath(const wchar_t* identity, std::wstring& path) {
    // An identity that is not GUID text builds no path.
    if (identity == nullptr || !korvex::IsGuidText(identity)) return false;
    const fs::path logs = korvex::ProgramPaths::Current().LogsFolder();
    std::error_code error;
    // symlink_status sees a dangling link as existing. It is then refused as not a directory
    // rather than created through.
    if (fs::exists(fs::symlink_status(logs, error))) {
        if (!fs::is_directory(logs, error)) return false;
    } else if (!korvex::CreateDirectoryChain(korvex::PathToWide(logs).c_str())) {
        return false;
    }
    const fs::path file = korvex::ProgramPaths::NameInFolder(logs, identity, L".db");
    // An empty name from NameInFolder fails the call.
    if (file.empty()) return false;
    path = korvex::PathToWide(file);
    return true;
}

SQLiteHelper* GetLogDatabase(const wchar_t* path, std::wstring* error) {
    if (path == nullptr || *path == 0) return nullptr;
    auto& registry = SQLiteHelper::SQLiteHelperManager::Instance();
    // A known path returns its helper without touching the file.
    if (SQLiteHelper* known = registry.Find(path)) return known;
    auto helper = std::make_unique<SQLiteHelper>(path);
    // Checked before registering, so a path that fails is not kept and a later call tries again.
    if (!helper->PrepareLogTable()) {
        if (error != nullptr) *error = helper->LastError();
        return nullptr;
    }
    // If another thread registered this path meanwhile, its helper is returned and this one is
    // dropped.
    return registry.Register(std::move(helper));
}

bool DeleteLogDatabase(const std::wstring& path) {
    // A registered helper deletes under its own lock and waits for its current operation.
    if (SQLiteHelper* known = SQLiteHelper::SQLiteHelperManager::Instance().Find(path))
        return known->DeleteDatabaseFile();
    const fs::path file = korvex::WideToPath(path);
    return storage::LooksLikeSqliteDatabase(file) && storage::DeleteSqliteDatabase(file);
}
