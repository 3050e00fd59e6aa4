// Encode-and-build time of one-dimensional symbols: our engine (text to a path of bar
// rectangles) beside zint (text to its vector form of bar rectangles), on the same contents
// and without human-readable text on either side, so both do the same work. The zint side
// is built when zint is installed.
#include "core/barcode/engine/Barcode.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

#include <benchmark/benchmark.h>
#if ZVK_BENCH_WITH_ZINT
#include <zint.h>
#endif

#include <memory>
#include <string>
#include <string_view>

namespace {

struct Content {
    const char* label;
    const wchar_t* symbology;
    std::string text;
};

const Content kContents[] = {
    {"Code128/short", L"Code 128", "ABC-12345"},
    {"Code128/mixed", L"Code 128", "Order 0042 / Lot 7781234 / Qty 12 / Ship to Dock B"},
    {"Code128/digits", L"Code 128", "12345678901234567890123456789012345678901234567890"},
    {"EAN13", L"EAN 13", "590123412345"},
};

void Draw(benchmark::State& state, const Content& content, bool showText) {
    const std::wstring text(content.text.begin(), content.text.end());
    gfx::GraphicsPath path;
    korvex::SIZE size;
    for (auto _ : state) {
        const bool drawn = korvex::DrawBarcode(path, size, content.symbology, text.c_str(), 2, 120, korvex::kBarcodeTextCentre,
                                               showText, false, 2.0f, nullptr);
        if (!drawn) state.SkipWithError("not drawn");
        benchmark::DoNotOptimize(path.GetPointCount());
    }
}

void Ours(benchmark::State& state, const Content& content) { Draw(state, content, false); }

// For scale only: the same symbol with its text as glyph outlines, which zint does not make.
void OursWithText(benchmark::State& state, const Content& content) { Draw(state, content, true); }

// A symbol with its text, one module a dot, filled into the bitmap the print engine sends:
// bars and glyph outlines in one aliased fill.
void BitmapWithText(benchmark::State& state, const Content& content) {
    const std::wstring text(content.text.begin(), content.text.end());
    gfx::GraphicsPath path;
    korvex::SIZE size;
    if (!korvex::DrawBarcode(path, size, content.symbology, text.c_str(), 1, 120, korvex::kBarcodeTextCentre, true, false,
                             2.0f, nullptr)) {
        state.SkipWithError("not drawn");
        return;
    }
    for (auto _ : state) {
        auto bitmap = korvex::BarcodePathToBitmap(path, size, 0xFF000000u, 0xFFFFFFFFu);
        benchmark::DoNotOptimize(bitmap.get());
    }
}

#if ZVK_BENCH_WITH_ZINT
// zint's number for the two symbologies of the contents.
int ZintSymbology(const Content& content) {
    return std::wstring_view(content.symbology) == L"EAN 13" ? BARCODE_EANX : BARCODE_CODE128;
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

void Zint(benchmark::State& state, const Content& content) {
    for (auto _ : state) {
        std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
        symbol->symbology = ZintSymbology(content);
        symbol->show_hrt = 0;
        symbol->scale = 1.0f;
        symbol->height = 60.0f;
        const int status = ZBarcode_Encode_and_Buffer_Vector(
            symbol.get(), reinterpret_cast<const unsigned char*>(content.text.data()), static_cast<int>(content.text.size()), 0);
        if (status >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->vector);
    }
}
#endif

// Each content registers both sides next to each other so one run shows them side by side.
const bool kRegistered = [] {
    for (const Content& content : kContents) {
        benchmark::RegisterBenchmark((std::string("Ours/") + content.label).c_str(), Ours, content);
#if ZVK_BENCH_WITH_ZINT
        benchmark::RegisterBenchmark((std::string("Zint/") + content.label).c_str(), Zint, content);
#endif
        benchmark::RegisterBenchmark((std::string("OursWithText/") + content.label).c_str(), OursWithText, content);
        benchmark::RegisterBenchmark((std::string("BitmapWithText/") + content.label).c_str(), BitmapWithText, content);
    }
    return true;
}();

} // namespace
