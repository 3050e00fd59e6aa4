#include "core/model/labelfile/JsonReader.h"

#include <json/reader.h>

#include <exception>
#include <memory>

namespace korvex::labelfile {
namespace {

std::unique_ptr<Json::CharReader> MakeReader(JsonTrailing trailing) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = trailing == JsonTrailing::Refused;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// One reader per thread and kind: building one costs more than parsing a small record.
Json::CharReader& ReaderFor(JsonTrailing trailing) {
    thread_local const std::unique_ptr<Json::CharReader> ignoring = MakeReader(JsonTrailing::Ignored);
    thread_local const std::unique_ptr<Json::CharReader> refusing = MakeReader(JsonTrailing::Refused);
    return trailing == JsonTrailing::Refused ? *refusing : *ignoring;
}

} // namespace

bool ReadJson(std::string_view text, Json::Value& root, JsonTrailing trailing) noexcept {
    const char* begin = text.empty() ? "" : text.data();
    try {
        Json::Value parsed;
        if (ReaderFor(trailing).parse(begin, begin + text.size(), &parsed, nullptr)) {
            root.swap(parsed);
            return true;
        }
    } catch (const std::exception&) {
        // Nesting past the library's limit, or no memory for the values.
    }
    root = Json::Value();
    return false;
}

} // namespace korvex::labelfile
