#pragma once
// The stored layout of the header and of every record of a label image: one table of
// fields per layout, each field with its offset, its stored type and the member of the
// decoded struct (LabelRecords.h) that holds it. The reader and the writer both walk
// these tables; what follows a record's fixed part (texts, pictures, arrays) is sized by
// the count fields in it.
//
// A field's stored form follows from its member's type: uint8_t one byte, int16_t and
// int32_t little-endian, float an IEEE single, LOGFONTW the 92 bytes of its own table,
// byte and UTF-16 arrays unit by unit, and a text a UTF-8 name field of the entry's size
// (read up to its first NUL, written cut to 49 bytes at a character boundary).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/WinTypes.h"
#include "core/model/labelfile/LabelFileLayout.h"
#include "core/model/labelfile/LabelRecords.h"

namespace korvex::labelfile {

constexpr size_t kSpareBytes = 3; // behind a table cell's merged flag and a path point's type

template <class R>
using FieldMember = std::variant<uint8_t R::*, int16_t R::*, int32_t R::*, float R::*, std::wstring R::*,
                                 LOGFONTW R::*, uint8_t (R::*)[kSpareBytes], char16_t (R::*)[kFaceNameUnits]>;

enum class FieldUse {
    Stored,   // read and written
    ReadOnly, // kept as read; written as 0 like any reserved byte
};

template <class R>
struct Field {
    const char* name;
    size_t offset;
    FieldMember<R> member;
    size_t textSize = 0; // the bytes of a text field; other kinds take the size of their type
    FieldUse use = FieldUse::Stored;
};

template <class R>
struct Layout {
    size_t size; // the fixed part
    std::span<const Field<R>> fields;
};

template <class R>
struct RecordLayout {
    RecordType type;
    Layout<R> fixed;
};

template <class R>
constexpr size_t StoredSize(const Field<R>& field) {
    return std::visit(
        [&](auto member) -> size_t {
            using Value = std::remove_reference_t<decltype(std::declval<R&>().*member)>;
            if constexpr (std::is_same_v<Value, std::wstring>) return field.textSize;
            else return sizeof(Value);
        },
        field.member);
}

// Where the field that holds the member lies; a member without a field does not compile
// where the offset is a constant.
template <class R, class T>
constexpr size_t OffsetOf(const Layout<R>& layout, T R::*member) {
    for (const Field<R>& field : layout.fields) {
        const auto* held = std::get_if<T R::*>(&field.member);
        if (held != nullptr && *held == member) return field.offset;
    }
    throw "no field holds this member";
}

// Fields in ascending order, none overlapping another or reaching past the fixed part.
template <class R>
constexpr bool FieldsFit(const Layout<R>& layout) {
    size_t end = 0;
    for (const Field<R>& field : layout.fields) {
        if (field.offset < end || StoredSize(field) == 0) return false;
        end = field.offset + StoredSize(field);
    }
    return end <= layout.size;
}

inline constexpr Field<LOGFONTW> kLogFontFields[] = {
    {"lfHeight", 0, &LOGFONTW::lfHeight},
    {"lfWidth", 4, &LOGFONTW::lfWidth},
    {"lfEscapement", 8, &LOGFONTW::lfEscapement},
    {"lfOrientation", 12, &LOGFONTW::lfOrientation},
    {"lfWeight", 16, &LOGFONTW::lfWeight},
    {"lfItalic", 20, &LOGFONTW::lfItalic},
    {"lfUnderline", 21, &LOGFONTW::lfUnderline},
    {"lfStrikeOut", 22, &LOGFONTW::lfStrikeOut},
    {"lfCharSet", 23, &LOGFONTW::lfCharSet},
    {"lfOutPrecision", 24, &LOGFONTW::lfOutPrecision},
    {"lfClipPrecision", 25, &LOGFONTW::lfClipPrecision},
    {"lfQuality", 26, &LOGFONTW::lfQuality},
    {"lfPitchAndFamily", 27, &LOGFONTW::lfPitchAndFamily},
    {"lfFaceName", 28, &LOGFONTW::lfFaceName},
};
inline constexpr Layout<LOGFONTW> kLogFontLayout{kLogFontSize, kLogFontFields};

// The magic at 0 is checked and written apart from the fields. Note that the corner
// radius comes before the texture, the reverse of the page set-up's order.
inline constexpr Field<LabelHeader> kHeaderFields[] = {
    {"totalLength", header::kTotalLength, &LabelHeader::totalLength},
    {"version", header::kVersion, &LabelHeader::version},
    {"marginLeft", 12, &LabelHeader::marginLeft},
    {"marginTop", 16, &LabelHeader::marginTop},
    {"marginRight", 20, &LabelHeader::marginRight},
    {"marginBottom", 24, &LabelHeader::marginBottom},
    {"width", 28, &LabelHeader::width},
    {"height", 32, &LabelHeader::height},
    {"rows", 36, &LabelHeader::rows},
    {"columns", 40, &LabelHeader::columns},
    {"rowSpacing", 44, &LabelHeader::rowSpacing},
    {"columnSpacing", 48, &LabelHeader::columnSpacing},
    {"dpi", 52, &LabelHeader::dpi},
    {"backgroundColour", 56, &LabelHeader::backgroundColour},
    {"cornerRadius", 60, &LabelHeader::cornerRadius},
    {"texture", 64, &LabelHeader::texture},
    {"horizontalOffset", 68, &LabelHeader::horizontalOffset},
    {"verticalOffset", 70, &LabelHeader::verticalOffset},
    {"labelGuid", header::kLabelGuid, &LabelHeader::labelGuid, kNameFieldSize},
    {"language", 122, &LabelHeader::language, kNameFieldSize},
    {"recordCount", 172, &LabelHeader::recordCount},
    {"dataSourceLength", header::kDataSourceLength, &LabelHeader::dataSourceLength},
};
inline constexpr Layout<LabelHeader> kHeaderLayout{kHeaderSize, kHeaderFields};

// Byte 0 of every record is the print flag.
inline constexpr Field<LineRecord> kLineFields[] = {
    {"printable", 0, &LineRecord::printable},
    {"x", 4, &LineRecord::x},
    {"y", 8, &LineRecord::y},
    {"x2", 12, &LineRecord::x2},
    {"y2", 16, &LineRecord::y2},
    {"thickness", 24, &LineRecord::thickness},
    {"colour", 28, &LineRecord::colour},
    {"lineStyle", 32, &LineRecord::lineStyle},
};
inline constexpr RecordLayout<LineRecord> kLineRecord{KindOf(kTypeLine).record, {56, kLineFields}};

// Ellipse and diamond share one layout.
inline constexpr Field<ShapeRecord> kShapeFields[] = {
    {"printable", 0, &ShapeRecord::printable},
    {"x", 4, &ShapeRecord::x},
    {"y", 8, &ShapeRecord::y},
    {"width", 12, &ShapeRecord::width},
    {"height", 16, &ShapeRecord::height},
    {"angle", 20, &ShapeRecord::angle},
    {"thickness", 24, &ShapeRecord::thickness},
    {"borderColour", 28, &ShapeRecord::borderColour},
    {"fillColour", 32, &ShapeRecord::fillColour},
    {"lineStyle", 36, &ShapeRecord::lineStyle},
};
inline constexpr RecordLayout<ShapeRecord> kEllipseRecord{KindOf(kTypeEllipse).record, {60, kShapeFields}};
inline constexpr RecordLayout<ShapeRecord> kDiamondRecord{KindOf(kTypeDiamond).record, {60, kShapeFields}};

inline constexpr Field<RectangleRecord> kRectangleFields[] = {
    {"printable", 0, &RectangleRecord::printable},
    {"x", 4, &RectangleRecord::x},
    {"y", 8, &RectangleRecord::y},
    {"width", 12, &RectangleRecord::width},
    {"height", 16, &RectangleRecord::height},
    {"thickness", 20, &RectangleRecord::thickness},
    {"cornerRadius", 24, &RectangleRecord::cornerRadius},
    {"borderColour", 28, &RectangleRecord::borderColour},
    {"fillColour", 32, &RectangleRecord::fillColour},
    {"lineStyle", 36, &RectangleRecord::lineStyle},
    {"angle", 40, &RectangleRecord::angle}, // not at 20 as in the ellipse
};
inline constexpr RecordLayout<RectangleRecord> kRectangleRecord{KindOf(kTypeBox).record, {60, kRectangleFields}};

// The fixed part, then rows x int32 row heights, columns x int32 column widths and
// rows x columns cells row by row.
inline constexpr Field<TableRecord> kTableFields[] = {
    {"printable", 0, &TableRecord::printable},
    {"x", 4, &TableRecord::x},
    {"y", 8, &TableRecord::y},
    {"angle", 12, &TableRecord::angle},
    {"rows", 16, &TableRecord::rows},
    {"columns", 20, &TableRecord::columns},
    {"thickness", 24, &TableRecord::thickness},
    {"colour", 28, &TableRecord::colour},
    {"fillColour", 32, &TableRecord::fillColour},
    {"lineStyle", 36, &TableRecord::lineStyle},
};
inline constexpr RecordLayout<TableRecord> kTableRecord{KindOf(kTypeTable).record, {60, kTableFields}};
constexpr size_t kTableLengthSize = 4;

inline constexpr Field<TableCellRecord> kTableCellFields[] = {
    {"rowSpan", 0, &TableCellRecord::rowSpan},
    {"colSpan", 4, &TableCellRecord::colSpan},
    {"merged", 8, &TableCellRecord::merged},
    {"spare", 9, &TableCellRecord::spare, 0, FieldUse::ReadOnly},
};
inline constexpr Layout<TableCellRecord> kTableCellLayout{12, kTableCellFields};

// The fixed part, then the PNG bytes of the picture.
inline constexpr Field<ImageRecord> kImageFields[] = {
    {"printable", 0, &ImageRecord::printable},
    {"x", 4, &ImageRecord::x},
    {"y", 8, &ImageRecord::y},
    {"width", 12, &ImageRecord::width},
    {"height", 16, &ImageRecord::height},
    {"angle", 20, &ImageRecord::angle},
    {"pictureCount", 24, &ImageRecord::pictureCount},
    {"dataField", 28, &ImageRecord::dataField, 72}, // the name takes at most 49 bytes of it
};
inline constexpr RecordLayout<ImageRecord> kImageRecord{KindOf(kTypeImage).record, {100, kImageFields}};

// The fixed part, then the UTF-8 content with its NUL.
inline constexpr Field<TextRecord> kTextFields[] = {
    {"printable", 0, &TextRecord::printable},
    {"templateFlag", 1, &TextRecord::templateFlag},
    {"invert", 2, &TextRecord::invert},
    {"autoSize", 3, &TextRecord::autoSize},
    {"singleLine", 4, &TextRecord::singleLine},
    {"x", 8, &TextRecord::x},
    {"y", 12, &TextRecord::y},
    {"width", 16, &TextRecord::width},
    {"height", 20, &TextRecord::height},
    {"angle", 24, &TextRecord::angle},
    {"fontColour", 28, &TextRecord::fontColour},
    {"backColour", 32, &TextRecord::backColour},
    {"hAlign", 36, &TextRecord::hAlign},
    {"vAlign", 40, &TextRecord::vAlign},
    {"font", 44, &TextRecord::font},
    {"dataField", 136, &TextRecord::dataField, kNameFieldSize},
    {"contentCount", 188, &TextRecord::contentCount},
    {"areaInvert", 192, &TextRecord::areaInvert},
};
inline constexpr RecordLayout<TextRecord> kTextRecord{KindOf(kTypeSingleLineText).record, {212, kTextFields}};

// The fixed part, then the UTF-8 content with its NUL. The stored width and height are
// those of the built symbol.
inline constexpr Field<BarcodeRecord> kBarcodeFields[] = {
    {"printable", 0, &BarcodeRecord::printable},
    {"spareOption", 1, &BarcodeRecord::spareOption}, // carried unchanged, never interpreted
    {"showText", 2, &BarcodeRecord::showText},
    {"textAbove", 3, &BarcodeRecord::textAbove},
    {"autoCheckDigit", 4, &BarcodeRecord::autoCheckDigit},
    {"includeCheckDigit", 5, &BarcodeRecord::includeCheckDigit},
    {"printAsGraphic", 6, &BarcodeRecord::printAsGraphic},
    {"customFont", 7, &BarcodeRecord::customFont},
    {"x", 8, &BarcodeRecord::x},
    {"y", 12, &BarcodeRecord::y},
    {"width", 16, &BarcodeRecord::width},
    {"height", 20, &BarcodeRecord::height},
    {"narrowWidth", 24, &BarcodeRecord::narrowWidth}, // printer dots
    {"barHeight", 28, &BarcodeRecord::barHeight},
    {"angle", 32, &BarcodeRecord::angle},
    {"textAlign", 36, &BarcodeRecord::textAlign},
    {"ratio", 40, &BarcodeRecord::ratio},
    {"font", 44, &BarcodeRecord::font},
    {"symbology", 136, &BarcodeRecord::symbology, kNameFieldSize},
    {"dataField", 186, &BarcodeRecord::dataField, kNameFieldSize},
    {"contentCount", 236, &BarcodeRecord::contentCount},
};
inline constexpr RecordLayout<BarcodeRecord> kBarcodeRecord{KindOf(kTypeBarcode).record, {260, kBarcodeFields}};

// The fixed part, then the UTF-8 text with its NUL, then the logo as PNG bytes.
inline constexpr Field<Barcode2DRecord> kBarcode2DFields[] = {
    {"printable", 0, &Barcode2DRecord::printable},
    {"templateFlag", 1, &Barcode2DRecord::templateFlag},
    {"printAsGraphic", 2, &Barcode2DRecord::printAsGraphic},
    {"autoExtent", 3, &Barcode2DRecord::autoExtent},
    {"x", 4, &Barcode2DRecord::x},
    {"y", 8, &Barcode2DRecord::y},
    {"width", 12, &Barcode2DRecord::width},
    {"height", 16, &Barcode2DRecord::height},
    {"angle", 20, &Barcode2DRecord::angle},
    {"xFactor", 24, &Barcode2DRecord::xFactor}, // printer dots per module
    {"yFactor", 28, &Barcode2DRecord::yFactor},
    {"level", 32, &Barcode2DRecord::level},
    {"version", 36, &Barcode2DRecord::version},
    {"mask", 40, &Barcode2DRecord::mask},
    {"symbology", 44, &Barcode2DRecord::symbology, kNameFieldSize},
    {"dataField", 94, &Barcode2DRecord::dataField, kNameFieldSize},
    {"textCount", 144, &Barcode2DRecord::textCount},
    {"logoCount", 148, &Barcode2DRecord::logoCount},
};
inline constexpr RecordLayout<Barcode2DRecord> kBarcode2DRecord{KindOf(kTypeBarcode2D).record, {172, kBarcode2DFields}};

// The fixed part, then the points.
inline constexpr Field<PathRecord> kPathFields[] = {
    {"printable", 0, &PathRecord::printable},
    {"x", 4, &PathRecord::x},
    {"y", 8, &PathRecord::y},
    {"width", 12, &PathRecord::width},
    {"height", 16, &PathRecord::height},
    {"angle", 20, &PathRecord::angle},
    {"fillColour", 24, &PathRecord::fillColour},
    {"backColour", 28, &PathRecord::backColour},
    {"pointCount", 32, &PathRecord::pointCount},
};
inline constexpr RecordLayout<PathRecord> kPathRecord{KindOf(kTypePath).record, {56, kPathFields}};

// A point in the icon's own coordinates.
inline constexpr Field<PathPointRecord> kPathPointFields[] = {
    {"type", 0, &PathPointRecord::type},
    {"spare", 1, &PathPointRecord::spare, 0, FieldUse::ReadOnly},
    {"x", 4, &PathPointRecord::x},
    {"y", 8, &PathPointRecord::y},
};
inline constexpr Layout<PathPointRecord> kPathPointLayout{12, kPathPointFields};

static_assert(FieldsFit(kLogFontLayout) && FieldsFit(kHeaderLayout));
static_assert(FieldsFit(kLineRecord.fixed) && FieldsFit(kEllipseRecord.fixed) && FieldsFit(kDiamondRecord.fixed));
static_assert(FieldsFit(kRectangleRecord.fixed) && FieldsFit(kTableRecord.fixed) && FieldsFit(kTableCellLayout));
static_assert(FieldsFit(kImageRecord.fixed) && FieldsFit(kTextRecord.fixed) && FieldsFit(kBarcodeRecord.fixed));
static_assert(FieldsFit(kBarcode2DRecord.fixed) && FieldsFit(kPathRecord.fixed) && FieldsFit(kPathPointLayout));

} // namespace korvex::labelfile
