// Drawing and picture coding on the paths a print job takes: a barcode symbol (a path of
// a few hundred bars) filled into a label bitmap, and a label-sized picture through PNG;
// and the canvas's hit test, asked on every pointer move.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"

namespace {

gfx::GraphicsPath BarcodeLikePath(int bars) {
    gfx::GraphicsPath path;
    int x = 20;
    for (int i = 0; i < bars; ++i) {
        int width = 1 + (i * 7 % 4);
        path.AddRectangle(gfx::Rect(x, 40, width, 480));
        x += width + 1 + (i * 3 % 3);
    }
    return path;
}

void BM_FillBarcodePath(benchmark::State& state) {
    gfx::GraphicsPath path = BarcodeLikePath(static_cast<int>(state.range(0)));
    gfx::Bitmap bitmap(1000, 600, gfx::PixelFormat24bppRGB);
    gfx::Graphics g(&bitmap);
    gfx::SolidBrush black(gfx::Color(gfx::Color::Black));
    for (auto _ : state) {
        g.Clear(gfx::Color(gfx::Color::White));
        benchmark::DoNotOptimize(g.FillPath(&black, &path));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillBarcodePath)->Arg(300)->Arg(600);

// The same on a straight-alpha bitmap, where drawing goes through the premultiplied copy.
void BM_FillBarcodePathArgb(benchmark::State& state) {
    gfx::GraphicsPath path = BarcodeLikePath(300);
    gfx::Bitmap bitmap(1000, 600, gfx::PixelFormat32bppARGB);
    gfx::Graphics g(&bitmap);
    gfx::SolidBrush black(gfx::Color(gfx::Color::Black));
    for (auto _ : state) {
        g.Clear(gfx::Color(gfx::Color::White));
        g.FillPath(&black, &path);
        gfx::Color probe;
        benchmark::DoNotOptimize(bitmap.GetPixel(500, 300, &probe));
    }
}
BENCHMARK(BM_FillBarcodePathArgb);

std::unique_ptr<gfx::Bitmap> LabelPicture() {
    // 100 x 60 mm at 203 dpi, with lines and shapes like a rendered label.
    auto bitmap = std::make_unique<gfx::Bitmap>(800, 480, gfx::PixelFormat32bppARGB);
    gfx::Graphics g(bitmap.get());
    g.Clear(gfx::Color(gfx::Color::White));
    gfx::Pen pen(gfx::Color(gfx::Color::Black), 3);
    gfx::SolidBrush grey(gfx::Color(0xFF808080));
    g.SetSmoothingMode(gfx::SmoothingModeAntiAlias);
    for (int i = 0; i < 20; ++i) {
        g.DrawRectangle(&pen, 10 + i * 30, 10 + i * 10, 200, 100);
        g.FillEllipse(&grey, 400 + i * 15, 50 + i * 12, 60, 40);
    }
    gfx::GraphicsPath bars = BarcodeLikePath(200);
    gfx::SolidBrush black(gfx::Color(gfx::Color::Black));
    g.FillPath(&black, &bars);
    return bitmap;
}

void BM_EncodePng(benchmark::State& state) {
    auto picture = LabelPicture();
    std::vector<uint8_t> png;
    for (auto _ : state) benchmark::DoNotOptimize(picture->SavePng(png));
    state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    auto picture = LabelPicture();
    std::vector<uint8_t> png;
    picture->SavePng(png);
    for (auto _ : state) {
        auto decoded = gfx::Bitmap::FromMemory(png.data(), png.size());
        benchmark::DoNotOptimize(decoded->GetWidth());
    }
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

// A pointer moving across one curved outline (a rounded frame with round holes): every
// move asks whether the pointer is over it.
void BM_HitTestCurvedPath(benchmark::State& state) {
    gfx::GraphicsPath path;
    const float r = 20;
    path.AddArc(0.0f, 0.0f, 2 * r, 2 * r, 180.0f, 90.0f);
    path.AddArc(400 - 2 * r, 0.0f, 2 * r, 2 * r, 270.0f, 90.0f);
    path.AddArc(400 - 2 * r, 240 - 2 * r, 2 * r, 2 * r, 0.0f, 90.0f);
    path.AddArc(0.0f, 240 - 2 * r, 2 * r, 2 * r, 90.0f, 90.0f);
    path.CloseFigure();
    for (int i = 0; i < 12; ++i) path.AddEllipse(20.0f + 30.0f * float(i), 100.0f, 24.0f, 24.0f);
    int step = 0;
    for (auto _ : state) {
        const float x = float(step % 420) - 10, y = float(step * 7 % 260) - 10;
        benchmark::DoNotOptimize(path.IsVisible(x, y));
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestCurvedPath);

} // namespace
