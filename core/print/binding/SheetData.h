#pragma once
// The first steps of every print of a loaded label, shared by the printer-language encode
// loop and the system-printer rendering: a label must be loaded, and the sheet's print
// data must be JSON of a shape the sheet can take.

#include <json/value.h>

namespace korvex {

class QZFParser;

// Results of encoding and rendering a sheet.
inline constexpr int kSheetOk = 0;
inline constexpr int kSheetNoElements = -1;
inline constexpr int kSheetBadJson = -2;
inline constexpr int kSheetBadShape = -3;
inline constexpr int kSheetTextTooLong = -4; // a template filled beyond kMaxFilledLength

// Reads the print data (null or empty: no data) into root. On failure returns the code
// above and leaves the error text in the parser.
int ReadSheetData(QZFParser& parser, const char* printData, Json::Value& root);

} // namespace korvex
