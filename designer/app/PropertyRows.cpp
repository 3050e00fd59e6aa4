#include "designer/app/PropertyRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>

#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Label.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/model/labelfile/LabelFileLayout.h"

namespace app {
namespace {

constexpr const wchar_t* kPatterns[] = {L"无", L"箱纹", L"布纹", L"墙纹"};
constexpr const wchar_t* kPictureFilter =
    L"图标文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.BMP;*.JPG;*.JPEG;*.PNG;*.GIF|"
    L"所有文件(*.*)|*";

// The largest length in millimetres whose hundredths still fit the model's 32-bit fields.
constexpr double kLengthLimit = 21474836.0;

PropertyRow MakeRow(const wchar_t* name, RowKind kind, RowValue value, std::wstring description, int32_t id) {
    PropertyRow row;
    row.name = name;
    row.kind = kind;
    row.value = std::move(value);
    row.description = std::move(description);
    row.data = id;
    return row;
}

PropertyRow Length(const wchar_t* name, int32_t value, std::wstring description, int32_t id) {
    PropertyRow row = MakeRow(name, RowKind::kFloat, static_cast<float>(value / 100.0), std::move(description), id);
    row.rangeRule = RangeRule::kRefuse;
    row.low = -kLengthLimit;
    row.high = kLengthLimit;
    return row;
}

PropertyRow Number(const wchar_t* name, int32_t value, std::wstring description, int32_t id) {
    return MakeRow(name, RowKind::kInt, value, std::move(description), id);
}

PropertyRow Spin(const wchar_t* name, int32_t value, std::wstring description, int32_t id, int low, int high,
                 RangeRule rule) {
    PropertyRow row = Number(name, value, std::move(description), id);
    row.rangeRule = rule;
    row.low = low;
    row.high = high;
    return row;
}

PropertyRow Text(const wchar_t* name, std::wstring value, std::wstring description, int32_t id) {
    return MakeRow(name, RowKind::kText, std::move(value), std::move(description), id);
}

PropertyRow ReadOnly(PropertyRow row) {
    row.readOnly = true;
    return row;
}

// A colour row whose automatic button is "默认" (black, or white on the page) or "无" (none).
PropertyRow Colour(const wchar_t* name, int32_t value, std::wstring description, int32_t id, bool noneButton,
                   int32_t defaultColour = 0) {
    PropertyRow row = MakeRow(name, RowKind::kColour, value, std::move(description), id);
    row.autoLabel = noneButton ? L"无" : L"默认";
    row.autoColour = noneButton ? -1 : defaultColour;
    return row;
}

PropertyRow Font(const LOGFONTW& font, std::wstring description, int32_t id) {
    return MakeRow(L"字体", RowKind::kFont, FontForRow(font), std::move(description), id);
}

PropertyRow Group(const wchar_t* name, std::vector<PropertyRow> children) {
    PropertyRow row = MakeRow(name, RowKind::kGroup, {}, L"", 0);
    row.readOnly = true;
    row.children = std::move(children);
    return row;
}

// "位置" with "X" and "Y" of the top-left corner; `what` names the element ("矩形").
PropertyRow Position(const korvex::DElement& e, const std::wstring& what) {
    return Group(L"位置", {Length(L"X", e.x, what + L"左上角相对于纸张左边的偏移量", e.id),
                           Length(L"Y", e.y, what + L"左上角相对于纸张上边的偏移量", e.id)});
}

PropertyRow Size(int32_t width, int32_t height, const std::wstring& what, int32_t id) {
    return Group(L"大小", {Length(L"宽度", width, what + L"的宽度", id), Length(L"高度", height, what + L"的高度", id)});
}

void AddLine(std::vector<PropertyRow>& rows, const korvex::DLine& e) {
    rows.push_back(Length(L"厚度", e.thickness, L"直线的厚度", e.id));
    rows.push_back(Colour(L"颜色", e.colour, L"直线的颜色", e.id, false));
    rows.push_back(Group(L"位置", {Length(L"X1", e.x, L"直线起点相对于纸张左边的偏移量", e.id),
                                   Length(L"Y1", e.y, L"直线起点相对于纸张上边的偏移量", e.id),
                                   Length(L"X2", e.x2, L"直线终点相对于纸张左边的偏移量", e.id),
                                   Length(L"Y2", e.y2, L"直线终点相对于纸张上边的偏移量", e.id)}));
}

// Ellipse, rectangle and diamond; the rectangle passes its corner radius.
void AddShape(std::vector<PropertyRow>& rows, const korvex::DElement& e, const std::wstring& what, int32_t width,
              int32_t height, int32_t thickness, int32_t border, int32_t fill, const int32_t* cornerRadius) {
    rows.push_back(Length(L"厚度", thickness, what + L"的边框厚度", e.id));
    if (cornerRadius != nullptr) rows.push_back(Length(L"圆角", *cornerRadius, what + L"的圆角半径", e.id));
    rows.push_back(Group(L"颜色", {Colour(L"边框颜色", border, what + L"的边框颜色", e.id, false),
                                   Colour(L"填充颜色", fill, what + L"的填充颜色", e.id, true)}));
    rows.push_back(Position(e, what));
    rows.push_back(Size(width, height, what, e.id));
}

void AddImage(std::vector<PropertyRow>& rows, const korvex::DImage& e) {
    rows.push_back(Text(L"数据件", e.dataField, L"数据件的名称", e.id));
    PropertyRow file = MakeRow(L"图标", RowKind::kFile, std::wstring(), L"选择本地图标", e.id);
    file.fileExtension = L".bmp";
    file.fileFilter = kPictureFilter;
    rows.push_back(std::move(file));
    rows.push_back(Position(e, L"图片"));
    rows.push_back(Size(e.width, e.height, L"图片", e.id));
}

void AddText(std::vector<PropertyRow>& rows, const korvex::DLabel& e) {
    rows.push_back(Text(L"数据件", e.dataField, L"数据件的名称", e.id));
    rows.push_back(Text(L"内容", e.content, L"文本的内容", e.id));
    rows.push_back(Font(e.font, L"文本的字体", e.id));
    rows.push_back(Group(L"颜色", {Colour(L"字体颜色", e.fontColour, L"文本的字体颜色", e.id, false),
                                   Colour(L"背景颜色", e.backColour, L"文本的背景颜色", e.id, true)}));
    rows.push_back(Position(e, L"文本"));
    rows.push_back(Size(e.width, e.height, L"文本", e.id));
}

void AddTable(std::vector<PropertyRow>& rows, const korvex::DTable& e) {
    rows.push_back(ReadOnly(Number(L"列数", e.columns, L"表格的列数", e.id)));
    rows.push_back(ReadOnly(Number(L"行数", e.rows, L"表格的行数", e.id)));
    rows.push_back(Length(L"厚度", e.thickness, L"表格的边框厚度", e.id));
    rows.push_back(Colour(L"颜色", e.colour, L"表格的边框颜色", e.id, false));
    rows.push_back(Position(e, L"表格"));
}

void AddBarcode2D(std::vector<PropertyRow>& rows, const korvex::DBarcode2D& e) {
    rows.push_back(ReadOnly(Text(L"码字", e.symbology, L"二维码的类型", e.id)));
    rows.push_back(Text(L"数据件", e.dataField, L"数据件的名称", e.id));
    rows.push_back(Text(L"文字", e.text, L"二维码的文字", e.id));
    rows.push_back(Spin(L"放大因子", e.xFactor, L"二维码的放大因子", e.id, 1, 100, RangeRule::kClamp));
    rows.push_back(Position(e, L"二维码"));
}

void AddBarcode(std::vector<PropertyRow>& rows, const korvex::DBarcode& e) {
    rows.push_back(ReadOnly(Text(L"码字", e.symbology, L"一维码的类型", e.id)));
    rows.push_back(Text(L"数据件", e.dataField, L"数据件的名称", e.id));
    rows.push_back(Text(L"文字", e.content, L"一维码的文字", e.id));
    rows.push_back(Spin(L"窄条宽度", e.narrowWidth, L"一维码的窄条宽度", e.id, 1, 100, RangeRule::kClamp));
    rows.push_back(Length(L"符号高度", e.barHeight, L"一维码的符号高度", e.id));
    rows.push_back(Font(e.font, L"文本的字体", e.id));
    rows.push_back(Position(e, L"一维码"));
}

void AddPath(std::vector<PropertyRow>& rows, const korvex::DPath& e) {
    rows.push_back(Group(L"颜色", {Colour(L"填充颜色", e.fillColour, L"图标的填充颜色", e.id, false),
                                   Colour(L"背景颜色", e.backColour, L"图标的背景颜色", e.id, true)}));
    rows.push_back(Position(e, L"图标"));
    rows.push_back(Size(e.width, e.height, L"图标", e.id));
}

std::wstring FormatLimit(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return korvex::Utf8ToWide(buffer);
}

std::wstring RangeMessage(const PropertyRow& row) {
    if (row.lowExclusive) return L"“" + row.name + L"”必须大于 " + FormatLimit(row.low) + L"。";
    return L"“" + row.name + L"”必须在 " + FormatLimit(row.low) + L" 到 " + FormatLimit(row.high) + L" 之间。";
}

} // namespace

std::vector<PropertyRow> BuildPaperRows(const korvex::DPaper& paper) {
    std::vector<PropertyRow> rows;
    rows.push_back(ReadOnly(Text(L"元素", L"纸张", L"选中元素类型", 0)));
    rows.push_back(Spin(L"DPI", paper.dpi, L"指定打印机的DPI", 0, 50, 10000, RangeRule::kRefuse));
    PropertyRow language = MakeRow(L"语言", RowKind::kOption, paper.language, L"其中之一: “ZPLII”、“PPLA”或“PPLB”", 0);
    language.options = {L"ZPLII", L"PPLA", L"PPLB"};
    rows.push_back(std::move(language));
    rows.push_back(Colour(L"背景颜色", paper.backgroundColour, L"指定纸张的背景颜色", 0, false, 0xFFFFFF));
    const int pattern = std::clamp(paper.texture, 0, 3);
    PropertyRow texture = MakeRow(L"底纹", RowKind::kOption, std::wstring(kPatterns[pattern]), L"其中之一: “无”、“箱纹”、“布纹”或“墙纹”", 0);
    texture.options.assign(std::begin(kPatterns), std::end(kPatterns));
    rows.push_back(std::move(texture));

    PropertyRow width = Length(L"宽度", paper.width, L"纸张的宽度（毫米）", 0);
    PropertyRow height = Length(L"高度", paper.height, L"纸张的高度（毫米）", 0);
    for (PropertyRow* side : {&width, &height}) {
        side->low = 0;
        side->lowExclusive = true;
    }
    rows.push_back(Group(L"尺寸", {std::move(width), std::move(height)}));
    using korvex::labelfile::kMaxSheetCount;
    using korvex::labelfile::kMinSheetCount;
    rows.push_back(Group(L"布局", {Spin(L"列数", paper.columns, L"纸张的列数", 0, kMinSheetCount, kMaxSheetCount,
                                        RangeRule::kRefuse),
                                   Spin(L"行数", paper.rows, L"纸张的行数", 0, kMinSheetCount, kMaxSheetCount,
                                        RangeRule::kRefuse)}));
    rows.push_back(Group(L"间距", {Length(L"列间距", paper.columnSpacing, L"纸张的列间距（毫米）", 0),
                                   Length(L"行间距", paper.rowSpacing, L"纸张的行间距（毫米）", 0)}));
    rows.push_back(Group(L"边距", {Length(L"左边距", paper.marginLeft, L"纸张的左边距（毫米）", 0),
                                   Length(L"右边距", paper.marginRight, L"纸张的右边距（毫米）", 0),
                                   Length(L"上边距", paper.marginTop, L"纸张的上边距（毫米）", 0),
                                   Length(L"下边距", paper.marginBottom, L"纸张的下边距（毫米）", 0)}));
    return rows;
}

std::vector<PropertyRow> BuildElementRows(const korvex::DElement& element) {
    using namespace korvex;
    if (element.type < kTypeLine || element.type > kTypePath) return {};
    std::vector<PropertyRow> rows;
    rows.push_back(ReadOnly(Number(L"编号", element.id, L"选中元素编号", 0)));
    rows.push_back(ReadOnly(Text(L"类型", element.GetTypeName(), L"选中元素类型", 0)));
    switch (element.type) {
    case kTypeLine: AddLine(rows, static_cast<const DLine&>(element)); break;
    case kTypeImage: AddImage(rows, static_cast<const DImage&>(element)); break;
    case kTypeSingleLineText:
    case kTypeMultiLineText: AddText(rows, static_cast<const DLabel&>(element)); break;
    case kTypeEllipse: {
        const auto& e = static_cast<const DEllipse&>(element);
        AddShape(rows, e, L"椭圆", e.width, e.height, e.thickness, e.borderColour, e.fillColour, nullptr);
        break;
    }
    case kTypeBox: {
        const auto& e = static_cast<const DBox&>(element);
        AddShape(rows, e, L"矩形", e.width, e.height, e.thickness, e.borderColour, e.fillColour, &e.cornerRadius);
        break;
    }
    case kTypeDiamond: {
        const auto& e = static_cast<const DDiamond&>(element);
        AddShape(rows, e, L"菱形", e.width, e.height, e.thickness, e.borderColour, e.fillColour, nullptr);
        break;
    }
    case kTypeTable: AddTable(rows, static_cast<const DTable&>(element)); break;
    case kTypeBarcode2D: AddBarcode2D(rows, static_cast<const DBarcode2D&>(element)); break;
    case kTypeBarcode: AddBarcode(rows, static_cast<const DBarcode&>(element)); break;
    case kTypePath: AddPath(rows, static_cast<const DPath&>(element)); break;
    default: break;
    }
    return rows;
}

const PropertyRow* FindRow(const std::vector<PropertyRow>& rows, const std::wstring& name) {
    for (const PropertyRow& row : rows) {
        if (row.name == name && row.kind != RowKind::kGroup) return &row;
        if (const PropertyRow* inner = FindRow(row.children, name)) return inner;
    }
    return nullptr;
}

std::vector<ElementListEntry> BuildElementList(const korvex::ElementMap& elements) {
    std::vector<ElementListEntry> entries{{L"纸张", 0}};
    for (const auto& [id, element] : elements) {
        if (!element) continue;
        entries.push_back({std::wstring(element->GetTypeName()) + L" " + std::to_wstring(id), id});
    }
    return entries;
}

int ElementListIndex(const std::vector<ElementListEntry>& entries, int32_t shownId) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == shownId) return static_cast<int>(i);
    return 0;
}

std::wstring FormatMillimetres(float millimetres) {
    // to_chars is locale-independent; fixed with a precision of 2 is "%.2f".
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(millimetres), std::chars_format::fixed, 2);
    if (error != std::errc{}) return L"";
    return korvex::Utf8ToWide(std::string(buffer, end));
}

std::optional<float> ParseMillimetres(const std::wstring& text) {
    std::string narrow = korvex::WideToUtf8(text);
    const auto first = narrow.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    narrow = narrow.substr(first, narrow.find_last_not_of(" \t") - first + 1);
    const char* begin = narrow.data();
    const char* end = begin + narrow.size();
    if (*begin == '+') ++begin;
    float value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

LOGFONTW FontForRow(const LOGFONTW& font) {
    LOGFONTW shown = font;
    if (font.lfHeight > 0) shown.lfHeight = -korvex::FontPointsFromHeight(font.lfHeight);
    return shown;
}

bool CheckRowValue(const PropertyRow& row, RowValue& value, std::wstring& message) {
    if (row.readOnly || row.kind == RowKind::kGroup) {
        message = L"“" + row.name + L"”不能修改。";
        return false;
    }
    if (row.kind == RowKind::kOption) {
        const auto* text = std::get_if<std::wstring>(&value);
        if (text == nullptr || std::find(row.options.begin(), row.options.end(), *text) == row.options.end()) {
            message = L"“" + row.name + L"”只能从列表中选择。";
            return false;
        }
        return true;
    }
    if (row.rangeRule == RangeRule::kNone) return true;
    double number = 0;
    if (const auto* f = std::get_if<float>(&value)) number = *f;
    else if (const auto* i = std::get_if<int32_t>(&value)) number = *i;
    else return true;
    if (!std::isfinite(number)) {
        message = RangeMessage(row);
        return false;
    }
    const bool below = row.lowExclusive ? number <= row.low : number < row.low;
    const bool above = number > row.high;
    if (!below && !above) return true;
    if (row.rangeRule == RangeRule::kRefuse) {
        message = RangeMessage(row);
        return false;
    }
    const double clamped = below ? row.low : row.high;
    if (std::holds_alternative<float>(value)) value = static_cast<float>(clamped);
    else value = static_cast<int32_t>(clamped);
    return true;
}

std::wstring ColourText(const PropertyRow& row, int32_t colour) {
    if (colour == row.autoColour && !row.autoLabel.empty()) return row.autoLabel;
    if (colour == -1) return L"无";
    wchar_t buffer[16];
    const auto c = static_cast<uint32_t>(colour);
    std::swprintf(buffer, 16, L"#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buffer;
}

std::optional<int32_t> ParseColourText(const PropertyRow& row, const std::wstring& text) {
    if (!row.autoLabel.empty() && text == row.autoLabel) return row.autoColour;
    if (text == L"无") return -1;
    if (text.size() != 7 || text[0] != L'#') return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const wchar_t ch = text[i];
        int digit = -1;
        if (ch >= L'0' && ch <= L'9') digit = ch - L'0';
        else if (ch >= L'a' && ch <= L'f') digit = ch - L'a' + 10;
        else if (ch >= L'A' && ch <= L'F') digit = ch - L'A' + 10;
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    // "#RRGGBB" to red in the low byte.
    return static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

FontChoice FontChoiceOf(const LOGFONTW& rowFont) {
    FontChoice choice;
    choice.face = korvex::GetFaceName(rowFont);
    choice.points = rowFont.lfHeight < 0 ? -rowFont.lfHeight : rowFont.lfHeight;
    choice.weight = rowFont.lfWeight == 0 ? 400 : rowFont.lfWeight;
    choice.italic = rowFont.lfItalic != 0;
    choice.underline = rowFont.lfUnderline != 0;
    return choice;
}

LOGFONTW ApplyFontChoice(const LOGFONTW& rowFont, const FontChoice& choice) {
    LOGFONTW font = rowFont;
    korvex::SetFaceName(font, choice.face);
    font.lfHeight = -std::max(choice.points, 1);
    font.lfWeight = choice.weight;
    font.lfItalic = choice.italic ? 1 : 0;
    font.lfUnderline = choice.underline ? 1 : 0;
    return font;
}

std::vector<PropertyRow> AlphabeticRows(const std::vector<PropertyRow>& rows) {
    std::vector<PropertyRow> flat;
    for (const PropertyRow& row : rows) {
        if (row.kind != RowKind::kGroup) flat.push_back(row);
        for (const PropertyRow& inner : AlphabeticRows(row.children)) flat.push_back(inner);
    }
    std::stable_sort(flat.begin(), flat.end(),
                     [](const PropertyRow& a, const PropertyRow& b) { return a.name < b.name; });
    return flat;
}

} // namespace app
