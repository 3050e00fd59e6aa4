#pragma once
// Test helpers: a PDF 417 module matrix as a grey image, and zxing-cpp reading it back.

#include "core/barcode/pdf417/PDF417Encoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pdf417test {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // 0 dark, 255 light
};

// Every module moduleWidth pixels wide, every code row rowHeight pixels high, with a light
// margin of `quiet` modules all round.
GreyImage RenderMatrix(const korvex::PDF417Encoder& encoder, int moduleWidth, int rowHeight, int quiet = 2);

struct Decoded {
    bool valid = false;
    std::string text;    // UTF-8 as the reader interprets it
    std::string bytes;   // the raw data bytes
    std::string ecLevel; // "0" to "8"
    bool hasEci = false;
};

Decoded DecodePDF417(const GreyImage& image);

// Encodes a UTF-8 text with the default settings.
korvex::PDF417Encoder Encode(const std::string& text);

} // namespace pdf417test
