#include "core/print/encoders/PplFieldData.h"

#include "base/TextConvert.h"

namespace korvex {

bool HasControlCharacters(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

std::string PplbQuoted(const std::wstring& text) {
    const std::string utf8 = WideToUtf8(text);
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    quoted.push_back('"');
    for (char c : utf8) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

} // namespace korvex
