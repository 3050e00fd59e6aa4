// A design of every element type written to a label image, read back, and taken as an
// undo snapshot and restored, the three things the canvas does with a whole design.

#include <benchmark/benchmark.h>

#include "core/model/elements/testing/SampleDesign.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelImageReader.h"
#include "core/model/undo/Action.h"

namespace {

using namespace korvex;

void BM_SaveLabelDocument(benchmark::State& state) {
    modeltest::SampleDesign design;
    modeltest::FillEveryElementType(design);
    std::vector<uint8_t> image;
    for (auto _ : state) {
        SaveLabelDocument(design.paper, design.elements, image);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_SaveLabelDocument);

// Elements showing one picture: the picture is encoded once per save, so the time should
// hardly grow with the number of elements.
void BM_SaveSharedPicture(benchmark::State& state) {
    DPaper page;
    ElementMap elements;
    const SharedPicture picture = modeltest::GradientPicture(256, 256, gfx::PixelFormat32bppARGB);
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto image = std::make_unique<DImage>(&page);
        image->width = image->height = 1000;
        image->bitmap = picture;
        elements.emplace(image->id, std::move(image));
    }
    std::vector<uint8_t> out;
    for (auto _ : state) {
        SaveLabelDocument(page, elements, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SaveSharedPicture)->Arg(1)->Arg(16);

void BM_LoadLabelDocument(benchmark::State& state) {
    modeltest::SampleDesign design;
    modeltest::FillEveryElementType(design);
    std::vector<uint8_t> image;
    SaveLabelDocument(design.paper, design.elements, image);
    for (auto _ : state) {
        DPaper page;
        ElementMap elements;
        LoadLabelImage(image, page, elements, true);
        benchmark::DoNotOptimize(elements.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_LoadLabelDocument);

// The shared reader alone, which the designer and the print engine both go through: the
// design of every element type repeated n times, so records rather than pictures dominate.
void BM_ReadLabelImage(benchmark::State& state) {
    modeltest::SampleDesign design;
    for (int64_t i = 0; i < state.range(0); ++i) modeltest::FillEveryElementType(design);
    std::vector<uint8_t> image;
    SaveLabelDocument(design.paper, design.elements, image);
    for (auto _ : state) {
        labelfile::LabelDocument document;
        labelfile::ReadLabelImage(image, document);
        benchmark::DoNotOptimize(document.records.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(design.elements.size()));
}
BENCHMARK(BM_ReadLabelImage)->Arg(1)->Arg(100);

void BM_UndoCaptureRestore(benchmark::State& state) {
    modeltest::SampleDesign design;
    modeltest::FillEveryElementType(design);
    for (auto _ : state) {
        DAction action;
        action.Capture(design.paper, design.elements);
        DPaper page;
        ElementMap restored;
        action.Restore(page, restored);
        benchmark::DoNotOptimize(restored.size());
    }
}
BENCHMARK(BM_UndoCaptureRestore);

} // namespace
