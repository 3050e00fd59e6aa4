#pragma once
// What the workbook tests compare: a sheet as a grid of texts, read by us or parsed from
// another program's CSV export, with the other program's display forms brought to our rule.

#include "core/data/SheetCellText.h"
#include "core/data/ValueToText.h"

#include "base/TextConvert.h"

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace korvex::sheettest {

using Grid = std::vector<std::vector<std::string>>;

// Drops empty fields at the ends of rows and empty rows at the end.
inline Grid Trimmed(Grid grid) {
    for (auto& row : grid) {
        while (!row.empty() && row.back().empty()) row.pop_back();
    }
    while (!grid.empty() && grid.back().empty()) grid.pop_back();
    return grid;
}

// Our text of every cell of a sheet, rows and columns from 0.
inline Grid ReadGrid(spreadsheet::Workbook& workbook, size_t sheet, spreadsheet::ReadError& error) {
    Grid grid;
    const bool read = workbook.ReadSheet(
        sheet,
        [&](spreadsheet::Row&& row) {
            grid.resize(row.index + 1);
            auto& cells = grid[row.index];
            for (const auto& at : row.cells) {
                cells.resize(std::max<size_t>(cells.size(), at.column + 1));
                cells[at.column] = WideToUtf8(SheetCellText(at.cell));
            }
            return true;
        },
        error);
    return read ? Trimmed(std::move(grid)) : Grid();
}

// RFC 4180 fields: quotes, doubled quotes, line breaks inside quotes.
inline Grid ParseCsv(const std::string& text) {
    Grid grid(1);
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ',') {
            grid.back().push_back(field), field.clear(), any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            grid.back().push_back(field), field.clear();
            grid.emplace_back();
            any = false;
        } else {
            field += c, any = true;
        }
    }
    if (any || !field.empty()) grid.back().push_back(field);
    for (auto& row : grid) {
        if (row.size() == 1 && row[0].empty()) row.clear();
    }
    return Trimmed(std::move(grid));
}

inline std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Another program's displayed text by our rule: error codes empty; numbers in any notation
// as our doubles; dates and times with one- or two-digit or 12-hour clock hours in the fixed form, a date
// at midnight shown as the date alone.
inline std::string ByOurRule(const std::string& text) {
    static const char* const kErrors[] = {"#DIV/0!", "#N/A", "#NAME?", "#NULL!", "#NUM!", "#REF!", "#VALUE!"};
    for (const char* error : kErrors) {
        if (text == error) return "";
    }
    if (!text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string::npos) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() + text.size()) return WideToUtf8(ValueToText(db::Value(value)));
    }
    static const std::regex kDateTime(R"((\d{4})-(\d{2})-(\d{2})(?: (\d{1,2}):(\d{2}):(\d{2}))?)");
    static const std::regex kTime(R"((\d{1,2}):(\d{2}):(\d{2})(?: (AM|PM))?)");
    std::smatch m;
    if (std::regex_match(text, m, kDateTime)) {
        std::string out = m[1].str() + "-" + m[2].str() + "-" + m[3].str();
        if (m[4].matched && !(std::stoi(m[4]) == 0 && m[5] == "00" && m[6] == "00")) {
            out += " " + TwoDigits(std::stoi(m[4])) + ":" + m[5].str() + ":" + m[6].str();
        }
        return out;
    }
    if (std::regex_match(text, m, kTime)) {
        int hour = std::stoi(m[1]);
        if (m[4].matched) hour = hour % 12 + (m[4] == "PM" ? 12 : 0);
        return TwoDigits(hour) + ":" + m[2].str() + ":" + m[3].str();
    }
    return text;
}

inline Grid ByOurRule(Grid grid) {
    for (auto& row : grid) {
        for (auto& field : row) field = ByOurRule(field);
    }
    return Trimmed(std::move(grid));
}

} // namespace korvex::sheettest
