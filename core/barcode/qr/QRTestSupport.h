#pragma once
// Test helpers: decoding an encoded symbol with an independent reader.

#include "core/barcode/qr/QREncoder.h"

#include <string>

namespace qrtest {

struct DecodedSymbol {
  bool valid = false;
  std::string text;      // UTF-8
  std::string ecLevel;   // "L", "M", "Q" or "H"
  bool hasEci = false;
};

// Renders the matrix with a four-module quiet zone and reads it back.
DecodedSymbol DecodeSymbol(const QREncoder& encoder);

// Reads a matrix given as a function of (x, y) of a square of `size` modules.
template <typename IsDark>
std::string MatrixText(int size, IsDark isDark) {
  std::string text;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      text += isDark(x, y) ? '#' : '.';
    }
    text += '\n';
  }
  return text;
}

} // namespace qrtest
