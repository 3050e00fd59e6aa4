// Template filling of a text with 333,333 placeholders: with plain
// values, with a value that holds its own placeholder (each placeholder then fills the one
// the value before it left), and with values that hold other placeholders. Every case must
// stay linear in the length of the text.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "core/print/binding/FillTemplate.h"

namespace {

constexpr int kPlaceholders = 333333;

// The piece repeated until the text holds kPlaceholders placeholders.
std::wstring RepeatedTemplate(std::wstring_view piece, int placeholdersInPiece) {
    std::wstring text;
    for (int i = 0; i < kPlaceholders; i += placeholdersInPiece) text += piece;
    return text;
}

void Fill(benchmark::State& state, std::wstring_view piece, int placeholdersInPiece, const char* value) {
    const std::wstring text = RepeatedTemplate(piece, placeholdersInPiece);
    size_t filledLength = 0;
    for (auto _ : state) {
        const std::wstring filled = korvex::FillTemplate(text, value);
        filledLength = filled.size();
        benchmark::DoNotOptimize(filled.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["filled_chars"] = double(filledLength);
}

void BM_FillPlainValues(benchmark::State& state) { Fill(state, L"No {0} Qty { 1 };", 2, R"(["A01", "5"])"); }
void BM_FillEmptyValue(benchmark::State& state) { Fill(state, L"{0}", 1, ""); }
void BM_FillValueHoldingItsOwnPlaceholder(benchmark::State& state) { Fill(state, L"{0}", 1, "{0}"); }
void BM_FillValuesHoldingOtherPlaceholders(benchmark::State& state) {
    Fill(state, L"{0}{1}", 2, R"(["{1}{1}x", "{0}"])");
}

BENCHMARK(BM_FillPlainValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillEmptyValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillValueHoldingItsOwnPlaceholder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillValuesHoldingOtherPlaceholders)->Unit(benchmark::kMillisecond);

} // namespace
