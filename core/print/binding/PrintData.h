#pragma once
// The print data of one sheet and the one reader of its values. Every path that binds
// data to a label (the printer-language encode loop, the system-printer rendering, the
// preview and the sample print) reads values through these functions, so a record prints
// the same wherever it goes.
//
// The data is UTF-8 JSON: one object (one label) or an array of objects (one per label
// cell). Member names are data-field names; member values are texts.

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// Error texts of the binding, as the print calls show them after their failure prefix.
namespace binding_message {
inline constexpr const wchar_t* kNoElements = L"没有打印元素";
inline constexpr const wchar_t* kBadJson = L"JSON格式不正确";
inline constexpr const wchar_t* kOneLabelNeedsObject = L"打印数据必须的JSON对象";
inline constexpr const wchar_t* kSheetNeedsObjectOrArray = L"打印数据必须的JSON对象或JSON对象数组";
// A value bound to a text, or a filled template, longer than kMaxFilledLength
// (FillTemplate.h), which is the number in the text.
inline constexpr const wchar_t* kFilledTextTooLong = L"格式串填充后的文本超过65536个字符";
} // namespace binding_message

// Parses print data into root. A null pointer or an empty text is no data: root becomes
// null and the parse succeeds. Anything else must be one complete JSON value; trailing
// text after it is an error, so a damaged record never prints half read.
bool ParsePrintData(const char* utf8, Json::Value& root);
bool ParsePrintData(std::string_view utf8, Json::Value& root);

// Whether a root can be printed on a sheet of cellCount label cells: nothing when it can,
// else the error text. One cell takes an object or null; several cells an array, an
// object (the first cell) or null.
std::optional<std::wstring> CheckSheetData(const Json::Value& root, int cellCount);

// The record of one label cell: the root itself for cell 0 when it is an object or null,
// item cell of an array root; null when the cell has no record.
const Json::Value* CellRecord(const Json::Value& root, unsigned cell);

// The text of a data field: a string as it is, true and false as "true" and "false".
// Nothing when the record is no object, lacks the member, or the member is null, a
// number, an array or an object. Names compare exactly, as UTF-8.
std::optional<std::string> PrintValueText(const Json::Value* record, std::string_view field);
std::optional<std::string> PrintValueText(const Json::Value& value);
// The same without a copy: a view into the record's value, valid while the record is.
std::optional<std::string_view> PrintValueView(const Json::Value* record, std::string_view field);

// The same decoded from UTF-8 (invalid sequences become U+FFFD).
std::optional<std::wstring> PrintValueWide(const Json::Value* record, std::string_view field);

} // namespace korvex
