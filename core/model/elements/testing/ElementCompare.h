#pragma once
// Test support: field-by-field comparison of page set-ups and elements of every type.
// Each function returns "" when the two agree, else the name of the first field that
// differs, so a failing test says what went wrong. Pictures are compared by their pixels,
// icon outlines and symbols by their points, so copies sharing them and copies read back
// from a file compare alike.

#include <sstream>
#include <string>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Label.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

namespace modeltest {

struct CompareOptions {
    bool ids = true;            // id and selection order
    bool layout = true;         // measured extent and text offsets of texts
};

namespace detail {

class Diff {
public:
    template <class T>
    Diff& Field(const char* name, const T& a, const T& b) {
        if (first_.empty() && !(a == b)) first_ = name;
        return *this;
    }
    Diff& Check(const char* name, bool same) {
        if (first_.empty() && !same) first_ = name;
        return *this;
    }
    const std::string& Result() const { return first_; }

private:
    std::string first_;
};

inline bool SamePixels(const gfx::Bitmap* a, const gfx::Bitmap* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight()) return false;
    for (int y = 0; y < a->GetHeight(); ++y) {
        for (int x = 0; x < a->GetWidth(); ++x) {
            gfx::Color ca, cb;
            a->GetPixel(x, y, &ca);
            b->GetPixel(x, y, &cb);
            if (!(ca == cb)) return false;
        }
    }
    return true;
}

inline bool SamePath(const gfx::GraphicsPath* a, const gfx::GraphicsPath* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return a->Points() == b->Points() && a->Types() == b->Types() && a->GetFillMode() == b->GetFillMode();
}

inline bool SameSymbol(const korvex::SharedSymbol& a, const korvex::SharedSymbol& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->width == b->width && a->height == b->height && SamePath(&a->path, &b->path);
}

template <class T>
const T& As(const korvex::DElement& e) {
    return static_cast<const T&>(e);
}

inline void CompareLine(Diff& d, const korvex::DLine& a, const korvex::DLine& b) {
    d.Field("x2", a.x2, b.x2).Field("y2", a.y2, b.y2).Field("thickness", a.thickness, b.thickness)
        .Field("colour", a.colour, b.colour).Field("lineStyle", a.lineStyle, b.lineStyle);
}

template <class T>
void CompareShape(Diff& d, const T& a, const T& b) {
    d.Field("width", a.width, b.width).Field("height", a.height, b.height).Field("thickness", a.thickness, b.thickness)
        .Field("borderColour", a.borderColour, b.borderColour).Field("fillColour", a.fillColour, b.fillColour)
        .Field("lineStyle", a.lineStyle, b.lineStyle);
}

inline void CompareTable(Diff& d, const korvex::DTable& a, const korvex::DTable& b) {
    d.Field("rows", a.rows, b.rows).Field("columns", a.columns, b.columns).Field("thickness", a.thickness, b.thickness)
        .Field("colour", a.colour, b.colour).Field("fillColour", a.fillColour, b.fillColour)
        .Field("lineStyle", a.lineStyle, b.lineStyle).Field("rowHeights", a.rowHeights, b.rowHeights)
        .Field("columnWidths", a.columnWidths, b.columnWidths).Field("cells", a.cells, b.cells);
}

inline void CompareImage(Diff& d, const korvex::DImage& a, const korvex::DImage& b) {
    d.Field("width", a.width, b.width).Field("height", a.height, b.height).Field("dataField", a.dataField, b.dataField)
        .Check("bitmap", SamePixels(a.bitmap.get(), b.bitmap.get()));
}

inline void CompareLabel(Diff& d, const korvex::DLabel& a, const korvex::DLabel& b, const CompareOptions& o) {
    d.Check("singleLine", a.IsSingleLine() == b.IsSingleLine()).Field("templateFlag", a.templateFlag, b.templateFlag)
        .Field("invert", a.invert, b.invert).Field("autoSize", a.autoSize, b.autoSize)
        .Field("areaInvert", a.areaInvert, b.areaInvert).Field("width", a.width, b.width)
        .Field("height", a.height, b.height).Field("hAlign", a.hAlign, b.hAlign).Field("vAlign", a.vAlign, b.vAlign)
        .Field("fontColour", a.fontColour, b.fontColour).Field("backColour", a.backColour, b.backColour)
        .Field("font", a.font, b.font).Field("dataField", a.dataField, b.dataField)
        .Field("content", a.content, b.content).Field("templateText", a.templateText, b.templateText);
    if (!o.layout) return;
    d.Field("measuredWidth", a.measuredWidth, b.measuredWidth).Field("measuredHeight", a.measuredHeight, b.measuredHeight)
        .Field("textOffsetX", a.textOffsetX, b.textOffsetX).Field("textOffsetY", a.textOffsetY, b.textOffsetY);
}

inline void CompareBarcode2D(Diff& d, const korvex::DBarcode2D& a, const korvex::DBarcode2D& b) {
    d.Check("symbol", SameSymbol(a.symbol, b.symbol)).Field("templateFlag", a.templateFlag, b.templateFlag)
        .Field("printAsGraphic", a.printAsGraphic, b.printAsGraphic).Field("autoExtent", a.autoExtent, b.autoExtent)
        .Field("width", a.width, b.width).Field("height", a.height, b.height).Field("xFactor", a.xFactor, b.xFactor)
        .Field("yFactor", a.yFactor, b.yFactor).Field("level", a.level, b.level).Field("version", a.version, b.version)
        .Field("mask", a.mask, b.mask).Field("dataField", a.dataField, b.dataField).Field("text", a.text, b.text)
        .Field("symbology", a.symbology, b.symbology).Field("templateText", a.templateText, b.templateText)
        .Check("logo", SamePixels(a.logo.get(), b.logo.get()));
}

inline void CompareBarcode(Diff& d, const korvex::DBarcode& a, const korvex::DBarcode& b) {
    d.Check("symbol", SameSymbol(a.symbol, b.symbol)).Field("barcodePrintable", a.barcodePrintable, b.barcodePrintable)
        .Field("reserved", a.reserved, b.reserved).Field("showText", a.showText, b.showText)
        .Field("textAbove", a.textAbove, b.textAbove).Field("autoCheckDigit", a.autoCheckDigit, b.autoCheckDigit)
        .Field("includeCheckDigit", a.includeCheckDigit, b.includeCheckDigit)
        .Field("customFont", a.customFont, b.customFont).Field("printAsGraphic", a.printAsGraphic, b.printAsGraphic)
        .Field("textAlign", a.textAlign, b.textAlign).Field("width", a.width, b.width).Field("height", a.height, b.height)
        .Field("narrowWidth", a.narrowWidth, b.narrowWidth).Field("barHeight", a.barHeight, b.barHeight)
        .Field("ratio", a.ratio, b.ratio).Field("font", a.font, b.font).Field("dataField", a.dataField, b.dataField)
        .Field("content", a.content, b.content).Field("symbology", a.symbology, b.symbology)
        .Field("templateText", a.templateText, b.templateText);
}

inline void ComparePath(Diff& d, const korvex::DPath& a, const korvex::DPath& b) {
    d.Check("path", SamePath(a.path.get(), b.path.get())).Field("width", a.width, b.width).Field("height", a.height, b.height)
        .Field("fillColour", a.fillColour, b.fillColour).Field("backColour", a.backColour, b.backColour);
}

} // namespace detail

inline std::string DescribeDifference(const korvex::DElement& a, const korvex::DElement& b, CompareOptions o = {}) {
    using namespace korvex;
    detail::Diff d;
    d.Field("type", a.type, b.type).Check("class", typeid(a) == typeid(b));
    if (o.ids) d.Field("id", a.id, b.id).Field("selectOrder", a.selectOrder, b.selectOrder);
    d.Field("printable", a.printable, b.printable).Field("angle", a.angle, b.angle).Field("x", a.x, b.x).Field("y", a.y, b.y);
    if (!d.Result().empty()) return d.Result();
    // Every kind listed and no default: a new kind stops the build here until its fields
    // are compared.
    switch (ElementType(a.type)) {
    case kTypeSelect: break; // the selection's rubber band, never stored or copied
    case kTypeLine: detail::CompareLine(d, detail::As<DLine>(a), detail::As<DLine>(b)); break;
    case kTypeImage: detail::CompareImage(d, detail::As<DImage>(a), detail::As<DImage>(b)); break;
    case kTypeSingleLineText:
    case kTypeMultiLineText: detail::CompareLabel(d, detail::As<DLabel>(a), detail::As<DLabel>(b), o); break;
    case kTypeEllipse: detail::CompareShape(d, detail::As<DEllipse>(a), detail::As<DEllipse>(b)); break;
    case kTypeBox:
        detail::CompareShape(d, detail::As<DBox>(a), detail::As<DBox>(b));
        d.Field("cornerRadius", detail::As<DBox>(a).cornerRadius, detail::As<DBox>(b).cornerRadius);
        break;
    case kTypeTable: detail::CompareTable(d, detail::As<DTable>(a), detail::As<DTable>(b)); break;
    case kTypeBarcode2D: detail::CompareBarcode2D(d, detail::As<DBarcode2D>(a), detail::As<DBarcode2D>(b)); break;
    case kTypeBarcode: detail::CompareBarcode(d, detail::As<DBarcode>(a), detail::As<DBarcode>(b)); break;
    case kTypeDiamond: detail::CompareShape(d, detail::As<DDiamond>(a), detail::As<DDiamond>(b)); break;
    case kTypePath: detail::ComparePath(d, detail::As<DPath>(a), detail::As<DPath>(b)); break;
    }
    return d.Result();
}

// Every stored field of the page set-up; nextId only when asked.
inline std::string DescribeDifference(const korvex::DPaper& a, const korvex::DPaper& b, bool nextId) {
    detail::Diff d;
    if (nextId) d.Field("nextId", a.nextId, b.nextId);
    d.Field("marginLeft", a.marginLeft, b.marginLeft).Field("marginTop", a.marginTop, b.marginTop)
        .Field("marginRight", a.marginRight, b.marginRight).Field("marginBottom", a.marginBottom, b.marginBottom)
        .Field("width", a.width, b.width).Field("height", a.height, b.height).Field("rows", a.rows, b.rows)
        .Field("columns", a.columns, b.columns).Field("rowSpacing", a.rowSpacing, b.rowSpacing)
        .Field("columnSpacing", a.columnSpacing, b.columnSpacing).Field("dpi", a.dpi, b.dpi)
        .Field("backgroundColour", a.backgroundColour, b.backgroundColour).Field("texture", a.texture, b.texture)
        .Field("cornerRadius", a.cornerRadius, b.cornerRadius)
        .Field("horizontalOffset", a.horizontalOffset, b.horizontalOffset)
        .Field("verticalOffset", a.verticalOffset, b.verticalOffset).Field("labelGuid", a.labelGuid, b.labelGuid)
        .Field("language", a.language, b.language);
    return d.Result();
}

} // namespace modeltest
