#pragma once
// The text of a field value read from a data source, as lists show it and print data
// carries it.

#include "platform/db/OdbcConnection.h"

#include <string>

namespace korvex {

// Null is empty; whole numbers in decimal; floating values by "%lf" with trailing zeros
// and a trailing point removed; exact numbers as the driver wrote them; "TRUE"/"FALSE";
// dates "YYYY-MM-DD", times "HH:MM:SS", timestamps both; raw bytes "[BLOB]". Returns 1,
// as every value a connection reads has a text.
int ValueToText(const db::Value& value, std::wstring& out);
std::wstring ValueToText(const db::Value& value);

} // namespace korvex
