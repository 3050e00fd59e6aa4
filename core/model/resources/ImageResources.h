#pragma once
// Pictures from the program's resources and the PNG encoder: page textures, busy frames
// and icons as bitmaps, toolbar pictures as multi-frame TIF images (frame 0 the normal
// look, frame 1 the disabled look; type "TIF" at 16 pixels, "TIF2X" at 32).

#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

namespace gfx {
class Graphics;
}

namespace korvex {

// Resource ids of the page textures (paper patterns 1, 2 and 3).
constexpr uint32_t kTextureBoxGrain = 12519;
constexpr uint32_t kTextureCloth = 12520;
constexpr uint32_t kTextureWall = 12518;

// The class id of the PNG image encoder (the first encoder whose MIME type is "image/png").
bool GetPngEncoderClsid(gfx::Clsid* out);

// The "png" resource of that id, decoded; null when there is none. A resource whose bytes
// do not decode comes back as a bitmap whose status tells why (it draws nothing).
std::unique_ptr<gfx::Bitmap> LoadPngResource(uint32_t id);

// Any image resource of the given type ("png", "bitmap", "tif"), like LoadPngResource.
std::unique_ptr<gfx::Bitmap> LoadImageResource(const char* type, uint32_t id);

class CTIFBitmap {
public:
    // A copy of the TIF bytes decoded into frames; null when there are no bytes or they do
    // not decode.
    static std::unique_ptr<CTIFBitmap> FromMemory(const void* bytes, int size);
    // The "TIF" resource of that id; null when it is missing.
    static std::unique_ptr<CTIFBitmap> FromResource(uint32_t id);
    // The same from a resource of another type (the toolbar pictures at twice the size).
    static std::unique_ptr<CTIFBitmap> FromResource(const char* type, uint32_t id);
    virtual ~CTIFBitmap();

    // Makes a page the current one; false (the page unchanged, the refusal kept as the
    // bitmap's last status) for a page it does not have.
    bool SelectFrame(int index);
    // The current page scaled into the destination; false, with the status kept as the
    // graphics' last status, when it cannot be drawn.
    bool Draw(gfx::Graphics* graphics, const gfx::Rect& destination);
    // The part (0, 0, sourceWidth, sourceHeight) of the current page, in pixels.
    bool Draw(gfx::Graphics* graphics, const gfx::Rect& destination, int sourceWidth, int sourceHeight);

    int FrameCount() const { return static_cast<int>(bitmap_->GetFrameCount(&gfx::FrameDimensionPage)); }
    const gfx::Bitmap& bitmap() const { return *bitmap_; }

private:
    explicit CTIFBitmap(std::unique_ptr<gfx::Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}

    std::unique_ptr<gfx::Bitmap> bitmap_;
};

} // namespace korvex
