#include "core/print/raster/BitmapSteps.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/print/raster/Threshold.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Matrix.h"

namespace korvex {
namespace {

// Locked rows of a bitmap, unlocked again when the lock goes out of scope.
class RowLock {
public:
    RowLock(gfx::Bitmap& bitmap, unsigned mode, gfx::PixelFormat format) : bitmap_(bitmap) {
        locked_ = bitmap.LockBits(nullptr, mode, format, &data_) == gfx::Ok;
    }
    ~RowLock() {
        if (locked_) bitmap_.UnlockBits(&data_);
    }
    RowLock(const RowLock&) = delete;
    RowLock& operator=(const RowLock&) = delete;

    bool ok() const { return locked_; }
    uint8_t* Row(int y) const { return static_cast<uint8_t*>(data_.Scan0) + size_t(y) * size_t(data_.Stride); }
    bool Unlock() {
        if (!locked_) return false;
        locked_ = false;
        return bitmap_.UnlockBits(&data_) == gfx::Ok;
    }

private:
    gfx::Bitmap& bitmap_;
    gfx::BitmapData data_;
    bool locked_ = false;
};

// A pixel's colour as it shows on white paper: transparent parts of a picture are blank,
// not black.
uint8_t OnWhite(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

struct Rgb {
    uint8_t red, green, blue;
};

// A pixel of a locked 32bppARGB row (B, G, R, A) as it shows on white paper.
Rgb PixelOnWhite(const uint8_t* p) {
    if (p[3] == 255) return Rgb{p[2], p[1], p[0]};
    return Rgb{OnWhite(p[2], p[3]), OnWhite(p[1], p[3]), OnWhite(p[0], p[3])};
}

// The rows of a bitmap read once as 32bppARGB, for steps that go over every pixel.
class ArgbRows {
public:
    explicit ArgbRows(const gfx::Bitmap& source)
        : width_(source.GetWidth()), height_(source.GetHeight()),
          lock_(const_cast<gfx::Bitmap&>(source), gfx::ImageLockModeRead, gfx::PixelFormat32bppARGB) {}

    bool ok() const { return lock_.ok(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint8_t* Row(int y) const { return lock_.Row(y); }

private:
    int width_;
    int height_;
    RowLock lock_; // a read lock changes no pixel
};

// The red channel on white paper counted over every pixel; empty when nothing was read.
Histogram RedCounts(const ArgbRows& rows) {
    Histogram histogram{};
    if (!rows.ok()) return histogram;
    for (int y = 0; y < rows.Height(); ++y) {
        const uint8_t* row = rows.Row(y);
        for (int x = 0; x < rows.Width(); ++x) ++histogram[PixelOnWhite(row + size_t(x) * 4).red];
    }
    return histogram;
}

bool Usable(const gfx::Bitmap* bitmap) {
    return bitmap != nullptr && bitmap->GetLastStatus() == gfx::Ok && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0;
}

} // namespace

BitmapPtr MakeBitmap(int width, int height, gfx::PixelFormat format) {
    if (width <= 0 || height <= 0) return nullptr;
    if (width > gfx::Bitmap::kMaxSide || height > gfx::Bitmap::kMaxSide) return nullptr;
    if (int64_t(width) * height > gfx::Bitmap::kMaxPixels) return nullptr;
    auto bitmap = std::make_unique<gfx::Bitmap>(width, height, format);
    if (bitmap->GetWidth() != width || bitmap->GetHeight() != height || bitmap->GetLastStatus() != gfx::Ok) return nullptr;
    return bitmap;
}

int OtsuThreshold(const gfx::Bitmap& bitmap) { return OtsuThresholdFromHistogram(RedCounts(ArgbRows(bitmap))); }

BitmapPtr BitmapFromMemory(const uint8_t* bytes, size_t count) {
    if (bytes == nullptr || count == 0) return nullptr;
    BitmapPtr bitmap = gfx::Bitmap::FromMemory(bytes, count);
    return Usable(bitmap.get()) ? std::move(bitmap) : nullptr;
}

gfx::Rect TurnedBounds(int width, int height, int angle) {
    gfx::Point corners[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    gfx::Matrix rotation;
    rotation.Rotate(static_cast<float>(angle));
    rotation.TransformPoints(corners, 4);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const gfx::Point& p : corners) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // Sides of a huge drawing are held at the largest int rather than wrapping.
    const auto side = [](int low, int high) { return int(std::min<int64_t>(int64_t(high) - low, INT32_MAX)); };
    return gfx::Rect(minX, minY, side(minX, maxX), side(minY, maxY));
}

BitmapPtr RotateBitmap(BitmapPtr bitmap, int angle, gfx::Point* offset) {
    if (!Usable(bitmap.get())) return nullptr;
    const int w = bitmap->GetWidth();
    const int h = bitmap->GetHeight();
    const gfx::Rect turned = TurnedBounds(w, h, angle);
    const int minX = turned.X, minY = turned.Y;
    BitmapPtr rotated = MakeBitmap(turned.Width, turned.Height, gfx::PixelFormat24bppRGB);
    if (!rotated) return nullptr;

    gfx::Graphics graphics(rotated.get());
    graphics.Clear(gfx::Color(gfx::Color::White));
    // Whole pixels stay whole: quarter turns map every dot onto exactly one dot.
    graphics.SetInterpolationMode(gfx::InterpolationModeNearestNeighbor);
    gfx::Matrix world;
    world.RotateAt(static_cast<float>(angle), gfx::PointF(float(-minX), float(-minY)));
    graphics.SetTransform(&world);
    graphics.DrawImage(bitmap.get(), -minX, -minY, w, h);
    if (graphics.GetLastStatus() != gfx::Ok) return nullptr;
    if (offset != nullptr) *offset = gfx::Point(minX, minY);
    return rotated;
}

BitmapPtr ResizeBitmap(BitmapPtr bitmap, int width, int height) {
    if (!Usable(bitmap.get())) return nullptr;
    if (bitmap->GetWidth() == width && bitmap->GetHeight() == height) return bitmap;
    BitmapPtr resized = MakeBitmap(width, height, gfx::PixelFormat24bppRGB);
    if (!resized) return nullptr;
    gfx::Graphics graphics(resized.get());
    graphics.Clear(gfx::Color(gfx::Color::White));
    graphics.DrawImage(bitmap.get(), 0, 0, width, height);
    if (graphics.GetLastStatus() != gfx::Ok) return nullptr;
    return resized;
}

BitmapPtr ToMonochrome(BitmapPtr bitmap, bool darkBitsSet) {
    if (!Usable(bitmap.get())) return nullptr;
    const ArgbRows source(*bitmap);
    if (!source.ok()) return nullptr;
    const int threshold = OtsuThresholdFromHistogram(RedCounts(source));
    const int width = source.Width();
    const int height = source.Height();
    BitmapPtr mono = MakeBitmap(width, height, gfx::PixelFormat1bppIndexed);
    if (!mono) return nullptr;

    RowLock lock(*mono, gfx::ImageLockModeWrite, gfx::PixelFormat1bppIndexed);
    if (!lock.ok()) return nullptr;
    const size_t rowBytes = (size_t(width) + 7) / 8;
    for (int y = 0; y < height; ++y) {
        uint8_t* bits = lock.Row(y);
        std::memset(bits, darkBitsSet ? 0x00 : 0xFF, rowBytes);
        const uint8_t* row = source.Row(y);
        for (int x = 0; x < width; ++x) {
            const Rgb c = PixelOnWhite(row + size_t(x) * 4);
            if (Luminance(c.red, c.green, c.blue) >= threshold) continue;
            const uint8_t mask = uint8_t(0x80 >> (x % 8));
            bits[x / 8] = darkBitsSet ? uint8_t(bits[x / 8] | mask) : uint8_t(bits[x / 8] & ~mask);
        }
    }
    if (!lock.Unlock()) return nullptr;
    return mono;
}

} // namespace korvex
