// One full repaint of the design canvas: a 1600 x 1000 canvas at the slider's 100.00 %
// showing a 500-element label (Latin and Chinese texts, Code 128, QR Code, shapes, a
// table, a picture), with nothing and with 100 elements selected. Goal: under 16 ms a
// repaint on one core. Also a label of one text element whose content of 100,000
// characters changes and is repainted, in each kind of text box: as cheap as a short text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Label.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Table.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"

using namespace korvex;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

std::shared_ptr<const gfx::Bitmap> Picture() {
    auto picture = std::make_shared<gfx::Bitmap>(120, 80, gfx::PixelFormat32bppARGB);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) picture->SetPixel(x, y, gfx::Color(uint8_t(x * 2), uint8_t(y * 3), 128));
    }
    return picture;
}

// Element i of the label, laid out on a 20 x 25 grid of 5 x 4 mm cells.
std::unique_ptr<DElement> MakeElement(DPaper* page, int i, const SharedPicture& picture) {
    const POINT at{(i % 20) * 500 + 20, (i / 20) * 400 + 20};
    const POINT corner{at.x + 440, at.y + 340};
    switch (i % 10) {
    case 0:
    case 1: {
        auto text = std::make_unique<DLabelSingleline>(page);
        text->x = at.x;
        text->y = at.y;
        text->font.lfHeight = 250;
        SetFaceName(text->font, L"Arial");
        text->content = L"Lot A-" + std::to_wstring(i);
        text->Layout(true);
        return text;
    }
    case 2: {
        auto text = std::make_unique<DLabelMultiline>(page);
        text->x = at.x;
        text->y = at.y;
        text->width = 440;
        text->height = 340;
        text->content = L"产品名称 不锈钢 " + std::to_wstring(i);
        text->Layout(false);
        return text;
    }
    case 3: {
        auto barcode = std::make_unique<DBarcode>(page);
        barcode->x = at.x;
        barcode->y = at.y;
        barcode->SetParameters(L"ZVK0042", L"Code 128", 1, 300, 1, 2.0f, false, false, false, false, false, nullptr);
        return barcode;
    }
    case 4: {
        auto code = std::make_unique<DBarcode2D>(page);
        code->x = at.x;
        code->y = at.y;
        code->SetParameters(L"https://127.0.0.1/item/42", L"QR Code", 1, 1, 0, -1, 1, true);
        return code;
    }
    case 5: return std::make_unique<DBox>(page, &at, &corner);
    case 6: return std::make_unique<DEllipse>(page, &at, &corner);
    case 7: return std::make_unique<DDiamond>(page, &at, &corner);
    case 8: return std::make_unique<DLine>(page, &at, &corner);
    default:
        if (i == 9) {
            const POINT tableAt = at;
            return std::make_unique<DTable>(page, &tableAt, 4, 3, 150, 85, 10, 0, -1, 0);
        }
        auto image = std::make_unique<DImage>(page, &at);
        image->width = 440;
        image->height = 340;
        image->bitmap = picture;
        return image;
    }
}

struct Scene {
    explicit Scene(int selected) {
        static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
        (void)fonts;
        DPaper page;
        page.width = 10000;
        page.height = 10000;
        page.backgroundColour = RGB(255, 255, 255);
        manager.root = &canvas;
        canvas.SetPaper(page);
        const SharedPicture picture = Picture();
        for (int i = 0; i < 500; ++i) {
            std::unique_ptr<DElement> e = MakeElement(&canvas.paper, i, picture);
            if (i < selected) {
                e->selectOrder = ++canvas.selectionCounter;
                canvas.selection[e->selectOrder] = e.get();
            }
            canvas.elements[e->id] = std::move(e);
        }
        manager.SetSize(kWidth, kHeight);
        canvas.SetZoomIndex(10);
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
    for (auto _ : state) {
        scene.canvas.DrawContent(&g, &client);
        benchmark::ClobberMemory();
    }
    state.counters["elements"] = static_cast<double>(scene.canvas.elements.size());
    state.counters["selected"] = static_cast<double>(scene.canvas.selection.size());
}
BENCHMARK(Repaint)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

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
        text = std::make_unique<DLabelMultiline>(&canvas.paper);
    else
        text = std::make_unique<DLabelSingleline>(&canvas.paper);
    text->x = text->y = 500;
    text->width = 9000;
    text->height = kind == 2 ? 4000 : 800;
    text->autoSize = kind == 0;
    text->font.lfHeight = 300;
    SetFaceName(text->font, L"Arial");
    DLabel* shown = text.get();
    canvas.elements[text->id] = std::move(text);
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
        canvas.DrawContent(&g, &client);
        benchmark::ClobberMemory();
    }
    state.counters["characters"] = static_cast<double>(shown->content.size());
}
BENCHMARK(RepaintLongText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
