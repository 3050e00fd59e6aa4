// TIFF through libtiff over the bytes in memory, every page a frame. libtiff's messages
// are silenced per file and its allocations bounded.

#include <tiffio.h>

#include <cstring>
#include <new>

#include "platform/graphics/ImageCodecs.h"

namespace gfx {

namespace {

constexpr int kMaxPages = 1000;

struct MemoryFile {
    const uint8_t* data;
    toff_t size;
    toff_t position;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (count <= 0 || file->position >= file->size) return 0;
    toff_t n = std::min<toff_t>(toff_t(count), file->size - file->position);
    std::memcpy(buffer, file->data + file->position, size_t(n));
    file->position += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    toff_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size : 0;
    if (offset > ~toff_t(0) - base) return toff_t(-1);
    file->position = base + offset;
    return file->position;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->size; }
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct OptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

void ReadResolution(TIFF* tiff, DecodedImage& out) {
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y)) return;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (!(x > 0) || !(y > 0)) return;
    float factor = unit == RESUNIT_CENTIMETER ? 2.54f : unit == RESUNIT_INCH ? 1.0f : 0.0f;
    if (factor == 0) return;
    out.dpiX = x * factor;
    out.dpiY = y * factor;
}

bool HasAlpha(TIFF* tiff, bool* associated) {
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    *associated = false;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0) return false;
    *associated = kinds[0] == EXTRASAMPLE_ASSOCALPHA;
    return kinds[0] == EXTRASAMPLE_ASSOCALPHA || kinds[0] == EXTRASAMPLE_UNASSALPHA;
}

// 8-bit RGBA with unassociated alpha, in strips: read as stored, since libtiff's RGBA
// reader would premultiply the colours and lose them where alpha is low.
bool ReadStraightRgba(TIFF* tiff, PixelFrame& frame) {
    uint16_t bits = 0, samples = 0, photometric = 0, planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
    if (bits != 8 || samples != 4 || photometric != PHOTOMETRIC_RGB || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(tiff))
        return false;
    if (TIFFScanlineSize64(tiff) != uint64_t(frame.width) * 4) return false;
    std::vector<uint8_t> row(size_t(frame.width) * 4);
    for (int y = 0; y < frame.height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), uint32_t(y), 0) < 0) return false;
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = row.data() + size_t(x) * 4;
            frame.Set(x, y, Color::MakeARGB(p[3], p[0], p[1], p[2]));
        }
    }
    return true;
}

// How many times a strip's bits can grow when decoded: PackBits writes at most 128 bytes
// for 2, deflate at most 258 for 2 bits, an LZW code at most 4096 bytes for 9 bits or more,
// JPEG at least one bit for every 8x8 block of each component, and some component has a
// block for every 32x32 pixels. The other codings have no bound worth working out; none is
// let grow past 65536 times, which leaves pictures of every real use alone.
uint64_t MaxExpansion(uint16_t compression) {
    switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;
    case COMPRESSION_LZW: return 3641;
    case COMPRESSION_OJPEG:
    case COMPRESSION_JPEG: return 32 * 32 * 8;
    default: return 65536;
    }
}

// The fax codings spend at least one bit on every row, however long.
bool IsFaxCoding(uint16_t compression) {
    return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW ||
           compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
}

// A page whose first sample alone could not be decoded from all the bytes of the file is
// cut short, and is refused before anything is allocated for its size.
bool TooShortForItsSize(TIFF* tiff, uint32_t width, uint32_t height) {
    uint16_t compression = COMPRESSION_NONE, bits = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    const uint64_t fileBits = uint64_t(static_cast<MemoryFile*>(TIFFClientdata(tiff))->size) * 8;
    if (IsFaxCoding(compression)) return fileBits < height;
    return fileBits * MaxExpansion(compression) < uint64_t(width) * height * bits;
}

Status ReadPage(TIFF* tiff, DecodedImage& out, int64_t& budget) {
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
        return InvalidParameter;
    if (width == 0 || height == 0 || width > uint32_t(Bitmap::kMaxSide) || height > uint32_t(Bitmap::kMaxSide))
        return InvalidParameter;
    // A coding libtiff has no decoder for holds no pixels it could read: refused before a
    // frame of the announced size is allocated.
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsCODECConfigured(compression)) return NotImplemented;
    if (TooShortForItsSize(tiff, width, height)) return InvalidParameter;
    if (int64_t(width) * height > out.pixelLimit) return InvalidParameter;
    budget -= int64_t(width) * height * 2; // the frame and libtiff's raster
    if (budget < 0) return InvalidParameter;
    char message[1024] = "";
    if (!TIFFRGBAImageOK(tiff, message)) return NotImplemented;
    bool associated = false;
    bool alpha = HasAlpha(tiff, &associated);
    Status status = Ok;
    auto frame = PixelFrame::Create(int(width), int(height), alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB, &status);
    if (!frame) return status;
    if (alpha && !associated && ReadStraightRgba(tiff, *frame)) {
        if (out.frames.empty()) ReadResolution(tiff, out);
        out.frames.push_back(std::move(frame));
        return Ok;
    }
    std::vector<uint32_t> raster(size_t(width) * height);
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1)) return InvalidParameter;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t p = raster[size_t(y) * width + x];
            ARGB c = Color::MakeARGB(alpha ? uint8_t(TIFFGetA(p)) : 255, uint8_t(TIFFGetR(p)), uint8_t(TIFFGetG(p)),
                                     uint8_t(TIFFGetB(p)));
            // The RGBA reader hands out premultiplied colour whenever there is alpha.
            frame->Set(int(x), int(y), alpha ? Unpremultiply(c) : c);
        }
    if (out.frames.empty()) ReadResolution(tiff, out);
    out.frames.push_back(std::move(frame));
    return Ok;
}

Status ReadPages(TIFF* tiff, DecodedImage& out) {
    int64_t budget = Bitmap::kMaxPixels * 2;
    for (;;) {
        if (int(out.frames.size()) >= kMaxPages) return InvalidParameter;
        if (Status s = ReadPage(tiff, out, budget); s != Ok) return s;
        if (TIFFLastDirectory(tiff)) return Ok;
        // A next page is announced: failing to read it means the file is damaged.
        if (!TIFFReadDirectory(tiff)) return InvalidParameter;
    }
}

} // namespace

Status DecodeTiff(const uint8_t* data, size_t size, DecodedImage& out) {
    MemoryFile file{data, toff_t(size), 0};
    std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options) return OutOfMemory;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(Bitmap::kMaxPixels) * 4);
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("memory", "rm", &file, ReadProc, WriteProc, SeekProc,
                                                             CloseProc, SizeProc, nullptr, nullptr, options.get()));
    if (!tiff) return InvalidParameter;
    DecodedImage decoded;
    decoded.pixelLimit = out.pixelLimit;
    Status status;
    try {
        status = ReadPages(tiff.get(), decoded);
    } catch (const std::bad_alloc&) {
        status = OutOfMemory;
    }
    if (status != Ok) return status;
    out.frames = std::move(decoded.frames);
    out.dpiX = decoded.dpiX;
    out.dpiY = decoded.dpiY;
    out.format = ImageFormat::Tiff;
    return Ok;
}

} // namespace gfx
