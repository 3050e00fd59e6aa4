// The canvas' undo history and the selection operations it restores, without a display.
// States are compared as the label file bytes the design saves to.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/model/elements/Line.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/CanvasProbe.h"
#include "core/ui/testing/UITestSupport.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// A canvas on a 50 x 30 mm page at 203 dpi holding one rectangle, as a new design.
struct Rig {
    Rig() {
        manager.root = &canvas;
        DPaper p;
        p.width = 5000;
        p.height = 3000;
        p.dpi = 203;
        canvas.SetPaper(p);
        manager.SetSize(800, 600);
        const POINT a{100, 100};
        const POINT b{600, 400};
        auto box = std::make_unique<DBox>(canvas.GetDesign().ElementPage(), &a, &b);
        boxId = box->id;
        canvas.AddElement(std::move(box));
    }
    // Undo replaces the elements by copies: look the rectangle up each time.
    DElement& Box() { return *canvas.GetDesign().Elements().at(boxId); }
    std::vector<uint8_t> Saved() {
        std::vector<uint8_t> out;
        EXPECT_EQ(SaveLabelDocument(canvas.GetDesign().Paper(), canvas.GetDesign().Elements(), out), 1);
        return out;
    }
    // One move of the rectangle recorded as one snapshot; returns the new state's bytes.
    std::vector<uint8_t> Move(int dx) {
        Box().Offset(dx, 0);
        canvas.PushUndo(kUndoMoved);
        return Saved();
    }
    UIManager manager;
    uitest::ProbeCanvas canvas{&manager};
    int32_t boxId = 0;
};

} // namespace

// 150 moves keep the newest 101 snapshots: 100 undo steps walk back through the recorded
// states, a further undo does nothing, and redo walks forward through the same states.
TEST(CanvasHistory, UndoAndRedoWalkTheLastHundredStates) {
    Rig rig;
    std::vector<std::vector<uint8_t>> states{rig.Saved()};
    for (int i = 1; i <= 150; ++i) states.push_back(rig.Move(7 + i % 3));
    ASSERT_EQ(rig.canvas.GetDesign().History().size(), 101u);

    for (int k = 1; k <= 100; ++k) {
        rig.canvas.Undo();
        ASSERT_EQ(rig.Saved(), states[150 - k]) << "undo " << k;
    }
    rig.canvas.Undo();
    EXPECT_EQ(rig.canvas.GetDesign().UndoIndex(), 51);
    EXPECT_EQ(rig.Saved(), states[50]);

    for (int k = 51; k <= 150; ++k) {
        rig.canvas.Redo();
        ASSERT_EQ(rig.Saved(), states[k]) << "redo to " << k;
    }
    rig.canvas.Redo();
    EXPECT_EQ(rig.canvas.GetDesign().UndoIndex(), 151);
    EXPECT_EQ(rig.Saved(), states[150]);
}

// A change after an undo replaces the saved snapshot's number: the design must still count
// as changed, also after undoing back to the number the file had.
TEST(CanvasHistory, ChangeAfterUndoPastTheSavedStateCountsAsChanged) {
    Rig rig;
    for (int i = 0; i < 4; ++i) rig.Move(10);
    rig.canvas.GetDesign().MarkSaved(); // saved at 5
    ASSERT_EQ(rig.canvas.GetDesign().UndoIndex(), 5);
    EXPECT_FALSE(rig.canvas.IsChanged());

    rig.canvas.Undo();
    EXPECT_TRUE(rig.canvas.IsChanged());
    rig.canvas.Redo();
    EXPECT_FALSE(rig.canvas.IsChanged()); // back at the saved snapshot

    rig.canvas.Undo();
    rig.Move(-30); // takes the number 5 again
    EXPECT_EQ(rig.canvas.GetDesign().UndoIndex(), 5);
    EXPECT_TRUE(rig.canvas.IsChanged());
    rig.canvas.Undo();
    rig.canvas.Redo();
    EXPECT_TRUE(rig.canvas.IsChanged());
}

// Once numbers have outgrown positions (more than 100 snapshots), a change after undoing
// still drops the whole redo tail: Redo then finds nothing to restore.
TEST(CanvasHistory, ChangeAfterUndoDropsTheTailBeyondAHundredSnapshots) {
    Rig rig;
    for (int i = 0; i < 130; ++i) rig.Move(5);
    for (int i = 0; i < 3; ++i) rig.canvas.Undo();
    const std::vector<uint8_t> changed = rig.Move(1000);
    const int current = rig.canvas.GetDesign().UndoIndex();

    rig.canvas.Redo();
    EXPECT_EQ(rig.canvas.GetDesign().UndoIndex(), current);
    EXPECT_EQ(rig.Saved(), changed);
    std::vector<int> numbers;
    for (const auto& a : rig.canvas.GetDesign().History()) numbers.push_back(a->index);
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    EXPECT_EQ(numbers.back(), current);
}

// Undo brings back the selection the snapshot was taken with, as live elements.
TEST(CanvasHistory, UndoRestoresTheSelectionOfItsSnapshot) {
    Rig rig;
    uitest::ProbeCanvas& c = rig.canvas;
    const POINT a{0, 0};
    const POINT b{300, 0};
    auto line = std::make_unique<DLine>(c.GetDesign().ElementPage(), &a, &b);
    const int32_t lineId = line->id;
    c.AddElement(std::move(line)); // selects only the line
    c.SelectAll();
    c.PushUndo(kUndoFormat);
    c.Undo();
    ASSERT_EQ(c.GetDesign().Selection().size(), 1u);
    EXPECT_EQ(c.GetDesign().Selection().begin()->second, c.GetDesign().Elements().at(lineId).get());
    c.Redo();
    ASSERT_EQ(c.GetDesign().Selection().size(), 2u);
    for (const auto& [order, e] : c.GetDesign().Selection()) EXPECT_EQ(c.GetDesign().Elements().at(e->id).get(), e);
}

// The selection operations keep the selection map and the elements' orders in step.
TEST(CanvasSelection, OperationsKeepMapAndOrdersInStep) {
    Rig rig;
    uitest::ProbeCanvas& c = rig.canvas;
    const POINT a{0, 0};
    const POINT b{300, 0};
    auto line = std::make_unique<DLine>(c.GetDesign().ElementPage(), &a, &b);
    DElement* lineElement = line.get();
    c.AddElement(std::move(line));
    DElement* box = &rig.Box();
    DBox stranger(c.GetDesign().ElementPage());

    auto selected = [&] {
        std::vector<DElement*> out;
        for (const auto& [order, e] : c.GetDesign().Selection()) {
            EXPECT_EQ(e->selectOrder, order);
            out.push_back(e);
        }
        int marked = 0;
        for (const auto& [id, e] : c.GetDesign().Elements()) marked += e->selectOrder > 0;
        EXPECT_EQ(marked, static_cast<int>(out.size()));
        return out;
    };

    EXPECT_EQ(selected(), std::vector<DElement*>{lineElement});
    c.SelectAll(); // id order
    EXPECT_EQ(selected(), (std::vector<DElement*>{box, lineElement}));
    c.Deselect(box);
    EXPECT_EQ(selected(), std::vector<DElement*>{lineElement});
    c.Deselect(box); // not selected: nothing
    EXPECT_EQ(selected(), std::vector<DElement*>{lineElement});
    c.SelectById(rig.boxId);
    EXPECT_EQ(selected(), std::vector<DElement*>{box});
    c.SelectById(9999); // no such element: nothing
    EXPECT_EQ(selected(), std::vector<DElement*>{box});
    c.SelectOnly(&stranger); // not in the design: the selection is emptied
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(stranger.selectOrder, 0);
}

// A design lent to the canvas (as the document lends its own): the canvas edits that design,
// reports its history moves, also those made on the design directly, to the data-source
// listener, and leaves it intact and no longer listened to when it goes.
TEST(CanvasDesign, LentDesignIsEditedInPlaceAndOutlivesTheCanvas) {
    struct Heard : OnDataSourceChangedListener {
        void OnDataSourceChanged(UIControl* sender) override { senders.push_back(sender); }
        std::vector<UIControl*> senders;
    } heard;
    Design design;
    {
        UIManager manager;
        UICanvas canvas(&manager, &design);
        manager.root = &canvas;
        EXPECT_EQ(&canvas.GetDesign(), &design);
        canvas.SetDataSourceListener(&heard);
        DPaper p;
        p.width = 5000;
        p.height = 3000;
        canvas.SetPaper(p);
        const POINT a{100, 100};
        const POINT b{600, 400};
        canvas.AddElement(std::make_unique<DBox>(design.ElementPage(), &a, &b));
        EXPECT_EQ(design.Paper().width, 5000);
        EXPECT_EQ(design.Elements().size(), 1u);
        EXPECT_EQ(design.Selection().size(), 1u);
        EXPECT_EQ(design.UndoIndex(), 1);
        ASSERT_EQ(heard.senders.size(), 2u); // the new design's snapshot and the insert's

        // Undone on the design itself: the listener hears it from the canvas.
        ASSERT_TRUE(design.Restore(0));
        EXPECT_TRUE(design.Elements().empty());
        ASSERT_EQ(heard.senders.size(), 3u);
        EXPECT_EQ(heard.senders.back(), &canvas);
        canvas.Redo();
        EXPECT_EQ(design.Elements().size(), 1u);
    }
    // The canvas is gone; the design keeps everything and tells no one.
    EXPECT_EQ(design.Elements().size(), 1u);
    EXPECT_EQ(design.History().size(), 2u);
    const size_t told = heard.senders.size();
    design.PushUndo(kUndoFormat);
    EXPECT_EQ(heard.senders.size(), told);
}
