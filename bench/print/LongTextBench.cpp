// Long texts through the job interface: a text element bound to a value of 10,000 or
// 65,536 characters (the longest a label takes), in each kind of text box and printer
// language and drawn for a system printer, and a template of many placeholders filled with
// a short value. Goal for the 65,536-character value: under 50 ms and 64 MB peak on one
// core. Beside them, a value of 100 MB, which is refused: goal under 1 s, and no memory
// beyond the print data's own (the process under 200 MB with it). Peak memory is the
// process's, so run one case per process (--benchmark_filter) for its own figure.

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
#include "core/print/driver/RenderToDC.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/model/QZFParser.h"
#include "platform/graphics/Font.h"
#include "platform/printing/BitmapPageDevice.h"

namespace {

using korvex::QZFContext;

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The four kinds of text box: single line or wrapping, fixed box or sized to the text.
enum Box { kSingleLine, kMultiLine, kAutoSingleLine, kAutoMultiLine };

// A 100 x 60 mm label at 203 dpi with one text element, 3 mm lines in a 90 x 40 mm box,
// bound to the field "text" (a template of the stored text when templateText is set).
std::vector<uint8_t> TextLabel(const std::string& language, Box box, const std::string& templateText = "") {
    labeltest::Page page;
    page.dpi = 203;
    page.width = 10000, page.height = 6000;
    page.language = language;
    labeltest::LabelImageBuilder b(page);
    labeltest::Bytes record = labeltest::TextRecord(500, 500, 9000, 4000, 0, 300, templateText, "text");
    record.u8(1, templateText.empty() ? 0 : 1)
        .u8(3, box == kAutoSingleLine || box == kAutoMultiLine)
        .u8(4, box == kSingleLine || box == kAutoSingleLine);
    b.Record(7, record);
    return b.Build();
}

// Words of five to nine letters, as a long address or description would have; each variant
// has other letters.
std::string LongValue(size_t length, size_t variant = 0) {
    std::string text;
    text.reserve(length);
    for (size_t word = 0; text.size() < length; ++word) {
        if (!text.empty()) text += ' ';
        for (size_t i = 0; i < 5 + word % 5 && text.size() < length; ++i)
            text += char('a' + (word * 7 + i + variant) % 26);
    }
    return text;
}

void ReportMemory(benchmark::State& state, long before) {
    state.counters["peak_rss_kb"] = double(PeakRssKb());
    state.counters["peak_rss_growth_kb"] = double(PeakRssKb() - before);
}

// Prints the records in turn, one per iteration. More records than the engine keeps
// graphics for, so every print draws its text afresh.
void PrintLabel(benchmark::State& state, const std::vector<uint8_t>& image, const std::vector<std::string>& records) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    benchmark::DoNotOptimize(fonts);
    const long before = PeakRssKb();
    QZFContext context;
    if (context.Load(image.data(), int(image.size())) != 0) {
        state.SkipWithError("the label did not load");
        return;
    }
    int result = 0;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(result = context.PrintToFile(L"/dev/null", records[next].c_str()));
        next = (next + 1) % records.size();
    }
    state.counters["result"] = result;
    ReportMemory(state, before);
}

// Sixteen records whose values differ.
std::vector<std::string> BoundValues(size_t length) {
    std::vector<std::string> records;
    for (size_t variant = 0; variant < 16; ++variant)
        records.push_back("{\"text\": \"" + LongValue(length, variant) + "\"}");
    return records;
}

void BM_LongBoundText(benchmark::State& state, const char* language, Box box) {
    PrintLabel(state, TextLabel(language, box), BoundValues(size_t(state.range(0))));
}
BENCHMARK_CAPTURE(BM_LongBoundText, ZPL_SingleLine, "ZPLII", kSingleLine)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongBoundText, ZPL_MultiLine, "ZPLII", kMultiLine)->Arg(1000)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongBoundText, ZPL_AutoSingleLine, "ZPLII", kAutoSingleLine)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongBoundText, ZPL_AutoMultiLine, "ZPLII", kAutoMultiLine)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongBoundText, PPLA_MultiLine, "PPLA", kMultiLine)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongBoundText, PPLB_MultiLine, "PPLB", kMultiLine)->Arg(65536)->Unit(benchmark::kMillisecond);

// The system-printer path: the label drawn on a bitmap of the sheet.
void BM_LongBoundTextOnPage(benchmark::State& state, Box box) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    benchmark::DoNotOptimize(fonts);
    const std::vector<uint8_t> image = TextLabel("ZPLII", box);
    const std::string printData = BoundValues(size_t(state.range(0)))[0];
    const long before = PeakRssKb();
    korvex::QZFParser parser;
    if (parser.Parse(image.data(), int(image.size())) != 0) {
        state.SkipWithError("the label did not load");
        return;
    }
    for (auto _ : state) {
        printing::BitmapPageDevice device(800, 480, 203.0f);
        device.StartJob("bench");
        benchmark::DoNotOptimize(korvex::RenderToDC(parser, 1, printData.c_str(), device, 0, 0));
        device.EndJob();
    }
    ReportMemory(state, before);
}
BENCHMARK_CAPTURE(BM_LongBoundTextOnPage, SingleLine, kSingleLine)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongBoundTextOnPage, MultiLine, kMultiLine)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongBoundTextOnPage, AutoMultiLine, kAutoMultiLine)->Arg(65536)->Unit(benchmark::kMillisecond);

// A value of 100 MB bound to the text, refused as longer than any text a label takes: what
// the refusal costs beyond the print data itself, which the caller holds.
void BM_HundredMegabyteValueRefused(benchmark::State& state) {
    const std::vector<uint8_t> image = TextLabel("ZPLII", kMultiLine);
    std::string record = "{\"text\": \"";
    record.append(size_t(100) << 20, 'x');
    record += "\"}";
    QZFContext context;
    if (context.Load(image.data(), int(image.size())) != 0) {
        state.SkipWithError("the label did not load");
        return;
    }
    const long before = PeakRssKb();
    int result = 0;
    for (auto _ : state) benchmark::DoNotOptimize(result = context.PrintToFile(L"/dev/null", record.c_str()));
    if (result != -61) state.SkipWithError("the value was not refused");
    state.counters["result"] = result;
    state.counters["data_mb"] = double(record.size()) / 1e6;
    ReportMemory(state, before);
}
BENCHMARK(BM_HundredMegabyteValueRefused)->Unit(benchmark::kMillisecond)->Iterations(3);

// A template of 20,000 placeholders, "{0} " each, filled with a 40-character value.
void BM_PlaceholderTemplate(benchmark::State& state, Box box) {
    std::string templateText;
    for (int i = 0; i < 20000; ++i) templateText += "{0} ";
    PrintLabel(state, TextLabel("ZPLII", box, templateText), BoundValues(40));
}
BENCHMARK_CAPTURE(BM_PlaceholderTemplate, MultiLine, kMultiLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaceholderTemplate, AutoSingleLine, kAutoSingleLine)->Unit(benchmark::kMillisecond);

} // namespace
