#include "platform/graphics/PixelFrame.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace gfx {

namespace {

uint32_t LoadWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void StoreWord(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

int Luminance(ARGB c) { return (int((c >> 16) & 0xFF) * 299 + int((c >> 8) & 0xFF) * 587 + int(c & 0xFF) * 114) / 1000; }

} // namespace

ARGB Premultiply(ARGB c) {
    uint32_t a = c >> 24;
    if (a == 255) return c;
    if (a == 0) return 0;
    auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | mul((c >> 16) & 0xFF) << 16 | mul((c >> 8) & 0xFF) << 8 | mul(c & 0xFF);
}

ARGB Unpremultiply(ARGB c) {
    uint32_t a = c >> 24;
    if (a == 255) return c;
    if (a == 0) return 0;
    auto div = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return a << 24 | div((c >> 16) & 0xFF) << 16 | div((c >> 8) & 0xFF) << 8 | div(c & 0xFF);
}

int StrideFor(int width, PixelFormat format) {
    int64_t bytes = 0;
    switch (format) {
    case PixelFormat1bppIndexed: bytes = (int64_t(width) + 7) / 8; break;
    case PixelFormat24bppRGB: bytes = int64_t(width) * 3; break;
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB: bytes = int64_t(width) * 4; break;
    default: return 0;
    }
    return static_cast<int>((bytes + 3) / 4 * 4);
}

std::unique_ptr<PixelFrame> PixelFrame::Create(int width, int height, PixelFormat format, Status* status) {
    *status = Ok;
    bool known = format == PixelFormat1bppIndexed || format == PixelFormat24bppRGB || format == PixelFormat32bppRGB ||
                 format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB;
    if (!known || width <= 0 || height <= 0 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide ||
        int64_t(width) * height > Bitmap::kMaxPixels) {
        *status = InvalidParameter;
        return nullptr;
    }
    auto frame = std::make_unique<PixelFrame>();
    frame->width = width;
    frame->height = height;
    frame->format = format;
    // RGB formats are stored as 32-bit words that Cairo draws on.
    frame->stride = StrideFor(width, format == PixelFormat24bppRGB ? PixelFormat32bppRGB : format);
    try {
        frame->pixels.assign(size_t(frame->stride) * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        *status = OutOfMemory;
        return nullptr;
    }
    return frame;
}

PixelFrame::PixelFrame(const PixelFrame& other)
    : width(other.width), height(other.height), format(other.format), stride(other.stride) {
    const_cast<PixelFrame&>(other).SyncPixels();
    pixels = other.pixels;
}

PixelFrame::~PixelFrame() {
    if (surface != nullptr) cairo_surface_destroy(surface);
}

ARGB PixelFrame::Get(int x, int y) const {
    const uint8_t* row = pixels.data() + size_t(y) * stride;
    switch (format) {
    case PixelFormat1bppIndexed: return (row[x / 8] & (0x80 >> (x % 8))) ? Color::White : Color::Black;
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB: return LoadWord(row + size_t(x) * 4) | 0xFF000000u;
    case PixelFormat32bppARGB: return LoadWord(row + size_t(x) * 4);
    case PixelFormat32bppPARGB: return Unpremultiply(LoadWord(row + size_t(x) * 4));
    default: return 0;
    }
}

void PixelFrame::Set(int x, int y, ARGB color) {
    uint8_t* row = pixels.data() + size_t(y) * stride;
    switch (format) {
    case PixelFormat1bppIndexed: {
        uint8_t mask = uint8_t(0x80 >> (x % 8));
        if (Luminance(color) >= 128) row[x / 8] |= mask;
        else row[x / 8] &= uint8_t(~mask);
        break;
    }
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB: StoreWord(row + size_t(x) * 4, color | 0xFF000000u); break;
    case PixelFormat32bppARGB: StoreWord(row + size_t(x) * 4, color); break;
    case PixelFormat32bppPARGB: StoreWord(row + size_t(x) * 4, Premultiply(color)); break;
    default: break;
    }
}

void PixelFrame::Fill(ARGB color) {
    if (width == 0 || height == 0) return;
    // Store the first pixel as Set would, then copy its bytes across the rows.
    Set(0, 0, color);
    if (Indexed()) {
        std::memset(pixels.data(), (pixels[0] & 0x80) ? 0xFF : 0x00, pixels.size());
        return;
    }
    // The first row by doubling what is filled so far, then the other rows from it: a few
    // block copies instead of a store per pixel.
    const size_t rowBytes = size_t(width) * 4;
    uint8_t* first = pixels.data();
    for (size_t filled = 4; filled < rowBytes; filled *= 2)
        std::memcpy(first + filled, first, std::min(filled, rowBytes - filled));
    for (int y = 1; y < height; ++y) std::memcpy(pixels.data() + size_t(y) * stride, first, rowBytes);
}

void PixelFrame::SyncPixels() {
    if (surface != nullptr) cairo_surface_flush(surface);
    if (!StraightAlpha() || !pixelsStale) return;
    // Only pixels that drawing changed are converted back, so untouched pixels keep their
    // exact straight colours (a premultiplied round trip would lose precision).
    size_t count = size_t(width) * height;
    for (size_t i = 0; i < count; ++i) {
        uint32_t drawn = LoadWord(shadow.data() + i * 4);
        uint32_t before = LoadWord(pixels.data() + i * 4);
        if (Premultiply(before) != drawn) StoreWord(pixels.data() + i * 4, Unpremultiply(drawn));
    }
    pixelsStale = false;
}

void PixelFrame::PixelsWritten() {
    shadowFresh = false;
    if (surface != nullptr && !StraightAlpha()) cairo_surface_mark_dirty(surface);
}

namespace {

cairo_surface_t* SurfaceOver(uint8_t* data, int width, int height, int stride, cairo_format_t format) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, format, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

} // namespace

cairo_surface_t* PixelFrame::DrawingSurface() {
    if (Indexed()) return nullptr;
    if (!StraightAlpha()) {
        if (surface == nullptr) {
            cairo_format_t f = HasAlpha() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
            surface = SurfaceOver(pixels.data(), width, height, stride, f);
        }
        return surface;
    }
    if (!shadowFresh) {
        SyncPixels();
        try {
            shadow.resize(pixels.size());
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        size_t count = size_t(width) * height;
        for (size_t i = 0; i < count; ++i) StoreWord(shadow.data() + i * 4, Premultiply(LoadWord(pixels.data() + i * 4)));
        if (surface == nullptr) surface = SurfaceOver(shadow.data(), width, height, stride, CAIRO_FORMAT_ARGB32);
        else cairo_surface_mark_dirty(surface);
        shadowFresh = true;
    }
    pixelsStale = true;
    return surface;
}

cairo_surface_t* PixelFrame::SourceSurface() {
    if (Indexed()) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        cairo_surface_flush(s);
        uint8_t* data = cairo_image_surface_get_data(s);
        int sstride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) StoreWord(data + size_t(y) * sstride + size_t(x) * 4, Get(x, y));
        cairo_surface_mark_dirty(s);
        return s;
    }
    if (StraightAlpha()) {
        bool stale = pixelsStale;
        cairo_surface_t* s = DrawingSurface(); // brings the premultiplied copy up to date
        pixelsStale = stale;                   // reading it changes nothing
        return s == nullptr ? nullptr : cairo_surface_reference(s);
    }
    cairo_surface_t* s = DrawingSurface();
    return s == nullptr ? nullptr : cairo_surface_reference(s);
}

namespace {

// Rows of whole 1-bit bytes: the rectangle starts on a byte of the frame's rows.
bool ByteAligned(const PixelFrame& frame, const Rect& rect) { return frame.Indexed() && rect.X % 8 == 0; }

// The bits of the last byte of a row that lie inside a width.
uint8_t LastByteMask(int width) { return width % 8 == 0 ? 0xFF : uint8_t(0xFF << (8 - width % 8)); }

// The common conversions, taken a row at a time with the same results as pixel by pixel.
bool ReadRowsDirectly(const PixelFrame& frame, const Rect& rect, PixelFormat format, uint8_t* out, int outStride) {
    const bool opaqueWords = frame.format == PixelFormat24bppRGB || frame.format == PixelFormat32bppRGB;
    if (opaqueWords && format == PixelFormat32bppARGB) {
        for (int y = 0; y < rect.Height; ++y) {
            const uint8_t* row = frame.pixels.data() + size_t(rect.Y + y) * frame.stride + size_t(rect.X) * 4;
            uint8_t* target = out + size_t(y) * outStride;
            for (int x = 0; x < rect.Width; ++x) StoreWord(target + size_t(x) * 4, LoadWord(row + size_t(x) * 4) | 0xFF000000u);
        }
        return true;
    }
    if (frame.format == PixelFormat32bppARGB && format == PixelFormat32bppARGB) {
        for (int y = 0; y < rect.Height; ++y)
            std::memcpy(out + size_t(y) * outStride,
                        frame.pixels.data() + size_t(rect.Y + y) * frame.stride + size_t(rect.X) * 4, size_t(rect.Width) * 4);
        return true;
    }
    if (format == PixelFormat1bppIndexed && ByteAligned(frame, rect)) {
        const size_t bytes = (size_t(rect.Width) + 7) / 8;
        for (int y = 0; y < rect.Height; ++y) {
            uint8_t* target = out + size_t(y) * outStride;
            std::memset(target, 0, size_t(outStride));
            std::memcpy(target, frame.pixels.data() + size_t(rect.Y + y) * frame.stride + size_t(rect.X / 8), bytes);
            target[bytes - 1] &= LastByteMask(rect.Width);
        }
        return true;
    }
    return false;
}

bool WriteRowsDirectly(PixelFrame& frame, const Rect& rect, PixelFormat format, const uint8_t* in, int inStride) {
    if (format != PixelFormat1bppIndexed || !ByteAligned(frame, rect)) return false;
    const size_t whole = size_t(rect.Width) / 8;
    const uint8_t mask = LastByteMask(rect.Width);
    for (int y = 0; y < rect.Height; ++y) {
        const uint8_t* source = in + size_t(y) * inStride;
        uint8_t* row = frame.pixels.data() + size_t(rect.Y + y) * frame.stride + size_t(rect.X / 8);
        std::memcpy(row, source, whole);
        // The frame keeps its own bits past the rectangle's right edge.
        if (rect.Width % 8 != 0) row[whole] = uint8_t((row[whole] & ~mask) | (source[whole] & mask));
    }
    return true;
}

} // namespace

void ReadRows(PixelFrame& frame, const Rect& rect, PixelFormat format, uint8_t* out, int outStride) {
    frame.SyncPixels();
    if (ReadRowsDirectly(frame, rect, format, out, outStride)) return;
    for (int y = 0; y < rect.Height; ++y) {
        uint8_t* row = out + size_t(y) * outStride;
        if (format == PixelFormat1bppIndexed) std::memset(row, 0, size_t(outStride));
        for (int x = 0; x < rect.Width; ++x) {
            ARGB c = frame.Get(rect.X + x, rect.Y + y);
            switch (format) {
            case PixelFormat1bppIndexed:
                if (Luminance(c) >= 128) row[x / 8] |= uint8_t(0x80 >> (x % 8));
                break;
            case PixelFormat24bppRGB:
                row[x * 3] = uint8_t(c);
                row[x * 3 + 1] = uint8_t(c >> 8);
                row[x * 3 + 2] = uint8_t(c >> 16);
                break;
            case PixelFormat32bppRGB: StoreWord(row + size_t(x) * 4, c | 0xFF000000u); break;
            case PixelFormat32bppARGB: StoreWord(row + size_t(x) * 4, c); break;
            case PixelFormat32bppPARGB: StoreWord(row + size_t(x) * 4, Premultiply(c)); break;
            default: break;
            }
        }
    }
}

void WriteRows(PixelFrame& frame, const Rect& rect, PixelFormat format, const uint8_t* in, int inStride) {
    frame.SyncPixels();
    if (WriteRowsDirectly(frame, rect, format, in, inStride)) {
        frame.PixelsWritten();
        return;
    }
    for (int y = 0; y < rect.Height; ++y) {
        const uint8_t* row = in + size_t(y) * inStride;
        for (int x = 0; x < rect.Width; ++x) {
            ARGB c = 0;
            switch (format) {
            case PixelFormat1bppIndexed: c = (row[x / 8] & (0x80 >> (x % 8))) ? Color::White : Color::Black; break;
            case PixelFormat24bppRGB: c = 0xFF000000u | ARGB(row[x * 3 + 2]) << 16 | ARGB(row[x * 3 + 1]) << 8 | row[x * 3]; break;
            case PixelFormat32bppRGB: c = LoadWord(row + size_t(x) * 4) | 0xFF000000u; break;
            case PixelFormat32bppARGB: c = LoadWord(row + size_t(x) * 4); break;
            case PixelFormat32bppPARGB: c = Unpremultiply(LoadWord(row + size_t(x) * 4)); break;
            default: break;
            }
            frame.Set(rect.X + x, rect.Y + y, c);
        }
    }
    frame.PixelsWritten();
}

} // namespace gfx
