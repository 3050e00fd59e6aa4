#include "core/print/driver/ElementPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KTable.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/RecordingBackend.h"

namespace korvex {
namespace {

using Lines = std::vector<std::string>;

// The drawing calls of one element on the recording backend.
Lines Recorded(const KElement& element) {
    auto backend = std::make_unique<gfx::RecordingBackend>();
    gfx::RecordingBackend* log = backend.get();
    gfx::Graphics graphics(std::move(backend));
    DrawElement(element, graphics);
    return log->Lines();
}

TEST(ElementPainter, LinesCarryColourThicknessAndDashes) {
    struct Case {
        int style;
        const char* pen;
    };
    const Case cases[] = {
        {0, "pen 0xFF0000FF 3"},
        {1, "pen 0xFF0000FF 3 dash 18,6,6,6,6"},
        {2, "pen 0xFF0000FF 3 dash 3,3"},
        {3, "pen 0xFF0000FF 3 dash 9,6,3,6"},
        {4, "pen 0xFF0000FF 3 dash 9,3,3,3,3,3"},
        {9, "pen 0xFF0000FF 3"},
    };
    for (const Case& c : cases) {
        KLine line;
        line.x1Dots = 10, line.y1Dots = 20, line.x2Dots = 110, line.y2Dots = 20;
        line.thicknessDots = 3;
        line.colour = 0xFF0000; // blue in a Windows colour value
        line.lineStyle = c.style;
        EXPECT_EQ(Recorded(line), (Lines{std::string("DrawLine(") + c.pen + ", 10,20,110,20)"})) << c.style;
    }
}

TEST(ElementPainter, FiguresFillBeforeTheirOutlineAndOnlyWithAFillColour) {
    KBox box;
    box.xDots = 10, box.yDots = 20, box.widthDots = 30, box.heightDots = 40;
    box.thicknessDots = 2;
    box.borderColour = 0;
    box.fillColour = -1;
    EXPECT_EQ(Recorded(box), (Lines{"DrawPath(pen 0xFF000000 2, path 4 points, 10,20,30,40)"}));

    box.fillColour = 0x00FF00;
    EXPECT_EQ(Recorded(box), (Lines{"FillPath(brush 0xFF00FF00, path 4 points, 10,20,30,40)",
                                   "DrawPath(pen 0xFF000000 2, path 4 points, 10,20,30,40)"}));

    // Rounded corners are arcs inside the box's outer bounds.
    box.cornerRadiusDots = 5;
    box.fillColour = -1;
    EXPECT_EQ(Recorded(box), (Lines{"DrawPath(pen 0xFF000000 2, path 16 points, 10,20,30,40)"}));

    // A border of -1 is drawn white.
    box.borderColour = -1;
    EXPECT_EQ(Recorded(box), (Lines{"DrawPath(pen 0xFFFFFFFF 2, path 16 points, 10,20,30,40)"}));
}

TEST(ElementPainter, RotatedFiguresTurnAboutTheirCorner) {
    KEllipse ellipse;
    ellipse.xDots = 10, ellipse.yDots = 20, ellipse.widthDots = 30, ellipse.heightDots = 40;
    ellipse.thicknessDots = 1;
    ellipse.angle = 90;
    // (x, y) -> (-y + 30, x + 10): the corner (10, 20) stays where it is.
    EXPECT_EQ(Recorded(ellipse), (Lines{"DrawPath(pen 0xFF000000 1, path 13 points, 10,20,30,40) @ [0,1,-1,0,30,10]"}));

    KDiamond diamond;
    diamond.xDots = 0, diamond.yDots = 0, diamond.widthDots = 11, diamond.heightDots = 7;
    diamond.thicknessDots = 1;
    diamond.fillColour = 0;
    const Lines lines = Recorded(diamond);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "FillPath(brush 0xFF000000, path 4 points, 0,0,11,7)");
}

TEST(ElementPainter, TableCellsDrawTheirBottomAndRightEdgesAcrossTheirSpans) {
    KTable table;
    table.xDots = 100, table.yDots = 200;
    table.rowHeightsDots = {10, 20};
    table.columnWidthsDots = {30, 40, 50};
    table.thicknessDots = 1;
    table.cells.assign(2, std::vector<KTableCell>(3));
    table.cells[0][0].colSpan = 2; // covers cell [0][1]
    table.cells[0][1].merged = 1;
    table.cells[1][2].rowSpan = 5; // reaches past the last row: kept inside the table
    EXPECT_EQ(Recorded(table), (Lines{
                                   "DrawLine(pen 0xFF000000 1, 100,200,220,200)",
                                   "DrawLine(pen 0xFF000000 1, 100,200,100,230)",
                                   "DrawLine(pen 0xFF000000 1, 100,210,170,210)",
                                   "DrawLine(pen 0xFF000000 1, 170,200,170,210)",
                                   "DrawLine(pen 0xFF000000 1, 170,210,220,210)",
                                   "DrawLine(pen 0xFF000000 1, 220,200,220,210)",
                                   "DrawLine(pen 0xFF000000 1, 100,230,130,230)",
                                   "DrawLine(pen 0xFF000000 1, 130,210,130,230)",
                                   "DrawLine(pen 0xFF000000 1, 130,230,170,230)",
                                   "DrawLine(pen 0xFF000000 1, 170,210,170,230)",
                                   "DrawLine(pen 0xFF000000 1, 170,230,220,230)",
                                   "DrawLine(pen 0xFF000000 1, 220,210,220,230)",
                               }));
}

// Draws on a white 24-bit bitmap through Cairo.
std::unique_ptr<gfx::Bitmap> Drawn(const KElement& element, int width, int height) {
    auto bitmap = std::make_unique<gfx::Bitmap>(width, height, gfx::PixelFormat24bppRGB);
    gfx::Graphics graphics(bitmap.get());
    graphics.Clear(gfx::Color(255, 255, 255));
    graphics.SetSmoothingMode(gfx::SmoothingModeHighQuality);
    DrawElement(element, graphics);
    return bitmap;
}

int CountPixels(const gfx::Bitmap& bitmap, int x0, int y0, int x1, int y1, bool dark) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            gfx::Color colour;
            bitmap.GetPixel(x, y, &colour);
            const int level = (colour.GetR() + colour.GetG() + colour.GetB()) / 3;
            count += dark ? level < 128 : level >= 128;
        }
    return count;
}

// Lengths of the dark and light runs along row y from x0, starting with a dark run.
std::vector<int> Runs(const gfx::Bitmap& bitmap, int x0, int x1, int y) {
    std::vector<int> runs;
    bool dark = true;
    int length = 0;
    for (int x = x0; x < x1; ++x) {
        const bool here = CountPixels(bitmap, x, y, x + 1, y + 1, true) == 1;
        if (here == dark) {
            ++length;
            continue;
        }
        runs.push_back(length);
        dark = here;
        length = 1;
    }
    runs.push_back(length);
    return runs;
}

// On the page a dash of the pattern entry 6t is 6t x t dots long, as on the designer's
// screen and in the printer graphics.
TEST(ElementPainter, DashesGrowWithTheSquareOfTheThickness) {
    struct Case {
        int style;
        int thickness;
        std::vector<int> runs; // the first dark and light runs along the line
    };
    const Case cases[] = {
        {1, 2, {24, 8, 8, 8, 8}},
        {1, 3, {54, 18, 18, 18, 18}},
        {2, 3, {9, 9, 9, 9}},
        {3, 2, {12, 8, 4, 8}},
        {4, 2, {12, 4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        KLine line;
        line.x1Dots = 10, line.y1Dots = 20, line.x2Dots = 390, line.y2Dots = 20;
        line.thicknessDots = c.thickness;
        line.lineStyle = c.style;
        const auto drawn = Drawn(line, 400, 40);
        const std::vector<int> runs = Runs(*drawn, 10, 390, 20);
        ASSERT_GE(runs.size(), c.runs.size()) << c.style << " " << c.thickness;
        // Smoothed dash ends may darken one more pixel past the end.
        for (size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_NEAR(runs[i], c.runs[i], 1) << "style " << c.style << ", thickness " << c.thickness << ", run " << i;
    }
}

void SetUpText(KLabel& label, const wchar_t* text) {
    label.xDots = 20, label.yDots = 20, label.widthDots = 200, label.heightDots = 40;
    label.font.lfHeight = 32;
    label.font.lfWeight = 700;
    SetFaceName(label.font, L"Arial");
    label.text = text;
    label.singleLine = 1;
    label.fontColour = 0;
    label.backColour = -1;
}

TEST(ElementPainter, InvertedTextIsWhiteOnBlack) {
    KLabel plain;
    SetUpText(plain, L"HELLO");
    const auto normal = Drawn(plain, 260, 80);
    const int ink = CountPixels(*normal, 20, 20, 220, 60, true);
    EXPECT_GT(ink, 200);
    EXPECT_EQ(CountPixels(*normal, 0, 0, 260, 18, true), 0);

    KLabel inverted;
    SetUpText(inverted, L"HELLO");
    inverted.invert = 1;
    inverted.areaInvert = 1;
    const auto drawn = Drawn(inverted, 260, 80);
    // The whole box is black but for the white letters.
    const int light = CountPixels(*drawn, 20, 20, 220, 60, false);
    EXPECT_GT(light, ink / 2);
    EXPECT_LT(light, ink * 2);
    EXPECT_GT(CountPixels(*drawn, 20, 20, 220, 60, true), 200 * 40 - ink * 2);
    EXPECT_EQ(CountPixels(*drawn, 0, 0, 260, 18, true), 0);
}

TEST(ElementPainter, SymbolsAreStretchedIntoTheirBoxAndScan) {
    KBarcode barcode;
    barcode.xDots = 30, barcode.yDots = 20, barcode.widthDots = 330, barcode.heightDots = 80;
    barcode.moduleWidthDots = 2, barcode.barHeightDots = 80;
    barcode.symbology = L"Code 128";
    barcode.text = L"ZVK-0042";
    barcode.ratio = 2.0f;
    auto bitmap = Drawn(barcode, 400, 130);
    EXPECT_EQ(printtest::ReadSymbols(printtest::GreyOf(*bitmap)), std::vector<std::string>{"ZVK-0042"});

    KBarcode2D code;
    code.xDots = 200, code.yDots = 50, code.widthDots = 150, code.heightDots = 150;
    code.moduleWidthDots = 5, code.moduleHeightDots = 5;
    code.symbology = L"QR Code";
    code.text = L"标签 42";
    code.angle = 90;
    auto square = Drawn(code, 300, 300);
    EXPECT_EQ(printtest::ReadSymbols(printtest::GreyOf(*square)), std::vector<std::string>{"标签 42"});
    // Turned clockwise about its corner: it lies left of x = 200.
    EXPECT_GT(CountPixels(*square, 50, 50, 200, 200, true), 150 * 150 / 4);
    EXPECT_EQ(CountPixels(*square, 201, 0, 300, 300, true), 0);

    code.text.clear();
    EXPECT_TRUE(Recorded(code).empty());
}

} // namespace
} // namespace korvex
