// GIF through giflib, read record by record so that every frame's size is checked before
// anything is allocated for it. Frames are composed onto the logical screen as a viewer
// shows them (transparency, disposal), each frame a full picture.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/graphics/ImageCodecs.h"

namespace gfx {

namespace {

constexpr int kMaxFrames = 1000;

struct MemoryInput {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int ReadInput(GifFileType* gif, GifByteType* out, int count) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    if (count < 0) return 0;
    size_t n = std::min(size_t(count), in->size - in->position);
    std::memcpy(out, in->data + in->position, n);
    in->position += n;
    return int(n);
}

// An LZW code takes at least three bits and stands for at most 4096 pixels (the code table
// holds 4096 strings, each one longer than an earlier one), so no byte codes more pixels
// than this. A picture announcing more than its bytes could code is refused before its
// canvas is allocated.
constexpr int64_t kMaxPixelsPerByte = 4096 * 8 / 3;

bool MoreThanBytesCanCode(int64_t pixels, size_t bytes) { return pixels > int64_t(bytes) * kMaxPixelsPerByte; }

struct Control {
    int transparent = -1;
    int disposal = 0;
};

Control ReadControl(const GifByteType* block) {
    Control control;
    if (block == nullptr || block[0] < 4) return control;
    control.disposal = (block[1] >> 2) & 7;
    if (block[1] & 1) control.transparent = block[4];
    return control;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

class Composer {
public:
    Composer(int width, int height) : width_(width), height_(height), canvas_(size_t(width) * height, 0) {}

    enum class Added { Frame, Damaged, OverBudget };

    // Reads one image record onto the canvas and emits the composed frame. A frame that
    // would take the pixels past the budget is not read.
    Added AddImage(GifFileType* gif, const Control& control, DecodedImage& out, int64_t& pixelBudget) {
        if (DGifGetImageDesc(gif) != GIF_OK) return Added::Damaged;
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 || desc.Width > Bitmap::kMaxSide ||
            desc.Height > Bitmap::kMaxSide)
            return Added::Damaged;
        const auto* input = static_cast<const MemoryInput*>(gif->UserData);
        if (MoreThanBytesCanCode(int64_t(desc.Width) * desc.Height, input->size - input->position))
            return Added::Damaged;
        pixelBudget -= int64_t(width_) * height_ + int64_t(desc.Width) * desc.Height;
        if (pixelBudget < 0) return Added::OverBudget;
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr) return Added::Damaged;
        std::vector<GifPixelType> indices(size_t(desc.Width) * desc.Height);
        if (!ReadIndices(gif, desc, indices)) return Added::Damaged;

        std::vector<ARGB> before = control.disposal == 3 ? canvas_ : std::vector<ARGB>();
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                int index = indices[size_t(y) * desc.Width + x];
                int cx = desc.Left + x, cy = desc.Top + y;
                if (index == control.transparent || cx >= width_ || cy >= height_ || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                canvas_[size_t(cy) * width_ + cx] = Color::MakeARGB(255, c.Red, c.Green, c.Blue);
            }
        if (!Emit(out)) return Added::Damaged;
        if (control.disposal == 2) ClearArea(desc);
        if (control.disposal == 3) canvas_ = std::move(before);
        return Added::Frame;
    }

private:
    static bool ReadIndices(GifFileType* gif, const GifImageDesc& desc, std::vector<GifPixelType>& indices) {
        if (!desc.Interlace) {
            for (int y = 0; y < desc.Height; ++y)
                if (DGifGetLine(gif, &indices[size_t(y) * desc.Width], desc.Width) != GIF_OK) return false;
            return true;
        }
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < desc.Height; y += step[pass])
                if (DGifGetLine(gif, &indices[size_t(y) * desc.Width], desc.Width) != GIF_OK) return false;
        return true;
    }

    bool Emit(DecodedImage& out) {
        Status status = Ok;
        auto frame = PixelFrame::Create(width_, height_, PixelFormat32bppARGB, &status);
        if (!frame) return false;
        // The canvas holds straight ARGB words, the frame's own layout: rows are copied whole.
        for (int y = 0; y < height_; ++y)
            std::memcpy(frame->pixels.data() + size_t(y) * frame->stride, canvas_.data() + size_t(y) * width_,
                        size_t(width_) * sizeof(ARGB));
        out.frames.push_back(std::move(frame));
        return true;
    }

    void ClearArea(const GifImageDesc& desc) {
        for (int y = desc.Top; y < std::min(height_, desc.Top + desc.Height); ++y)
            for (int x = desc.Left; x < std::min(width_, desc.Left + desc.Width); ++x) canvas_[size_t(y) * width_ + x] = 0;
    }

    int width_;
    int height_;
    std::vector<ARGB> canvas_;
};

bool SkipExtension(GifFileType* gif, Control& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE) control = ReadControl(block);
    while (block != nullptr)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    return true;
}

Status ReadRecords(GifFileType* gif, DecodedImage& out) {
    int width = gif->SWidth, height = gif->SHeight;
    const size_t bytes = static_cast<const MemoryInput*>(gif->UserData)->size;
    if (width <= 0 || height <= 0 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide ||
        int64_t(width) * height > out.pixelLimit || MoreThanBytesCanCode(int64_t(width) * height, bytes))
        return InvalidParameter;
    Composer composer(width, height);
    Control control;
    // Every frame is a whole screen, however few bytes its record takes: frames are
    // composed while their pixels stay within twice what the bytes could code (the first
    // always fits), and later ones, never printed, are left out.
    int64_t budget = std::min(Bitmap::kMaxPixels, 2 * int64_t(bytes) * kMaxPixelsPerByte);
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return out.frames.empty() ? InvalidParameter : Ok;
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE: {
            if (int(out.frames.size()) >= kMaxFrames) return InvalidParameter;
            const Composer::Added added = composer.AddImage(gif, control, out, budget);
            if (added == Composer::Added::Damaged) return InvalidParameter;
            if (added == Composer::Added::OverBudget) return out.frames.empty() ? InvalidParameter : Ok;
            control = Control();
            break;
        }
        case EXTENSION_RECORD_TYPE:
            if (!SkipExtension(gif, control)) return InvalidParameter;
            break;
        case TERMINATE_RECORD_TYPE: return out.frames.empty() ? InvalidParameter : Ok;
        default: return InvalidParameter;
        }
    }
}

} // namespace

Status DecodeGif(const uint8_t* data, size_t size, DecodedImage& out) {
    MemoryInput input{data, size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, ReadInput, &error));
    if (!gif) return error == D_GIF_ERR_NOT_ENOUGH_MEM ? OutOfMemory : InvalidParameter;
    DecodedImage decoded;
    decoded.pixelLimit = out.pixelLimit;
    Status status;
    try {
        status = ReadRecords(gif.get(), decoded);
    } catch (const std::bad_alloc&) {
        status = OutOfMemory;
    }
    if (status != Ok) return status;
    out.frames = std::move(decoded.frames);
    out.format = ImageFormat::Gif;
    return Ok;
}

} // namespace gfx
