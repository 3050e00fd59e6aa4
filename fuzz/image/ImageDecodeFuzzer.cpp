// libFuzzer entry: picture bytes of any shape decoded the way a picture element or a
// picked file is, then every frame selected and its pixels read one by one and as rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/graphics/Bitmap.h"

namespace {

using namespace gfx;

// Reads a few pixels and a corner as rows; the sum keeps the reads alive.
uint32_t TouchActiveFrame(Bitmap& bitmap) {
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    if (width <= 0 || height <= 0) std::abort(); // a decoded frame always has pixels
    uint32_t sum = 0;
    const int xs[] = {0, width / 2, width - 1};
    const int ys[] = {0, height / 2, height - 1};
    for (int y : ys)
        for (int x : xs) {
            Color color;
            if (bitmap.GetPixel(x, y, &color) != Ok) std::abort();
            sum += color.GetValue();
        }
    // Rows of the far corner: a copy of a whole picture of the largest size would only
    // spend time in memory.
    const Rect corner(std::max(0, width - 64), std::max(0, height - 64), std::min(width, 64), std::min(height, 64));
    BitmapData rows;
    if (bitmap.LockBits(&corner, ImageLockModeRead, PixelFormat32bppARGB, &rows) != Ok) std::abort();
    for (int y = 0; y < rows.Height; ++y) {
        const auto* row = static_cast<const uint32_t*>(rows.Scan0) + static_cast<ptrdiff_t>(y) * (rows.Stride / 4);
        sum += row[0] + row[rows.Width - 1];
    }
    bitmap.UnlockBits(&rows);
    return sum;
}

void TouchFrames(Bitmap& bitmap) {
    const unsigned count = bitmap.GetFrameCount(&FrameDimensionPage);
    if (count == 0) std::abort();
    for (unsigned i = 0; i < count; ++i) {
        if (bitmap.SelectActiveFrame(&FrameDimensionPage, i) != Ok) std::abort();
        volatile uint32_t sum = TouchActiveFrame(bitmap);
        (void)sum;
    }
    // A viewer steps through a GIF by time; the frames are the same ones.
    if (bitmap.SelectActiveFrame(&FrameDimensionTime, count - 1) != Ok) std::abort();
    if (bitmap.SelectActiveFrame(&FrameDimensionTime, count) == Ok) std::abort();
}

} // namespace

// Decoded as the print side decodes a picture, under a pixel budget: the largest picture
// the decoders accept on their own (2^27 pixels, 512 MB a frame) is beyond the memory a
// fuzzer input may cost.
constexpr int64_t kPixelBudget = int64_t(1) << 24;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<Bitmap> bitmap = Bitmap::FromMemory(data, size, kPixelBudget);
    if (bitmap->GetLastStatus() != Ok) return 0;
    TouchFrames(*bitmap);
    return 0;
}
