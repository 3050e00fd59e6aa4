#include "core/barcode/qr/QRTestSupport.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <vector>

namespace qrtest {

DecodedSymbol DecodeSymbol(const QREncoder& encoder) {
  constexpr int kQuietZone = 4;
  constexpr int kPixelsPerModule = 2;
  const int size = encoder.SymbolSize();
  const int side = (size + 2 * kQuietZone) * kPixelsPerModule;
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * side, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!encoder.IsDark(x, y)) {
        continue;
      }
      for (int py = 0; py < kPixelsPerModule; ++py) {
        for (int px = 0; px < kPixelsPerModule; ++px) {
          const int row = (y + kQuietZone) * kPixelsPerModule + py;
          const int column = (x + kQuietZone) * kPixelsPerModule + px;
          pixels[static_cast<size_t>(row) * side + column] = 0;
        }
      }
    }
  }

  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setIsPure(true);
  hints.setTryRotate(false);
  const ZXing::ImageView image(pixels.data(), side, side, ZXing::ImageFormat::Lum);
  const ZXing::Result result = ZXing::ReadBarcode(image, hints);

  DecodedSymbol decoded;
  decoded.valid = result.isValid();
  if (decoded.valid) {
    decoded.text = result.text();
    decoded.ecLevel = result.ecLevel();
    decoded.hasEci = result.hasECI();
  }
  return decoded;
}

} // namespace qrtest
