// Windows bitmap files: core and info headers, 1, 4, 8, 16, 24 and 32 bits a pixel,
// bit-field masks, bottom-up and top-down rows. Every read is checked against the end of
// the bytes.

#include <cstring>

#include "platform/graphics/ImageCodecs.h"

namespace gfx {

namespace {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }
    uint16_t U16(size_t offset) const { return uint16_t(data_[offset] | data_[offset + 1] << 8); }
    uint32_t U32(size_t offset) const {
        return uint32_t(data_[offset]) | uint32_t(data_[offset + 1]) << 8 | uint32_t(data_[offset + 2]) << 16 |
               uint32_t(data_[offset + 3]) << 24;
    }
    const uint8_t* At(size_t offset) const { return data_ + offset; }
    size_t size() const { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
};

struct BmpHeader {
    int64_t width = 0;
    int64_t height = 0; // negative: rows top-down
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    size_t paletteOffset = 0;
    int paletteEntrySize = 4;
    uint32_t paletteCount = 0;
    size_t pixelOffset = 0;
};

constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

bool ReadHeader(const ByteReader& in, BmpHeader& h) {
    if (!in.Has(0, 18)) return false;
    h.pixelOffset = in.U32(10);
    uint32_t infoSize = in.U32(14);
    if (infoSize < 12 || !in.Has(14, infoSize)) return false;
    if (infoSize == 12) {
        h.width = in.U16(18);
        h.height = in.U16(20); // the core header's sizes are unsigned: rows always bottom-up
        h.bitCount = in.U16(24);
        h.paletteEntrySize = 3;
    } else {
        if (infoSize < 40) return false;
        h.width = int32_t(in.U32(18));
        h.height = int32_t(in.U32(22));
        h.bitCount = in.U16(28);
        h.compression = in.U32(30);
        h.paletteCount = in.U32(46);
        if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
            // Masks follow a 40-byte header, or sit inside the larger headers.
            size_t maskOffset = 14 + 40;
            int maskCount = h.compression == kAlphaBitFields || infoSize >= 56 ? 4 : 3;
            if (!in.Has(maskOffset, size_t(maskCount) * 4)) return false;
            for (int i = 0; i < maskCount; ++i) h.masks[i] = in.U32(maskOffset + size_t(i) * 4);
            if (infoSize == 40) infoSize += uint32_t(maskCount) * 4;
        }
    }
    h.paletteOffset = 14 + infoSize;
    return true;
}

void DefaultMasks(BmpHeader& h) {
    if (h.compression != kRgb) return;
    if (h.bitCount == 16) {
        h.masks[0] = 0x7C00; h.masks[1] = 0x03E0; h.masks[2] = 0x001F; h.masks[3] = 0;
    } else if (h.bitCount == 32) {
        h.masks[0] = 0x00FF0000; h.masks[1] = 0x0000FF00; h.masks[2] = 0x000000FF; h.masks[3] = 0;
    }
}

uint8_t Channel(uint32_t value, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    uint32_t bits = mask >> shift;
    uint32_t v = (value & mask) >> shift;
    if (bits >= 255) return uint8_t(v >> (32 - __builtin_clz(bits) - 8));
    return uint8_t(v * 255 / bits);
}

} // namespace

Status DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out) {
    ByteReader in(data, size);
    BmpHeader h;
    if (!ReadHeader(in, h)) return InvalidParameter;
    bool paletted = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8;
    bool direct = h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32;
    if (!paletted && !direct) return InvalidParameter;
    if (h.compression != kRgb && !((h.compression == kBitFields || h.compression == kAlphaBitFields) &&
                                   (h.bitCount == 16 || h.bitCount == 32)))
        return NotImplemented; // run-length and embedded JPEG/PNG bitmaps
    DefaultMasks(h);
    int64_t height = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || height <= 0 || h.width > Bitmap::kMaxSide || height > Bitmap::kMaxSide) return InvalidParameter;
    if (int64_t(h.width) * height > out.pixelLimit) return InvalidParameter;

    uint32_t palette[256] = {};
    if (paletted) {
        uint32_t count = h.paletteCount == 0 || h.paletteCount > (1u << h.bitCount) ? (1u << h.bitCount) : h.paletteCount;
        if (!in.Has(h.paletteOffset, size_t(count) * h.paletteEntrySize)) return InvalidParameter;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* p = in.At(h.paletteOffset + size_t(i) * h.paletteEntrySize);
            palette[i] = Color::MakeARGB(255, p[2], p[1], p[0]);
        }
    }
    size_t rowBytes = size_t((h.width * h.bitCount + 31) / 32) * 4;
    if (!in.Has(h.pixelOffset, rowBytes * size_t(height))) return InvalidParameter;

    bool alpha = direct && h.bitCount != 24 && h.masks[3] != 0;
    Status status = Ok;
    auto frame = PixelFrame::Create(int(h.width), int(height), alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB, &status);
    if (!frame) return status;
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = in.At(h.pixelOffset + size_t(row) * rowBytes);
        int y = int(h.height < 0 ? row : height - 1 - row);
        for (int x = 0; x < int(h.width); ++x) {
            ARGB c = 0;
            switch (h.bitCount) {
            case 1: c = palette[(src[x / 8] >> (7 - x % 8)) & 1]; break;
            case 4: c = palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF]; break;
            case 8: c = palette[src[x]]; break;
            case 24: c = Color::MakeARGB(255, src[x * 3 + 2], src[x * 3 + 1], src[x * 3]); break;
            default: {
                uint32_t v = h.bitCount == 16 ? uint32_t(src[x * 2] | src[x * 2 + 1] << 8)
                                              : uint32_t(src[x * 4]) | uint32_t(src[x * 4 + 1]) << 8 |
                                                    uint32_t(src[x * 4 + 2]) << 16 | uint32_t(src[x * 4 + 3]) << 24;
                uint8_t a = alpha ? Channel(v, h.masks[3]) : 255;
                c = Color::MakeARGB(a, Channel(v, h.masks[0]), Channel(v, h.masks[1]), Channel(v, h.masks[2]));
            }
            }
            frame->Set(x, y, c);
        }
    }
    out.frames.push_back(std::move(frame));
    out.format = ImageFormat::Bmp;
    if (in.Has(14, 40) && in.U32(14) >= 40) {
        uint32_t xPerMetre = in.U32(38), yPerMetre = in.U32(42);
        if (xPerMetre > 0 && yPerMetre > 0) {
            out.dpiX = float(xPerMetre * 0.0254);
            out.dpiY = float(yPerMetre * 0.0254);
        }
    }
    return Ok;
}

} // namespace gfx
