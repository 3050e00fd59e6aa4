// The canvas painted from its kept drawings against the same canvas painted with keeping
// turned off (every element drawn as before): a label of every element type, turned, at
// zooms from 25 % to 800 %, scrolled, with selections, handles and drags under way; and
// after every kind of change to an element or the page, the kept painting against a fresh
// one. A move step's damage painted as the window paints it against a whole paint.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/CanvasProbe.h"
#include "core/ui/testing/UITestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

constexpr int kWidth = 900;
constexpr int kHeight = 640;

SharedPicture Picture(int w, int h, uint8_t tint) {
    auto bitmap = std::make_shared<gfx::Bitmap>(w, h, gfx::PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<uint8_t>(90 + 15 * ((x + y) % 11));
            bitmap->SetPixel(x, y, gfx::Color(a, static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 13), tint));
        }
    }
    return bitmap;
}

SharedOutline Icon(float stretch) {
    auto outline = std::make_shared<gfx::GraphicsPath>();
    outline->AddLine(0.0f, 0.0f, 10.0f * stretch, 0.0f);
    outline->AddBezier(10.0f * stretch, 0.0f, 12.0f, 4.0f, 8.0f, 8.0f, 5.0f, 10.5f);
    outline->CloseFigure();
    outline->AddEllipse(2.0f, 2.0f, 3.0f, 3.0f);
    return outline;
}

// A canvas on a 100 x 60 mm page at 203 dpi with one element of every type, some turned,
// one reaching past the page's left edge.
struct Rig {
    Rig() {
        manager.root = &canvas;
        DPaper page;
        page.width = 10000;
        page.height = 6000;
        page.backgroundColour = RGB(255, 250, 220);
        canvas.SetPaper(page);
        manager.SetSize(kWidth, kHeight);
        DPaper* p = canvas.GetDesign().ElementPage();

        const POINT l0{-300, 300}, l1{4200, 900};
        line = Add(std::make_unique<DLine>(p, &l0, &l1));
        line->thickness = 60, line->colour = RGB(0, 90, 200), line->lineStyle = 2;

        const POINT b0{500, 1200}, b1{2600, 2600};
        box = Add(std::make_unique<DBox>(p, &b0, &b1));
        box->cornerRadius = 300, box->fillColour = RGB(250, 200, 120), box->thickness = 40, box->angle = 30;

        const POINT e0{3000, 1200}, e1{4600, 2300};
        ellipse = Add(std::make_unique<DEllipse>(p, &e0, &e1));
        ellipse->fillColour = RGB(120, 220, 160), ellipse->thickness = 25;

        const POINT d0{5000, 300}, d1{6200, 1500};
        diamond = Add(std::make_unique<DDiamond>(p, &d0, &d1));
        diamond->angle = 45, diamond->borderColour = RGB(200, 0, 0), diamond->thickness = 30;

        const POINT tableAt{6600, 300};
        table = Add(std::make_unique<DTable>(p, &tableAt, 3, 2, 700, 350, 20, 0, RGB(230, 230, 255), 0));

        const POINT imageAt{500, 3000};
        image = Add(std::make_unique<DImage>(p, &imageAt));
        image->width = 1500, image->height = 1000, image->angle = 90, image->bitmap = Picture(30, 20, 150);

        const POINT iconAt{2400, 3200};
        icon = Add(std::make_unique<DPath>(p, &iconAt));
        icon->width = 900, icon->height = 1000, icon->fillColour = RGB(60, 20, 120), icon->angle = 10;
        icon->path = Icon(1.0f);

        single = Add(std::make_unique<DLabelSingleline>(p));
        single->x = 3600, single->y = 2800, single->autoSize = 1;
        single->font.lfHeight = 420;
        SetFaceName(single->font, L"Arial");
        single->content = L"Lot 42 产品";
        single->Layout(true);

        boxed = Add(std::make_unique<DLabelSingleline>(p));
        boxed->x = 6000, boxed->y = 2300, boxed->width = 3200, boxed->height = 500, boxed->angle = 180;
        boxed->hAlign = 1, boxed->invert = 1, boxed->fontColour = RGB(0, 0, 128), boxed->backColour = RGB(255, 255, 0);
        boxed->font.lfHeight = 500;
        SetFaceName(boxed->font, L"Arial");
        boxed->content = L"Boxed, centred";
        boxed->Layout(false);

        multi = Add(std::make_unique<DLabelMultiline>(p));
        multi->x = 3700, multi->y = 3600, multi->width = 1800, multi->height = 2000, multi->angle = 270;
        multi->content = L"不锈钢 stainless steel, wrapped in its box";
        multi->Layout(false);

        barcode = Add(std::make_unique<DBarcode>(p));
        barcode->x = 6200, barcode->y = 3300;
        barcode->SetParameters(L"ZVK0042", L"Code 128", 2, 900, 1, 2.0f, false, true, false, false, false, nullptr);

        code = Add(std::make_unique<DBarcode2D>(p));
        code->x = 8200, code->y = 3600, code->angle = 90;
        code->SetParameters(L"https://127.0.0.1/item/42", L"QR Code", 3, 3, 0, -1, 1, true);
        code->logo = Picture(9, 11, 40);
    }

    template <class T>
    T* Add(std::unique_ptr<T> e) {
        T* raw = e.get();
        canvas.GetDesign().Insert(std::move(e));
        return raw;
    }
    void Select(DElement* e) { canvas.GetDesign().Select(e); }
    // The window point over a document point.
    POINT At(int x, int y) const {
        const float s = canvas.Scale();
        return {canvas.viewRect.left + canvas.pageRect.left + static_cast<int>(static_cast<float>(x) * s),
                canvas.viewRect.top + canvas.pageRect.top + static_cast<int>(static_cast<float>(y) * s)};
    }

    std::vector<uint32_t> Paint(bool keep) {
        canvas.elementPainter.keepDrawings = keep;
        gfx::Bitmap window(kWidth, kHeight, gfx::PixelFormat32bppRGB);
        gfx::Graphics g(&window);
        const RECT client{0, 0, kWidth, kHeight};
        manager.Paint(g, client, client);
        std::vector<uint32_t> pixels;
        pixels.reserve(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                gfx::Color c;
                window.GetPixel(x, y, &c);
                pixels.push_back(c.GetValue() | 0xFF000000u);
            }
        }
        canvas.elementPainter.keepDrawings = true;
        return pixels;
    }

    uitest::FakeHostWindow host;
    UIManager manager{&host};
    uitest::ProbeCanvas canvas{&manager};
    DLine* line;
    DBox* box;
    DEllipse* ellipse;
    DDiamond* diamond;
    DTable* table;
    DImage* image;
    DPath* icon;
    DLabelSingleline* single;
    DLabelSingleline* boxed;
    DLabelMultiline* multi;
    DBarcode* barcode;
    DBarcode2D* code;
};

struct Difference {
    int pixels = 0;  // pixels that differ at all
    int largest = 0; // the largest difference of one channel
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Difference d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++d.pixels;
        for (int shift = 0; shift < 24; shift += 8) {
            d.largest = std::max(d.largest, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
        }
    }
    return d;
}

// A kept drawing blends the figures of one element that overlap with partial coverage (a
// border over its fill, a selection frame over the element) once more than drawing them
// straight onto the page does, and resamples a picture at a place moved by whole pixels:
// such edge pixels may differ by up to 2 levels of a channel, on at most 1 pixel in 1,000.
void ExpectSamePainting(const std::vector<uint32_t>& fresh, const std::vector<uint32_t>& kept) {
    const Difference d = Compare(fresh, kept);
    EXPECT_LE(d.largest, 2) << d.pixels << " pixels differ";
    EXPECT_LE(d.pixels, kWidth * kHeight / 1000) << "largest difference " << d.largest;
}

} // namespace

// Every zoom of the slider from 25 % to 800 %, scrolled to the page's corner and its far
// end: the painting from kept drawings, first made and then reused, is the fresh one.
TEST(CanvasKeptDrawing, PaintsAsFreshDrawingAtEveryZoom) {
    Rig rig;
    const int zooms[] = {7, 9, 10, 11, 13, 17};
    for (const int index : zooms) {
        rig.canvas.SetZoomIndex(index);
        for (const int scroll : {0, 1}) {
            SCOPED_TRACE("zoom index " + std::to_string(index) + (scroll ? ", scrolled" : ""));
            if (scroll) {
                rig.canvas.ScrollHorizontal(10000);
                rig.canvas.ScrollVertical(10000);
            }
            const auto fresh = rig.Paint(false);
            ExpectSamePainting(fresh, rig.Paint(true));
            ExpectSamePainting(fresh, rig.Paint(true));
        }
    }
    EXPECT_GT(rig.canvas.elementPainter.Cache().Count(), 0u);
}

// Selected elements with their frames and handles, the handles a resize grabs, and drags
// under way: a move with its alignment guides, a rubber band and a duplicate.
TEST(CanvasKeptDrawing, PaintsSelectionsAndDragsAsFreshDrawing) {
    Rig rig;
    rig.canvas.SetZoomIndex(11);
    rig.Select(rig.box);
    rig.Select(rig.single);
    rig.Select(rig.code);
    const auto check = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const auto fresh = rig.Paint(false);
        ExpectSamePainting(fresh, rig.Paint(true));
        ExpectSamePainting(fresh, rig.Paint(true));
    };
    check("three selected");

    // A move drag of the selection, painted at each step.
    RECT b{};
    rig.single->GetBounds(&b);
    const POINT from = rig.At((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    rig.manager.OnMouseMove(&from);
    rig.manager.OnMouseDown(&from);
    for (int step = 1; step <= 3; ++step) {
        const POINT to{from.x + 7 * step, from.y + 3 * step};
        rig.manager.OnMouseMove(&to);
        check("move step " + std::to_string(step));
    }
    rig.manager.OnMouseUp(&from);

    // A rubber band from an empty spot.
    const POINT empty = rig.At(9800, 5800);
    rig.manager.OnMouseMove(&empty);
    rig.manager.OnMouseDown(&empty);
    const POINT across = rig.At(5000, 2000);
    rig.manager.OnMouseMove(&across);
    check("rubber band");
    rig.manager.OnMouseUp(&across);

    // A duplicate drag of whatever the band selected.
    ASSERT_FALSE(rig.canvas.GetDesign().Selection().empty());
    RECT d{};
    rig.canvas.GetDesign().Selection().begin()->second->GetBounds(&d);
    const POINT grab = rig.At((d.left + d.right) / 2, (d.top + d.bottom) / 2);
    rig.host.ctrl = rig.host.alt = true;
    rig.manager.OnMouseMove(&grab);
    rig.manager.OnMouseDown(&grab);
    const POINT dropped{grab.x + 40, grab.y + 25};
    rig.manager.OnMouseMove(&dropped);
    check("duplicate drag");
    rig.host.ctrl = rig.host.alt = false;
}

namespace {

constexpr RECT kClient{0, 0, kWidth, kHeight};

// A back buffer painted as the window paints it: through a cairo context on an RGB image
// that keeps what earlier paints left outside the parts a paint draws.
class WindowBuffer {
public:
    WindowBuffer() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)) {}
    ~WindowBuffer() { cairo_surface_destroy(surface_); }
    WindowBuffer(const WindowBuffer&) = delete;
    WindowBuffer& operator=(const WindowBuffer&) = delete;

    // The parts in one pass.
    void PaintTogether(UIManager& manager, const std::vector<RECT>& parts) {
        Draw([&](gfx::Graphics& g) { manager.Paint(g, kClient, parts); });
    }
    // Each part in a pass of its own, clipped to it.
    void PaintOneByOne(UIManager& manager, const std::vector<RECT>& parts) {
        Draw([&](gfx::Graphics& g) {
            for (const RECT& part : parts) {
                const gfx::GraphicsState saved = g.Save();
                g.SetClip(gfx::Rect(part.left, part.top, part.right - part.left, part.bottom - part.top));
                manager.Paint(g, kClient, part);
                g.Restore(saved);
            }
        });
    }
    std::vector<uint32_t> Pixels() const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        std::vector<uint32_t> pixels;
        pixels.reserve(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            for (int x = 0; x < kWidth; ++x) pixels.push_back(row[x] | 0xFF000000u);
        }
        return pixels;
    }

private:
    void Draw(const std::function<void(gfx::Graphics&)>& paint) {
        cairo_t* cr = cairo_create(surface_);
        {
            gfx::Graphics g(
                std::make_unique<gfx::CairoBackend>(std::make_unique<gfx::CairoContextTarget>(cr, 96.0f, 96.0f)));
            paint(g);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }

    cairo_surface_t* surface_;
};

} // namespace

// A move step asks for the pixels it changes, and the window paints them in one pass
// clipped to those rectangles: the canvas then holds what a whole paint after the step
// draws, and what painting the rectangles one at a time draws, pixel for pixel. With the
// rulers shown at the fit zoom, and hidden, zoomed in and scrolled.
TEST(CanvasKeptDrawing, MoveStepDamagePaintedInOnePassIsTheWholePaint) {
    struct View {
        const char* what;
        int zoomIndex;
        bool rulers;
        int scroll;
    };
    for (const View& view :
         {View{"rulers at the fit zoom", 10, true, 0}, View{"no rulers, zoomed in", 11, false, 20}}) {
        SCOPED_TRACE(view.what);
        Rig rig;
        rig.canvas.SetRulersVisible(view.rulers);
        rig.manager.SetSize(kWidth, kHeight);
        rig.canvas.SetZoomIndex(view.zoomIndex);
        rig.canvas.ScrollHorizontal(view.scroll);
        rig.canvas.ScrollVertical(view.scroll);
        rig.Select(rig.single);
        rig.Select(rig.ellipse);
        const std::vector<RECT> all{kClient};
        WindowBuffer together, oneByOne, whole;
        together.PaintTogether(rig.manager, all);
        oneByOne.PaintTogether(rig.manager, all);

        RECT b{};
        rig.ellipse->GetBounds(&b);
        const POINT from = rig.At((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        rig.manager.OnMouseMove(&from);
        rig.manager.OnMouseDown(&from);
        ASSERT_EQ(rig.canvas.DragMode(), kDragMove);
        for (int step = 1; step <= 4; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            rig.host.invalidated.clear();
            const POINT to{from.x + 5 * step, from.y + 3 * step};
            rig.manager.OnMouseMove(&to);
            const std::vector<RECT> damage = rig.host.invalidated;
            // Not the whole canvas, which comes as one rectangle.
            ASSERT_GT(damage.size(), 1u) << "the step asked for the whole canvas";
            together.PaintTogether(rig.manager, damage);
            oneByOne.PaintOneByOne(rig.manager, damage);
            whole.PaintTogether(rig.manager, all);
            const auto expected = whole.Pixels();
            EXPECT_EQ(Compare(expected, together.Pixels()).pixels, 0);
            EXPECT_EQ(Compare(expected, oneByOne.Pixels()).pixels, 0);
        }
        rig.manager.OnMouseUp(&from);
    }
}

namespace {

// Every kind of change to an element or the page; shows: whether the painting changes.
struct Change {
    const char* what;
    std::function<void(Rig&)> apply;
    bool shows;
};

std::vector<Change> Changes() {
    return {
        {"box moved", [](Rig& r) { r.box->Offset(130, -70); }, true},
        {"box resized",
         [](Rig& r) {
             RECT bounds{};
             r.box->GetBounds(&bounds);
             bounds.right += 300;
             r.box->SetBounds(&bounds);
         },
         true},
        {"box fill colour", [](Rig& r) { r.box->fillColour = RGB(10, 120, 250); }, true},
        {"box border thickness", [](Rig& r) { r.box->thickness = 90; }, true},
        {"line style", [](Rig& r) { r.line->lineStyle = 4; }, true},
        {"line end", [](Rig& r) { r.line->x2 += 400; }, true},
        {"ellipse turned", [](Rig& r) { r.ellipse->angle = 60; }, true},
        {"diamond border colour", [](Rig& r) { r.diamond->borderColour = RGB(0, 160, 0); }, true},
        {"table column width", [](Rig& r) { r.table->columnWidths[0] += 300; }, true},
        {"table cells merged",
         [](Rig& r) {
             r.table->cells[0][0] = {1, 2, 0}, r.table->cells[0][1] = {1, 1, 1};
         },
         true},
        {"text content", [](Rig& r) { r.single->SetContent(L"Lot 43 产品"); }, true},
        {"text written without layout", [](Rig& r) { r.boxed->content = L"Written straight"; }, true},
        {"text font",
         [](Rig& r) {
             LOGFONTW font = r.single->font;
             font.lfItalic = 1;
             r.single->SetLogFont(&font);
         },
         true},
        {"text font face", [](Rig& r) { r.boxed->SetFontName(L"Courier New"); }, true},
        {"text colour", [](Rig& r) { r.single->fontColour = RGB(200, 0, 0); }, true},
        {"text background", [](Rig& r) { r.single->backColour = RGB(180, 255, 180); }, true},
        {"text turned", [](Rig& r) { r.single->angle = 90; }, true},
        {"text aligned",
         [](Rig& r) {
             r.boxed->hAlign = 2;
             r.boxed->Layout(false);
         },
         true},
        {"text inverted back", [](Rig& r) { r.boxed->invert = 0; }, true},
        {"multi-line content", [](Rig& r) { r.multi->SetContent(L"其他 another text"); }, true},
        {"text bound to data", [](Rig& r) { r.single->SetDataField(L"lot"); }, false},
        {"barcode content", [](Rig& r) { r.barcode->SetContent(L"ZVK0043"); }, true},
        {"barcode text hidden",
         [](Rig& r) {
             r.barcode->SetParameters(L"ZVK0042", L"Code 128", 2, 900, 1, 2.0f, false, false, false, false, false,
                                      nullptr);
         },
         true},
        {"code text", [](Rig& r) { r.code->SetText(L"https://127.0.0.1/item/43"); }, true},
        {"code module size", [](Rig& r) { r.code->SetXFactor(4); }, true},
        {"code logo", [](Rig& r) { r.code->logo = Picture(9, 11, 250); }, true},
        {"picture replaced", [](Rig& r) { r.image->bitmap = Picture(30, 20, 10); }, true},
        {"picture turned", [](Rig& r) { r.image->angle = 0; }, true},
        {"icon outline", [](Rig& r) { r.icon->path = Icon(1.6f); }, true},
        {"icon colour", [](Rig& r) { r.icon->fillColour = RGB(250, 120, 0); }, true},
        {"selected", [](Rig& r) { r.Select(r.diamond); }, true},
        {"deleted", [](Rig& r) { r.canvas.GetDesign().Erase(r.ellipse->id); }, true},
        {"page resolution",
         [](Rig& r) {
             DPaper p = r.canvas.GetDesign().Paper();
             p.dpi = 300;
             r.canvas.UpdatePaperAndDpi(p);
         },
         true},
        {"page size",
         [](Rig& r) {
             DPaper p = r.canvas.GetDesign().Paper();
             p.width = 8000;
             p.height = 5000;
             r.canvas.UpdatePaper(p);
         },
         true},
        {"page corners rounded",
         [](Rig& r) {
             DPaper p = r.canvas.GetDesign().Paper();
             p.cornerRadius = 800;
             r.canvas.UpdatePaper(p);
         },
         true},
        {"page background",
         [](Rig& r) {
             DPaper p = r.canvas.GetDesign().Paper();
             p.backgroundColour = RGB(200, 230, 255);
             r.canvas.GetDesign().SetPageSetup(p);
         },
         true},
        {"zoom", [](Rig& r) { r.canvas.SetZoomIndex(12); }, true},
    };
}

} // namespace

// After a change of an element or of the page, the painting from kept drawings is a fresh
// one; the changes that show must show (or the comparison would prove nothing).
TEST(CanvasKeptDrawing, EveryChangeIsPaintedAfresh) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.what);
        Rig rig;
        rig.Paint(true);
        const auto before = rig.Paint(true);
        change.apply(rig);
        const auto kept = rig.Paint(true);
        ExpectSamePainting(rig.Paint(false), kept);
        if (change.shows) {
            EXPECT_GT(Compare(before, kept).pixels, 0);
        }
    }
}

// Undo puts back copies of the elements under their ids: they are drawn as they are, not
// as the kept drawings of the elements they replace.
TEST(CanvasKeptDrawing, UndoneChangesArePaintedAfresh) {
    Rig rig;
    rig.canvas.PushUndo(kUndoFormat);
    const auto original = rig.Paint(true);
    rig.box->fillColour = RGB(0, 0, 0);
    rig.single->SetContent(L"Changed");
    rig.canvas.PushUndo(kUndoFormat);
    const auto changed = rig.Paint(true);
    EXPECT_GT(Compare(original, changed).pixels, 0);
    rig.canvas.Undo();
    const auto undone = rig.Paint(true);
    ExpectSamePainting(rig.Paint(false), undone);
    ExpectSamePainting(original, undone);
}

// Drawings are made once per zoom and reused: an unchanged repaint and a zoom back to a
// zoom shown before draw nothing; a moved element is drawn again, alone.
TEST(CanvasKeptDrawing, DrawsOnlyWhatChanged) {
    Rig rig;
    const ElementDrawingCache& cache = rig.canvas.elementPainter.Cache();
    rig.Paint(true);
    const size_t first = cache.Recorded();
    EXPECT_EQ(first, rig.canvas.GetDesign().Elements().size());
    rig.Paint(true);
    EXPECT_EQ(cache.Recorded(), first);

    rig.ellipse->Offset(50, 0);
    rig.Paint(true);
    EXPECT_EQ(cache.Recorded(), first + 1);

    rig.canvas.SetZoomIndex(11);
    rig.Paint(true);
    const size_t zoomed = cache.Recorded();
    EXPECT_GT(zoomed, first + 1);
    rig.canvas.SetZoomIndex(10);
    rig.Paint(true);
    rig.canvas.SetZoomIndex(11);
    rig.Paint(true);
    EXPECT_EQ(cache.Recorded(), zoomed);
}

// An element of a class the drawing key does not know is drawn afresh in every paint.
TEST(CanvasKeptDrawing, DrawsUnknownElementClassesEveryTime) {
    struct CountedBox : DBox {
        CountedBox(DPaper* p, const POINT* a, const POINT* b) : DBox(p, a, b) {}
        void Draw(gfx::Graphics* g, bool selected, float scale) override {
            ++draws;
            DBox::Draw(g, selected, scale + shade);
        }
        int draws = 0;
        float shade = 0;
    };
    Rig rig;
    const POINT a{7000, 4200}, b{9500, 5600};
    auto* counted = rig.Add(std::make_unique<CountedBox>(rig.canvas.GetDesign().ElementPage(), &a, &b));
    counted->fillColour = RGB(90, 90, 255);
    rig.Paint(true);
    rig.Paint(true);
    EXPECT_EQ(counted->draws, 2);
    // A change the key could not see still shows.
    counted->shade = 0.01f;
    const auto kept = rig.Paint(true);
    ExpectSamePainting(rig.Paint(false), kept);
}

// Layers beyond the memory bound, which all canvases share, are not kept: their elements
// are drawn as usual, the least recently shown layers of any canvas make room, and the
// painting stays the fresh one.
TEST(CanvasKeptDrawing, KeepsNoMoreThanItsBound) {
    const auto fill = [](Rig& rig) {
        for (int i = 0; i < 40; ++i) {
            const POINT a{-200 + i, -200}, b{10200, 6200 - i};
            DBox* box = rig.Add(std::make_unique<DBox>(rig.canvas.GetDesign().ElementPage(), &a, &b));
            box->fillColour = RGB(i * 6, 255 - i * 6, 128);
        }
        rig.canvas.SetZoomIndex(17);
    };
    Rig first;
    fill(first);
    const auto kept = first.Paint(true);
    const ElementDrawingCache& cache = first.canvas.elementPainter.Cache();
    EXPECT_LE(ElementDrawingCache::TotalBytes(), ElementDrawingCache::kMaxBytes);
    EXPECT_LT(cache.Count(), first.canvas.GetDesign().Elements().size());
    ExpectSamePainting(first.Paint(false), kept);
    ExpectSamePainting(kept, first.Paint(true));

    // A second canvas takes the room the first one's layers held.
    const size_t firstBytes = cache.Bytes();
    Rig second;
    fill(second);
    const auto secondKept = second.Paint(true);
    EXPECT_LE(ElementDrawingCache::TotalBytes(), ElementDrawingCache::kMaxBytes);
    EXPECT_LT(cache.Bytes(), firstBytes);
    EXPECT_GT(second.canvas.elementPainter.Cache().Count(), 0u);
    ExpectSamePainting(second.Paint(false), secondKept);
    ExpectSamePainting(first.Paint(false), first.Paint(true));
}

// ---- Drawing the neighbouring zooms ahead while the canvas is idle

namespace {

// Runs the idle work to its end; the slices it took.
int DrawAheadToEnd(Rig& rig) {
    int slices = 0;
    while (rig.canvas.DrawZoomAhead()) ++slices;
    return slices + 1;
}

} // namespace

// A step in or out after the idle work lays down only drawings made ahead, and paints what
// a fresh paint does: at several zooms, scrolled to the page's far corner, with selected
// elements and their handles.
TEST(CanvasZoomAhead, StepAfterIdleWorkPaintsAsFreshDrawing) {
    for (const int index : {8, 10, 11, 13}) {
        for (const int step : {+1, -1}) {
            for (const int scroll : {0, 1}) {
                SCOPED_TRACE("zoom index " + std::to_string(index) + " step " + std::to_string(step) +
                             (scroll ? ", scrolled" : ""));
                Rig rig;
                rig.Select(rig.box);
                rig.Select(rig.code);
                rig.canvas.SetZoomIndex(index);
                if (scroll) {
                    rig.canvas.ScrollHorizontal(10000);
                    rig.canvas.ScrollVertical(10000);
                }
                rig.Paint(true);
                DrawAheadToEnd(rig);
                const ElementDrawingCache& cache = rig.canvas.elementPainter.Cache();
                const size_t recorded = cache.Recorded();
                rig.canvas.SetZoomIndex(index + step);
                const auto kept = rig.Paint(true);
                EXPECT_EQ(cache.Recorded(), recorded) << "the step drew elements again";
                ExpectSamePainting(rig.Paint(false), kept);
            }
        }
    }
}

// A change made while the idle work is under way, before any repaint, leaves no drawing of
// the element as it was: the step after it paints as a fresh paint.
TEST(CanvasZoomAhead, ChangeDuringIdleWorkLeavesNoStaleDrawing) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.what);
        Rig rig;
        rig.Paint(true);
        // The first slice draws the zoom one step in whole.
        ASSERT_TRUE(rig.canvas.DrawZoomAhead());
        change.apply(rig);
        DrawAheadToEnd(rig);
        rig.canvas.SetZoomIndex(rig.canvas.zoomIndex + 1);
        const auto kept = rig.Paint(true);
        ExpectSamePainting(rig.Paint(false), kept);
    }
}

// Each slice draws at most kZoomAheadElementsPerSlice elements; the work stops when the
// view moves before the paint and starts again after it. The host's timer runs exactly
// while work is left, and its ticks do the slices.
TEST(CanvasZoomAhead, SlicesAreBoundedAndFollowTheView) {
    Rig rig;
    for (int i = 0; i < 60; ++i) {
        const POINT a{200 + i * 150, 4000}, b{300 + i * 150, 5800};
        rig.Add(std::make_unique<DBox>(rig.canvas.GetDesign().ElementPage(), &a, &b))->fillColour = RGB(i * 4, 90, 200);
    }
    const size_t count = rig.canvas.GetDesign().Elements().size();
    const ElementDrawingCache& cache = rig.canvas.elementPainter.Cache();
    rig.Paint(true);
    EXPECT_EQ(rig.host.timers.count(kZoomAheadTimerId), 1u);
    size_t before = cache.Recorded();
    int slices = 0;
    while (rig.host.timers.count(kZoomAheadTimerId) != 0) {
        rig.manager.OnTimer(kZoomAheadTimerId, 0);
        EXPECT_LE(cache.Recorded() - before, kZoomAheadElementsPerSlice);
        before = cache.Recorded();
        ASSERT_LT(++slices, 100);
    }
    // Every element at both neighbouring zooms.
    EXPECT_EQ(cache.Recorded(), 3 * count);
    EXPECT_GE(size_t(slices), 2 * count / kZoomAheadElementsPerSlice);
    // Another timer's ticks do no work.
    rig.Paint(true);
    before = cache.Recorded();
    rig.manager.OnTimer(kZoomAheadTimerId + 1, 0);
    EXPECT_EQ(cache.Recorded(), before);

    // A zoom, a scroll, and a resized window before the paint stop the work.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"zoom", [&] { rig.canvas.SetZoomIndex(13); }},
        {"scroll", [&] { rig.canvas.ScrollHorizontal(40); }},
        {"resize", [&] { rig.manager.SetSize(kWidth - 50, kHeight); }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        rig.canvas.SetZoomIndex(12);
        rig.Paint(true);
        ASSERT_TRUE(rig.canvas.DrawZoomAhead());
        const RECT page = rig.canvas.pageRect;
        move();
        ASSERT_NE(rig.canvas.pageRect.left, page.left) << "the view did not move";
        before = cache.Recorded();
        EXPECT_FALSE(rig.canvas.DrawZoomAhead());
        EXPECT_EQ(cache.Recorded(), before);
        rig.Paint(true);
        EXPECT_TRUE(rig.canvas.DrawZoomAhead());
    }
    // A paint with keeping turned off plans nothing.
    rig.Paint(false);
    EXPECT_FALSE(rig.canvas.DrawZoomAhead());
}

// With fresh views drawn as usual (as the designer's label windows paint), a paint that
// finds nothing kept for its view (the first, here scrolled or not) records no element and
// paints what drawing as usual does; the idle work keeps that view's drawings first, so a
// paint after a change of one element draws that element alone. Selected elements keep
// their handles as they are painted.
TEST(CanvasZoomAhead, AFreshViewIsPaintedAsUsualAndKeptInTheIdleTime) {
    for (const bool selected : {false, true}) {
        for (const int scroll : {0, 1}) {
            SCOPED_TRACE(std::string(selected ? "selected" : "none selected") + (scroll ? ", scrolled" : ""));
            Rig rig;
            rig.canvas.SetRecordFreshViewsAhead(true);
            if (selected) {
                rig.Select(rig.box);
                rig.Select(rig.code);
            }
            rig.canvas.SetZoomIndex(11);
            if (scroll) {
                rig.canvas.ScrollHorizontal(10000);
                rig.canvas.ScrollVertical(10000);
            }
            const ElementDrawingCache& cache = rig.canvas.elementPainter.Cache();
            const auto fresh = rig.Paint(false);
            const auto first = rig.Paint(true);
            EXPECT_EQ(cache.Recorded(), selected ? 2u : 0u) << "the paint recorded elements";
            if (selected) {
                ExpectSamePainting(fresh, first);
            } else {
                EXPECT_EQ(Compare(fresh, first).pixels, 0);
            }
            DrawAheadToEnd(rig);
            rig.ellipse->Offset(50, 0);
            const size_t recorded = cache.Recorded();
            const auto kept = rig.Paint(true);
            EXPECT_EQ(cache.Recorded(), recorded + 1) << "the view's drawings were not kept in the idle time";
            ExpectSamePainting(rig.Paint(false), kept);
        }
    }
}

// The idle work stays within the shared bound and never pushes out what a canvas showed
// in its last paint, its own or another's: a repaint of either after it draws nothing.
TEST(CanvasZoomAhead, KeepsTheBoundAndTheShownDrawings) {
    const auto fill = [](Rig& rig) {
        for (int i = 0; i < 40; ++i) {
            const POINT a{-200 + i, -200}, b{10200, 6200 - i};
            DBox* box = rig.Add(std::make_unique<DBox>(rig.canvas.GetDesign().ElementPage(), &a, &b));
            box->fillColour = RGB(i * 6, 255 - i * 6, 128);
        }
        rig.canvas.SetZoomIndex(16);
    };
    Rig other;
    fill(other);
    other.Paint(true);
    Rig rig;
    fill(rig);
    const auto shown = rig.Paint(true);
    const ElementDrawingCache& cache = rig.canvas.elementPainter.Cache();
    const size_t otherBytes = other.canvas.elementPainter.Cache().Bytes();
    ASSERT_GT(otherBytes, 0u);
    DrawAheadToEnd(rig);
    EXPECT_LE(ElementDrawingCache::TotalBytes(), ElementDrawingCache::kMaxBytes);
    EXPECT_GE(other.canvas.elementPainter.Cache().Bytes(), otherBytes);
    const size_t recorded = cache.Recorded();
    ExpectSamePainting(shown, rig.Paint(true));
    EXPECT_EQ(cache.Recorded(), recorded);
    // What did not fit is drawn at the step as usual.
    rig.canvas.SetZoomIndex(17);
    const auto kept = rig.Paint(true);
    ExpectSamePainting(rig.Paint(false), kept);
}
