// The preview's sheet list with print data of 100,000 records: the data read into sheets
// and the first page painted (goal under 100 ms), a jump to any page repainted (goal
// under 10 ms), and the memory the painting leaves behind (none: the records stay in
// their text and the pictures are kept from paint to paint).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/ui/UIManager.h"
#include "designer/printing/preview/PrintSheets.h"
#include "designer/printing/preview/UIBasePrint.h"
#include "designer/printing/preview/testing/ShippingLabel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"

using namespace korvex;

namespace {

constexpr int kRecords = 100000;
constexpr int kWidth = 1300, kHeight = 1000;

// Resident memory now, in kB.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

std::string Records() {
    std::string data = "[";
    char record[96];
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(record, sizeof record, "%s{\"name\":\"收件人 %d\",\"code\":\"SHIP-%06d\"}", i ? "," : "", i, i);
        data += record;
    }
    return data + "]";
}

struct Preview {
    Preview() : list(&manager) {
        static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
        (void)fonts;
        manager.root = &list;
        manager.SetSize(kWidth, kHeight);
        const std::vector<char> label = previewtest::ShippingLabel();
        list.Load(label.data(), static_cast<int>(label.size()));
    }
    void Paint() {
        gfx::Graphics g(&window);
        const RECT client{0, 0, kWidth, kHeight};
        manager.Paint(g, client, client);
    }
    UIManager manager{nullptr};
    UIBasePrint list;
    // The window's back buffer is opaque, as the host window's is.
    gfx::Bitmap window{kWidth, kHeight, gfx::PixelFormat32bppRGB};
};

void BM_LoadAndPaintFirstPage(benchmark::State& state) {
    const std::string data = Records();
    for (auto _ : state) {
        Preview preview;
        SheetSplit split = SplitPrintData(data, 1, 1);
        preview.list.rows = std::move(split.sheets);
        preview.list.Layout();
        preview.Paint();
        benchmark::DoNotOptimize(preview.list.rows.size());
    }
}
BENCHMARK(BM_LoadAndPaintFirstPage)->Unit(benchmark::kMillisecond);

void BM_JumpToAPageAndRepaint(benchmark::State& state) {
    Preview preview;
    preview.list.rows = SplitPrintData(Records(), 1, 1).sheets;
    preview.list.Layout();
    preview.Paint();
    const long before = ResidentKb();
    int page = 0;
    for (auto _ : state) {
        page = (page + 7919) % kRecords;
        preview.list.thumb.top = preview.list.track.top;
        preview.list.listRect.top = -page * preview.list.pagePitch;
        preview.list.listRect.bottom = preview.list.listRect.top + kRecords * preview.list.pagePitch;
        preview.Paint();
    }
    state.counters["resident_growth_kb"] = double(ResidentKb() - before);
}
BENCHMARK(BM_JumpToAPageAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace
