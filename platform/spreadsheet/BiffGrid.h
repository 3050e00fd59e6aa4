#pragma once
// The cells a BIFF (".xls") workbook declares: the sum over its sheets' DIMENSION records
// of rows x columns, which is what FreeXL allocates when it opens the file.

#include <cstdint>
#include <vector>

namespace spreadsheet {

// False when the compound file or its workbook stream cannot be found, a directory entry
// states a name longer than an entry holds, a shared string runs past its records, the
// text of a sheet, label or number-format record past its record, a record past the end
// of the stream, or a DIMENSION record is shorter than its version's.
bool BiffDeclaredCells(const std::vector<uint8_t>& file, uint64_t& cells);

} // namespace spreadsheet
