// What the property pane touches on each refresh: the element list only when its entries
// change, every row on a click or at a drag's end, and during a drag only the values that
// changed, at most once a frame.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "core/model/elements/Box.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Paper.h"
#include "designer/app/DesignViewInput.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/PropertyPaneState.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/testing/QuietServices.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

using Names = std::vector<std::wstring>;

// A page with a box (id 1), a line (id 2) and an ellipse (id 3).
struct Design {
    Design() {
        const korvex::POINT a{100, 100}, b{1100, 600}, c{200, 2000}, d{3000, 2000};
        Add(std::make_unique<korvex::DBox>(&paper, &a, &b));
        Add(std::make_unique<korvex::DLine>(&paper, &c, &d));
        Add(std::make_unique<korvex::DEllipse>(&paper, &a, &b));
    }
    korvex::DElement& Add(std::unique_ptr<korvex::DElement> e) {
        auto& slot = elements[e->id];
        slot = std::move(e);
        return *slot;
    }
    korvex::DElement& At(int32_t id) { return *elements.at(id); }
    korvex::DPaper paper;
    korvex::ElementMap elements;
};

PaneRefresh Refresh(bool refillList, int listIndex, bool rebuildRows, Names changed = {}) {
    return PaneRefresh{refillList, listIndex, rebuildRows, std::move(changed)};
}

// The element list is filled again only when an element was added, removed or named
// otherwise; the rows are built anew on every click.
TEST(PropertyPaneState, TheListIsFilledAgainOnlyWhenItsEntriesChange) {
    Design design;
    PropertyPaneState pane;
    EXPECT_EQ(pane.ShowPaper(design.elements, design.paper), Refresh(true, 0, true));
    EXPECT_EQ(pane.Entries().size(), 4u);
    EXPECT_EQ(pane.ShowElement(design.elements, &design.At(2)), Refresh(false, 2, true));
    EXPECT_EQ(pane.ShownId(), 2);
    EXPECT_EQ(pane.ShownType(), korvex::kTypeLine);
    EXPECT_EQ(pane.ShowPaper(design.elements, design.paper), Refresh(false, 0, true));

    struct Case {
        const char* what;
        void (*change)(Design&);
        bool refill;
    };
    const Case cases[] = {
        {"moved", [](Design& d) { d.At(1).Offset(500, 500); }, false},
        {"added", [](Design& d) { d.Add(std::make_unique<korvex::DBox>(&d.paper)); }, true},
        {"removed", [](Design& d) { d.elements.erase(2); }, true},
        {"another type under the same number",
         [](Design& d) {
             auto ellipse = std::make_unique<korvex::DEllipse>(&d.paper);
             ellipse->id = 1;
             d.elements[1] = std::move(ellipse);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design changed;
        PropertyPaneState shown;
        shown.ShowElement(changed.elements, &changed.At(3));
        c.change(changed);
        const PaneRefresh refresh = shown.ShowElement(changed.elements, &changed.At(3));
        EXPECT_EQ(refresh.refillList, c.refill);
        EXPECT_EQ(shown.Entries(), BuildElementList(changed.elements));
        EXPECT_EQ(shown.Entries()[static_cast<size_t>(refresh.listIndex)].id, 3);
        EXPECT_TRUE(refresh.rebuildRows);
    }
}

TEST(PropertyPaneState, NoElementOrAnUnknownTypeKeepsTheRowsAndClearEmptiesAll) {
    Design design;
    PropertyPaneState pane;
    pane.ShowElement(design.elements, &design.At(1));
    const auto rows = pane.Rows().size();
    EXPECT_EQ(pane.ShowElement(design.elements, nullptr), Refresh(false, 0, false));
    EXPECT_EQ(pane.Rows().size(), rows);
    EXPECT_EQ(pane.ShownId(), 1);

    EXPECT_EQ(pane.Clear(), Refresh(true, -1, true));
    EXPECT_TRUE(pane.Entries().empty());
    EXPECT_TRUE(pane.Rows().empty());
    EXPECT_EQ(pane.Clear(), Refresh(false, -1, true)) << "an empty list stays as it is";
}

// During a drag only the values that changed are set; the list is left alone.
TEST(PropertyPaneState, ADragStepSetsOnlyTheValuesThatChanged) {
    Design design;
    PropertyPaneState pane;
    pane.ShowElement(design.elements, &design.At(1));
    struct Case {
        const char* what;
        void (*change)(Design&);
        Names changed;
    };
    const Case cases[] = {
        {"nothing", [](Design&) {}, {}},
        {"moved sideways", [](Design& d) { d.At(1).Offset(250, 0); }, {L"X"}},
        {"moved", [](Design& d) { d.At(1).Offset(-10, 30); }, {L"X", L"Y"}},
        {"resized",
         [](Design& d) {
             korvex::RECT r{};
             d.At(1).GetBounds(&r);
             r.right += 100;
             r.bottom += 1;
             d.At(1).SetBounds(&r);
         },
         {L"宽度", L"高度"}},
        {"another element", [](Design& d) { d.At(2).Offset(300, 300); }, {}},
        {"a page change", [](Design& d) { d.paper.width += 100; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(design);
        // An element added meanwhile is not listed during the drag.
        design.Add(std::make_unique<korvex::DBox>(&design.paper));
        EXPECT_EQ(pane.Update(BuildElementRows(design.At(1))), Refresh(false, 1, false, c.changed));
        EXPECT_EQ(FindRow(pane.Rows(), L"X")->value, FindRow(BuildElementRows(design.At(1)), L"X")->value);
    }
    EXPECT_EQ(pane.Entries().size(), 4u);
    // The drag's end refreshes the rest.
    EXPECT_EQ(pane.ShowElement(design.elements, &design.At(1)).refillList, true);
}

TEST(PropertyPaneState, ADragStepOfOtherRowsOrAGoneElementIsNoValueUpdate) {
    Design design;
    PropertyPaneState pane;
    pane.ShowElement(design.elements, &design.At(1));
    // The element is gone: nothing is set.
    EXPECT_EQ(pane.Update({}), Refresh(false, 1, false));
    EXPECT_EQ(FindRow(pane.Rows(), L"X")->value, FindRow(BuildElementRows(design.At(1)), L"X")->value);
    // Rows of another shape (an ellipse's, whose descriptions differ) are built anew.
    EXPECT_EQ(pane.Update(BuildElementRows(design.At(3))), Refresh(false, 1, true));
    EXPECT_EQ(FindRow(pane.Rows(), L"厚度")->description, L"椭圆的边框厚度");
}

TEST(PropertyPaneState, ChangedRowValuesComparesValuesOnlyOnRowsOfTheSameShape) {
    Design design;
    const auto box = BuildElementRows(design.At(1));
    EXPECT_EQ(ChangedRowValues(box, box), Names{});
    auto readOnly = box;
    readOnly[2].readOnly = !readOnly[2].readOnly;
    EXPECT_EQ(ChangedRowValues(box, readOnly), std::nullopt);
    auto shorter = box;
    shorter.pop_back();
    EXPECT_EQ(ChangedRowValues(box, shorter), std::nullopt);
    auto fewerChildren = box;
    fewerChildren.back().children.pop_back();
    EXPECT_EQ(ChangedRowValues(box, fewerChildren), std::nullopt);
    EXPECT_EQ(ChangedRowValues(box, BuildElementRows(design.At(2))), std::nullopt);
    auto renamed = box;
    renamed[0].name = L"号";
    EXPECT_EQ(ChangedRowValues(box, renamed), std::nullopt);
}

// Requests within a frame of the last update join one update due at the frame's end; a
// full refresh drops it.
TEST(UpdatePacer, UpdatesAtMostOnceAFrame) {
    struct Step {
        char what; // r: request, u: updated, c: cancel
        uint32_t at;
        std::optional<uint32_t> wait; // a request's answer
        bool due;                     // after the step
    };
    const uint32_t t = 0xFFFFFFF0u; // the clock wraps during the steps
    const Step steps[] = {
        {'r', t, 0u, false},           {'u', t, {}, false},           {'r', t + 5, 11u, true},
        {'r', t + 9, {}, true},        {'r', t + 15, {}, true},       {'u', t + 16, {}, false},
        {'r', t + 40, 0u, false},      {'u', t + 40, {}, false},      {'r', t + 41, 15u, true},
        {'c', t + 42, {}, false},      {'r', t + 43, 13u, true},      {'u', t + 56, {}, false},
        {'r', t + 100, 0u, false},
    };
    UpdatePacer pacer;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        if (s.what == 'r') {
            EXPECT_EQ(pacer.Request(s.at), s.wait);
        } else if (s.what == 'u') {
            pacer.Updated(s.at);
        } else {
            pacer.Cancel();
        }
        EXPECT_EQ(pacer.Due(), s.due);
    }
}

// The document tells each step of a drag as dragged and its end as a change; the pane
// hears of nothing else while the pointer moves.
class PaneCalls : public testing::QuietServices {
public:
    void ShowPaperProperties(CZVKLocalDoc&) override { calls.push_back("page"); }
    void ShowElementProperties(CZVKLocalDoc&, korvex::DElement* e) override {
        calls.push_back("element " + std::to_string(e->id));
    }
    void ShowDraggedProperties(CZVKLocalDoc&, korvex::DElement* e) override {
        calls.push_back("dragged " + std::to_string(e->id));
    }
    std::vector<std::string> calls;
};

TEST(PropertyPaneState, TheDocumentTellsDragStepsAsDraggedAndTheEndAsAChange) {
    testsupport::TempDir dir;
    PaneCalls services;
    CZVKLocalDoc doc(services, korvex::ProgramPaths(dir.path(), dir.path() / "assets"));
    doc.NewLabel(DefaultNewLabelPaper(), L"x");
    const korvex::POINT a{500, 500}, b{2500, 1500};
    auto box = std::make_unique<korvex::DBox>(doc.Canvas().GetDesign().ElementPage(), &a, &b);
    const int32_t id = box->id;
    doc.Canvas().AddElement(std::move(box));
    DesignViewInput input(&doc);
    input.SetSize(1200, 800);
    doc.SelectElementByNumber(id);
    services.calls.clear();

    auto& canvas = doc.Canvas();
    const float s = canvas.Scale();
    const korvex::POINT at{canvas.ViewRect().left + canvas.PageRect().left + static_cast<int>(1500 * s),
                           canvas.ViewRect().top + canvas.PageRect().top + static_cast<int>(1000 * s)};
    input.OnMouseDown(at);
    input.OnMouseMove({at.x + 5, at.y});
    input.OnMouseMove({at.x + 9, at.y + 2});
    input.OnMouseUp({at.x + 9, at.y + 2});
    const std::string element = "element " + std::to_string(id), dragged = "dragged " + std::to_string(id);
    EXPECT_EQ(services.calls, (std::vector<std::string>{dragged, dragged, element}));
    EXPECT_NE(canvas.GetDesign().Elements().at(id)->x, 500);
}

} // namespace
} // namespace app
