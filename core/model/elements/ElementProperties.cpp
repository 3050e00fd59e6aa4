#include "core/model/elements/ElementProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/Rounding.h"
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

namespace korvex {
namespace {

// The largest length in millimetres whose hundredths still fit the model's 32-bit fields.
constexpr double kLengthLimit = 21474836.0;
constexpr PropertyRange kLengthRange{RangeRule::kRefuse, -kLengthLimit, kLengthLimit, false};

constexpr const wchar_t* kPictureFilter =
    L"图标文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.BMP;*.JPG;*.JPEG;*.PNG;*.GIF|"
    L"所有文件(*.*)|*";
const std::vector<std::wstring> kPatterns{L"无", L"箱纹", L"布纹", L"墙纹"};

// ---- values

// Millimetres to 0.01 mm. The float is taken at its exact value and rounded half away from
// zero, so every value typed with two decimals is stored as typed (0.53 mm as 53, where
// truncation would give 52). Values that are no number or beyond the int range are refused.
std::optional<int32_t> Hundredths(const PropertyValue& value) {
    const float* mm = std::get_if<float>(&value);
    if (mm == nullptr || !std::isfinite(*mm)) return std::nullopt;
    const double units = RoundHalfAway(static_cast<double>(*mm) * 100.0);
    if (units > INT32_MAX || units < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(units);
}

std::optional<int32_t> Integer(const PropertyValue& value) {
    const int32_t* v = std::get_if<int32_t>(&value);
    if (v == nullptr) return std::nullopt;
    return *v;
}

const wchar_t* Text(const PropertyValue& value) {
    const std::wstring* v = std::get_if<std::wstring>(&value);
    return v != nullptr ? v->c_str() : nullptr;
}

float Millimetres(int32_t hundredths) { return static_cast<float>(hundredths / 100.0); }

PropertyWrite Drawn(bool changed) { return changed ? PropertyWrite::kDrawn : PropertyWrite::kNone; }
PropertyWrite DataOnly(bool changed) { return changed ? PropertyWrite::kDataOnly : PropertyWrite::kNone; }

bool Store(int32_t& field, int32_t value) {
    if (field == value) return false;
    field = value;
    return true;
}

PropertyWrite StoreLength(int32_t& field, const PropertyValue& value) {
    const auto v = Hundredths(value);
    return Drawn(v && Store(field, *v));
}

PropertyWrite StoreInteger(int32_t& field, const PropertyValue& value) {
    const auto v = Integer(value);
    return Drawn(v && Store(field, *v));
}

// ---- rows of one element class T

template <class T>
using Getter = std::function<PropertyShown(const T&)>;
template <class T>
using Setter = std::function<PropertyWrite(T&, const PropertyValue&)>;

// The row's getter and setter on the element class; nothing when an element of the type
// code is not of that class.
template <class T>
ElementProperty Row(std::string key, const wchar_t* caption, PropertyUnit unit, std::wstring description, Getter<T> get,
                    Setter<T> set = {}) {
    ElementProperty row;
    row.key = std::move(key);
    row.caption = caption;
    row.canvasName = caption;
    row.unit = unit;
    row.description = std::move(description);
    if (unit == PropertyUnit::kLength) row.range = kLengthRange;
    row.get = [get = std::move(get)](const DElement& e) -> PropertyShown {
        const T* t = dynamic_cast<const T*>(&e);
        return t != nullptr ? get(*t) : PropertyShown{};
    };
    if (set) {
        row.set = [set = std::move(set)](DElement& e, const PropertyValue& value) {
            T* t = dynamic_cast<T*>(&e);
            return t != nullptr ? set(*t, value) : PropertyWrite::kNone;
        };
    }
    return row;
}

template <class T>
ElementProperty Length(std::string key, const wchar_t* caption, std::wstring description, int32_t T::*field) {
    return Row<T>(
        std::move(key), caption, PropertyUnit::kLength, std::move(description),
        [field](const T& e) { return Millimetres(e.*field); },
        [field](T& e, const PropertyValue& v) { return StoreLength(e.*field, v); });
}

// A colour whose automatic button is "默认" (black) or "无" (none).
template <class T>
ElementProperty Colour(std::string key, const wchar_t* caption, std::wstring description, int32_t T::*field,
                       bool noneButton) {
    ElementProperty row = Row<T>(
        std::move(key), caption, PropertyUnit::kColour, std::move(description),
        [field](const T& e) { return e.*field; },
        [field](T& e, const PropertyValue& v) { return StoreInteger(e.*field, v); });
    row.autoLabel = noneButton ? L"无" : L"默认";
    row.autoColour = noneButton ? -1 : 0;
    return row;
}

template <class T>
ElementProperty DataField() {
    return Row<T>(
        "dataField", L"数据件", PropertyUnit::kText, L"数据件的名称", [](const T& e) { return e.dataField; },
        [](T& e, const PropertyValue& v) { return DataOnly(Text(v) != nullptr && e.SetDataField(Text(v))); });
}

ElementProperty ReadOnly(ElementProperty row) {
    row.readOnly = true;
    row.set = {};
    return row;
}

ElementProperty InGroup(const wchar_t* group, ElementProperty row) {
    row.group = group;
    return row;
}

// Written through the canvas under that name only; no row in the pane.
ElementProperty CanvasOnly(ElementProperty row) {
    row.caption.clear();
    return row;
}

ElementProperty Named(const wchar_t* canvasName, ElementProperty row) {
    row.canvasName = canvasName;
    return row;
}

ElementProperty Clamped(int low, int high, ElementProperty row) {
    row.range = {RangeRule::kClamp, static_cast<double>(low), static_cast<double>(high), false};
    return row;
}

using Table = std::vector<ElementProperty>;

void Add(Table& table, std::initializer_list<ElementProperty> rows) { table.insert(table.end(), rows); }

// "编号" and "类型" head every element's rows.
Table Heading() {
    ElementProperty id = ReadOnly(
        Row<DElement>("id", L"编号", PropertyUnit::kInteger, L"选中元素编号", [](const DElement& e) { return e.id; }));
    ElementProperty type = ReadOnly(Row<DElement>("type", L"类型", PropertyUnit::kText, L"选中元素类型",
                                                  [](const DElement& e) { return std::wstring(e.GetTypeName()); }));
    id.ofSelection = type.ofSelection = true;
    return {id, type};
}

// "位置": the top-left corner; `what` names the element ("矩形").
void AddPosition(Table& table, const std::wstring& what) {
    Add(table, {InGroup(L"位置", Length<DElement>("x", L"X", what + L"左上角相对于纸张左边的偏移量", &DElement::x)),
                InGroup(L"位置", Length<DElement>("y", L"Y", what + L"左上角相对于纸张上边的偏移量", &DElement::y))});
}

template <class T>
void AddSize(Table& table, const std::wstring& what) {
    Add(table, {InGroup(L"大小", Length<T>("width", L"宽度", what + L"的宽度", &T::width)),
                InGroup(L"大小", Length<T>("height", L"高度", what + L"的高度", &T::height))});
}

Table LineTable() {
    Table t = Heading();
    Add(t, {Length<DLine>("thickness", L"厚度", L"直线的厚度", &DLine::thickness),
            Colour<DLine>("colour", L"颜色", L"直线的颜色", &DLine::colour, false),
            InGroup(L"位置", Length<DElement>("x", L"X1", L"直线起点相对于纸张左边的偏移量", &DElement::x)),
            InGroup(L"位置", Length<DElement>("y", L"Y1", L"直线起点相对于纸张上边的偏移量", &DElement::y)),
            InGroup(L"位置", Length<DLine>("x2", L"X2", L"直线终点相对于纸张左边的偏移量", &DLine::x2)),
            InGroup(L"位置", Length<DLine>("y2", L"Y2", L"直线终点相对于纸张上边的偏移量", &DLine::y2)),
            CanvasOnly(Length<DElement>("x", L"X", L"", &DElement::x)),
            CanvasOnly(Length<DElement>("y", L"Y", L"", &DElement::y))});
    return t;
}

Table ImageTable() {
    Table t = Heading();
    ElementProperty file = Row<DImage>("picture", L"图标", PropertyUnit::kFile, L"选择本地图标",
                                       [](const DImage&) { return std::wstring(); });
    file.fileExtension = L".bmp";
    file.fileFilter = kPictureFilter;
    Add(t, {DataField<DImage>(), file});
    AddPosition(t, L"图片");
    AddSize<DImage>(t, L"图片");
    return t;
}

Table TextTable() {
    Table t = Heading();
    Add(t, {DataField<DLabel>(),
            Row<DLabel>(
                "content", L"内容", PropertyUnit::kText, L"文本的内容", [](const DLabel& e) { return e.content; },
                [](DLabel& e, const PropertyValue& v) { return Drawn(Text(v) != nullptr && e.SetContent(Text(v))); }),
            Row<DLabel>("font", L"字体", PropertyUnit::kFont, L"文本的字体", [](const DLabel& e) { return e.font; }),
            InGroup(L"颜色", Colour<DLabel>("fontColour", L"字体颜色", L"文本的字体颜色", &DLabel::fontColour, false)),
            InGroup(L"颜色", Colour<DLabel>("backColour", L"背景颜色", L"文本的背景颜色", &DLabel::backColour, true))});
    AddPosition(t, L"文本");
    // A text that sizes itself keeps its width; a set width is at least 2 mm.
    Add(t, {InGroup(L"大小", Row<DLabel>(
                                 "width", L"宽度", PropertyUnit::kLength, L"文本的宽度",
                                 [](const DLabel& e) { return Millimetres(e.width); },
                                 [](DLabel& e, const PropertyValue& v) {
                                     const auto width = Hundredths(v);
                                     if (!width || e.autoSize != 0 || !Store(e.width, std::max(*width, 200)))
                                         return PropertyWrite::kNone;
                                     e.Layout(false);
                                     return PropertyWrite::kDrawn;
                                 })),
            InGroup(L"大小", Row<DLabel>(
                                 "height", L"高度", PropertyUnit::kLength, L"文本的高度",
                                 [](const DLabel& e) { return Millimetres(e.height); },
                                 [](DLabel& e, const PropertyValue& v) {
                                     const auto height = Hundredths(v);
                                     return Drawn(height && e.SetHeight(*height));
                                 }))});
    return t;
}

// Ellipses, rectangles and diamonds; `what` names the shape.
template <class T>
Table ShapeTable(const std::wstring& what, bool corner) {
    Table t = Heading();
    t.push_back(Length<T>("thickness", L"厚度", what + L"的边框厚度", &T::thickness));
    if constexpr (requires(T & e) { e.SetCornerRadius(0); }) {
        if (corner) {
            t.push_back(Row<T>(
                "cornerRadius", L"圆角", PropertyUnit::kLength, what + L"的圆角半径",
                [](const T& e) { return Millimetres(e.cornerRadius); },
                [](T& e, const PropertyValue& v) {
                    const auto radius = Hundredths(v);
                    return Drawn(radius && e.SetCornerRadius(*radius));
                }));
        }
    }
    Add(t, {InGroup(L"颜色", Colour<T>("borderColour", L"边框颜色", what + L"的边框颜色", &T::borderColour, false)),
            InGroup(L"颜色", Colour<T>("fillColour", L"填充颜色", what + L"的填充颜色", &T::fillColour, true))});
    AddPosition(t, what);
    AddSize<T>(t, what);
    return t;
}

Table TableTable() {
    Table t = Heading();
    Add(t, {ReadOnly(Row<DTable>("columns", L"列数", PropertyUnit::kInteger, L"表格的列数",
                                 [](const DTable& e) { return e.columns; })),
            ReadOnly(Row<DTable>("rows", L"行数", PropertyUnit::kInteger, L"表格的行数",
                                 [](const DTable& e) { return e.rows; })),
            Length<DTable>("thickness", L"厚度", L"表格的边框厚度", &DTable::thickness),
            Colour<DTable>("colour", L"颜色", L"表格的边框颜色", &DTable::colour, false)});
    AddPosition(t, L"表格");
    return t;
}

Table Barcode2DTable() {
    using labelfile::kMaxModuleFactor;
    using labelfile::kMinModuleFactor;
    Table t = Heading();
    Add(t, {ReadOnly(Row<DBarcode2D>("symbology", L"码字", PropertyUnit::kText, L"二维码的类型",
                                     [](const DBarcode2D& e) { return e.symbology; })),
            DataField<DBarcode2D>(),
            Row<DBarcode2D>(
                "text", L"文字", PropertyUnit::kText, L"二维码的文字", [](const DBarcode2D& e) { return e.text; },
                [](DBarcode2D& e, const PropertyValue& v) { return Drawn(Text(v) != nullptr && e.SetText(Text(v))); }),
            Clamped(kMinModuleFactor, kMaxModuleFactor,
                    Named(L"X方向放大因子", Row<DBarcode2D>(
                                                "xFactor", L"放大因子", PropertyUnit::kInteger, L"二维码的放大因子",
                                                [](const DBarcode2D& e) { return e.xFactor; },
                                                [](DBarcode2D& e, const PropertyValue& v) {
                                                    const auto factor = Integer(v);
                                                    return Drawn(factor && e.SetXFactor(*factor));
                                                }))),
            Clamped(kMinModuleFactor, kMaxModuleFactor,
                    CanvasOnly(Named(L"Y方向放大因子", Row<DBarcode2D>(
                                                           "yFactor", L"Y方向放大因子", PropertyUnit::kInteger, L"",
                                                           [](const DBarcode2D& e) { return e.yFactor; },
                                                           [](DBarcode2D& e, const PropertyValue& v) {
                                                               const auto factor = Integer(v);
                                                               return Drawn(factor && e.SetYFactor(*factor));
                                                           }))))});
    AddPosition(t, L"二维码");
    return t;
}

Table BarcodeTable() {
    Table t = Heading();
    Add(t,
        {ReadOnly(Row<DBarcode>("symbology", L"码字", PropertyUnit::kText, L"一维码的类型",
                                [](const DBarcode& e) { return e.symbology; })),
         DataField<DBarcode>(),
         Named(L"内容", Row<DBarcode>(
                            "content", L"文字", PropertyUnit::kText, L"一维码的文字",
                            [](const DBarcode& e) { return e.content; },
                            [](DBarcode& e, const PropertyValue& v) {
                                return Drawn(Text(v) != nullptr && e.SetContent(Text(v)));
                            })),
         Clamped(1, 100,
                 Row<DBarcode>(
                     "narrowWidth", L"窄条宽度", PropertyUnit::kInteger, L"一维码的窄条宽度",
                     [](const DBarcode& e) { return e.narrowWidth; },
                     [](DBarcode& e, const PropertyValue& v) {
                         const auto dots = Integer(v);
                         if (!dots || !Store(e.narrowWidth, *dots)) return PropertyWrite::kNone;
                         e.Encode();
                         return PropertyWrite::kDrawn;
                     })),
         Row<DBarcode>(
             "barHeight", L"符号高度", PropertyUnit::kLength, L"一维码的符号高度",
             [](const DBarcode& e) { return Millimetres(e.barHeight); },
             [](DBarcode& e, const PropertyValue& v) {
                 const auto height = Hundredths(v);
                 return Drawn(height && e.SetSymbolHeight(*height));
             }),
         Row<DBarcode>("font", L"字体", PropertyUnit::kFont, L"文本的字体", [](const DBarcode& e) { return e.font; })});
    AddPosition(t, L"一维码");
    return t;
}

Table PathTable() {
    Table t = Heading();
    Add(t, {InGroup(L"颜色", Colour<DPath>("fillColour", L"填充颜色", L"图标的填充颜色", &DPath::fillColour, false)),
            InGroup(L"颜色", Colour<DPath>("backColour", L"背景颜色", L"图标的背景颜色", &DPath::backColour, true))});
    AddPosition(t, L"图标");
    AddSize<DPath>(t, L"图标");
    return t;
}

// ---- the page's rows

PaperProperty PaperRow(std::string key, const wchar_t* caption, const wchar_t* group, PropertyUnit unit,
                       std::wstring description, std::function<PropertyShown(const DPaper&)> get,
                       std::function<PropertyWrite(DPaper&, const PropertyValue&)> set) {
    PaperProperty row;
    row.key = std::move(key);
    row.caption = caption;
    row.canvasName = caption;
    row.group = group;
    row.unit = unit;
    row.description = std::move(description);
    if (unit == PropertyUnit::kLength) row.range = kLengthRange;
    row.get = std::move(get);
    row.set = std::move(set);
    return row;
}

PaperProperty PaperLength(std::string key, const wchar_t* caption, const wchar_t* group, std::wstring description,
                          int32_t DPaper::*field, bool resizes = false) {
    return PaperRow(
        std::move(key), caption, group, PropertyUnit::kLength, std::move(description),
        [field](const DPaper& p) { return Millimetres(p.*field); },
        [field, resizes](DPaper& p, const PropertyValue& v) {
            const PropertyWrite write = StoreLength(p.*field, v);
            return resizes && write != PropertyWrite::kNone ? PropertyWrite::kResized : write;
        });
}

PaperProperty SheetCount(std::string key, const wchar_t* caption, std::wstring description, int32_t DPaper::*field) {
    PaperProperty row = PaperRow(
        std::move(key), caption, L"布局", PropertyUnit::kInteger, std::move(description),
        [field](const DPaper& p) { return p.*field; },
        [field](DPaper& p, const PropertyValue& v) { return StoreInteger(p.*field, v); });
    row.range = {RangeRule::kRefuse, labelfile::kMinSheetCount, labelfile::kMaxSheetCount, false};
    return row;
}

std::vector<PaperProperty> MakePaperTable() {
    std::vector<PaperProperty> t;
    PaperProperty element = PaperRow("element", L"元素", L"", PropertyUnit::kText, L"选中元素类型",
                                     [](const DPaper&) { return std::wstring(L"纸张"); }, {});
    element.readOnly = true;
    t.push_back(element);

    // The resolution changes the page's size on screen.
    PaperProperty dpi = PaperRow(
        "dpi", L"DPI", L"", PropertyUnit::kInteger, L"指定打印机的DPI", [](const DPaper& p) { return p.dpi; },
        [](DPaper& p, const PropertyValue& v) {
            const auto value = Integer(v);
            return value && p.SetDpi(*value) ? PropertyWrite::kResized : PropertyWrite::kNone;
        });
    dpi.range = {RangeRule::kRefuse, 50, 10000, false};
    t.push_back(dpi);

    PaperProperty language = PaperRow(
        "language", L"语言", L"", PropertyUnit::kOption, L"其中之一: “ZPLII”、“PPLA”或“PPLB”",
        [](const DPaper& p) { return p.language; },
        [](DPaper& p, const PropertyValue& v) { return DataOnly(Text(v) != nullptr && p.SetLanguage(Text(v))); });
    language.options = {L"ZPLII", L"PPLA", L"PPLB"};
    t.push_back(language);

    PaperProperty background = PaperRow(
        "backgroundColour", L"背景颜色", L"", PropertyUnit::kColour, L"指定纸张的背景颜色",
        [](const DPaper& p) { return p.backgroundColour; },
        [](DPaper& p, const PropertyValue& v) { return StoreInteger(p.backgroundColour, v); });
    background.autoLabel = L"默认";
    background.autoColour = 0xFFFFFF;
    t.push_back(background);

    // A stored index outside the list shows as its nearest end.
    PaperProperty texture = PaperRow(
        "texture", L"底纹", L"", PropertyUnit::kOption, L"其中之一: “无”、“箱纹”、“布纹”或“墙纹”",
        [](const DPaper& p) { return kPatterns[static_cast<size_t>(std::clamp(p.texture, 0, 3))]; },
        [](DPaper& p, const PropertyValue& v) {
            const wchar_t* text = Text(v);
            if (text == nullptr) return PropertyWrite::kNone;
            const auto it = std::find(kPatterns.begin(), kPatterns.end(), text);
            if (it == kPatterns.end()) return PropertyWrite::kNone;
            return Drawn(Store(p.texture, static_cast<int32_t>(it - kPatterns.begin())));
        });
    texture.options = kPatterns;
    t.push_back(texture);

    PaperProperty width = PaperLength("width", L"宽度", L"尺寸", L"纸张的宽度（毫米）", &DPaper::width, true);
    PaperProperty height = PaperLength("height", L"高度", L"尺寸", L"纸张的高度（毫米）", &DPaper::height, true);
    for (PaperProperty* side : {&width, &height}) {
        side->range.low = 0;
        side->range.lowExclusive = true;
    }
    t.push_back(width);
    t.push_back(height);
    t.push_back(SheetCount("columns", L"列数", L"纸张的列数", &DPaper::columns));
    t.push_back(SheetCount("rows", L"行数", L"纸张的行数", &DPaper::rows));
    t.push_back(PaperLength("columnSpacing", L"列间距", L"间距", L"纸张的列间距（毫米）", &DPaper::columnSpacing));
    t.push_back(PaperLength("rowSpacing", L"行间距", L"间距", L"纸张的行间距（毫米）", &DPaper::rowSpacing));
    t.push_back(PaperLength("marginLeft", L"左边距", L"边距", L"纸张的左边距（毫米）", &DPaper::marginLeft));
    t.push_back(PaperLength("marginRight", L"右边距", L"边距", L"纸张的右边距（毫米）", &DPaper::marginRight));
    t.push_back(PaperLength("marginTop", L"上边距", L"边距", L"纸张的上边距（毫米）", &DPaper::marginTop));
    t.push_back(PaperLength("marginBottom", L"下边距", L"边距", L"纸张的下边距（毫米）", &DPaper::marginBottom));
    return t;
}

std::wstring FormatLimit(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return Utf8ToWide(buffer);
}

std::wstring RangeMessage(const PropertyRange& range, const std::wstring& caption) {
    if (range.lowExclusive) return L"“" + caption + L"”必须大于 " + FormatLimit(range.low) + L"。";
    return L"“" + caption + L"”必须在 " + FormatLimit(range.low) + L" 到 " + FormatLimit(range.high) + L" 之间。";
}

// Options and range; a clamping range changes the value in place.
template <class Object>
bool Acceptable(const PropertyDescriptor<Object>& property, PropertyValue& value) {
    if (property.readOnly || !property.set) return false;
    if (!property.options.empty()) {
        const wchar_t* text = Text(value);
        if (text == nullptr ||
            std::find(property.options.begin(), property.options.end(), text) == property.options.end())
            return false;
    }
    if (property.range.rule == RangeRule::kNone) return true;
    std::wstring message;
    if (auto* f = std::get_if<float>(&value)) {
        double number = *f;
        if (!CheckRange(property.range, property.caption, number, message)) return false;
        *f = static_cast<float>(number);
    } else if (auto* i = std::get_if<int32_t>(&value)) {
        double number = *i;
        if (!CheckRange(property.range, property.caption, number, message)) return false;
        *i = static_cast<int32_t>(number);
    }
    return true;
}

template <class Object>
const PropertyDescriptor<Object>* FindByName(const std::vector<PropertyDescriptor<Object>>& table,
                                             std::wstring_view canvasName) {
    for (const auto& row : table)
        if (row.canvasName == canvasName) return &row;
    return nullptr;
}

} // namespace

const std::vector<ElementProperty>& ElementProperties(int32_t type) {
    static const std::vector<ElementProperty> none;
    static const std::vector<ElementProperty> line = LineTable();
    static const std::vector<ElementProperty> image = ImageTable();
    static const std::vector<ElementProperty> text = TextTable();
    static const std::vector<ElementProperty> ellipse = ShapeTable<DEllipse>(KindOf(kTypeEllipse).name, false);
    static const std::vector<ElementProperty> box = ShapeTable<DBox>(KindOf(kTypeBox).name, true);
    static const std::vector<ElementProperty> table = TableTable();
    static const std::vector<ElementProperty> barcode2D = Barcode2DTable();
    static const std::vector<ElementProperty> barcode = BarcodeTable();
    static const std::vector<ElementProperty> diamond = ShapeTable<DDiamond>(KindOf(kTypeDiamond).name, false);
    static const std::vector<ElementProperty> path = PathTable();
    switch (ElementType(type)) {
    case kTypeSelect:
        return none;
    case kTypeLine:
        return line;
    case kTypeImage:
        return image;
    case kTypeSingleLineText:
    case kTypeMultiLineText:
        return text;
    case kTypeEllipse:
        return ellipse;
    case kTypeBox:
        return box;
    case kTypeTable:
        return table;
    case kTypeBarcode2D:
        return barcode2D;
    case kTypeBarcode:
        return barcode;
    case kTypeDiamond:
        return diamond;
    case kTypePath:
        return path;
    }
    return none;
}

const std::vector<PaperProperty>& PaperProperties() {
    static const std::vector<PaperProperty> table = MakePaperTable();
    return table;
}

const ElementProperty* FindElementProperty(int32_t type, std::wstring_view canvasName) {
    return FindByName(ElementProperties(type), canvasName);
}

const PaperProperty* FindPaperProperty(std::wstring_view canvasName) {
    return FindByName(PaperProperties(), canvasName);
}

bool CheckRange(const PropertyRange& range, const std::wstring& caption, double& number, std::wstring& message) {
    if (range.rule == RangeRule::kNone) return true;
    if (!std::isfinite(number)) {
        message = RangeMessage(range, caption);
        return false;
    }
    const bool below = range.lowExclusive ? number <= range.low : number < range.low;
    const bool above = number > range.high;
    if (!below && !above) return true;
    if (range.rule == RangeRule::kRefuse) {
        message = RangeMessage(range, caption);
        return false;
    }
    number = below ? range.low : range.high;
    return true;
}

PropertyWrite WriteProperty(const ElementProperty& property, DElement& element, PropertyValue value) {
    if (!Acceptable(property, value)) return PropertyWrite::kNone;
    return property.set(element, value);
}

PropertyWrite WriteProperty(const PaperProperty& property, DPaper& paper, PropertyValue value) {
    if (!Acceptable(property, value)) return PropertyWrite::kNone;
    return property.set(paper, value);
}

} // namespace korvex
