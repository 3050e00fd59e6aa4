#pragma once
// JSON texts that the JSON library cannot read: values nested past its limit of 1,000
// levels, which it answers with an exception rather than a failed parse.

#include <string>

namespace labeltest {

// "[[[...]]]" with depth arrays: 2 * depth bytes.
inline std::string NestedArrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// {"a":{"a":...{}}} with depth objects.
inline std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 1; i < depth; ++i) text += "{\"a\":";
    text += "{}";
    text += std::string(size_t(depth - 1), '}');
    return text;
}

// A text one level deeper than the library reads, about 2 KB.
inline std::string TooDeepJson() { return NestedArrays(1001); }

} // namespace labeltest
