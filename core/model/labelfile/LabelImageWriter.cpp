#include "core/model/labelfile/LabelImageWriter.h"

#include <climits>
#include <cstring>
#include <stdexcept>
#include <variant>

#include "core/model/labelfile/LabelFileLayout.h"
#include "core/model/labelfile/StyledJson.h"
#include "base/TextConvert.h"

namespace korvex::labelfile {
namespace {

// A record (or the header) being filled: zero bytes with setters at offsets.
class RecordBytes {
public:
    explicit RecordBytes(size_t size) : bytes_(size, 0) {}

    void U8(size_t offset, uint8_t value) { bytes_.at(offset) = value; }
    void I16(size_t offset, int16_t value) { U16(offset, static_cast<uint16_t>(value)); }
    void U16(size_t offset, uint16_t value) {
        bytes_.at(offset) = uint8_t(value);
        bytes_.at(offset + 1) = uint8_t(value >> 8);
    }
    void I32(size_t offset, int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        for (size_t i = 0; i < 4; ++i) bytes_.at(offset + i) = uint8_t(v >> (8 * i));
    }
    void F32(size_t offset, float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        I32(offset, static_cast<int32_t>(bits));
    }
    void Raw(size_t offset, const void* data, size_t size) {
        if (size == 0) return;
        if (offset > bytes_.size() || size > bytes_.size() - offset) throw std::out_of_range("record field");
        std::memcpy(bytes_.data() + offset, data, size);
    }
    void Name(size_t offset, const std::wstring& text) {
        const std::string utf8 = FitNameField(text);
        Raw(offset, utf8.data(), utf8.size());
    }
    void Font(size_t offset, const LOGFONTW& f) {
        I32(offset + logfont::kHeight, f.lfHeight);
        I32(offset + logfont::kWidth, f.lfWidth);
        I32(offset + logfont::kEscapement, f.lfEscapement);
        I32(offset + logfont::kOrientation, f.lfOrientation);
        I32(offset + logfont::kWeight, f.lfWeight);
        U8(offset + logfont::kItalic, f.lfItalic);
        U8(offset + logfont::kUnderline, f.lfUnderline);
        U8(offset + logfont::kStrikeOut, f.lfStrikeOut);
        U8(offset + logfont::kCharSet, f.lfCharSet);
        U8(offset + logfont::kOutPrecision, f.lfOutPrecision);
        U8(offset + logfont::kClipPrecision, f.lfClipPrecision);
        U8(offset + logfont::kQuality, f.lfQuality);
        U8(offset + logfont::kPitchAndFamily, f.lfPitchAndFamily);
        for (size_t i = 0; i < size_t(kFaceNameUnits); ++i) U16(offset + logfont::kFaceName + 2 * i, f.lfFaceName[i]);
    }
    // Variable parts behind the fixed part of the record.
    void Append(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }

    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A text with its NUL, or nothing for an empty text. The text ends at its first NUL, as
// a reader sees it.
std::string ContentBytes(const std::wstring& text) {
    const std::wstring visible = text.substr(0, text.find(L'\0'));
    if (visible.empty()) return {};
    return WideToUtf8(visible) + '\0';
}

struct Encoded {
    int32_t type = 0;
    std::vector<uint8_t> bytes;
};

// A count the image keeps in an int32.
int32_t Count(size_t size) {
    if (size > size_t(INT32_MAX)) throw std::length_error("count");
    return static_cast<int32_t>(size);
}

Encoded Encode(const LineRecord& r) {
    RecordBytes b(line::kSize);
    b.U8(kPrintFlag, r.printable);
    b.I32(line::kX, r.x);
    b.I32(line::kY, r.y);
    b.I32(line::kX2, r.x2);
    b.I32(line::kY2, r.y2);
    b.I32(line::kThickness, r.thickness);
    b.I32(line::kColour, r.colour);
    b.I32(line::kLineStyle, r.lineStyle);
    return {int32_t(RecordType::Line), std::move(b.Bytes())};
}

Encoded EncodeShape(const ShapeRecord& r, RecordType type) {
    RecordBytes b(shape::kSize);
    b.U8(kPrintFlag, r.printable);
    b.I32(shape::kX, r.x);
    b.I32(shape::kY, r.y);
    b.I32(shape::kWidth, r.width);
    b.I32(shape::kHeight, r.height);
    b.I32(shape::kAngle, r.angle);
    b.I32(shape::kThickness, r.thickness);
    b.I32(shape::kBorderColour, r.borderColour);
    b.I32(shape::kFillColour, r.fillColour);
    b.I32(shape::kLineStyle, r.lineStyle);
    return {int32_t(type), std::move(b.Bytes())};
}

Encoded Encode(const EllipseRecord& r) { return EncodeShape(r, RecordType::Ellipse); }
Encoded Encode(const DiamondRecord& r) { return EncodeShape(r, RecordType::Diamond); }

Encoded Encode(const RectangleRecord& r) {
    RecordBytes b(rectangle::kSize);
    b.U8(kPrintFlag, r.printable);
    b.I32(rectangle::kX, r.x);
    b.I32(rectangle::kY, r.y);
    b.I32(rectangle::kWidth, r.width);
    b.I32(rectangle::kHeight, r.height);
    b.I32(rectangle::kThickness, r.thickness);
    b.I32(rectangle::kCornerRadius, r.cornerRadius);
    b.I32(rectangle::kBorderColour, r.borderColour);
    b.I32(rectangle::kFillColour, r.fillColour);
    b.I32(rectangle::kLineStyle, r.lineStyle);
    b.I32(rectangle::kAngle, r.angle);
    return {int32_t(RecordType::Rectangle), std::move(b.Bytes())};
}

struct InconsistentTable {};

Encoded Encode(const TableRecord& r) {
    const bool counts = r.rows >= 0 && r.columns >= 0;
    if (!counts || r.rowHeights.size() != size_t(r.rows) || r.columnWidths.size() != size_t(r.columns) ||
        r.cells.size() != size_t(r.rows) * size_t(r.columns)) {
        throw InconsistentTable{};
    }
    const size_t arrays = (r.rowHeights.size() + r.columnWidths.size()) * table::kLengthSize;
    RecordBytes b(table::kSize + arrays + r.cells.size() * table::kCellSize);
    b.U8(kPrintFlag, r.printable);
    b.I32(table::kX, r.x);
    b.I32(table::kY, r.y);
    b.I32(table::kAngle, r.angle);
    b.I32(table::kRows, r.rows);
    b.I32(table::kColumns, r.columns);
    b.I32(table::kThickness, r.thickness);
    b.I32(table::kColour, r.colour);
    b.I32(table::kFillColour, r.fillColour);
    b.I32(table::kLineStyle, r.lineStyle);
    size_t at = table::kSize;
    for (int32_t h : r.rowHeights) b.I32(at, h), at += table::kLengthSize;
    for (int32_t w : r.columnWidths) b.I32(at, w), at += table::kLengthSize;
    for (const TableCellRecord& cell : r.cells) {
        b.I32(at + table::kCellRowSpan, cell.rowSpan);
        b.I32(at + table::kCellColSpan, cell.colSpan);
        b.U8(at + table::kCellMerged, cell.merged);
        at += table::kCellSize;
    }
    return {int32_t(RecordType::Table), std::move(b.Bytes())};
}

Encoded Encode(const ImageRecord& r) {
    RecordBytes b(image::kSize);
    b.U8(kPrintFlag, r.printable);
    b.I32(image::kX, r.x);
    b.I32(image::kY, r.y);
    b.I32(image::kWidth, r.width);
    b.I32(image::kHeight, r.height);
    b.I32(image::kAngle, r.angle);
    b.I32(image::kPictureCount, Count(r.picture.size()));
    b.Name(image::kDataField, r.dataField);
    b.Append(r.picture.data(), r.picture.size());
    return {int32_t(RecordType::Image), std::move(b.Bytes())};
}

Encoded Encode(const TextRecord& r) {
    const std::string content = ContentBytes(r.content);
    RecordBytes b(text::kSize);
    b.U8(kPrintFlag, r.printable);
    b.U8(text::kTemplateFlag, r.templateFlag);
    b.U8(text::kInvert, r.invert);
    b.U8(text::kAutoSize, r.autoSize);
    b.U8(text::kSingleLine, r.singleLine);
    b.I32(text::kX, r.x);
    b.I32(text::kY, r.y);
    b.I32(text::kWidth, r.width);
    b.I32(text::kHeight, r.height);
    b.I32(text::kAngle, r.angle);
    b.I32(text::kFontColour, r.fontColour);
    b.I32(text::kBackColour, r.backColour);
    b.I32(text::kHAlign, r.hAlign);
    b.I32(text::kVAlign, r.vAlign);
    b.Font(text::kFont, r.font);
    b.Name(text::kDataField, r.dataField);
    b.I32(text::kContentCount, Count(content.size()));
    b.U8(text::kAreaInvert, r.areaInvert);
    b.Append(content.data(), content.size());
    return {int32_t(RecordType::Text), std::move(b.Bytes())};
}

Encoded Encode(const BarcodeRecord& r) {
    const std::string content = ContentBytes(r.content);
    RecordBytes b(barcode::kSize);
    b.U8(kPrintFlag, r.printable);
    b.U8(barcode::kSpareOption, r.spareOption);
    b.U8(barcode::kShowText, r.showText);
    b.U8(barcode::kTextAbove, r.textAbove);
    b.U8(barcode::kAutoCheckDigit, r.autoCheckDigit);
    b.U8(barcode::kIncludeCheckDigit, r.includeCheckDigit);
    b.U8(barcode::kPrintAsGraphic, r.printAsGraphic);
    b.U8(barcode::kCustomFont, r.customFont);
    b.I32(barcode::kX, r.x);
    b.I32(barcode::kY, r.y);
    b.I32(barcode::kWidth, r.width);
    b.I32(barcode::kHeight, r.height);
    b.I32(barcode::kNarrowWidth, r.narrowWidth);
    b.I32(barcode::kBarHeight, r.barHeight);
    b.I32(barcode::kAngle, r.angle);
    b.I32(barcode::kTextAlign, r.textAlign);
    b.F32(barcode::kRatio, r.ratio);
    b.Font(barcode::kFont, r.font);
    b.Name(barcode::kSymbology, r.symbology);
    b.Name(barcode::kDataField, r.dataField);
    b.I32(barcode::kContentCount, Count(content.size()));
    b.Append(content.data(), content.size());
    return {int32_t(RecordType::Barcode), std::move(b.Bytes())};
}

Encoded Encode(const Barcode2DRecord& r) {
    const std::string text = ContentBytes(r.text);
    RecordBytes b(barcode2d::kSize);
    b.U8(kPrintFlag, r.printable);
    b.U8(barcode2d::kTemplateFlag, r.templateFlag);
    b.U8(barcode2d::kPrintAsGraphic, r.printAsGraphic);
    b.U8(barcode2d::kAutoExtent, r.autoExtent);
    b.I32(barcode2d::kX, r.x);
    b.I32(barcode2d::kY, r.y);
    b.I32(barcode2d::kWidth, r.width);
    b.I32(barcode2d::kHeight, r.height);
    b.I32(barcode2d::kAngle, r.angle);
    b.I32(barcode2d::kXFactor, r.xFactor);
    b.I32(barcode2d::kYFactor, r.yFactor);
    b.I32(barcode2d::kLevel, r.level);
    b.I32(barcode2d::kVersion, r.version);
    b.I32(barcode2d::kMask, r.mask);
    b.Name(barcode2d::kSymbology, r.symbology);
    b.Name(barcode2d::kDataField, r.dataField);
    b.I32(barcode2d::kTextCount, Count(text.size()));
    b.I32(barcode2d::kLogoCount, Count(r.logo.size()));
    b.Append(text.data(), text.size());
    b.Append(r.logo.data(), r.logo.size());
    return {int32_t(RecordType::Barcode2D), std::move(b.Bytes())};
}

Encoded Encode(const PathRecord& r) {
    RecordBytes b(path::kSize + r.points.size() * path::kPointSize);
    b.U8(kPrintFlag, r.printable);
    b.I32(path::kX, r.x);
    b.I32(path::kY, r.y);
    b.I32(path::kWidth, r.width);
    b.I32(path::kHeight, r.height);
    b.I32(path::kAngle, r.angle);
    b.I32(path::kFillColour, r.fillColour);
    b.I32(path::kBackColour, r.backColour);
    b.I32(path::kPointCount, Count(r.points.size()));
    size_t at = path::kSize;
    for (const PathPointRecord& p : r.points) {
        b.U8(at + path::kPointType, p.type);
        b.F32(at + path::kPointX, p.x);
        b.F32(at + path::kPointY, p.y);
        at += path::kPointSize;
    }
    return {int32_t(RecordType::Path), std::move(b.Bytes())};
}

// Note that the corner radius comes before the texture here, the reverse of the page
// set-up's order.
void FillHeader(RecordBytes& b, const LabelHeader& h) {
    b.Raw(header::kMagic, kMagic, sizeof kMagic);
    b.I32(header::kVersion, kCurrentVersion);
    b.I32(header::kMarginLeft, h.marginLeft);
    b.I32(header::kMarginTop, h.marginTop);
    b.I32(header::kMarginRight, h.marginRight);
    b.I32(header::kMarginBottom, h.marginBottom);
    b.I32(header::kWidth, h.width);
    b.I32(header::kHeight, h.height);
    b.I32(header::kRows, h.rows);
    b.I32(header::kColumns, h.columns);
    b.I32(header::kRowSpacing, h.rowSpacing);
    b.I32(header::kColumnSpacing, h.columnSpacing);
    b.I32(header::kDpi, h.dpi);
    b.I32(header::kBackgroundColour, h.backgroundColour);
    b.I32(header::kCornerRadius, h.cornerRadius);
    b.I32(header::kTexture, h.texture);
    b.I16(header::kHorizontalOffset, h.horizontalOffset);
    b.I16(header::kVerticalOffset, h.verticalOffset);
    b.Name(header::kLabelGuid, h.labelGuid);
    b.Name(header::kLanguage, h.language);
}

std::string DataSourceBlock(const std::vector<std::wstring>& names) {
    if (names.empty()) return {};
    std::vector<std::string> utf8;
    utf8.reserve(names.size());
    for (const std::wstring& name : names) utf8.push_back(WideToUtf8(name));
    return StyledStringArray(utf8) + '\0';
}

} // namespace

std::string FitNameField(const std::wstring& text) {
    std::string utf8 = WideToUtf8(text.substr(0, text.find(L'\0')));
    if (utf8.size() <= kNameFieldMaxBytes) return utf8;
    size_t cut = kNameFieldMaxBytes;
    // Back up over continuation bytes to the start of the character that does not fit.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    utf8.resize(cut);
    return utf8;
}

WriteCheck WriteLabelImage(const LabelHeader& h, const std::vector<std::wstring>& dataSourceNames,
                           const std::vector<LabelRecord>& records, std::vector<uint8_t>& out) {
    out.clear();
    std::vector<Encoded> encoded;
    encoded.reserve(records.size());
    try {
        for (const LabelRecord& record : records) {
            encoded.push_back(std::visit([](const auto& r) { return Encode(r); }, record));
        }
    } catch (const InconsistentTable&) {
        return WriteCheck::Inconsistent;
    } catch (const std::length_error&) {
        return WriteCheck::TooLarge;
    }
    const std::string block = DataSourceBlock(dataSourceNames);
    const uint64_t indexAt = kHeaderSize + block.size();
    uint64_t total = indexAt + kIndexEntrySize * encoded.size();
    for (const Encoded& e : encoded) total += e.bytes.size();
    if (total > uint64_t(INT32_MAX)) return WriteCheck::TooLarge;

    RecordBytes head(kHeaderSize);
    FillHeader(head, h);
    head.I32(header::kTotalLength, int32_t(total));
    head.I32(header::kRecordCount, Count(encoded.size()));
    head.I32(header::kDataSourceLength, Count(block.size()));

    out.resize(size_t(total));
    std::memcpy(out.data(), head.Bytes().data(), kHeaderSize);
    if (!block.empty()) std::memcpy(out.data() + kHeaderSize, block.data(), block.size());
    size_t recordAt = size_t(indexAt + kIndexEntrySize * encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        RecordBytes entry(kIndexEntrySize);
        entry.I32(0, int32_t(recordAt));
        entry.I32(4, encoded[i].type);
        std::memcpy(out.data() + indexAt + kIndexEntrySize * i, entry.Bytes().data(), kIndexEntrySize);
        if (!encoded[i].bytes.empty()) std::memcpy(out.data() + recordAt, encoded[i].bytes.data(), encoded[i].bytes.size());
        recordAt += encoded[i].bytes.size();
    }
    return WriteCheck::Ok;
}

} // namespace korvex::labelfile
