#pragma once
// The one way JSON text is read into the JSON library's values, beside the styled writer.
// The library throws instead of failing when arrays and objects nest deeper than its limit
// (1,000 levels) and when memory runs out; here every such text is simply not JSON, so no
// reader of outside input (label blocks, data-set files, set values, print data, catalogue
// replies) can be made to end the process.

#include <json/value.h>

#include <string_view>

namespace korvex::labelfile {

// What may follow the value: whitespace and comments only, or anything (ignored).
enum class JsonTrailing { Ignored, Refused };

// Parses text as one JSON value; comments are allowed and dropped. On failure root is null.
bool ReadJson(std::string_view text, Json::Value& root, JsonTrailing trailing = JsonTrailing::Ignored) noexcept;

} // namespace korvex::labelfile
