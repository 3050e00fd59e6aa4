#include "core/model/labelfile/LabelImageReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>

#include "base/TextConvert.h"
#include "core/model/labelfile/LabelRecordLayouts.h"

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

    // Little-endian UTF-16 units filling the whole view.
    template <size_t N>
    void Utf16(char16_t (&units)[N]) const {
        if (bytes_.size() != 2 * N) throw OutOfRange{};
        for (size_t i = 0; i < N; ++i) units[i] = char16_t(bytes_[2 * i] | bytes_[2 * i + 1] << 8);
    }

    std::vector<uint8_t> Bytes(uint64_t offset, uint64_t length) const {
        const auto part = Sub(offset, length).bytes_;
        return std::vector<uint8_t>(part.begin(), part.end());
    }

private:
    std::span<const uint8_t> bytes_;
};

// A stored count where only a positive value means something ("0 = none").
uint64_t PositiveCount(int32_t count) { return count > 0 ? uint64_t(count) : 0; }

template <class... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};
template <class... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

// The fields of a layout from the start of the bytes. Unrolled, the walk over a constant
// table reads as fast as field-by-field code.
template <class R>
void ReadFields(const ByteView& bytes, const Layout<R>& layout, R& out) {
    const ByteView fixed = bytes.Sub(0, layout.size);
#pragma GCC unroll 32
    for (const Field<R>& field : layout.fields) {
        const size_t at = field.offset;
        std::visit(Overloaded{
                       [&](uint8_t R::*m) { out.*m = fixed.U8(at); },
                       [&](int16_t R::*m) { out.*m = fixed.I16(at); },
                       [&](int32_t R::*m) { out.*m = fixed.I32(at); },
                       [&](float R::*m) { out.*m = fixed.F32(at); },
                       [&](std::wstring R::*m) { out.*m = fixed.Text(at, field.textSize); },
                       [&](LOGFONTW R::*m) { ReadFields(fixed.Sub(at, kLogFontSize), kLogFontLayout, out.*m); },
                       [&](uint8_t(R::*m)[kSpareBytes]) {
                           for (size_t i = 0; i < kSpareBytes; ++i) (out.*m)[i] = fixed.U8(at + i);
                       },
                       [&](char16_t(R::*m)[kFaceNameUnits]) { fixed.Sub(at, sizeof(out.*m)).Utf16(out.*m); },
                   },
                   field.member);
    }
}

// An array of count elements laid out one after the other.
template <class R>
std::vector<R> ReadArray(const ByteView& bytes, const Layout<R>& layout, uint64_t count) {
    std::vector<R> out(static_cast<size_t>(count));
    for (size_t i = 0; i < out.size(); ++i) ReadFields(bytes.Sub(i * layout.size, layout.size), layout, out[i]);
    return out;
}

std::vector<int32_t> ReadLengths(const ByteView& bytes, uint64_t count) {
    std::vector<int32_t> out(static_cast<size_t>(count));
    for (size_t i = 0; i < out.size(); ++i) out[i] = bytes.I32(i * kTableLengthSize);
    return out;
}

// A text of count bytes (its NUL included) at the start of the bytes.
std::wstring ReadContent(const ByteView& bytes, int32_t count) {
    const uint64_t length = PositiveCount(count);
    if (length == 0) return {};
    return bytes.Text(0, size_t(length));
}

// Values of a fixed part that make the image damaged before anything behind it is sized.
template <class R>
void CheckFixedPart(const R&) {}

// No table has a negative number of rows or columns; the sizes of its arrays would be
// meaningless.
void CheckFixedPart(const TableRecord& r) {
    if (r.rows < 0 || r.columns < 0) throw OutOfRange{};
}

bool ValidModuleFactor(int32_t factor) { return factor >= kMinModuleFactor && factor <= kMaxModuleFactor; }

// Module sizes are divided by and multiplied into symbol sizes on both sides.
void CheckFixedPart(const Barcode2DRecord& r) {
    if (!ValidModuleFactor(r.xFactor) || !ValidModuleFactor(r.yFactor)) throw OutOfRange{};
}

// The bytes behind a fixed part, from its counts.
template <class R>
uint64_t TailLength(const ByteView&, const R&) {
    return 0;
}

// A cell count beyond the image cannot fit, and is refused before it is multiplied out of
// 64 bits.
uint64_t TailLength(const ByteView& image, const TableRecord& r) {
    const uint64_t rows = uint64_t(r.rows);
    const uint64_t columns = uint64_t(r.columns);
    const uint64_t cellCount = rows * columns; // both below 2^31: no overflow in 64 bits
    if (cellCount > image.size()) throw OutOfRange{};
    return (rows + columns) * kTableLengthSize + cellCount * kTableCellLayout.size;
}

uint64_t TailLength(const ByteView&, const ImageRecord& r) { return PositiveCount(r.pictureCount); }
uint64_t TailLength(const ByteView&, const TextRecord& r) { return PositiveCount(r.contentCount); }
uint64_t TailLength(const ByteView&, const BarcodeRecord& r) { return PositiveCount(r.contentCount); }
uint64_t TailLength(const ByteView&, const Barcode2DRecord& r) {
    return PositiveCount(r.textCount) + PositiveCount(r.logoCount);
}
uint64_t TailLength(const ByteView&, const PathRecord& r) {
    return PositiveCount(r.pointCount) * kPathPointLayout.size;
}

// What follows the fixed part, from the bytes TailLength gave.
template <class R>
void ReadTail(const ByteView&, R&) {}

void ReadTail(const ByteView& tail, TableRecord& r) {
    const uint64_t rows = uint64_t(r.rows);
    const uint64_t columns = uint64_t(r.columns);
    const uint64_t lengths = (rows + columns) * kTableLengthSize;
    r.rowHeights = ReadLengths(tail.Sub(0, rows * kTableLengthSize), rows);
    r.columnWidths = ReadLengths(tail.Sub(rows * kTableLengthSize, columns * kTableLengthSize), columns);
    r.cells = ReadArray(tail.Sub(lengths, tail.size() - lengths), kTableCellLayout, rows * columns);
}

void ReadTail(const ByteView& tail, ImageRecord& r) { r.picture = tail.Bytes(0, tail.size()); }
void ReadTail(const ByteView& tail, TextRecord& r) { r.content = ReadContent(tail, r.contentCount); }
void ReadTail(const ByteView& tail, BarcodeRecord& r) { r.content = ReadContent(tail, r.contentCount); }

void ReadTail(const ByteView& tail, Barcode2DRecord& r) {
    const uint64_t textLength = PositiveCount(r.textCount);
    r.text = ReadContent(tail, r.textCount);
    r.logo = tail.Bytes(textLength, tail.size() - textLength);
}

void ReadTail(const ByteView& tail, PathRecord& r) {
    r.points = ReadArray(tail, kPathPointLayout, PositiveCount(r.pointCount));
    r.pointsValid = ValidPathPoints(r.points);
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

// Reads the record whose fixed part the layout gives at begin, with what follows it.
template <class R, class Stored>
void ReadRecord(const ByteView& image, uint64_t begin, const RecordLayout<Stored>& layout, RecordRanges& ranges,
                std::vector<LabelRecord>& out) {
    R record;
    ReadFields<Stored>(image.Sub(begin, layout.fixed.size), layout.fixed, record);
    CheckFixedPart(record);
    const uint64_t tail = TailLength(image, record);
    // The tail is read only from the record's own bytes, claimed before any is copied.
    const ByteView bytes = image.Sub(begin, layout.fixed.size + tail);
    ranges.Claim(begin, bytes.size());
    ReadTail(bytes.Sub(layout.fixed.size, tail), record);
    out.emplace_back(std::move(record));
}

// Appends the record of one index entry; unknown record types are passed over.
void ReadIndexedRecord(const ByteView& image, int32_t offset, int32_t type, RecordRanges& ranges,
                       std::vector<LabelRecord>& out) {
    if (!IsRecordType(type)) return;
    if (offset < 0) throw OutOfRange{};
    const uint64_t begin = uint64_t(offset);
    switch (RecordType(type)) {
    case RecordType::Line: ReadRecord<LineRecord>(image, begin, kLineRecord, ranges, out); break;
    case RecordType::Ellipse: ReadRecord<EllipseRecord>(image, begin, kEllipseRecord, ranges, out); break;
    case RecordType::Rectangle: ReadRecord<RectangleRecord>(image, begin, kRectangleRecord, ranges, out); break;
    case RecordType::Diamond: ReadRecord<DiamondRecord>(image, begin, kDiamondRecord, ranges, out); break;
    case RecordType::Table: ReadRecord<TableRecord>(image, begin, kTableRecord, ranges, out); break;
    case RecordType::Image: ReadRecord<ImageRecord>(image, begin, kImageRecord, ranges, out); break;
    case RecordType::Text: ReadRecord<TextRecord>(image, begin, kTextRecord, ranges, out); break;
    case RecordType::Barcode: ReadRecord<BarcodeRecord>(image, begin, kBarcodeRecord, ranges, out); break;
    case RecordType::Barcode2D: ReadRecord<Barcode2DRecord>(image, begin, kBarcode2DRecord, ranges, out); break;
    case RecordType::Path: ReadRecord<PathRecord>(image, begin, kPathRecord, ranges, out); break;
    }
}

void ReadDocument(const ByteView& image, LabelDocument& out) {
    ReadFields(image, kHeaderLayout, out.header);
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
        ReadIndexedRecord(image, entry.I32(0), entry.I32(4), ranges, out.records);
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
    ReadFields(view, kHeaderLayout, out);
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
