#pragma once
// Binding one label cell's record to the elements of the loaded print-side label: data
// values replace the contents of text, barcode and two-dimensional-code elements, base64
// values replace pictures and template elements get their placeholders filled. The encode
// loop and the system-printer rendering bind through this one class.

#include <json/value.h>

#include <string>
#include <vector>

namespace korvex {

class KElement;

// The data-field name whose value becomes the element's text; null for elements that take
// no text (a picture's value is its bytes).
const std::wstring* TextFieldOf(const KElement& element);

class CellBinder {
public:
    // useDefaults: a bound element whose value is missing or empty shows the content stored
    // in the label instead of being left out. Template elements always fill their template.
    explicit CellBinder(bool useDefaults) : useDefaults_(useDefaults) {}

    // Binds the element to the record (null: the cell has none) and says whether the
    // element has anything to print: a text that is not empty, a picture of at least one
    // byte; lines, shapes, tables and icons always do. Elements without a data-field name
    // keep their content. A bound picture stays valid until Release or the next Bind.
    // A value longer than kMaxFilledLength characters, or a template whose filled text
    // would be, has nothing to print and marks the binder refused.
    bool Bind(KElement& element, const Json::Value* record);

    // Whether a value or a filled template was longer than the longest text a label takes:
    // the sheet must not print.
    bool Refused() const { return refused_; }

    // Drops the picture bytes that Bind decoded; the element shows its stored picture again.
    void Release(KElement& element);

private:
    bool useDefaults_;
    bool refused_ = false;
    std::vector<char> picture_; // decoded bytes of the picture bound last
};

} // namespace korvex
