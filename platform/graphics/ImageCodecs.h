#pragma once
// Decoders and the PNG encoder behind Bitmap, private to the graphics layer. Every
// decoder checks sizes against the bitmap limits before it allocates and turns any
// library error into a status; nothing reads past the given bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PixelFrame.h"

namespace gfx {

struct DecodedImage {
    std::vector<std::unique_ptr<PixelFrame>> frames;
    float dpiX = 96.0f;
    float dpiY = 96.0f;
    ImageFormat format = ImageFormat::Undefined;
    // Frames of more pixels are refused before anything is allocated for them.
    int64_t pixelLimit = Bitmap::kMaxPixels;
};

Status DecodeImage(const uint8_t* data, size_t size, DecodedImage& out);

Status DecodePng(const uint8_t* data, size_t size, DecodedImage& out);
Status DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out);
Status DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out);
Status DecodeGif(const uint8_t* data, size_t size, DecodedImage& out);
Status DecodeTiff(const uint8_t* data, size_t size, DecodedImage& out);

// Straight RGBA (or RGB for frames without alpha) with the resolution in pHYs.
Status EncodePng(const PixelFrame& frame, float dpiX, float dpiY, std::vector<uint8_t>& out);

} // namespace gfx
