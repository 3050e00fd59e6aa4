// Labels per second through the job interface: a typical shipping label (a bound title,
// a Code 128 tracking number, a QR Code, lines, a frame and optionally a picture) printed
// once per record for 10,000 records, in each printer language. Peak memory is read
// before the first record, after the first 1,000 and after the last: once warm, binding
// and encoding must not grow it. Also the same label with a title of 100,000 characters,
// a new one each print: goal under 50 ms and 64 MB peak a print on one core.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

// GCC 12 at -O2 sees the builder's appends past a record's fixed part as out of bounds; the
// vector has grown by then.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#pragma GCC diagnostic pop
#include "core/print/binding/FillTemplate.h"
#include "core/print/engine/QZFContext.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GlyphCoverage.h"
#include "platform/graphics/Graphics.h"

namespace {

using korvex::QZFContext;

constexpr int kRecords = 10000;
constexpr size_t kWarmUpRecords = 1000;

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::vector<uint8_t> Picture() {
    gfx::Bitmap bitmap(120, 80, gfx::PixelFormat24bppRGB);
    gfx::Graphics graphics(&bitmap);
    graphics.Clear(gfx::Color(gfx::Color::White));
    const gfx::SolidBrush grey(gfx::Color(90, 90, 90));
    graphics.FillEllipse(&grey, 10, 10, 100, 60);
    std::vector<uint8_t> png;
    bitmap.SavePng(png);
    return png;
}

// A 100 x 60 mm label at 203 dpi.
std::vector<uint8_t> ShippingLabel(const std::string& language, bool withPicture, bool withText = true) {
    labeltest::Page page;
    page.dpi = 203;
    page.width = 10000, page.height = 6000;
    page.language = language;
    labeltest::LabelImageBuilder b(page);
    b.Record(3, labeltest::RectangleRecord(100, 100, 9800, 5800, 30, 0, 0, -1, 0, 0));
    if (withText) b.Record(7, labeltest::TextRecord(300, 300, 6000, 800, 0, 500, "Receiver", "name"));
    b.Record(1, labeltest::LineRecord(100, 1200, 9900, 1200, 30));
    b.Record(8, labeltest::BarcodeRecord(300, 1500, 2, 1500, 0, "Code 128", "ZVK000000001")
                    .u8(2, 0).i32(16, 5000).i32(20, 1500).str(186, "tracking"));
    b.Record(9, labeltest::Barcode2DRecord(6800, 1500, 4, 4, 0, "QR Code", "https://example.test/t/0")
                    .str(94, "url"));
    b.Record(1, labeltest::LineRecord(100, 4200, 9900, 4200, 30));
    if (withPicture) b.Record(6, labeltest::ImageRecord(300, 4400, 1500, 1000, 0, "", Picture()));
    return b.Build();
}

std::vector<std::string> Records() {
    std::vector<std::string> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        const std::string n = std::to_string(100000000 + i);
        records.push_back("{\"name\": \"Receiver " + std::to_string(i) + "\", \"tracking\": \"ZVK" + n +
                          "\", \"url\": \"https://example.test/t/" + n + "\"}");
    }
    return records;
}

void PrintRecords(benchmark::State& state, const std::string& language, bool withPicture, bool withText = true) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    benchmark::DoNotOptimize(fonts);
    static const std::vector<std::string> records = Records();
    QZFContext context;
    const std::vector<uint8_t> image = ShippingLabel(language, withPicture, withText);
    if (context.Load(image.data(), int(image.size())) != 0) {
        state.SkipWithError("the label did not load");
        return;
    }
    const long before = PeakRssKb();
    long warm = 0;
    size_t failures = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < records.size(); ++i) {
            failures += context.PrintToFile(L"/dev/null", records[i].c_str()) != 0;
            if (i + 1 == kWarmUpRecords) warm = PeakRssKb();
        }
    }
    if (failures != 0) state.SkipWithError("a print call failed");
    const long after = PeakRssKb();
    state.counters["labels_per_second"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    state.counters["peak_rss_before_kb"] = double(before);
    state.counters["peak_rss_warm_kb"] = double(warm);
    state.counters["peak_rss_after_kb"] = double(after);
    // Flat memory: the last 9,000 records add nothing to the peak the first 1,000 reached.
    state.counters["peak_rss_growth_after_warm_up_kb"] = double(after - warm);
}

void BM_ShippingLabel(benchmark::State& state, const char* language, bool withPicture) {
    PrintRecords(state, language, withPicture);
}

BENCHMARK_CAPTURE(BM_ShippingLabel, ZPL, "ZPLII", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabel, PPLA, "PPLA", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabel, PPLB, "PPLB", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabel, ZPL_Picture, "ZPLII", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabel, PPLA_Picture, "PPLA", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabel, PPLB_Picture, "PPLB", true)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same label without its text element, whose printer graphic dominates the others:
// what binding, the encode loop and the native commands cost on their own.
void BM_ShippingLabelWithoutText(benchmark::State& state, const char* language) {
    PrintRecords(state, language, false, false);
}
BENCHMARK_CAPTURE(BM_ShippingLabelWithoutText, ZPL, "ZPLII")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabelWithoutText, PPLA, "PPLA")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabelWithoutText, PPLB, "PPLB")->Unit(benchmark::kMillisecond)->Iterations(1);

// The same labels with every text filled whole, as before glyph coverage was kept: the
// ratio of the figures above to these is what keeping it gains in the same run.
void BM_ShippingLabelWholeTextFill(benchmark::State& state, const char* language, bool withPicture) {
    gfx::KeepGlyphCoverage(false);
    PrintRecords(state, language, withPicture);
    gfx::KeepGlyphCoverage(true);
}
BENCHMARK_CAPTURE(BM_ShippingLabelWholeTextFill, ZPL, "ZPLII", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabelWholeTextFill, PPLA, "PPLA", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabelWholeTextFill, PPLB, "PPLB", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShippingLabelWholeTextFill, ZPL_Picture, "ZPLII", true)->Unit(benchmark::kMillisecond)->Iterations(1);

// A title of 65,536 characters, the longest a label takes (words of five to nine letters),
// different in each record.
void BM_ShippingLabelLongTitle(benchmark::State& state, const char* language) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    benchmark::DoNotOptimize(fonts);
    constexpr size_t kLongest = korvex::kMaxFilledLength;
    std::vector<std::string> records;
    for (int variant = 0; variant < 16; ++variant) {
        std::string title;
        for (int word = 0; title.size() < kLongest; ++word) {
            if (!title.empty()) title += ' ';
            for (int i = 0; i < 5 + word % 5 && title.size() < kLongest; ++i) title += char('a' + (word * 7 + i + variant) % 26);
        }
        records.push_back("{\"name\": \"" + title + "\", \"tracking\": \"ZVK100000001\", \"url\": \"https://example.test/t/1\"}");
    }
    QZFContext context;
    const std::vector<uint8_t> image = ShippingLabel(language, false);
    if (context.Load(image.data(), int(image.size())) != 0) {
        state.SkipWithError("the label did not load");
        return;
    }
    size_t next = 0, failures = 0;
    for (auto _ : state) {
        failures += context.PrintToFile(L"/dev/null", records[next].c_str()) != 0;
        next = (next + 1) % records.size();
    }
    if (failures != 0) state.SkipWithError("a print call failed");
    state.counters["peak_rss_kb"] = double(PeakRssKb());
}
BENCHMARK_CAPTURE(BM_ShippingLabelLongTitle, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippingLabelLongTitle, PPLA, "PPLA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippingLabelLongTitle, PPLB, "PPLB")->Unit(benchmark::kMillisecond);

} // namespace
