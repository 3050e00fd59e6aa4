// Encode time of QREncoder beside libqrencode and zint, same contents, same level, version
// and mask chosen by each encoder. Each side produces a finished module matrix. A peer's
// side is built when that peer is installed.

#include "core/barcode/qr/QREncoder.h"

#include <benchmark/benchmark.h>
#if ZVK_BENCH_WITH_QRENCODE
#include <qrencode.h>
#endif
#if ZVK_BENCH_WITH_ZINT
#include <zint.h>
#endif

#include <memory>
#include <string>

namespace {

// One input shared by all three encoders, so each side encodes the same bytes at the same level.
struct Content {
  const char* name;
  std::string text;
  int level;   // 0-3: L, M, Q, H
};

// Repeats a 40-character piece, then cuts to the exact length: for 500, thirteen pieces (520) are
// cut back to 500.
std::string MixedText(size_t length) {
  const std::string piece = "Lot 2024-0613 ABC/77 qty 12, shelf b-4; ";
  std::string text;
  while (text.size() < length) {
    text += piece;
  }
  text.resize(length);
  return text;
}

const Content& ContentAt(int index) {
  // Built once, on first call; the index comes from DenseRange(0, 2), so only 0 to 2 reach it,
  // unchecked.
  static const Content contents[] = {
      {"short url", "https://example.com/p?id=12345", 1},
      {"500 bytes", MixedText(500), 1},
      {"near maximum (2900 bytes, 40-L)", MixedText(2900), 0},
  };
  return contents[index];
}

void Ours(benchmark::State& state) {
  const Content& content = ContentAt(static_cast<int>(state.range(0)));
  // One encoder, reused by every iteration; Version() after the loop gives the version of the last
  // encode.
  auto encoder = std::make_unique<QREncoder>();
  for (auto _ : state) {
    const bool ok = encoder->EncodeData(content.level, 0, false, -1, content.text);
    benchmark::DoNotOptimize(ok);
    if (!ok) {
      state.SkipWithError("encoding failed");
      break;
    }
  }
  state.SetLabel(std::string(content.name) + ", version " + std::to_string(encoder->Version()));
}
BENCHMARK(Ours)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

#if ZVK_BENCH_WITH_QRENCODE
void Libqrencode(benchmark::State& state) {
  const Content& content = ContentAt(static_cast<int>(state.range(0)));
  const QRecLevel levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
  int version = 0;
  for (auto _ : state) {
    // Version 0 lets libqrencode pick the smallest version that fits, as the other sides choose
    // theirs.
    QRcode* code = QRcode_encodeString(content.text.c_str(), 0, levels[content.level], QR_MODE_8, 1);
    if (code == nullptr) {
      state.SkipWithError("encoding failed");
      break;
    }
    version = code->version;
    // Freed each iteration, so releasing the matrix is timed as well and memory does not grow.
    QRcode_free(code);
  }
  state.SetLabel(std::string(content.name) + ", version " + std::to_string(version));
}
BENCHMARK(Libqrencode)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
#endif

#if ZVK_BENCH_WITH_ZINT
void Zint(benchmark::State& state) {
  const Content& content = ContentAt(static_cast<int>(state.range(0)));
  int version = 0;
  for (auto _ : state) {
    // Created and deleted inside the loop, so zint's setup is timed with the encode.
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = DATA_MODE;
    // zint numbers levels from 1 (L) to 4 (H), one above this file's 0 to 3.
    symbol->option_1 = content.level + 1;
    const int result = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(content.text.data()),
                                       static_cast<int>(content.text.size()));
    // A QR symbol's side is 17 + 4 × version modules, so a width of 177 gives version 40.
    version = (symbol->width - 17) / 4;
    ZBarcode_Delete(symbol);
    // Results below ZINT_ERROR are warnings and still count as an encode.
    if (result >= ZINT_ERROR) {
      state.SkipWithError("encoding failed");
      break;
    }
  }
  state.SetLabel(std::string(content.name) + ", version " + std::to_string(version));
}
BENCHMARK(Zint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
