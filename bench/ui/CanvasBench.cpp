// The design canvas painted at 1600 x 1000 (one core): a label of 500 elements (Latin and
// Chinese texts, Code 128, QR Code, shapes, a table, pictures) at the slider's 100.00 %.
// Goals: an unchanged repaint (nothing or 100 elements selected) and a drag step under
// 5 ms, the first paint of a freshly opened label under 30 ms, a zoom step under 16 ms
// (after a pause, in which the canvas drew the neighbouring zooms ahead);
// with 2,000 elements a drag step under 16 ms. Also a label of
// one text element whose content of 100,000 characters changes and is repainted, in each
// kind of text box: as cheap as a short text.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/ui/BenchLabel.h"
#include "core/model/elements/Label.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/ui/ElementDrawingCache.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"

using namespace korvex;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// The paint each benchmark measures, apart from the paints that prepare it, so that a
// profile can count its instructions alone.
[[gnu::noinline]] void MeasuredPaint(UIBaseCanvas& canvas, gfx::Graphics& g, const RECT& client) {
    canvas.DrawContent(&g, &client);
    benchmark::ClobberMemory();
}

// 500 elements on a 100 x 100 mm page; 2,000 on a 200 x 200 mm page; all moved by shift
// (0.01 mm).
struct Scene {
    explicit Scene(int selected, int count = 500, int shift = 0) {
        static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
        (void)fonts;
        manager.root = &canvas;
        canvas.SetPaper(benchlabel::Page(count));
        const SharedPicture picture = benchlabel::Picture();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<DElement> e = benchlabel::MakeElement(canvas.GetDesign().ElementPage(), i, benchlabel::Columns(count), picture);
            e->Offset(shift, shift);
            DElement* raw = canvas.GetDesign().Insert(std::move(e));
            if (i < selected) canvas.GetDesign().Select(raw);
        }
        manager.SetSize(kWidth, kHeight);
        canvas.SetZoomIndex(10);
    }
    // The canvas point showing the document point.
    POINT At(int x, int y) const {
        const float s = canvas.Scale();
        return {canvas.ViewRect().left + canvas.PageRect().left + static_cast<int>(static_cast<float>(x) * s),
                canvas.ViewRect().top + canvas.PageRect().top + static_cast<int>(static_cast<float>(y) * s)};
    }
    UIManager manager;
    UICanvas canvas{&manager};
};

void Repaint(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // An opaque surface, as the window's back buffer is.
    gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
    gfx::Graphics g(&window);
    const RECT client{0, 0, kWidth, kHeight};
    scene.canvas.DrawContent(&g, &client);
    for (auto _ : state) MeasuredPaint(scene.canvas, g, client);
    state.counters["elements"] = static_cast<double>(scene.canvas.GetDesign().Elements().size());
    state.counters["selected"] = static_cast<double>(scene.canvas.GetDesign().Selection().size());
}
BENCHMARK(Repaint)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// The first paint of a label just opened: a new canvas each time, its elements moved by a
// different fraction of a pixel, so that nothing drawn for the last one can serve.
void FirstPaint(benchmark::State& state) {
    gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
    gfx::Graphics g(&window);
    const RECT client{0, 0, kWidth, kHeight};
    int shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shift = (shift + 7) % 1000;
        auto scene = std::make_unique<Scene>(0, static_cast<int>(state.range(0)), shift);
        state.ResumeTiming();
        MeasuredPaint(scene->canvas, g, client);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstPaint)->Arg(500)->Unit(benchmark::kMillisecond);

// The window's way: the host paints through a cairo context on an RGB back buffer. Arg 0:
// a first paint as in FirstPaint; 1: an unchanged repaint.
void PaintInWindow(benchmark::State& state) {
    cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(buffer);
    gfx::Graphics g(std::make_unique<gfx::CairoBackend>(std::make_unique<gfx::CairoContextTarget>(cr, 96.0f, 96.0f)));
    const RECT client{0, 0, kWidth, kHeight};
    const bool repaint = state.range(0) == 1;
    int shift = 0;
    std::unique_ptr<Scene> scene;
    if (repaint) {
        scene = std::make_unique<Scene>(0);
        scene->canvas.DrawContent(&g, &client);
    }
    for (auto _ : state) {
        if (!repaint) {
            state.PauseTiming();
            shift = (shift + 7) % 1000;
            scene = std::make_unique<Scene>(0, 500, shift);
            state.ResumeTiming();
        }
        MeasuredPaint(scene->canvas, g, client);
        if (!repaint) {
            state.PauseTiming();
            scene.reset();
            state.ResumeTiming();
        }
    }
    scene.reset();
    cairo_destroy(cr);
    cairo_surface_destroy(buffer);
}
BENCHMARK(PaintInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One step of the zoom slider and the paint after it, back and forth between 50 % and
// 300 %, so that each step shows a zoom other than the one painted last.
void ZoomStep(benchmark::State& state) {
    Scene scene(0, static_cast<int>(state.range(0)));
    gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
    gfx::Graphics g(&window);
    const RECT client{0, 0, kWidth, kHeight};
    scene.canvas.DrawContent(&g, &client);
    constexpr int kPath[] = {9, 10, 11, 12, 11, 10};
    size_t next = 0;
    for (auto _ : state) {
        scene.canvas.SetZoomIndex(kPath[next]);
        next = (next + 1) % std::size(kPath);
        MeasuredPaint(scene.canvas, g, client);
    }
    // What the kept drawings of the four zooms hold.
    state.counters["kept_MiB"] = static_cast<double>(ElementDrawingCache::TotalBytes()) / (1 << 20);
}
BENCHMARK(ZoomStep)->Arg(500)->Unit(benchmark::kMillisecond);

// A zoom step from 100 % to 200 % on a label just opened, so that nothing was painted at
// the new zoom before (its elements moved as in FirstPaint). Arg 1: the user paused after
// the first paint, so the idle work drew the neighbouring zooms ahead; 0: no pause.
void ZoomStepToNewZoom(benchmark::State& state) {
    gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
    gfx::Graphics g(&window);
    const RECT client{0, 0, kWidth, kHeight};
    const bool paused = state.range(1) == 1;
    int shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shift = (shift + 7) % 1000;
        auto scene = std::make_unique<Scene>(0, static_cast<int>(state.range(0)), shift);
        scene->canvas.DrawContent(&g, &client);
        if (paused) {
            while (scene->canvas.DrawZoomAhead()) {
            }
        }
        state.ResumeTiming();
        scene->canvas.SetZoomIndex(11);
        MeasuredPaint(scene->canvas, g, client);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ZoomStepToNewZoom)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond);

// The idle work after the first paint of a label just opened, one slice at a time: the
// time of a slice, the longest one and how many there were.
void ZoomAheadSlice(benchmark::State& state) {
    gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
    gfx::Graphics g(&window);
    const RECT client{0, 0, kWidth, kHeight};
    int shift = 0;
    std::vector<double> times;
    std::unique_ptr<Scene> scene;
    bool more = false;
    for (auto _ : state) {
        if (!more) {
            state.PauseTiming();
            scene.reset();
            shift = (shift + 7) % 1000;
            scene = std::make_unique<Scene>(0, static_cast<int>(state.range(0)), shift);
            scene->canvas.DrawContent(&g, &client);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        more = scene->canvas.DrawZoomAhead();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p99_ms"] = times[times.size() * 99 / 100];
        state.counters["longest_ms"] = times.back();
    }
    state.counters["elements_per_slice"] = static_cast<double>(kZoomAheadElementsPerSlice);
    scene.reset();
}
BENCHMARK(ZoomAheadSlice)->Arg(500)->Unit(benchmark::kMillisecond);

// One selected text moved by the pointer: each step moves it a pixel further, along a
// path of 40 pixels and back, and paints.
void DragStep(benchmark::State& state) {
    Scene scene(1, static_cast<int>(state.range(0)));
    gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
    gfx::Graphics g(&window);
    const RECT client{0, 0, kWidth, kHeight};
    const DElement* dragged = scene.canvas.GetDesign().Selection().begin()->second;
    RECT bounds{};
    dragged->GetBounds(&bounds);
    const POINT start = scene.At(Midpoint(bounds.left, bounds.right), Midpoint(bounds.top, bounds.bottom));
    scene.manager.OnMouseMove(&start);
    scene.manager.OnMouseDown(&start);
    scene.canvas.DrawContent(&g, &client);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 80;
        const POINT p{start.x + 40 - std::abs(step - 40), start.y + (40 - std::abs(step - 40)) / 2};
        scene.manager.OnMouseMove(&p);
        MeasuredPaint(scene.canvas, g, client);
    }
    scene.manager.OnMouseUp(&start);
}
BENCHMARK(DragStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// Kind 0: one line sized to its text; 1: one line in a 90 x 8 mm box; 2: wrapped in a
// 90 x 40 mm box.
void RepaintLongText(benchmark::State& state) {
    static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
    (void)fonts;
    UIManager manager;
    UICanvas canvas{&manager};
    DPaper page;
    page.width = 10000;
    page.height = 6000;
    page.backgroundColour = RGB(255, 255, 255);
    manager.root = &canvas;
    canvas.SetPaper(page);
    const int kind = int(state.range(0));
    std::unique_ptr<DLabel> text;
    if (kind == 2)
        text = std::make_unique<DLabelMultiline>(canvas.GetDesign().ElementPage());
    else
        text = std::make_unique<DLabelSingleline>(canvas.GetDesign().ElementPage());
    text->x = text->y = 500;
    text->width = 9000;
    text->height = kind == 2 ? 4000 : 800;
    text->autoSize = kind == 0;
    text->font.lfHeight = 300;
    SetFaceName(text->font, L"Arial");
    DLabel* shown = text.get();
    canvas.GetDesign().Insert(std::move(text));
    manager.SetSize(kWidth, kHeight);
    canvas.SetZoomIndex(10);
    std::wstring contents[2];
    for (int variant = 0; variant < 2; ++variant) {
        for (int word = 0; contents[variant].size() < 100000; ++word)
            contents[variant] += L"word" + std::to_wstring(word * 7 + variant) + L" ";
    }
    gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
    gfx::Graphics g(&window);
    const RECT client{0, 0, kWidth, kHeight};
    int next = 0;
    for (auto _ : state) {
        shown->SetContent(contents[next].c_str());
        next = 1 - next;
        MeasuredPaint(canvas, g, client);
    }
    state.counters["characters"] = static_cast<double>(shown->content.size());
}
BENCHMARK(RepaintLongText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
