// Routing through the control tree, dock layout, painting order and the control's drawing
// rules.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/ui/UIControl.h"
#include "core/ui/UIDrawing.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/UITestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/RecordingBackend.h"

namespace korvex {
namespace {

using uitest::FakeHostWindow;
using uitest::Joined;
using uitest::ProbeControl;

// Registered during static initialisation, so gtest runs this environment around every test in the
// binary; gtest owns the object.
[[maybe_unused]] ::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// root (0,0)-(200,200) with, in order of addition:
//   A  (10,10)-(60,60) holding A1 at (5,5)-(15,15) of A, i.e. (15,15)-(25,25) of the window
//   B  (40,40)-(90,90), over A's lower right corner
//   C  (120,10)-(170,60), disabled
//   D  (120,120)-(170,170), hidden
struct Tree {
    // Built fresh for each test or case, so no press, hover or focus state carries over.
    Tree() : manager(&window) {
        // The root shares one log with every probe, so entries from the whole tree land in a
        // single sequence.
        root = std::make_unique<ProbeControl>(&manager, "root", &log, RECT{0, 0, 200, 200});
        manager.root = root.get();
        a = Add(*root, "A", {10, 10, 60, 60});
        a1 = Add(*a, "A1", {5, 5, 15, 15});
        b = Add(*root, "B", {40, 40, 90, 90});
        c = Add(*root, "C", {120, 10, 170, 60});
        c->enabled = false;
        d = Add(*root, "D", {120, 120, 170, 170});
        d->visible = false;
        // Probes start unfocusable so presses add no GotFocus or LostFocus entries; the focus test
        // turns focus back on where it needs it.
        for (ProbeControl* p : {root.get(), a, a1, b, c, d}) p->focusable = false;
    }
    ProbeControl* Add(UIControl& parent, const char* name, RECT rect) {
        return parent.AddChild(std::make_unique<ProbeControl>(&manager, name, &log, rect));
    }
    // Press and release through the manager, the way window input arrives.
    void Click(POINT down, POINT up) {
        manager.OnMouseDown(down);
        manager.OnMouseUp(up);
    }

    // Members are destroyed in reverse order, so the root and its probes go while the manager, the
    // log and the window still exist; each control's destructor calls into the manager.
    FakeHostWindow window;
    UIManager manager;
    std::vector<std::string> log;
    std::unique_ptr<ProbeControl> root;
    ProbeControl *a, *a1, *b, *c, *d;
};

// Points are window coordinates: (20,20) lies in A1 at (15,15)-(25,25), and (90,90) lies on B's
// right and bottom edges, which are outside, so the root takes it.
TEST(UIControlRouting, ClickGoesToTheTopmostEnabledVisibleControlUnderThePress) {
    struct Case {
        const char* name;
        POINT down, up;
        const char* log;
        std::function<void(Tree&)> setup = nullptr;
    };
    const Case cases[] = {
        {"press and release on one control", {30, 30}, {30, 30}, "A.MouseDown A.MouseUp A.Click"},
        {"a grandchild in window coordinates", {20, 20}, {20, 20}, "A1.MouseDown A1.MouseUp A1.Click"},
        {"overlap: the later child", {50, 50}, {50, 50}, "B.MouseDown B.MouseUp B.Click"},
        {"right and bottom edges are outside", {90, 90}, {90, 90}, "root.MouseDown root.MouseUp root.Click"},
        {"last pixel inside", {89, 89}, {89, 89}, "B.MouseDown B.MouseUp B.Click"},
        {"release outside: no click", {30, 30}, {150, 150}, "A.MouseDown A.MouseUp"},
        {"release over another control: only the pressed one hears", {30, 30}, {80, 80}, "A.MouseDown A.MouseUp"},
        {"disabled child: its parent takes it", {130, 20}, {130, 20}, "root.MouseDown root.MouseUp root.Click"},
        {"hidden child: its parent takes it", {130, 130}, {130, 130}, "root.MouseDown root.MouseUp root.Click"},
        {"outside the root", {250, 250}, {250, 250}, ""},
        {"disabled overlapping child: the one below takes it",
         {50, 50},
         {50, 50},
         "A.MouseDown A.MouseUp A.Click",
         [](Tree& t) { t.b->enabled = false; }},
        {"disabled root takes nothing", {30, 30}, {30, 30}, "", [](Tree& t) { t.root->enabled = false; }},
    };
    // Each case gets its own tree so one case's setup cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        if (c.setup) c.setup(t);
        t.Click(c.down, c.up);
        EXPECT_EQ(Joined(t.log), c.log);
        // The pressed field is empty after every release, including when no control took the
        // press.
        EXPECT_EQ(t.manager.pressed, nullptr);
    }
}

TEST(UIControlRouting, ListenersFollowTheirHooks) {
    Tree t;
    // With its own listeners, A's log shows each listener entry right after the hook it follows.
    t.a->ListenToSelf();
    t.Click({30, 30}, {30, 30});
    EXPECT_EQ(Joined(t.log), "A.MouseDown A:down(A) A.MouseUp A:up(A) A.Click A:click(A)");
}

TEST(UIControlRouting, PressMovesTheFocusToFocusableControlsOnly) {
    Tree t;
    t.a->focusable = true;
    t.b->focusable = true;
    t.Click({30, 30}, {30, 30});
    // The press on B makes A lose the focus before B gains it.
    t.Click({80, 80}, {80, 80});
    t.Click({30, 30}, {30, 30});     // back to A
    t.Click({100, 150}, {100, 150}); // the root is not focusable: A keeps the focus
    EXPECT_EQ(Joined(t.log), "A.MouseDown A.GotFocus A.MouseUp A.Click "
                             "B.MouseDown A.LostFocus B.GotFocus B.MouseUp B.Click "
                             "A.MouseDown B.LostFocus A.GotFocus A.MouseUp A.Click "
                             "root.MouseDown root.MouseUp root.Click");
    EXPECT_EQ(t.manager.focus, t.a);
}

TEST(UIControlRouting, PressedControlKeepsTheMovesAndTheHoverStays) {
    Tree t;
    // Hovering first makes A the hover, so the test can show that the press keeps it there.
    t.manager.OnMouseMove(POINT{30, 30});
    ASSERT_EQ(t.manager.hover, t.a);
    t.manager.OnMouseDown(POINT{30, 30});
    t.log.clear();
    // (80,80) is over B and (150,150) over no child, yet only A logs: the pressed branch of
    // MouseMove returns before A's hit test and its hover code.
    t.manager.OnMouseMove(POINT{80, 80});
    t.manager.OnMouseMove(POINT{150, 150});
    EXPECT_EQ(Joined(t.log), "A.MouseMove A.MouseMove");
    EXPECT_EQ(t.manager.hover, t.a);
}

TEST(UIControlRouting, HoverChangesWithEnterAndLeave) {
    Tree t;
    t.manager.OnMouseMove(POINT{30, 30});
    t.manager.OnMouseMove(POINT{31, 31}); // same control: no second enter
    // For each move the hook comes first, then the old hover's leave, then the new hover's enter,
    // as MouseMove orders them.
    t.manager.OnMouseMove(POINT{80, 80});
    t.manager.OnMouseMove(POINT{300, 300}); // over no control
    EXPECT_EQ(Joined(t.log), "A.MouseMove A.Enter A.MouseMove B.MouseMove A.Leave B.Enter B.Leave");
    EXPECT_EQ(t.manager.hover, nullptr);
}

// A captured control hears each move once and its release ends the drag without a click,
// wherever the pointer is let go.
TEST(UIControlRouting, CapturedControlGetsEachMoveOnceAndNoClickAfterItsDrag) {
    // One release over A and one away from every child; neither may give a click.
    for (POINT release : {POINT{30, 30}, POINT{150, 150}}) {
        SCOPED_TRACE(release.x);
        Tree t;
        t.a->captureOnPress = true;
        t.a->ListenToSelf();
        t.manager.OnMouseDown(POINT{30, 30});
        t.manager.OnMouseMove(POINT{35, 35});
        t.manager.OnMouseMove(POINT{150, 150});
        t.manager.OnMouseUp(release);
        std::vector<std::string> ofA;
        for (const std::string& entry : t.log) {
            // rfind at position 0 is a prefix test; only A's hook and listener entries are kept,
            // and entries of other controls are dropped.
            if (entry.rfind("A.", 0) == 0 || entry.rfind("A:", 0) == 0) ofA.push_back(entry);
        }
        // Each move appears once with its drag move, and the release ends with DragEnd and then
        // the plain mouse-up, with no Click.
        EXPECT_EQ(Joined(ofA), "A.MouseDown A:down(A) A.DragBegin A:dragbegin(A) "
                               "A.MouseMove A:move(A) A.DragMove A:dragmove(A) "
                               "A.MouseMove A:move(A) A.DragMove A:dragmove(A) "
                               "A.DragEnd A:dragend(A) A.MouseUp A:up(A)");
        EXPECT_EQ(t.manager.captured, nullptr);
        EXPECT_EQ(t.manager.pressed, nullptr);
        // The next press and release is an ordinary click again.
        t.log.clear();
        // With capture switched off, the same press is an ordinary click.
        t.a->captureOnPress = false;
        t.Click({30, 30}, {30, 30});
        EXPECT_EQ(Joined(t.log), "A.MouseDown A:down(A) A.MouseUp A:up(A) A.Click A:click(A)");
    }
}

TEST(UIControlRouting, DoubleClickWheelAndTickVisitTheTreeInTheirOrder) {
    Tree t;
    t.manager.OnDoubleClick(POINT{130, 20}); // disabled C: the root
    // (50,50) is under both A and B; B was added later, so it is asked first.
    t.manager.OnDoubleClick(POINT{50, 50});
    EXPECT_EQ(Joined(t.log), "root.DoubleClick B.DoubleClick");

    t.log.clear();
    t.manager.OnMouseWheel(0, 0xFF88, POINT{130, 20}); // the wheel ignores enabled
    // Once A takes the wheel, its parent is not asked.
    t.a->takesWheel = true;
    t.manager.OnMouseWheel(0, 120, POINT{30, 30});
    // A child that does not take the wheel passes it on to its parent's own hook.
    EXPECT_EQ(Joined(t.log), "C.Wheel root.Wheel A.Wheel");

    t.log.clear();
    // Ticks skip hidden D but reach disabled C, last child first, and each parent comes after its
    // children.
    t.manager.OnTimer(1, 0);
    EXPECT_EQ(Joined(t.log), "C.Tick B.Tick A1.Tick A.Tick root.Tick");
}

TEST(UIControlRouting, KeysGoToTheFocusThenPopupThenTheWholeVisibleTree) {
    struct Case {
        const char* name;
        // Member pointers to the probes that take keys; a null entry means the root.
        std::vector<ProbeControl * Tree::*> takers;
        bool withFocus;
        const char* log;
        bool taken;
    };
    // The expected logs name the focus first, then the root's walk: C, B, then A1 before A, hidden
    // D skipped and the root last. When no one takes the key, A1 is asked again in that walk.
    const Case cases[] = {
        {"nobody takes it: the focus is asked twice", {}, true, "A1.Key C.Key B.Key A1.Key A.Key root.Key", false},
        {"the focus takes it", {&Tree::a1}, true, "A1.Key", true},
        {"the last child takes it", {&Tree::c}, true, "A1.Key C.Key", true},
        {"the root's own hook decides", {nullptr}, true, "A1.Key C.Key B.Key A1.Key A.Key root.Key", true},
        {"a hidden child is never asked", {&Tree::d}, false, "C.Key B.Key A1.Key A.Key root.Key", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs for key down, key up and character, sharing one expected log.
        for (int kind = 0; kind < 3; ++kind) {
            Tree t;
            for (auto taker : c.takers) (taker ? t.*taker : t.root.get())->takesKeys = true;
            // Without a focus the walk starts straight at the root.
            if (c.withFocus) t.manager.focus = t.a1;
            const bool taken = kind == 0   ? t.manager.OnKeyDown('A', 0)
                               : kind == 1 ? t.manager.OnKeyUp('A', 0)
                                           : t.manager.OnChar('a');
            const char* hook = kind == 0 ? ".KeyDown" : kind == 1 ? ".KeyUp" : ".Char";
            std::string expected = c.log;
            // The search resumes one past the rewritten spot, because .KeyDown and .KeyUp
            // themselves begin with .Key.
            for (size_t at = expected.find(".Key"); at != std::string::npos; at = expected.find(".Key", at + 1)) {
                expected.replace(at, 4, hook);
            }
            EXPECT_EQ(Joined(t.log), expected);
            EXPECT_EQ(taken, c.taken);
        }
    }
}

// Root 100x80, margins of 1. Left: (1,1), height 78, free left 12. Top: x 13, width 100-12-2=86,
// free top 12. Right: x 100-1-10=89, y 13, height 80-12-2=66, free right 88. Bottom: y 80-1-10=69,
// width 88-12-2=74, free bottom 68. Fill: (13,13), 74x54.
TEST(UIControlLayout, DocksWithMarginsOfOneAndFillsTheRest) {
    FakeHostWindow window;
    UIManager manager(&window);
    UIControl root(&manager);
    root.SetSize(100, 80);
    struct Child {
        const char* name;
        int dock, w, h;
        RECT expected; // x, y, right, bottom relative to the root
    };
    const Child children[] = {
        {"left", kDockLeft, 10, 5, {1, 1, 11, 79}},     {"top", kDockTop, 7, 10, {13, 1, 99, 11}},
        {"right", kDockRight, 10, 5, {89, 13, 99, 79}}, {"bottom", kDockBottom, 7, 10, {13, 69, 87, 79}},
        {"fill", kDockFill, 3, 3, {13, 13, 87, 67}},    {"undocked keeps its place", kDockNone, 4, 4, {50, 50, 54, 54}},
    };
    std::vector<UIControl*> made;
    for (const Child& c : children) {
        UIControl* child = root.AddChild(std::make_unique<UIControl>(&manager));
        child->dock = c.dock;
        child->SetSize(c.w, c.h);
        child->margin = {1, 1, 1, 1};
        if (c.dock == kDockNone) child->x = child->y = 50;
        made.push_back(child);
    }
    // A hidden docked child keeps its geometry and takes no room.
    UIControl* hidden = root.AddChild(std::make_unique<UIControl>(&manager));
    hidden->visible = false;
    hidden->dock = kDockLeft;
    // Its x of 3 and the default 100x100 size must come through the layout unchanged.
    hidden->x = 3;
    // Layout goes depth first: a child of the fill child is docked inside it.
    UIControl* inner = made[4]->AddChild(std::make_unique<UIControl>(&manager));
    // It has no margins, so it covers the 74x54 fill child exactly from (0,0).
    inner->dock = kDockFill;

    manager.root = &root;
    // The expectations below rely on the manager's SetSize laying out the root.
    manager.SetSize(100, 80);
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(children[i].name);
        const RECT r{made[i]->x, made[i]->y, made[i]->x + made[i]->width, made[i]->y + made[i]->height};
        EXPECT_EQ(r, children[i].expected);
    }
    // RECT is used here as a plain x, y, width, height tuple.
    EXPECT_EQ((RECT{hidden->x, hidden->y, hidden->width, hidden->height}), (RECT{3, 0, 100, 100}));
    EXPECT_EQ((RECT{inner->x, inner->y, inner->width, inner->height}), (RECT{0, 0, 74, 54}));
}

TEST(UIControlLayout, PaddingKeepsDockedChildrenClearOfTheEdges) {
    UIManager manager;
    UIControl root(&manager);
    root.SetSize(100, 80);
    root.padding = {2, 3, 4, 5};
    UIControl* fill = root.AddChild(std::make_unique<UIControl>(&manager));
    fill->dock = kDockFill;
    // Padding of 2, 3, 4 and 5 puts the fill child at (2,3), 100-2-4=94 wide and 80-3-5=72 tall.
    root.Layout();
    EXPECT_EQ((RECT{fill->x, fill->y, fill->width, fill->height}), (RECT{2, 3, 94, 72}));
}

TEST(UIControlTree, RefusedChildStaysWithTheCaller) {
    struct Picky : UIControl {
        using UIControl::UIControl;
        // Refuses every child.
        bool CanAddChild(UIControl*) override { return false; }
    };
    UIManager manager;
    Picky parent(&manager);
    auto child = std::make_unique<UIControl>(&manager);
    // AddChild checks before moving, so the caller still owns the child, and the child's parent
    // stays unset.
    EXPECT_EQ(parent.AddChild(std::move(child)), nullptr);
    // A refused child is not taken from the caller.
    // NOLINTBEGIN(bugprone-use-after-move)
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), nullptr);
    // NOLINTEND(bugprone-use-after-move)
    EXPECT_EQ(parent.GetChildCount(), 0);
    // GetChild goes through at(), so index 0 of an empty list throws.
    EXPECT_THROW(parent.GetChild(0), std::out_of_range);
}

// Every reference the manager holds to a control goes when the control does: the whole
// subtree's, popup and tooltip included, whether the control is destroyed itself or with
// its parent.
TEST(UIControlTree, DestroyingAControlClearsEveryManagerReferenceToIt) {
    using Field = UIControl* UIBaseManager::*;
    // Every manager field that can name a control, the root included.
    const Field fields[] = {&UIBaseManager::focus,    &UIBaseManager::pressed, &UIBaseManager::hover,
                            &UIBaseManager::captured, &UIBaseManager::popup,   &UIBaseManager::tooltipControl,
                            &UIBaseManager::root};
    for (Field field : fields) {
        for (bool viaParent : {false, true}) {
            FakeHostWindow window;
            UIManager manager(&window);
            auto parent = std::make_unique<UIControl>(&manager);
            UIControl* child = parent->AddChild(std::make_unique<UIControl>(&manager));
            UIControl* grandchild = child->AddChild(std::make_unique<UIControl>(&manager));
            // The child fills every field and the grandchild fills the one under test, so both
            // levels must be cleared.
            for (Field other : fields) manager.*other = child;
            manager.*field = grandchild;
            if (viaParent) {
                // Both paths destroy child and grandchild: one through RemoveAllChildren, the
                // other by destroying the parent.
                parent->RemoveAllChildren();
            } else {
                parent.reset();
            }
            for (Field other : fields) EXPECT_EQ(manager.*other, nullptr);
        }
    }
}

TEST(UIControlTree, ManagerGoneFirstLeavesItsControlsDetached) {
    auto manager = std::make_unique<UIManager>();
    auto root = std::make_unique<UIControl>(manager.get());
    UIControl* child = root->AddChild(std::make_unique<UIControl>(manager.get()));
    manager->root = root.get();
    manager->focus = child;
    manager->AddOwnedControl(std::make_unique<UIControl>(manager.get()));
    // The manager goes first, leaving the root, its child and an owned control behind.
    manager.reset();
    EXPECT_EQ(child->GetManager(), nullptr);
    const POINT pt{10, 10};
    // With no manager, a hit press and release still count as taken, and a move returns true at
    // the hover step that needs a manager.
    EXPECT_TRUE(root->MouseDown(&pt));
    EXPECT_TRUE(root->MouseUp(&pt));
    EXPECT_TRUE(root->MouseMove(&pt));
    root->Invalidate();
    root.reset(); // nothing left to clear; must not touch the manager
}

// Expected text of one recorded fill, with the colour converted the way the recording graphics
// prints it.
std::string FillOf(COLORREF colour, int x, int y, int w, int h) {
    char text[96];
    std::snprintf(text, sizeof text, "FillRectangle(brush 0x%08X, %d,%d,%d,%d)",
                  gfx::Color::FromCOLORREF(colour).GetValue(), x, y, w, h);
    return text;
}

TEST(UIControlPaint, ChildrenPaintInOrderOverTheirParentAndOnlyWhereDirty) {
    Tree t;
    // One colour per control, so each fill line names the control that drew it.
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x808080};
    ProbeControl* controls[] = {t.root.get(), t.a, t.a1, t.b, t.c, t.d};
    for (int i = 0; i < 6; ++i) controls[i]->backgroundColor = colours[i];
    {
        gfx::RecordingGraphics g;
        // With the whole window dirty, every visible control fills its full window rectangle in
        // order; hidden D adds nothing.
        t.manager.Paint(*g.graphics(), RECT{0, 0, 200, 200}, RECT{0, 0, 200, 200});
        EXPECT_EQ(g.Lines(),
                  (std::vector<std::string>{FillOf(colours[0], 0, 0, 200, 200), FillOf(colours[1], 10, 10, 50, 50),
                                            FillOf(colours[2], 15, 15, 10, 10), FillOf(colours[3], 40, 40, 50, 50),
                                            FillOf(colours[4], 120, 10, 50, 50)}));
    }
    {
        gfx::RecordingGraphics g;
        // With (0,0)-(35,35) dirty, B at (40,40) and C miss it and are skipped; root, A and A1
        // still fill their full rectangles, not just the dirty part.
        t.manager.Paint(*g.graphics(), RECT{0, 0, 200, 200}, RECT{0, 0, 35, 35});
        EXPECT_EQ(g.Lines(),
                  (std::vector<std::string>{FillOf(colours[0], 0, 0, 200, 200), FillOf(colours[1], 10, 10, 50, 50),
                                            FillOf(colours[2], 15, 15, 10, 10)}));
    }
}

// The border lies on the edge pixels a window Rectangle call covers: a 1-pixel pen on the
// first and last column and row inside the rectangle; nothing outside.
TEST(UIControlPaint, BorderFollowsTheWindowRectangleRule) {
    struct Case {
        int penWidth;
        std::vector<int> framed; // columns of the row y = 15 that carry the border
    };
    // Columns of row 15 for a 20-wide control at x 10: pen 1 marks 10 and 29, pen 2 marks 10-11
    // and 28-29, and pen 3 also reaches 9 and 30.
    const Case cases[] = {{1, {10, 29}}, {2, {10, 11, 28, 29}}, {3, {9, 10, 11, 28, 29, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.penWidth);
        UIManager manager;
        UIControl control(&manager);
        control.x = 10;
        control.y = 10;
        control.SetSize(20, 10);
        control.borderWidth = c.penWidth;
        control.borderColor = RGB(255, 0, 0);
        gfx::Bitmap bitmap(40, 30);
        gfx::Graphics g(&bitmap);
        const RECT rect = control.GetRootRect();
        control.Paint(&g, &rect, &rect);
        for (int x = 0; x < 40; ++x) {
            gfx::Color pixel;
            bitmap.GetPixel(x, 15, &pixel);
            const bool framed = std::find(c.framed.begin(), c.framed.end(), x) != c.framed.end();
            // A framed pixel is opaque with full red.
            EXPECT_EQ(pixel.GetA() == 255 && pixel.GetR() == 255, framed) << "x = " << x;
        }
        gfx::Color corner;
        bitmap.GetPixel(29, 19, &corner);
        EXPECT_EQ(corner.GetR(), 255);
        // The first row below the bottom stroke, y 20 for pens 1 and 2 and y 21 for pen 3, must
        // stay transparent.
        bitmap.GetPixel(29, 20 + (c.penWidth - 1) / 2, &corner);
        EXPECT_EQ(corner.GetA(), 0) << "below the bottom edge";
    }
}

// The tooltip's box opens towards the wider side of the window around the pointer.
TEST(UIControlPaint, TooltipOpensAwayFromTheNearEdges) {
    struct Case {
        POINT pointer;
        bool right, below;
    };
    // One pointer near each corner of a 400x300 root, so each case picks a different pair of
    // sides.
    const Case cases[] = {
        {{50, 40}, true, true}, {{350, 40}, false, true}, {{50, 260}, true, false}, {{350, 260}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer.x * 1000 + c.pointer.y);
        FakeHostWindow window;
        UIManager manager(&window);
        UIControl root(&manager);
        root.SetSize(400, 300);
        root.tooltip = L"Tip";
        manager.root = &root;
        manager.OnMouseMove(c.pointer);
        window.now = 600;
        // The tick comes 600 after the hover began; the assert checks that the root became the
        // tooltip control.
        manager.OnTimer(1, 600);
        ASSERT_EQ(manager.tooltipControl, &root);

        gfx::RecordingGraphics g;
        manager.Paint(*g.graphics(), RECT{0, 0, 400, 300}, RECT{0, 0, 400, 300});
        const SIZE extent = UIFont(root.font).GetTextExtent(g.graphics(), L"Tip");
        ASSERT_GT(extent.cx, 0);
        // 20 and 5 match kTooltipOffset and kTooltipInset in the control.
        const int left = c.right ? c.pointer.x + 20 : c.pointer.x - 20 - extent.cx;
        const int top = c.below ? c.pointer.y + 20 : c.pointer.y - 20 - extent.cy;
        const std::vector<gfx::DrawRecord> calls = g.Calls();
        ASSERT_GE(calls.size(), 2u);
        // The root has no background colour, so the frame fill is the first recorded call and the
        // text is the last.
        EXPECT_EQ(calls[0].ToString(), FillOf(0xB6F8F5, left - 5, top - 5, extent.cx + 10, extent.cy + 10));
        const gfx::DrawRecord& text = calls.back();
        EXPECT_EQ(text.op, "DrawString");
        EXPECT_EQ(text.values[0], left);
        EXPECT_EQ(text.values[1], top);
    }
}

TEST(UIControlPaint, TooltipTextIsDrawnInsideItsBox) {
    FakeHostWindow window;
    UIManager manager(&window);
    UIControl root(&manager);
    root.SetSize(200, 100);
    root.backgroundColor = RGB(255, 255, 255);
    root.tooltip = L"提示 Tip";
    manager.root = &root;
    // (20,20) in a 200x100 root is nearer the left and top edges, so the text box starts at
    // (40,40).
    manager.OnMouseMove(POINT{20, 20});
    manager.OnTimer(1, 501);
    gfx::Bitmap bitmap(200, 100);
    gfx::Graphics g(&bitmap);
    manager.Paint(g, RECT{0, 0, 200, 100}, RECT{0, 0, 200, 100});
    const SIZE extent = UIFont(root.font).GetTextExtent(&g, root.tooltip);
    int ink = 0;
    // Counts pixels with red below 100 inside the measured text box.
    for (int y = 40; y < 40 + extent.cy; ++y) {
        for (int x = 40; x < 40 + extent.cx; ++x) {
            gfx::Color c;
            bitmap.GetPixel(x, y, &c);
            ink += c.GetR() < 100;
        }
    }
    EXPECT_GT(ink, 20) << "no text in the box";
    gfx::Color paper;
    // (37,37) lies inside the frame, which starts 5 outside the box at 35, but outside the text
    // box, so it shows the frame's fill.
    bitmap.GetPixel(37, 37, &paper);
    EXPECT_EQ(paper.ToCOLORREF(), 0xB6F8F5u);
}

} // namespace
} // namespace korvex
