#include "core/model/labelfile/LabelImageWriter.h"

#include <climits>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "core/model/labelfile/LabelFileLayout.h"
#include "core/model/labelfile/LabelRecordLayouts.h"
#include "core/model/labelfile/StyledJson.h"
#include "base/TextConvert.h"

namespace korvex::labelfile {
namespace {

// A record (or the header) being filled: zero bytes with setters at offsets, and parts
// appended behind.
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
    // Zero bytes behind the record; returns where they begin.
    size_t Grow(size_t size) {
        const size_t at = bytes_.size();
        bytes_.resize(at + size, 0);
        return at;
    }
    void Append(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void Reserve(size_t size) { bytes_.reserve(size); }

    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

template <class... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};
template <class... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

// The fields of a layout into the bytes at the offset; read-only fields stay 0.
template <class R>
void WriteFields(RecordBytes& b, size_t offset, const Layout<R>& layout, const R& in) {
#pragma GCC unroll 32
    for (const Field<R>& field : layout.fields) {
        if (field.use == FieldUse::ReadOnly) continue;
        const size_t at = offset + field.offset;
        std::visit(Overloaded{
                       [&](uint8_t R::*m) { b.U8(at, in.*m); },
                       [&](int16_t R::*m) { b.I16(at, in.*m); },
                       [&](int32_t R::*m) { b.I32(at, in.*m); },
                       [&](float R::*m) { b.F32(at, in.*m); },
                       [&](std::wstring R::*m) { b.Name(at, in.*m); },
                       [&](LOGFONTW R::*m) { WriteFields(b, at, kLogFontLayout, in.*m); },
                       [&](uint8_t(R::*m)[kSpareBytes]) { b.Raw(at, in.*m, kSpareBytes); },
                       [&](char16_t(R::*m)[kFaceNameUnits]) {
                           for (size_t i = 0; i < size_t(kFaceNameUnits); ++i) b.U16(at + 2 * i, (in.*m)[i]);
                       },
                   },
                   field.member);
    }
}

// An element of an array behind the fixed part.
template <class R>
void AppendFields(RecordBytes& b, const Layout<R>& layout, const R& in) {
    WriteFields(b, b.Grow(layout.size), layout, in);
}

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

// A count field written from the values it counts rather than from the record's member.
template <class R>
void SetCount(RecordBytes& b, const Layout<R>& layout, int32_t R::*member, size_t count) {
    b.I32(OffsetOf(layout, member), Count(count));
}

template <class Stored>
RecordBytes FixedPart(const RecordLayout<Stored>& layout, const std::type_identity_t<Stored>& r, size_t tail = 0) {
    RecordBytes b(layout.fixed.size);
    b.Reserve(layout.fixed.size + tail);
    WriteFields(b, 0, layout.fixed, r);
    return b;
}

template <class Stored>
Encoded Done(const RecordLayout<Stored>& layout, RecordBytes& b) {
    return {int32_t(layout.type), std::move(b.Bytes())};
}

template <class Stored>
Encoded EncodeFixed(const RecordLayout<Stored>& layout, const std::type_identity_t<Stored>& r) {
    RecordBytes b = FixedPart(layout, r);
    return Done(layout, b);
}

Encoded Encode(const LineRecord& r) { return EncodeFixed(kLineRecord, r); }
Encoded Encode(const EllipseRecord& r) { return EncodeFixed(kEllipseRecord, r); }
Encoded Encode(const RectangleRecord& r) { return EncodeFixed(kRectangleRecord, r); }
Encoded Encode(const DiamondRecord& r) { return EncodeFixed(kDiamondRecord, r); }

struct InconsistentTable {};

Encoded Encode(const TableRecord& r) {
    const bool counts = r.rows >= 0 && r.columns >= 0;
    if (!counts || r.rowHeights.size() != size_t(r.rows) || r.columnWidths.size() != size_t(r.columns) ||
        r.cells.size() != size_t(r.rows) * size_t(r.columns)) {
        throw InconsistentTable{};
    }
    const size_t lengths = r.rowHeights.size() + r.columnWidths.size();
    RecordBytes b = FixedPart(kTableRecord, r, lengths * kTableLengthSize + r.cells.size() * kTableCellLayout.size);
    for (const std::vector<int32_t>* array : {&r.rowHeights, &r.columnWidths}) {
        for (int32_t length : *array) b.I32(b.Grow(kTableLengthSize), length);
    }
    for (const TableCellRecord& cell : r.cells) AppendFields(b, kTableCellLayout, cell);
    return Done(kTableRecord, b);
}

Encoded Encode(const ImageRecord& r) {
    RecordBytes b = FixedPart(kImageRecord, r, r.picture.size());
    SetCount(b, kImageRecord.fixed, &ImageRecord::pictureCount, r.picture.size());
    b.Append(r.picture.data(), r.picture.size());
    return Done(kImageRecord, b);
}

Encoded Encode(const TextRecord& r) {
    const std::string content = ContentBytes(r.content);
    RecordBytes b = FixedPart(kTextRecord, r, content.size());
    SetCount(b, kTextRecord.fixed, &TextRecord::contentCount, content.size());
    b.Append(content.data(), content.size());
    return Done(kTextRecord, b);
}

Encoded Encode(const BarcodeRecord& r) {
    const std::string content = ContentBytes(r.content);
    RecordBytes b = FixedPart(kBarcodeRecord, r, content.size());
    SetCount(b, kBarcodeRecord.fixed, &BarcodeRecord::contentCount, content.size());
    b.Append(content.data(), content.size());
    return Done(kBarcodeRecord, b);
}

Encoded Encode(const Barcode2DRecord& r) {
    const std::string text = ContentBytes(r.text);
    RecordBytes b = FixedPart(kBarcode2DRecord, r, text.size() + r.logo.size());
    SetCount(b, kBarcode2DRecord.fixed, &Barcode2DRecord::textCount, text.size());
    SetCount(b, kBarcode2DRecord.fixed, &Barcode2DRecord::logoCount, r.logo.size());
    b.Append(text.data(), text.size());
    b.Append(r.logo.data(), r.logo.size());
    return Done(kBarcode2DRecord, b);
}

Encoded Encode(const PathRecord& r) {
    RecordBytes b = FixedPart(kPathRecord, r, r.points.size() * kPathPointLayout.size);
    SetCount(b, kPathRecord.fixed, &PathRecord::pointCount, r.points.size());
    for (const PathPointRecord& point : r.points) AppendFields(b, kPathPointLayout, point);
    return Done(kPathRecord, b);
}

// The header's counts and lengths come from what is written, the version is always the
// current one.
RecordBytes HeaderBytes(const LabelHeader& h, uint64_t total, size_t records, size_t block) {
    RecordBytes b(kHeaderSize);
    b.Raw(header::kMagic, kMagic, sizeof kMagic);
    WriteFields(b, 0, kHeaderLayout, h);
    b.I32(OffsetOf(kHeaderLayout, &LabelHeader::version), kCurrentVersion);
    SetCount(b, kHeaderLayout, &LabelHeader::totalLength, size_t(total));
    SetCount(b, kHeaderLayout, &LabelHeader::recordCount, records);
    SetCount(b, kHeaderLayout, &LabelHeader::dataSourceLength, block);
    return b;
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

    RecordBytes head = HeaderBytes(h, total, encoded.size(), block.size());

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
