// Undo snapshots: what Restore gives back is what Capture took, ids included, while the
// page's id counter only ever grows.

#include "core/model/undo/Action.h"

#include <gtest/gtest.h>

#include "core/model/elements/Box.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Table.h"
#include "core/model/elements/testing/DrawnDesign.h"
#include "core/model/elements/testing/ElementCompare.h"
#include "core/model/elements/testing/SampleDesign.h"

using namespace korvex;
using modeltest::DescribeDifference;

namespace {

// Every element of two designs, pairwise, field by field.
void ExpectSameElements(const ElementMap& expected, const ElementMap& actual) {
    // The sizes are checked first, and ASSERT ends the helper on a mismatch, so the paired walk
    // below never moves actual's iterator past its end.
    ASSERT_EQ(expected.size(), actual.size());
    // Both maps are walked in their own iteration order, one step each, so equal keys at every
    // step mean the same ids in the same order.
    auto a = actual.begin();
    for (const auto& [id, element] : expected) {
        EXPECT_EQ(a->first, id);
        // DescribeDifference gives an empty string when no field differs; the message names the
        // element's type and id, so a failure points at the element that came back changed.
        EXPECT_EQ(DescribeDifference(*element, *a->second), "") << element->GetTypeName() << " " << id;
        ++a;
    }
}

// Each call builds a 100 x 100 box on the given page. As the deletion test checks, the boxes take
// their ids from that page's counter: three boxes on a fresh page get 1, 2 and 3, and the next
// gets 4.
std::unique_ptr<DBox> NewBox(DPaper& page) {
    const POINT a{0, 0}, b{100, 100};
    return std::make_unique<DBox>(&page, &a, &b);
}

} // namespace

// A design with no elements: capturing it must still keep the page set-up, and restoring it must
// empty whatever map it is given.
TEST(Action, EmptyDesignRestoresToEmptyMapAndSavedPage) {
    DPaper page;
    page.marginLeft = 250;
    DAction action(0, 0);
    // The snapshot is taken while the left margin is 250, with an empty element map.
    action.Capture(page, {});
    EXPECT_TRUE(action.elements.empty());

    ElementMap design;
    // This box is added after the capture, so it must be gone after the restore: Restore replaces
    // the map's contents rather than merging into them.
    design.emplace(1, NewBox(page));
    // The margin is changed away from 250, so reading 250 after the restore can only come from the
    // snapshot's page.
    page.marginLeft = 0;
    action.Restore(page, design);
    EXPECT_TRUE(design.empty());
    EXPECT_EQ(page.marginLeft, 250);
}

// One element of each type is captured with every field compared, and then restored into a
// different page.
TEST(Action, EveryElementTypeComesBackFieldByField) {
    modeltest::SampleDesign d;
    modeltest::FillEveryElementType(d);
    ASSERT_EQ(d.elements.size(), 11u);
    // Index 3 and kind 7 are simply stored values that no check in this test reads.
    DAction action(3, 7);
    action.Capture(d.paper, d.elements);
    ASSERT_EQ(action.elements.size(), 11u);

    DPaper page;
    // The target page's counter is set to 500, and it must still be 500 afterwards even though
    // every other page field comes back as captured.
    page.nextId = 500;
    ElementMap restored;
    action.Restore(page, restored);
    ExpectSameElements(d.elements, restored);
    EXPECT_EQ(DescribeDifference(d.paper, page, false), "");
    EXPECT_EQ(page.nextId, 500);
    // Every copy must point at the page it was restored into, not at the page it was captured
    // from.
    for (const auto& [id, element] : restored) EXPECT_EQ(element->paper, &page) << id;
}

// Pictures, icon outlines and two-dimensional symbols are shared; a barcode builds its
// symbol again at the same size.
TEST(Action, CopiesShareWhatElementsShare) {
    modeltest::SampleDesign d;
    modeltest::FillEveryElementType(d);
    DAction action;
    action.Capture(d.paper, d.elements);
    ElementMap restored;
    // The copies are restored while d.elements is still alive, so pointers held by the originals
    // and the copies can be compared directly.
    action.Restore(d.paper, restored);
    for (const auto& [id, element] : d.elements) {
        const DElement& copy = *restored.at(id);
        if (auto* image = dynamic_cast<const DImage*>(element.get())) {
            EXPECT_EQ(static_cast<const DImage&>(copy).bitmap, image->bitmap);
        }
        if (auto* icon = dynamic_cast<const DPath*>(element.get())) {
            EXPECT_EQ(static_cast<const DPath&>(copy).path, icon->path);
        }
        if (auto* code = dynamic_cast<const DBarcode2D*>(element.get())) {
            EXPECT_EQ(static_cast<const DBarcode2D&>(copy).symbol, code->symbol);
            EXPECT_EQ(static_cast<const DBarcode2D&>(copy).logo, code->logo);
        }
        if (auto* barcode = dynamic_cast<const DBarcode*>(element.get())) {
            const auto& restoredBarcode = static_cast<const DBarcode&>(copy);
            // ASSERT comes first so that the width checks below never dereference a null symbol.
            ASSERT_TRUE(restoredBarcode.symbol);
            // A different symbol object that has the same width shows that the symbol was built
            // again rather than shared.
            EXPECT_NE(restoredBarcode.symbol, barcode->symbol);
            EXPECT_EQ(restoredBarcode.symbol->width, barcode->symbol->width);
            EXPECT_EQ(restoredBarcode.width, barcode->width);
        }
    }
}

// A snapshot is the last holder of the pictures and outlines once the design it was taken
// from is closed: restored, it still draws what the design drew.
TEST(Action, SnapshotDrawsItsPicturesAfterTheDesignIsGone) {
    const modeltest::Canvas canvas{250, 150, 0.025f};
    DAction action;
    std::unique_ptr<gfx::Bitmap> expected;
    {
        modeltest::SampleDesign live;
        modeltest::FillEveryElementType(live);
        // The reference image is drawn while the design is still live, before anything is
        // captured.
        expected = modeltest::DrawnElements(live.elements, canvas);
        action.Capture(live.paper, live.elements);
    }
    DPaper page;
    ElementMap restored;
    action.Restore(page, restored);
    // The snapshot's copies are dropped before drawing, so the restored elements must hold their
    // own references to the shared pictures instead of borrowing the snapshot's.
    action.elements.clear();
    EXPECT_TRUE(modeltest::detail::SamePixels(modeltest::DrawnElements(restored, canvas).get(), expected.get()));
}

// The canvas captures, the user goes on editing the live design, and undo restores into
// that same design: what comes back is the design as captured, not as edited.
TEST(Action, RestoreUndoesLaterEditsOfTheLiveDesign) {
    modeltest::SampleDesign live;
    modeltest::FillEveryElementType(live);
    DAction action;
    action.Capture(live.paper, live.elements);

    // The page edits cover a margin, the resolution and the language, and all of them must come
    // back as captured.
    live.paper.marginLeft = 1, live.paper.dpi = 600, live.paper.language = L"ZPL";
    for (auto& [id, element] : live.elements) {
        // Each element is moved, turned and has printable switched between 0 and 1.
        element->x += 1000, element->y -= 500, element->angle = 7, element->printable = 1 - element->printable;
        if (auto* label = dynamic_cast<DLabel*>(element.get())) {
            // The edits are ASSERTed, so a passing comparison cannot come from edits that never
            // took effect.
            ASSERT_TRUE(label->SetContent(L"edited text"));
        } else if (auto* barcode = dynamic_cast<DBarcode*>(element.get())) {
            ASSERT_TRUE(barcode->SetParameters(L"EDITED 99", L"Code 128", 2, 800, 0, 3.0f, false, false, false, false,
                                               false, nullptr));
        } else if (auto* code = dynamic_cast<DBarcode2D*>(element.get())) {
            ASSERT_TRUE(code->SetParameters(L"edited", L"PDF 417", 2, 5, 0, -1, 1, false));
            // The logo and the picture are cleared below, so the restore has to bring back the
            // shared objects themselves.
            code->logo = nullptr;
        } else if (auto* table = dynamic_cast<DTable*>(element.get())) {
            table->cells[0][0] = {0, 1, 1};
            table->columnWidths[1] = 5;
            table->rowHeights[0] = 7;
        } else if (auto* image = dynamic_cast<DImage*>(element.get())) {
            image->bitmap = nullptr;
            image->dataField = L"other";
        } else if (auto* icon = dynamic_cast<DPath*>(element.get())) {
            icon->width = 1, icon->fillColour = 0;
        }
    }
    // One element is deleted and a new box is added with a fresh id: the restore must bring back
    // the first and drop the second.
    live.elements.erase(live.elements.begin());
    auto added = NewBox(live.paper);
    const int32_t addedId = added->id;
    live.elements.emplace(addedId, std::move(added));

    action.Restore(live.paper, live.elements);

    // A second sample, built the same way, stands for the captured state, since the live design
    // now holds what was restored; this relies on FillEveryElementType building the same design
    // each time.
    modeltest::SampleDesign captured;
    modeltest::FillEveryElementType(captured);
    ExpectSameElements(captured.elements, live.elements);
    EXPECT_EQ(DescribeDifference(captured.paper, live.paper, false), "");
    EXPECT_EQ(live.elements.count(addedId), 0u);
    // The restore left the counter at or past addedId, so a box made now gets a larger id.
    EXPECT_GT(NewBox(live.paper)->id, addedId); // the id handed out while editing is not reused
    for (const auto& [id, element] : live.elements) EXPECT_EQ(element->paper, &live.paper) << id;
}

// Boxes 1, 2 and 3 are captured and box 2 is erased. Restoring brings back ids 1 to 3, and because
// the counter was not rolled back, the next box gets id 4.
TEST(Action, UndoOfADeletionBringsTheIdsBackAndNewIdsKeepGrowing) {
    DPaper page;
    ElementMap design;
    for (int i = 0; i < 3; ++i) {
        auto box = NewBox(page);
        design.emplace(box->id, std::move(box));
    }
    DAction before;
    before.Capture(page, design);
    design.erase(2);
    before.Restore(page, design);
    ASSERT_EQ(design.size(), 3u);
    EXPECT_EQ(design.begin()->first, 1);
    EXPECT_EQ(design.rbegin()->first, 3);
    EXPECT_EQ(NewBox(page)->id, 4);
}

// Restoring twice into separate pages and maps gives equal designs. The snapshot still holds 11
// copies afterwards, so Restore copies its elements rather than handing them over.
TEST(Action, RestoringTwiceGivesEqualDesigns) {
    modeltest::SampleDesign d;
    modeltest::FillEveryElementType(d);
    DAction action;
    action.Capture(d.paper, d.elements);
    DPaper first, second;
    ElementMap one, two;
    action.Restore(first, one);
    action.Restore(second, two);
    EXPECT_EQ(action.elements.size(), 11u);
    ExpectSameElements(one, two);
}

// The counter is captured at 9 and raised to 40 afterwards; after the restore the margin is back
// at 300 but the counter stays at 40.
TEST(Action, PageComesBackButNotItsIdCounter) {
    DPaper page;
    page.marginTop = 300;
    page.nextId = 9;
    DAction action;
    action.Capture(page, {});
    page.marginTop = 10;
    page.nextId = 40;
    ElementMap design;
    action.Restore(page, design);
    EXPECT_EQ(page.marginTop, 300);
    EXPECT_EQ(page.nextId, 40);
}

// A restored text lays itself out again, so it is hit where the captured one was.
TEST(Action, RestoredTextKeepsItsLayout) {
    DPaper page;
    ElementMap design;
    auto label = std::make_unique<DLabelSingleline>(&page);
    label->width = 5000;
    // Centred in a 5000-wide box, the text starts to the right of the element, so textOffsetX must
    // be positive.
    label->hAlign = kAlignCentre;
    label->SetContent(L"centred");
    ASSERT_GT(label->textOffsetX, 0);
    // This point lies 5 units inside the start of the laid-out text, so it hits only where the
    // layout placed the text.
    const POINT onText{label->x + label->textOffsetX + 5, label->y + label->textOffsetY + 5};
    design.emplace(label->id, std::move(label));
    DAction action;
    action.Capture(page, design);
    // The snapshot is restored into the same page and map, replacing the live label with a copy.
    action.Restore(page, design);
    const DElement& restored = *design.begin()->second;
    EXPECT_GT(static_cast<const DLabel&>(restored).textOffsetX, 0);
    EXPECT_TRUE(restored.HitTest(&onText, 1.0f));
}

// Elements are copied by their type code, and an element whose class does not match its code is
// skipped.
TEST(Action, ElementsOfNoKnownClassAreNotCopied) {
    DPaper page;
    ElementMap design;
    auto box = NewBox(page);
    // The box keeps id 1, taken from the page, but now carries a line's type code.
    box->type = kTypeLine; // a class that does not match its type code
    design.emplace(box->id, std::move(box));
    auto line = std::make_unique<DLine>(&page);
    design.emplace(line->id, std::move(line));
    DAction action;
    action.Capture(page, design);
    ASSERT_EQ(action.elements.size(), 1u);
    // The only copy is the real line, which took id 2 from the page.
    EXPECT_EQ(action.elements[0]->id, 2);
}
