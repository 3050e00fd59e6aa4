#pragma once
// Independent decoders for the raster tests: PCX files read back by python3-pil and by
// netpbm's pcxtoppm, and a ZPL II graphic decompressor written from the compression rules.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/Subprocess.h"

namespace rastertest {

// Runs a decoder; its output, or nothing (and why, on the error stream) when it failed.
inline std::optional<std::string> DecoderOutput(const std::vector<std::string>& argv) {
    const testsupport::RunResult run = testsupport::RunProgram(argv);
    if (run.Succeeded()) return run.out;
    std::cerr << argv[0] << ": " << run.Describe() << "\n";
    return std::nullopt;
}

// A picture as rows of '#' (dark) and '.' (light).
using Pixels = std::vector<std::string>;

// python3-pil's reading of a 1-bit PCX file: '#' where the pixel is 0.
inline std::optional<Pixels> DecodePcxWithPil(const std::filesystem::path& file) {
    static const char* kScript =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "im.load()\n"
        "w, h = im.size\n"
        "px = im.convert('L').load()\n"
        "for y in range(h):\n"
        "    print(''.join('#' if px[x, y] < 128 else '.' for x in range(w)))\n";
    const auto out = DecoderOutput({"/usr/bin/python3", "-c", kScript, file.string()});
    if (!out) return std::nullopt;
    Pixels rows;
    std::istringstream lines(*out);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
}

// netpbm's reading: pcxtoppm to a binary PPM, '#' where the pixel is black.
inline std::optional<Pixels> DecodePcxWithNetpbm(const std::filesystem::path& file) {
    const auto out = DecoderOutput({"pcxtoppm", file.string()});
    if (!out) return std::nullopt;
    std::istringstream in(*out);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    if (magic != "P6" || maxval != 255) return std::nullopt;
    in.get();
    Pixels rows(size_t(height), std::string(size_t(width), '.'));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char rgb[3];
            if (!in.read(reinterpret_cast<char*>(rgb), 3)) return std::nullopt;
            if (rgb[0] + rgb[1] + rgb[2] < 3 * 128) rows[size_t(y)][size_t(x)] = '#';
        }
    }
    return rows;
}

// ZPL II ~DG data decompressed by the printer's rules: "G" to "Y" count 1 to 19 and "g"
// to "z" count 20 to 400, the counts of consecutive letters add up and repeat the next
// hexadecimal digit; "," fills the row with 0, "!" with 1, ":" repeats the previous row.
inline std::vector<uint8_t> DecompressZplHex(const std::string& data, int bytesPerRow) {
    const size_t digitsPerRow = 2 * size_t(bytesPerRow);
    std::string hex;
    int count = 0;
    for (char c : data) {
        if (c >= 'G' && c <= 'Y') {
            count += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            count += 20 * (c - 'g' + 1);
        } else if (c == ',' || c == '!') {
            const size_t fill = digitsPerRow - hex.size() % digitsPerRow;
            hex.append(fill, c == ',' ? '0' : 'F');
        } else if (c == ':') {
            if (hex.size() < digitsPerRow || hex.size() % digitsPerRow != 0) throw std::runtime_error("':' inside a row");
            hex += hex.substr(hex.size() - digitsPerRow);
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            hex.append(size_t(count == 0 ? 1 : count), c);
            count = 0;
        } else {
            throw std::runtime_error(std::string("unexpected character in ZPL graphic data: ") + c);
        }
    }
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace rastertest
