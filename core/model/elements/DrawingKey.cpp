/*
 * Turns an element into a DrawingKey: raw bytes of its class identity, the fields every element
 * has, and the fields its own kind draws from, together with strong references to the objects it
 * shares. Describe clears the key, adds the common part, then picks a branch by the element's type
 * number. It adds that kind's fields only when the element's dynamic class is exactly the one
 * expected; otherwise it clears everything and returns false. Equality of two keys compares the
 * byte string and the list of shared pointers, so the order of the Add calls is part of the key.
 * The size assertions tie each class's layout to this list.
 */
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

namespace {

// The element as the class named, or null when it is of another class, a subclass included.
template <class T>
const T* Exactly(const DElement& e) {
    // Compares type_info objects exactly, not by dynamic_cast, so a subclass of T is refused even
    // though the cast would hold.
    return typeid(e) == typeid(T) ? static_cast<const T*>(&e) : nullptr;
}

} // namespace

template <class T>
void DrawingKey::Add(const T& value) {
    // memcpy of the object's bytes is only defined for trivially copyable types. Strings and
    // containers therefore go through AddText or a length followed by items.
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
}

// The length goes first so that consecutive texts stay apart: "ab" then "c" gives different bytes
// from "a" then "bc".
void DrawingKey::AddText(const std::wstring& text) {
    Add(text.size());
    const size_t at = bytes_.size();
    bytes_.resize(at + text.size() * sizeof(wchar_t));
    if (!text.empty()) std::memcpy(bytes_.data() + at, text.data(), text.size() * sizeof(wchar_t));
}

// The pointer is held, keeping the object alive for as long as the key lives. shared_ptr equality
// compares the stored addresses, so a null entry differs from any object.
void DrawingKey::AddShared(std::shared_ptr<const void> object) { shared_.push_back(std::move(object)); }

bool DrawingKey::Describe(const DElement& e) {
    // Both parts are cleared first so that a reused key never carries bytes from the element it
    // described before.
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
    // The page's resolution is part of the key, with 0 when the element has no paper.
    Add(e.paper != nullptr ? e.paper->dpi : 0);
    // Every kind listed and no default: a new kind stops the build here until its fields
    // are in the key. An element of another class than its kind's (a subclass made
    // elsewhere) has fields this does not know.
    switch (ElementType(e.type)) {
    case kTypeSelect:
        // When the class does not match, break falls through to the code after the switch, which
        // empties the key and returns false.
        if (const auto* s = Exactly<DSelect>(e)) {
            Add(s->width), Add(s->height);
            return true;
        }
        break;
    case kTypeLine:
        if (const auto* l = Exactly<DLine>(e)) {
            Add(l->x2), Add(l->y2), Add(l->thickness), Add(l->colour), Add(l->lineStyle);
            return true;
        }
        break;
    case kTypeBox:
        if (const auto* b = Exactly<DBox>(e)) {
            Add(b->width), Add(b->height), Add(b->thickness), Add(b->cornerRadius), Add(b->borderColour);
            Add(b->fillColour), Add(b->lineStyle);
            return true;
        }
        break;
    case kTypeEllipse:
        if (const auto* s = Exactly<DEllipse>(e)) {
            Add(s->width), Add(s->height), Add(s->thickness), Add(s->borderColour), Add(s->fillColour);
            Add(s->lineStyle);
            return true;
        }
        break;
    case kTypeDiamond:
        if (const auto* s = Exactly<DDiamond>(e)) {
            Add(s->width), Add(s->height), Add(s->thickness), Add(s->borderColour), Add(s->fillColour);
            Add(s->lineStyle);
            return true;
        }
        break;
    case kTypeTable:
        if (const auto* t = Exactly<DTable>(e)) {
            Add(t->rows), Add(t->columns), Add(t->thickness), Add(t->colour), Add(t->fillColour), Add(t->lineStyle);
            // Sizes precede the items, so rows {200, 400} with columns {300} cannot match rows
            // {200} with columns {400, 300}.
            Add(t->rowHeights.size());
            for (const int32_t h : t->rowHeights) Add(h);
            Add(t->columnWidths.size());
            for (const int32_t w : t->columnWidths) Add(w);
            Add(t->cells.size());
            for (const auto& row : t->cells) {
                // Each row's own length is added too, so grids that are ragged in different ways
                // still differ.
                Add(row.size());
                for (const TableCell& c : row) Add(c.rowSpan), Add(c.colSpan), Add(c.merged);
            }
            return true;
        }
        break;
    case kTypeImage:
        if (const auto* i = Exactly<DImage>(e)) {
            Add(i->width), Add(i->height);
            AddText(i->dataField);
            // The bitmap counts by identity: a different bitmap object gives a different key even
            // when its pixels are equal.
            AddShared(i->bitmap);
            return true;
        }
        break;
    case kTypePath:
        if (const auto* p = Exactly<DPath>(e)) {
            Add(p->width), Add(p->height), Add(p->fillColour), Add(p->backColour);
            AddShared(p->path);
            return true;
        }
        break;
    case kTypeBarcode:
        if (const auto* b = Exactly<DBarcode>(e)) {
            Add(b->barcodePrintable), Add(b->reserved), Add(b->showText), Add(b->textAbove), Add(b->autoCheckDigit);
            Add(b->includeCheckDigit), Add(b->customFont), Add(b->printAsGraphic), Add(b->textAlign), Add(b->width);
            Add(b->height), Add(b->narrowWidth), Add(b->barHeight), Add(b->ratio), Add(b->font);
            AddText(b->dataField), AddText(b->content), AddText(b->symbology), AddText(b->templateText);
            AddShared(b->symbol);
            return true;
        }
        break;
    case kTypeBarcode2D:
        if (const auto* c = Exactly<DBarcode2D>(e)) {
            Add(c->templateFlag), Add(c->printAsGraphic), Add(c->autoExtent), Add(c->width), Add(c->height);
            Add(c->xFactor), Add(c->yFactor), Add(c->level), Add(c->version), Add(c->mask);
            AddText(c->dataField), AddText(c->text), AddText(c->symbology), AddText(c->templateText);
            AddShared(c->symbol), AddShared(c->logo);
            return true;
        }
        break;
    case kTypeSingleLineText:
        if (const auto* t = Exactly<DLabelSingleline>(e)) {
            AddLabel(*t);
            return true;
        }
        break;
    case kTypeMultiLineText:
        if (const auto* t = Exactly<DLabelMultiline>(e)) {
            AddLabel(*t);
            return true;
        }
        break;
    }
    // Clears the common part already written, so an unknown element leaves Empty() true.
    bytes_.clear();
    shared_.clear();
    return false;
}

// Shared by both label kinds; the type_info address added earlier already tells them apart.
void DrawingKey::AddLabel(const DLabel& t) {
    Add(t.templateFlag), Add(t.invert), Add(t.autoSize), Add(t.areaInvert), Add(t.width), Add(t.height);
    Add(t.hAlign), Add(t.vAlign), Add(t.fontColour), Add(t.backColour), Add(t.font), Add(t.measuredWidth);
    Add(t.measuredHeight), Add(t.textOffsetX), Add(t.textOffsetY);
    AddText(t.dataField), AddText(t.content), AddText(t.templateText);
}

} // namespace korvex
