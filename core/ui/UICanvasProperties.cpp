// What the property pane writes into the design (by element id and row name), fonts chosen
// there, and pictures and icons dropped from the icon panes.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <cstdint>
#include <string>

#include "base/Rounding.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/drawing/TextStyle.h"
#include "core/ui/CanvasEditing.h"
#include "core/ui/UICanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace korvex {

namespace {

// How a row write ended: nothing changed, a change that shows, or a change of data only.
enum class Write { None, Drawn, DataOnly };

Write Drawn(bool changed) { return changed ? Write::Drawn : Write::None; }

// Millimetres typed in the pane to 0.01 mm. The float is taken at its exact value and
// rounded half away from zero, so every value typed with two decimals is stored as typed
// (0.53 mm as 53, where truncation would give 52). Values that are no number or beyond
// the int range are refused.
std::optional<int32_t> Length(const PropertyValue& value) {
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

// A length or integer row: stores it into field when the value has the right kind and
// differs.
Write StoreLength(int32_t& field, const PropertyValue& value) {
    const auto v = Length(value);
    return Drawn(v && Store(field, *v));
}

Write StoreInteger(int32_t& field, const PropertyValue& value) {
    const auto v = Integer(value);
    return Drawn(v && Store(field, *v));
}

Write DataField(bool changed) { return changed ? Write::DataOnly : Write::None; }

Write WriteLine(DLine& line, const std::wstring& name, const PropertyValue& value) {
    if (name == L"厚度") return StoreLength(line.thickness, value);
    if (name == L"颜色") return StoreInteger(line.colour, value);
    if (name == L"X1") return StoreLength(line.x, value);
    if (name == L"Y1") return StoreLength(line.y, value);
    if (name == L"X2") return StoreLength(line.x2, value);
    if (name == L"Y2") return StoreLength(line.y2, value);
    return Write::None;
}

Write WriteImage(DImage& image, const std::wstring& name, const PropertyValue& value) {
    if (name == L"数据件") return DataField(Text(value) != nullptr && image.SetDataField(Text(value)));
    if (name == L"宽度") return StoreLength(image.width, value);
    if (name == L"高度") return StoreLength(image.height, value);
    return Write::None;
}

// Ellipses and diamonds share their rows.
template <class Shape>
Write WriteOutlined(Shape& shape, const std::wstring& name, const PropertyValue& value) {
    if (name == L"厚度") return StoreLength(shape.thickness, value);
    if (name == L"边框颜色") return StoreInteger(shape.borderColour, value);
    if (name == L"填充颜色") return StoreInteger(shape.fillColour, value);
    if (name == L"宽度") return StoreLength(shape.width, value);
    if (name == L"高度") return StoreLength(shape.height, value);
    return Write::None;
}

Write WriteBox(DBox& box, const std::wstring& name, const PropertyValue& value) {
    if (name == L"圆角") {
        const auto v = Length(value);
        return Drawn(v && box.SetCornerRadius(*v));
    }
    return WriteOutlined(box, name, value);
}

Write WriteTable(DTable& table, const std::wstring& name, const PropertyValue& value) {
    if (name == L"厚度") return StoreLength(table.thickness, value);
    if (name == L"颜色") return StoreInteger(table.colour, value);
    return Write::None;
}

Write WriteBarcode2D(DBarcode2D& code, const std::wstring& name, const PropertyValue& value) {
    if (name == L"数据件") return DataField(Text(value) != nullptr && code.SetDataField(Text(value)));
    if (name == L"文字") return Drawn(Text(value) != nullptr && code.SetText(Text(value)));
    const auto factor = Integer(value);
    if (name == L"X方向放大因子") return Drawn(factor && code.SetXFactor(*factor));
    if (name == L"Y方向放大因子") return Drawn(factor && code.SetYFactor(*factor));
    return Write::None;
}

Write WriteBarcode(DBarcode& barcode, const std::wstring& name, const PropertyValue& value) {
    if (name == L"数据件") return DataField(Text(value) != nullptr && barcode.SetDataField(Text(value)));
    if (name == L"内容") return Drawn(Text(value) != nullptr && barcode.SetContent(Text(value)));
    if (name == L"窄条宽度") {
        const auto dots = Integer(value);
        if (!dots || !Store(barcode.narrowWidth, std::clamp(*dots, 1, 100))) return Write::None;
        barcode.Encode();
        return Write::Drawn;
    }
    if (name == L"符号高度") {
        const auto v = Length(value);
        return Drawn(v && barcode.SetSymbolHeight(*v));
    }
    return Write::None;
}

Write WriteIcon(DPath& icon, const std::wstring& name, const PropertyValue& value) {
    if (name == L"填充颜色") return StoreInteger(icon.fillColour, value);
    if (name == L"背景颜色") return StoreInteger(icon.backColour, value);
    if (name == L"宽度") return StoreLength(icon.width, value);
    if (name == L"高度") return StoreLength(icon.height, value);
    return Write::None;
}

Write WriteText(DLabel& text, const std::wstring& name, const PropertyValue& value) {
    if (name == L"数据件") return DataField(Text(value) != nullptr && text.SetDataField(Text(value)));
    if (name == L"内容") return Drawn(Text(value) != nullptr && text.SetContent(Text(value)));
    if (name == L"字体颜色") return StoreInteger(text.fontColour, value);
    if (name == L"背景颜色") return StoreInteger(text.backColour, value);
    if (name == L"宽度") {
        const auto v = Length(value);
        if (!v || text.autoSize != 0 || !Store(text.width, std::max(*v, 200))) return Write::None;
        text.Layout(false);
        return Write::Drawn;
    }
    if (name == L"高度") {
        const auto v = Length(value);
        return Drawn(v && text.SetHeight(*v));
    }
    return Write::None;
}

template <class Element>
Element* As(DElement& e) {
    return dynamic_cast<Element*>(&e);
}

Write WriteElement(DElement& e, const std::wstring& name, const PropertyValue& value) {
    if (name == L"X") return StoreLength(e.x, value);
    if (name == L"Y") return StoreLength(e.y, value);
    switch (e.type) {
    case kTypeLine:
        if (auto* line = As<DLine>(e)) return WriteLine(*line, name, value);
        break;
    case kTypeImage:
        if (auto* image = As<DImage>(e)) return WriteImage(*image, name, value);
        break;
    case kTypeSingleLineText:
    case kTypeMultiLineText:
        if (auto* text = As<DLabel>(e)) return WriteText(*text, name, value);
        break;
    case kTypeEllipse:
        if (auto* ellipse = As<DEllipse>(e)) return WriteOutlined(*ellipse, name, value);
        break;
    case kTypeBox:
        if (auto* box = As<DBox>(e)) return WriteBox(*box, name, value);
        break;
    case kTypeTable:
        if (auto* table = As<DTable>(e)) return WriteTable(*table, name, value);
        break;
    case kTypeBarcode2D:
        if (auto* code = As<DBarcode2D>(e)) return WriteBarcode2D(*code, name, value);
        break;
    case kTypeBarcode:
        if (auto* barcode = As<DBarcode>(e)) return WriteBarcode(*barcode, name, value);
        break;
    case kTypeDiamond:
        if (auto* diamond = As<DDiamond>(e)) return WriteOutlined(*diamond, name, value);
        break;
    case kTypePath:
        if (auto* icon = As<DPath>(e)) return WriteIcon(*icon, name, value);
        break;
    default: break;
    }
    return Write::None;
}

// "底纹" names the page's texture.
std::optional<int32_t> Pattern(const wchar_t* name) {
    if (name == nullptr) return std::nullopt;
    const std::wstring text(name);
    if (text == L"无") return 0;
    if (text == L"箱纹") return 1;
    if (text == L"布纹") return 2;
    if (text == L"墙纹") return 3;
    return std::nullopt;
}

} // namespace

bool UIBaseCanvas::SetPageProperty(const std::wstring& name, const PropertyValue& value) {
    // Rows that change the page's size on screen redo the layout: extent, thumbs and
    // centring follow, so hit tests match what is drawn.
    bool resized = false;
    Write write = Write::None;
    if (name == L"DPI") {
        const auto dpi = Integer(value);
        write = Drawn(dpi && paper.SetDpi(*dpi));
        resized = true;
    } else if (name == L"语言") {
        write = DataField(Text(value) != nullptr && paper.SetLanguage(Text(value)));
    } else if (name == L"背景颜色") {
        write = StoreInteger(paper.backgroundColour, value);
    } else if (name == L"底纹") {
        const auto pattern = Pattern(Text(value));
        write = Drawn(pattern && Store(paper.texture, *pattern));
    } else if (name == L"宽度" || name == L"高度") {
        write = StoreLength(name == L"宽度" ? paper.width : paper.height, value);
        resized = true;
    } else if (name == L"列数" || name == L"行数") {
        write = StoreInteger(name == L"列数" ? paper.columns : paper.rows, value);
    } else if (name == L"列间距" || name == L"行间距") {
        write = StoreLength(name == L"列间距" ? paper.columnSpacing : paper.rowSpacing, value);
    } else if (name == L"左边距") {
        write = StoreLength(paper.marginLeft, value);
    } else if (name == L"右边距") {
        write = StoreLength(paper.marginRight, value);
    } else if (name == L"上边距") {
        write = StoreLength(paper.marginTop, value);
    } else if (name == L"下边距") {
        write = StoreLength(paper.marginBottom, value);
    }
    if (write == Write::None) return false;
    PushUndo(kUndoFormat);
    if (resized) {
        ResetPageExtent();
    } else if (write == Write::Drawn) {
        Invalidate();
    }
    return true;
}

bool UIBaseCanvas::SetElementProperty(int id, const wchar_t* name, const PropertyValue* value) {
    if (name == nullptr || value == nullptr) return false;
    if (id == 0) return SetPageProperty(name, *value);
    const auto it = elements.find(id);
    if (it == elements.end() || it->second == nullptr) return false;
    if (it->second->type < kTypeLine || it->second->type > kTypePath) return false;
    const Write write = WriteElement(*it->second, name, *value);
    if (write == Write::None) return false;
    PushUndo(kUndoFormat);
    if (write == Write::Drawn) Invalidate();
    return true;
}

bool UIBaseCanvas::SetElementFont(int id, const wchar_t* name, const LOGFONTW* font) {
    if (id == 0 || name == nullptr || font == nullptr) return false;
    LOGFONTW copy = *font;
    copy.lfHeight = FontHeightFromLogFont(font->lfHeight);
    if (copy.lfHeight < 0) return false;
    const auto it = elements.find(id);
    if (it == elements.end()) return false;
    DLabel* text = AsText(it->second.get());
    if (text == nullptr || std::wstring(name) != L"字体") return false;
    if (!text->SetLogFont(&copy)) return false;
    PushUndo(kUndoFormat);
    Invalidate();
    return true;
}

// ---- drops from the icon panes

namespace {

// A drop at (x, y) in canvas coordinates of w x h screen pixels: its document corner and size.
std::pair<POINT, POINT> DropPlace(const UIBaseCanvas& canvas, int x, int y, int w, int h) {
    POINT at{x - canvas.viewRect.left, y - canvas.viewRect.top};
    canvas.ScreenToDocument(&at);
    POINT size{w, h};
    canvas.SizeToDocument(&size);
    return {at, size};
}

} // namespace

bool UIBaseCanvas::InsertImageAt(std::unique_ptr<gfx::Bitmap> picture, int x, int y, int w, int h) {
    if (!picture) return false;
    SharedPicture shared(std::move(picture));
    bitmaps.push_back(shared);
    const auto [at, size] = DropPlace(*this, x, y, w, h);
    auto image = std::make_unique<DImage>(&paper, &at);
    image->width = size.x;
    image->height = size.y;
    image->bitmap = shared;
    DElement* raw = image.get();
    elements[raw->id] = std::move(image);
    SelectOnly(raw);
    PushUndo(kUndoAdded);
    NotifySelectionChanged();
    return true;
}

bool UIBaseCanvas::InsertIconAt(std::unique_ptr<gfx::GraphicsPath> outline, int x, int y, int w, int h) {
    if (!outline) return false;
    SharedOutline shared(std::move(outline));
    paths.push_back(shared);
    const auto [at, size] = DropPlace(*this, x, y, w, h);
    auto icon = std::make_unique<DPath>(&paper, &at);
    icon->width = size.x;
    icon->height = size.y;
    icon->path = shared;
    DElement* raw = icon.get();
    elements[raw->id] = std::move(icon);
    SelectOnly(raw);
    PushUndo(kUndoAdded);
    NotifySelectionChanged();
    return true;
}

} // namespace korvex
