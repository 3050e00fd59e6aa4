// Encoding a PDF 417 symbol up to its module matrix, ours beside zint's, one pair of
// benchmarks per content so the two lines stand next to each other in one run. The zint
// side is built when zint is installed.
#include "core/barcode/pdf417/PDF417Encoder.h"

#include <benchmark/benchmark.h>
#if ZVK_BENCH_WITH_ZINT
#include <zint.h>
#endif

#include <memory>
#include <string>
#include <vector>

namespace {

// The name becomes part of the registered benchmark name. utf8 only changes how the zint side is
// told to read the bytes; our encoder gets the same raw bytes either way.
struct Content {
    const char* name;
    std::string text;
    bool utf8;
};

// Makes the same string on every run and for both sides: a linear congruential step from the fixed
// seed 42, using the bits from 16 up, reduced into low..high inclusive. For '0'..'9' the modulus
// is 10.
std::string Pseudorandom(int length, int low, int high) {
    std::string out;
    unsigned seed = 42;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        out += static_cast<char>(low + static_cast<int>((seed >> 16) % static_cast<unsigned>(high - low + 1)));
    }
    return out;
}

std::vector<Content> Contents() {
    // Forty copies of a 12-byte UTF-8 piece, 480 bytes in all.
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE7\xAD\xBE"; // 中文标签
    std::string label;
    // Each piece is 48 characters, so ten of them make 480. substr(0, 500) therefore keeps them
    // all.
    for (int i = 0; i < 10; ++i) label += "Item 4711-" + std::to_string(i) + " Qty 12 Lot 20240315 Exp 2026-03 OK; ";
    return {
        {"short", "ABC-12345 Shipping label", false},
        {"label_500", label.substr(0, 500), false},
        {"digits_1000", Pseudorandom(1000, '0', '9'), false},
        {"chinese_480", chinese, true},
        {"text_near_capacity", Pseudorandom(1700, 'a', 'z'), false},
    };
}

// A fresh encoder is built each iteration, so the timing includes its construction and no state
// carries over from the previous encode.
void Ours(benchmark::State& state, const Content& content) {
    for (auto _ : state) {
        korvex::PDF417Encoder encoder;
        encoder.text = content.text.data();
        encoder.textLength = static_cast<int>(content.text.size());
        encoder.PaintCode();
        if (encoder.error != korvex::kPDF417NoError) state.SkipWithError("encoder refused the content");
        benchmark::DoNotOptimize(encoder.bitMatrix.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.text.size()));
}

#if ZVK_BENCH_WITH_ZINT
void Zint(benchmark::State& state, const Content& content) {
    // One symbol is reused across iterations. ZBarcode_Clear empties its previous output, and the
    // settings are set again each time.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    for (auto _ : state) {
        ZBarcode_Clear(symbol.get());
        symbol->symbology = BARCODE_PDF417;
        symbol->input_mode = content.utf8 ? UNICODE_MODE : DATA_MODE;
        symbol->eci = content.utf8 ? 26 : 0;
        const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(content.text.data()),
                                           static_cast<int>(content.text.size()));
        if (result >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.text.size()));
}
#endif

// contents is static so the Content objects passed to RegisterBenchmark by reference outlive this
// lambda. Each content's ours and zint benchmarks are registered one after the other.
const int kRegistered = [] {
    static const std::vector<Content> contents = Contents();
    for (const Content& content : contents) {
        benchmark::RegisterBenchmark((std::string("PDF417/") + content.name + "/ours").c_str(), Ours, content);
#if ZVK_BENCH_WITH_ZINT
        benchmark::RegisterBenchmark((std::string("PDF417/") + content.name + "/zint").c_str(), Zint, content);
#endif
    }
    return 0;
}();

} // namespace
