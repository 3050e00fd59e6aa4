#pragma once
// The element kinds: one row per kind with its three codes (the designer's element type,
// the label file's record type and the print engine's kind), its name and how the canvas
// places a new one. The record layouts and the print elements take their codes from
// KindOf by design type, so every mapping between the codes is read here; a kind added to
// ElementType stops the build at each switch that must handle it.

#include <cstdint>

namespace korvex {

// Element type codes, shared with the canvas tools, the property pane and the dialogs.
// kTypeSelect is the pointer tool, not an element.
enum ElementType : int32_t {
    kTypeSelect = 0,
    kTypeLine = 1,
    kTypeImage = 2,
    kTypeSingleLineText = 3,
    kTypeMultiLineText = 4,
    kTypeEllipse = 5,
    kTypeBox = 6,
    kTypeTable = 7,
    kTypeBarcode2D = 8,
    kTypeBarcode = 9,
    kTypeDiamond = 10,
    kTypePath = 11,
};

// Kind codes of the print-side elements.
enum KElementKind : int {
    kKindPaper = 0,
    kKindLine = 1,
    kKindImage = 2,
    kKindText = 3,
    kKindEllipse = 4,
    kKindBox = 5,
    kKindTable = 6,
    kKindBarcode = 7,
    kKindBarcode2D = 8,
    kKindDiamond = 9,
    kKindPath = 10,
};

namespace labelfile {
// Record types of the element index, as the file format fixes them.
enum class RecordType : int32_t {
    Line = 1,
    Ellipse = 2,
    Rectangle = 3,
    Diamond = 4,
    Table = 5,
    Image = 6,
    Text = 7,
    Barcode = 8,
    Barcode2D = 9,
    Path = 10,
};
} // namespace labelfile

// How the canvas places a new element of a kind: not at all, by dragging its two corners,
// or at one point through the kind's dialog.
enum class Placement { kNone, kDrag, kDialog };

struct ElementKind {
    ElementType type;
    labelfile::RecordType record;
    KElementKind print;
    const wchar_t* name;
    Placement placement;
};

// The row of a type code. Single-line and multi-line texts share the text record (its
// single-line flag tells them apart) and the print kind.
constexpr ElementKind KindOf(ElementType type) {
    using labelfile::RecordType;
    switch (type) {
    case kTypeSelect: return {type, RecordType{}, kKindPaper, L"未命名控件", Placement::kNone};
    case kTypeLine: return {type, RecordType::Line, kKindLine, L"直线", Placement::kDrag};
    case kTypeImage: return {type, RecordType::Image, kKindImage, L"图片", Placement::kDialog};
    case kTypeSingleLineText: return {type, RecordType::Text, kKindText, L"文本", Placement::kDialog};
    case kTypeMultiLineText: return {type, RecordType::Text, kKindText, L"文本", Placement::kDialog};
    case kTypeEllipse: return {type, RecordType::Ellipse, kKindEllipse, L"椭圆", Placement::kDrag};
    case kTypeBox: return {type, RecordType::Rectangle, kKindBox, L"矩形", Placement::kDrag};
    case kTypeTable: return {type, RecordType::Table, kKindTable, L"表格", Placement::kDialog};
    case kTypeBarcode2D: return {type, RecordType::Barcode2D, kKindBarcode2D, L"二维码", Placement::kDialog};
    case kTypeBarcode: return {type, RecordType::Barcode, kKindBarcode, L"一维码", Placement::kDialog};
    case kTypeDiamond: return {type, RecordType::Diamond, kKindDiamond, L"菱形", Placement::kDrag};
    case kTypePath: return {type, RecordType::Path, kKindPath, L"图标", Placement::kNone};
    }
    return KindOf(kTypeSelect);
}

// One past the last type code: the codes run on from 0 with no gap.
constexpr int32_t CountElementTypes() {
    int32_t count = 0;
    while (KindOf(ElementType(count)).type == count) ++count;
    return count;
}
inline constexpr int32_t kElementTypeCount = CountElementTypes();

// The row of any stored code; an unknown code reads as the pointer tool's row.
constexpr ElementKind KindOfCode(int32_t type) {
    return type > kTypeSelect && type < kElementTypeCount ? KindOf(ElementType(type)) : KindOf(kTypeSelect);
}

// True for a record type some element kind is stored as.
constexpr bool IsRecordType(int32_t record) {
    for (int32_t t = kTypeSelect + 1; t < kElementTypeCount; ++t)
        if (int32_t(KindOf(ElementType(t)).record) == record) return true;
    return false;
}

// The print kind of a record type; the paper's kind for none.
constexpr KElementKind PrintKindOf(labelfile::RecordType record) {
    for (int32_t t = kTypeSelect + 1; t < kElementTypeCount; ++t)
        if (KindOf(ElementType(t)).record == record) return KindOf(ElementType(t)).print;
    return kKindPaper;
}

// Each record type and each print kind belongs to one row (the texts' two rows agree).
constexpr bool CodesAgree() {
    for (int32_t a = kTypeSelect + 1; a < kElementTypeCount; ++a)
        for (int32_t b = kTypeSelect + 1; b < kElementTypeCount; ++b) {
            const ElementKind ka = KindOf(ElementType(a)), kb = KindOf(ElementType(b));
            if (ka.type != a || ka.record == labelfile::RecordType{}) return false;
            if ((ka.record == kb.record) != (ka.print == kb.print)) return false;
        }
    return true;
}
static_assert(CodesAgree(), "every element kind needs its own record type and print kind");

} // namespace korvex
