#pragma once
// The print data the add-in hands to print mode: a styled JSON array of row objects, one
// member per column name (members sorted by their UTF-8 bytes; a repeated name keeps the
// later column's value), every value a string.

#include <string>
#include <utility>
#include <vector>

namespace addin {

// One row: (column name, cell text) in column order.
using PrintRow = std::vector<std::pair<std::wstring, std::wstring>>;

std::string PrintDataBytes(const std::vector<PrintRow>& rows);

} // namespace addin
