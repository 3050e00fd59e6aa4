#pragma once
// The entries of one print log as a query returns them, in insertion order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {

struct PrintLogEntry {
    std::int64_t time = 0; // seconds since 1970-01-01 00:00:00 UTC
    std::wstring text;     // not filled by the log
    std::wstring timeText; // the same instant as UTC text, "2026-03-29 23:59:59"
    std::wstring data;     // the printed JSON text of one sheet
};

class PrintLogArray {
public:
    void Clear() { entries_.clear(); }
    void Add(std::unique_ptr<PrintLogEntry> entry) { entries_.push_back(std::move(entry)); }
    void Swap(PrintLogArray& other) noexcept { entries_.swap(other.entries_); }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const PrintLogEntry& operator[](std::size_t index) const { return *entries_[index]; }

private:
    std::vector<std::unique_ptr<PrintLogEntry>> entries_;
};

} // namespace korvex
