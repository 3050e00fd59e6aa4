// The design alone, without a view: its change events, its selection and its undo rules.

#include "core/model/design/Design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/model/elements/Line.h"

using namespace korvex;

namespace {

struct Recorder : DesignListener {
    void OnDesignChanged(const Design& design, DesignChange change) override {
        static const char* const kNames[] = {"page", "elements", "selection", "history"};
        log.push_back(kNames[static_cast<int>(change)]);
        undoAtEvent.push_back(design.UndoIndex());
    }
    std::vector<std::string> log;
    std::vector<int> undoAtEvent;
};

DElement* AddBox(Design& d, int x) {
    const POINT a{x, 0}, b{x + 100, 100};
    return d.Insert(std::make_unique<DBox>(d.ElementPage(), &a, &b));
}

std::vector<int32_t> Ids(const Design& d) {
    std::vector<int32_t> ids;
    for (const auto& [id, e] : d.Elements()) ids.push_back(id);
    return ids;
}

std::vector<DElement*> Selected(const Design& d) {
    std::vector<DElement*> out;
    for (const auto& [order, e] : d.Selection()) {
        EXPECT_EQ(e->selectOrder, order);
        out.push_back(e);
    }
    int marked = 0;
    for (const auto& [id, e] : d.Elements()) marked += e->selectOrder > 0;
    EXPECT_EQ(marked, static_cast<int>(out.size()));
    return out;
}

} // namespace

// Each operation tells its listeners once, with what it changed, after the change is made.
TEST(DesignEvents, OperationsTellWhatChanged) {
    struct Case {
        const char* name;
        void (*run)(Design&, DElement* first);
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"page set-up",
         [](Design& d, DElement*) {
             DPaper p = d.Paper();
             p.width = 5000;
             d.SetPageSetup(p);
         },
         {"page"}},
        {"insert", [](Design& d, DElement*) { AddBox(d, 900); }, {"elements"}},
        {"select only", [](Design& d, DElement* e) { d.SelectOnly(e); }, {"selection"}},
        {"select all", [](Design& d, DElement*) { d.SelectAll(); }, {"selection"}},
        {"deselect all", [](Design& d, DElement*) { d.DeselectAll(); }, {"selection"}},
        {"erase selected",
         [](Design& d, DElement*) {
             d.SelectAll();
             d.EraseSelected();
         },
         {"selection", "elements"}},
        {"erase with nothing selected", [](Design& d, DElement*) { d.EraseSelected(); }, {}},
        {"deselect an unselected element", [](Design& d, DElement* e) { d.Deselect(e); }, {}},
        {"erase one", [](Design& d, DElement* e) { d.Erase(e->id); }, {"elements"}},
        {"erase a missing id", [](Design& d, DElement*) { d.Erase(999); }, {}},
        {"reorder", [](Design& d, DElement* e) { d.Reorder({e}); }, {"elements"}},
        {"snapshot", [](Design& d, DElement*) { d.PushUndo(3); }, {"history"}},
        {"undo", [](Design& d, DElement*) { d.Restore(d.UndoIndex() - 1); }, {"history"}},
        {"undo past the oldest", [](Design& d, DElement*) { d.Restore(-5); }, {}},
        {"clear", [](Design& d, DElement*) { d.Clear(); }, {"elements"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d;
        DElement* first = AddBox(d, 0);
        AddBox(d, 200);
        d.PushUndo(0);
        d.PushUndo(2);
        Recorder r;
        d.AddListener(&r);
        c.run(d, first);
        EXPECT_EQ(r.log, c.told);
        d.RemoveListener(&r);
    }
}

// The history event comes after the position moved; a removed listener hears nothing.
TEST(DesignEvents, HistoryEventSeesTheNewPositionAndRemovedListenersAreQuiet) {
    Design d;
    Recorder kept, removed;
    d.AddListener(&kept);
    d.AddListener(&removed);
    d.AddListener(&kept); // once only
    d.PushUndo(0);
    d.RemoveListener(&removed);
    AddBox(d, 0);
    d.PushUndo(2);
    d.Restore(0);
    EXPECT_EQ(kept.log, (std::vector<std::string>{"history", "elements", "history", "history"}));
    EXPECT_EQ(kept.undoAtEvent, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(removed.log, std::vector<std::string>{"history"});
}

// Undo and redo on the design alone: the elements, the page and the selection of each
// snapshot come back, ids keep growing, and the changed flag follows the saved snapshot.
TEST(DesignHistory, UndoRedoAndTheSavedSnapshot) {
    Design d;
    d.PushUndo(0);
    d.MarkSaved();
    EXPECT_FALSE(d.IsChanged());
    DElement* box = AddBox(d, 0);
    d.SelectOnly(box);
    d.PushUndo(2);
    EXPECT_TRUE(d.IsChanged());
    DPaper wide = d.Paper();
    wide.width = 9000;
    d.SetPageSetup(wide);
    d.PushUndo(3);

    ASSERT_TRUE(d.Restore(1));
    EXPECT_EQ(d.Paper().width, 0);
    ASSERT_EQ(Selected(d).size(), 1u);
    EXPECT_EQ(Selected(d)[0], d.Elements().begin()->second.get());
    ASSERT_TRUE(d.Restore(0));
    EXPECT_TRUE(d.Elements().empty());
    EXPECT_TRUE(Selected(d).empty());
    EXPECT_FALSE(d.IsChanged());
    EXPECT_FALSE(d.Restore(-1));
    EXPECT_EQ(d.UndoIndex(), 0);
    ASSERT_TRUE(d.Restore(2));
    EXPECT_EQ(d.Paper().width, 9000);
    EXPECT_EQ(d.Elements().size(), 1u);

    // A new element after the restores still gets a fresh id.
    EXPECT_GT(AddBox(d, 500)->id, d.Elements().begin()->first);

    // Back at the saved snapshot, a new change drops the redo tail, which did not hold it.
    d.Restore(0);
    AddBox(d, 0);
    d.PushUndo(2);
    EXPECT_EQ(d.UndoIndex(), 1);
    EXPECT_EQ(d.SavedIndex(), 0);
    // Saved later, undone, then changed: the saved snapshot is gone for good and the design
    // stays changed whatever is undone.
    d.MarkSaved();
    d.Restore(0);
    d.PushUndo(3);
    EXPECT_EQ(d.SavedIndex(), kSavedStateDropped);
    EXPECT_TRUE(d.IsChanged());
    d.Restore(0);
    EXPECT_TRUE(d.IsChanged());
}

// At most 101 snapshots stay, numbered on from the oldest kept.
TEST(DesignHistory, KeepsTheNewestSnapshots) {
    Design d;
    for (int i = 0; i < 130; ++i) d.PushUndo(3);
    ASSERT_EQ(d.History().size(), kUndoSnapshotsKept);
    EXPECT_EQ(d.History().front()->index, 29);
    EXPECT_EQ(d.History().back()->index, 129);
    EXPECT_FALSE(d.Restore(28));
    EXPECT_TRUE(d.Restore(29));
}

// Selection operations keep the map and the elements' orders in step; elements of another
// design are never selected.
TEST(DesignSelection, OperationsKeepMapAndOrdersInStep) {
    Design d, other;
    DElement* a = AddBox(d, 0);
    DElement* b = AddBox(d, 200);
    DElement* c = AddBox(d, 400);
    DElement* stranger = AddBox(other, 0);

    d.Select(c);
    d.Select(a);
    EXPECT_EQ(Selected(d), (std::vector<DElement*>{c, a}));
    d.Select(c); // again: moves to the end
    EXPECT_EQ(Selected(d), (std::vector<DElement*>{a, c}));
    d.Select(stranger);
    d.SelectOnly(stranger);
    EXPECT_TRUE(Selected(d).empty());
    d.SelectAll();
    EXPECT_EQ(Selected(d), (std::vector<DElement*>{a, b, c}));
    d.Deselect(b);
    EXPECT_EQ(Selected(d), (std::vector<DElement*>{a, c}));
    d.SelectWhere([](const DElement& e) { return e.x >= 200; });
    EXPECT_EQ(Selected(d), (std::vector<DElement*>{b, c}));
    EXPECT_GT(d.SelectionCounter(), 7);

    // Erasing a selected element takes it out of the selection too.
    d.SelectAll();
    EXPECT_TRUE(d.Erase(a->id));
    EXPECT_EQ(Selected(d), (std::vector<DElement*>{b, c}));
    a = AddBox(d, 0);
    d.SelectWhere([](const DElement& e) { return e.x >= 200; });

    // Erasing the selection leaves the rest unselected and in order.
    EXPECT_EQ(d.EraseSelected(), 2);
    EXPECT_EQ(Ids(d), std::vector<int32_t>{a->id});
    EXPECT_TRUE(Selected(d).empty());
}

// Reordering gives new ids in the order asked for, the rest after it in their old order.
TEST(DesignElements, ReorderRenumbersInTheGivenOrder) {
    Design d;
    DElement* a = AddBox(d, 0);
    DElement* b = AddBox(d, 200);
    DElement* c = AddBox(d, 400);
    const int32_t before = c->id;
    d.Reorder({c, a});
    std::vector<DElement*> order;
    for (const auto& [id, e] : d.Elements()) {
        EXPECT_EQ(e->id, id);
        EXPECT_GT(id, before);
        order.push_back(e.get());
    }
    EXPECT_EQ(order, (std::vector<DElement*>{c, a, b}));
    EXPECT_EQ(d.Find(b->id), b);
    EXPECT_EQ(d.Find(before), nullptr);
}

// Reading replaces page and elements; the read's result is passed back.
TEST(DesignElements, ReadReplacesPageAndElements) {
    Design d;
    AddBox(d, 0);
    d.SelectAll();
    Recorder r;
    d.AddListener(&r);
    const int result = d.Read([](DPaper& page, ElementMap& elements) {
        elements.clear();
        page.width = 4200;
        const POINT a{0, 0}, b{10, 10};
        auto line = std::make_unique<DLine>(&page, &a, &b);
        const int32_t id = line->id;
        elements[id] = std::move(line);
        return 1;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(d.Paper().width, 4200);
    ASSERT_EQ(d.Elements().size(), 1u);
    EXPECT_EQ(d.Elements().begin()->second->type, kTypeLine);
    EXPECT_TRUE(d.Selection().empty());
    EXPECT_EQ(r.log, (std::vector<std::string>{"page", "elements"}));
}
