// The canvas painted without a display: pixels probed where the page, its outline, the
// furniture and the skins (an arrow's looks differ at their centre) must show; the page
// rendered as PNG is decoded by Pillow.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/model/resources/ImageResources.h"
#include "core/ui/SkinDrawing.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/CanvasProbe.h"
#include "core/ui/testing/UITestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "testsupport/Subprocess.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

constexpr gfx::ARGB kGrey = 0xFFC0C0C0;
constexpr gfx::ARGB kBlack = 0xFF000000;

DPaper Page(int width, int height, int dpi = 203) {
    DPaper p;
    p.width = width;
    p.height = height;
    p.dpi = dpi;
    p.backgroundColour = RGB(255, 250, 200);
    return p;
}

struct Rig {
    explicit Rig(const DPaper& page, int w = 800, int h = 600) : width(w), height(h) {
        manager.root = &canvas;
        canvas.SetPaper(page);
        manager.SetSize(w, h);
    }
    // The whole window painted through the manager.
    std::unique_ptr<gfx::Bitmap> Paint() {
        auto bitmap = std::make_unique<gfx::Bitmap>(width, height, gfx::PixelFormat32bppARGB);
        gfx::Graphics g(bitmap.get());
        const RECT client{0, 0, width, height};
        manager.Paint(g, client, client);
        return bitmap;
    }
    int width, height;
    UIManager manager;
    uitest::ProbeCanvas canvas{&manager};
};

gfx::ARGB At(const gfx::Bitmap& b, int x, int y) {
    gfx::Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}

gfx::ARGB SkinColour(uint32_t id) {
    const gfx::Bitmap* skin = GetSkinBitmap(id);
    if (skin == nullptr) return 0;
    return At(*skin, skin->GetWidth() / 2, skin->GetHeight() / 2);
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

gfx::ARGB AtCentre(const gfx::Bitmap& b, const RECT& r) {
    const POINT c = Centre(r);
    return At(b, c.x, c.y);
}

} // namespace

// At the fit zoom: the page's colour in the middle, grey around it, a black outline on its
// edges, the rulers white.
TEST(CanvasPaint, PageIsCentredInItsColourWithABlackOutline) {
    Rig rig(Page(5000, 3000));
    const uitest::ProbeCanvas& c = rig.canvas;
    const auto shot = rig.Paint();
    const int left = c.viewRect.left + c.pageRect.left;
    const int top = c.viewRect.top + c.pageRect.top;
    const int right = c.viewRect.left + c.pageRect.right;
    const int bottom = c.viewRect.top + c.pageRect.bottom;
    const int midY = (top + bottom) / 2;
    const int midX = (left + right) / 2;
    EXPECT_EQ(At(*shot, midX, midY), 0xFFFFFAC8u); // RGB(255, 250, 200)
    EXPECT_EQ(At(*shot, c.viewRect.left + 3, c.viewRect.top + 3), kGrey);
    EXPECT_EQ(At(*shot, left - 2, midY), kGrey);
    EXPECT_EQ(At(*shot, left, midY), kBlack);
    EXPECT_EQ(At(*shot, right, midY), kBlack);
    EXPECT_EQ(At(*shot, midX, top), kBlack);
    EXPECT_EQ(At(*shot, midX, bottom), kBlack);
    EXPECT_EQ(At(*shot, right + 2, midY), kGrey);
    // Centred: as much grey on the left as on the right, give or take a pixel.
    EXPECT_NEAR(c.pageRect.left, c.viewRect.right - c.viewRect.left - c.pageRect.right, 1);
    EXPECT_EQ(At(*shot, 5, 5), 0xFFFFFFFFu);                   // ruler corner
    EXPECT_EQ(At(*shot, c.rulerSize - 1, 5), 0xFF5A5A5Au);     // its edge
    EXPECT_EQ(At(*shot, 400, c.rulerSize - 1), kBlack);        // the ruler's edge line
}

// Arrows by state: both disabled while the page fits; zoomed in, disabled at the end the
// page has reached, normal at the other, pressed while held.
TEST(CanvasPaint, ScrollArrowsShowTheirState) {
    Rig rig(Page(5000, 3000));
    uitest::ProbeCanvas& c = rig.canvas;
    struct Expect {
        const char* what;
        uint32_t left, right, up, down;
    };
    auto check = [&](const Expect& e) {
        SCOPED_TRACE(e.what);
        const auto shot = rig.Paint();
        EXPECT_EQ(AtCentre(*shot, c.leftArrowRect), SkinColour(e.left));
        EXPECT_EQ(AtCentre(*shot, c.rightArrowRect), SkinColour(e.right));
        EXPECT_EQ(AtCentre(*shot, c.upArrowRect), SkinColour(e.up));
        EXPECT_EQ(AtCentre(*shot, c.downArrowRect), SkinColour(e.down));
    };
    check({"fitting", 12501, 12502, 12506, 12507});
    c.SetZoomIndex(14);
    c.ScrollHorizontal(-100000);
    c.ScrollVertical(-100000);
    check({"at the start", 12501, 12503, 12506, 12509});
    c.ScrollHorizontal(100000);
    c.ScrollVertical(100000);
    check({"at the end", 12500, 12502, 12508, 12507});
    c.ScrollHorizontal(-30);
    c.ScrollVertical(-30);
    c.pressedPart = kPartLeftArrow;
    check({"left pressed", 12514, 12503, 12508, 12509});
    c.pressedPart = kPartDownArrow;
    check({"down pressed", 12500, 12503, 12508, 12517});
    c.pressedPart = kPartNone;
    const auto shot = rig.Paint();
    EXPECT_EQ(AtCentre(*shot, c.hThumbRect), SkinColour(skin::kScrollThumb));
    EXPECT_EQ(AtCentre(*shot, c.vThumbRect), SkinColour(skin::kScrollThumb));
}

// The knob moves along the slider's track with the index: trunc((i + 0.5) x 138 / 20 + 5
// - 3) from the slider's left.
TEST(CanvasPaint, ZoomKnobFollowsTheIndex) {
    Rig rig(Page(5000, 3000));
    uitest::ProbeCanvas& c = rig.canvas;
    for (const auto& [index, left] : {std::pair{0, 5}, {10, 74}, {20, 143}}) {
        SCOPED_TRACE(index);
        c.SetZoomIndex(index);
        const auto shot = rig.Paint();
        EXPECT_EQ(c.zoomKnobRect, (RECT{left, 586, left + 7, 598}));
        EXPECT_EQ(AtCentre(*shot, c.zoomKnobRect), SkinColour(12513));
        EXPECT_EQ(At(*shot, 190, 599), 0xFFEDEDEDu); // slider background right of the text
    }
}

// A texture starts at the page's corner at its own size; with a corner radius the grey
// outside the rounded corners stays.
TEST(CanvasPaint, TextureFromThePageCornerAndGreyOutsideRoundedCorners) {
    DPaper page = Page(5000, 3000);
    page.texture = 1;
    Rig rig(page);
    const uitest::ProbeCanvas& c = rig.canvas;
    auto texture = LoadPngResource(kTextureBoxGrain);
    ASSERT_TRUE(texture);
    const auto shot = rig.Paint();
    const int left = c.viewRect.left + c.pageRect.left;
    const int top = c.viewRect.top + c.pageRect.top;
    for (const auto& [x, y] : {std::pair{2, 2}, {5, 3}, {63, 40}, {64 + 5, 3}, {3, 64 + 7}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(At(*shot, left + x, top + y), At(*texture, x % 64, y % 64));
    }

    DPaper rounded = Page(5000, 3000);
    rounded.cornerRadius = 800;
    Rig round(rounded);
    const uitest::ProbeCanvas& r = round.canvas;
    const auto roundShot = round.Paint();
    const int rl = r.viewRect.left + r.pageRect.left;
    const int rt = r.viewRect.top + r.pageRect.top;
    const int rr = r.viewRect.left + r.pageRect.right;
    const int rb = r.viewRect.top + r.pageRect.bottom;
    for (const auto& [x, y] : {std::pair{rl + 2, rt + 2}, {rr - 3, rt + 2}, {rl + 2, rb - 3}, {rr - 3, rb - 3}}) {
        EXPECT_EQ(At(*roundShot, x, y), kGrey) << x << ", " << y;
    }
    EXPECT_EQ(At(*roundShot, (rl + rr) / 2, (rt + rb) / 2), 0xFFFFFAC8u);
    EXPECT_EQ(At(*roundShot, (rl + rr) / 2, rt), kBlack);
}

// The grid keeps the rulers' spacing (dots at least 4 pixels apart) when the rulers are
// hidden, rather than blackening the page with a dot on every pixel.
TEST(CanvasPaint, GridKeepsItsSpacingWithRulersHidden) {
    for (bool rulers : {true, false}) {
        SCOPED_TRACE(rulers ? "rulers shown" : "rulers hidden");
        Rig rig(Page(20000, 12000), 600, 400); // 1 mm under 4 pixels at the fit zoom
        uitest::ProbeCanvas& c = rig.canvas;
        c.SetGridVisible(true);
        c.SetRulersVisible(rulers);
        rig.manager.SetSize(600, 400);
        const auto shot = rig.Paint();
        const int left = c.viewRect.left + c.pageRect.left;
        const int top = c.viewRect.top + c.pageRect.top;
        int dots = 0;
        int previous = -100;
        int closest = 1000;
        // The first dot row lies on the outline; the rows below it are checked.
        for (int y = top + 1; y < top + 40; ++y) {
            int inRow = 0;
            for (int x = left + 1; x < left + 200; ++x) inRow += At(*shot, x, y) == kBlack;
            if (inRow == 0) continue;
            ++dots;
            if (previous >= 0) closest = std::min(closest, y - previous);
            previous = y;
            for (int x = left + 1, last = -100; x < left + 200; ++x) {
                if (At(*shot, x, y) != kBlack) continue;
                if (last >= 0) {
                    EXPECT_GE(x - last, 4);
                }
                last = x;
            }
        }
        EXPECT_GE(dots, 3);
        EXPECT_GE(closest, 4);
    }
}

namespace {

// Pillow's view of a PNG: size, mode and the RGBA values at the asked points.
std::string ReadByPillow(const std::vector<char>& png, const std::vector<std::pair<int, int>>& points) {
    std::ostringstream pts;
    for (const auto& [x, y] : points) pts << x << "," << y << " ";
    testsupport::RunOptions options;
    options.input.assign(png.begin(), png.end());
    const testsupport::RunResult r = testsupport::RunProgram(
        {"/usr/bin/python3", "-c",
         "import io, sys\nfrom PIL import Image\n"
         "im = Image.open(io.BytesIO(sys.stdin.buffer.read()))\nim.load()\nrgba = im.convert('RGBA')\n"
         "out = ['%dx%d %s' % (im.size[0], im.size[1], im.mode)]\n"
         "for p in sys.argv[1].split():\n"
         "    x, y = map(int, p.split(','))\n"
         "    r, g, b, a = rgba.getpixel((x, y))\n"
         "    out.append('%02x%02x%02x%02x' % (a, r, g, b) if a else '00000000')\n"
         "print(' '.join(out))\n",
         pts.str()},
        options);
    EXPECT_TRUE(r.Succeeded()) << r.Describe();
    return r.out;
}

} // namespace

// One label without margins is the label image itself: w x h dots, transparent but for
// its elements and the black outline.
TEST(CanvasRender, OneLabelIsTheLabelImage) {
    Rig rig(Page(5000, 2500)); // 399.6 -> 400 x 199.8 -> 200 dots at 203 dpi
    uitest::ProbeCanvas& c = rig.canvas;
    const POINT a{1000, 1000}, b{2000, 2000};
    auto box = std::make_unique<DBox>(c.GetDesign().ElementPage(), &a, &b);
    box->fillColour = RGB(255, 0, 0);
    box->borderColour = RGB(0, 0, 255);
    c.GetDesign().Insert(std::move(box));
    std::vector<char> png;
    ASSERT_TRUE(c.RenderPagePng(png));
    // Box from 79.9 to 159.8 dots: red inside.
    EXPECT_EQ(ReadByPillow(png, {{200, 100}, {0, 100}, {399, 100}, {200, 0}, {200, 199}, {50, 50}, {120, 120}}),
              "400x200 RGBA 00000000 ff000000 ff000000 ff000000 ff000000 00000000 ffff0000\n");
}

// A sheet: labels at the left margin and one label width plus the column gap further; the
// area between them transparent. 2 mm at 203 dpi is 16 dots, 3 mm 24.
TEST(CanvasRender, SheetPlacesLabelsByMarginsAndGaps) {
    DPaper page = Page(2500, 1250); // 199.8 -> 200 x 99.9 -> 100 dots
    page.columns = 2;
    page.marginLeft = 200;
    page.columnSpacing = 300;
    page.marginTop = 100; // 8 dots
    page.marginRight = -50; // not above 0: no margin
    Rig rig(page);
    std::vector<char> png;
    ASSERT_TRUE(rig.canvas.RenderPagePng(png));
    const int second = 16 + 200 + 24;
    EXPECT_EQ(ReadByPillow(png, {{15, 50}, {16, 50}, {16 + 199, 50}, {second - 1, 50}, {second, 50},
                                 {second + 199, 50}, {100, 7}, {100, 8}, {100, 60}}),
              "440x108 RGBA 00000000 ff000000 ff000000 00000000 ff000000 ff000000 00000000 ff000000 00000000\n");

    // Margins alone make a sheet of one label.
    DPaper single = Page(2500, 1250);
    single.marginBottom = 200;
    Rig one(single);
    ASSERT_TRUE(one.canvas.RenderPagePng(png));
    EXPECT_EQ(ReadByPillow(png, {{0, 0}, {0, 99}, {0, 100}}), "200x116 RGBA ff000000 ff000000 00000000\n");
}

// Rounded corners stay grey outside the outline; pages beyond what a bitmap can hold, or
// without a size, give false and leave out as it was.
TEST(CanvasRender, RoundedCornersAndPagesTooLarge) {
    DPaper rounded = Page(2500, 1250);
    rounded.cornerRadius = 500;
    Rig rig(rounded);
    std::vector<char> png;
    ASSERT_TRUE(rig.canvas.RenderPagePng(png));
    EXPECT_EQ(ReadByPillow(png, {{1, 1}, {198, 98}, {100, 50}, {100, 0}}),
              "200x100 RGBA ffc0c0c0 ffc0c0c0 00000000 ff000000\n");

    struct Case {
        const char* what;
        DPaper page;
    };
    DPaper wide = Page(2000000000, 1000);
    DPaper many = Page(2500, 1250);
    many.rows = 100000;
    DPaper overflow = Page(2147483647, 2147483647, 2147483647);
    DPaper sheetTooLarge = Page(130000, 130000); // 10390 x 10390 dots: a label fits, two not
    sheetTooLarge.columns = 2;
    const Case cases[] = {{"wider than a bitmap side", wide},
                          {"more rows than fit", many},
                          {"sizes beyond 32 bits", overflow},
                          {"sheet beyond the pixel limit", sheetTooLarge},
                          {"no width", Page(0, 1000)},
                          {"no resolution", Page(1000, 1000, 0)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        UIManager manager;
        uitest::ProbeCanvas canvas(&manager);
        canvas.GetDesign().SetPageSetup(k.page);
        std::vector<char> out = {'k', 'e', 'e', 'p'};
        EXPECT_FALSE(canvas.RenderPagePng(out));
        EXPECT_EQ(out, (std::vector<char>{'k', 'e', 'e', 'p'}));
    }
}

// The rulers are kept between paints: after each change of what they show (the pointer's
// mark, the zoom, the window's size, the paper) they are as a canvas painting them the
// first time draws them.
TEST(CanvasPaint, KeptRulersFollowThePointerZoomSizeAndPaper) {
    Rig kept(Page(5000, 3000));
    kept.Paint();
    const struct Case {
        const char* what;
        int zoomStep;
        int width, height;
        int paperWidth;
        POINT pointer;
    } cases[] = {
        {"the pointer moved", 0, 800, 600, 5000, {300, 200}},
        {"the pointer moved again", 0, 800, 600, 5000, {310, 260}},
        {"a zoom step in", 1, 800, 600, 5000, {310, 260}},
        {"a smaller window", 1, 640, 480, 5000, {200, 100}},
        {"a wider paper", 1, 640, 480, 9000, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto apply = [&c](Rig& rig) {
            if (rig.canvas.GetDesign().Paper().width != c.paperWidth) rig.canvas.SetPaper(Page(c.paperWidth, 3000));
            rig.manager.SetSize(c.width, c.height);
            rig.width = c.width;
            rig.height = c.height;
            if (c.zoomStep != 0 && rig.canvas.zoomIndex == 10) rig.canvas.SetZoomIndex(10 + c.zoomStep);
            rig.manager.OnMouseMove(c.pointer);
        };
        apply(kept);
        const auto shot = kept.Paint();
        // A canvas that never painted, put in the same view.
        Rig fresh(Page(c.paperWidth, 3000), c.width, c.height);
        fresh.canvas.SetZoom(kept.canvas.zoom);
        fresh.canvas.pageRect = kept.canvas.pageRect;
        fresh.canvas.pointerInView = kept.canvas.pointerInView;
        const auto expected = fresh.Paint();
        int differing = 0;
        for (const RECT& r : {kept.canvas.hRulerRect, kept.canvas.vRulerRect})
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) differing += At(*shot, x, y) != At(*expected, x, y);
        EXPECT_EQ(differing, 0);
    }
}
