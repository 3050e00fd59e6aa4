#pragma once
// Reads a PDF page back as grey pixels with poppler's pdftoppm, an independent renderer,
// so tests see what a printer fed the document would print.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace printingtest {

struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // row by row, 0 black to 255 white
    std::string error;           // why there is no page

    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // Pixels darker than mid-grey inside [x0, x1) x [y0, y1).
    int DarkCount(int x0, int y0, int x1, int y1) const;
};

// The first page of the PDF at dpi pixels per inch, without anti-aliasing.
GreyPage RenderPdfPage(const std::filesystem::path& pdf, int dpi);

} // namespace printingtest
