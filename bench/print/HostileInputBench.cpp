// Small hostile inputs through the job interface, each of which once cost gigabytes or
// seconds per print: a label with one huge filled ellipse (unturned, turned half a turn or
// 33 degrees), a huge filled box turned 33 degrees, a huge text box, a huge picture (each
// through the printer languages, and the last three also drawn for a system printer), a
// huge-screen GIF as the stored picture of a label and as base64 print data, and a label
// whose 20,000 index entries all name one record (refused at load, so its load is what is
// measured). Goal: each under
// 50 ms and 100 MB peak on one core. Peak memory is the process's, so run one case per
// process (--benchmark_filter) for its own figure.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

// GCC 12 at -O2 sees the builder's appends past a record's fixed part as out of bounds; the
// vector has grown by then.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#pragma GCC diagnostic pop
#include "core/print/driver/RenderToDC.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/model/QZFParser.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/printing/BitmapPageDevice.h"

namespace {

using korvex::QZFContext;

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

labeltest::Page SmallPage(const std::string& language) {
    labeltest::Page page;
    page.dpi = 203;
    page.width = 5000, page.height = 3000;
    page.language = language;
    return page;
}

// 208 + 8 + 60 = 276 bytes: an ellipse of 140,000 x 0.01 mm (11,189 dots) filled black,
// over the whole label (turned half a turn about its top-left corner, it lies above and
// left of that corner).
std::vector<uint8_t> HugeEllipseLabel(const std::string& language, int32_t angle = 0) {
    labeltest::LabelImageBuilder b(SmallPage(language));
    const int32_t corner = angle == 180 ? 50000 : -50000;
    b.Record(2, labeltest::ShapeRecord(corner, corner, 140000, 140000, angle, 30, 0, 0, 0));
    return b.Build();
}

// Turned 33 degrees about its top-left corner, a 140,000 x 0.01 mm square's middle lies
// (20,587, 96,831) from that corner: this corner puts it on the middle of the label.
constexpr int32_t kTurnedLeft = 2500 - 20587, kTurnedTop = 1500 - 96831;

// Record type 2 is an ellipse, 3 a rectangle.
std::vector<uint8_t> HugeTurnedFigureLabel(const std::string& language, int32_t recordType) {
    labeltest::LabelImageBuilder b(SmallPage(language));
    if (recordType == 2)
        b.Record(2, labeltest::ShapeRecord(kTurnedLeft, kTurnedTop, 140000, 140000, 33, 30, 0, 0, 0));
    else
        b.Record(3, labeltest::RectangleRecord(kTurnedLeft, kTurnedTop, 140000, 140000, 30, 0, 0, 0, 1, 33));
    return b.Build();
}

// A text box of 140,000 x 0.01 mm from the label's corner, its text 3 mm high.
std::vector<uint8_t> HugeTextLabel(const std::string& language) {
    labeltest::LabelImageBuilder b(SmallPage(language));
    b.Record(7, labeltest::TextRecord(0, 0, 140000, 140000, 0, 300, "HUGE TEXT BOX"));
    return b.Build();
}

// A picture of 2 x 2 pixels stretched to 140,000 x 0.01 mm over the label.
std::vector<uint8_t> HugePictureLabel(const std::string& language) {
    gfx::Bitmap picture(2, 2, gfx::PixelFormat24bppRGB);
    for (int i = 0; i < 4; ++i)
        picture.SetPixel(i % 2, i / 2, gfx::Color(i == 0 || i == 3 ? gfx::Color::Black : gfx::Color::White));
    std::vector<uint8_t> png;
    picture.SavePng(png);
    labeltest::LabelImageBuilder b(SmallPage(language));
    b.Record(6, labeltest::ImageRecord(2500 - 70000, 1500 - 70000, 140000, 140000, 0, "", png));
    return b.Build();
}

// 43 bytes: a screen of 11,585 x 11,585 (2^27 pixels) holding one 1 x 1 image.
std::string HugeScreenGif() {
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    return "GIF89a" + le16(11585) + le16(11585) + std::string("\x80\0\0", 3) + std::string("\0\0\0\xFF\xFF\xFF", 6) +
           std::string("\x21\xF9\x04\0\0\0\0\0", 8) + "," + le16(0) + le16(0) + le16(1) + le16(1) +
           std::string(1, '\0') + std::string("\x02\x02\x4C\x01\0", 5) + ";";
}

std::vector<uint8_t> GifLabel(const std::string& language, const std::string& field, const std::string& picture) {
    labeltest::LabelImageBuilder b(SmallPage(language));
    b.Record(6, labeltest::ImageRecord(100, 100, 4000, 2000, 0, field,
                                       std::vector<uint8_t>(picture.begin(), picture.end())));
    return b.Build();
}

std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(uint8_t(bytes[i + 2])) : 0);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// About 220 KB: 20,000 index entries, every one naming the same 60 KB picture record.
std::vector<uint8_t> SharedRecordLabel() {
    const labeltest::Bytes record =
        labeltest::ImageRecord(0, 0, 1000, 1000, 0, "", std::vector<uint8_t>(60000, 0x5A));
    return labeltest::ImageWithIndex(std::vector<std::pair<int32_t, int32_t>>(20000, {0, 6}), record);
}

void ReportMemory(benchmark::State& state, long before) {
    state.counters["peak_rss_kb"] = double(PeakRssKb());
    state.counters["peak_rss_growth_kb"] = double(PeakRssKb() - before);
}

// One print call per iteration of a loaded label.
void PrintLabel(benchmark::State& state, const std::vector<uint8_t>& image, const std::string& printData) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    benchmark::DoNotOptimize(fonts);
    const long before = PeakRssKb();
    QZFContext context;
    if (context.Load(image.data(), int(image.size())) != 0) {
        state.SkipWithError("the label did not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(context.PrintToFile(L"/dev/null", printData.c_str()));
    ReportMemory(state, before);
    // What the printer gets, so a case that prints nothing shows.
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "hostile_input_bench.prn";
    if (context.PrintToFile(out.wstring(), printData.c_str()) == 0)
        state.counters["output_bytes"] = double(std::filesystem::file_size(out));
    std::filesystem::remove(out);
}

void BM_HugeEllipse(benchmark::State& state, const char* language) {
    PrintLabel(state, HugeEllipseLabel(language), "");
}
BENCHMARK_CAPTURE(BM_HugeEllipse, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeEllipse, PPLA, "PPLA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeEllipse, PPLB, "PPLB")->Unit(benchmark::kMillisecond);

void BM_HugeEllipseQuarterTurn(benchmark::State& state, const char* language) {
    PrintLabel(state, HugeEllipseLabel(language, 180), "");
}
BENCHMARK_CAPTURE(BM_HugeEllipseQuarterTurn, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeEllipseQuarterTurn, PPLB, "PPLB")->Unit(benchmark::kMillisecond);

void BM_HugeEllipseTurned33(benchmark::State& state, const char* language) {
    PrintLabel(state, HugeTurnedFigureLabel(language, 2), "");
}
BENCHMARK_CAPTURE(BM_HugeEllipseTurned33, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeEllipseTurned33, PPLA, "PPLA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeEllipseTurned33, PPLB, "PPLB")->Unit(benchmark::kMillisecond);

void BM_HugeBoxTurned33(benchmark::State& state, const char* language) {
    PrintLabel(state, HugeTurnedFigureLabel(language, 3), "");
}
BENCHMARK_CAPTURE(BM_HugeBoxTurned33, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeBoxTurned33, PPLA, "PPLA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeBoxTurned33, PPLB, "PPLB")->Unit(benchmark::kMillisecond);

void BM_HugeText(benchmark::State& state, const char* language) { PrintLabel(state, HugeTextLabel(language), ""); }
BENCHMARK_CAPTURE(BM_HugeText, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeText, PPLA, "PPLA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeText, PPLB, "PPLB")->Unit(benchmark::kMillisecond);

void BM_HugePicture(benchmark::State& state, const char* language) {
    PrintLabel(state, HugePictureLabel(language), "");
}
BENCHMARK_CAPTURE(BM_HugePicture, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugePicture, PPLA, "PPLA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugePicture, PPLB, "PPLB")->Unit(benchmark::kMillisecond);

// The system-printer path: every element drawn straight onto a bitmap of the sheet.
void RenderLabelOnPage(benchmark::State& state, const std::vector<uint8_t>& image) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    benchmark::DoNotOptimize(fonts);
    const long before = PeakRssKb();
    korvex::QZFParser parser;
    if (parser.Parse(image.data(), int(image.size())) != 0) {
        state.SkipWithError("the label did not load");
        return;
    }
    for (auto _ : state) {
        printing::BitmapPageDevice device(400, 240, 203.0f);
        device.StartJob("bench");
        benchmark::DoNotOptimize(korvex::RenderToDC(parser, 1, "", device, 0, 0));
        device.EndJob();
    }
    ReportMemory(state, before);
}

void BM_HugeElementsOnPage(benchmark::State& state, int kind) {
    switch (kind) {
    case 0: RenderLabelOnPage(state, HugeTextLabel("ZPLII")); break;
    case 1: RenderLabelOnPage(state, HugePictureLabel("ZPLII")); break;
    default: RenderLabelOnPage(state, HugeTurnedFigureLabel("ZPLII", 2)); break;
    }
}
BENCHMARK_CAPTURE(BM_HugeElementsOnPage, Text, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeElementsOnPage, Picture, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeElementsOnPage, EllipseTurned33, 2)->Unit(benchmark::kMillisecond);

void BM_HugeGifLabel(benchmark::State& state, const char* language) {
    PrintLabel(state, GifLabel(language, "", HugeScreenGif()), "");
}
BENCHMARK_CAPTURE(BM_HugeGifLabel, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeGifLabel, PPLA, "PPLA")->Unit(benchmark::kMillisecond);

void BM_HugeGifPrintData(benchmark::State& state, const char* language) {
    PrintLabel(state, GifLabel(language, "pic", ""), "{\"pic\": \"" + Base64(HugeScreenGif()) + "\"}");
}
BENCHMARK_CAPTURE(BM_HugeGifPrintData, ZPL, "ZPLII")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeGifPrintData, PPLA, "PPLA")->Unit(benchmark::kMillisecond);

// Refused as damaged: what the refusal costs.
void BM_SharedRecordLabelLoad(benchmark::State& state) {
    const std::vector<uint8_t> image = SharedRecordLabel();
    const long before = PeakRssKb();
    QZFContext context;
    int result = 0;
    for (auto _ : state) benchmark::DoNotOptimize(result = context.Load(image.data(), int(image.size())));
    if (result != -1) state.SkipWithError("the label was not refused");
    state.counters["image_kb"] = double(image.size()) / 1024;
    ReportMemory(state, before);
}
BENCHMARK(BM_SharedRecordLabelLoad)->Unit(benchmark::kMillisecond);

} // namespace
