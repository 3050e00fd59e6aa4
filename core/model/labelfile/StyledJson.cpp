/*
 * Builds a tree of StyledValue nodes and prints it as styled JSON text. Set keeps each object's
 * members sorted by name as they are added, so the writer prints them in stored order. Writer
 * walks the tree recursively and appends to one string. It tracks the indent as a string of spaces
 * that grows by three for each open multi-line object or array. For each array, OneLineValues
 * decides whether the values fit on one line, rendering each value with a fresh Writer.
 */
#include "core/model/labelfile/StyledJson.h"

#include <algorithm>
#include <cstdio>

namespace korvex::labelfile {
namespace {

// An array goes on one line while "[ ", the values, their ", " separators and " ]" stay
// below this many bytes, while it has fewer than a third as many values, and while none of
// its values is a non-empty array or object.
constexpr size_t kRightMargin = 74;

class Writer {
public:
    // Moves the text out, so each Writer serves a single Write call; StyledJsonText uses a fresh
    // temporary for that reason.
    std::string Write(const StyledValue& root) {
        WriteValue(root);
        document_ += '\n';
        return std::move(document_);
    }

private:
    void WriteValue(const StyledValue& value) {
        switch (value.kind()) {
        case StyledValue::Kind::Null: Push("null"); break;
        case StyledValue::Kind::String: Push(QuotedJsonString(value.text())); break;
        case StyledValue::Kind::Array: WriteArray(value); break;
        case StyledValue::Kind::Object: WriteObject(value); break;
        case StyledValue::Kind::Integer: Push(value.text()); break;
        }
    }

    void WriteObject(const StyledValue& value) {
        if (value.empty()) {
            Push("{}");
            return;
        }
        WriteWithIndent("{");
        indent_ += "   ";
        const auto& members = value.members();
        for (size_t i = 0; i < members.size(); ++i) {
            // WriteWithIndent breaks the line before each member name; the previous member's comma
            // was already appended straight after its value.
            WriteWithIndent(QuotedJsonString(members[i].first));
            document_ += " : ";
            // A nested object or array starts on this same line after " : ", because WriteIndent
            // sees the trailing space and adds nothing.
            WriteValue(members[i].second);
            if (i + 1 < members.size()) document_ += ',';
        }
        // Takes back the three spaces added above, so the closing brace lines up with the indent
        // of the line holding the opening brace.
        indent_.resize(indent_.size() - 3);
        WriteWithIndent("}");
    }

    void WriteArray(const StyledValue& value) {
        if (value.empty()) {
            Push("[]");
            return;
        }
        const std::vector<std::string> oneLine = OneLineValues(value);
        if (!oneLine.empty()) {
            document_ += "[ ";
            for (size_t i = 0; i < oneLine.size(); ++i) document_ += (i == 0 ? "" : ", ") + oneLine[i];
            document_ += " ]";
            return;
        }
        WriteWithIndent("[");
        indent_ += "   ";
        const auto& items = value.items();
        for (size_t i = 0; i < items.size(); ++i) {
            // Starts each item on a new line; when the item is an object or array, the indent just
            // written ends in a space, so its opening bracket stays on that line.
            WriteIndent();
            WriteValue(items[i]);
            if (i + 1 < items.size()) document_ += ',';
        }
        indent_.resize(indent_.size() - 3);
        WriteWithIndent("]");
    }

    // The values as they go on one line, or none when the array takes one line per value.
    std::vector<std::string> OneLineValues(const StyledValue& array) {
        const auto& items = array.items();
        // With 25 or more values (25 * 3 = 75) the array goes one value per line, however short
        // they are; 24 values pass, as 72 < 74.
        if (items.size() * 3 >= kRightMargin) return {};
        for (const StyledValue& item : items) {
            const bool container = item.kind() == StyledValue::Kind::Array || item.kind() == StyledValue::Kind::Object;
            // Empty arrays and objects do not refuse; they print as "[]" or "{}" inside the line.
            if (container && !item.empty()) return {};
        }
        std::vector<std::string> values;
        // "[ " and " ]" take 4 bytes, plus 2 for each ", " between values: for [ "a", "b" ] that
        // is 4 + 2 + 3 + 3 = 12, the exact printed length.
        size_t length = 4 + (items.size() - 1) * 2;
        for (const StyledValue& item : items) {
            // A separate Writer with an empty indent renders each value, which for a string,
            // integer, null or empty container is its text without a line break.
            Writer inner;
            inner.WriteValue(item);
            values.push_back(std::move(inner.document_));
            length += values.back().size();
        }
        // A length of exactly 74 already sends the array to one value per line.
        if (length >= kRightMargin) return {};
        return values;
    }

    void Push(const std::string& text) { document_ += text; }

    // A new line at the current indent, unless the line so far is only the indent.
    void WriteIndent() {
        // At the very start of the document the indent is written with no line break before it.
        if (!document_.empty()) {
            const char last = document_.back();
            // A trailing space means the line so far is an indent or ends in " : ", so the next
            // text continues on it.
            if (last == ' ') return;
            if (last != '\n') document_ += '\n';
        }
        document_ += indent_;
    }

    void WriteWithIndent(const std::string& text) {
        WriteIndent();
        document_ += text;
    }

    std::string document_;
    std::string indent_;
};

} // namespace

StyledValue StyledValue::String(std::string utf8) {
    StyledValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(utf8);
    return v;
}

StyledValue StyledValue::Array() {
    StyledValue v;
    v.kind_ = Kind::Array;
    return v;
}

StyledValue StyledValue::Integer(long long number) {
    StyledValue v;
    v.kind_ = Kind::Integer;
    // to_string gives the decimal digits with a leading minus for negatives, so -20 becomes "-20".
    v.text_ = std::to_string(number);
    return v;
}

StyledValue StyledValue::Object() {
    StyledValue v;
    v.kind_ = Kind::Object;
    return v;
}

void StyledValue::Append(StyledValue value) {
    // Appending to a value that is already a string, integer or object does nothing.
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    if (kind_ != Kind::Array) return;
    items_.push_back(std::move(value));
}

void StyledValue::Set(const std::string& utf8Name, StyledValue value) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    if (kind_ != Kind::Object) return;
    // std::string compares its bytes as unsigned, as the classic writer orders members.
    auto at = std::lower_bound(members_.begin(), members_.end(), utf8Name,
                               [](const auto& member, const std::string& name) { return member.first < name; });
    // A repeated name replaces the value in place, so the member keeps its position and there is
    // still one entry.
    if (at != members_.end() && at->first == utf8Name) {
        at->second = std::move(value);
        return;
    }
    // Inserting at the lower bound keeps members_ sorted: setting "name", "code", "Zeta" stores
    // Zeta, code, name, since 'Z' is below every lower-case letter.
    members_.insert(at, {utf8Name, std::move(value)});
}

std::string StyledJsonText(const StyledValue& value) { return Writer().Write(value); }

std::string QuotedJsonString(const std::string& utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch; // UTF-8 bytes pass through unescaped
            }
        }
    }
    out += '"';
    return out;
}

std::string StyledStringArray(const std::vector<std::string>& utf8Names) {
    StyledValue array = StyledValue::Array();
    // With no names the array stays empty and prints as "[]" followed by the final line feed.
    for (const std::string& name : utf8Names) array.Append(StyledValue::String(name));
    return StyledJsonText(array);
}

} // namespace korvex::labelfile
