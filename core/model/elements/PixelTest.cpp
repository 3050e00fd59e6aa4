// Pixel probes through the Cairo backend, for what a log of calls cannot show: where a
// rotation really turns the shape and whether thin lines stay crisp.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/drawing/LineStyles.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Table.h"
#include "base/TextConvert.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Pen.h"

using namespace korvex;

namespace {

struct Canvas {
    gfx::Bitmap bitmap{200, 200};
    gfx::Graphics graphics{&bitmap};
    Canvas() { graphics.Clear(gfx::Color(gfx::Color::White)); }

    gfx::ARGB At(int x, int y) const {
        gfx::Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    bool Inked(int x, int y) const { return At(x, y) != gfx::Color::White; }
};

constexpr gfx::ARGB kBlack = gfx::Color::Black;

} // namespace

// A 40 x 20 pixel box at (100, 100) turned by 90 degrees about its top-left corner covers
// x 80..100 and y 100..140; turned about its centre it would cover x 110..130, y 90..130.
TEST(Pixels, RotationTurnsAboutTheTopLeftCorner) {
    DPaper paper;
    const POINT a{1000, 1000}, b{1400, 1200};
    DBox box(&paper, &a, &b);
    box.fillColour = 0;
    box.thickness = 0;
    box.angle = 90;
    Canvas canvas;
    box.Draw(&canvas.graphics, false, 0.1f);
    EXPECT_EQ(canvas.At(90, 120), kBlack);
    EXPECT_EQ(canvas.At(85, 135), kBlack);
    EXPECT_FALSE(canvas.Inked(120, 110)); // where the unturned box would be
    EXPECT_FALSE(canvas.Inked(125, 95));  // where a turn about the centre would reach
    EXPECT_FALSE(canvas.Inked(90, 95));
    EXPECT_FALSE(canvas.Inked(75, 120));
}

// A 1-pixel line at a whole y covers exactly one row, in full black: aliased drawing.
TEST(Pixels, ThinLinesCoverOneRowWithoutGrey) {
    DPaper paper;
    const POINT from{200, 505}, to{1800, 505}; // y 50.5 rounds to 51
    DLine line(&paper, &from, &to);
    line.thickness = 10; // one pixel at scale 0.1
    Canvas canvas;
    line.Draw(&canvas.graphics, false, 0.1f);
    for (int y = 46; y <= 56; ++y) {
        if (y == 51)
            EXPECT_EQ(canvas.At(100, y), kBlack);
        else
            EXPECT_FALSE(canvas.Inked(100, y)) << y;
    }
}

TEST(Pixels, TableGridIsCrisp) {
    DPaper paper;
    const POINT at{100, 100};
    DTable table(&paper, &at, 3, 4, 300, 250, 10, 0, -1, 0);
    Canvas canvas;
    table.Draw(&canvas.graphics, false, 0.1f);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const gfx::ARGB c = canvas.At(x, y);
            ASSERT_TRUE(c == kBlack || c == gfx::Color::White) << x << "," << y << " " << std::hex << c;
        }
    // Row borders at y 10, 35, 60, 85 and column borders at x 10, 40, 70, 100, 130, each
    // one pixel wide with white on both sides.
    for (int y : {10, 35, 60, 85}) {
        for (int x : {25, 55, 85, 115}) {
            EXPECT_EQ(canvas.At(x, y), kBlack) << x << "," << y;
            EXPECT_FALSE(canvas.Inked(x, y - 1)) << x << "," << y - 1;
            EXPECT_FALSE(canvas.Inked(x, y + 1)) << x << "," << y + 1;
        }
    }
    for (int x : {10, 40, 70, 100, 130}) {
        for (int y : {20, 45, 70}) {
            EXPECT_EQ(canvas.At(x, y), kBlack) << x << "," << y;
            EXPECT_FALSE(canvas.Inked(x - 1, y)) << x - 1 << "," << y;
            EXPECT_FALSE(canvas.Inked(x + 1, y)) << x + 1 << "," << y;
        }
    }
    EXPECT_FALSE(canvas.Inked(140, 50));
    EXPECT_FALSE(canvas.Inked(50, 95));
}

// Dotted lines: the dash entries already hold the pen width and are multiplied by it once
// more, so a 2-pixel dotted line runs 4 on, 4 off.
TEST(Pixels, DotsGrowWithThePenWidth) {
    struct Case {
        int thickness;
        int run;
    } cases[] = {{10, 1}, {20, 4}};
    for (const Case& c : cases) {
        DPaper paper;
        const POINT from{0, 1000}, to{2000, 1000};
        DLine line(&paper, &from, &to);
        line.thickness = c.thickness;
        line.lineStyle = kLineDot;
        Canvas canvas;
        line.Draw(&canvas.graphics, false, 0.1f);
        std::string pattern;
        for (int x = 0; x < 24; ++x) pattern += canvas.Inked(x, 100) ? '#' : '.';
        const std::string on(c.run, '#'), off(c.run, '.');
        std::string expected;
        while (expected.size() < 24) expected += on + off;
        EXPECT_EQ(pattern, expected.substr(0, 24)) << c.thickness;
    }
}

namespace {

// An opaque canvas like the window's back buffer: drawing on it goes through the coverage
// the backend keeps from earlier paints.
std::vector<gfx::ARGB> Painted(DElement& element, bool selected) {
    gfx::Bitmap bitmap(400, 200, gfx::PixelFormat32bppRGB);
    gfx::Graphics graphics(&bitmap);
    graphics.Clear(gfx::Color(gfx::Color::White));
    graphics.SetSmoothingMode(gfx::SmoothingModeAntiAlias);
    element.Draw(&graphics, selected, 0.1f);
    if (selected) {
        gfx::Pen black(gfx::Color(gfx::Color::Black), 1.0f);
        gfx::SolidBrush green(gfx::Color(gfx::Color::Lime));
        element.DrawHandles(&graphics, &black, &green, 0.1f);
    }
    std::vector<gfx::ARGB> pixels;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            gfx::Color c;
            bitmap.GetPixel(x, y, &c);
            pixels.push_back(c.GetValue());
        }
    }
    return pixels;
}

template <typename Label>
std::unique_ptr<DElement> MakeText(DPaper* paper) {
    auto text = std::make_unique<Label>(paper);
    text->x = 1000;
    text->y = 500;
    text->width = 2000;
    text->height = 900;
    text->font.lfHeight = 400;
    SetFaceName(text->font, L"Arial");
    text->content = L"Lot 42 产品";
    text->Layout(false);
    return text;
}

std::unique_ptr<DElement> MakeBarcode(DPaper* paper) {
    auto code = std::make_unique<DBarcode>(paper);
    code->x = 300;
    code->y = 300;
    code->SetParameters(L"ZVK0042", L"Code 128", 1, 600, 1, 2.0f, false, false, false, false, false, nullptr);
    return code;
}

std::unique_ptr<DElement> MakeQr(DPaper* paper) {
    auto code = std::make_unique<DBarcode2D>(paper);
    code->x = 300;
    code->y = 300;
    code->SetParameters(L"https://127.0.0.1/item/42", L"QR Code", 2, 2, 0, -1, 1, true);
    return code;
}

std::unique_ptr<DElement> MakeBox(DPaper* paper) {
    const POINT a{500, 400}, b{2500, 1500};
    auto box = std::make_unique<DBox>(paper, &a, &b);
    box->thickness = 20;
    return box;
}

} // namespace

// Redrawn after any change, an element shows its new state exactly as a freshly built
// element in that state does, and not as it was drawn before the change.
TEST(Pixels, ChangedElementsDrawAsFreshOnes) {
    using Make = std::function<std::unique_ptr<DElement>(DPaper*)>;
    using Change = std::function<void(DElement&)>;
    auto single = [](DElement& e) -> DLabel& { return static_cast<DLabel&>(e); };
    const RECT narrower{1000, 500, 1900, 1400};
    const RECT moved{1100, 700, 3100, 1600};
    const struct {
        const char* name;
        Make make;
        Change change;
    } cases[] = {
        {"single line content", MakeText<DLabelSingleline>, [&](DElement& e) { single(e).SetContent(L"Lot 43 产品"); }},
        {"single line bold", MakeText<DLabelSingleline>, [&](DElement& e) { single(e).SetBold(true); }},
        {"single line face", MakeText<DLabelSingleline>, [&](DElement& e) { single(e).SetFontName(L"宋体"); }},
        {"single line height", MakeText<DLabelSingleline>, [&](DElement& e) { single(e).SetHeight(600); }},
        {"single line box", MakeText<DLabelSingleline>, [&](DElement& e) { e.SetBounds(&moved); }},
        {"single line colour", MakeText<DLabelSingleline>, [&](DElement& e) { single(e).fontColour = 0x0000FF; }},
        {"multi line content", MakeText<DLabelMultiline>, [&](DElement& e) { single(e).SetContent(L"不锈钢 Lot 42"); }},
        {"multi line width", MakeText<DLabelMultiline>, [&](DElement& e) { e.SetBounds(&narrower); }},
        {"multi line font", MakeText<DLabelMultiline>, [&](DElement& e) {
             LOGFONTW font = single(e).font;
             font.lfHeight = 300;
             font.lfItalic = 1;
             single(e).SetLogFont(&font);
         }},
        {"barcode content", MakeBarcode, [](DElement& e) { static_cast<DBarcode&>(e).SetContent(L"ZVK0043"); }},
        {"barcode moved by part of a pixel", MakeBarcode, [](DElement& e) { e.Offset(5, 3); }},
        {"QR content", MakeQr, [](DElement& e) { static_cast<DBarcode2D&>(e).SetText(L"https://127.0.0.1/item/43"); }},
        {"box moved by whole pixels", MakeBox, [](DElement& e) { e.Offset(100, 200); }},
        {"box resized", MakeBox, [&](DElement& e) { e.SetBounds(&moved); }},
        {"box turned", MakeBox, [](DElement& e) { e.angle = 30; }},
    };
    for (const auto& c : cases) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (selected ? ", selected" : ""));
            DPaper paper;
            std::unique_ptr<DElement> drawn = c.make(&paper);
            const std::vector<gfx::ARGB> before = Painted(*drawn, selected);
            ASSERT_EQ(Painted(*drawn, selected), before);
            c.change(*drawn);
            DPaper freshPaper;
            std::unique_ptr<DElement> fresh = c.make(&freshPaper);
            c.change(*fresh);
            const std::vector<gfx::ARGB> after = Painted(*drawn, selected);
            EXPECT_NE(after, before);
            EXPECT_EQ(after, Painted(*fresh, selected));
        }
    }
}
