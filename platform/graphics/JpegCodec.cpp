// JPEG through libjpeg. Its errors arrive by longjmp, so state that must survive lives in
// an object owned by the caller of the function that calls setjmp.

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <new>

#include "platform/graphics/ImageCodecs.h"

namespace gfx {

namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

void OnMessage(j_common_ptr info, int level) {
    // A picture cut short is refused rather than printed half grey, and at once: libjpeg
    // would go on decoding grey up to the last row.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        reinterpret_cast<JpegError*>(info->err)->truncated = true;
        OnError(info);
    }
}

// Sequential Huffman coding spends at least two bits on each 8x8 block (a DC code and an
// end-of-block or coefficient code), progressive Huffman coding at least one (the DC code
// of its first scan), and some component has a block for every 32x32 pixels at least;
// bytes too few for that are a picture cut short, refused before its frame is allocated.
// Arithmetic coding can spend less than a bit on a block; it is let code at most 65536
// pixels a bit, which leaves pictures of every real use alone.
bool TooShortForItsSize(const jpeg_decompress_struct& info, size_t size) {
    const uint64_t bits = uint64_t(size) * 8;
    if (info.arith_code) return bits * 65536 < uint64_t(info.image_width) * info.image_height;
    const uint64_t blocks = (uint64_t(info.image_width) + 31) / 32 * ((uint64_t(info.image_height) + 31) / 32);
    const uint64_t bitsPerBlock = info.progressive_mode ? 1 : 2;
    return bits < blocks * bitsPerBlock;
}

void Silent(j_common_ptr) {}

struct JpegState {
    jpeg_decompress_struct info{};
    JpegError error;
    std::unique_ptr<PixelFrame> frame;
    std::vector<uint8_t> row;
    int64_t pixelLimit = Bitmap::kMaxPixels;
    Status status = InvalidParameter;
    float dpiX = 96.0f;
    float dpiY = 96.0f;
};

ARGB CmykToArgb(const uint8_t* p, bool inverted) {
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (inverted) {
        // Adobe writes CMYK inverted: the stored values are already 255 - ink.
        return Color::MakeARGB(255, uint8_t(c * k / 255), uint8_t(m * k / 255), uint8_t(y * k / 255));
    }
    return Color::MakeARGB(255, uint8_t((255 - c) * (255 - k) / 255), uint8_t((255 - m) * (255 - k) / 255),
                           uint8_t((255 - y) * (255 - k) / 255));
}

void ReadResolution(JpegState& state) {
    const auto& info = state.info;
    if (info.X_density == 0 || info.Y_density == 0) return;
    if (info.density_unit == 1) {
        state.dpiX = info.X_density;
        state.dpiY = info.Y_density;
    } else if (info.density_unit == 2) {
        state.dpiX = info.X_density * 2.54f;
        state.dpiY = info.Y_density * 2.54f;
    }
}

void DecodeScanlines(JpegState& state, const uint8_t* data, size_t size) {
    jpeg_decompress_struct& info = state.info;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    ReadResolution(state);
    if (TooShortForItsSize(info, size)) std::longjmp(state.error.jump, 1);
    if (int64_t(info.image_width) * info.image_height > state.pixelLimit) std::longjmp(state.error.jump, 1);
    Status status = Ok;
    state.frame = PixelFrame::Create(int(info.image_width), int(info.image_height), PixelFormat24bppRGB, &status);
    if (!state.frame) {
        state.status = status;
        std::longjmp(state.error.jump, 1);
    }
    jpeg_start_decompress(&info);
    int components = info.output_components;
    if ((cmyk && components != 4) || (!cmyk && components != 3)) std::longjmp(state.error.jump, 1);
    state.status = OutOfMemory;
    state.row.resize(size_t(info.output_width) * components);
    state.status = InvalidParameter;
    while (info.output_scanline < info.output_height) {
        int y = int(info.output_scanline);
        JSAMPROW rows[1] = {state.row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) std::longjmp(state.error.jump, 1);
        for (int x = 0; x < int(info.output_width); ++x) {
            const uint8_t* p = state.row.data() + size_t(x) * components;
            ARGB c = cmyk ? CmykToArgb(p, info.saw_Adobe_marker) : Color::MakeARGB(255, p[0], p[1], p[2]);
            state.frame->Set(x, y, c);
        }
    }
    jpeg_finish_decompress(&info);
    state.status = state.error.truncated ? InvalidParameter : Ok;
}

bool RunDecode(JpegState* state, const uint8_t* data, size_t size) {
    if (setjmp(state->error.jump)) return false;
    DecodeScanlines(*state, data, size);
    return true;
}

} // namespace

Status DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out) {
    auto state = std::make_unique<JpegState>();
    state->info.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = OnError;
    state->error.manager.emit_message = OnMessage;
    state->error.manager.output_message = Silent;
    jpeg_create_decompress(&state->info);
    state->pixelLimit = out.pixelLimit;
    // Large pictures are refused before libjpeg allocates for them (see PixelFrame::Create);
    // its own working memory is bounded as well.
    state->info.mem->max_memory_to_use = 256L << 20;
    bool ok = false;
    try {
        ok = RunDecode(state.get(), data, size);
    } catch (const std::bad_alloc&) {
        state->status = OutOfMemory;
    }
    jpeg_destroy_decompress(&state->info);
    if (!ok || state->status != Ok) return state->status == Ok ? InvalidParameter : state->status;
    out.frames.push_back(std::move(state->frame));
    out.dpiX = state->dpiX;
    out.dpiY = state->dpiY;
    out.format = ImageFormat::Jpeg;
    return Ok;
}

} // namespace gfx
