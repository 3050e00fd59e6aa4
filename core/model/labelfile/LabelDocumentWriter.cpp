// The designer's elements as label image records, and the image written from them.

#include <climits>
#include <map>
#include <optional>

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
#include "core/model/labelfile/DesignLimits.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelImageWriter.h"
#include "base/TextConvert.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"

namespace korvex {
namespace {

using namespace labelfile;

struct SaveFailure {
    SaveProblem problem;
    int32_t elementId;
};

// Each picture is encoded once, however many elements show it. Pictures are known by their
// address: the elements being saved hold them until the save is done.
class PngCache {
public:
    const std::vector<uint8_t>& Encode(const gfx::Bitmap& bitmap, int32_t elementId) {
        auto found = cache_.find(&bitmap);
        if (found != cache_.end()) return found->second;
        std::vector<uint8_t> png;
        if (bitmap.SavePng(png) != gfx::Ok || png.empty()) throw SaveFailure{SaveProblem::PictureNotEncoded, elementId};
        return cache_.emplace(&bitmap, std::move(png)).first->second;
    }

private:
    std::map<const gfx::Bitmap*, std::vector<uint8_t>> cache_;
};

LabelHeader HeaderOf(const DPaper& page) {
    LabelHeader h;
    h.marginLeft = page.marginLeft;
    h.marginTop = page.marginTop;
    h.marginRight = page.marginRight;
    h.marginBottom = page.marginBottom;
    h.width = page.width;
    h.height = page.height;
    h.rows = page.rows;
    h.columns = page.columns;
    h.rowSpacing = page.rowSpacing;
    h.columnSpacing = page.columnSpacing;
    h.dpi = page.dpi;
    h.backgroundColour = page.backgroundColour;
    h.cornerRadius = page.cornerRadius;
    h.texture = page.texture;
    h.horizontalOffset = page.horizontalOffset;
    h.verticalOffset = page.verticalOffset;
    h.labelGuid = page.labelGuid;
    h.language = page.language;
    return h;
}

// The character cell of a face for a negative (em) height, 0 when it cannot be measured.
int32_t CellHeight(const gfx::FontFamily& family, int32_t emHeight, int style) {
    gfx::TextMetric metric;
    if (!family.IsAvailable() || family.GetTextMetric(emHeight, style, &metric) != gfx::Ok) return 0;
    return metric.tmHeight;
}

// A text element's font height is kept in 0.01 mm and positive. A negative height is a
// screen em height; the file takes the character cell that height gives on the screen.
// A face that is not installed is measured in the face the screen shows instead, as the
// text draws with it.
LOGFONTW StoredTextFont(const LOGFONTW& font) {
    if (font.lfHeight >= 0) return font;
    LOGFONTW out = font;
    const int style = (font.lfWeight >= 600 ? gfx::FontStyleBold : 0) | (font.lfItalic ? gfx::FontStyleItalic : 0);
    int32_t cell = CellHeight(gfx::FontFamily(GetFaceName(font)), font.lfHeight, style);
    if (cell <= 0 && gfx::FontFamily::GenericSansSerif() != nullptr) {
        cell = CellHeight(*gfx::FontFamily::GenericSansSerif(), font.lfHeight, style);
    }
    if (cell > 0) out.lfHeight = cell;
    else out.lfHeight = font.lfHeight == INT32_MIN ? INT32_MAX : -font.lfHeight;
    return out;
}

LineRecord RecordOf(const DLine& e) {
    LineRecord r;
    r.printable = e.printable;
    r.x = e.x, r.y = e.y, r.x2 = e.x2, r.y2 = e.y2;
    r.thickness = e.thickness, r.colour = e.colour, r.lineStyle = e.lineStyle;
    return r;
}

template <class Record, class Shape>
Record ShapeRecordOf(const Shape& e) {
    Record r;
    r.printable = e.printable;
    r.x = e.x, r.y = e.y, r.width = e.width, r.height = e.height, r.angle = e.angle;
    r.thickness = e.thickness, r.borderColour = e.borderColour, r.fillColour = e.fillColour, r.lineStyle = e.lineStyle;
    return r;
}

RectangleRecord RecordOf(const DBox& e) {
    RectangleRecord r;
    r.printable = e.printable;
    r.x = e.x, r.y = e.y, r.width = e.width, r.height = e.height, r.angle = e.angle;
    r.thickness = e.thickness, r.cornerRadius = e.cornerRadius, r.borderColour = e.borderColour;
    r.fillColour = e.fillColour, r.lineStyle = e.lineStyle;
    return r;
}

// A table keeps its arrays the size of its counts; one that does not cannot be written.
TableRecord RecordOf(const DTable& e) {
    const bool consistent = e.rows >= 0 && e.columns >= 0 && e.rowHeights.size() == size_t(e.rows) &&
                            e.columnWidths.size() == size_t(e.columns) &&
                            (e.rows == 0 || e.columns == 0 || e.cells.size() == size_t(e.rows));
    if (!consistent) throw SaveFailure{SaveProblem::OutOfRange, e.id};
    TableRecord r;
    r.printable = e.printable;
    r.x = e.x, r.y = e.y, r.angle = e.angle, r.rows = e.rows, r.columns = e.columns;
    r.thickness = e.thickness, r.colour = e.colour, r.fillColour = e.fillColour, r.lineStyle = e.lineStyle;
    r.rowHeights = e.rowHeights;
    r.columnWidths = e.columnWidths;
    if (e.rows == 0 || e.columns == 0) return r;
    r.cells.reserve(size_t(e.rows) * size_t(e.columns));
    for (const std::vector<TableCell>& row : e.cells) {
        if (row.size() != size_t(e.columns)) throw SaveFailure{SaveProblem::OutOfRange, e.id};
        for (const TableCell& cell : row) r.cells.push_back({cell.rowSpan, cell.colSpan, cell.merged, {}});
    }
    return r;
}

ImageRecord RecordOf(const DImage& e, PngCache& pictures) {
    ImageRecord r;
    r.printable = e.printable;
    r.x = e.x, r.y = e.y, r.width = e.width, r.height = e.height, r.angle = e.angle;
    r.dataField = e.dataField;
    if (e.bitmap) r.picture = pictures.Encode(*e.bitmap, e.id);
    return r;
}

TextRecord RecordOf(const DLabel& e) {
    TextRecord r;
    r.printable = e.printable;
    r.templateFlag = e.templateFlag, r.invert = e.invert, r.autoSize = e.autoSize;
    r.singleLine = e.IsSingleLine() ? 1 : 0;
    r.areaInvert = e.areaInvert;
    r.x = e.x, r.y = e.y, r.width = e.width, r.height = e.height, r.angle = e.angle;
    r.fontColour = e.fontColour, r.backColour = e.backColour, r.hAlign = e.hAlign, r.vAlign = e.vAlign;
    r.font = StoredTextFont(e.font);
    r.dataField = e.dataField;
    r.content = e.content;
    return r;
}

BarcodeRecord RecordOf(const DBarcode& e) {
    BarcodeRecord r;
    r.printable = e.barcodePrintable;
    r.spareOption = e.reserved;
    r.showText = e.showText, r.textAbove = e.textAbove;
    r.autoCheckDigit = e.autoCheckDigit, r.includeCheckDigit = e.includeCheckDigit;
    r.printAsGraphic = e.printAsGraphic, r.customFont = e.customFont;
    r.x = e.x, r.y = e.y, r.width = e.width, r.height = e.height;
    r.narrowWidth = e.narrowWidth, r.barHeight = e.barHeight, r.angle = e.angle, r.textAlign = e.textAlign;
    r.ratio = e.ratio;
    r.font = e.font;
    r.symbology = e.symbology;
    r.dataField = e.dataField;
    r.content = e.content;
    return r;
}

Barcode2DRecord RecordOf(const DBarcode2D& e, PngCache& pictures) {
    Barcode2DRecord r;
    r.printable = e.printable;
    r.templateFlag = e.templateFlag, r.printAsGraphic = e.printAsGraphic, r.autoExtent = e.autoExtent;
    r.x = e.x, r.y = e.y, r.width = e.width, r.height = e.height, r.angle = e.angle;
    r.xFactor = e.xFactor, r.yFactor = e.yFactor, r.level = e.level, r.version = e.version, r.mask = e.mask;
    r.symbology = e.symbology;
    r.dataField = e.dataField;
    r.text = e.text;
    if (e.logo) r.logo = pictures.Encode(*e.logo, e.id);
    return r;
}

PathRecord RecordOf(const DPath& e) {
    PathRecord r;
    r.printable = e.printable;
    r.x = e.x, r.y = e.y, r.width = e.width, r.height = e.height, r.angle = e.angle;
    r.fillColour = e.fillColour, r.backColour = e.backColour;
    std::vector<PathPoint> points;
    e.GetPoints(points);
    r.points.reserve(points.size());
    for (const PathPoint& p : points) r.points.push_back({p.type, {}, p.x, p.y});
    return r;
}

template <class T>
const T* As(const DElement& e) {
    return dynamic_cast<const T*>(&e);
}

// The record of an element, or none for the rubber band, an unknown type code or a class
// that does not match its type code.
std::optional<LabelRecord> RecordOfElement(const DElement& e, PngCache& pictures) {
    switch (ElementType(e.type)) {
    case kTypeSelect: break;
    case kTypeLine: if (auto* t = As<DLine>(e)) return RecordOf(*t); break;
    case kTypeImage: if (auto* t = As<DImage>(e)) return RecordOf(*t, pictures); break;
    case kTypeSingleLineText:
    case kTypeMultiLineText: if (auto* t = As<DLabel>(e)) return RecordOf(*t); break;
    case kTypeEllipse: if (auto* t = As<DEllipse>(e)) return ShapeRecordOf<EllipseRecord>(*t); break;
    case kTypeBox: if (auto* t = As<DBox>(e)) return RecordOf(*t); break;
    case kTypeTable: if (auto* t = As<DTable>(e)) return RecordOf(*t); break;
    case kTypeBarcode2D: if (auto* t = As<DBarcode2D>(e)) return RecordOf(*t, pictures); break;
    case kTypeBarcode: if (auto* t = As<DBarcode>(e)) return RecordOf(*t); break;
    case kTypeDiamond: if (auto* t = As<DDiamond>(e)) return ShapeRecordOf<DiamondRecord>(*t); break;
    case kTypePath: if (auto* t = As<DPath>(e)) return RecordOf(*t); break;
    }
    return std::nullopt;
}

// The bound data-source name of a record, as its name field will hold it.
struct BoundName {
    std::wstring operator()(const ImageRecord& r) const { return r.dataField; }
    std::wstring operator()(const TextRecord& r) const { return r.dataField; }
    std::wstring operator()(const BarcodeRecord& r) const { return r.dataField; }
    std::wstring operator()(const Barcode2DRecord& r) const { return r.dataField; }
    template <class Other>
    std::wstring operator()(const Other&) const { return {}; }
};

int Save(const DPaper& page, const std::vector<const DElement*>& elements, std::vector<uint8_t>& out,
         SaveReport* report) {
    out.clear();
    SaveReport result;
    try {
        if (!ValidDpi(page.dpi)) throw SaveFailure{SaveProblem::OutOfRange, 0};
        PngCache pictures;
        std::vector<LabelRecord> records;
        std::vector<std::wstring> names;
        records.reserve(elements.size());
        for (const DElement* element : elements) {
            if (element == nullptr) continue;
            std::optional<LabelRecord> record = RecordOfElement(*element, pictures);
            if (!record) continue;
            if (!WithinDesignLimits(*record)) throw SaveFailure{SaveProblem::OutOfRange, element->id};
            // The block names a field as the record keeps it, cut to its field if need be,
            // so the names a sheet is filled by are the names printing looks up.
            const std::wstring name = std::visit(BoundName{}, *record);
            if (!name.empty()) names.push_back(Utf8ToWide(FitNameField(name)));
            records.push_back(std::move(*record));
        }
        switch (WriteLabelImage(HeaderOf(page), names, records, out)) {
        case WriteCheck::Ok: break;
        case WriteCheck::Inconsistent: throw SaveFailure{SaveProblem::OutOfRange, 0};
        case WriteCheck::TooLarge: throw SaveFailure{SaveProblem::TooLarge, 0};
        }
    } catch (const SaveFailure& failure) {
        out.clear();
        result = {failure.problem, failure.elementId};
    }
    if (report) *report = result;
    return result.problem == SaveProblem::None ? 1 : 0;
}

} // namespace

int SaveLabelDocument(const DPaper& page, const ElementMap& elements, std::vector<uint8_t>& out, SaveReport* report) {
    std::vector<const DElement*> ordered;
    ordered.reserve(elements.size());
    for (const auto& [key, element] : elements) ordered.push_back(element.get());
    return Save(page, ordered, out, report);
}

int SaveLabelDocument(const DPaper& page, const ElementSelection& selection, std::vector<uint8_t>& out,
                      SaveReport* report) {
    std::vector<const DElement*> ordered;
    ordered.reserve(selection.size());
    for (const auto& [key, element] : selection) ordered.push_back(element);
    return Save(page, ordered, out, report);
}

} // namespace korvex
