#include "core/print/binding/FillTemplate.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "base/TextConvert.h"
#include "core/print/binding/PrintData.h"

namespace korvex {

namespace {

// White space as regular expressions know it: ASCII spaces and line ends, the no-break
// and byte-order-mark spaces, the Unicode space separators and the line and paragraph
// separators.
bool IsSpace(wchar_t c) {
    switch (c) {
    case L'\t': case L'\n': case L'\v': case L'\f': case L'\r': case L' ':
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads the placeholder that starts at text[at] == '{'; its length, or 0 when none does.
size_t MatchPlaceholder(std::wstring_view text, size_t at, long long& index) {
    size_t i = at + 1;
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t digits = i;
    index = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (index >= 0) index = index > (LLONG_MAX - 9) / 10 ? -1 : index * 10 + (text[i] - L'0');
        ++i;
    }
    if (i == digits) return 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != L'}') return 0;
    return i + 1 - at;
}

// The values of a template's data value: the items of a non-empty JSON array, else the
// whole text.
std::vector<std::wstring> TemplateValues(std::string_view valueUtf8) {
    const size_t first = valueUtf8.find_first_not_of(" \t\r\n");
    Json::Value root;
    // Only a text that begins with '[' (or a comment) can be an array; plain values skip
    // the parse.
    if (first != std::string_view::npos && (valueUtf8[first] == '[' || valueUtf8[first] == '/') &&
        ParsePrintData(valueUtf8, root) && root.isArray() && !root.empty()) {
        std::vector<std::wstring> values;
        values.reserve(root.size());
        for (const Json::Value& item : root) values.push_back(Utf8ToWide(PrintValueText(item).value_or("")));
        return values;
    }
    return {Utf8ToWide(std::string(valueUtf8))};
}

const std::wstring kNoValue;

} // namespace

bool FitsLongestText(std::string_view valueUtf8) {
    return Utf8CharacterCount(valueUtf8, kMaxFilledLength) <= kMaxFilledLength;
}

TemplateFill FillTemplate(const std::wstring& templateText, std::string_view valueUtf8, std::wstring& out) {
    out.clear();
    std::vector<std::wstring> values;
    bool filled = false;
    // Appends what still fits; false when the piece did not fit whole.
    auto append = [&out](std::wstring_view piece) {
        const size_t room = kMaxFilledLength - std::min(out.size(), kMaxFilledLength);
        out.append(piece.substr(0, room));
        return piece.size() <= room;
    };
    const std::wstring_view text = templateText;
    size_t copied = 0; // the template before this is in out
    for (size_t at = text.find(L'{'); at != std::wstring_view::npos;) {
        long long index = 0;
        const size_t length = MatchPlaceholder(text, at, index);
        if (length == 0) {
            at = text.find(L'{', at + 1);
            continue;
        }
        if (!filled) values = TemplateValues(valueUtf8);
        filled = true;
        const bool hasValue = index >= 0 && static_cast<unsigned long long>(index) < values.size();
        if (!append(text.substr(copied, at - copied)) || !append(hasValue ? values[size_t(index)] : kNoValue))
            return TemplateFill::kTooLong;
        copied = at + length;
        at = text.find(L'{', copied);
    }
    if (!filled) {
        out = templateText;
        return TemplateFill::kNoPlaceholder;
    }
    return append(text.substr(copied)) ? TemplateFill::kFilled : TemplateFill::kTooLong;
}

std::wstring FillTemplate(const std::wstring& templateText, std::string_view valueUtf8) {
    std::wstring out;
    FillTemplate(templateText, valueUtf8, out);
    return out;
}

} // namespace korvex
