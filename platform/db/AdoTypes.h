#pragma once
// The ADO type code a data set keeps for a column of the given ODBC SQL type, or 0 for a
// column data sets leave out (fixed-length characters, raw bytes, anything unlisted).

namespace db {

int AdoTypeOf(int sqlType, bool isUnsigned);

} // namespace db

#include <optional>
#include <string>

#include "platform/db/OdbcConnection.h"

namespace db {

// Text bound for a column of the ADO type: whole numbers as integers, other numbers as
// doubles, dates, times, Booleans and GUIDs as text the driver converts to that type,
// anything else as text. Nothing when the text is no number (or Boolean) for a numeric
// (or Boolean) type.
std::optional<Parameter> ParameterOfAdoType(const std::wstring& text, int adoType);

} // namespace db
