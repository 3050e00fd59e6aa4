#pragma once
// Test fixtures: label document images put together byte by byte. Offsets are written out
// as numbers in the tests that use this, never taken from the reader's layout constants,
// so a wrong constant in the reader cannot hide behind the same wrong constant here.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace labeltest {

// A little-endian byte buffer with setters at given offsets; it grows as needed.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(size_t size) : data_(size, 0) {}

    Bytes& u8(size_t offset, uint8_t value) {
        Grow(offset + 1);
        data_[offset] = value;
        return *this;
    }
    Bytes& i16(size_t offset, int16_t value) {
        Grow(offset + 2);
        const auto v = static_cast<uint16_t>(value);
        data_[offset] = uint8_t(v);
        data_[offset + 1] = uint8_t(v >> 8);
        return *this;
    }
    Bytes& i32(size_t offset, int32_t value) {
        Grow(offset + 4);
        const auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) data_[offset + i] = uint8_t(v >> (8 * i));
        return *this;
    }
    Bytes& f32(size_t offset, float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return i32(offset, static_cast<int32_t>(bits));
    }
    // Raw bytes (no NUL added).
    Bytes& str(size_t offset, const std::string& text) {
        Grow(offset + text.size());
        std::memcpy(data_.data() + offset, text.data(), text.size());
        return *this;
    }
    // UTF-16LE units of an ASCII or BMP text.
    Bytes& utf16(size_t offset, const std::u16string& text) {
        for (size_t i = 0; i < text.size(); ++i) i16(offset + 2 * i, static_cast<int16_t>(text[i]));
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& more) {
        data_.insert(data_.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& append(const std::string& more) {
        data_.insert(data_.end(), more.begin(), more.end());
        return *this;
    }

    const std::vector<uint8_t>& data() const { return data_; }
    size_t size() const { return data_.size(); }

private:
    // Out of line: inlined with constant sizes, GCC 12 reports bounds warnings that cannot happen.
    [[gnu::noinline]] void Grow(size_t size) {
        if (data_.size() < size) data_.resize(size, 0);
    }
    std::vector<uint8_t> data_;
};

struct Page {
    int32_t marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int32_t width = 6500, height = 4500;
    int32_t rows = 1, columns = 1;
    int32_t rowSpacing = 0, columnSpacing = 0;
    int32_t dpi = 203;
    int32_t backgroundColour = 0xFFFFFF;
    int32_t cornerRadius = 0, texture = 0;
    int16_t horizontalOffset = 0, verticalOffset = 0;
    std::string guid = "6B29FC40-CA47-1067-B31D-00DD010662DA";
    std::string language = "ZPLII";
    int32_t version = 6;
};

// Lays out header, optional data-source block, index and records as the file keeps them.
class LabelImageBuilder {
public:
    explicit LabelImageBuilder(Page page = {}) : page_(std::move(page)) {}

    LabelImageBuilder& DataSourceBlock(const std::string& json) {
        json_ = json;
        return *this;
    }
    LabelImageBuilder& Record(int32_t type, const Bytes& bytes) {
        records_.emplace_back(type, bytes.data());
        return *this;
    }

    std::vector<uint8_t> Build() const {
        const size_t block = json_.empty() ? 0 : json_.size() + 1;
        const size_t indexAt = 208 + block;
        size_t total = indexAt + 8 * records_.size();
        for (const auto& record : records_) total += record.second.size();

        Bytes image(total);
        image.str(0, "QZF").i32(4, int32_t(total)).i32(8, page_.version)
            .i32(12, page_.marginLeft).i32(16, page_.marginTop).i32(20, page_.marginRight).i32(24, page_.marginBottom)
            .i32(28, page_.width).i32(32, page_.height).i32(36, page_.rows).i32(40, page_.columns)
            .i32(44, page_.rowSpacing).i32(48, page_.columnSpacing).i32(52, page_.dpi)
            .i32(56, page_.backgroundColour).i32(60, page_.cornerRadius).i32(64, page_.texture)
            .i16(68, page_.horizontalOffset).i16(70, page_.verticalOffset)
            .str(72, page_.guid).str(122, page_.language)
            .i32(172, int32_t(records_.size())).i32(176, int32_t(block));
        if (block > 0) image.str(208, json_);
        size_t at = indexAt + 8 * records_.size();
        for (size_t i = 0; i < records_.size(); ++i) {
            image.i32(indexAt + 8 * i, int32_t(at)).i32(indexAt + 8 * i + 4, records_[i].first);
            image.str(at, std::string(records_[i].second.begin(), records_[i].second.end()));
            at += records_[i].second.size();
        }
        return image.data();
    }

private:
    Page page_;
    std::string json_;
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> records_;
};

// An image whose index is given entry by entry, for indexes that do not follow the records:
// each entry is {offset counted from the first byte after the index, record type}, so a
// negative offset reaches back into the index or the header. The records' bytes follow the
// index as given.
inline std::vector<uint8_t> ImageWithIndex(const std::vector<std::pair<int32_t, int32_t>>& entries,
                                           const Bytes& records) {
    const size_t recordsAt = 208 + 8 * entries.size();
    Bytes image(recordsAt + records.size());
    image.str(0, "QZF").i32(4, int32_t(image.size())).i32(8, 6).i32(28, 6500).i32(32, 4500).i32(36, 1).i32(40, 1)
        .i32(52, 203).str(122, "ZPLII").i32(172, int32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        image.i32(208 + 8 * i, int32_t(recordsAt) + entries[i].first).i32(208 + 8 * i + 4, entries[i].second);
    image.str(recordsAt, std::string(records.data().begin(), records.data().end()));
    return image.data();
}

// Patches a little-endian int32 into a built image.
inline void PutInt32(std::vector<uint8_t>& image, size_t offset, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) image.at(offset + i) = uint8_t(v >> (8 * i));
}

// Record makers with the values tests care about; the other fields stay 0.
inline Bytes LineRecord(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t thickness, int32_t colour = 0,
                        int32_t style = 0, uint8_t printable = 1) {
    return Bytes(56).u8(0, printable).i32(4, x).i32(8, y).i32(12, x2).i32(16, y2).i32(24, thickness).i32(28, colour).i32(32, style);
}

inline Bytes ShapeRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle, int32_t thickness,
                         int32_t border, int32_t fill, int32_t style) {
    return Bytes(60).u8(0, 1).i32(4, x).i32(8, y).i32(12, w).i32(16, h).i32(20, angle).i32(24, thickness)
        .i32(28, border).i32(32, fill).i32(36, style);
}

inline Bytes RectangleRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, int32_t radius,
                             int32_t border, int32_t fill, int32_t style, int32_t angle) {
    return Bytes(60).u8(0, 1).i32(4, x).i32(8, y).i32(12, w).i32(16, h).i32(20, thickness).i32(24, radius)
        .i32(28, border).i32(32, fill).i32(36, style).i32(40, angle);
}

// Cells get spans (1, 1) and merged 0 unless the test patches them.
inline Bytes TableRecord(int32_t x, int32_t y, const std::vector<int32_t>& rowHeights,
                         const std::vector<int32_t>& columnWidths, int32_t thickness, int32_t colour,
                         int32_t fill, int32_t style) {
    Bytes r(60);
    r.u8(0, 1).i32(4, x).i32(8, y).i32(12, 0).i32(16, int32_t(rowHeights.size())).i32(20, int32_t(columnWidths.size()))
        .i32(24, thickness).i32(28, colour).i32(32, fill).i32(36, style);
    size_t at = 60;
    for (int32_t h : rowHeights) r.i32(at, h), at += 4;
    for (int32_t w : columnWidths) r.i32(at, w), at += 4;
    for (size_t i = 0; i < rowHeights.size() * columnWidths.size(); ++i) r.i32(at, 1).i32(at + 4, 1).u8(at + 8, 0).u8(at + 11, 0), at += 12;
    return r;
}

inline Bytes ImageRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle, const std::string& field,
                         const std::vector<uint8_t>& png) {
    Bytes r(100);
    r.u8(0, 1).i32(4, x).i32(8, y).i32(12, w).i32(16, h).i32(20, angle).i32(24, int32_t(png.size())).str(28, field);
    r.append(png);
    return r;
}

// Content is written with its NUL; an empty content gets the count 0.
inline Bytes TextRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle, int32_t fontHeight,
                        const std::string& content, const std::string& field = "") {
    Bytes r(212);
    r.u8(0, 1).u8(4, 1).i32(8, x).i32(12, y).i32(16, w).i32(20, h).i32(24, angle).i32(28, 0).i32(32, -1)
        .i32(44, fontHeight).i32(44 + 16, 400).utf16(44 + 28, u"Arial").str(136, field)
        .i32(188, content.empty() ? 0 : int32_t(content.size() + 1));
    if (!content.empty()) r.append(content + std::string(1, '\0'));
    return r;
}

inline Bytes BarcodeRecord(int32_t x, int32_t y, int32_t narrow, int32_t barHeight, int32_t angle,
                           const std::string& symbology, const std::string& content) {
    Bytes r(260);
    r.u8(0, 1).u8(2, 1).u8(4, 1).i32(8, x).i32(12, y).i32(16, 3000).i32(20, 1500).i32(24, narrow).i32(28, barHeight)
        .i32(32, angle).i32(36, 1).f32(40, 2.5f).i32(44, 24).utf16(44 + 28, u"Arial").str(136, symbology)
        .i32(236, content.empty() ? 0 : int32_t(content.size() + 1));
    if (!content.empty()) r.append(content + std::string(1, '\0'));
    return r;
}

inline Bytes Barcode2DRecord(int32_t x, int32_t y, int32_t xFactor, int32_t yFactor, int32_t angle,
                             const std::string& symbology, const std::string& text,
                             const std::vector<uint8_t>& logo = {}) {
    Bytes r(172);
    r.u8(0, 1).u8(3, 1).i32(4, x).i32(8, y).i32(12, 2500).i32(16, 2500).i32(20, angle).i32(24, xFactor).i32(28, yFactor)
        .i32(32, 1).i32(36, 0).i32(40, -1).str(44, symbology)
        .i32(144, text.empty() ? 0 : int32_t(text.size() + 1)).i32(148, int32_t(logo.size()));
    if (!text.empty()) r.append(text + std::string(1, '\0'));
    r.append(logo);
    return r;
}

struct PathPoint {
    uint8_t type;
    float x, y;
};

inline Bytes PathRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle, const std::vector<PathPoint>& points) {
    Bytes r(56);
    r.u8(0, 1).i32(4, x).i32(8, y).i32(12, w).i32(16, h).i32(20, angle).i32(24, 0).i32(28, -1).i32(32, int32_t(points.size()));
    size_t at = 56;
    for (const PathPoint& p : points) r.u8(at, p.type).f32(at + 4, p.x).f32(at + 8, p.y), at += 12;
    return r;
}

} // namespace labeltest
