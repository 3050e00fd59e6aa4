// The canvas' editing operations without a display: formatting, arrangement, drawing order,
// property writes, fonts, duplicates and drops, each with its undo steps, listeners and
// repaints.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/ui/testing/RecordingCanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

using Rig = uitest::CanvasRig<>;

// Builds a rectangle from its top-left and bottom-right corners in 0.01 mm on the given page; the
// caller inserts it.
std::unique_ptr<DBox> Box(DPaper* page, int left, int top, int right, int bottom) {
    const POINT a{left, top};
    const POINT b{right, bottom};
    return std::make_unique<DBox>(page, &a, &b);
}

// A line from (x1, y1) to (x2, y2), not yet in any design.
std::unique_ptr<DLine> Line(DPaper* page, int x1, int y1, int x2, int y2) {
    const POINT a{x1, y1};
    const POINT b{x2, y2};
    return std::make_unique<DLine>(page, &a, &b);
}

// A 20 mm wide single-line text with font height 300 and content "Text", laid out once after its
// fields are set.
std::unique_ptr<DLabelSingleline> Text(DPaper* page, int x, int y) {
    auto text = std::make_unique<DLabelSingleline>(page);
    text->x = x;
    text->y = y;
    text->width = 2000;
    text->font.lfHeight = 300;
    text->content = L"Text";
    text->Layout(false);
    return text;
}

// The element's bounds as it reports them, zeroed first so that a field the element leaves alone
// reads 0.
RECT BoundsOf(const DElement& e) {
    RECT r{};
    e.GetBounds(&r);
    return r;
}

// Keys in map order, which these tests treat as drawing order, bottom first.
std::vector<int32_t> Ids(const UIBaseCanvas& canvas) {
    std::vector<int32_t> ids;
    for (const auto& [id, e] : canvas.GetDesign().Elements()) ids.push_back(id);
    return ids;
}

} // namespace

// Angles wrap into 0..359; every press records one step, also when the angle is unchanged.
TEST(CanvasArrange, RotateWrapsIntoOneTurnAndRecordsEachPress) {
    struct Case {
        int from, by, to;
    };
    // Traced: 300 + 90 = 390 gives 30, 45 - 90 = -45 gives 315, and 0 - 721 = -721, which is -1
    // past two full turns, gives 359; 10 + 360 leaves 10 yet still counts as a press.
    const Case cases[] = {{0, -1, 359}, {300, 90, 30}, {45, -90, 315}, {359, 1, 0}, {10, 360, 10}, {0, -721, 359}};
    for (const Case& c : cases) {
        Rig rig;
        DBox* box = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 100, 100));
        box->angle = c.from;
        rig.Select(box);
        // Setup work such as adding and selecting is left out of the counts, so only Rotate's own
        // steps, notifications and repaints are measured.
        rig.ResetCounts();
        rig.canvas.Rotate(c.by);
        EXPECT_EQ(box->angle, c.to) << c.from << " by " << c.by;
        EXPECT_EQ(rig.UndoSteps(), 1);
        EXPECT_EQ(rig.LastUndoKind(), kUndoFormat);
        EXPECT_EQ(rig.heard.propertiesTold, 1);
        EXPECT_GT(rig.Repaints(), 0);
    }
    // One unselected box: nothing to rotate, so no step.
    Rig rig;
    rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 100, 100));
    rig.ResetCounts();
    rig.canvas.Rotate(90);
    EXPECT_EQ(rig.UndoSteps(), 0) << "nothing selected";
}

// Lefts after spacing three or four elements in selection order; the last keeps its far
// edge at the group's far edge.
TEST(CanvasArrange, SpaceEvenlySplitsTheFreeSpaceIntoTheGaps) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> spans; // left, right in selection order
        std::vector<int> lefts;
        int steps;
    };
    // The free space is the group's extent minus the sum of sizes, split over one gap fewer than
    // there are elements and laid out in selection order. Three 10 wide over 0..100: 70 free, gaps
    // of 35, lefts 0, 45, 90. Four: 60 free, gaps of 20. Overlapping spans leave negative space,
    // so the gaps become 0. In the last case 101 - 30 = 71 gives 35.5, taken as 36: lefts 0, 46,
    // 92.
    const Case cases[] = {
        {"three 10 wide over 0..100", {{0, 10}, {20, 30}, {90, 100}}, {0, 45, 90}, 1},
        {"selection order, not position", {{90, 100}, {0, 10}, {20, 30}}, {0, 45, 90}, 1},
        {"already even", {{0, 10}, {45, 55}, {90, 100}}, {0, 45, 90}, 0},
        {"overlapping: packed without gaps", {{0, 60}, {10, 70}, {50, 100}}, {0, 60, 120}, 1},
        {"four with a rounded gap", {{0, 10}, {11, 21}, {30, 40}, {90, 100}}, {0, 30, 60, 90}, 1},
        {"gap rounds half away", {{0, 10}, {12, 22}, {91, 101}}, {0, 46, 92}, 1},
    };
    for (const bool horizontal : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (horizontal ? " horizontal" : " vertical"));
            Rig rig;
            std::vector<DBox*> boxes;
            for (const auto& [from, to] : c.spans) {
                // Horizontal cases put the spans on x at y 500..520 and vertical ones on y at x
                // 500..520, so the untouched axis must stay at 500.
                boxes.push_back(horizontal ? rig.Add(Box(rig.canvas.GetDesign().ElementPage(), from, 500, to, 520))
                                           : rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 500, from, 520, to)));
                rig.Select(boxes.back());
            }
            rig.ResetCounts();
            horizontal ? rig.canvas.SpaceEvenlyHorizontal() : rig.canvas.SpaceEvenlyVertical();
            for (size_t i = 0; i < boxes.size(); ++i) {
                const RECT r = BoundsOf(*boxes[i]);
                EXPECT_EQ(horizontal ? r.left : r.top, c.lefts[i]) << "element " << i;
                EXPECT_EQ(horizontal ? r.top : r.left, 500) << "the other axis stays";
            }
            // An arrangement that changes nothing records no step and tells no listener; the two
            // counts move together.
            EXPECT_EQ(rig.UndoSteps(), c.steps);
            EXPECT_EQ(rig.heard.propertiesTold, c.steps);
        }
    }
    // With only two boxes spacing is refused outright and no step is recorded.
    Rig rig;
    for (int i = 0; i < 2; ++i)
        rig.Select(rig.Add(Box(rig.canvas.GetDesign().ElementPage(), i * 50, 0, i * 50 + 10, 10)));
    rig.ResetCounts();
    rig.canvas.SpaceEvenlyHorizontal();
    EXPECT_EQ(rig.UndoSteps(), 0) << "two elements are not enough";
}

// The second element's offset against the first (the reference) for each mode.
TEST(CanvasArrange, AlignMovesOthersOntoTheFirstSelected) {
    struct Case {
        int mode;
        POINT moved; // where the other box's corner ends
    };
    // Reference (0, 0)-(7, 5); other (100, 10)-(120, 20).
    const Case cases[] = {
        {0, {100, 0}},  {1, {100, -3}}, // centres 2 and 15, halved by integer division
        {2, {100, -5}}, {3, {0, 10}}, {4, {-7, 10}}, {5, {-13, 10}},
    };
    // Traced moves of the other box per mode: 0 tops to 0; 1 centre y 10 + (2 - 15) = -3; 2
    // bottoms 10 + (5 - 20) = -5; 3 lefts to 0; 4 centre x (0 + 7) / 2 = 3 against 110, so 100 -
    // 107 = -7; 5 rights 100 + (7 - 120) = -13.
    for (const Case& c : cases) {
        Rig rig;
        DBox* reference = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 7, 5));
        DBox* other = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 100, 10, 120, 20));
        // The first selected is the reference and never moves.
        rig.Select(reference);
        rig.Select(other);
        rig.ResetCounts();
        rig.canvas.AlignSelection(c.mode);
        EXPECT_EQ(other->x, c.moved.x) << "mode " << c.mode;
        EXPECT_EQ(other->y, c.moved.y) << "mode " << c.mode;
        EXPECT_EQ(reference->x, 0);
        EXPECT_EQ(rig.UndoSteps(), 1);
        EXPECT_EQ(rig.LastUndoKind(), kUndoMoved);
    }
    // Modes outside 0..5 move nothing and record no step.
    for (const int mode : {-1, 6}) {
        Rig rig;
        rig.Select(rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 7, 5)));
        rig.Select(rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 100, 10, 120, 20)));
        rig.ResetCounts();
        rig.canvas.AlignSelection(mode);
        EXPECT_EQ(rig.UndoSteps(), 0) << "mode " << mode;
    }
}

TEST(CanvasArrange, SameSizeAndCentringOnThePage) {
    Rig rig;
    DBox* first = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 1000, 1000, 1500, 1200));
    DBox* second = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 2000, 1000, 2100, 1900));
    rig.Select(first);
    rig.Select(second);
    rig.ResetCounts();
    // Widths follow the first selected: the second box goes from 100 to 500 wide, and the repeated
    // call finds them equal and records nothing.
    rig.canvas.MakeSameWidth();
    rig.canvas.MakeSameWidth();
    EXPECT_EQ(second->width, 500);
    EXPECT_EQ(rig.UndoSteps(), 1) << "the second call changes nothing";
    // Height follows the first too, 900 to 200, and the resize keeps the second box's left at
    // 2000.
    rig.canvas.MakeSameHeight();
    EXPECT_EQ(second->height, 200);
    EXPECT_EQ(second->x, 2000);

    // Group spans 1000..2500 on a 10000-wide page: its left goes to 4250.
    rig.ResetCounts();
    // Both boxes move by the same 3250 (4250 - 1000), so the second goes from 2000 to 5250 and the
    // gap between them stays.
    rig.canvas.CenterHorizontally();
    EXPECT_EQ(first->x, 4250);
    EXPECT_EQ(second->x, 5250);
    rig.canvas.CenterHorizontally();
    EXPECT_EQ(rig.UndoSteps(), 1) << "already centred";
    // 1000..1200 on a 6000-high page.
    rig.canvas.CenterVertically();
    // Both boxes are now 200 high at y 1000, so the group is 1000..1200 and its top goes to (6000
    // - 200) / 2 = 2900.
    EXPECT_EQ(first->y, 2900);
    // One notification per centring that moved something; the repeated horizontal one told nobody.
    EXPECT_EQ(rig.heard.propertiesTold, 2);
}

// Four boxes with ids a < b < c < d; the selection (in order) and the drawing order after,
// ids renumbered upwards when it changes.
TEST(CanvasArrange, DrawingOrderRenumbersEveryElementUnlessAlreadyThere) {
    struct Case {
        const char* what;
        bool front;
        std::vector<int> selected; // indexes into a, b, c, d in selection order
        std::vector<int> order;    // indexes in drawing order after
        bool changed;
    };
    const Case cases[] = {
        {"front: already topmost in matching order", true, {2, 3}, {0, 1, 2, 3}, false},
        {"front: topmost but selected the other way round", true, {3, 2}, {0, 1, 2, 3}, true},
        {"front: one from the back", true, {0}, {1, 2, 3, 0}, true},
        {"front: selected keep id order", true, {3, 0}, {1, 2, 0, 3}, true},
        {"back: already lowest", false, {0, 1}, {0, 1, 2, 3}, false},
        {"back: selection order leads", false, {3, 1}, {3, 1, 0, 2}, true},
        {"front: everything selected", true, {0, 1, 2, 3}, {0, 1, 2, 3}, false},
        {"back: nothing selected", false, {}, {0, 1, 2, 3}, false},
    };
    // Front: the unselected keep their order and the selected go last in id order, so {3, 0} gives
    // 1, 2, 0, 3; selected the other way round, {3, 2}, the order comes out unchanged yet ids are
    // still renumbered and a step recorded. Back: the selected go first in selection order, so {3,
    // 1} gives 3, 1, 0, 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        std::vector<DBox*> boxes;
        for (int i = 0; i < 4; ++i)
            boxes.push_back(rig.Add(Box(rig.canvas.GetDesign().ElementPage(), i * 100, 0, i * 100 + 50, 50)));
        for (int i : c.selected) rig.Select(boxes[i]);
        const std::vector<int32_t> before = Ids(rig.canvas);
        // The id counter before the call; renumbering hands out the next four ids upwards from it.
        const int32_t nextId = rig.canvas.GetDesign().Paper().nextId;
        rig.ResetCounts();
        c.front ? rig.canvas.BringToFront() : rig.canvas.SendToBack();

        std::vector<DElement*> drawn;
        for (const auto& [id, e] : rig.canvas.GetDesign().Elements()) drawn.push_back(e.get());
        ASSERT_EQ(drawn.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(drawn[i], boxes[c.order[i]]) << "place " << i;
        if (c.changed) {
            // Every element is renumbered, not only the selected ones, from nextId + 1 in the new
            // drawing order, and each element's own id follows its map key.
            EXPECT_EQ(Ids(rig.canvas), (std::vector<int32_t>{nextId + 1, nextId + 2, nextId + 3, nextId + 4}));
            for (const auto& [id, e] : rig.canvas.GetDesign().Elements()) EXPECT_EQ(e->id, id);
            EXPECT_EQ(rig.UndoSteps(), 1);
            EXPECT_EQ(rig.heard.selectionTold, 1);
            EXPECT_GT(rig.Repaints(), 0);
        } else {
            EXPECT_EQ(Ids(rig.canvas), before);
            EXPECT_EQ(rig.UndoSteps(), 0);
        }
        // Reordering keeps the selection's size in every case.
        EXPECT_EQ(rig.canvas.GetDesign().Selection().size(), c.selected.size()) << "the selection stays";
    }
}

// One design with every element type; each row writes one property and reads the field back.
TEST(CanvasProperties, RowsWriteTheirFieldOnce) {
    Rig rig;
    DPaper* page = rig.canvas.GetDesign().ElementPage();
    DLine* line = rig.Add(Line(page, 0, 0, 1000, 0));
    DBox* box = rig.Add(Box(page, 100, 100, 600, 400));
    const POINT a{0, 0}, b{1000, 500};
    DEllipse* ellipse = rig.Add(std::make_unique<DEllipse>(page, &a, &b));
    DDiamond* diamond = rig.Add(std::make_unique<DDiamond>(page, &a, &b));
    // The table's total width starts at 1000, which the refused width row expects to remain.
    DTable* table = rig.Add(std::make_unique<DTable>(page, &a, 2, 2, 500, 300, 20, 0, -1, 0));
    DLabelSingleline* text = rig.Add(Text(page, 100, 100));
    DLabelSingleline* sized = rig.Add(Text(page, 100, 900));
    // An auto-sized text refuses a typed width.
    sized->autoSize = 1;
    DImage* image = rig.Add(std::make_unique<DImage>(page, &a));
    DPath* icon = rig.Add(std::make_unique<DPath>(page, &a));
    DBarcode* barcode = rig.Add(std::make_unique<DBarcode>(page));
    ASSERT_TRUE(barcode->SetParameters(L"123456789012", L"EAN 13", 2, 1000, 1, 2.0f, false, true, false, false, false,
                                       nullptr));
    DBarcode2D* code = rig.Add(std::make_unique<DBarcode2D>(page));
    ASSERT_TRUE(code->SetParameters(L"hello", L"QR Code", 2, 2, 0, -1, 1, true));

    // kDataOnly rows change what is stored without repainting.
    enum Shows { kDataOnly, kRepaints };
    struct Row {
        int id;
        std::wstring name;
        PropertyValue value;
        bool result;
        // Reads the stored value as int64_t; for strings the lambda returns a comparison, so 1
        // means equal.
        std::function<int64_t()> field;
        int64_t expected;
        Shows shows = kRepaints;
    };
    // Lengths are typed in mm as floats and stored in 0.01 mm: 12.34 becomes 1234, 2.5 becomes
    // 250. Id 0 addresses the page; writing a value already stored (布纹 again) is refused, and
    // every refused row leaves the field as the row before left it.
    const std::vector<Row> rows = {
        {0, L"语言", std::wstring(L"PPLB"), true, [&] { return page->language == L"PPLB"; }, 1, kDataOnly},
        {0, L"背景颜色", int32_t(0xFF), true, [&] { return page->backgroundColour; }, 0xFF},
        {0, L"底纹", std::wstring(L"布纹"), true, [&] { return page->texture; }, 2},
        {0, L"底纹", std::wstring(L"布纹"), false, [&] { return page->texture; }, 2},
        {0, L"底纹", std::wstring(L"格纹"), false, [&] { return page->texture; }, 2},
        {0, L"列数", int32_t(3), true, [&] { return page->columns; }, 3},
        // Values outside the page's ranges are refused here as in the pane.
        {0, L"列数", int32_t(0), false, [&] { return page->columns; }, 3},
        {0, L"行数", int32_t(101), false, [&] { return page->rows; }, 1},
        {0, L"DPI", int32_t(49), false, [&] { return page->dpi; }, 254},
        {0, L"宽度", 0.0f, false, [&] { return page->width; }, 10000},
        {0, L"语言", std::wstring(L"EPL"), false, [&] { return page->language == L"PPLB"; }, 1},
        {0, L"行间距", 2.5f, true, [&] { return page->rowSpacing; }, 250},
        {0, L"左边距", 1.05f, true, [&] { return page->marginLeft; }, 105},
        {0, L"下边距", 2.10f, true, [&] { return page->marginBottom; }, 210},
        {0, L"宽度", int32_t(5), false, [&] { return page->width; }, 10000},
        {0, L"页码", 1.0f, false, [&] { return page->width; }, 10000},
        {line->id, L"X", 12.34f, true, [&] { return line->x; }, 1234},
        {line->id, L"X2", 0.53f, true, [&] { return line->x2; }, 53},
        {line->id, L"Y2", 0.29f, true, [&] { return line->y2; }, 29},
        {line->id, L"厚度", 0.5f, true, [&] { return line->thickness; }, 50},
        {line->id, L"颜色", int32_t(255), true, [&] { return line->colour; }, 255},
        {line->id, L"圆角", 1.0f, false, [&] { return line->x; }, 1234},
        {box->id, L"圆角", 1.0f, true, [&] { return box->cornerRadius; }, 100},
        {box->id, L"圆角", 5.0f, true, [&] { return box->cornerRadius; }, 150}, // half the shorter side
        {box->id, L"宽度", 20.0f, true, [&] { return box->width; }, 2000},
        {box->id, L"Y", -1.5f, true, [&] { return box->y; }, -150},
        {ellipse->id, L"填充颜色", int32_t(0xFF00), true, [&] { return ellipse->fillColour; }, 0xFF00},
        {diamond->id, L"边框颜色", int32_t(0xFF), true, [&] { return diamond->borderColour; }, 0xFF},
        {table->id, L"厚度", 0.3f, true, [&] { return table->thickness; }, 30},
        {table->id, L"宽度", 30.0f, false, [&] { return table->GetTotalWidth(); }, 1000},
        {text->id, L"宽度", 1.5f, true, [&] { return text->width; }, 200},
        {text->id, L"宽度", 1.0f, false, [&] { return text->width; }, 200},
        {sized->id, L"宽度", 30.0f, false, [&] { return sized->width; }, 2000},
        {text->id, L"数据件", std::wstring(L"name"), true, [&] { return text->dataField == L"name"; }, 1, kDataOnly},
        {text->id, L"内容", std::wstring(L"abc"), true, [&] { return text->content == L"abc"; }, 1},
        {text->id, L"字体颜色", int32_t(0xFF), true, [&] { return text->fontColour; }, 0xFF},
        {text->id, L"内容", 1.0f, false, [&] { return text->content == L"abc"; }, 1},
        {image->id, L"数据件", std::wstring(L"photo"), true, [&] { return image->dataField == L"photo"; }, 1,
         kDataOnly},
        {image->id, L"高度", 10.0f, true, [&] { return image->height; }, 1000},
        {icon->id, L"背景颜色", int32_t(0xFF), true, [&] { return icon->backColour; }, 0xFF},
        {barcode->id, L"窄条宽度", int32_t(500), true, [&] { return barcode->narrowWidth; }, 100},
        {barcode->id, L"窄条宽度", int32_t(0), true, [&] { return barcode->narrowWidth; }, 1},
        {barcode->id, L"内容", std::wstring(L"12345ABC"), false, [&] { return barcode->content == L"123456789012"; },
         1},
        {code->id, L"X方向放大因子", int32_t(4), true, [&] { return code->yFactor; }, 4},
        {code->id, L"Y方向放大因子", int32_t(500), true, [&] { return code->xFactor; }, 100},
        {code->id, L"放大因子", int32_t(3), false, [&] { return code->xFactor; }, 100},
        {line->id, L"X1", 2.0f, true, [&] { return line->x; }, 200},
        {9999, L"X", 1.0f, false, [&] { return 0; }, 0},
    };
    // Rows run in order on one design, so each expected value builds on those before: box radius 5
    // mm lands on 150, half the 300 shorter side; text width 1.5 mm is stored as 200 and 1.0 mm
    // then reports no change; narrow width 500 is stored as 100 and 0 as 1; the unknown id 9999 is
    // refused.
    for (const Row& row : rows) {
        // The row's index comes from its address in the vector, for the failure message.
        const std::string what = std::to_string(row.id) + " row " + std::to_string(&row - rows.data());
        rig.ResetCounts();
        EXPECT_EQ(rig.canvas.SetElementProperty(row.id, row.name.c_str(), &row.value), row.result) << what;
        EXPECT_EQ(row.field(), row.expected) << what;
        // Exactly one step for an accepted row and none for a refused one.
        EXPECT_EQ(rig.UndoSteps(), row.result ? 1 : 0) << what;
        const bool repainted = rig.Repaints() > 0;
        // Only accepted rows that show repaint; data-only rows and refusals paint nothing.
        EXPECT_EQ(repainted, row.result && row.shows == kRepaints) << what;
        // No listener hears of the change, for any row.
        EXPECT_EQ(rig.heard.propertiesTold + rig.heard.selectionTold, 0) << what << ": the pane refreshes itself";
    }
    // A missing name or a missing value is refused.
    EXPECT_FALSE(rig.canvas.SetElementProperty(line->id, nullptr, &rows[0].value));
    EXPECT_FALSE(rig.canvas.SetElementProperty(line->id, L"X", nullptr));
}

// The page's size and resolution change what is drawn: the page extent follows them.
TEST(CanvasProperties, PageSizeAndResolutionRedoTheLayout) {
    Rig rig;
    const PropertyValue width = 50.0f;
    // Width 50 mm is stored as 5000.
    ASSERT_TRUE(rig.canvas.SetElementProperty(0, L"宽度", &width));
    EXPECT_EQ(rig.canvas.GetDesign().Paper().width, 5000);
    // The page extent in pixels is width × dpi / 2540 × zoom: 5000 at the default 254 dpi gives
    // 500 × zoom, and at 508 dpi 1000 × zoom.
    EXPECT_NEAR(rig.canvas.pageX1 - rig.canvas.pageX0, 5000 * 254 / 2540.0 * rig.canvas.zoom, 0.01);
    const float widthBefore = rig.canvas.pageX1 - rig.canvas.pageX0;

    const PropertyValue dpi = int32_t(508);
    ASSERT_TRUE(rig.canvas.SetElementProperty(0, L"DPI", &dpi));
    EXPECT_EQ(rig.canvas.GetDesign().Paper().dpi, 508);
    EXPECT_NEAR(rig.canvas.pageX1 - rig.canvas.pageX0, 5000 * 508 / 2540.0 * rig.canvas.zoom, 0.01);
    EXPECT_NE(rig.canvas.pageX1 - rig.canvas.pageX0, widthBefore);
    // The whole view is invalidated, not only the page.
    EXPECT_GT(rig.host.invalidateAllCount, 0);

    const PropertyValue zero = int32_t(0);
    // 0 is refused and the dpi stays 508.
    EXPECT_FALSE(rig.canvas.SetElementProperty(0, L"DPI", &zero)) << "a resolution divides every conversion";
    EXPECT_EQ(rig.canvas.GetDesign().Paper().dpi, 508);
}

// Every length typed with two decimals from 0.00 to 2000.00 mm is stored as typed; the
// text the user typed, read by the C library, is the oracle.
TEST(CanvasProperties, EveryTwoDecimalLengthIsStoredAsTyped) {
    Rig rig;
    // The line starts at x = -1 so the first value written, 0.00, is already a change.
    DLine* line = rig.Add(Line(rig.canvas.GetDesign().ElementPage(), -1, 0, 100, 0));
    const int32_t id = line->id;
    int wrong = 0;
    // 200001 values: every hundredth from 0.00 to 2000.00.
    for (int hundredths = 0; hundredths <= 200000; ++hundredths) {
        char typed[16];
        std::snprintf(typed, sizeof typed, "%d.%02d", hundredths / 100, hundredths % 100);
        // The float strtof gives for the typed text need not be exactly that decimal; the check
        // requires the stored hundredths to match what was typed whatever the float's error.
        const PropertyValue value = std::strtof(typed, nullptr);
        rig.canvas.SetElementProperty(id, L"X", &value);
        // Read through the design by id, so the check sees the element the design holds; only the
        // first five mismatches are reported, all of them are counted.
        if (rig.canvas.GetDesign().Elements().at(id)->x != hundredths && ++wrong <= 5)
            ADD_FAILURE() << typed << " stored as " << line->x;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CanvasProperties, FontRowsConvertPointsAndPixelsToHundredthsOfAMillimetre) {
    struct Case {
        int32_t lfHeight;
        int32_t stored;
    };
    // -12 points: 12 x 2540 / 72 = 423.3; 16 pixels at 96 per inch are 21.3 -> 21 points,
    // 21 x 2540 / 72 = 740.8.
    const Case cases[] = {{-12, 423}, {-9, 318}, {16, 741}, {-72, 2540}};
    // -9 points: 9 × 2540 / 72 = 317.5, stored as 318; -72 gives exactly 2540. Negative heights
    // are points, positive ones pixels at 96 per inch.
    for (const Case& c : cases) {
        Rig rig;
        DLabelSingleline* text = rig.Add(Text(rig.canvas.GetDesign().ElementPage(), 0, 0));
        LOGFONTW font = text->font;
        font.lfHeight = c.lfHeight;
        rig.ResetCounts();
        EXPECT_TRUE(rig.canvas.SetElementFont(text->id, L"字体", &font)) << c.lfHeight;
        EXPECT_EQ(text->font.lfHeight, c.stored) << c.lfHeight;
        EXPECT_EQ(rig.UndoSteps(), 1);
        // The second call with the same font reports no change.
        EXPECT_FALSE(rig.canvas.SetElementFont(text->id, L"字体", &font)) << "unchanged";
    }
    Rig rig;
    DLabelSingleline* text = rig.Add(Text(rig.canvas.GetDesign().ElementPage(), 0, 0));
    DBox* box = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 10, 10));
    LOGFONTW font = text->font;
    font.lfHeight = -20;
    // The page id 0, a name other than the font row, an element without a font, and a missing name
    // or font are each refused.
    EXPECT_FALSE(rig.canvas.SetElementFont(0, L"字体", &font));
    EXPECT_FALSE(rig.canvas.SetElementFont(text->id, L"颜色", &font));
    EXPECT_FALSE(rig.canvas.SetElementFont(box->id, L"字体", &font));
    EXPECT_FALSE(rig.canvas.SetElementFont(text->id, nullptr, &font));
    EXPECT_FALSE(rig.canvas.SetElementFont(text->id, L"字体", nullptr));
    // INT32_MIN has no positive counterpart in int32_t, and the call must refuse it.
    font.lfHeight = INT32_MIN;
    EXPECT_FALSE(rig.canvas.SetElementFont(text->id, L"字体", &font)) << "no height the record holds";
}

// Text commands touch texts only; with nothing selected the toggles flip the defaults.
TEST(CanvasFormat, TextCommandsAndToggles) {
    Rig rig;
    DLabelSingleline* text = rig.Add(Text(rig.canvas.GetDesign().ElementPage(), 0, 0));
    DBox* box = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 10, 10));

    // Nothing selected: the default flips, nothing is recorded.
    EXPECT_FALSE(rig.canvas.IsBold());
    // With nothing selected the toggle returns false yet flips the default that IsBold reports,
    // and records no step.
    EXPECT_FALSE(rig.canvas.ToggleBold());
    EXPECT_TRUE(rig.canvas.IsBold());
    EXPECT_EQ(rig.UndoSteps(), 0);
    EXPECT_FALSE(rig.canvas.SetFontColor(RGB(255, 0, 0))) << "no text selected";
    EXPECT_EQ(rig.UndoSteps(), 0);

    // One text: it flips, the default stays.
    rig.Select(text);
    // Once a text is selected IsBold reads the text, not the bold default set above.
    EXPECT_FALSE(rig.canvas.IsBold());
    EXPECT_TRUE(rig.canvas.ToggleBold());
    EXPECT_EQ(text->font.lfWeight, 700);
    // Toggling a selected text also carries the new weight into the default font; the inverse
    // toggle, by contrast, leaves defaultInvert false.
    EXPECT_EQ(rig.canvas.defaultFont.lfWeight, 700);
    EXPECT_TRUE(rig.canvas.ToggleItalic());
    EXPECT_TRUE(rig.canvas.IsItalic());
    EXPECT_TRUE(rig.canvas.ToggleInverse());
    EXPECT_TRUE(rig.canvas.IsInverse());
    EXPECT_FALSE(rig.canvas.defaultInvert);
    // One step and one properties notification per toggle.
    EXPECT_EQ(rig.UndoSteps(), 3);
    EXPECT_EQ(rig.heard.propertiesTold, 3);

    // Text and box: setters skip the box; the size is points to 0.01 mm.
    rig.Select(box);
    rig.ResetCounts();
    // 9 points become 318, as 9 × 2540 / 72 = 317.5 rounds up.
    EXPECT_TRUE(rig.canvas.SetFontSize(9));
    EXPECT_EQ(text->font.lfHeight, 318);
    // -9 is taken as 9, the height already stored, so nothing changes.
    EXPECT_FALSE(rig.canvas.SetFontSize(-9)) << "the size's sign is dropped";
    EXPECT_FALSE(rig.canvas.SetFontSize(INT32_MIN)) << "no height the record holds";
    EXPECT_TRUE(rig.canvas.SetHAlign(2));
    EXPECT_EQ(text->hAlign, 2);
    // The text's hAlign is 2, and with two selected GetHAlign reports the default, which the call
    // also set to 2.
    EXPECT_EQ(rig.canvas.GetHAlign(), 2) << "two selected: the default shows";
    EXPECT_TRUE(rig.canvas.SetFontColor(RGB(255, 0, 0)));
    EXPECT_EQ(text->fontColour, int32_t(RGB(255, 0, 0)));
    EXPECT_FALSE(rig.canvas.SetFontName(L""));
    EXPECT_TRUE(rig.canvas.SetFontName(L"Arial"));
    // Size, alignment, colour and name are four steps; the empty name and the refused sizes add
    // none.
    EXPECT_EQ(rig.UndoSteps(), 4);
    EXPECT_EQ(rig.heard.propertiesTold, 3) << "the font colour tells no listener";
    EXPECT_GT(rig.Repaints(), 0);
    // Several selected: bold follows the default, 700 -> not bold.
    EXPECT_TRUE(rig.canvas.ToggleBold());
    EXPECT_EQ(text->font.lfWeight, 400);
}

// A style toggled from the toolbar lays texts that size themselves out again, one alone
// or several selected: each box is as wide as a text made in the new style, and toggled
// back as wide as before.
TEST(CanvasFormat, StyleTogglesRefitAutoSizedTexts) {
    // Each case pairs a toolbar toggle, called through a member pointer, with the change it makes
    // to a font, applied by hand to a reference text.
    const struct {
        const char* name;
        bool (UIBaseCanvas::*toggle)();
        void (*style)(LOGFONTW&);
    } cases[] = {
        {"bold", &UIBaseCanvas::ToggleBold, [](LOGFONTW& f) { f.lfWeight = 700; }},
        {"italic", &UIBaseCanvas::ToggleItalic, [](LOGFONTW& f) { f.lfItalic = 1; }},
    };
    // Auto-sized texts in Times New Roman at height 600 with mixed Latin and wide characters, laid
    // out with Layout(true).
    const auto autoSized = [](DPaper* page, int y) {
        auto text = Text(page, 0, y);
        SetFaceName(text->font, L"Times New Roman");
        text->font.lfHeight = 600;
        text->content = L"Lot 42 \u4E2D\u6587";
        text->autoSize = 1;
        text->Layout(true);
        return text;
    };
    for (const auto& c : cases)
        for (const size_t count : {size_t(1), size_t(2)}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + " selected");
            Rig rig;
            DPaper* page = rig.canvas.GetDesign().ElementPage();
            std::vector<DLabelSingleline*> texts;
            for (size_t i = 0; i < count; ++i) {
                // One text per selected count, 1000 apart in y, each selected as it is added.
                texts.push_back(rig.Add(autoSized(page, static_cast<int>(i) * 1000)));
                rig.Select(texts.back());
            }
            const int32_t before = texts[0]->width;
            // The reference is built the same way but never inserted; its width after styling is
            // what the toggled texts must reach.
            auto styled = autoSized(page, 0);
            c.style(styled->font);
            styled->Layout(true);
            // Without a width change, a refit could not be told apart from no refit.
            ASSERT_NE(styled->width, before) << "the style does not change the width";

            ASSERT_TRUE((rig.canvas.*c.toggle)());
            for (const DLabelSingleline* t : texts) {
                EXPECT_EQ(t->width, styled->width);
                // The measured width follows as well as the box width.
                EXPECT_EQ(t->measuredWidth, styled->width);
            }
            // The second toggle undoes the style, and the width returns exactly to the first
            // layout.
            ASSERT_TRUE((rig.canvas.*c.toggle)());
            for (const DLabelSingleline* t : texts) EXPECT_EQ(t->width, before);
        }
}

// Each command's field per type; other types are skipped and an unchanged value records
// nothing.
TEST(CanvasFormat, LineAndFillCommandsByElementType) {
    Rig rig;
    DPaper* page = rig.canvas.GetDesign().ElementPage();
    const POINT a{0, 0}, b{100, 100};
    DLine* line = rig.Add(Line(page, 0, 0, 100, 0));
    DBox* box = rig.Add(Box(page, 0, 0, 100, 100));
    DEllipse* ellipse = rig.Add(std::make_unique<DEllipse>(page, &a, &b));
    DDiamond* diamond = rig.Add(std::make_unique<DDiamond>(page, &a, &b));
    DTable* table = rig.Add(std::make_unique<DTable>(page, &a, 1, 1, 100, 100, 20, 0, -1, 0));
    DPath* icon = rig.Add(std::make_unique<DPath>(page, &a));
    DLabelSingleline* text = rig.Add(Text(page, 0, 0));
    // Selects every element in id order.
    for (auto& [id, e] : rig.canvas.GetDesign().Elements()) rig.Select(e.get());
    const int32_t red = int32_t(RGB(255, 0, 0));
    const int32_t blue = int32_t(RGB(0, 0, 255));

    rig.ResetCounts();
    // The line colour goes to each type's outline field: colour on line and table, borderColour on
    // the shapes, fillColour on the icon; the text's font colour stays 0.
    ASSERT_TRUE(rig.canvas.SetLineColor(RGB(255, 0, 0)));
    EXPECT_EQ(line->colour, red);
    EXPECT_EQ(box->borderColour, red);
    EXPECT_EQ(ellipse->borderColour, red);
    EXPECT_EQ(diamond->borderColour, red);
    EXPECT_EQ(table->colour, red);
    EXPECT_EQ(icon->fillColour, red);
    EXPECT_EQ(text->fontColour, 0);
    // The fill goes to fillColour on the shapes and the table, and to backColour on the icon.
    ASSERT_TRUE(rig.canvas.SetFillColor(RGB(0, 0, 255)));
    EXPECT_EQ(box->fillColour, blue);
    EXPECT_EQ(ellipse->fillColour, blue);
    EXPECT_EQ(diamond->fillColour, blue);
    EXPECT_EQ(table->fillColour, blue);
    EXPECT_EQ(icon->backColour, blue);
    ASSERT_TRUE(rig.canvas.SetLineThickness(55));
    ASSERT_TRUE(rig.canvas.SetLineStyle(3));
    // Thickness and style reach the line, the three shapes and the table.
    for (const int32_t* field : {&line->thickness, &box->thickness, &ellipse->thickness, &diamond->thickness,
                                 &table->thickness})
        EXPECT_EQ(*field, 55);
    for (const int32_t* field : {&line->lineStyle, &box->lineStyle, &ellipse->lineStyle, &diamond->lineStyle,
                                 &table->lineStyle})
        EXPECT_EQ(*field, 3);
    // Four commands give four steps and four repaints, and no properties notification.
    EXPECT_EQ(rig.UndoSteps(), 4);
    EXPECT_EQ(static_cast<int>(rig.host.invalidated.size()), 4) << "each change repaints";
    EXPECT_EQ(rig.heard.propertiesTold, 0);

    // Thickness is already 55 everywhere: false and no step.
    EXPECT_FALSE(rig.canvas.SetLineThickness(55)) << "unchanged";
    EXPECT_EQ(rig.UndoSteps(), 4);
}

TEST(CanvasEdit, DuplicatesBecomeTheSelectionInOrder) {
    Rig rig;
    DBox* first = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 100, 100));
    DBox* second = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 500, 0, 600, 100));
    // The selection order is second, then first; the copies follow that order.
    rig.Select(second);
    rig.Select(first);
    const int32_t nextId = rig.canvas.GetDesign().Paper().nextId;
    rig.ResetCounts();
    // The copies are shifted by (30, -40): 500 + 30 = 530 and 0 - 40 = -40.
    rig.canvas.DuplicateSelection(30, -40);
    ASSERT_EQ(rig.canvas.GetDesign().Elements().size(), 4u);
    ASSERT_EQ(rig.canvas.GetDesign().Selection().size(), 2u);
    const DElement* copyOfSecond = rig.canvas.GetDesign().Selection().begin()->second;
    const DElement* copyOfFirst = std::next(rig.canvas.GetDesign().Selection().begin())->second;
    // Ids come from the counter in selection order: nextId + 1 for the copy of second, nextId + 2
    // for the copy of first.
    EXPECT_EQ(copyOfSecond->id, nextId + 1);
    EXPECT_EQ(copyOfFirst->id, nextId + 2);
    EXPECT_EQ(copyOfSecond->x, 530);
    EXPECT_EQ(copyOfFirst->y, -40);
    // The originals leave the selection, so selectOrder is 0.
    EXPECT_EQ(first->selectOrder, 0);
    EXPECT_EQ(second->selectOrder, 0);
    // The whole duplicate is one "added" step.
    EXPECT_EQ(rig.UndoSteps(), 1);
    EXPECT_EQ(rig.LastUndoKind(), kUndoAdded);
}

TEST(CanvasEdit, DeleteAndCut) {
    Rig rig;
    DBox* kept = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 100, 100));
    rig.Select(rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 500, 0, 600, 100)));
    rig.ResetCounts();
    // Returns the count deleted; a second call with nothing selected deletes 0 and records nothing
    // more.
    EXPECT_EQ(rig.canvas.DeleteSelected(), 1);
    EXPECT_EQ(rig.canvas.DeleteSelected(), 0);
    EXPECT_EQ(rig.UndoSteps(), 1);
    EXPECT_EQ(rig.LastUndoKind(), kUndoDeleted);
    // Deletion tells the selection listener once.
    EXPECT_EQ(rig.heard.selectionTold, 1);

    // Cut needs the copy to succeed.
    rig.Select(kept);
    // copyAnswer scripts what the recording canvas' Copy returns; a failed copy leaves the element
    // in place.
    rig.canvas.copyAnswer = false;
    EXPECT_FALSE(rig.canvas.Cut());
    EXPECT_EQ(rig.canvas.GetDesign().Elements().size(), 1u);
    rig.canvas.copyAnswer = true;
    EXPECT_TRUE(rig.canvas.Cut());
    EXPECT_TRUE(rig.canvas.GetDesign().Elements().empty());
    // Both cuts called Copy; only the second went on to delete.
    EXPECT_EQ(rig.canvas.log, (std::vector<std::string>{"Copy", "Copy"}));
}

// Drops are placed under the pointer at the dropped size; the canvas keeps the picture.
TEST(CanvasEdit, DroppedPicturesAndIconsArePlacedAndSelected) {
    Rig rig;
    // A null picture or outline is refused with no step.
    EXPECT_FALSE(rig.canvas.InsertImageAt(nullptr, 0, 0, 10, 10));
    EXPECT_FALSE(rig.canvas.InsertIconAt(nullptr, 0, 0, 10, 10));
    EXPECT_EQ(rig.UndoSteps(), 0);

    // The screen point over page point (2000, 1000).
    const POINT at = rig.At(2000, 1000);
    ASSERT_TRUE(rig.canvas.InsertImageAt(std::make_unique<gfx::Bitmap>(4, 4), at.x, at.y, 30, 20));
    ASSERT_EQ(rig.canvas.GetDesign().Selection().size(), 1u);
    auto* image = dynamic_cast<DImage*>(rig.canvas.GetDesign().Selection().begin()->second);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->x, 2000);
    EXPECT_EQ(image->y, 1000);
    // The dropped size 30 x 20 becomes 300 x 200; likewise 10 across at the drop point is 100 in
    // x, and the icon's 5 becomes 50.
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 200);
    // The canvas keeps the bitmap in Pictures and the element points at that same bitmap.
    EXPECT_EQ(rig.canvas.GetDesign().Pictures().size(), 1u);
    EXPECT_EQ(image->bitmap, rig.canvas.GetDesign().Pictures()[0]);

    ASSERT_TRUE(rig.canvas.InsertIconAt(std::make_unique<gfx::GraphicsPath>(), at.x + 10, at.y, 5, 5));
    auto* icon = dynamic_cast<DPath*>(rig.canvas.GetDesign().Selection().begin()->second);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->x, 2100);
    EXPECT_EQ(icon->width, 50);
    // The outline is kept in Outlines in the same way.
    EXPECT_EQ(rig.canvas.GetDesign().Outlines().size(), 1u);
    EXPECT_EQ(rig.UndoSteps(), 2);
    EXPECT_EQ(rig.LastUndoKind(), kUndoAdded);
    // Each drop selects the new element and tells the selection listener.
    EXPECT_EQ(rig.heard.selectionTold, 2);
}

TEST(CanvasFormat, FormatPainterNeedsATextAndClearsTheSelection) {
    Rig rig;
    DBox* box = rig.Add(Box(rig.canvas.GetDesign().ElementPage(), 0, 0, 100, 100));
    DLabelSingleline* text = rig.Add(Text(rig.canvas.GetDesign().ElementPage(), 0, 0));
    // Arming needs a text in the selection: with nothing or only a box selected it is refused.
    EXPECT_FALSE(rig.canvas.SetFormatPainter(true)) << "nothing selected";
    rig.Select(box);
    EXPECT_FALSE(rig.canvas.SetFormatPainter(true)) << "no text selected";
    rig.Select(text);
    text->angle = 90;
    text->fontColour = 0xFF;
    rig.ResetCounts();
    // Arming takes angle and font colour from the selected text, clears the selection and tells
    // the listener once; it records no step.
    ASSERT_TRUE(rig.canvas.SetFormatPainter(true));
    EXPECT_TRUE(rig.canvas.FormatPainterOn());
    EXPECT_EQ(rig.canvas.FormatPainter().Angle(), 90);
    EXPECT_EQ(rig.canvas.FormatPainter().FontColor(), 0xFFu);
    EXPECT_TRUE(rig.canvas.GetDesign().Selection().empty());
    EXPECT_EQ(rig.heard.selectionTold, 1);
    // Arming twice is refused; disarming succeeds.
    EXPECT_FALSE(rig.canvas.SetFormatPainter(true)) << "already armed";
    EXPECT_TRUE(rig.canvas.SetFormatPainter(false));
    EXPECT_FALSE(rig.canvas.FormatPainterOn());
    EXPECT_EQ(rig.UndoSteps(), 0);
}
