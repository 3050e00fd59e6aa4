#pragma once
// Print data read once into a compact form: the text kept as it came and where each record
// lies in it. Nothing is built or copied per record; a record's values are read from its
// text when they are wanted (a data field for a thumbnail, the styled text of a sheet for
// the engine and the print log).
//
// The text reads by the rules of the JSON library's reader with the settings print data
// has always been read with (JsonWalk.h), so exactly the texts the library read are read,
// and a record's styled text and values are those of the library's value for it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/labelfile/StyledJson.h"

namespace korvex {

// Why a text is not print data.
enum class PrintRecordsError {
    None,
    NotJson,
    // Nested deeper than the library reads (it threw instead of failing).
    PastLimits,
    // The top level is neither an array nor null.
    NotAnArray,
    // Null, or an empty array.
    Empty,
    // An item of the array that is neither an object nor null.
    NotARecord,
};

class PrintRecords {
public:
    // Reads text, a JSON array of records (objects, or null for a label cell without
    // data). The text is shared, not copied; on an error out is left empty.
    static PrintRecordsError Read(std::shared_ptr<const std::string> text, PrintRecords& out);

    size_t size() const { return narrow_.empty() ? wide_.size() : narrow_.size(); }
    bool empty() const { return size() == 0; }
    // Record i as it stands in the text: an object, or "null".
    std::string_view operator[](size_t i) const {
        const std::string_view text(*text_);
        if (!narrow_.empty()) return text.substr(narrow_[i].begin, narrow_[i].end - narrow_[i].begin);
        return text.substr(size_t(wide_[i].begin), size_t(wide_[i].end - wide_[i].begin));
    }
    // The text the records lie in; null before a successful Read.
    const std::shared_ptr<const std::string>& text() const { return text_; }

private:
    // Where a record begins and ends in the text: in eight bytes for texts below 4 GiB.
    template <class Offset>
    struct Span {
        Offset begin = 0, end = 0;
    };
    template <class Offset>
    static PrintRecordsError ReadSpans(const std::string& text, std::vector<Span<Offset>>& spans);

    std::shared_ptr<const std::string> text_;
    std::vector<Span<uint32_t>> narrow_;
    std::vector<Span<uint64_t>> wide_;
};

// The records of one sheet's text as the print log keeps it, read as the binding reads a
// sheet (ParsePrintData, PrintData.h: nothing but spacing and comments may follow the
// value): the items of an array, else the value itself, each a view into the text;
// nothing when the text does not read.
std::optional<std::vector<std::string_view>> SheetRecords(std::string_view sheetText);

// The value of a data field in a record's text as the binding reads values (PrintValueText,
// PrintData.h): a string's text, "true" or "false"; nothing for a null record, a missing
// member or a value of another kind. Of several members of that name the last counts, as
// the library keeps the last.
std::optional<std::string> RecordValueText(std::string_view record, std::string_view field);

// The same as far as maxCharacters characters: a longer string is decoded only that far and
// cut there (cut set), so a value of any length costs no more than that.
std::optional<std::string> RecordValueText(std::string_view record, std::string_view field, size_t maxCharacters,
                                           bool* cut);

// Whether a record holds, in one of the fields, a value longer than maxCharacters
// characters as the binding reads values (a string; of several members of a name the last
// counts). Values are measured where they stand, never copied whole.
bool RecordHoldsLongerValue(std::string_view record, std::span<const std::string> fields, size_t maxCharacters);

// The same for the records of a sheet's text that its label cells take, as the binding
// takes them: an object root, or the first cellCount items of an array root when the sheet
// has several cells. Text that the binding would not read as a sheet holds none.
bool SheetHoldsLongerValue(std::string_view sheetText, int cellCount, std::span<const std::string> fields,
                           size_t maxCharacters);

// A record (any value PrintRecords read) as a value of the styled writer: strings decoded,
// numbers written as the library writes them, members sorted and of equal names the last.
labelfile::StyledValue StyledRecord(std::string_view record);

} // namespace korvex
