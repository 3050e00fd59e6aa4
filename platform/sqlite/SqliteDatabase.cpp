/*
 * Wraps one SQLite connection and its prepared statements, keeping the last result code and
 * message in SqliteDatabase for callers to read. Open refuses symbolic links, turns on extended
 * result codes and a busy time-out, then switches to the write-ahead journal, retrying while the
 * file is locked. A SqliteStatement points back at its database, so its failures land in the same
 * lastResult_ and lastError_, and it must not outlive that database. Two free functions test a
 * file's header and delete a database with its side files.
 */
#include "platform/sqlite/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace storage {

SqliteStatement::~SqliteStatement() {
    if (statement_ != nullptr) sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(std::exchange(other.statement_, nullptr)) {}

bool SqliteStatement::Check(int result) { return database_->Check(result); }

bool SqliteStatement::Bind(int index, std::int64_t value) {
    if (statement_ == nullptr) return false;
    return Check(sqlite3_bind_int64(statement_, index, value));
}

bool SqliteStatement::Bind(int index, std::string_view utf8) {
    if (statement_ == nullptr) return false;
    // An empty view may carry no pointer; SQLite reads a null text as NULL, not as "".
    const char* text = utf8.data() != nullptr ? utf8.data() : "";
    return Check(sqlite3_bind_text64(statement_, index, text, utf8.size(), SQLITE_STATIC, SQLITE_UTF8));
}

SqliteStatement::Step SqliteStatement::Next() {
    if (statement_ == nullptr) return Step::Error;
    const int result = sqlite3_step(statement_);
    // Every step result is stored, Row and Done included, so after a good step LastResult reports
    // SQLITE_ROW or SQLITE_DONE; only an error also sets the message.
    database_->lastResult_ = result;
    if (result == SQLITE_ROW) return Step::Row;
    if (result == SQLITE_DONE) return Step::Done;
    database_->Check(result);
    return Step::Error;
}

bool SqliteStatement::Reset() {
    if (statement_ == nullptr) return false;
    // Bindings are cleared before the reset, so a parameter that is not bound again runs as NULL
    // next time.
    sqlite3_clear_bindings(statement_);
    return Check(sqlite3_reset(statement_));
}

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Taken after sqlite3_column_text, so the count is that of the UTF-8 form just produced; a
    // NULL column yields an empty string.
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text != nullptr ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

SqliteDatabase::~SqliteDatabase() { Close(); }

bool SqliteDatabase::Check(int result) {
    lastResult_ = result;
    if (result == SQLITE_OK) return true;
    lastError_ = handle_ != nullptr ? sqlite3_errmsg(handle_) : sqlite3_errstr(result);
    return false;
}

bool SqliteDatabase::Fail(int result, std::string message) {
    lastResult_ = result;
    lastError_ = std::move(message);
    return false;
}

namespace {

bool IsLockedResult(int result) {
    // Extended codes are on after Open, so the low byte gives the primary code:
    // SQLITE_BUSY_RECOVERY, 261, masks to 5, SQLITE_BUSY.
    const int primary = result & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace

bool SqliteDatabase::Open(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout) {
    // Closing first lets one object be opened again without keeping its earlier handle open.
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (result != SQLITE_OK) {
        Fail(result, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        // sqlite3_open_v2 can return a handle even when it fails, and its message was read just
        // before this.
        sqlite3_close_v2(handle);
        return false;
    }
    handle_ = handle;
    sqlite3_extended_result_codes(handle_, 1);
    // sqlite3_busy_timeout takes an int, so longer waits are clamped to 2,147,483,647 ms.
    const auto timeout = busyTimeout.count() > 0x7fffffff ? 0x7fffffff : static_cast<int>(busyTimeout.count());
    if (!Check(sqlite3_busy_timeout(handle_, timeout))) {
        Close();
        return false;
    }
    // The first read of the file happens here: a file that is not a database fails now,
    // before anything is written to it. Turning a new file to the write-ahead journal takes
    // the file for a moment without asking the busy handler, so a second process opening it
    // then is told it is locked: that answer is retried for as long as the busy time-out.
    std::string mode;
    const auto giveUp = std::chrono::steady_clock::now() + busyTimeout;
    bool switched = QueryText("PRAGMA journal_mode=WAL", mode);
    // Only a busy or locked answer is retried, every 5 ms until busyTimeout has passed since the
    // first try; any other failure, such as a file that is not a database, ends the open at once.
    while (!switched && IsLockedResult(lastResult_) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        switched = QueryText("PRAGMA journal_mode=WAL", mode);
    }
    if (!switched) {
        const int failed = lastResult_;
        std::string message = lastError_;
        Close();
        return Fail(failed, std::move(message));
    }
    return true;
}

void SqliteDatabase::Close() {
    if (handle_ == nullptr) return;
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

bool SqliteDatabase::Execute(SqlText sql) {
    if (handle_ == nullptr) return Fail(SQLITE_MISUSE, "database not open");
    char* message = nullptr;
    const int result = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        Fail(result, message != nullptr ? message : sqlite3_errstr(result));
        // Fail has already copied the message into lastError_ before sqlite3_free releases it.
        sqlite3_free(message);
        return false;
    }
    lastResult_ = result;
    return true;
}

bool SqliteDatabase::QueryInt64(SqlText sql, std::int64_t& value) {
    SqliteStatement statement = Prepare(sql);
    // False both when no row comes and when the query fails; LastResult tells them apart, giving
    // SQLITE_DONE for no row.
    if (statement.Next() != SqliteStatement::Step::Row) return false;
    value = statement.ColumnInt64(0);
    return true;
}

bool SqliteDatabase::QueryText(SqlText sql, std::string& value) {
    SqliteStatement statement = Prepare(sql);
    if (statement.Next() != SqliteStatement::Step::Row) return false;
    value = statement.ColumnText(0);
    return true;
}

SqliteStatement SqliteDatabase::Prepare(SqlText sql) {
    sqlite3_stmt* statement = nullptr;
    if (handle_ == nullptr) {
        Fail(SQLITE_MISUSE, "database not open");
        return SqliteStatement(*this, nullptr);
    }
    if (!Check(sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr))) {
        // The returned statement then has a null handle, so Bind and Reset return false and Next
        // gives Error.
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return SqliteStatement(*this, statement);
}

bool LooksLikeSqliteDatabase(const std::filesystem::path& path) {
    // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps the open from waiting on a named
    // pipe; only a regular file is then read.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    static constexpr char kHeader[] = "SQLite format 3"; // 16 bytes with its NUL
    struct stat info {};
    bool looks = false;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char head[sizeof kHeader] = {};
        const ssize_t got = read(fd, head, sizeof head);
        // An empty file counts; otherwise all 16 bytes must be read and match, so a 6-byte file
        // fails.
        looks = info.st_size == 0 ||
                (got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0);
    }
    close(fd);
    return looks;
}

bool DeleteSqliteDatabase(const std::filesystem::path& path) {
    std::error_code error;
    // A missing file makes remove return false, and then no side file is touched.
    if (!std::filesystem::remove(path, error) || error) return false;
    // The side files only matter once the database itself is gone.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = path;
        side += suffix;
        std::filesystem::remove(side, error);
    }
    return true;
}

} // namespace storage
