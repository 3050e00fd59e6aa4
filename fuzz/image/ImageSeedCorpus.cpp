// Writes small well-formed pictures of every format the decoders take into a folder as the
// image fuzzer's starting corpus: PNG through the graphics layer's encoder, the others
// put together byte by byte.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/common/FuzzSupport.h"
#include "platform/graphics/Bitmap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Set by Write when any seed fails to decode, so main ends with 1 even though every seed is still
// written.
bool failed = false;

// A seed the decoders refuse would only start the fuzzer off in the error paths.
void Write(const std::string& folder, const std::string& name, const Bytes& bytes) {
    // Each seed goes through the same decoder as the fuzzer before it is saved; a refusal is
    // reported on stderr but does not stop the write.
    const std::unique_ptr<gfx::Bitmap> bitmap = gfx::Bitmap::FromMemory(bytes.data(), bytes.size());
    if (bitmap->GetLastStatus() != gfx::Ok) {
        std::fprintf(stderr, "seed %s does not decode\n", name.c_str());
        failed = true;
    }
    fuzztest::WriteSeed(folder, name, bytes);
}

// Little-endian low 16 bits of v, e.g. 0x1234 gives 34 12.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// Little-endian as two halves, e.g. 3780 (0x0EC4) gives C4 0E 00 00.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Big-endian, as JPEG segment lengths are stored: 67 gives 00 43.
void Put16Big(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

void Append(Bytes& b, std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); }

// ---- PNG

Bytes Png(gfx::PixelFormat format) {
    gfx::Bitmap bitmap(3, 2, format);
    // The 1-bit indexed bitmap is saved with its pixels as created; the other formats get three
    // pixels set.
    if (format != gfx::PixelFormat1bppIndexed) {
        bitmap.SetPixel(0, 0, gfx::Color(255, 255, 0, 0));
        bitmap.SetPixel(1, 0, gfx::Color(128, 0, 255, 0));
        bitmap.SetPixel(2, 1, gfx::Color(0, 0, 0, 255));
    }
    Bytes out;
    bitmap.SavePng(out);
    return out;
}

// ---- BMP

// A file header and a 40-byte info header (or the 12-byte core header), then palette and
// rows; extra holds masks or the palette, rows are already padded to 4 bytes.
Bytes Bmp(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression, const Bytes& extra, const Bytes& rows,
          bool core = false) {
    // Pixel data starts after the 14-byte file header, the info header and extra: for indexed8.bmp
    // that is 14 + 40 + 8 = 62, and the file size 62 + 8 = 70.
    const uint32_t infoSize = core ? 12 : 40;
    const uint32_t pixelOffset = 14 + infoSize + uint32_t(extra.size());
    Bytes b = {'B', 'M'};
    Put32(b, pixelOffset + uint32_t(rows.size()));
    Put32(b, 0);
    Put32(b, pixelOffset);
    Put32(b, infoSize);
    if (core) {
        // The core header stores width and height in 16 bits and has no compression or
        // palette-size fields.
        Put16(b, uint32_t(width));
        Put16(b, uint32_t(height));
        Put16(b, 1);
        Put16(b, bitCount);
    } else {
        Put32(b, uint32_t(width));
        Put32(b, uint32_t(height));
        Put16(b, 1);
        Put16(b, bitCount);
        Put32(b, compression);
        Put32(b, uint32_t(rows.size()));
        Put32(b, 3780); // 96 dots per inch
        Put32(b, 3780);
        // Palette entries are 4 bytes here, so the two-entry grey palette of 8 bytes gives 2.
        Put32(b, bitCount <= 8 ? uint32_t(extra.size() / 4) : 0); // colours used
        Put32(b, 0);
    }
    b.insert(b.end(), extra.begin(), extra.end());
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// ---- GIF

// LZW data that resets the table before every pixel, so each code is three bits wide
// (minimum code size 2: clear 4, end 5), in sub-blocks.
Bytes GifPixels(const Bytes& indices) {
    // Each pixel is preceded by a clear code, so the table never grows and codes stay 3 bits;
    // indices must be below 4. For {0, 1} the codes are 4 0 4 1 5, 15 bits, packed into 2 bytes.
    std::vector<int> codes;
    for (uint8_t index : indices) {
        codes.push_back(4);
        codes.push_back(index);
    }
    codes.push_back(5);
    Bytes packed;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        // Codes are packed lowest bit first; whole bytes are flushed as soon as 8 bits are
        // collected.
        bits |= uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            packed.push_back(uint8_t(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) packed.push_back(uint8_t(bits));
    // Minimum code size 2, then all the data as a single sub-block and the 0 terminator, so packed
    // must stay under 256 bytes.
    Bytes b = {2, uint8_t(packed.size())};
    b.insert(b.end(), packed.begin(), packed.end());
    b.push_back(0);
    return b;
}

void GifScreen(Bytes& b, int width, int height) {
    Append(b, {'G', 'I', 'F', '8', '9', 'a'});
    Put16(b, uint32_t(width));
    Put16(b, uint32_t(height));
    // 0x81 sets the global table flag with size field 1, meaning 2^(1+1) = 4 colours of 3 bytes
    // each.
    Append(b, {0x81, 0, 0}); // global table of 4 colours
    Append(b, {0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255});
}

void GifControl(Bytes& b, int disposal, int transparent) {
    // Packed byte is disposal shifted left by 2 plus the transparency flag, e.g. disposal 2 with
    // index 3 gives 0x09; delay is 10 and index 0 is written when there is no transparency.
    Append(b, {0x21, 0xF9, 4, uint8_t(disposal << 2 | (transparent >= 0 ? 1 : 0)), 10, 0,
               uint8_t(transparent >= 0 ? transparent : 0), 0});
}

void GifImage(Bytes& b, int left, int top, int width, int height, bool interlaced, bool localTable,
              const Bytes& indices) {
    b.push_back(0x2C);
    Put16(b, uint32_t(left));
    Put16(b, uint32_t(top));
    Put16(b, uint32_t(width));
    Put16(b, uint32_t(height));
    // 0x40 marks interlaced rows; 0x81 announces a local table of 4 colours, which follows at
    // once.
    b.push_back(uint8_t((interlaced ? 0x40 : 0) | (localTable ? 0x81 : 0)));
    if (localTable) Append(b, {255, 255, 0, 0, 255, 255, 255, 0, 255, 128, 128, 128});
    const Bytes pixels = GifPixels(indices);
    b.insert(b.end(), pixels.begin(), pixels.end());
}

Bytes GifSingle() {
    Bytes b;
    GifScreen(b, 2, 2);
    GifImage(b, 0, 0, 2, 2, false, false, {0, 1, 2, 3});
    b.push_back(0x3B);
    return b;
}

Bytes GifAnimated() {
    Bytes b;
    GifScreen(b, 3, 3);
    // Application extension for looping, loop count 0.
    Append(b, {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    GifControl(b, 2, 3);
    GifImage(b, 0, 0, 3, 3, false, false, {0, 1, 2, 3, 3, 3, 2, 1, 0});
    GifControl(b, 3, -1);
    GifImage(b, 1, 1, 2, 2, false, true, {0, 1, 2, 3});
    GifControl(b, 1, 0);
    // A 2 by 5 interlaced frame, so the decoder must reorder its five rows.
    GifImage(b, 0, 0, 2, 5, true, false, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2});
    Append(b, {0x21, 0xFE, 2, 'h', 'i', 0}); // a comment
    b.push_back(0x3B);
    return b;
}

// ---- TIFF

struct TiffEntry {
    uint16_t tag;
    uint16_t type; // 3 short, 4 long, 5 rational
    std::vector<uint32_t> values;
};

// One uncompressed strip per page; values that do not fit in an entry follow the IFD.
class TiffWriter {
public:
    // Little-endian header with the first IFD offset left as zero at byte 4 until WriteIfd patches
    // it.
    TiffWriter() { Append(bytes_, {'I', 'I', 42, 0, 0, 0, 0, 0}); }

    void Page(uint32_t width, uint32_t height, uint16_t photometric, const std::vector<uint32_t>& bits,
              const Bytes& strip, std::vector<TiffEntry> extra = {}) {
        const uint32_t stripOffset = uint32_t(bytes_.size());
        bytes_.insert(bytes_.end(), strip.begin(), strip.end());
        // The strip goes before its IFD, padded to an even length so the IFD starts on a word
        // boundary.
        if (bytes_.size() % 2) bytes_.push_back(0);
        std::vector<TiffEntry> entries = {
            {256, 4, {width}},
            {257, 4, {height}},
            {258, 3, bits},
            {259, 3, {1}},
            {262, 3, {photometric}},
            {273, 4, {stripOffset}},
            {277, 3, {uint32_t(bits.size())}},
            {278, 4, {height}},
            {279, 4, {uint32_t(strip.size())}},
            {282, 5, {96, 1}},
            {283, 5, {96, 1}},
            {296, 3, {2}},
        };
        entries.insert(entries.end(), extra.begin(), extra.end());
        // TIFF requires entries in ascending tag order, so extra tags are merged in by sorting.
        std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
        WriteIfd(entries);
    }

    Bytes Finish() { return bytes_; }

private:
    // Shorts take 2 bytes and longs 4; a rational is two longs, so its count is half its values.
    static size_t Size(const TiffEntry& e) { return e.type == 3 ? e.values.size() * 2 : e.values.size() * 4; }
    static uint32_t Count(const TiffEntry& e) { return uint32_t(e.type == 5 ? e.values.size() / 2 : e.values.size()); }

    static void PutValues(Bytes& b, const TiffEntry& e) {
        for (uint32_t v : e.values) e.type == 3 ? Put16(b, v) : Put32(b, v);
    }

    void WriteIfd(const std::vector<TiffEntry>& entries) {
        const uint32_t ifd = uint32_t(bytes_.size());
        // Points the previous link (the header at byte 4, then the last IFD's next field) at this
        // IFD, chaining the pages.
        for (int i = 0; i < 4; ++i) bytes_[size_t(nextLink_) + size_t(i)] = uint8_t(ifd >> (8 * i));
        // First byte past the IFD: count, 12 bytes per entry, next link; with 12 entries at offset
        // 20 that is 20 + 2 + 144 + 4 = 170.
        uint32_t outside = ifd + 2 + uint32_t(entries.size()) * 12 + 4;
        Bytes after;
        Put16(bytes_, uint32_t(entries.size()));
        for (const TiffEntry& e : entries) {
            Put16(bytes_, e.tag);
            Put16(bytes_, e.type);
            Put32(bytes_, Count(e));
            // Values of up to 4 bytes sit in the entry, zero-padded to 4; larger ones are stored
            // after the IFD by offset.
            if (Size(e) <= 4) {
                const size_t start = bytes_.size();
                PutValues(bytes_, e);
                bytes_.resize(start + 4, 0);
            } else {
                Put32(bytes_, outside + uint32_t(after.size()));
                PutValues(after, e);
            }
        }
        // Remembered so the next Page can patch it; left zero, it ends the chain.
        nextLink_ = bytes_.size();
        Put32(bytes_, 0);
        bytes_.insert(bytes_.end(), after.begin(), after.end());
    }

    Bytes bytes_;
    size_t nextLink_ = 4;
};

Bytes TiffPages() {
    TiffWriter tiff;
    // An RGB page, an RGB page with one extra sample (ExtraSamples 2, unassociated alpha) and an
    // 8-bit grey page.
    tiff.Page(2, 2, 2, {8, 8, 8}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    tiff.Page(2, 1, 2, {8, 8, 8, 8}, {255, 0, 0, 128, 0, 0, 255, 0}, {{338, 3, {2}}});
    tiff.Page(3, 2, 1, {8}, {0, 128, 255, 255, 64, 32});
    return tiff.Finish();
}

Bytes TiffPalette() {
    TiffWriter tiff;
    // The colour map holds all reds, then greens, then blues, 2^2 = 4 entries each for 2-bit
    // samples.
    std::vector<uint32_t> map(3 * 4, 0);
    map[0] = 0xFFFF; // red for index 0, green for 1, blue for 2
    map[4 + 1] = 0xFFFF;
    map[8 + 2] = 0xFFFF;
    // 0x1B is 00 01 10 11, indices 0 to 3 in one row of four pixels.
    tiff.Page(4, 1, 3, {2}, {0x1B}, {{320, 3, map}});
    // A 1-bit WhiteIsZero page, 8 by 2, one byte a row.
    tiff.Page(8, 2, 0, {1}, {0xA5, 0x5A});
    return tiff.Finish();
}

// ---- JPEG

// A baseline 8x8 picture whose blocks hold a DC difference of 0 and nothing else, with
// Huffman tables of one code each.
Bytes Jpeg(int components) {
    Bytes b = {0xFF, 0xD8};
    Append(b, {0xFF, 0xE0});
    Put16Big(b, 16);
    Append(b, {'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 96, 0, 96, 0, 0});
    Append(b, {0xFF, 0xDB});
    // Length 67 covers the length itself, the table id byte and 64 entries of 1.
    Put16Big(b, 67);
    b.push_back(0);
    b.insert(b.end(), 64, 1);
    Append(b, {0xFF, 0xC0});
    // Frame header: precision 8, 8 by 8 pixels, each component sampled 1 by 1 with quantization
    // table 0.
    Put16Big(b, uint32_t(8 + 3 * components));
    b.push_back(8);
    Put16Big(b, 8);
    Put16Big(b, 8);
    b.push_back(uint8_t(components));
    for (int c = 1; c <= components; ++c) Append(b, {uint8_t(c), 0x11, 0});
    for (uint8_t tableClass : {0x00, 0x10}) {
        Append(b, {0xFF, 0xC4});
        // Length 20 is 2 + class byte + 16 counts + 1 symbol: one code of length 1 for symbol 0,
        // which means difference 0 for DC and end of block for AC.
        Put16Big(b, 20);
        b.push_back(tableClass);
        b.push_back(1);
        b.insert(b.end(), 15, 0);
        b.push_back(0);
    }
    Append(b, {0xFF, 0xDA});
    Put16Big(b, uint32_t(6 + 2 * components));
    b.push_back(uint8_t(components));
    for (int c = 1; c <= components; ++c) Append(b, {uint8_t(c), 0});
    // Full spectral range 0 to 63 with no successive approximation, as a baseline scan needs.
    Append(b, {0, 63, 0});
    // One block holds a DC bit and an AC bit, both 0: one component gives 00 and six ones (0x3F),
    // three give six zeros and two ones (0x03).
    b.push_back(components == 1 ? 0x3F : 0x03); // two zero bits per block, padded with ones
    Append(b, {0xFF, 0xD9});
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    Write(folder, "argb.png", Png(gfx::PixelFormat32bppARGB));
    Write(folder, "rgb.png", Png(gfx::PixelFormat24bppRGB));
    Write(folder, "mono.png", Png(gfx::PixelFormat1bppIndexed));

    // Two 4-byte palette entries, black and white.
    const Bytes grey = {0, 0, 0, 0, 255, 255, 255, 0};
    // Each row is 6 bytes of colour plus 2 of padding, 8 in all.
    Write(folder, "rgb24.bmp", Bmp(2, 2, 24, 0, {}, {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0}));
    // A negative height stores the rows top down.
    Write(folder, "indexed8.bmp", Bmp(3, -2, 8, 0, grey, {0, 1, 0, 0, 1, 1, 0, 0}));
    // Nine 1-bit pixels take 2 bytes, padded to 4.
    Write(folder, "indexed1.bmp", Bmp(9, 1, 1, 0, grey, {0xAA, 0x80, 0, 0}));
    Write(folder, "indexed4.bmp", Bmp(3, 1, 4, 0, grey, {0x10, 0x10, 0, 0}));
    // The core header's palette has 3-byte entries, so 6 bytes hold two colours.
    Write(folder, "indexed1-core.bmp", Bmp(3, 2, 1, 0, {0, 0, 0, 255, 255, 255}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}, true));
    // 16 bits with no compression is read as 5 bits each of red, green and blue.
    Write(folder, "rgb555.bmp", Bmp(2, 1, 16, 0, {}, {0x1F, 0x7C, 0xE0, 0x03}));
    Bytes masks;
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(masks, mask);
    // Compression 6 takes four masks, for red, green, blue and alpha in that order.
    Write(folder, "argb-fields.bmp", Bmp(1, 2, 32, 6, masks, {1, 2, 3, 128, 4, 5, 6, 255}));

    Write(folder, "single.gif", GifSingle());
    Write(folder, "animated.gif", GifAnimated());

    Write(folder, "pages.tif", TiffPages());
    Write(folder, "palette.tif", TiffPalette());

    Write(folder, "grey.jpg", Jpeg(1));
    Write(folder, "colour.jpg", Jpeg(3));
    return failed ? 1 : 0;
}
