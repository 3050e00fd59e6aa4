#include "core/barcode/qr/DrawQRCode.h"

#include "core/barcode/qr/QREncoder.h"
#include "base/TextConvert.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fills the path black on white with a quiet zone of four modules and reads it back.
std::string DecodePath(const gfx::GraphicsPath& path, const korvex::SIZE& size, int module) {
  const int margin = 4 * module;
  const int width = size.cx + 2 * margin;
  const int height = size.cy + 2 * margin;
  gfx::Bitmap bitmap(width, height, gfx::PixelFormat32bppARGB);
  {
    gfx::Graphics graphics(&bitmap);
    graphics.Clear(gfx::Color(255, 255, 255));
    graphics.TranslateTransform(static_cast<float>(margin), static_cast<float>(margin));
    const gfx::SolidBrush black(gfx::Color(0, 0, 0));
    EXPECT_EQ(graphics.FillPath(&black, &path), gfx::Ok);
  }
  gfx::BitmapData data;
  const gfx::Rect all(0, 0, width, height);
  EXPECT_EQ(bitmap.LockBits(&all, gfx::ImageLockModeRead, gfx::PixelFormat32bppARGB, &data), gfx::Ok);
  std::vector<uint8_t> luminance(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
    for (int x = 0; x < width; ++x) {
      luminance[static_cast<size_t>(y) * width + x] = row[4 * x + 1];   // green
    }
  }
  bitmap.UnlockBits(&data);

  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(luminance.data(), width, height, ZXing::ImageFormat::Lum), hints);
  return result.isValid() ? result.text() : std::string("<not read>");
}

// The module cells the path covers, read back from its rectangles.
std::set<std::pair<int, int>> CellsOf(const gfx::GraphicsPath& path, int moduleWidth, int moduleHeight) {
  std::set<std::pair<int, int>> cells;
  const std::vector<gfx::PointF>& points = path.Points();
  EXPECT_EQ(points.size() % 4, 0u);
  for (size_t i = 0; i + 3 < points.size(); i += 4) {
    const gfx::PointF& topLeft = points[i];
    EXPECT_FLOAT_EQ(points[i + 2].X - topLeft.X, static_cast<float>(moduleWidth));
    EXPECT_FLOAT_EQ(points[i + 2].Y - topLeft.Y, static_cast<float>(moduleHeight));
    cells.emplace(static_cast<int>(topLeft.X) / moduleWidth, static_cast<int>(topLeft.Y) / moduleHeight);
  }
  return cells;
}

std::set<std::pair<int, int>> DarkCells(const QREncoder& encoder) {
  std::set<std::pair<int, int>> cells;
  for (int x = 0; x < encoder.SymbolSize(); ++x) {
    for (int y = 0; y < encoder.SymbolSize(); ++y) {
      if (encoder.IsDark(x, y)) {
        cells.emplace(x, y);
      }
    }
  }
  return cells;
}

} // namespace

TEST(DrawQRCode, AddsOneRectanglePerDarkModule) {
  struct Case {
    const wchar_t* text;
    int moduleWidth;
    int moduleHeight;
    int level;
    int version;
    int mask;
  };
  const Case cases[] = {
      {L"HELLO WORLD", 1, 1, 2, 0, -1},
      {L"https://example.com/label?id=42", 3, 3, 1, 0, -1},
      {L"二维码标签", 2, 5, 3, 0, -1},
      {L"fixed", 4, 2, 0, 8, 3},
  };
  auto encoder = std::make_unique<QREncoder>();
  for (const Case& c : cases) {
    SCOPED_TRACE(korvex::WideToUtf8(c.text));
    gfx::GraphicsPath path;
    korvex::SIZE size;
    std::wstring failure = L"stale";
    ASSERT_TRUE(DrawQRCode(&path, &size, c.text, c.moduleWidth, c.moduleHeight, c.level, c.version, false, c.mask,
                           &failure));
    EXPECT_EQ(failure, L"");
    ASSERT_TRUE(encoder->EncodeData(c.level, c.version, false, c.mask, korvex::WideToUtf8(c.text)));
    EXPECT_EQ(size.cx, encoder->SymbolSize() * c.moduleWidth);
    EXPECT_EQ(size.cy, encoder->SymbolSize() * c.moduleHeight);
    EXPECT_EQ(CellsOf(path, c.moduleWidth, c.moduleHeight), DarkCells(*encoder));
    EXPECT_EQ(path.GetPointCount(), 4 * static_cast<int>(DarkCells(*encoder).size()));
  }
}

TEST(DrawQRCode, FilledPathDecodesToTheText) {
  const wchar_t* const texts[] = {L"ZVK label 0001", L"批号 AB-7788 数量 12", L"Café – 10 €"};
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(korvex::WideToUtf8(text));
    gfx::GraphicsPath path;
    korvex::SIZE size;
    ASSERT_TRUE(DrawQRCode(&path, &size, text, 3, 3, 1, 0, false, -1));
    EXPECT_EQ(DecodePath(path, size, 3), korvex::WideToUtf8(text));
  }
}

TEST(DrawQRCode, ModuleSizesBelowOneCountAsOne) {
  gfx::GraphicsPath path;
  korvex::SIZE size;
  ASSERT_TRUE(DrawQRCode(&path, &size, L"A", 0, -3, 0, 0, false, -1));
  EXPECT_EQ(size, (korvex::SIZE{21, 21}));
  gfx::RectF bounds;
  ASSERT_EQ(path.GetBounds(&bounds), gfx::Ok);
  EXPECT_FLOAT_EQ(bounds.Width, 21.0f);
  EXPECT_FLOAT_EQ(bounds.Height, 21.0f);
}

// A failed drawing leaves the caller's path and size as they were and says why.
TEST(DrawQRCode, FailureLeavesPathAndSizeUntouched) {
  struct Case {
    const char* name;
    const wchar_t* text;
    int level;
    int version;
    bool autoExtent;
    std::wstring message;
    int moduleWidth = 2;
    int moduleHeight = 2;
  };
  const std::wstring tooLong(2000, L'中');
  const std::wstring forVersion1(20, L'x');
  const Case cases[] = {
      {"empty", L"", 1, 0, false, L"[QRCode] The text is empty."},
      {"null", nullptr, 1, 0, false, L"[QRCode] The text is empty."},
      {"too long", tooLong.c_str(), 0, 0, true,
       L"[QRCode] The text is too long: a QR Code at level L holds at most 2956 bytes of data."},
      {"version too small", forVersion1.c_str(), 1, 1, false,
       L"[QRCode] The text does not fit version 1; it needs version 2 at level M."},
      {"module too wide", L"A", 1, 0, false, L"[QRCode] The module size is too large.", 1 << 30, 2},
      {"module too high", L"A", 1, 0, false, L"[QRCode] The module size is too large.", 2, 1 << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gfx::GraphicsPath path;
    path.AddRectangle(gfx::Rect(1, 2, 3, 4));
    const std::vector<gfx::PointF> before = path.Points();
    korvex::SIZE size{7, 9};
    std::wstring failure;
    EXPECT_FALSE(DrawQRCode(&path, &size, c.text, c.moduleWidth, c.moduleHeight, c.level, c.version, c.autoExtent, -1,
                            &failure));
    EXPECT_EQ(failure, c.message);
    EXPECT_EQ(path.Points(), before);
    EXPECT_EQ(size, (korvex::SIZE{7, 9}));
  }
  korvex::SIZE size;
  EXPECT_FALSE(DrawQRCode(nullptr, &size, L"A", 1, 1, 0, 0, false, -1));
}
