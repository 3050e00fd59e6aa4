#pragma once
// JSON text in the classic styled layout, byte for byte, for everything the program writes
// that other programs read or people diff (the data-source block of a label image, print
// data): three-space indent, `"name" : value`, members sorted by their bytes, a short
// array of plain values on one line ("[ "a", "b" ]"), any other array or object one value
// per line, raw UTF-8, the classic escapes, and a final line feed.

#include <string>
#include <utility>
#include <vector>

namespace korvex::labelfile {

// A JSON value made of strings, arrays, objects and literals (numbers, true, false).
class StyledValue {
public:
    enum class Kind { Null, String, Array, Object, Literal };

    StyledValue() = default;
    static StyledValue String(std::string utf8);
    // A number, true or false, written as the given JSON text.
    static StyledValue Literal(std::string jsonText);
    static StyledValue Array();
    static StyledValue Object();
    // An integer, written in decimal as the classic writer writes one.
    static StyledValue Integer(long long value) { return Literal(std::to_string(value)); }

    Kind kind() const { return kind_; }
    // The array's values or the object's values in member order.
    size_t size() const { return kind_ == Kind::Array ? items_.size() : members_.size(); }
    bool empty() const { return size() == 0; }

    // Turns a null value into an array, then appends.
    void Append(StyledValue value);
    // Turns a null value into an object, then sets the member (replacing one of that name).
    void Set(const std::string& utf8Name, StyledValue value);

    // A string's text, or an integer's decimal digits.
    const std::string& text() const { return text_; }
    const std::vector<StyledValue>& items() const { return items_; }
    // Sorted by name, compared byte by byte.
    const std::vector<std::pair<std::string, StyledValue>>& members() const { return members_; }

private:
    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<StyledValue> items_;
    std::vector<std::pair<std::string, StyledValue>> members_;
};

// The value's styled text with its final line feed.
std::string StyledJsonText(const StyledValue& value);

// The names as a styled JSON array of strings; "[]\n" for none.
std::string StyledStringArray(const std::vector<std::string>& utf8Names);

// One JSON string literal with its quotes.
std::string QuotedJsonString(const std::string& utf8);

} // namespace korvex::labelfile
