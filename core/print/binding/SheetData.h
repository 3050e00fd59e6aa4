#pragma once
// The first steps of every print of a loaded label, shared by the printer-language encode
// loop and the system-printer rendering: a label must be loaded, and the sheet's print
// data must be JSON of a shape the sheet can take.

#include <json/value.h>

#include <string>
#include <vector>

namespace korvex {

class QZFParser;

// Results of encoding and rendering a sheet.
inline constexpr int kSheetOk = 0;
inline constexpr int kSheetNoElements = -1;
inline constexpr int kSheetBadJson = -2;
inline constexpr int kSheetBadShape = -3;
inline constexpr int kSheetTextTooLong = -4; // a value or filled template beyond kMaxFilledLength

// Reads the print data (null or empty: no data) into root. On failure returns the code
// above and leaves the error text in the parser. A value too long for any text of a label
// is found in the text itself, before the data is read into values that would copy it.
int ReadSheetData(QZFParser& parser, const char* printData, Json::Value& root);

// The data fields of the loaded label whose values bind to texts (its visible text,
// barcode and two-dimensional-code elements), UTF-8, each once.
std::vector<std::string> TextFieldNames(const QZFParser& parser);

} // namespace korvex
