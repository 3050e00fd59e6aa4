#include "core/model/elements/DrawingKey.h"

#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Select.h"
#include "core/model/elements/Table.h"

namespace korvex {

// A field added to an element class changes its size; the key must then name the new
// field too, or a change of it would leave a kept drawing stale. Sizes as GCC lays the
// classes out on x86-64.
static_assert(sizeof(DElement) == 48, "DElement changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DLine) == 72, "DLine changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DBox) == 80, "DBox changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DEllipse) == 72, "DEllipse changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DDiamond) == 72, "DDiamond changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DTable) == 144, "DTable changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DImage) == 104, "DImage changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DPath) == 80, "DPath changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DBarcode) == 320, "DBarcode changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DBarcode2D) == 240, "DBarcode2D changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DLabelSingleline) == 280, "DLabelSingleline changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DLabelMultiline) == 280, "DLabelMultiline changed: keep DrawingKey::Describe in step");
static_assert(sizeof(DSelect) == 56, "DSelect changed: keep DrawingKey::Describe in step");

template <class T>
void DrawingKey::Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
}

void DrawingKey::AddText(const std::wstring& text) {
    Add(text.size());
    const size_t at = bytes_.size();
    bytes_.resize(at + text.size() * sizeof(wchar_t));
    if (!text.empty()) std::memcpy(bytes_.data() + at, text.data(), text.size() * sizeof(wchar_t));
}

void DrawingKey::AddShared(std::shared_ptr<const void> object) { shared_.push_back(std::move(object)); }

bool DrawingKey::Describe(const DElement& e) {
    bytes_.clear();
    shared_.clear();
    const std::type_info& kind = typeid(e);
    // The common fields; id and selection order are not drawn (the caller keys the
    // selection by what it asks the element to draw).
    Add(&kind);
    Add(e.type);
    Add(e.printable);
    Add(e.angle);
    Add(e.x);
    Add(e.y);
    Add(e.paper != nullptr ? e.paper->dpi : 0);
    if (kind == typeid(DLine)) {
        const auto& l = static_cast<const DLine&>(e);
        Add(l.x2), Add(l.y2), Add(l.thickness), Add(l.colour), Add(l.lineStyle);
    } else if (kind == typeid(DBox)) {
        const auto& b = static_cast<const DBox&>(e);
        Add(b.width), Add(b.height), Add(b.thickness), Add(b.cornerRadius), Add(b.borderColour), Add(b.fillColour);
        Add(b.lineStyle);
    } else if (kind == typeid(DEllipse)) {
        const auto& s = static_cast<const DEllipse&>(e);
        Add(s.width), Add(s.height), Add(s.thickness), Add(s.borderColour), Add(s.fillColour), Add(s.lineStyle);
    } else if (kind == typeid(DDiamond)) {
        const auto& s = static_cast<const DDiamond&>(e);
        Add(s.width), Add(s.height), Add(s.thickness), Add(s.borderColour), Add(s.fillColour), Add(s.lineStyle);
    } else if (kind == typeid(DTable)) {
        const auto& t = static_cast<const DTable&>(e);
        Add(t.rows), Add(t.columns), Add(t.thickness), Add(t.colour), Add(t.fillColour), Add(t.lineStyle);
        Add(t.rowHeights.size());
        for (const int32_t h : t.rowHeights) Add(h);
        Add(t.columnWidths.size());
        for (const int32_t w : t.columnWidths) Add(w);
        Add(t.cells.size());
        for (const auto& row : t.cells) {
            Add(row.size());
            for (const TableCell& c : row) Add(c.rowSpan), Add(c.colSpan), Add(c.merged);
        }
    } else if (kind == typeid(DImage)) {
        const auto& i = static_cast<const DImage&>(e);
        Add(i.width), Add(i.height);
        AddText(i.dataField);
        AddShared(i.bitmap);
    } else if (kind == typeid(DPath)) {
        const auto& p = static_cast<const DPath&>(e);
        Add(p.width), Add(p.height), Add(p.fillColour), Add(p.backColour);
        AddShared(p.path);
    } else if (kind == typeid(DBarcode)) {
        const auto& b = static_cast<const DBarcode&>(e);
        Add(b.barcodePrintable), Add(b.reserved), Add(b.showText), Add(b.textAbove), Add(b.autoCheckDigit);
        Add(b.includeCheckDigit), Add(b.customFont), Add(b.printAsGraphic), Add(b.textAlign), Add(b.width);
        Add(b.height), Add(b.narrowWidth), Add(b.barHeight), Add(b.ratio), Add(b.font);
        AddText(b.dataField), AddText(b.content), AddText(b.symbology), AddText(b.templateText);
        AddShared(b.symbol);
    } else if (kind == typeid(DBarcode2D)) {
        const auto& c = static_cast<const DBarcode2D&>(e);
        Add(c.templateFlag), Add(c.printAsGraphic), Add(c.autoExtent), Add(c.width), Add(c.height), Add(c.xFactor);
        Add(c.yFactor), Add(c.level), Add(c.version), Add(c.mask);
        AddText(c.dataField), AddText(c.text), AddText(c.symbology), AddText(c.templateText);
        AddShared(c.symbol), AddShared(c.logo);
    } else if (kind == typeid(DLabelSingleline) || kind == typeid(DLabelMultiline)) {
        const auto& t = static_cast<const DLabel&>(e);
        Add(t.templateFlag), Add(t.invert), Add(t.autoSize), Add(t.areaInvert), Add(t.width), Add(t.height);
        Add(t.hAlign), Add(t.vAlign), Add(t.fontColour), Add(t.backColour), Add(t.font), Add(t.measuredWidth);
        Add(t.measuredHeight), Add(t.textOffsetX), Add(t.textOffsetY);
        AddText(t.dataField), AddText(t.content), AddText(t.templateText);
    } else if (kind == typeid(DSelect)) {
        const auto& s = static_cast<const DSelect&>(e);
        Add(s.width), Add(s.height);
    } else {
        bytes_.clear();
        shared_.clear();
        return false;
    }
    return true;
}

} // namespace korvex
