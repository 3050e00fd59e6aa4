#include "core/print/binding/FillTemplate.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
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

struct Placeholder {
    std::wstring text;
    long long index; // -1 when the digits overflow: no value has such an index
};

// Reads the placeholder that starts at text[at] == '{'; its length, or 0 when none does.
size_t MatchPlaceholder(const std::wstring& text, size_t at, long long& index) {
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

std::vector<Placeholder> FindPlaceholders(const std::wstring& text) {
    std::vector<Placeholder> found;
    size_t at = text.find(L'{');
    while (at != std::wstring::npos) {
        long long index = 0;
        const size_t length = MatchPlaceholder(text, at, index);
        if (length == 0) {
            at = text.find(L'{', at + 1);
            continue;
        }
        found.push_back({text.substr(at, length), index});
        at = text.find(L'{', at + length);
    }
    return found;
}

// The values of a template's data value: the items of a non-empty JSON array, else the
// whole text.
std::vector<std::wstring> TemplateValues(std::string_view valueUtf8) {
    const size_t first = valueUtf8.find_first_not_of(" \t\r\n");
    Json::Value root;
    // Only a text that begins with '[' (or a comment) can be an array; plain values skip
    // the parse.
    if (first != std::string_view::npos && (valueUtf8[first] == '[' || valueUtf8[first] == '/') && ParsePrintData(valueUtf8, root) &&
        root.isArray() && !root.empty()) {
        std::vector<std::wstring> values;
        values.reserve(root.size());
        for (const Json::Value& item : root) values.push_back(Utf8ToWide(PrintValueText(item).value_or("")));
        return values;
    }
    return {Utf8ToWide(std::string(valueUtf8))};
}


const std::wstring kNoValue;

// Where each placeholder text was last looked for, so that the next search for it starts
// there instead of at the front of the text: a template of thousands of placeholders
// would otherwise take time in the square of its length. A replacement at a position can
// only make new occurrences that start less than a placeholder's length before it.
class OccurrenceFinder {
public:
    explicit OccurrenceFinder(const std::wstring& text) : text_(text) {}

    size_t FindFirst(const std::wstring& placeholder) {
        Known& known = known_.try_emplace(placeholder, Known{0, edits_}).first->second;
        if (const std::optional<size_t> edited = FirstEditSince(known.epoch))
            known.from = std::min(known.from, Before(*edited, placeholder));
        known.epoch = edits_;
        const size_t at = text_.find(placeholder, known.from);
        known.from = at == std::wstring::npos ? Before(text_.size(), placeholder) : at;
        return at;
    }

    // After text from at on was replaced.
    void Edited(size_t at) {
        while (!editStack_.empty() && editStack_.back().at >= at) editStack_.pop_back();
        editStack_.push_back({edits_, at});
        ++edits_;
    }

private:
    struct Known {
        size_t from;  // the placeholder does not start before this
        size_t epoch; // edits made before this were taken into account
    };
    struct Edit {
        size_t index;
        size_t at;
    };

    static size_t Before(size_t at, const std::wstring& placeholder) {
        return at + 1 >= placeholder.size() ? at + 1 - placeholder.size() : 0;
    }

    // The front-most position edited since the given edit; the stack keeps, for each
    // index, only edits with no later edit in front of them.
    std::optional<size_t> FirstEditSince(size_t epoch) const {
        auto it = std::lower_bound(editStack_.begin(), editStack_.end(), epoch,
                                   [](const Edit& edit, size_t index) { return edit.index < index; });
        if (it == editStack_.end()) return std::nullopt;
        return it->at;
    }

    const std::wstring& text_;
    std::map<std::wstring, Known> known_;
    std::vector<Edit> editStack_;
    size_t edits_ = 0;
};

} // namespace

bool FillTemplate(const std::wstring& templateText, std::string_view valueUtf8, std::wstring& out) {
    const std::vector<Placeholder> placeholders = FindPlaceholders(templateText);
    out = templateText;
    if (placeholders.empty()) return false;
    const std::vector<std::wstring> values = TemplateValues(valueUtf8);
    OccurrenceFinder finder(out);
    for (const Placeholder& placeholder : placeholders) {
        const size_t at = finder.FindFirst(placeholder.text);
        if (at == std::wstring::npos) continue;
        const bool hasValue = placeholder.index >= 0 && static_cast<unsigned long long>(placeholder.index) < values.size();
        const std::wstring& value = hasValue ? values[size_t(placeholder.index)] : kNoValue;
        const bool fits = out.size() - placeholder.text.size() + value.size() <= kMaxFilledLength;
        out.replace(at, placeholder.text.size(), fits ? value : kNoValue);
        finder.Edited(at);
    }
    return true;
}

std::wstring FillTemplate(const std::wstring& templateText, std::string_view valueUtf8) {
    std::wstring out;
    FillTemplate(templateText, valueUtf8, out);
    return out;
}

} // namespace korvex
