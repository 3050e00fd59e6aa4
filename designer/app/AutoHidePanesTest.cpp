// Panes folded into tabs at the frame's sides and slid out over the labels: which panes are
// folded where, and when the one that is out slides back (pointer, keyboard, pin, clicks).

#include <gtest/gtest.h>

#include <functional>

#include "designer/app/AutoHidePanes.h"

namespace app {
namespace {

using Timer = AutoHidePanes::Timer;

// Reduces tabs to their pane names in strip order, so whole orders can be compared.
std::vector<std::string> Names(const std::vector<FoldedPane>& tabs) {
    std::vector<std::string> out;
    for (const FoldedPane& f : tabs) out.push_back(f.pane);
    return out;
}

// Tabs keep the folding order within each side. A second Fold of a folded pane is refused even
// with another side, and the pane keeps the side it was folded to first.
TEST(AutoHidePanes, PanesFoldToTheirSideAndDockAgain) {
    AutoHidePanes panes;
    EXPECT_TRUE(panes.Fold("properties", DockSide::kRight, L"属性"));
    EXPECT_TRUE(panes.Fold("labels", DockSide::kLeft, L"我的标签"));
    EXPECT_TRUE(panes.Fold("dataitems", DockSide::kRight, L"数据件"));
    EXPECT_FALSE(panes.Fold("labels", DockSide::kBottom, L"我的标签")) << "folded already";
    EXPECT_EQ(Names(panes.Tabs(DockSide::kRight)), (std::vector<std::string>{"properties", "dataitems"}));
    EXPECT_EQ(Names(panes.Tabs(DockSide::kLeft)), std::vector<std::string>{"labels"});
    EXPECT_TRUE(panes.Tabs(DockSide::kBottom).empty());
    EXPECT_EQ(panes.Find("labels")->side, DockSide::kLeft);

    panes.SetCaption("labels", L"预置标签");
    EXPECT_EQ(panes.Find("labels")->caption, L"预置标签");

    // Docking removes the pane, so a second Dock of it reports false.
    EXPECT_TRUE(panes.Dock("properties"));
    EXPECT_FALSE(panes.Dock("properties"));
    EXPECT_FALSE(panes.IsFolded("properties"));
    EXPECT_EQ(Names(panes.Tabs(DockSide::kRight)), std::vector<std::string>{"dataitems"});
    // Folded again, it comes last.
    EXPECT_TRUE(panes.Fold("properties", DockSide::kRight, L"属性"));
    EXPECT_EQ(Names(panes.Tabs(DockSide::kRight)), (std::vector<std::string>{"dataitems", "properties"}));
    // A tab that is not folded does nothing.
    panes.PointerOnTab("icons");
    panes.ClickTab("icons");
    EXPECT_FALSE(panes.Out());
    EXPECT_EQ(panes.Due(), Timer::kNone);
}

// Each case: steps from two folded panes, A and B, with nothing out; then what is out,
// whether it holds the keyboard and which timer is due.
TEST(AutoHidePanes, TheSlideOutFollowsPointerClicksAndFocus) {
    using Step = std::function<void(AutoHidePanes&)>;
    // Each step is one event of the window. Every case below combines them, and each step's effect
    // depends only on the state the steps before it left.
    const Step onA = [](auto& p) { p.PointerOnTab("A"); };
    const Step onB = [](auto& p) { p.PointerOnTab("B"); };
    const Step offTabs = [](auto& p) { p.PointerOffTabs(); };
    const Step elapse = [](auto& p) { p.TimerElapsed(); };
    const Step clickA = [](auto& p) { p.ClickTab("A"); };
    const Step over = [](auto& p) { p.PointerOverOut(true); };
    const Step away = [](auto& p) { p.PointerOverOut(false); };
    const Step focusIn = [](auto& p) { p.FocusInOut(true); };
    const Step focusOut = [](auto& p) { p.FocusInOut(false); };
    const Step dockA = [](auto& p) { p.Dock("A"); };
    const Step foldC = [](auto& p) { p.Fold("C", DockSide::kLeft, L"C"); };
    const Step slideIn = [](auto& p) { p.SlideIn(); };
    // Cases worth noting: "back onto its tab stops it too" holds because PointerOnTab on the out
    // pane's tab sets the pointer as over it. "Focus without a pane out does nothing" holds
    // because FocusInOut ignores calls while nothing is out. "Pointing at another tab" keeps A out
    // with the keyboard while kHover is due for B.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<std::string> out;
        bool focused;
        Timer due;
    } cases[] = {
        {"pointing at a tab starts the hover timer", {onA}, {}, false, Timer::kHover},
        {"leaving the tab before it runs out stops it", {onA, offTabs}, {}, false, Timer::kNone},
        {"the hover timer running out slides the pane out", {onA, elapse}, "A", false, Timer::kNone},
        {"pointer over the pane keeps it out", {onA, elapse, offTabs, over}, "A", false, Timer::kNone},
        {"pointer leaving starts the leave timer", {onA, elapse, offTabs, away}, "A", false, Timer::kLeave},
        {"coming back before it runs out stops it", {onA, elapse, away, over}, "A", false, Timer::kNone},
        {"back onto its tab stops it too", {onA, elapse, away, onA}, "A", false, Timer::kNone},
        {"the leave timer running out slides it back", {onA, elapse, away, elapse}, {}, false, Timer::kNone},
        {"a click slides it out with the keyboard", {clickA}, "A", true, Timer::kNone},
        {"a click cuts the hover short", {onA, clickA}, "A", true, Timer::kNone},
        {"a click on a pane the pointer brought out focuses it", {onA, elapse, clickA}, "A", true, Timer::kNone},
        {"with the keyboard the pointer may leave", {clickA, away}, "A", true, Timer::kNone},
        {"focus taken inside keeps it out", {onA, elapse, focusIn, away}, "A", true, Timer::kNone},
        {"focus going elsewhere slides it back", {clickA, focusOut}, {}, false, Timer::kNone},
        {"focus moving elsewhere while it had none changes nothing", {onA, elapse, focusOut}, "A", false, Timer::kNone},
        {"a second click on its tab slides it back", {clickA, clickA}, {}, false, Timer::kNone},
        {"pointing at another tab starts the hover timer", {clickA, onB}, "A", true, Timer::kHover},
        {"and brings the other pane out", {clickA, onB, elapse}, "B", false, Timer::kNone},
        {"docking the pane that is out ends it", {clickA, dockA}, {}, false, Timer::kNone},
        {"docking the hovered pane stops the hover", {onA, dockA}, {}, false, Timer::kNone},
        {"folding another pane slides the one out back", {clickA, foldC}, {}, false, Timer::kNone},
        {"Escape slides it back", {onA, elapse, slideIn}, {}, false, Timer::kNone},
        {"a timer with nothing due does nothing", {elapse}, {}, false, Timer::kNone},
        {"focus without a pane out does nothing", {focusIn, onA, elapse}, "A", false, Timer::kNone},
    };
    // Every case starts from a fresh object with A and then B folded on the left and nothing out,
    // so no case sees another's state.
    for (const Case& c : cases) {
        AutoHidePanes panes;
        panes.Fold("A", DockSide::kLeft, L"甲");
        panes.Fold("B", DockSide::kLeft, L"乙");
        for (const Step& step : c.steps) step(panes);
        EXPECT_EQ(panes.Out(), c.out) << c.name;
        EXPECT_EQ(panes.OutHasFocus(), c.focused) << c.name;
        EXPECT_EQ(panes.Due(), c.due) << c.name;
    }
}

// Tab 0 covers 4-45 (30 + 2 * 6 = 42 wide), the gap takes 46-47, tab 1 covers 48-59, the next gap
// 60-61, and tab 2 covers 62-85.
TEST(AutoHidePanes, TabsLieOneAfterTheOtherAndAreFoundByPosition) {
    const std::vector<TabSpan> tabs = LayoutTabs({30, 0, 12}, 6, 2, 4);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].start, 4);
    EXPECT_EQ(tabs[0].length, 42);
    EXPECT_EQ(tabs[1].start, 48);
    EXPECT_EQ(tabs[1].length, 12);
    EXPECT_EQ(tabs[2].start, 62);
    EXPECT_EQ(tabs[2].length, 24);
    // The positions probe both edges of every tab and of each gap. Position 3 lies before the
    // strip and 86 just past its end.
    const struct {
        int position;
        int tab;
    } cases[] = {{3, -1}, {4, 0}, {45, 0}, {46, -1}, {47, -1}, {48, 1}, {59, 1}, {60, -1}, {62, 2}, {85, 2}, {86, -1}};
    for (const auto& c : cases) EXPECT_EQ(TabAt(tabs, c.position), c.tab) << c.position;
    // No texts give no tabs, whatever the padding, gap and start.
    EXPECT_TRUE(LayoutTabs({}, 6, 2, 0).empty());
}

// A pane folded from a row and docked again goes back beside the neighbours it had, even
// when the row has changed meanwhile.
TEST(AutoHidePanes, ADockedPaneReturnsBesideItsNeighbours) {
    using Row = std::vector<std::string>;
    // The place is taken from the row the pane was folded from and applied to the row as it is
    // when the pane docks, which may have changed.
    const struct Case {
        const char* name;
        Row before; // the row when the pane (P) was folded
        Row now;    // the row when it docks again
        Row back;
    } cases[] = {
        {"first of two", {"P", "B"}, {"B"}, {"P", "B"}},
        {"last of two", {"A", "P"}, {"A"}, {"A", "P"}},
        {"middle", {"A", "P", "B"}, {"A", "B"}, {"A", "P", "B"}},
        {"row reordered: after the one before it", {"A", "P", "B"}, {"B", "A"}, {"B", "A", "P"}},
        {"the one before it gone: before the one after", {"A", "P", "B"}, {"C", "B"}, {"C", "P", "B"}},
        {"nearest before gone, a farther one stays", {"A", "X", "P", "B"}, {"B", "A"}, {"B", "A", "P"}},
        {"alone, row empty now", {"P"}, {}, {"P"}},
        {"all neighbours gone: its old place, at most the end", {"A", "B", "P"}, {"C"}, {"C", "P"}},
        {"all neighbours gone, first", {"P", "A"}, {"C", "D"}, {"P", "C", "D"}},
        {"already in the row counts once", {"A", "P"}, {"P", "A"}, {"A", "P"}},
    };
    // Each case records P's place in its old row, then puts P back into the current row.
    for (const Case& c : cases) {
        const RowPlace place = PlaceInRow(c.before, "P");
        EXPECT_EQ(ReturnOrder(place, c.now, "P"), c.back) << c.name;
    }
    // A pane missing from the row has no neighbours before it, so ReturnOrder can only fall back
    // to index 0.
    EXPECT_TRUE(PlaceInRow({"A", "B"}, "P").before.empty()) << "not in the row";

    // Both panes of a row folded, first D then P: P keeps D as its neighbour, and they come
    // back in their order whichever docks first.
    const RowPlace d = PlaceInRow({"D", "P"}, "D");
    // P's place is recorded on its row with the folded D put back ({D, P}), so P keeps D as the
    // pane before it even though D is folded.
    const RowPlace p = PlaceInRow(RowWithFolded({"P"}, {{"D", d}}), "P");
    // D alone in an empty row goes to index 0. P then finds D before it and follows it; docking in
    // the other order, D finds P after it and goes in front of it.
    EXPECT_EQ(ReturnOrder(p, ReturnOrder(d, {}, "D"), "P"), (Row{"D", "P"}));
    EXPECT_EQ(ReturnOrder(d, ReturnOrder(p, {}, "P"), "D"), (Row{"D", "P"}));
    // A is placed first: X, the nearest pane after it, is not in {B}, so A goes before B. X then
    // finds A before it and follows it, giving {A, X, B}.
    EXPECT_EQ(RowWithFolded({"B"}, {{"A", PlaceInRow({"A", "X", "B"}, "A")}, {"X", PlaceInRow({"A", "X", "B"}, "X")}}),
              (Row{"A", "X", "B"}));
}

} // namespace
} // namespace app
