/*
 * Writes, queries and clears a label's print log, which is kept in one SQLite database per label
 * at a path built from the label's GUID text. Each entry point checks the identity first, then
 * builds the path. It then reaches the database through the registered helper, or, for
 * PrintLogWriter, through a session that the writer keeps open. Errors come back as a message:
 * through the error argument for writes, or as the returned text for query and clear, where empty
 * text means success.
 */
#include "designer/printing/log/PrintLog.h"

#include "base/Guid.h"
#include "designer/printing/log/SQLiteHelper.h"

namespace korvex {

namespace {

// Local calendar day as one comparable number.
long LocalDayNumber(std::time_t instant) {
    std::tm day{};
    localtime_r(&instant, &day);
    // Packs year, month and day as decimal digits so that a later day always compares greater: 29
    // March 2026 gives 20260329.
    return (day.tm_year + 1900L) * 10000L + (day.tm_mon + 1L) * 100L + day.tm_mday;
}

// Refuses an identity that is not a GUID text and texts SQLite cannot bind.
bool CheckEntries(const std::wstring& identity, const std::vector<std::string>& printedTexts, std::wstring& error) {
    if (!IsGuidText(identity)) {
        error = printlog_message::kNoIdentity;
        return false;
    }
    for (const std::string& text : printedTexts) {
        // SQLite takes a text's byte length as an int, so longer texts are refused before anything
        // is written.
        if (text.size() > 0x7fffffff) {
            error = printlog_message::kFailed;
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteLogEntry(const std::wstring& identity, std::string_view printedText, std::wstring& error) {
    // Checked here too, before the text is copied into the vector.
    if (printedText.size() > 0x7fffffff) {
        error = printlog_message::kFailed;
        return false;
    }
    return WriteLogEntries(identity, {std::string(printedText)}, error);
}

bool WriteLogEntries(const std::wstring& identity, const std::vector<std::string>& printedTexts, std::wstring& error) {
    if (!CheckEntries(identity, printedTexts, error)) return false;
    std::wstring path;
    if (!BuildLogDatabasePath(identity.c_str(), path)) {
        error = printlog_message::kFailed;
        return false;
    }
    SQLiteHelper* log = GetLogDatabase(path.c_str(), &error);
    if (log == nullptr) return false;
    if (log->InsertLogEntries(printedTexts)) return true;
    error = log->LastError();
    return false;
}

PrintLogWriter::PrintLogWriter(std::wstring identity) : identity_(std::move(identity)) {}

PrintLogWriter::~PrintLogWriter() = default;

bool PrintLogWriter::Write(const std::vector<std::string>& printedTexts, std::wstring& error) {
    if (!CheckEntries(identity_, printedTexts, error)) return false;
    // Built for every write: the logs folder is made anew when it went.
    std::wstring path;
    if (!BuildLogDatabasePath(identity_.c_str(), path)) {
        error = printlog_message::kFailed;
        return false;
    }
    // Opens a new session only when there is none or the path has changed; otherwise the open
    // connection is reused.
    if (!session_ || session_->Path() != path) session_ = std::make_unique<LogWriteSession>(path);
    if (session_->Insert(printedTexts)) return true;
    error = session_->LastError();
    return false;
}

std::wstring QueryLabelLog(const std::wstring& identity, std::time_t start, std::time_t end, PrintLogArray& entries) {
    if (!IsGuidText(identity)) return printlog_message::kNoIdentity;
    // Rereads TZ so the day numbers use the current zone, since localtime_r need not do this
    // itself.
    tzset();
    if (LocalDayNumber(start) > LocalDayNumber(end)) return printlog_message::kStartAfterEnd;
    std::wstring path;
    if (!BuildLogDatabasePath(identity.c_str(), path)) return printlog_message::kFailed;
    SQLiteHelper* log = GetLogDatabase(path.c_str());
    if (log == nullptr || !log->QueryLogEntries(start, end, entries)) return printlog_message::kFailed;
    return {};
}

std::wstring ClearLabelLog(const std::wstring& identity) {
    if (!IsGuidText(identity)) return printlog_message::kNoIdentity;
    std::wstring path;
    if (!BuildLogDatabasePath(identity.c_str(), path) || !DeleteLogDatabase(path)) return printlog_message::kFailed;
    return {};
}

} // namespace korvex
