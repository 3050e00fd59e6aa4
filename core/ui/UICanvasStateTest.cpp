// The canvas' state without a display: unit conversions, fit zoom, zoom steps, page
// placement and thumbs over random view sizes, the document life cycle and the queries.
// Sample print data is read back by Python's json module.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Table.h"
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

DPaper Page(int width, int height, int dpi = 203) {
    DPaper p;
    p.width = width;
    p.height = height;
    p.dpi = dpi;
    return p;
}

// A canvas as the root of a window-less manager, started on a page and sized.
struct Rig {
    explicit Rig(const DPaper& page, int w = 800, int h = 600) {
        manager.root = &canvas;
        canvas.SetPaper(page);
        manager.SetSize(w, h);
    }
    UIManager manager;
    uitest::ProbeCanvas canvas{&manager};
};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

template <class T>
T* Add(UIBaseCanvas& canvas, std::unique_ptr<T> e) {
    T* raw = e.get();
    canvas.GetDesign().Insert(std::move(e));
    return raw;
}

void Select(UIBaseCanvas& canvas, DElement* e) { canvas.GetDesign().Select(e); }

} // namespace

// View point to document point: (v - page origin) / zoom x 2540 / dpi, rounded half away
// from zero in single precision; sizes the same without the origin.
TEST(CanvasUnits, ScreenAndSizeToDocumentRoundHalvesAwayFromZero) {
    struct Case {
        int dpi;
        float zoom;
        POINT in, doc, size;
    };
    const Case cases[] = {
        // 2540 dpi at zoom 2: one view pixel is half a document unit.
        {2540, 2.0f, {11, 21}, {1, 1}, {6, 11}},      // +0.5 -> 1, 10.5 -> 11
        {2540, 2.0f, {9, 19}, {-1, -1}, {5, 10}},     // -0.5 -> -1, 4.5 -> 5
        {2540, 2.0f, {13, 17}, {2, -2}, {7, 9}},      // 1.5 -> 2, -1.5 -> -2, 8.5 -> 9
        {2540, 2.0f, {-3, -5}, {-7, -13}, {-2, -3}},  // -6.5 -> -7, -1.5 -> -2, -2.5 -> -3
        {203, 1.0f, {11, 20}, {13, 0}, {138, 250}},   // 12.51 -> 13; 11 px = 137.6 -> 138
        {203, 1.0f, {9, 20}, {-13, 0}, {113, 250}},
        {203, 0.5f, {10, 21}, {0, 25}, {250, 526}},   // 25.02 -> 25, 525.52 -> 526
        {300, 4.0f, {10, 20}, {0, 0}, {21, 42}},      // 10 px at zoom 4, 300 dpi = 21.17 -> 21
    };
    UIManager manager;
    uitest::ProbeCanvas canvas(&manager);
    canvas.pageRect = {10, 20, 500, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, zoom " << c.zoom << ", (" << c.in.x << ", " << c.in.y << ")");
        DPaper page = canvas.GetDesign().Paper();
        page.dpi = c.dpi;
        canvas.GetDesign().SetPageSetup(page);
        canvas.zoom = c.zoom;
        POINT out{};
        canvas.ScreenToDocument(&out, &c.in);
        EXPECT_EQ(out, c.doc);
        POINT inPlace = c.in;
        canvas.ScreenToDocument(&inPlace);
        EXPECT_EQ(inPlace, c.doc);
        POINT size = c.in;
        canvas.SizeToDocument(&size);
        EXPECT_EQ(size, c.size);
    }
    // Without a resolution nothing converts to a point off the page.
    DPaper page = canvas.GetDesign().Paper();
    page.dpi = 0;
    canvas.GetDesign().SetPageSetup(page);
    POINT p{100, 100};
    canvas.ScreenToDocument(&p);
    EXPECT_EQ(p, (POINT{0, 0}));
}

// Random canvases from 1 x 1 to 3000 x 3000, random pages and zoom indexes: everything
// stays finite, thumbs keep their sizes, a narrower page is centred, a wider one covers the
// view, thumbs are at a track end exactly when the page's edge meets the view's edge, and
// moving a thumb and back puts the page back.
TEST(CanvasZoom, PlacementHoldsOverRandomViewsAndZooms) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> side(1, 3000), pageSide(1, 200000), index(0, 20), coin(0, 1);
    const int dpis[] = {100, 203, 300, 600};
    for (int round = 0; round < 400; ++round) {
        const int w = side(random), h = side(random);
        Rig rig(Page(pageSide(random), pageSide(random), dpis[round % 4]), w, h);
        uitest::ProbeCanvas& c = rig.canvas;
        if (coin(random) != 0) {
            c.SetRulersVisible(false);
            rig.manager.SetSize(w, h);
        }
        c.SetZoomIndex(index(random));
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << w << " x " << h << ", page "
                                        << c.GetDesign().Paper().width << " x " << c.GetDesign().Paper().height << " @"
                                        << c.GetDesign().Paper().dpi << ", index " << c.zoomIndex);
        for (float v : {c.zoom, c.fitZoom, c.pageX0, c.pageX1, c.pageY0, c.pageY1}) ASSERT_TRUE(std::isfinite(v));
        ASSERT_GT(c.zoom, 0.0f);
        ASSERT_GT(c.fitZoom, 0.0f);

        struct Axis {
            float p0, p1;
            int view;
            RECT track, thumb;
            bool horizontal;
        };
        const Axis axes[] = {{c.pageX0, c.pageX1, Width(c.viewRect), c.hTrackRect, c.hThumbRect, true},
                             {c.pageY0, c.pageY1, Height(c.viewRect), c.vTrackRect, c.vThumbRect, false}};
        for (const Axis& a : axes) {
            SCOPED_TRACE(a.horizontal ? "horizontal" : "vertical");
            const float pw = a.p1 - a.p0;
            const int trackLength = a.horizontal ? Width(a.track) : Height(a.track);
            const int thumbLength = a.horizontal ? Width(a.thumb) : Height(a.thumb);
            const int start = a.horizontal ? a.thumb.left - a.track.left : a.thumb.top - a.track.top;
            if (static_cast<float>(a.view) > pw) {
                EXPECT_TRUE(IsRectEmpty(a.thumb));
                EXPECT_NEAR(a.p0, (a.view - pw) * 0.5f, 1e-3f * std::max(1.0f, pw));
                continue;
            }
            EXPECT_LE(a.p0, 0.0f);
            EXPECT_GE(a.p1, static_cast<float>(a.view));
            if (trackLength >= 16) {
                EXPECT_GE(thumbLength, 16);
                EXPECT_LE(thumbLength, trackLength);
            }
            const int free = trackLength - thumbLength;
            if (free >= 2) {
                EXPECT_EQ(start == 0, a.p0 == 0.0f);
                EXPECT_EQ(start == free, a.p1 == static_cast<float>(a.view));
            }
        }

        // The horizontal thumb: to the left end, to the right end, and a move and back.
        const int free = Width(c.hTrackRect) - Width(c.hThumbRect);
        if (!IsRectEmpty(c.hThumbRect) && free > 0) {
            c.ScrollHorizontal(-100000);
            EXPECT_EQ(c.hThumbRect.left, c.hTrackRect.left);
            EXPECT_EQ(c.pageX0, 0.0f);
            c.ScrollHorizontal(100000);
            EXPECT_EQ(c.hThumbRect.right, c.hTrackRect.right);
            EXPECT_EQ(c.pageX1, static_cast<float>(Width(c.viewRect)));
            c.ScrollHorizontal(-free / 2);
            const float x0 = c.pageX0;
            const RECT thumb = c.hThumbRect;
            c.ScrollHorizontal(-7);
            const int moved = thumb.left - c.hThumbRect.left;
            c.ScrollHorizontal(moved);
            EXPECT_EQ(c.hThumbRect, thumb);
            EXPECT_EQ(c.pageX0, x0);
        }
        const int vFree = Height(c.vTrackRect) - Height(c.vThumbRect);
        if (!IsRectEmpty(c.vThumbRect) && vFree > 0) {
            c.ScrollVertical(100000);
            EXPECT_EQ(c.pageY1, static_cast<float>(Height(c.viewRect)));
            c.ScrollVertical(-100000);
            EXPECT_EQ(c.pageY0, 0.0f);
        }
    }
}

// The fit zoom leaves 10 pixels around the page on its tighter axis; the index's step
// multiplies it; the ends of the index range are sticky; a resize goes back to the fit
// zoom but keeps the index.
TEST(CanvasZoom, StepsMultiplyTheFitZoomAndAResizeKeepsTheIndex) {
    Rig rig(Page(5000, 3000), 800, 600); // 399.6 x 239.8 dots
    uitest::ProbeCanvas& c = rig.canvas;
    // View 767 x 567 with rulers: fx = 747 / 399.6, fy = 547 / 239.76.
    const float fit = std::min(747.0f / static_cast<float>(5000 * 203 / 2540.0),
                               547.0f / static_cast<float>(3000 * 203 / 2540.0));
    EXPECT_FLOAT_EQ(c.fitZoom, fit);
    EXPECT_FLOAT_EQ(c.zoom, fit);
    EXPECT_EQ(c.zoomIndex, 10);
    EXPECT_NEAR(c.pageX1 - c.pageX0, 747.0f, 1e-3f);
    c.SetZoomIndex(0);
    EXPECT_FLOAT_EQ(c.zoom, c.fitZoom / 32);
    c.SetZoomIndex(-5);
    EXPECT_EQ(c.zoomIndex, 0);
    EXPECT_FLOAT_EQ(c.zoom, c.fitZoom / 32);
    c.SetZoomIndex(99);
    EXPECT_EQ(c.zoomIndex, 20);
    EXPECT_FLOAT_EQ(c.zoom, c.fitZoom * 32);
    c.SetZoomIndex(21);
    EXPECT_FLOAT_EQ(c.zoom, c.fitZoom * 32);

    c.SetZoomIndex(15);
    rig.manager.SetSize(1200, 900);
    EXPECT_EQ(c.zoomIndex, 15);
    EXPECT_FLOAT_EQ(c.zoom, c.fitZoom);
    EXPECT_NE(c.fitZoom, fit);
}

// A canvas too small for the page and its 10-pixel border (53 px or less with rulers)
// keeps the zoom it has: the zoom never becomes 0 or negative.
TEST(CanvasZoom, TinyCanvasKeepsItsZoom) {
    for (const auto& [w, h] : {std::pair{53, 400}, {400, 53}, {38, 38}, {1, 1}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Rig rig(Page(5000, 3000), 800, 600);
        const float before = rig.canvas.zoom;
        const float fitBefore = rig.canvas.fitZoom;
        rig.manager.SetSize(w, h);
        EXPECT_EQ(rig.canvas.zoom, before);
        EXPECT_EQ(rig.canvas.fitZoom, fitBefore);
        rig.canvas.SetZoomIndex(0);
        EXPECT_GT(rig.canvas.zoom, 0.0f);
    }
    // A page without a size or resolution: fit zoom 1, the zoom untouched.
    Rig empty(Page(0, 3000), 800, 600);
    EXPECT_EQ(empty.canvas.fitZoom, 1.0f);
    EXPECT_EQ(empty.canvas.zoom, 1.0f);
}

// A page exactly as wide as the view scrolls (it is not centred), with its thumb at the
// start of the track; a thumb that fills its track scrolls nothing.
TEST(CanvasScroll, EdgeCasesOfTheThumbs) {
    UIManager manager;
    uitest::ProbeCanvas c(&manager);
    c.GetDesign().SetPageSetup(Page(8000, 4000, 254)); // 800 x 400 pixels at zoom 1
    c.viewRect = {0, 0, 800, 600};
    c.hTrackRect = {216, 600, 769, 615};
    c.vTrackRect = {800, 16, 815, 569};
    c.SetZoom(1.0f);
    EXPECT_EQ(c.pageX0, 0.0f);
    EXPECT_EQ(c.pageX1, 800.0f);
    EXPECT_EQ(c.hThumbRect, (RECT{216, 600, 769, 615})); // the whole track
    EXPECT_TRUE(IsRectEmpty(c.vThumbRect));
    EXPECT_EQ(c.pageY0, 100.0f); // centred
    c.ScrollHorizontal(10);
    EXPECT_EQ(c.pageX0, 0.0f);

    // 262 wide: a 15-pixel track, a thumb of 15 that cannot move.
    Rig narrow(Page(50000, 1000), 262, 600);
    narrow.canvas.SetZoomIndex(14);
    EXPECT_EQ(Width(narrow.canvas.hTrackRect), 15);
    EXPECT_EQ(narrow.canvas.hThumbRect.left, narrow.canvas.hTrackRect.left);
    EXPECT_EQ(Width(narrow.canvas.hThumbRect), 15);
    const float x0 = narrow.canvas.pageX0;
    narrow.canvas.hThumbRect.left += 3; // even a thumb pushed off its place scrolls nothing
    narrow.canvas.hThumbRect.right += 3;
    narrow.canvas.ScrollFromHorizontalThumb();
    EXPECT_EQ(narrow.canvas.pageX0, x0);
}

// A new design and an opened one: shown and enabled, one snapshot numbered 0 that counts
// as saved, listeners told; Clear hides the canvas and drops the design.
TEST(CanvasLifeCycle, NewAndOpenedDesignsStartWithOneSavedSnapshot) {
    struct Listener : OnCanvasResetListener, OnSelectItemsChangedListener, OnDataSourceChangedListener {
        void OnCanvasReset(UIControl*) override { log += "reset "; }
        void OnSelectItemsChanged(UIControl*, int n) override { log += "select" + std::to_string(n) + " "; }
        void OnDataSourceChanged(UIControl*) override { log += "data "; }
        std::string log;
    } listener;
    UIManager manager;
    uitest::ProbeCanvas c(&manager);
    manager.root = &c;
    EXPECT_FALSE(c.visible);
    EXPECT_FALSE(c.enabled);
    c.SetResetListener(&listener);
    c.SetSelectListener(&listener);
    c.SetDataSourceListener(&listener);
    while (c.GetDesign().ElementPage()->NewId() < 41) {}
    DPaper p = Page(6000, 4000, 300);
    p.rows = 2;
    p.columns = 3;
    p.labelGuid = L"guid";
    p.language = L"PPLB";
    c.SetPaper(p);
    EXPECT_TRUE(c.visible);
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.GetDesign().Paper().nextId, 41);
    EXPECT_EQ(c.GetDesign().Paper().dpi, 300);
    EXPECT_EQ(c.GetDesign().Paper().columns, 3);
    EXPECT_EQ(c.GetDesign().Paper().labelGuid, L"guid");
    EXPECT_EQ(c.GetDesign().Paper().language, L"PPLB");
    ASSERT_EQ(c.GetDesign().History().size(), 1u);
    EXPECT_EQ(c.GetDesign().History().front()->kind, kUndoNew);
    EXPECT_EQ(c.GetDesign().UndoIndex(), 0);
    EXPECT_EQ(c.GetDesign().SavedIndex(), 0);
    EXPECT_EQ(listener.log, "select0 data reset select0 ");

    // Opening: Clear, load, ResetView, ResetHistory.
    listener.log.clear();
    c.Clear();
    EXPECT_FALSE(c.visible);
    EXPECT_TRUE(c.GetDesign().History().empty());
    Add(c, std::make_unique<DBox>(c.GetDesign().ElementPage()));
    c.ResetView();
    EXPECT_TRUE(c.ResetHistory());
    ASSERT_EQ(c.GetDesign().History().size(), 1u);
    EXPECT_EQ(c.GetDesign().History().front()->kind, kUndoLoaded);
    EXPECT_EQ(c.GetDesign().History().front()->elements.size(), 1u);
    EXPECT_EQ(c.GetDesign().UndoIndex(), 0);
    EXPECT_EQ(c.GetDesign().SavedIndex(), 0);
    EXPECT_EQ(listener.log, "select0 data reset select0 ");
}

// After 150 snapshots the history keeps the newest 101; an undo step followed by a new
// change drops the redo tail even when numbers have outgrown positions.
TEST(CanvasLifeCycle, HistoryDropsTheOldestAndTheRedoTail) {
    Rig rig(Page(5000, 3000));
    uitest::ProbeCanvas& c = rig.canvas;
    for (int i = 0; i < 150; ++i) c.PushUndo(kUndoMoved);
    EXPECT_EQ(c.GetDesign().UndoIndex(), 150);
    EXPECT_EQ(c.GetDesign().History().size(), 101u);
    EXPECT_EQ(c.GetDesign().History().front()->index, 50);
    ASSERT_TRUE(c.GetDesign().Restore(148)); // two steps back
    c.PushUndo(kUndoFormat);
    EXPECT_EQ(c.GetDesign().UndoIndex(), 149);
    EXPECT_EQ(c.GetDesign().History().back()->index, 149);
    EXPECT_EQ(c.GetDesign().History().back()->kind, kUndoFormat);
    int numbered149 = 0;
    for (const auto& a : c.GetDesign().History()) numbered149 += a->index == 149;
    EXPECT_EQ(numbered149, 1);
}

// Selection counts: a multi-line text is a text and a multi-line text, a table a table and
// a shape; every selected element counts once in the total.
TEST(CanvasQueries, SelectionInfoCountsByType) {
    Rig rig(Page(5000, 3000));
    uitest::ProbeCanvas& c = rig.canvas;
    const POINT a{0, 0}, b{100, 100};
    DElement* line = Add(c, std::make_unique<DLine>(c.GetDesign().ElementPage(), &a, &b));
    DElement* table = Add(c, std::make_unique<DTable>(c.GetDesign().ElementPage()));
    DElement* multi = Add(c, std::make_unique<DLabelMultiline>(c.GetDesign().ElementPage()));
    DElement* single = Add(c, std::make_unique<DLabelSingleline>(c.GetDesign().ElementPage()));
    DElement* code = Add(c, std::make_unique<DBarcode2D>(c.GetDesign().ElementPage()));
    Add(c, std::make_unique<DBox>(c.GetDesign().ElementPage(), &a, &b)); // not selected
    for (DElement* e : {line, table, multi, single, code}) Select(c, e);
    SelectionInfo info;
    info.total = 99;
    c.GetSelectionInfo(&info);
    SelectionInfo expected;
    expected.lines = 1;
    expected.tables = 1;
    expected.texts = 2;
    expected.multilineTexts = 1;
    expected.barcodes2D = 1;
    expected.shapes = 2;
    expected.selected = 5;
    expected.total = 6;
    EXPECT_EQ(info, expected);
}

// Bound elements in id order with their kinds; unbound ones and other types never appear;
// what the list held before is gone.
TEST(CanvasQueries, CollectDataFieldsListsBoundElementsInIdOrder) {
    Rig rig(Page(5000, 3000));
    uitest::ProbeCanvas& c = rig.canvas;
    std::vector<DataFieldItem> items = {{7, 1, L"stale"}};
    c.CollectDataFields(items);
    EXPECT_TRUE(items.empty());

    auto* text = Add(c, std::make_unique<DLabelMultiline>(c.GetDesign().ElementPage()));
    text->dataField = L"名称";
    auto* image = Add(c, std::make_unique<DImage>(c.GetDesign().ElementPage()));
    image->dataField = L"photo";
    Add(c, std::make_unique<DLabelSingleline>(c.GetDesign().ElementPage())); // unbound
    auto* barcode = Add(c, std::make_unique<DBarcode>(c.GetDesign().ElementPage()));
    barcode->dataField = L"code";
    auto* code = Add(c, std::make_unique<DBarcode2D>(c.GetDesign().ElementPage()));
    code->dataField = L"qr";
    Add(c, std::make_unique<DTable>(c.GetDesign().ElementPage()));
    c.CollectDataFields(items);
    const std::vector<DataFieldItem> expected = {{text->id, 1, L"名称"},
                                                 {image->id, 2, L"photo"},
                                                 {barcode->id, 3, L"code"},
                                                 {code->id, 4, L"qr"}};
    EXPECT_EQ(items, expected);
}

namespace {

// Python's json reads the text; it answers with the record count, whether all records are
// equal, and the first record with sorted keys.
std::string ReadByPython(const std::string& json) {
    testsupport::RunOptions options;
    options.input = json;
    const testsupport::RunResult r = testsupport::RunProgram(
        {"/usr/bin/python3", "-c",
         "import json, sys\n"
         "d = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
         "assert isinstance(d, list) and all(isinstance(x, dict) for x in d)\n"
         "print(len(d), all(x == d[0] for x in d), json.dumps(d[0], ensure_ascii=True, sort_keys=True))\n"},
        options);
    EXPECT_TRUE(r.Succeeded()) << r.Describe();
    return r.out;
}

} // namespace

// One record per label of a sheet: texts, barcodes and codes by data-source name (a later
// element of the same name wins), never pictures; read back by Python's json.
TEST(CanvasQueries, SampleDataHasOneRecordPerLabel) {
    struct Case {
        const char* what;
        int rows, columns;
        bool bound;
        std::string python;
    };
    const Case cases[] = {
        {"one label", 1, 1, true, R"(1 True {"code": "A-1", "qr": "https://127.0.0.1/", "\u540d\u79f0": "\u7b2c\u4e8c"})"},
        {"2 x 3 sheet", 2, 3, true, R"(6 True {"code": "A-1", "qr": "https://127.0.0.1/", "\u540d\u79f0": "\u7b2c\u4e8c"})"},
        {"rows and columns below 1 count as 1", 0, -4, true,
         R"(1 True {"code": "A-1", "qr": "https://127.0.0.1/", "\u540d\u79f0": "\u7b2c\u4e8c"})"},
        {"no bindings", 2, 3, false, "6 True {}"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DPaper page = Page(5000, 3000);
        page.rows = k.rows;
        page.columns = k.columns;
        Rig rig(page);
        uitest::ProbeCanvas& c = rig.canvas;
        auto* first = Add(c, std::make_unique<DLabelSingleline>(c.GetDesign().ElementPage()));
        first->content = L"第一";
        auto* second = Add(c, std::make_unique<DLabelMultiline>(c.GetDesign().ElementPage()));
        second->content = L"第二";
        auto* barcode = Add(c, std::make_unique<DBarcode>(c.GetDesign().ElementPage()));
        barcode->content = L"A-1";
        auto* code = Add(c, std::make_unique<DBarcode2D>(c.GetDesign().ElementPage()));
        code->text = L"https://127.0.0.1/";
        auto* image = Add(c, std::make_unique<DImage>(c.GetDesign().ElementPage()));
        if (k.bound) {
            first->dataField = L"名称";
            second->dataField = L"名称";
            barcode->dataField = L"code";
            code->dataField = L"qr";
            image->dataField = L"photo";
        }
        std::string json;
        c.BuildSampleDataJson(json);
        EXPECT_EQ(ReadByPython(json), k.python + "\n");
    }
}

// The styled bytes of a two-label sheet.
TEST(CanvasQueries, SampleDataMatchesGoldenBytes) {
    DPaper page = Page(5000, 3000);
    page.columns = 2;
    Rig rig(page);
    uitest::ProbeCanvas& c = rig.canvas;
    auto* text = Add(c, std::make_unique<DLabelSingleline>(c.GetDesign().ElementPage()));
    text->dataField = L"名称";
    text->content = L"苹果 \"red\"";
    auto* barcode = Add(c, std::make_unique<DBarcode>(c.GetDesign().ElementPage()));
    barcode->dataField = L"code";
    barcode->content = L"123";
    std::string json;
    c.BuildSampleDataJson(json);
    EXPECT_EQ(json,
              "[\n"
              "   {\n"
              "      \"code\" : \"123\",\n"
              "      \"名称\" : \"苹果 \\\"red\\\"\"\n"
              "   },\n"
              "   {\n"
              "      \"code\" : \"123\",\n"
              "      \"名称\" : \"苹果 \\\"red\\\"\"\n"
              "   }\n"
              "]\n");

    Rig bare(Page(5000, 3000));
    bare.canvas.BuildSampleDataJson(json);
    EXPECT_EQ(json, "[ {} ]\n");
}

namespace {

// A canvas in a window whose modifier keys the test sets; painted once so the zoom knob
// has its place.
struct WindowRig {
    explicit WindowRig(int zoomIndex) {
        manager.root = &canvas;
        canvas.SetPaper(Page(5000, 3000));
        manager.SetSize(800, 600);
        canvas.SetZoomIndex(zoomIndex);
        gfx::Bitmap bitmap(800, 600, gfx::PixelFormat32bppRGB);
        gfx::Graphics g(&bitmap);
        const RECT client{0, 0, 800, 600};
        manager.Paint(g, client, client);
    }
    uitest::FakeHostWindow window;
    UIManager manager{&window};
    uitest::ProbeCanvas canvas{&manager};
};

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

// The knob moves 21 steps over the 138 pixels of its track: 6 pixels are no step, 7 one,
// 138 all twenty.
TEST(CanvasInput, ZoomKnobDragStepsTheIndex) {
    const struct {
        int dx, index;
    } cases[] = {{6, 0}, {7, 1}, {69, 10}, {138, 20}, {400, 20}, {-30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        WindowRig rig(0);
        POINT at = Middle(rig.canvas.zoomKnobRect);
        rig.manager.OnMouseDown(&at);
        at.x += c.dx;
        rig.manager.OnMouseMove(&at);
        rig.manager.OnMouseUp(&at);
        EXPECT_EQ(rig.canvas.zoomIndex, c.index);
        EXPECT_EQ(rig.canvas.pressedPart, kPartNone);
    }
}

// The wheel over the horizontal bar scrolls across, anywhere else down; a notch moves a
// thumb up to 120 pixels; Ctrl+wheel zooms and never scrolls.
TEST(CanvasInput, WheelScrollsAndCtrlWheelZooms) {
    constexpr int kDown = 0xFF88; // one notch towards the user, as the 16-bit word
    WindowRig rig(14);
    uitest::ProbeCanvas& c = rig.canvas;
    const RECT h0 = c.hThumbRect, v0 = c.vThumbRect;
    ASSERT_FALSE(IsRectEmpty(h0));
    ASSERT_FALSE(IsRectEmpty(v0));
    POINT view = Middle(c.viewRect);
    rig.manager.OnMouseWheel(0, kDown, &view);
    EXPECT_EQ(c.hThumbRect, h0);
    EXPECT_EQ(c.vThumbRect.top, std::min(v0.top + 120, c.vTrackRect.bottom - (v0.bottom - v0.top)));
    POINT bar = Middle(c.hTrackRect);
    rig.manager.OnMouseWheel(0, kDown, &bar);
    EXPECT_EQ(c.hThumbRect.left, std::min(h0.left + 120, c.hTrackRect.right - (h0.right - h0.left)));
    POINT arrow = Middle(c.leftArrowRect);
    rig.manager.OnMouseWheel(0, 120, &arrow);
    EXPECT_EQ(c.hThumbRect, h0);

    rig.window.ctrl = true;
    rig.manager.OnMouseWheel(0, 120, &bar);
    EXPECT_EQ(c.zoomIndex, 15);
    const float x0 = c.pageX0, y0 = c.pageY0;
    rig.manager.OnMouseWheel(0, kDown, &view);
    rig.manager.OnMouseWheel(0, kDown, &view);
    EXPECT_EQ(c.zoomIndex, 13);
    // Zooming out and in again about the view's centre, never a scroll of its own.
    rig.manager.OnMouseWheel(0, 120, &view);
    rig.manager.OnMouseWheel(0, 120, &view);
    EXPECT_NEAR(c.pageX0, x0, 0.01f);
    EXPECT_NEAR(c.pageY0, y0, 0.01f);
}

// A thumb dragged past its track's end stops there and shows the page's far edge; dragged
// back by the same distance it restores the page.
TEST(CanvasInput, ThumbDragStaysInItsTrack) {
    WindowRig rig(14);
    uitest::ProbeCanvas& c = rig.canvas;
    c.ScrollHorizontal(-100000);
    POINT at = Middle(c.hThumbRect);
    rig.manager.OnMouseDown(&at);
    EXPECT_EQ(c.pressedPart, kPartHorizontalThumb);
    at.x += 5000;
    rig.manager.OnMouseMove(&at);
    EXPECT_EQ(c.hThumbRect.right, c.hTrackRect.right);
    EXPECT_EQ(c.pageX1, static_cast<float>(Width(c.viewRect)));
    at.x -= 5000 + 40;
    rig.manager.OnMouseMove(&at);
    EXPECT_EQ(c.hThumbRect.left, c.hTrackRect.left);
    EXPECT_EQ(c.pageX0, 0.0f);
    rig.manager.OnMouseUp(&at);
    EXPECT_EQ(c.pressedPart, kPartNone);

    // The arrows step the thumb by 10 pixels.
    const RECT before = c.hThumbRect;
    POINT right = Middle(c.rightArrowRect);
    rig.manager.OnMouseDown(&right);
    EXPECT_EQ(c.pressedPart, kPartRightArrow);
    EXPECT_EQ(c.hThumbRect.left, before.left + 10);
    rig.manager.OnMouseUp(&right);
}
