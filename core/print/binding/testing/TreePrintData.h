#pragma once
// Print data read the way the preview read it before the compact form: the whole text into
// the JSON library's values, each value written through the styled writer. The oracle that
// the compact form (PrintRecords) is compared with in tests and in the differential fuzzer.

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/labelfile/StyledJson.h"
#include "core/print/binding/PrintRecords.h"

namespace treedata {

struct TreeRead {
    korvex::PrintRecordsError error = korvex::PrintRecordsError::None;
    std::vector<Json::Value> records;
};

// The library's reader with its default settings, comments not kept.
inline TreeRead ReadTree(std::string_view text) {
    using korvex::PrintRecordsError;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    try {
        const char* begin = text.empty() ? "" : text.data();
        if (!reader->parse(begin, begin + text.size(), &root, nullptr)) return {PrintRecordsError::NotJson, {}};
    } catch (const std::exception&) {
        return {PrintRecordsError::PastLimits, {}};
    }
    if (!root.isNull() && !root.isArray()) return {PrintRecordsError::NotAnArray, {}};
    if (root.isNull() || root.empty()) return {PrintRecordsError::Empty, {}};
    TreeRead read;
    for (const Json::Value& record : root) {
        if (!record.isObject() && !record.isNull()) return {PrintRecordsError::NotARecord, {}};
        read.records.push_back(record);
    }
    return read;
}

// A number, true or false as the library writes it.
inline std::string LiteralText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

inline korvex::labelfile::StyledValue ToStyled(const Json::Value& value) {
    using korvex::labelfile::StyledValue;
    switch (value.type()) {
    case Json::nullValue:
        return {};
    case Json::stringValue:
        return StyledValue::String(value.asString());
    case Json::arrayValue: {
        StyledValue array = StyledValue::Array();
        for (const Json::Value& item : value) array.Append(ToStyled(item));
        return array;
    }
    case Json::objectValue: {
        StyledValue object = StyledValue::Object();
        for (auto it = value.begin(); it != value.end(); ++it) object.Set(it.name(), ToStyled(*it));
        return object;
    }
    default:
        return StyledValue::Literal(LiteralText(value));
    }
}

// The value's text as the engine and the print log received it.
inline std::string TreeStyledText(const Json::Value& value) {
    return korvex::labelfile::StyledJsonText(ToStyled(value));
}

} // namespace treedata
