// Text utilities on the hot paths of printing: print data arrives as UTF-8 and pictures
// as base64.
#include "base/Encoding.h"
#include "base/Md5.h"
#include "base/TextConvert.h"

#include <benchmark/benchmark.h>

#include <string>

// Measures UTF-8 to wide conversion over one line repeated 64 times; the bytes-processed figure
// counts the UTF-8 input.
static void BM_Utf8ToWide(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 64; ++i) text += "Shipping label \xE6\xA0\x87\xE7\xAD\xBE 12345 ";
    // DoNotOptimize keeps the result in use so that the conversion is not removed as dead code.
    for (auto _ : state) benchmark::DoNotOptimize(korvex::Utf8ToWide(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8ToWide);

static void BM_Base64Decode(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 4096; ++i) text += "Zm9vYmFy";
    // The output vector is declared outside the loop and passed to every iteration's decode.
    std::vector<char> out;
    for (auto _ : state) {
        korvex::Base64Decode(text.data(), static_cast<int>(text.size()), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Base64Decode);

static void BM_Md5(benchmark::State& state) {
    const std::string block(4096, 'x');
    for (auto _ : state) {
        // A fresh hasher each iteration measures one 4096-byte update together with producing the
        // hex digest.
        korvex::Md5 md5;
        md5.Update(block.data(), static_cast<unsigned>(block.size()));
        benchmark::DoNotOptimize(md5.HexDigest());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
}
BENCHMARK(BM_Md5);
