/*
 * Turns the page's and each element type's property descriptor tables into the nested rows the
 * property pane shows, and converts between row values and the text or dialog values the pane
 * edits. Grouped walks a table in order and hands each descriptor to a row maker: RowOf reads the
 * current value from the object, while CaptionOf copies only the name and kind. FindRow,
 * AlphabeticRows and NameColumnWidth then work over that nested result. The colour, millimetre and
 * font helpers each pair a formatter with its parser or inverse, so text shown in a row reads back
 * to the stored value. FontRowParts is one shared static table used by both the font sub-rows and
 * the width measure.
 */
#include "designer/app/PropertyRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <type_traits>

#include "base/TextConvert.h"
#include "core/drawing/TextStyle.h"
#include "core/model/elements/Paper.h"

namespace app {
namespace {

// Maps a descriptor's unit to the row kind the grid edits with; a unit value outside the listed
// enumerators falls through to a plain text row.
RowKind KindOf(korvex::PropertyUnit unit) {
    using korvex::PropertyUnit;
    switch (unit) {
    case PropertyUnit::kLength: return RowKind::kFloat;
    case PropertyUnit::kInteger: return RowKind::kInt;
    case PropertyUnit::kText: return RowKind::kText;
    case PropertyUnit::kOption: return RowKind::kOption;
    case PropertyUnit::kColour: return RowKind::kColour;
    case PropertyUnit::kFont: return RowKind::kFont;
    case PropertyUnit::kFile: return RowKind::kFile;
    }
    return RowKind::kText;
}

// Copies whichever alternative the getter returned into the row value; only a font is changed on
// the way, through FontForRow, so a stored positive height shows as a negative point size.
RowValue ValueOf(const korvex::PropertyShown& shown) {
    return std::visit(
        [](const auto& v) -> RowValue {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, LOGFONTW>) return FontForRow(v);
            else return v;
        },
        shown);
}

// Builds one full row for an object: caption, kind, current value, range and editor details all
// come from the descriptor, and data carries the id unless the property belongs to the selection
// as a whole, in which case it is 0.
template <class Object>
PropertyRow RowOf(const korvex::PropertyDescriptor<Object>& property, const Object& object, int32_t id) {
    PropertyRow row;
    row.key = property.key;
    row.name = property.caption;
    row.canvasName = property.canvasName;
    row.kind = KindOf(property.unit);
    row.value = ValueOf(property.get(object));
    row.description = property.description;
    row.data = property.ofSelection ? 0 : id;
    row.readOnly = property.readOnly;
    row.rangeRule = property.range.rule;
    row.low = property.range.low;
    row.high = property.range.high;
    row.lowExclusive = property.range.lowExclusive;
    row.options = property.options;
    row.autoLabel = property.autoLabel;
    row.autoColour = property.autoColour;
    row.fileExtension = property.fileExtension;
    row.fileFilter = property.fileFilter;
    return row;
}

// A row that names the property and its kind only.
template <class Object>
PropertyRow CaptionOf(const korvex::PropertyDescriptor<Object>& property) {
    PropertyRow row;
    row.key = property.key;
    row.name = property.caption;
    row.kind = KindOf(property.unit);
    return row;
}

// The table's rows in order, each made by make; consecutive rows of one group go under one
// group row.
template <class Object, class MakeRow>
std::vector<PropertyRow> Grouped(const std::vector<korvex::PropertyDescriptor<Object>>& table, MakeRow make) {
    std::vector<PropertyRow> rows;
    for (const auto& property : table) {
        // Descriptors without a caption are not shown at all.
        if (property.caption.empty()) continue;
        PropertyRow row = make(property);
        if (property.group.empty()) {
            rows.push_back(std::move(row));
            continue;
        }
        // A new group row starts unless the last top-level row is a group of the same name, so
        // only consecutive descriptors merge: groups A, A, none, A give group A with two children,
        // a plain row, then a second group A with one child.
        if (rows.empty() || rows.back().kind != RowKind::kGroup || rows.back().name != property.group) {
            PropertyRow group;
            group.name = property.group;
            group.kind = RowKind::kGroup;
            // Group rows are read-only, so CheckRowValue refuses any edit made on them.
            group.readOnly = true;
            rows.push_back(std::move(group));
        }
        rows.back().children.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// Page rows carry data 0, the id the element list gives the page.
std::vector<PropertyRow> BuildPaperRows(const korvex::DPaper& paper) {
    return Grouped(korvex::PaperProperties(),
                   [&](const korvex::PaperProperty& property) { return RowOf(property, paper, 0); });
}

std::vector<PropertyRow> BuildElementRows(const korvex::DElement& element) {
    return Grouped(korvex::ElementProperties(element.type),
                   [&](const korvex::ElementProperty& property) { return RowOf(property, element, element.id); });
}

// Concatenates the caption-only rows of the page and of every type from kTypeLine to kTypePath in
// turn, relying on those type numbers being consecutive; names repeated across types stay
// repeated.
std::vector<PropertyRow> EveryPagesRows() {
    std::vector<PropertyRow> rows = Grouped(korvex::PaperProperties(), CaptionOf<korvex::DPaper>);
    for (int32_t type = korvex::kTypeLine; type <= korvex::kTypePath; ++type) {
        auto page = Grouped(korvex::ElementProperties(type), CaptionOf<korvex::DElement>);
        rows.insert(rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    return rows;
}

// Depth-first search in row order, returning the first non-group row with that caption; a group's
// own name never matches, but its children are searched. The pointer points into rows and stays
// valid only while that vector is unchanged.
const PropertyRow* FindRow(const std::vector<PropertyRow>& rows, const std::wstring& name) {
    for (const PropertyRow& row : rows) {
        if (row.name == name && row.kind != RowKind::kGroup) return &row;
        if (const PropertyRow* inner = FindRow(row.children, name)) return inner;
    }
    return nullptr;
}

std::vector<ElementListEntry> BuildElementList(const korvex::ElementMap& elements) {
    // The page entry always comes first with id 0, which is why ElementListIndex can fall back to
    // index 0.
    std::vector<ElementListEntry> entries{{L"纸张", 0}};
    for (const auto& [id, element] : elements) {
        // Null element pointers get no entry.
        if (!element) continue;
        entries.push_back({std::wstring(element->GetTypeName()) + L" " + std::to_wstring(id), id});
    }
    return entries;
}

// Linear search for the first entry with that id; an unknown id gives 0, the page entry.
int ElementListIndex(const std::vector<ElementListEntry>& entries, int32_t shownId) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == shownId) return static_cast<int>(i);
    return 0;
}

std::wstring FormatMillimetres(float millimetres) {
    // to_chars is locale-independent; fixed with a precision of 2 is "%.2f".
    char buffer[64];
    // For 65.0f this writes "65.00"; on a conversion error the row text is empty.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(millimetres), std::chars_format::fixed, 2);
    if (error != std::errc{}) return L"";
    return korvex::Utf8ToWide(std::string(buffer, end));
}

std::optional<float> ParseMillimetres(const std::wstring& text) {
    std::string narrow = korvex::WideToUtf8(text);
    // Empty or all-blank text has no number.
    const auto first = narrow.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    narrow = narrow.substr(first, narrow.find_last_not_of(" \t") - first + 1);
    const char* begin = narrow.data();
    const char* end = begin + narrow.size();
    // from_chars does not accept a leading plus sign, so one is skipped here; " +2.5 " trims to
    // "+2.5" and parses as 2.5.
    if (*begin == '+') ++begin;
    float value = 0;
    // The fixed format takes no exponent, so "1e3" stops at 'e' and the stop != end test rejects
    // it; trailing characters are refused the same way, and isfinite turns away any infinity or
    // NaN that parses.
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

LOGFONTW FontForRow(const LOGFONTW& font) {
    LOGFONTW shown = font;
    // Zero and negative heights are kept as they are; only a positive stored height is converted.
    if (font.lfHeight > 0) shown.lfHeight = -korvex::FontPointsFromHeight(font.lfHeight);
    return shown;
}

bool CheckRowValue(const PropertyRow& row, RowValue& value, std::wstring& message) {
    // Read-only rows and groups refuse every value before its type is looked at.
    if (row.readOnly || row.kind == RowKind::kGroup) {
        message = L"“" + row.name + L"”不能修改。";
        return false;
    }
    if (row.kind == RowKind::kOption) {
        const auto* text = std::get_if<std::wstring>(&value);
        // An option row takes only text that matches one of its options exactly.
        if (text == nullptr || std::find(row.options.begin(), row.options.end(), *text) == row.options.end()) {
            message = L"“" + row.name + L"”只能从列表中选择。";
            return false;
        }
        return true;
    }
    double number = 0;
    if (const auto* f = std::get_if<float>(&value)) number = *f;
    else if (const auto* i = std::get_if<int32_t>(&value)) number = *i;
    else return true;
    const korvex::PropertyRange range{row.rangeRule, row.low, row.high, row.lowExclusive};
    // The range check works on a double copy and may change it; the result is written back as the
    // alternative it came in, so a float row stays float and an integer row stays int32_t.
    if (!korvex::CheckRange(range, row.name, number, message)) return false;
    if (std::holds_alternative<float>(value)) value = static_cast<float>(number);
    else value = static_cast<int32_t>(number);
    return true;
}

std::wstring ColourText(const PropertyRow& row, int32_t colour) {
    // The automatic colour is tested first, so a row whose automatic label is "无" with colour -1
    // shows its label rather than the plain "无" below.
    if (colour == row.autoColour && !row.autoLabel.empty()) return row.autoLabel;
    if (colour == -1) return L"无";
    wchar_t buffer[16];
    const auto c = static_cast<uint32_t>(colour);
    // Colours keep red in the low byte, so 0x445566 prints as "#665544".
    std::swprintf(buffer, 16, L"#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buffer;
}

std::optional<int32_t> ParseColourText(const PropertyRow& row, const std::wstring& text) {
    // Checked in the same order as ColourText, so each text it produces reads back to the same
    // colour.
    if (!row.autoLabel.empty() && text == row.autoLabel) return row.autoColour;
    if (text == L"无") return -1;
    // Only "#" followed by exactly six hex digits is accepted; no short form and no surrounding
    // spaces.
    if (text.size() != 7 || text[0] != L'#') return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const wchar_t ch = text[i];
        int digit = -1;
        if (ch >= L'0' && ch <= L'9') digit = ch - L'0';
        else if (ch >= L'a' && ch <= L'f') digit = ch - L'a' + 10;
        else if (ch >= L'A' && ch <= L'F') digit = ch - L'A' + 10;
        if (digit < 0) return std::nullopt;
        // Builds the digits as 0xRRGGBB: "#665544" gives 0x665544, which the byte swap below turns
        // back into 0x445566.
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    // "#RRGGBB" to red in the low byte.
    return static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

FontChoice FontChoiceOf(const LOGFONTW& rowFont) {
    FontChoice choice;
    choice.face = korvex::GetFaceName(rowFont);
    // Row fonts hold negative point sizes, so the magnitude is taken; a positive height is used as
    // it is.
    choice.points = rowFont.lfHeight < 0 ? -rowFont.lfHeight : rowFont.lfHeight;
    // Weight 0 is shown as the normal 400.
    choice.weight = rowFont.lfWeight == 0 ? 400 : rowFont.lfWeight;
    choice.italic = rowFont.lfItalic != 0;
    choice.underline = rowFont.lfUnderline != 0;
    return choice;
}

LOGFONTW ApplyFontChoice(const LOGFONTW& rowFont, const FontChoice& choice) {
    LOGFONTW font = rowFont;
    korvex::SetFaceName(font, choice.face);
    // A size below 1 point becomes 1, so a choice of 0 points gives lfHeight -1.
    font.lfHeight = -std::max(choice.points, 1);
    font.lfWeight = choice.weight;
    font.lfItalic = choice.italic ? 1 : 0;
    font.lfUnderline = choice.underline ? 1 : 0;
    return font;
}

const FontParts& FontRowParts() {
    // Built once on first call and shared by reference; each list pairs the number stored in the
    // font with the text the list shows.
    static const FontParts parts{L"字体名称",
                                 L"字号",
                                 L"字体粗细",
                                 L"样式",
                                 L"下划线",
                                 {{100, L"极细"},
                                  {200, L"特细"},
                                  {300, L"细体"},
                                  {400, L"正常"},
                                  {500, L"中等"},
                                  {600, L"半粗"},
                                  {700, L"粗体"},
                                  {800, L"特粗"},
                                  {900, L"极粗"}},
                                 {{0, L"正常"}, {1, L"斜体"}},
                                 {{0, L"否"}, {1, L"是"}}};
    return parts;
}

// Rounds to the nearest hundred and clamps to 100..900: 650 becomes 700, 649 becomes 600, 30
// becomes 100 and 1000 becomes 900.
int NearestListedWeight(int weight) {
    // Zero or negative weight maps to 400.
    if (weight <= 0) return 400;
    // Halfway between two listed weights goes to the heavier one.
    return std::clamp((weight + 50) / 100 * 100, 100, 900);
}

namespace {

// Recursively raises widest to the right edge of every name: with margin 4, indent 10 and padding
// 6, a level-1 row starts at 20, so a name 50 wide needs 70.
void WidestName(const std::vector<PropertyRow>& rows, int level, const std::function<int(const std::wstring&)>& measure,
                const NameColumnLayout& layout, int& widest) {
    const int start = layout.margin + level * layout.indent + layout.padding;
    for (const PropertyRow& row : rows) {
        widest = std::max(widest, start + measure(row.name));
        WidestName(row.children, level + 1, measure, layout, widest);
        // A font row's five part names are drawn one level deeper, so they count with an extra
        // indent even though they are not among its children.
        if (row.kind != RowKind::kFont) continue;
        const FontParts& parts = FontRowParts();
        for (const std::wstring* part : {&parts.face, &parts.points, &parts.weight, &parts.style, &parts.underline})
            widest = std::max(widest, start + layout.indent + measure(*part));
    }
}

} // namespace

// widest starts at 0, so an empty row list gives width 0.
int NameColumnWidth(const std::vector<PropertyRow>& rows, const std::function<int(const std::wstring&)>& measure,
                    const NameColumnLayout& layout) {
    int widest = 0;
    WidestName(rows, 0, measure, layout, widest);
    return widest;
}

// Flattens the tree, dropping group rows and lifting their members to the top level, then sorts by
// name.
std::vector<PropertyRow> AlphabeticRows(const std::vector<PropertyRow>& rows) {
    std::vector<PropertyRow> flat;
    for (const PropertyRow& row : rows) {
        if (row.kind != RowKind::kGroup) flat.push_back(row);
        for (const PropertyRow& inner : AlphabeticRows(row.children)) flat.push_back(inner);
    }
    // Names compare by wide character code, not by locale collation; the stable sort keeps rows
    // with equal names in tree order.
    std::stable_sort(flat.begin(), flat.end(),
                     [](const PropertyRow& a, const PropertyRow& b) { return a.name < b.name; });
    return flat;
}

} // namespace app
