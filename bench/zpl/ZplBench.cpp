// ZPL II encoding of whole labels: one made of native commands only (lines, table,
// barcodes, QR Code) and one whose elements all go out as graphics (texts, a turned
// rectangle, a picture, an icon).

#include <benchmark/benchmark.h>

#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "core/print/encoders/ZPLEncoder.h"
#include "core/print/engine/EncodeLoop.h"
#include "core/print/model/QZFParser.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int D = 10; // 0.01 mm per dot at 254 dpi

labeltest::Page Paper() {
    labeltest::Page page;
    page.dpi = 254;
    page.width = 800 * D;
    page.height = 600 * D;
    return page;
}

std::vector<uint8_t> NativeLabel() {
    labeltest::LabelImageBuilder label(Paper());
    for (int i = 0; i < 10; ++i) label.Record(1, labeltest::LineRecord(20 * D, (20 + 10 * i) * D, 700 * D, (20 + 10 * i) * D, 2 * D));
    label.Record(5, labeltest::TableRecord(20 * D, 140 * D, std::vector<int32_t>(6, 30 * D), std::vector<int32_t>(5, 100 * D), 2 * D, 0, -1, 0));
    for (int i = 0; i < 4; ++i) label.Record(8, labeltest::BarcodeRecord(20 * D, (340 + 60 * i) * D, 2, 40 * D, 0, "Code 128", "BENCH-0001"));
    label.Record(9, labeltest::Barcode2DRecord(600 * D, 340 * D, 4, 4, 0, "QR Code", "https://example.test/label/0001"));
    return label.Build();
}

std::vector<uint8_t> Png(int width, int height) {
    gfx::Bitmap bitmap(width, height, gfx::PixelFormat24bppRGB);
    std::vector<uint8_t> png;
    bitmap.SavePng(png);
    return png;
}

std::vector<uint8_t> GraphicLabel() {
    labeltest::LabelImageBuilder label(Paper());
    for (int i = 0; i < 4; ++i) label.Record(7, labeltest::TextRecord(20 * D, (20 + 50 * i) * D, 400 * D, 40 * D, 0, 30 * D, "Graphic text line"));
    label.Record(3, labeltest::RectangleRecord(500 * D, 40 * D, 200 * D, 100 * D, 3 * D, 10 * D, 0, -1, 1, 30));
    label.Record(6, labeltest::ImageRecord(500 * D, 300 * D, 200 * D, 200 * D, 0, "", Png(100, 100)));
    label.Record(10, labeltest::PathRecord(20 * D, 300 * D, 150 * D, 150 * D, 0, {{0, 0, 0}, {1, 10, 0}, {0x81, 0, 10}}));
    return label.Build();
}

// One sheet through the encode loop the print calls use, without data; the label is
// parsed once, as the job interface keeps it loaded between prints.
void EncodeLabel(benchmark::State& state, const std::vector<uint8_t>& image) {
    korvex::QZFParser parser;
    if (parser.Parse(image.data(), int(image.size())) != korvex::kParseOk) {
        state.SkipWithError("the label does not parse");
        return;
    }
    const korvex::EncoderFactory zpl = [](const korvex::KPaper&) { return std::make_unique<korvex::ZPLEncoder>(); };
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<char> job;
        if (korvex::Encode(parser, 1, nullptr, job, zpl) != korvex::kSheetOk) {
            state.SkipWithError("the sheet did not encode");
            return;
        }
        bytes = job.size();
        benchmark::DoNotOptimize(job.data());
    }
    state.counters["job_bytes"] = double(bytes);
}

void BM_ZplNativeLabel(benchmark::State& state) { EncodeLabel(state, NativeLabel()); }
void BM_ZplGraphicLabel(benchmark::State& state) { EncodeLabel(state, GraphicLabel()); }

} // namespace

BENCHMARK(BM_ZplNativeLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZplGraphicLabel)->Unit(benchmark::kMillisecond);
