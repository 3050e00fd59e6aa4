#pragma once
// Print data split into sheets as an index: the records stay where they were read (views
// into the one text, PrintRecords), a sheet is a run of rows × columns of them found by
// arithmetic, and a sheet's text for the engine and the print log is written from its
// records when it is printed. Beside them, the print status of each sheet's copies.
//
// The records are never changed after the split: a print run may read sheet texts on
// another thread while the user-interface thread sets statuses.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/print/binding/PrintRecords.h"

namespace korvex {

// The status of one printed copy: 2 printed, -1 failed with the engine's message.
struct PrintStatus {
    int code = 0;
    std::wstring text;
    friend bool operator==(const PrintStatus&, const PrintStatus&) = default;
};

inline constexpr int kPagePrinted = 2;
inline constexpr int kPageFailed = -1;

class SheetIndex {
public:
    SheetIndex() = default;
    // The records grouped for a page of rows × columns labels (each counted as at least
    // 1): one record a sheet when the page holds one label, else rows × columns records a
    // sheet in order, the last sheet perhaps holding fewer.
    SheetIndex(PrintRecords records, int rows, int columns);

    // Sheets.
    size_t size() const;
    bool empty() const { return size() == 0; }
    // Whether a sheet is an array of records (a page of several labels) or one record.
    bool SeveralLabels() const { return severalLabels_; }
    // Records on a sheet.
    size_t RecordCount(size_t sheet) const;
    // The record of a label cell, as the binding finds it (CellRecord, PrintData.h): the
    // sheet's record for cell 0 of a one-label page, record cell of a sheet of several;
    // nothing past them. The text is an object or "null".
    std::optional<std::string_view> CellRecord(size_t sheet, unsigned cell) const;
    // The sheet's data as the engine and the print log take it: the record, or the array
    // of records, in the classic styled layout, UTF-8.
    std::string SheetText(size_t sheet) const;
    // The sheet's records as they stand in the text, one per label cell.
    std::vector<std::string_view> SheetRecords(size_t sheet) const;
    const PrintRecords& records() const { return records_; }

    // The status of a copy of a sheet; nothing when it has none.
    std::optional<PrintStatus> Status(size_t sheet, int copy) const;
    void SetStatus(size_t sheet, int copy, int code, const std::wstring& text);
    // Calls fn(sheet, copy, code) for every status, sheets and copies in ascending order.
    template <class Fn>
    void ForEachStatus(Fn fn) const {
        for (const auto& [key, status] : statuses_) fn(size_t(key >> kCopyBits), int(key & kCopyMask), status.code);
    }

private:
    static constexpr int kCopyBits = 31;
    static constexpr uint64_t kCopyMask = (uint64_t(1) << kCopyBits) - 1;
    // A status in eight bytes: the engine's messages are few and kept once each.
    struct StoredStatus {
        int32_t code = 0;
        uint32_t message = 0;
    };

    PrintRecords records_;
    size_t perSheet_ = 1;
    bool severalLabels_ = false;
    std::map<uint64_t, StoredStatus> statuses_; // by sheet and copy
    std::vector<std::wstring> messages_;
    std::unordered_map<std::wstring, uint32_t> messageIndex_;
};

} // namespace korvex
