/*
 * Keeps a test sheet in memory behind SheetAccess: cells are stored in an ordered map keyed by
 * (row, column), an absent cell reads as a default Cell, and the row and column counts are the
 * largest keys stored. Tests set worksheet and activeRow directly.
 */
#pragma once
// A sheet held in memory for tests of the add-in's commands.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "addin/core/SheetAccess.h"
#include "base/TextConvert.h"

namespace addintest {

// Empty text gives an Empty cell, so SetText with "" still stores a cell that counts toward
// RowCount and ColumnCount.
inline spreadsheet::Cell TextCell(const std::string& utf8) {
    spreadsheet::Cell cell;
    cell.kind = utf8.empty() ? spreadsheet::CellKind::Empty : spreadsheet::CellKind::Text;
    cell.text = utf8;
    return cell;
}

inline spreadsheet::Cell NumberCell(double value) {
    spreadsheet::Cell cell;
    cell.kind = spreadsheet::CellKind::Number;
    cell.number = value;
    return cell;
}

inline spreadsheet::Cell ErrorCell(const std::string& code) {
    spreadsheet::Cell cell;
    cell.kind = spreadsheet::CellKind::Error;
    cell.text = code;
    return cell;
}

class MemorySheet : public addin::SheetAccess {
public:
    MemorySheet() = default;
    // Rows of texts from row 1, column A on; "" is an empty cell.
    explicit MemorySheet(const std::vector<std::vector<std::string>>& rows) {
        // Empty strings are skipped so they do not stretch the used area.
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty()) Put(long(r) + 1, long(c) + 1, TextCell(rows[r][c]));
    }

    void Put(long row, long column, spreadsheet::Cell cell) { cells_[{row, column}] = std::move(cell); }
    std::string TextAt(long row, long column) const {
        auto it = cells_.find({row, column});
        return it == cells_.end() ? std::string() : it->second.text;
    }

    bool worksheet = true;
    long activeRow = 0;

    bool IsWorksheet() override { return worksheet; }
    long ActiveRow() override { return activeRow; }
    // Scans every cell; cells at (3,1) and (1,5) give 3 rows and 5 columns, and an empty sheet
    // gives 0 for both.
    long RowCount() override {
        long last = 0;
        for (const auto& [at, cell] : cells_) last = std::max(last, at.first);
        return last;
    }
    long ColumnCount() override {
        long last = 0;
        for (const auto& [at, cell] : cells_) last = std::max(last, at.second);
        return last;
    }
    // Returns a copy; a missing cell yields Cell{}.
    spreadsheet::Cell CellAt(long row, long column) override {
        auto it = cells_.find({row, column});
        return it == cells_.end() ? spreadsheet::Cell{} : it->second;
    }
    void SetText(long row, long column, const std::wstring& text) override {
        Put(row, column, TextCell(korvex::WideToUtf8(text)));
    }

private:
    std::map<std::pair<long, long>, spreadsheet::Cell> cells_;
};

} // namespace addintest
