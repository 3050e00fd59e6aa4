#define ZX_USE_UTF8
#include "core/barcode/pdf417/PDF417TestSupport.h"

#include <ZXing/ReadBarcode.h>

namespace pdf417test {

GreyImage RenderMatrix(const korvex::PDF417Encoder& encoder, int moduleWidth, int rowHeight, int quiet) {
    GreyImage image;
    const int margin = quiet * moduleWidth;
    image.width = encoder.bitColumns * moduleWidth + 2 * margin;
    image.height = encoder.codeRows * rowHeight + 2 * margin;
    image.pixels.assign(static_cast<size_t>(image.width * image.height), 255);
    for (int row = 0; row < encoder.codeRows; ++row)
        for (int column = 0; column < encoder.bitColumns; ++column) {
            if (!encoder.IsDark(row, column)) continue;
            for (int y = 0; y < rowHeight; ++y)
                for (int x = 0; x < moduleWidth; ++x)
                    image.pixels[static_cast<size_t>((margin + row * rowHeight + y) * image.width + margin +
                                                     column * moduleWidth + x)] = 0;
        }
    return image;
}

Decoded DecodePDF417(const GreyImage& image) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result =
        ZXing::ReadBarcode({image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum}, hints);
    Decoded decoded;
    decoded.valid = result.isValid();
    if (!decoded.valid) return decoded;
    decoded.text = result.text();
    decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
    decoded.ecLevel = result.ecLevel();
    decoded.hasEci = result.hasECI();
    return decoded;
}

korvex::PDF417Encoder Encode(const std::string& text) {
    korvex::PDF417Encoder encoder;
    encoder.text = text.c_str();
    encoder.textLength = static_cast<int>(text.size());
    encoder.PaintCode();
    encoder.text = nullptr; // the caller's string does not outlive this call
    return encoder;
}

} // namespace pdf417test
