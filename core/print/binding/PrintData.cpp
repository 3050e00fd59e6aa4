/*
 * Reads print data text into a JSON tree and hands out field values from it. The order of calls
 * is: ParsePrintData fills root, CheckSheetData tests root's shape against the sheet's cell count,
 * CellRecord picks one cell's record, and the PrintValue functions read a field from that record.
 * Only strings and booleans ever yield text.
 */
#include "core/print/binding/PrintData.h"

#include "base/TextConvert.h"
#include "core/model/labelfile/JsonReader.h"

namespace korvex {

bool ParsePrintData(std::string_view utf8, Json::Value& root) {
    // Reset first, so an empty text leaves root null instead of holding the previous data.
    root = Json::Value();
    if (utf8.empty()) return true;
    return labelfile::ReadJson(utf8, root, labelfile::JsonTrailing::Refused);
}

bool ParsePrintData(const char* utf8, Json::Value& root) {
    if (utf8 == nullptr) {
        root = Json::Value();
        return true;
    }
    return ParsePrintData(std::string_view(utf8), root);
}

std::optional<std::wstring> CheckSheetData(const Json::Value& root, int cellCount) {
    // Null or object passes for any cell count; only an array depends on it. For example,
    // cellCount 1 with an array root gives kOneLabelNeedsObject, while cellCount 3 accepts it, and
    // a string root there gets kSheetNeedsObjectOrArray.
    if (root.isNull() || root.isObject()) return std::nullopt;
    if (cellCount <= 1) return std::wstring(binding_message::kOneLabelNeedsObject);
    if (root.isArray()) return std::nullopt;
    return std::wstring(binding_message::kSheetNeedsObjectOrArray);
}

const Json::Value* CellRecord(const Json::Value& root, unsigned cell) {
    // A null root still yields a pointer for cell 0; the PrintValue functions then find no object
    // and return nothing.
    if (root.isNull() || root.isObject()) return cell == 0 ? &root : nullptr;
    if (root.isArray() && cell < root.size()) return &root[cell];
    return nullptr;
}

std::optional<std::string> PrintValueText(const Json::Value& value) {
    // Tested by type: this jsoncpp's asString would turn numbers into text too.
    if (value.isString()) return value.asString();
    if (value.isBool()) return std::string(value.asBool() ? "true" : "false");
    return std::nullopt;
}

std::optional<std::string> PrintValueText(const Json::Value* record, std::string_view field) {
    if (record == nullptr || !record->isObject()) return std::nullopt;
    // Passing begin and end pointers means field need not be NUL-terminated.
    const Json::Value* member = record->find(field.data(), field.data() + field.size());
    if (member == nullptr) return std::nullopt;
    return PrintValueText(*member);
}

std::optional<std::string_view> PrintValueView(const Json::Value* record, std::string_view field) {
    if (record == nullptr || !record->isObject()) return std::nullopt;
    const Json::Value* member = record->find(field.data(), field.data() + field.size());
    if (member == nullptr) return std::nullopt;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (member->isString() && member->getString(&begin, &end)) return std::string_view(begin, size_t(end - begin));
    // String literals have static storage, so this view outlives the record.
    if (member->isBool()) return std::string_view(member->asBool() ? "true" : "false");
    return std::nullopt;
}

std::optional<std::wstring> PrintValueWide(const Json::Value* record, std::string_view field) {
    std::optional<std::string> text = PrintValueText(record, field);
    if (!text) return std::nullopt;
    return Utf8ToWide(*text);
}

} // namespace korvex
