#pragma once
// What the preview and the log dialog do with a label's print log, without a window: write
// a printed sheet, list the entries of some days, clear the log. Each step refuses a
// label identity that is not a GUID text before a path is built from it.

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/printing/log/PrintLogArray.h"

class LogWriteSession;

namespace korvex {

namespace printlog_message {
inline constexpr const wchar_t* kNoIdentity = L"获取标签编号失败！";
inline constexpr const wchar_t* kStartAfterEnd = L"开始日期不能大于截止日期！";
inline constexpr const wchar_t* kFailed = L"操作失败！";
} // namespace printlog_message

// Appends the printed text of one sheet to the log of the label. False when nothing was
// written, with the reason in error (for the preview's status line).
bool WriteLogEntry(const std::wstring& identity, std::string_view printedText, std::wstring& error);
// Appends the printed texts of several sheets in one step: all are written or none.
bool WriteLogEntries(const std::wstring& identity, const std::vector<std::string>& printedTexts, std::wstring& error);

// The log of one label as a print run writes it while it prints: the connection stays open
// between writes, each write is one transaction committed before it returns. Used by one
// thread at a time; the connection closes with the object.
class PrintLogWriter {
public:
    explicit PrintLogWriter(std::wstring identity);
    ~PrintLogWriter();
    PrintLogWriter(const PrintLogWriter&) = delete;
    PrintLogWriter& operator=(const PrintLogWriter&) = delete;

    // Appends the printed texts of several sheets: all are written or none. False when
    // nothing was written, with the reason in error.
    bool Write(const std::vector<std::string>& printedTexts, std::wstring& error);

private:
    std::wstring identity_;
    std::unique_ptr<LogWriteSession> session_;
};

// The entries of the days from start's local calendar day to end's, in insertion order.
// Empty on success, else the message to show; entries then keep what they held.
std::wstring QueryLabelLog(const std::wstring& identity, std::time_t start, std::time_t end, PrintLogArray& entries);

// Deletes the label's log. Empty on success, else the message to show; a file that is not
// a database is left as it is.
std::wstring ClearLabelLog(const std::wstring& identity);

} // namespace korvex
