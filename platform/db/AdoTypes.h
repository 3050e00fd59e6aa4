#pragma once
// The ADO type code a data set keeps for a column of the given ODBC SQL type, or 0 for a
// column data sets leave out (fixed-length characters, raw bytes, anything unlisted).

namespace db {

int AdoTypeOf(int sqlType, bool isUnsigned);

} // namespace db
