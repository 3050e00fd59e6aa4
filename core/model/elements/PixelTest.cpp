// Pixel probes through the Cairo backend, for what a log of calls cannot show: where a
// rotation really turns the shape and whether thin lines stay crisp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing/LineStyles.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Table.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"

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
