#pragma once
// The rows the property pane shows for the page and for each element type, built without
// any window from the property tables of core/model/elements/ElementProperties.h: name,
// kind, value, description, read-only flag, range and option list. The pane's grid only
// shows these rows and reports edits.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/WinTypes.h"
#include "core/model/elements/ElementMap.h"
#include "core/model/elements/ElementProperties.h"

namespace korvex {
class DElement;
class DPaper;
} // namespace korvex

namespace app {

using korvex::LOGFONTW;

enum class RowKind {
    kFloat,  // a length in millimetres with two decimals (the model keeps 0.01 mm)
    kInt,    // a whole number
    kText,   // free text
    kOption, // one text of `options`, chosen from the list only
    kColour, // a colour value, red in the low byte; -1 none
    kFont,   // a LOGFONTW whose height is in points (negative)
    kFile,   // a picture file to load
    kGroup,  // holds `children`; never edited as a whole
};

// What happens to a typed number outside the row's range: kRefuse tells the user why.
using RangeRule = korvex::RangeRule;

using RowValue = std::variant<std::monostate, float, int32_t, std::wstring, LOGFONTW>;

struct PropertyRow {
    std::string key;         // the property's key in its table; empty for groups
    std::wstring name;       // the caption
    std::wstring canvasName; // the name the canvas's write takes
    RowKind kind = RowKind::kText;
    RowValue value;
    std::wstring description;
    int32_t data = 0; // the element's id; 0 on the page, for groups and the common rows
    bool readOnly = false;
    RangeRule rangeRule = RangeRule::kNone;
    double low = 0;           // inclusive, or exclusive with lowExclusive
    double high = 0;          // inclusive
    bool lowExclusive = false;
    std::vector<std::wstring> options;
    // Colour rows: the automatic button ("默认" or "无") and its colour.
    std::wstring autoLabel;
    int32_t autoColour = 0;
    // File rows: the open dialog's default extension and filter.
    std::wstring fileExtension;
    std::wstring fileFilter;
    std::vector<PropertyRow> children;
};

// The page rows.
std::vector<PropertyRow> BuildPaperRows(const korvex::DPaper& paper);
// The rows of an element of type 1 to 11; empty for any other type.
std::vector<PropertyRow> BuildElementRows(const korvex::DElement& element);

// The row with that name, searched through the groups too; null when there is none.
const PropertyRow* FindRow(const std::vector<PropertyRow>& rows, const std::wstring& name);

// The entries of the element list: "纸张" (id 0), then "<type name> <id>" in id order.
struct ElementListEntry {
    std::wstring text;
    int32_t id = 0;
    friend bool operator==(const ElementListEntry&, const ElementListEntry&) = default;
};
std::vector<ElementListEntry> BuildElementList(const korvex::ElementMap& elements);
// The index of the entry with that id; 0 ("纸张") when none has it.
int ElementListIndex(const std::vector<ElementListEntry>& entries, int32_t shownId);

// 0.01 mm as millimetres with two decimals, whatever the locale ("65.00").
std::wstring FormatMillimetres(float millimetres);
// A typed decimal number ("." as the separator, whatever the locale); nothing for anything
// else, including infinities and NaN.
std::optional<float> ParseMillimetres(const std::wstring& text);

// The font as the font row shows it: a positive height (0.01 mm) becomes the negative
// point size; any other height is kept.
LOGFONTW FontForRow(const LOGFONTW& font);

// A colour row's text: its automatic label for the automatic colour, else "#RRGGBB".
std::wstring ColourText(const PropertyRow& row, int32_t colour);
// The colour of a row's text: the automatic label, "#RRGGBB" (any case) or "无"; nothing
// for anything else.
std::optional<int32_t> ParseColourText(const PropertyRow& row, const std::wstring& text);

// What a font dialog chooses, in points.
struct FontChoice {
    std::wstring face;
    int points = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};
FontChoice FontChoiceOf(const LOGFONTW& rowFont);
// The row's font with the choice applied; the height becomes the negative point size and
// the other fields of the row's font stay.
LOGFONTW ApplyFontChoice(const LOGFONTW& rowFont, const FontChoice& choice);

// The font row's sub-rows, in order: the face, the size in points, the weight, the slant
// and the underline. The weight, the slant and the underline are chosen from their lists.
struct FontPartChoice {
    int value = 0;
    std::wstring text;
};
struct FontParts {
    std::wstring face, points, weight, style, underline;
    std::vector<FontPartChoice> weights, styles, underlines;
};
const FontParts& FontRowParts();
// The listed weight nearest to a stored one; 0 (the face's own) is 400.
int NearestListedWeight(int weight);

// Where the grid draws a row's name: after its margin, a level's indent for each level below
// the top, and padding around the text.
struct NameColumnLayout {
    int margin = 0;
    int indent = 0;
    int padding = 0; // before and after the text together
};
// The width from the grid's left edge to the splitter that shows every name of the rows
// whole: groups' sub-rows and font rows' parts included, whether expanded or not. measure
// gives a text's width in the font the names are drawn in.
int NameColumnWidth(const std::vector<PropertyRow>& rows, const std::function<int(const std::wstring&)>& measure,
                    const NameColumnLayout& layout);
// The rows of the page and of every element type, without values: all the names the pane
// may show.
std::vector<PropertyRow> EveryPagesRows();

// The rows in alphabetic order: every row that is not a group, at the top level, by name.
std::vector<PropertyRow> AlphabeticRows(const std::vector<PropertyRow>& rows);

// Checks a typed value against the row: false with the message when the row refuses it;
// a clamping row brings the value into range in place.
bool CheckRowValue(const PropertyRow& row, RowValue& value, std::wstring& message);

} // namespace app
