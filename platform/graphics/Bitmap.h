#pragma once
// A raster image of one or more frames (pages of a TIFF, frames of a GIF), decoded from
// PNG, JPEG, BMP, GIF or TIFF bytes or created empty, and encoded to PNG. Pixels are read
// and written one by one (GetPixel/SetPixel) or a rectangle at a time through LockBits,
// which hands out rows in the asked pixel format with their stride.
//
// A bitmap that cannot be made (no or bad bytes, a size of 0 or beyond the limits) has
// width and height 0 and keeps the reason as its status; drawing it draws nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Status.h"

namespace gfx {

// A 16-byte class identifier, used to name image encoders and frame dimensions.
struct Clsid {
    std::array<uint8_t, 16> bytes{};
    friend bool operator==(const Clsid&, const Clsid&) = default;
};

struct ImageCodecInfo {
    Clsid clsid;
    std::wstring codecName;
    std::wstring formatDescription;
    std::wstring filenameExtension;
    std::wstring mimeType;
};

// The encoders the layer offers (PNG) and the decoders (PNG, JPEG, BMP, GIF, TIFF).
std::vector<ImageCodecInfo> GetImageEncoders();
std::vector<ImageCodecInfo> GetImageDecoders();

// Frames of a TIFF are pages, frames of a GIF times; both count the decoded frames.
extern const Clsid FrameDimensionPage;
extern const Clsid FrameDimensionTime;

// Rows handed out by LockBits: Scan0 points at the first row, Stride bytes separate rows
// (a multiple of 4).
struct BitmapData {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    gfx::PixelFormat PixelFormat = PixelFormatUndefined;
    void* Scan0 = nullptr;
    void* Reserved = nullptr;
};

struct PixelFrame; // storage of one frame, private to the layer

class Bitmap {
public:
    // Sides beyond this or more pixels than kMaxPixels are refused.
    static constexpr int kMaxSide = 32767;
    static constexpr int64_t kMaxPixels = int64_t(1) << 27;

    // A new bitmap cleared to 0 (transparent black; black for formats without alpha),
    // 96 dots per inch.
    Bitmap(int width, int height, PixelFormat format = PixelFormat32bppARGB);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Decodes PNG, JPEG, BMP, GIF or TIFF bytes (the format is recognised from them).
    // Never null; a failure is the bitmap's status (UnknownImageFormat, InvalidParameter,
    // OutOfMemory ...). The bytes are not kept.
    static std::unique_ptr<Bitmap> FromMemory(const void* data, size_t size);
    // The same, refusing (InvalidParameter) a picture of more than maxPixels pixels before
    // its frame is allocated.
    static std::unique_ptr<Bitmap> FromMemory(const void* data, size_t size, int64_t maxPixels);

    // A deep copy of every frame (the active frame stays active).
    std::unique_ptr<Bitmap> Clone() const;
    // A copy of a rectangle of the active frame converted to another format (null when the
    // rectangle does not lie inside the bitmap or the format is unknown).
    std::unique_ptr<Bitmap> Clone(const Rect& rect, PixelFormat format) const;

    int GetWidth() const;
    int GetHeight() const;
    PixelFormat GetPixelFormat() const;
    ImageFormat GetRawFormat() const { return rawFormat_; }
    float GetHorizontalResolution() const { return dpiX_; }
    float GetVerticalResolution() const { return dpiY_; }
    Status SetResolution(float dpiX, float dpiY);

    // A colour of an indexed bitmap is its palette entry. SetPixel on an indexed bitmap is
    // refused (write its rows through LockBits).
    Status GetPixel(int x, int y, Color* color) const;
    Status SetPixel(int x, int y, const Color& color);

    // Rows of rect (the whole bitmap when null) in the given format, converted when it
    // differs from the bitmap's own; flags from ImageLockMode. With the write flag the rows
    // are copied back by UnlockBits. One lock at a time.
    Status LockBits(const Rect* rect, unsigned flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);

    unsigned GetFrameCount(const Clsid* dimension = nullptr) const;
    Status SelectActiveFrame(const Clsid* dimension, unsigned index);
    unsigned GetActiveFrame() const { return static_cast<unsigned>(active_); }

    // Encodes the active frame with the encoder named by clsid and replaces out.
    Status Save(std::vector<uint8_t>& out, const Clsid& encoder) const;
    Status SavePng(std::vector<uint8_t>& out) const;

    Status GetLastStatus() const;

private:
    friend class BitmapAccess;
    Bitmap();
    Status Fail(Status status) const;
    PixelFrame* Active() const;

    std::vector<std::unique_ptr<PixelFrame>> frames_;
    size_t active_ = 0;
    float dpiX_ = 96.0f;
    float dpiY_ = 96.0f;
    ImageFormat rawFormat_ = ImageFormat::MemoryBmp;
    Status valid_ = Ok; // why the bitmap could not be made
    std::vector<uint8_t> lockBuffer_;
    Rect lockRect_;
    unsigned lockFlags_ = 0;
    PixelFormat lockFormat_ = PixelFormatUndefined;
    bool locked_ = false;
    mutable Status lastStatus_ = Ok;
};

} // namespace gfx
