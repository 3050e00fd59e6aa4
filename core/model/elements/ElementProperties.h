#pragma once
// The properties of the page and of each element type, declared once per type: key,
// caption, unit, range, getter and setter. The property pane's rows, the canvas's property
// writes and the range checks all come from these tables; a new property is one row.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/WinTypes.h"

namespace korvex {

class DElement;
class DPaper;

// A value written to a property: lengths as float millimetres, counts, dots and colours
// as integers, texts as strings.
using PropertyValue = std::variant<float, int32_t, std::wstring>;
// A value read from a property; fonts are read, and written through the font write.
using PropertyShown = std::variant<std::monostate, float, int32_t, std::wstring, LOGFONTW>;

enum class PropertyUnit {
    kLength,  // 0.01 mm in the model, float millimetres in values
    kInteger, // a whole number
    kText,    // free text
    kOption,  // one text of `options`
    kColour,  // a colour, red in the low byte; -1 none
    kFont,    // a LOGFONTW, written through the font write
    kFile,    // a picture file, loaded by whoever writes it
};

// What happens to a number outside the range.
enum class RangeRule {
    kNone,
    kRefuse, // the write is refused
    kClamp,  // the number is brought into range
};

struct PropertyRange {
    RangeRule rule = RangeRule::kNone;
    double low = 0;  // inclusive, or exclusive with lowExclusive
    double high = 0; // inclusive
    bool lowExclusive = false;
};

// How a write ended: nothing changed, a change that shows, a change of data only, or a
// change of the page's size.
enum class PropertyWrite { kNone, kDrawn, kDataOnly, kResized };

template <class Object>
struct PropertyDescriptor {
    std::string key;          // stable name in code
    std::wstring caption;     // the pane's row; empty for names only the canvas's write takes
    std::wstring canvasName;  // the name the canvas's write takes
    std::wstring group;       // the pane's group row; empty at the top
    std::wstring description; // the pane's help text
    PropertyUnit unit = PropertyUnit::kText;
    PropertyRange range;
    bool readOnly = false;
    bool ofSelection = false; // tells about the selection, not the element (no element id)
    std::vector<std::wstring> options;
    // Colours: the automatic button ("默认" or "无") and its colour.
    std::wstring autoLabel;
    int32_t autoColour = 0;
    // Files: the open dialog's default extension and filter.
    std::wstring fileExtension;
    std::wstring fileFilter;
    std::function<PropertyShown(const Object&)> get;
    // Empty for read-only rows, fonts and files. Gets a value already checked.
    std::function<PropertyWrite(Object&, const PropertyValue&)> set;
};

using ElementProperty = PropertyDescriptor<DElement>;
using PaperProperty = PropertyDescriptor<DPaper>;

// The table of an element type (1 to 11), in the pane's order; empty for other types.
const std::vector<ElementProperty>& ElementProperties(int32_t type);
// The page's table.
const std::vector<PaperProperty>& PaperProperties();

// The row the canvas's write knows by that name; null when there is none.
const ElementProperty* FindElementProperty(int32_t type, std::wstring_view canvasName);
const PaperProperty* FindPaperProperty(std::wstring_view canvasName);

// Checks a number against the range: true when it is in range or was clamped in place;
// false with the message when the range refuses it (any number that is not finite too).
bool CheckRange(const PropertyRange& range, const std::wstring& caption, double& number, std::wstring& message);

// Checks the value (options, range) and writes it; kNone when refused or unchanged.
PropertyWrite WriteProperty(const ElementProperty& property, DElement& element, PropertyValue value);
PropertyWrite WriteProperty(const PaperProperty& property, DPaper& paper, PropertyValue value);

} // namespace korvex
