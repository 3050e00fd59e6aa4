/*
 * Maps each sheet number to a run of the shared print records by arithmetic alone, with no
 * per-sheet storage. A sheet's records are returned as views, as a single record, or written out
 * as styled JSON text. Beside them it keeps one status per sheet and copy, under a single 64-bit
 * key. Message texts are interned, so repeated engine messages are held once.
 */
#include "designer/printing/preview/SheetIndex.h"

#include <algorithm>
#include <utility>

#include "core/model/labelfile/StyledJson.h"

namespace korvex {

SheetIndex::SheetIndex(PrintRecords records, int rows, int columns)
    : records_(std::move(records)), perSheet_(size_t(std::max(rows, 1)) * size_t(std::max(columns, 1))),
      severalLabels_(rows > 1 || columns > 1) {
    // Keeps the rule that a one-label page has exactly one record per sheet.
    if (!severalLabels_) perSheet_ = 1;
}

// Ceiling division: 7 records at 3 per sheet give (7 + 2) / 3 = 3 sheets; no records give 0.
size_t SheetIndex::size() const { return (records_.size() + perSheet_ - 1) / perSheet_; }

size_t SheetIndex::RecordCount(size_t sheet) const {
    const size_t first = sheet * perSheet_;
    if (first >= records_.size()) return 0;
    // The last sheet may be short: with 7 records at 3 per sheet, sheet 2 starts at 6 and holds
    // min(3, 1) = 1.
    return std::min(perSheet_, records_.size() - first);
}

std::optional<std::string_view> SheetIndex::CellRecord(size_t sheet, unsigned cell) const {
    if (!severalLabels_ && cell != 0) return std::nullopt;
    if (cell >= RecordCount(sheet)) return std::nullopt;
    return records_[sheet * perSheet_ + cell];
}

std::string SheetIndex::SheetText(size_t sheet) const {
    const size_t count = RecordCount(sheet);
    // A one-label sheet is written as its record alone, not as an array; a sheet past the end
    // gives an empty string.
    if (!severalLabels_) return count ? labelfile::StyledJsonText(StyledRecord(records_[sheet])) : std::string();
    labelfile::StyledValue array = labelfile::StyledValue::Array();
    for (size_t i = 0; i < count; ++i) array.Append(StyledRecord(records_[sheet * perSheet_ + i]));
    return labelfile::StyledJsonText(array);
}

std::vector<std::string_view> SheetIndex::SheetRecords(size_t sheet) const {
    std::vector<std::string_view> records;
    const size_t count = RecordCount(sheet);
    for (size_t i = 0; i < count; ++i) records.push_back(records_[sheet * perSheet_ + i]);
    return records;
}

std::optional<PrintStatus> SheetIndex::Status(size_t sheet, int copy) const {
    // A negative copy would set the sheet bits of the key, so it is refused here and in SetStatus.
    if (copy < 0) return std::nullopt;
    // The key puts the sheet above the 31 copy bits, so the map's order is by sheet, then by copy.
    const auto it = statuses_.find((uint64_t(sheet) << kCopyBits) | uint64_t(copy));
    if (it == statuses_.end()) return std::nullopt;
    return PrintStatus{it->second.code, messages_[it->second.message]};
}

void SheetIndex::SetStatus(size_t sheet, int copy, int code, const std::wstring& text) {
    if (copy < 0) return;
    // The next free index is taken only when the text is new; a known text reuses its slot.
    // Setting a status again for the same sheet and copy overwrites it.
    auto [at, added] = messageIndex_.try_emplace(text, uint32_t(messages_.size()));
    if (added) messages_.push_back(text);
    statuses_[(uint64_t(sheet) << kCopyBits) | uint64_t(copy)] = {code, at->second};
}

} // namespace korvex
