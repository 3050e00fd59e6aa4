// PNG through libpng. libpng reports errors by longjmp, so everything that must survive
// one lives in a state object owned by the caller of the function that calls setjmp.

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/graphics/ImageCodecs.h"

namespace gfx {

namespace {

struct PngReadState {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    std::unique_ptr<PixelFrame> frame;
    std::vector<uint8_t> rows;
    std::vector<png_bytep> rowPointers;
    int64_t pixelLimit = Bitmap::kMaxPixels;
    Status status = InvalidParameter;
    float dpiX = 96.0f;
    float dpiY = 96.0f;
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (count > state->size - state->position) png_error(png, "truncated");
    std::memcpy(out, state->data + state->position, count);
    state->position += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ReadResolution(png_structp png, png_infop info, PngReadState& state) {
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER && x > 0 && y > 0) {
        state.dpiX = static_cast<float>(x * 0.0254);
        state.dpiY = static_cast<float>(y * 0.0254);
    }
}

// Deflate expands at most 1032 times, so the rest of the bytes must hold at least that
// share of the rows (half of it, for the padding of interlaced passes); fewer is a picture
// cut short, refused before its frame is allocated.
bool TooShortForItsSize(png_structp png, png_infop info, const PngReadState& state) {
    const uint64_t rowBytes = png_get_rowbytes(png, info);
    const uint64_t remaining = state.size - state.position;
    return remaining * 1032 * 2 < rowBytes * png_get_image_height(png, info);
}

void DecodeRows(png_structp png, png_infop info, PngReadState& state) {
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    ReadResolution(png, info, state);
    if (TooShortForItsSize(png, info, state)) png_error(png, "truncated");
    if (int64_t(width) * height > state.pixelLimit) png_error(png, "size");

    Status status = Ok;
    state.frame = PixelFrame::Create(static_cast<int>(std::min<png_uint_32>(width, INT32_MAX)),
                                     static_cast<int>(std::min<png_uint_32>(height, INT32_MAX)),
                                     alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB, &status);
    if (!state.frame) {
        state.status = status;
        png_error(png, "size");
    }
    // Everything becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "layout");

    state.status = OutOfMemory;
    state.rows.resize(size_t(width) * 4 * height);
    state.rowPointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) state.rowPointers[y] = state.rows.data() + size_t(y) * width * 4;
    state.status = InvalidParameter;
    png_read_image(png, state.rowPointers.data());
    png_read_end(png, nullptr);
    state.status = Ok;
}

// The only function with setjmp: no object with a destructor lives in it.
bool RunDecode(png_structp png, png_infop info, PngReadState* state) {
    if (setjmp(png_jmpbuf(png))) return false;
    DecodeRows(png, info, *state);
    return true;
}

} // namespace

Status DecodePng(const uint8_t* data, size_t size, DecodedImage& out) {
    PngReadState state;
    state.data = data;
    state.size = size;
    state.pixelLimit = out.pixelLimit;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (png == nullptr) return OutOfMemory;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return OutOfMemory;
    }
    png_set_read_fn(png, &state, ReadBytes);
    png_set_user_limits(png, Bitmap::kMaxSide, Bitmap::kMaxSide);
    png_set_chunk_malloc_max(png, 8u << 20); // ancillary chunks (text, profiles) stay small
    bool ok = false;
    try {
        ok = RunDecode(png, info, &state);
    } catch (const std::bad_alloc&) {
        state.status = OutOfMemory; // libpng's state is not touched after this
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok || state.status != Ok) return state.status == Ok ? InvalidParameter : state.status;

    // RGBA bytes become the frame's 0xAARRGGBB words (alpha forced opaque without alpha),
    // as Set would store them.
    PixelFrame& frame = *state.frame;
    const ARGB opaque = frame.HasAlpha() ? 0 : 0xFF000000u;
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* row = state.rows.data() + size_t(y) * frame.width * 4;
        uint8_t* target = frame.pixels.data() + size_t(y) * frame.stride;
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            const ARGB word = Color::MakeARGB(p[3], p[0], p[1], p[2]) | opaque;
            std::memcpy(target + size_t(x) * 4, &word, 4);
        }
    }
    out.frames.push_back(std::move(state.frame));
    out.dpiX = state.dpiX;
    out.dpiY = state.dpiY;
    out.format = ImageFormat::Png;
    return Ok;
}

namespace {

struct PngWriteState {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rows;
    std::vector<png_bytep> rowPointers;
    bool outOfMemory = false;
};

void WriteBytes(png_structp png, png_bytep data, size_t count) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    try {
        state->bytes.insert(state->bytes.end(), data, data + count);
    } catch (const std::bad_alloc&) {
        state->outOfMemory = true;
        png_error(png, "memory");
    }
}

void Flush(png_structp) {}

bool RunEncode(png_structp png, png_infop info, const PixelFrame* frame, float dpiX, float dpiY, PngWriteState* state) {
    if (setjmp(png_jmpbuf(png))) return false;
    bool alpha = frame->HasAlpha();
    png_set_IHDR(png, info, frame->width, frame->height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(std::lround(dpiX / 0.0254)), png_uint_32(std::lround(dpiY / 0.0254)),
                 PNG_RESOLUTION_METER);
    png_write_info(png, info);
    png_write_image(png, state->rowPointers.data());
    png_write_end(png, info);
    return true;
}

} // namespace

Status EncodePng(const PixelFrame& frame, float dpiX, float dpiY, std::vector<uint8_t>& out) {
    PngWriteState state;
    int channels = frame.HasAlpha() ? 4 : 3;
    try {
        state.rows.resize(size_t(frame.width) * channels * frame.height);
        state.rowPointers.resize(frame.height);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    for (int y = 0; y < frame.height; ++y) {
        uint8_t* row = state.rows.data() + size_t(y) * frame.width * channels;
        state.rowPointers[y] = row;
        for (int x = 0; x < frame.width; ++x) {
            ARGB c = frame.Get(x, y);
            uint8_t* p = row + size_t(x) * channels;
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            if (channels == 4) p[3] = uint8_t(c >> 24);
        }
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (png == nullptr) return OutOfMemory;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return OutOfMemory;
    }
    png_set_write_fn(png, &state, WriteBytes, Flush);
    bool ok = RunEncode(png, info, &frame, dpiX, dpiY, &state);
    png_destroy_write_struct(&png, &info);
    if (!ok) return state.outOfMemory ? OutOfMemory : GenericError;
    out = std::move(state.bytes);
    return Ok;
}

} // namespace gfx
