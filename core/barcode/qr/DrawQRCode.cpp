#include "core/barcode/qr/DrawQRCode.h"

#include "core/barcode/qr/QREncoder.h"
#include "base/TextConvert.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

bool Refuse(std::wstring* failure, const wchar_t* message) {
  if (failure != nullptr) {
    *failure = message;
  }
  return false;
}

} // namespace

bool DrawQRCode(gfx::GraphicsPath* path, korvex::SIZE* size, const wchar_t* text, int moduleWidth, int moduleHeight,
                int level, int version, bool autoExtent, int mask, std::wstring* failure) {
  if (path == nullptr || size == nullptr) {
    return Refuse(failure, L"[QRCode] No path to draw into.");
  }
  if (text == nullptr) {
    return Refuse(failure, L"[QRCode] The text is empty.");
  }
  const std::string utf8 = korvex::WideToUtf8(text);
  QREncoder encoder;
  if (!encoder.EncodeData(level, version, autoExtent, mask, utf8)) {
    if (failure != nullptr) {
      *failure = encoder.FailureMessage();
    }
    return false;
  }

  const int width = moduleWidth > 0 ? moduleWidth : 1;
  const int height = moduleHeight > 0 ? moduleHeight : 1;
  const int modules = encoder.SymbolSize();
  // Every module position and the size must stay within int.
  if (int64_t{modules} * width > INT_MAX || int64_t{modules} * height > INT_MAX) {
    return Refuse(failure, L"[QRCode] The module size is too large.");
  }
  std::vector<gfx::Rect> rects;
  rects.reserve(static_cast<size_t>(modules) * modules / 2);
  for (int y = 0; y < modules; ++y) {
    for (int x = 0; x < modules; ++x) {
      if (encoder.IsDark(x, y)) {
        rects.emplace_back(x * width, y * height, width, height);
      }
    }
  }
  path->Reset();
  path->AddRectangles(rects.data(), static_cast<int>(rects.size()));
  size->cx = modules * width;
  size->cy = modules * height;
  if (failure != nullptr) {
    failure->clear();
  }
  return true;
}
