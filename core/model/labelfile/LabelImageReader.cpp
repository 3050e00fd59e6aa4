#include "core/model/labelfile/LabelImageReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>

#include "base/TextConvert.h"

namespace korvex::labelfile {
namespace {

// Raised by a read that would leave the checked range; caught at the entry points, where
// it makes the image damaged. Every read is checked, so no path reads past the image.
struct OutOfRange {};

// A checked window onto the image. Offsets are relative to the window.
class ByteView {
public:
    explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }

    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    ByteView Sub(uint64_t offset, uint64_t length) const {
        if (!Has(offset, length)) throw OutOfRange{};
        return ByteView(bytes_.subspan(size_t(offset), size_t(length)));
    }

    uint8_t U8(size_t offset) const { return Sub(offset, 1).bytes_[0]; }

    uint16_t U16(size_t offset) const {
        const auto b = Sub(offset, 2).bytes_;
        return uint16_t(b[0] | b[1] << 8);
    }

    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }

    uint32_t U32(size_t offset) const {
        const auto b = Sub(offset, 4).bytes_;
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }

    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

    float F32(size_t offset) const {
        const uint32_t bits = U32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // UTF-8 text up to the first NUL within the field, or the whole field without one.
    std::wstring Text(size_t offset, size_t fieldSize) const {
        const auto field = Sub(offset, fieldSize).bytes_;
        size_t length = 0;
        while (length < field.size() && field[length] != 0) ++length;
        if (length == 0) return {};
        return Utf8ToWide(std::string(reinterpret_cast<const char*>(field.data()), length));
    }

    std::vector<uint8_t> Bytes(uint64_t offset, uint64_t length) const {
        const auto part = Sub(offset, length).bytes_;
        return std::vector<uint8_t>(part.begin(), part.end());
    }

    LOGFONTW Font(size_t offset) const {
        const ByteView f = Sub(offset, kLogFontSize);
        LOGFONTW font;
        font.lfHeight = f.I32(logfont::kHeight);
        font.lfWidth = f.I32(logfont::kWidth);
        font.lfEscapement = f.I32(logfont::kEscapement);
        font.lfOrientation = f.I32(logfont::kOrientation);
        font.lfWeight = f.I32(logfont::kWeight);
        font.lfItalic = f.U8(logfont::kItalic);
        font.lfUnderline = f.U8(logfont::kUnderline);
        font.lfStrikeOut = f.U8(logfont::kStrikeOut);
        font.lfCharSet = f.U8(logfont::kCharSet);
        font.lfOutPrecision = f.U8(logfont::kOutPrecision);
        font.lfClipPrecision = f.U8(logfont::kClipPrecision);
        font.lfQuality = f.U8(logfont::kQuality);
        font.lfPitchAndFamily = f.U8(logfont::kPitchAndFamily);
        for (int i = 0; i < kFaceNameUnits; ++i) font.lfFaceName[i] = char16_t(f.U16(logfont::kFaceName + 2 * size_t(i)));
        return font;
    }

private:
    std::span<const uint8_t> bytes_;
};

// A stored count where only a positive value means something ("0 = none").
uint64_t PositiveCount(int32_t count) { return count > 0 ? uint64_t(count) : 0; }

void ReadHeaderFields(const ByteView& h, LabelHeader& out) {
    out.totalLength = h.I32(header::kTotalLength);
    out.version = h.I32(header::kVersion);
    out.marginLeft = h.I32(header::kMarginLeft);
    out.marginTop = h.I32(header::kMarginTop);
    out.marginRight = h.I32(header::kMarginRight);
    out.marginBottom = h.I32(header::kMarginBottom);
    out.width = h.I32(header::kWidth);
    out.height = h.I32(header::kHeight);
    out.rows = h.I32(header::kRows);
    out.columns = h.I32(header::kColumns);
    out.rowSpacing = h.I32(header::kRowSpacing);
    out.columnSpacing = h.I32(header::kColumnSpacing);
    out.dpi = h.I32(header::kDpi);
    out.backgroundColour = h.I32(header::kBackgroundColour);
    out.cornerRadius = h.I32(header::kCornerRadius);
    out.texture = h.I32(header::kTexture);
    out.horizontalOffset = h.I16(header::kHorizontalOffset);
    out.verticalOffset = h.I16(header::kVerticalOffset);
    out.labelGuid = h.Text(header::kLabelGuid, kNameFieldSize);
    out.language = h.Text(header::kLanguage, kNameFieldSize);
    out.recordCount = h.I32(header::kRecordCount);
    out.dataSourceLength = h.I32(header::kDataSourceLength);
}

LineRecord ReadLine(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, line::kSize);
    LineRecord out;
    out.printable = r.U8(kPrintFlag);
    out.x = r.I32(line::kX);
    out.y = r.I32(line::kY);
    out.x2 = r.I32(line::kX2);
    out.y2 = r.I32(line::kY2);
    out.thickness = r.I32(line::kThickness);
    out.colour = r.I32(line::kColour);
    out.lineStyle = r.I32(line::kLineStyle);
    return out;
}

template <class Record>
Record ReadShape(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, shape::kSize);
    Record out;
    out.printable = r.U8(kPrintFlag);
    out.x = r.I32(shape::kX);
    out.y = r.I32(shape::kY);
    out.width = r.I32(shape::kWidth);
    out.height = r.I32(shape::kHeight);
    out.angle = r.I32(shape::kAngle);
    out.thickness = r.I32(shape::kThickness);
    out.borderColour = r.I32(shape::kBorderColour);
    out.fillColour = r.I32(shape::kFillColour);
    out.lineStyle = r.I32(shape::kLineStyle);
    return out;
}

RectangleRecord ReadRectangle(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, rectangle::kSize);
    RectangleRecord out;
    out.printable = r.U8(kPrintFlag);
    out.x = r.I32(rectangle::kX);
    out.y = r.I32(rectangle::kY);
    out.width = r.I32(rectangle::kWidth);
    out.height = r.I32(rectangle::kHeight);
    out.thickness = r.I32(rectangle::kThickness);
    out.cornerRadius = r.I32(rectangle::kCornerRadius);
    out.borderColour = r.I32(rectangle::kBorderColour);
    out.fillColour = r.I32(rectangle::kFillColour);
    out.lineStyle = r.I32(rectangle::kLineStyle);
    out.angle = r.I32(rectangle::kAngle);
    return out;
}

// Bytes of a table's row heights, column widths and cells. A cell count beyond the image
// cannot fit, and is refused before it is multiplied out of 64 bits.
uint64_t TableArraysSize(const ByteView& image, uint64_t rows, uint64_t columns) {
    const uint64_t cellCount = rows * columns;
    if (cellCount > image.size()) throw OutOfRange{};
    return (rows + columns) * table::kLengthSize + cellCount * table::kCellSize;
}

std::vector<int32_t> ReadLengths(const ByteView& arrays, uint64_t offset, uint64_t count) {
    const ByteView part = arrays.Sub(offset, count * table::kLengthSize);
    std::vector<int32_t> out(static_cast<size_t>(count));
    for (size_t i = 0; i < out.size(); ++i) out[i] = part.I32(i * table::kLengthSize);
    return out;
}

TableRecord ReadTable(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, table::kSize);
    TableRecord out;
    out.printable = r.U8(kPrintFlag);
    out.x = r.I32(table::kX);
    out.y = r.I32(table::kY);
    out.angle = r.I32(table::kAngle);
    out.rows = r.I32(table::kRows);
    out.columns = r.I32(table::kColumns);
    out.thickness = r.I32(table::kThickness);
    out.colour = r.I32(table::kColour);
    out.fillColour = r.I32(table::kFillColour);
    out.lineStyle = r.I32(table::kLineStyle);
    // No table has a negative number of rows or columns; the sizes of its arrays would be
    // meaningless, so such a record makes the image damaged.
    if (out.rows < 0 || out.columns < 0) throw OutOfRange{};

    const uint64_t rows = uint64_t(out.rows);
    const uint64_t columns = uint64_t(out.columns);
    const uint64_t cellCount = rows * columns; // both below 2^31: no overflow in 64 bits
    const ByteView arrays = image.Sub(offset + table::kSize, TableArraysSize(image, rows, columns));

    out.rowHeights = ReadLengths(arrays, 0, rows);
    out.columnWidths = ReadLengths(arrays, rows * table::kLengthSize, columns);
    const ByteView cells = arrays.Sub((rows + columns) * table::kLengthSize, cellCount * table::kCellSize);
    out.cells.resize(size_t(cellCount));
    for (size_t i = 0; i < out.cells.size(); ++i) {
        const ByteView c = cells.Sub(i * table::kCellSize, table::kCellSize);
        TableCellRecord& cell = out.cells[i];
        cell.rowSpan = c.I32(table::kCellRowSpan);
        cell.colSpan = c.I32(table::kCellColSpan);
        cell.merged = c.U8(table::kCellMerged);
        for (size_t k = 0; k < 3; ++k) cell.spare[k] = c.U8(table::kCellSpare + k);
    }
    return out;
}

ImageRecord ReadImage(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, image::kSize);
    ImageRecord out;
    out.printable = r.U8(kPrintFlag);
    out.x = r.I32(image::kX);
    out.y = r.I32(image::kY);
    out.width = r.I32(image::kWidth);
    out.height = r.I32(image::kHeight);
    out.angle = r.I32(image::kAngle);
    out.dataField = r.Text(image::kDataField, image::kDataFieldSize);
    out.picture = image.Bytes(offset + image::kSize, PositiveCount(r.I32(image::kPictureCount)));
    return out;
}

// A content text of count bytes (its NUL included) behind the fixed part of a record.
std::wstring ReadContent(const ByteView& image, uint64_t offset, int32_t count) {
    const uint64_t length = PositiveCount(count);
    if (length == 0) return {};
    return image.Text(size_t(offset), size_t(length));
}

TextRecord ReadText(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, text::kSize);
    TextRecord out;
    out.printable = r.U8(kPrintFlag);
    out.templateFlag = r.U8(text::kTemplateFlag);
    out.invert = r.U8(text::kInvert);
    out.autoSize = r.U8(text::kAutoSize);
    out.singleLine = r.U8(text::kSingleLine);
    out.areaInvert = r.U8(text::kAreaInvert);
    out.x = r.I32(text::kX);
    out.y = r.I32(text::kY);
    out.width = r.I32(text::kWidth);
    out.height = r.I32(text::kHeight);
    out.angle = r.I32(text::kAngle);
    out.fontColour = r.I32(text::kFontColour);
    out.backColour = r.I32(text::kBackColour);
    out.hAlign = r.I32(text::kHAlign);
    out.vAlign = r.I32(text::kVAlign);
    out.font = r.Font(text::kFont);
    out.dataField = r.Text(text::kDataField, kNameFieldSize);
    out.contentCount = r.I32(text::kContentCount);
    out.content = ReadContent(image, offset + text::kSize, out.contentCount);
    return out;
}

BarcodeRecord ReadBarcode(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, barcode::kSize);
    BarcodeRecord out;
    out.printable = r.U8(kPrintFlag);
    out.spareOption = r.U8(barcode::kSpareOption);
    out.showText = r.U8(barcode::kShowText);
    out.textAbove = r.U8(barcode::kTextAbove);
    out.autoCheckDigit = r.U8(barcode::kAutoCheckDigit);
    out.includeCheckDigit = r.U8(barcode::kIncludeCheckDigit);
    out.printAsGraphic = r.U8(barcode::kPrintAsGraphic);
    out.customFont = r.U8(barcode::kCustomFont);
    out.x = r.I32(barcode::kX);
    out.y = r.I32(barcode::kY);
    out.width = r.I32(barcode::kWidth);
    out.height = r.I32(barcode::kHeight);
    out.narrowWidth = r.I32(barcode::kNarrowWidth);
    out.barHeight = r.I32(barcode::kBarHeight);
    out.angle = r.I32(barcode::kAngle);
    out.textAlign = r.I32(barcode::kTextAlign);
    out.ratio = r.F32(barcode::kRatio);
    out.font = r.Font(barcode::kFont);
    out.symbology = r.Text(barcode::kSymbology, kNameFieldSize);
    out.dataField = r.Text(barcode::kDataField, kNameFieldSize);
    out.contentCount = r.I32(barcode::kContentCount);
    out.content = ReadContent(image, offset + barcode::kSize, out.contentCount);
    return out;
}

bool ValidModuleFactor(int32_t factor) { return factor >= kMinModuleFactor && factor <= kMaxModuleFactor; }

Barcode2DRecord ReadBarcode2D(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, barcode2d::kSize);
    Barcode2DRecord out;
    out.printable = r.U8(kPrintFlag);
    out.templateFlag = r.U8(barcode2d::kTemplateFlag);
    out.printAsGraphic = r.U8(barcode2d::kPrintAsGraphic);
    out.autoExtent = r.U8(barcode2d::kAutoExtent);
    out.x = r.I32(barcode2d::kX);
    out.y = r.I32(barcode2d::kY);
    out.width = r.I32(barcode2d::kWidth);
    out.height = r.I32(barcode2d::kHeight);
    out.angle = r.I32(barcode2d::kAngle);
    out.xFactor = r.I32(barcode2d::kXFactor);
    out.yFactor = r.I32(barcode2d::kYFactor);
    // Module sizes are divided by and multiplied into symbol sizes on both sides.
    if (!ValidModuleFactor(out.xFactor) || !ValidModuleFactor(out.yFactor)) throw OutOfRange{};
    out.level = r.I32(barcode2d::kLevel);
    out.version = r.I32(barcode2d::kVersion);
    out.mask = r.I32(barcode2d::kMask);
    out.symbology = r.Text(barcode2d::kSymbology, kNameFieldSize);
    out.dataField = r.Text(barcode2d::kDataField, kNameFieldSize);
    out.textCount = r.I32(barcode2d::kTextCount);
    const uint64_t textLength = PositiveCount(out.textCount);
    out.text = ReadContent(image, offset + barcode2d::kSize, out.textCount);
    out.logo = image.Bytes(offset + barcode2d::kSize + textLength, PositiveCount(r.I32(barcode2d::kLogoCount)));
    return out;
}

PathRecord ReadPath(const ByteView& image, uint64_t offset) {
    const ByteView r = image.Sub(offset, path::kSize);
    PathRecord out;
    out.printable = r.U8(kPrintFlag);
    out.x = r.I32(path::kX);
    out.y = r.I32(path::kY);
    out.width = r.I32(path::kWidth);
    out.height = r.I32(path::kHeight);
    out.angle = r.I32(path::kAngle);
    out.fillColour = r.I32(path::kFillColour);
    out.backColour = r.I32(path::kBackColour);
    out.pointCount = r.I32(path::kPointCount);
    const uint64_t count = PositiveCount(out.pointCount);
    const ByteView points = image.Sub(offset + path::kSize, count * path::kPointSize);
    out.points.resize(size_t(count));
    for (size_t i = 0; i < out.points.size(); ++i) {
        const ByteView p = points.Sub(i * path::kPointSize, path::kPointSize);
        PathPointRecord& point = out.points[i];
        point.type = p.U8(path::kPointType);
        for (size_t k = 0; k < 3; ++k) point.spare[k] = p.U8(path::kPointSpare + k);
        point.x = p.F32(path::kPointX);
        point.y = p.F32(path::kPointY);
    }
    out.pointsValid = ValidPathPoints(out.points);
    return out;
}

// The bytes a record of the type takes at the offset, its variable part included, from the
// counts of its fixed part alone.
uint64_t RecordLength(const ByteView& image, uint64_t at, RecordType type) {
    switch (type) {
    case RecordType::Line: return line::kSize;
    case RecordType::Ellipse:
    case RecordType::Diamond: return shape::kSize;
    case RecordType::Rectangle: return rectangle::kSize;
    case RecordType::Table: {
        const ByteView r = image.Sub(at, table::kSize);
        const int32_t rows = r.I32(table::kRows);
        const int32_t columns = r.I32(table::kColumns);
        if (rows < 0 || columns < 0) throw OutOfRange{};
        return table::kSize + TableArraysSize(image, uint64_t(rows), uint64_t(columns));
    }
    case RecordType::Image: return image::kSize + PositiveCount(image.Sub(at, image::kSize).I32(image::kPictureCount));
    case RecordType::Text: return text::kSize + PositiveCount(image.Sub(at, text::kSize).I32(text::kContentCount));
    case RecordType::Barcode:
        return barcode::kSize + PositiveCount(image.Sub(at, barcode::kSize).I32(barcode::kContentCount));
    case RecordType::Barcode2D: {
        const ByteView r = image.Sub(at, barcode2d::kSize);
        return barcode2d::kSize + PositiveCount(r.I32(barcode2d::kTextCount)) +
               PositiveCount(r.I32(barcode2d::kLogoCount));
    }
    case RecordType::Path:
        return path::kSize + PositiveCount(image.Sub(at, path::kSize).I32(path::kPointCount)) * path::kPointSize;
    }
    throw OutOfRange{};
}

// The byte ranges that records have taken so far. Every record owns its bytes: an index
// naming a record twice, or records that overlap, the index or the header, make the image
// damaged, so what is read never adds up to more than the image.
class RecordRanges {
public:
    explicit RecordRanges(uint64_t firstRecordByte) : first_(firstRecordByte) {}

    void Claim(uint64_t begin, uint64_t length) {
        const uint64_t end = begin + length; // both within the image: no overflow
        if (begin < first_) throw OutOfRange{};
        const auto next = taken_.lower_bound(begin);
        if (next != taken_.end() && next->first < end) throw OutOfRange{};
        if (next != taken_.begin() && std::prev(next)->second > begin) throw OutOfRange{};
        taken_.emplace_hint(next, begin, end);
    }

private:
    uint64_t first_;
    std::map<uint64_t, uint64_t> taken_; // begin -> end
};

// Appends the record of one index entry; unknown record types are passed over.
void ReadRecord(const ByteView& image, int32_t offset, int32_t type, RecordRanges& ranges,
                std::vector<LabelRecord>& out) {
    if (type < int32_t(RecordType::Line) || type > int32_t(RecordType::Path)) return;
    if (offset < 0) throw OutOfRange{};
    const uint64_t begin = uint64_t(offset);
    const uint64_t length = RecordLength(image, begin, RecordType(type));
    // Reads below stay inside the record's own bytes, claimed before any is copied.
    const ByteView record = image.Sub(begin, length);
    ranges.Claim(begin, length);
    switch (RecordType(type)) {
    case RecordType::Line: out.emplace_back(ReadLine(record, 0)); break;
    case RecordType::Ellipse: out.emplace_back(ReadShape<EllipseRecord>(record, 0)); break;
    case RecordType::Rectangle: out.emplace_back(ReadRectangle(record, 0)); break;
    case RecordType::Diamond: out.emplace_back(ReadShape<DiamondRecord>(record, 0)); break;
    case RecordType::Table: out.emplace_back(ReadTable(record, 0)); break;
    case RecordType::Image: out.emplace_back(ReadImage(record, 0)); break;
    case RecordType::Text: out.emplace_back(ReadText(record, 0)); break;
    case RecordType::Barcode: out.emplace_back(ReadBarcode(record, 0)); break;
    case RecordType::Barcode2D: out.emplace_back(ReadBarcode2D(record, 0)); break;
    case RecordType::Path: out.emplace_back(ReadPath(record, 0)); break;
    }
}

void ReadDocument(const ByteView& image, LabelDocument& out) {
    ReadHeaderFields(image.Sub(0, kHeaderSize), out.header);
    out.header.rows = std::clamp(out.header.rows, kMinSheetCount, kMaxSheetCount);
    out.header.columns = std::clamp(out.header.columns, kMinSheetCount, kMaxSheetCount);
    const LabelHeader& h = out.header;
    if (h.dpi < kMinDpi || h.dpi > kMaxDpi) throw OutOfRange{};
    if (h.recordCount < 0) throw OutOfRange{};

    const uint64_t indexOffset = kHeaderSize + PositiveCount(h.dataSourceLength);
    const uint64_t indexLength = uint64_t(h.recordCount) * kIndexEntrySize;
    const ByteView index = image.Sub(indexOffset, indexLength);
    RecordRanges ranges(indexOffset + indexLength);
    for (size_t i = 0; i < size_t(h.recordCount); ++i) {
        const ByteView entry = index.Sub(i * kIndexEntrySize, kIndexEntrySize);
        ReadRecord(image, entry.I32(0), entry.I32(4), ranges, out.records);
    }
}

bool IsKnownKind(uint8_t kind) {
    return kind == pointtype::kStart || kind == pointtype::kLine || kind == pointtype::kBezier;
}

} // namespace

ImageCheck CheckLabelImage(std::span<const uint8_t> image) {
    const ByteView view(image);
    if (!view.Has(0, 12)) return ImageCheck::Damaged;
    if (std::memcmp(image.data(), kMagic, sizeof kMagic) != 0) return ImageCheck::Damaged;
    const int32_t total = view.I32(header::kTotalLength);
    if (total < 0 || uint64_t(total) != image.size()) return ImageCheck::Damaged;
    const int32_t version = view.I32(header::kVersion);
    if (version < kCurrentVersion) return ImageCheck::OldVersion;
    if (version > kCurrentVersion) return ImageCheck::NewerVersion;
    return ImageCheck::Ok;
}

bool ReadLabelHeader(std::span<const uint8_t> image, LabelHeader& out) {
    const ByteView view(image);
    if (!view.Has(0, kHeaderSize)) return false;
    ReadHeaderFields(view, out);
    return true;
}

ImageCheck ReadLabelImage(std::span<const uint8_t> image, LabelDocument& out) {
    out = LabelDocument{};
    const ImageCheck check = CheckLabelImage(image);
    if (check != ImageCheck::Ok) return check;
    LabelDocument document;
    try {
        ReadDocument(ByteView(image), document);
    } catch (const OutOfRange&) {
        return ImageCheck::Damaged;
    }
    out = std::move(document);
    return ImageCheck::Ok;
}

bool ValidPathPoints(const std::vector<PathPointRecord>& points) {
    constexpr uint8_t kKnownBits = pointtype::kKindMask | pointtype::kDashMode | pointtype::kMarker | pointtype::kCloseSubpath;
    if (points.empty()) return false;
    int bezierRun = 0;   // Bezier points since the last other point of the figure
    bool needStart = true; // at the beginning and after a closed figure
    for (const PathPointRecord& point : points) {
        if ((point.type & ~kKnownBits) != 0) return false;
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
        const uint8_t kind = point.type & pointtype::kKindMask;
        if (!IsKnownKind(kind)) return false;
        if (needStart && kind != pointtype::kStart) return false;
        if (kind == pointtype::kBezier) {
            ++bezierRun;
        } else {
            if (bezierRun % 3 != 0) return false;
            bezierRun = 0;
        }
        needStart = (point.type & pointtype::kCloseSubpath) != 0;
        if (needStart && bezierRun % 3 != 0) return false;
        if (needStart) bezierRun = 0;
    }
    return bezierRun % 3 == 0;
}

bool HasPngSignature(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

} // namespace korvex::labelfile
