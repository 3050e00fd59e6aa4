#pragma once
// Reads barcodes back from printed pictures with zxing-cpp, the independent decoder of
// the print tests: a rectangle of a bitmap (or of grey pixels) is put inside a white quiet
// zone and every symbol found in it is returned as its text.

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace printtest {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // 0 black to 255 white, row by row
};

inline GreyImage GreyOf(gfx::Bitmap& bitmap) {
    GreyImage image;
    gfx::BitmapData data;
    if (bitmap.LockBits(nullptr, gfx::ImageLockModeRead, gfx::PixelFormat24bppRGB, &data) != gfx::Ok) return image;
    image.width = data.Width;
    image.height = data.Height;
    image.pixels.resize(size_t(data.Width) * size_t(data.Height));
    for (int y = 0; y < data.Height; ++y) {
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
        for (int x = 0; x < data.Width; ++x)
            image.pixels[size_t(y) * size_t(data.Width) + size_t(x)] =
                uint8_t((row[3 * x] + row[3 * x + 1] + row[3 * x + 2]) / 3);
    }
    bitmap.UnlockBits(&data);
    return image;
}

// Texts of every symbol inside [x, x + width) x [y, y + height), sorted.
inline std::vector<std::string> ReadSymbols(const GreyImage& image, int x, int y, int width, int height,
                                            int quiet = 40) {
    x = std::clamp(x, 0, image.width), y = std::clamp(y, 0, image.height);
    width = std::clamp(width, 0, image.width - x), height = std::clamp(height, 0, image.height - y);
    const int w = width + 2 * quiet, h = height + 2 * quiet;
    std::vector<uint8_t> grey(size_t(w) * size_t(h), 255);
    for (int row = 0; row < height; ++row)
        std::copy_n(image.pixels.begin() + ptrdiff_t(y + row) * image.width + x, width,
                    grey.begin() + ptrdiff_t(row + quiet) * w + quiet);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryCode39ExtendedMode(true);
    std::vector<std::string> texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes({grey.data(), w, h, ZXing::ImageFormat::Lum}, hints)) {
        if (!result.isValid()) continue;
        texts.push_back(result.text());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

inline std::vector<std::string> ReadSymbols(const GreyImage& image) {
    return ReadSymbols(image, 0, 0, image.width, image.height);
}

} // namespace printtest
