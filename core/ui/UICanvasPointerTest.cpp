// Editing with the pointer and the keys, without a display: scripts of presses, moves,
// releases and keys fed through the manager, and the design described after each script.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/ui/testing/FakeClipboard.h"
#include "core/ui/testing/FakeElementDialogs.h"
#include "core/ui/testing/RecordingCanvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsPath.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

namespace vk = host::vk;

// Boxes A (1000,1000)-(2000,2000) and B (3000,1000)-(4000,2000) and a horizontal line L
// from (1000,3000) to (4000,3000).
template <class Canvas>
struct Design : uitest::CanvasRig<Canvas> {
    using Rig = uitest::CanvasRig<Canvas>;
    // Drives the canvas without a display by sending scripted pointer and key events to the
    // manager, then checks the design through a one-line text description. Design builds the fixed
    // three-element layout, Run parses and plays a script with modifiers held per step, and
    // Describe prints the elements, the selection and the undo kinds recorded since the last count
    // reset. RunScripts combines these for each table row, always starting from a fresh rig.
    // Further tests cover handles and cursors, double clicks, the format painter, the zoom knob
    // and wheel, keys, and drags interrupted by edits. A seeded random run ends the file, checking
    // the selection against the elements after every event.
    Design() {
        // Corners of the two boxes and the ends of the line, in document units.
        const POINT a0{1000, 1000}, a1{2000, 2000}, b0{3000, 1000}, b1{4000, 2000}, l0{1000, 3000}, l1{4000, 3000};
        a = this->Add(std::make_unique<DBox>(this->canvas.GetDesign().ElementPage(), &a0, &a1));
        b = this->Add(std::make_unique<DBox>(this->canvas.GetDesign().ElementPage(), &b0, &b1));
        l = this->Add(std::make_unique<DLine>(this->canvas.GetDesign().ElementPage(), &l0, &l1));
        // Maps element ids to the names Describe prints; any element not in this map prints as
        // "new" followed by its type code.
        names = {{a->id, "A"}, {b->id, "B"}, {l->id, "L"}};
    }

    // Runs steps such as "down 1500,1500", "ctrl+alt+move 10,10", "up 0,0", "dbl 5,5",
    // "key 65" with the modifiers held for that step; points in document units.
    void Run(const std::string& script) {
        std::istringstream steps(script);
        std::string step;
        // Steps are separated by semicolons. Each step is an action word and an x,y pair, with the
        // comma read into a throwaway char.
        while (std::getline(steps, step, ';')) {
            std::istringstream words(step);
            std::string action;
            int x = 0, y = 0;
            char comma = 0;
            // For a "key" step, x holds the key code and y stays 0.
            words >> action >> x >> comma >> y;
            // A modifier can appear anywhere in the action word, and it is held for this step
            // only.
            this->host.ctrl = action.find("ctrl+") != std::string::npos;
            this->host.alt = action.find("alt+") != std::string::npos;
            this->host.shift = action.find("shift+") != std::string::npos;
            // Keeps the text after the last plus. When there is no plus, rfind returns npos, npos
            // + 1 wraps to 0, and the whole word is kept.
            action = action.substr(action.rfind('+') + 1);
            const POINT p = this->At(x, y);
            if (action == "down") this->manager.OnMouseDown(p);
            if (action == "move") this->manager.OnMouseMove(p);
            if (action == "up") this->manager.OnMouseUp(p);
            if (action == "dbl") this->manager.OnDoubleClick(p);
            // Records whether each key was handled, in order, for comparison with the expected
            // list.
            if (action == "key") handled.push_back(this->manager.OnKeyDown(x, 0));
        }
        // Releases every modifier after the script, so later direct calls on the rig see none
        // held.
        this->host.ctrl = this->host.alt = this->host.shift = false;
    }

    // "A 1000,1000 | B ... | new6 500,500 300x200 | sel A B | undo 4 2": the elements in
    // id order (new ones by type code), the selection in selection order and the kinds of
    // the snapshots recorded since the last ResetCounts.
    std::string Describe() {
        std::ostringstream out;
        // Elements print in the collection's id order.
        for (const auto& [id, e] : this->canvas.GetDesign().Elements()) {
            const auto name = names.find(id);
            out << (name != names.end() ? name->second : "new" + std::to_string(e->type)) << ' ' << e->x << ','
                << e->y;
            RECT r{};
            e->GetBounds(&r);
            // Lines print both ends; every other element prints its position and the size of its
            // bounds.
            if (auto* line = dynamic_cast<DLine*>(e.get())) {
                out << '-' << line->x2 << ',' << line->y2;
            } else {
                out << ' ' << r.right - r.left << 'x' << r.bottom - r.top;
            }
            out << " | ";
        }
        out << "sel";
        for (const auto& [order, e] : this->canvas.GetDesign().Selection()) {
            const auto name = names.find(e->id);
            out << ' ' << (name != names.end() ? name->second : "new" + std::to_string(e->type));
        }
        out << " | undo";
        // Only snapshots whose index is past undoAtStart are printed, so steps taken while setting
        // up the rig are left out.
        for (const auto& snapshot : this->canvas.GetDesign().History())
            if (snapshot->index > this->undoAtStart) out << ' ' << snapshot->kind;
        return out.str();
    }

    // The element named 'A', 'B' or 'L'.
    DElement* Named(char name) {
        if (name == 'A') return a;
        // Any name other than A or B gives the line.
        return name == 'B' ? static_cast<DElement*>(b) : l;
    }

    DBox* a = nullptr;
    DBox* b = nullptr;
    DLine* l = nullptr;
    std::map<int32_t, std::string> names;
    std::vector<bool> handled;
};

using Rig = Design<uitest::RecordingCanvas>;

// The description of the untouched design's elements; expectations append the selection and undo
// parts to it.
constexpr char kStart[] = "A 1000,1000 1000x1000 | B 3000,1000 1000x1000 | L 1000,3000-4000,3000 | ";

struct Script {
    const char* what;
    int tool;
    std::vector<char> selected; // 'A', 'B', 'L' in selection order
    const char* steps;
    std::string after;
    // The calls the canvas is expected to log, such as the insert dialog it opened; empty by
    // default.
    std::vector<std::string> calls = {};
};

void RunScripts(const std::vector<Script>& scripts) {
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.what);
        Rig rig;
        // The selection is set before the tool is armed and the counts are reset, so only the
        // script's own effects are described.
        for (char c : s.selected) rig.Select(rig.Named(c));
        rig.canvas.elementTool.Arm(s.tool);
        rig.ResetCounts();
        rig.Run(s.steps);
        EXPECT_EQ(rig.Describe(), s.after);
        EXPECT_EQ(rig.canvas.log, s.calls);
        // Each script ends with a release or a key, and no drag may still be running afterwards.
        EXPECT_EQ(rig.canvas.DragMode(), kDragNone) << "every release ends the drag";
    }
}

} // namespace

TEST(CanvasPointer, SelectMoveToggleAndDuplicate) {
    const std::string start = kStart;
    // In the first row, the press returns after selecting A, so the move and release do nothing.
    // In the second row, moves to 1600,1500 and then 1800,1700 give steps of 100,0 and 200,200,
    // moving A to 1300,1200. In the duplicate row, pressing on B with Ctrl+Alt copies the selected
    // A, offset by the drag of 100,200.
    RunScripts({
        {"a press on an unselected element only selects it", 0, {},
         "down 1500,1500; move 1800,1500; up 1800,1500", start + "sel A | undo"},
        {"a second drag moves it", 0, {'A'}, "down 1500,1500; move 1600,1500; move 1800,1700; up 1800,1700",
         "A 1300,1200 1000x1000 | B 3000,1000 1000x1000 | L 1000,3000-4000,3000 | sel A | undo 4"},
        {"the drag moves every selected element", 0, {'A', 'B'}, "down 3500,1500; move 3600,1500; up 3600,1500",
         "A 1100,1000 1000x1000 | B 3100,1000 1000x1000 | L 1000,3000-4000,3000 | sel A B | undo 4"},
        {"a drag that comes back records nothing", 0, {'A'}, "down 1500,1500; move 1900,1500; move 1500,1500; up 1500,1500",
         start + "sel A | undo"},
        {"ctrl adds without a drag", 0, {'A'}, "ctrl+down 3500,1500; ctrl+move 3900,1500; ctrl+up 3900,1500",
         start + "sel A B | undo"},
        {"ctrl removes", 0, {'A', 'B'}, "ctrl+down 1500,1500; ctrl+up 1500,1500", start + "sel B | undo"},
        {"ctrl+alt duplicates the selection by the drag", 0, {'A'},
         "ctrl+alt+down 3500,1500; move 3600,1700; up 3600,1700", start + "new6 1100,1200 1000x1000 | sel new6 | undo 2"},
        {"a press on empty page clears the selection", 0, {'A'}, "down 500,500; up 500,500", start + "sel | undo"},
    });
}

TEST(CanvasPointer, RubberBandBothWaysAndLinesByEndsOrMiddle) {
    const std::string start = kStart;
    // Bands select by overlapping an element's bounds. The level line has empty bounds, so only a
    // band that holds its start 1000,3000, its end 4000,3000 or its middle 2500,3000 selects it.
    // PtInRect leaves out a band's right edge, so a band ending at x 4000 misses the line's end,
    // while a band starting at 4000 holds it.
    RunScripts({
        {"left to right", 0, {}, "down 500,500; move 2500,2500; up 2500,2500", start + "sel A | undo"},
        {"right to left", 0, {}, "down 2500,2500; move 500,500; up 500,500", start + "sel A | undo"},
        {"bottom-right to top-left over both boxes", 0, {}, "down 4500,2500; move 1500,500; up 1500,500",
         start + "sel A B | undo"},
        {"the line's start", 0, {}, "down 900,2900; move 1100,3100; up 1100,3100", start + "sel L | undo"},
        {"the line's end", 0, {}, "down 4100,3100; move 3900,2900; up 3900,2900", start + "sel L | undo"},
        {"the line's middle", 0, {}, "down 2400,2900; move 2600,3100; up 2600,3100", start + "sel L | undo"},
        {"across the line elsewhere", 0, {}, "down 1400,2900; move 1600,3100; up 1600,3100", start + "sel | undo"},
        {"the band's right edge is outside it", 0, {}, "down 3700,2900; move 4000,3100; up 4000,3100",
         start + "sel | undo"},
        {"the band's left edge is inside it", 0, {}, "down 4000,2900; move 4300,3100; up 4300,3100",
         start + "sel L | undo"},
    });
}

TEST(CanvasPointer, DrawingToolsCreateOnDragOnly) {
    const std::string start = kStart;
    // Drawing tools create the element on a release that moved, and the press clears any earlier
    // selection so only the new element is selected. With Shift, 300 by 100 keeps the start's y,
    // and the tie of 200 by 200 keeps its x. Dialog tools only log their insert at the pressed
    // point, which leaves the design unchanged.
    RunScripts({
        {"rectangle", kTypeBox, {'A'}, "down 500,4000; move 800,4200; up 800,4200",
         start + "new6 500,4000 300x200 | sel new6 | undo 2"},
        {"ellipse drawn backwards", kTypeEllipse, {}, "down 800,4200; move 500,4000; up 500,4000",
         start + "new5 500,4000 300x200 | sel new5 | undo 2"},
        {"diamond", kTypeDiamond, {}, "down 500,4000; move 800,4200; up 800,4200",
         start + "new10 500,4000 300x200 | sel new10 | undo 2"},
        {"a click creates nothing", kTypeBox, {}, "down 500,4000; up 500,4000", start + "sel | undo"},
        {"free line", kTypeLine, {}, "down 500,4000; move 800,4100; up 800,4100",
         start + "new1 500,4000-800,4100 | sel new1 | undo 2"},
        {"shift: horizontal along the longer way", kTypeLine, {},
         "shift+down 500,4000; shift+move 800,4100; shift+up 800,4100",
         start + "new1 500,4000-800,4000 | sel new1 | undo 2"},
        {"shift: vertical", kTypeLine, {}, "shift+down 500,4000; shift+move 600,4300; shift+up 600,4300",
         start + "new1 500,4000-500,4300 | sel new1 | undo 2"},
        {"shift: equal distances give a vertical line", kTypeLine, {},
         "shift+down 500,4000; shift+move 700,4200; shift+up 700,4200",
         start + "new1 500,4000-500,4200 | sel new1 | undo 2"},
        {"text opens its dialog at the click", kTypeSingleLineText, {'A'}, "down 500,4000; up 500,4000",
         start + "sel | undo", {"InsertLabel 500,4000"}},
        {"multi-line text", kTypeMultiLineText, {}, "down 500,4000", start + "sel | undo", {"InsertMultiline 500,4000"}},
        {"picture", kTypeImage, {}, "down 500,4000", start + "sel | undo", {"InsertImage 500,4000"}},
        {"table", kTypeTable, {}, "down 500,4000", start + "sel | undo", {"InsertTable 500,4000"}},
        {"two-dimensional code", kTypeBarcode2D, {}, "down 500,4000", start + "sel | undo",
         {"InsertBarcode2D 500,4000"}},
        {"barcode", kTypeBarcode, {}, "down 500,4000", start + "sel | undo", {"InsertBarcode 500,4000"}},
    });

    // The tool goes back to selection after a creation, not after a plain click.
    Rig rig;
    rig.canvas.elementTool.Arm(kTypeBox);
    // A plain click leaves the box tool armed and no reset is heard; the drag that follows creates
    // a box and resets the tool to select exactly once.
    rig.Run("down 500,4000; up 500,4000");
    EXPECT_EQ(rig.canvas.Tool(), kTypeBox);
    EXPECT_TRUE(rig.heard.toolResets.empty());
    rig.Run("down 500,4000; move 600,4100; up 600,4100");
    EXPECT_EQ(rig.canvas.Tool(), kTypeSelect);
    EXPECT_EQ(rig.heard.toolResets, std::vector<int>{0});
    rig.canvas.elementTool.Arm(kTypeBarcode);
    // A dialog tool resets at the press itself, with no release needed.
    rig.Run("down 500,4000");
    EXPECT_EQ(rig.canvas.Tool(), kTypeSelect);
}

// Dragging a selected box's bottom-right handle resizes it; the hover over a handle shows
// that handle's cursor.
TEST(CanvasPointer, HandlesResizeAndSetTheCursor) {
    Rig rig;
    rig.Select(rig.a);
    rig.ResetCounts();
    // Hovering over the bottom-right corner of the selected A shows that handle's cursor; away
    // from every handle the cursor is -1.
    rig.Run("move 2000,2000");
    EXPECT_EQ(rig.canvas.cursor, kHandleBottomRight);
    rig.Run("move 2500,2500");
    EXPECT_EQ(rig.canvas.cursor, -1);
    // Dragging that handle by 500,300 in two moves grows A to 1500 by 1300 and keeps its top-left
    // corner.
    rig.Run("down 2000,2000; move 2300,2200; move 2500,2300; up 2500,2300");
    EXPECT_EQ(rig.Describe(),
              "A 1000,1000 1500x1300 | B 3000,1000 1000x1000 | L 1000,3000-4000,3000 | sel A | undo 5");
    EXPECT_EQ(rig.canvas.drag.Handle().element, nullptr);
    EXPECT_EQ(rig.heard.propertiesDragged, 2) << "live notification on each move";
    EXPECT_EQ(rig.heard.propertiesTold, 1) << "the release tells the drag's end";

    // A move: the same, and a press and release without a move tells nothing.
    rig.ResetCounts();
    rig.Run("down 1500,1500; move 1600,1500; move 1700,1500; up 1700,1500");
    EXPECT_EQ(rig.heard.propertiesDragged, 2);
    EXPECT_EQ(rig.heard.propertiesTold, 1);
    rig.ResetCounts();
    // A press on the selected A and a release without a move: ReleaseDrag acts only after a move,
    // so nothing is told.
    rig.Run("down 1700,1500; up 1700,1500");
    EXPECT_EQ(rig.heard.propertiesDragged + rig.heard.propertiesTold, 0);

    // Not live: told once, at the release.
    rig.canvas.SetLiveDragNotify(false);
    rig.ResetCounts();
    rig.Run("down 1700,1500; move 1800,1500; move 1900,1500; up 1900,1500");
    EXPECT_EQ(rig.heard.propertiesDragged, 0);
    EXPECT_EQ(rig.heard.propertiesTold, 1);
}

TEST(CanvasPointer, DoubleClickOpensTheEditorUnderThePointer) {
    Rig rig;
    // Double clicks on box A, on empty page and on line L open the matching editors in turn; the
    // recording canvas cancels each one unless answer is set.
    rig.Run("dbl 1500,1500; dbl 500,500; dbl 2500,3000");
    EXPECT_EQ(rig.canvas.log, (std::vector<std::string>{"EditBox", "EditPaper", "EditLine"}));
    EXPECT_EQ(rig.UndoSteps(), 0) << "every editor was cancelled";
    // With answer set, the editor opened on B is accepted, which records a format step and sends
    // one properties notice.
    rig.canvas.answer = true;
    rig.Run("dbl 3500,1500");
    EXPECT_EQ(rig.UndoSteps(), 1);
    EXPECT_EQ(rig.LastUndoKind(), kUndoFormat);
    EXPECT_EQ(rig.heard.propertiesTold, 1);
}

// The format painter applies what it picked up to the texts it is released over, and records
// its step even when nothing changed.
TEST(CanvasPointer, FormatPainterPicksUpAndApplies) {
    Rig rig;
    // Builds a single-line text at x 500 and the given y, 2000 wide, with font height 300 and the
    // given weight.
    auto text = [&](int y, int weight) {
        auto t = std::make_unique<DLabelSingleline>(rig.canvas.GetDesign().ElementPage());
        t->x = 500;
        t->y = y;
        t->width = 2000;
        t->font.lfHeight = 300;
        t->font.lfWeight = weight;
        t->content = L"Text";
        t->Layout(true);
        return rig.Add(std::move(t));
    };
    DLabelSingleline* source = text(4000, 700);
    DLabelSingleline* target = text(5000, 400);
    // The source's angle is carried to the target as well, as the checks after the click show.
    source->angle = 90;
    rig.Select(source);
    ASSERT_TRUE(rig.canvas.SetFormatPainter(true));
    rig.ResetCounts();
    // The click at 600,5100 lands inside the target. The release applies the source's weight and
    // angle to it and turns the painter off.
    rig.Run("down 600,5100; up 600,5100");
    EXPECT_EQ(target->font.lfWeight, 700);
    EXPECT_EQ(target->angle, 90);
    EXPECT_FALSE(rig.canvas.FormatPainterOn());
    EXPECT_TRUE(rig.canvas.GetDesign().Selection().empty());
    EXPECT_EQ(rig.heard.painterEnded, 1);
    EXPECT_EQ(rig.UndoSteps(), 1);

    // Arming the painter needs a selection, and the painter cleared it when it applied.
    ASSERT_FALSE(rig.canvas.SetFormatPainter(true)) << "nothing selected any more";
    rig.Select(source);
    ASSERT_TRUE(rig.canvas.SetFormatPainter(true));
    rig.ResetCounts();
    // A sweep far from any text selects nothing, yet ApplyFormatPainter still pushes its step.
    rig.Run("down 9000,500; move 9100,600; up 9100,600");
    EXPECT_EQ(rig.UndoSteps(), 1) << "a step also when nothing changed";
    EXPECT_EQ(rig.LastUndoKind(), kUndoFormat);
}

// 21 zoom steps over 138 pixels of knob travel, truncated toward zero.
TEST(CanvasPointer, ZoomKnobStepsEverySixAndAHalfPixels) {
    struct Case {
        int from, dx, to;
    };
    // Each case is the start index, the knob drag in pixels and the expected index. E.g. 7 pixels
    // gives 7 * 21 / 138 = 1.07, truncated to 1; 6 pixels gives 0; -7 gives -1; 20 pixels from 5
    // gives 3, reaching 8. Results clamp at 20 and at 0.
    const Case cases[] = {{10, 6, 10}, {10, 7, 11}, {10, -6, 10}, {10, -7, 9}, {0, 138, 20}, {10, 138, 20},
                          {10, -500, 0}, {5, 20, 8}};
    for (const Case& c : cases) {
        Rig rig;
        rig.canvas.SetZoomIndex(c.from);
        // The knob is 7 pixels wide, and the press at 103,8 lands on it.
        rig.canvas.zoomKnobRect = {100, 2, 107, 14};
        rig.manager.OnMouseDown({103, 8});
        ASSERT_EQ(rig.canvas.pressedPart, kPartZoomKnob);
        rig.manager.OnMouseMove({103 + c.dx, 8});
        EXPECT_EQ(rig.canvas.zoomIndex, c.to) << c.from << " moved " << c.dx;
        rig.manager.OnMouseUp({103 + c.dx, 8});
        EXPECT_EQ(rig.canvas.pressedPart, kPartNone);
        // Zooming records no undo step.
        EXPECT_EQ(rig.UndoSteps(), 0);
    }
}

TEST(CanvasPointer, WheelScrollsTheBarUnderItOrZoomsWithCtrl) {
    Rig rig;
    rig.canvas.SetZoomIndex(14); // four times the fit: both axes scroll
    auto& c = rig.canvas;
    ASSERT_FALSE(IsRectEmpty(c.hThumbRect));
    ASSERT_FALSE(IsRectEmpty(c.vThumbRect));
    const RECT h = c.hThumbRect;
    const RECT v = c.vThumbRect;
    const POINT overTrack{(c.hTrackRect.left + c.hTrackRect.right) / 2, (c.hTrackRect.top + c.hTrackRect.bottom) / 2};
    const POINT overView{(c.viewRect.left + c.viewRect.right) / 2, (c.viewRect.top + c.viewRect.bottom) / 2};

    // A notch down over the horizontal track moves the horizontal thumb by 120 and leaves the
    // vertical thumb where it was; the same notch over the view scrolls vertically.
    EXPECT_TRUE(c.OnMouseWheel(0, -120, &overTrack));
    EXPECT_EQ(c.hThumbRect.left, h.left + 120);
    EXPECT_EQ(c.vThumbRect.top, v.top);
    EXPECT_TRUE(c.OnMouseWheel(0, -120, &overView));
    EXPECT_GT(c.vThumbRect.top, v.top);
    const RECT leftArrow = c.leftArrowRect;
    const POINT overArrow{leftArrow.left + 2, leftArrow.top + 2};
    // A notch up over the left arrow scrolls horizontally back to where it started.
    EXPECT_TRUE(c.OnMouseWheel(0, 120, &overArrow));
    EXPECT_EQ(c.hThumbRect.left, h.left);

    // A notch arrives as the low 16 bits of the word: 0xFF88 is -120.
    rig.host.ctrl = true;
    // With Ctrl held, a notch down lowers the zoom index by one and a notch up raises it; neither
    // is reported handled.
    EXPECT_FALSE(c.OnMouseWheel(0, 0xFF88, &overTrack)) << "a zoom is not reported handled";
    EXPECT_EQ(c.zoomIndex, 13);
    EXPECT_FALSE(c.OnMouseWheel(0, 120, &overView));
    EXPECT_EQ(c.zoomIndex, 14);
}

TEST(CanvasKeys, EachKeyDoesItsOneThing) {
    struct Case {
        const char* what;
        std::vector<char> selected;
        const char* steps;
        std::vector<bool> handled;
        std::string after;
        std::vector<std::string> calls = {};
    };
    const std::string start = kStart;
    // At the default zoom, Right and then Up move A by 10 and then -10, each press recording its
    // own step. With nudgeX set to 50, Ctrl+Left moves both selected boxes by -50.
    const Case cases[] = {
        {"arrows without a selection", {}, "key 37; key 40", {true, true}, start + "sel | undo"},
        {"an arrow moves by one screen pixel", {'A'}, "key 39; key 38", {true, true},
         "A 1010,990 1000x1000 | B 3000,1000 1000x1000 | L 1000,3000-4000,3000 | sel A | undo 4 4"},
        {"ctrl+arrow moves by the nudge", {'A', 'B'}, "ctrl+key 37", {true},
         "A 950,1000 1000x1000 | B 2950,1000 1000x1000 | L 1000,3000-4000,3000 | sel A B | undo 4"},
        {"delete", {'B'}, "key 46", {true}, "A 1000,1000 1000x1000 | L 1000,3000-4000,3000 | sel | undo 6"},
        {"delete with nothing selected", {}, "key 46", {true}, start + "sel | undo"},
        {"ctrl+A selects everything", {}, "ctrl+key 65", {true}, start + "sel A B L | undo"},
        {"ctrl+C copies", {'A'}, "ctrl+key 67", {true}, start + "sel A | undo", {"Copy"}},
        {"ctrl+V pastes once", {}, "ctrl+key 86", {true}, start + "sel | undo", {"Paste"}},
        {"letters alone are not the canvas'", {'A'}, "key 65; key 67; key 86; key 72", {false, false, false, false},
         start + "sel A | undo"},
        {"shift+H on a level line changes nothing", {'L'}, "shift+key 72", {true}, start + "sel L | undo"},
        {"shift+H with nothing selected", {}, "shift+key 72", {true}, start + "sel | undo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.canvas.nudgeX = 50;
        for (char s : c.selected) rig.Select(rig.Named(s));
        rig.ResetCounts();
        rig.Run(c.steps);
        EXPECT_EQ(rig.handled, c.handled);
        EXPECT_EQ(rig.Describe(), c.after);
        EXPECT_EQ(rig.canvas.log, c.calls);
    }

    // Slanted lines: shift+H levels at the smaller y, shift+V plumbs at the smaller x and is
    // left to the window's other keys.
    Rig rig;
    // Slants the line, so its end is now 800,3500 against its start at 1000,3000.
    rig.l->y2 = 3500;
    rig.l->x2 = 800;
    rig.Select(rig.l);
    rig.ResetCounts();
    // Shift+H sets y and y2 to the smaller of the two, 3000.
    rig.Run("shift+key 72");
    EXPECT_EQ(rig.l->y2, 3000);
    // Shift+V sets x and x2 to the smaller of the two, 800, and is reported unhandled.
    rig.Run("shift+key 86");
    EXPECT_EQ(rig.l->x, 800);
    EXPECT_EQ(rig.l->x2, 800);
    EXPECT_EQ(rig.handled, (std::vector<bool>{true, false}));
    // Each of the two changes recorded its own step.
    EXPECT_EQ(rig.UndoSteps(), 2);
}

// At high zoom a screen pixel is less than half a unit: an arrow still moves by one unit.
TEST(CanvasKeys, ArrowMovesAtLeastOneUnitAtAnyZoom) {
    struct Case {
        float zoom;
        int step;
    };
    // 0.1 x zoom pixels per unit at 254 dpi.
    const Case cases[] = {{1.0f, 10}, {3.0f, 3}, {5.0f, 2}, {19.0f, 1}, {21.0f, 1}, {40.0f, 1}, {320.0f, 1}};
    for (const Case& c : cases) {
        Rig rig;
        rig.canvas.zoom = c.zoom;
        rig.Select(rig.a);
        rig.ResetCounts();
        rig.Run("key 39");
        EXPECT_EQ(rig.a->x, 1000 + c.step) << "zoom " << c.zoom;
        EXPECT_EQ(rig.UndoSteps(), 1);
    }
}

namespace {

// The real canvas with a clipboard in memory and dialogs that are always cancelled.
struct RealCanvas : uitest::ProbeCanvas {
    // Points the canvas at the in-memory clipboard and at dialogs that always cancel, so copy,
    // paste and the editor paths run through the real canvas.
    explicit RealCanvas(UIBaseManager* m) : uitest::ProbeCanvas(m) {
        SetClipboard(&board);
        SetDialogs(&fakeDialogs);
    }
    uitest::FakeClipboard board;
    uitest::FakeElementDialogs fakeDialogs;
};

using RealRig = Design<RealCanvas>;

std::vector<uint8_t> Saved(const UIBaseCanvas& canvas) {
    std::vector<uint8_t> out;
    // Serializes the design so two states can be compared byte for byte; the save must return 1.
    EXPECT_EQ(SaveLabelDocument(canvas.GetDesign().Paper(), canvas.GetDesign().Elements(), out), 1);
    return out;
}

} // namespace

// Whatever replaces or deletes elements in the middle of a resize or move drag ends it: the
// moves and the release that follow change nothing (under the sanitizer: and touch nothing
// freed).
TEST(CanvasDragSafety, DeleteUndoPasteAndCutEndTheDrag) {
    struct Case {
        const char* what;
        const char* press; // on A's bottom-right handle (resize) or inside it (move)
        std::function<void(RealRig&)> interrupt;
    };
    const Case cases[] = {
        {"delete during a resize", "down 2000,2000", [](RealRig& r) { r.Run("key 46"); }},
        {"undo during a resize", "down 2000,2000", [](RealRig& r) { r.canvas.Undo(); }},
        {"redo during a resize", "down 2000,2000", [](RealRig& r) { r.canvas.Redo(); }},
        {"paste during a resize", "down 2000,2000", [](RealRig& r) { r.Run("ctrl+key 86"); }},
        {"cut during a resize", "down 2000,2000", [](RealRig& r) { r.canvas.Cut(); }},
        {"delete during a move", "down 1500,1500", [](RealRig& r) { r.Run("key 46"); }},
        {"undo during a move", "down 1500,1500", [](RealRig& r) { r.canvas.Undo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealRig rig;
        // One recorded step to undo (A moved by an arrow) and one copied element to paste.
        const int32_t a = rig.a->id;
        rig.canvas.SelectOnly(rig.a);
        // Right then Left records two steps, Ctrl+C copies A, and the undo takes back one step,
        // leaving another step to undo and one to redo.
        rig.Run("key 39; key 37; ctrl+key 67");
        rig.canvas.Undo();
        ASSERT_EQ(rig.canvas.board.content.size(), 1u);
        // A is looked up again by its id after the undo, so the drag uses the element the design
        // holds now.
        rig.canvas.SelectOnly(rig.canvas.GetDesign().Elements().at(a).get());

        // The press and one move leave a resize or move drag in progress.
        rig.Run(std::string(c.press) + "; move 2300,2300");
        ASSERT_NE(rig.canvas.DragMode(), kDragNone);
        c.interrupt(rig);
        EXPECT_EQ(rig.canvas.DragMode(), kDragNone);
        EXPECT_EQ(rig.canvas.drag.Handle().element, nullptr);
        // The state just after the interruption; the later moves and the release must leave both
        // it and the undo index unchanged.
        const std::vector<uint8_t> after = Saved(rig.canvas);
        const int steps = rig.canvas.GetDesign().UndoIndex();
        rig.Run("move 2600,2600; move 2900,2700; up 2900,2700");
        EXPECT_EQ(Saved(rig.canvas), after) << "moves after the interruption changed the design";
        EXPECT_EQ(rig.canvas.GetDesign().UndoIndex(), steps) << "the release recorded a step";
    }
}

// 10,000 random presses, moves, releases, double clicks, keys, tool changes, undos and
// redos on a small design; after each the selection agrees with the elements and a held
// handle belongs to a live element. The sanitizer watches every pointer.
TEST(CanvasDragSafety, SeededRandomEditingStaysConsistent) {
    RealRig rig;
    rig.canvas.SetLiveDragNotify(false);
    std::mt19937 random(20261213);
    // pick(n) gives a value from 0 to n - 1 by remainder.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int keys[] = {vk::kLeft, vk::kUp, vk::kRight, vk::kDown, vk::kDelete, 'A', 'C', 'V', 'H'};
    int resizing = 0;
    // Select appears three times, so it is armed most often.
    const int tools[] = {kTypeSelect, kTypeSelect, kTypeSelect, kTypeLine, kTypeEllipse, kTypeBox, kTypeDiamond,
                         kTypeTable, kTypeBarcode};
    for (int i = 0; i < 10000; ++i) {
        // Ctrl is held in about one event in four, Alt in one in six and Shift in one in five.
        rig.host.ctrl = pick(4) == 0;
        rig.host.alt = pick(6) == 0;
        rig.host.shift = pick(5) == 0;
        // Mostly over the design, sometimes outside the page or the window.
        POINT p = pick(10) == 0 ? POINT{pick(1600) - 100, pick(1000) - 50}
                                : rig.At(500 + pick(45) * 100, 500 + pick(35) * 100);
        // Half the presses go to a handle of a selected element, so resizes happen often.
        if (!rig.canvas.GetDesign().Selection().empty() && pick(2) == 0) {
            auto it = rig.canvas.GetDesign().Selection().begin();
            std::advance(it, pick(static_cast<int>(rig.canvas.GetDesign().Selection().size())));
            RECT r{};
            it->second->GetBounds(&r);
            // The corners, edge middles and centre of the chosen element's bounds.
            const int xs[] = {r.left, Midpoint(r.left, r.right), r.right};
            const int ys[] = {r.top, Midpoint(r.top, r.bottom), r.bottom};
            p = rig.At(xs[pick(3)], ys[pick(3)]);
        }
        // A twenty-way pick: presses, moves and releases take 3, 5 and 3 of the slots, and slot 19
        // duplicates the selection by -100 to 99 on each axis.
        switch (pick(20)) {
        case 0: case 1: case 2: rig.manager.OnMouseDown(p); break;
        case 3: case 4: case 5: case 6: case 7: rig.manager.OnMouseMove(p); break;
        case 8: case 9: case 10: rig.manager.OnMouseUp(p); break;
        case 11: rig.manager.OnDoubleClick(p); break;
        case 12: case 13: rig.manager.OnKeyDown(keys[pick(9)], 0); break;
        case 14: rig.canvas.Undo(); break;
        case 15: rig.canvas.Redo(); break;
        case 16:
            rig.canvas.elementTool.Arm(tools[pick(9)]);
            break;
        case 17: rig.canvas.BringToFront(); break;
        case 18: rig.canvas.AlignSelection(pick(6)); break;
        default: rig.canvas.DuplicateSelection(pick(200) - 100, pick(200) - 100); break;
        }
        // The selection lists exactly the elements with an order, under that order.
        size_t ordered = 0;
        for (const auto& [id, e] : rig.canvas.GetDesign().Elements()) {
            // Every element's own id matches the key it is stored under.
            ASSERT_EQ(e->id, id) << "event " << i;
            if (e->selectOrder > 0) {
                ++ordered;
                ASSERT_EQ(rig.canvas.GetDesign().Selection().count(e->selectOrder), 1u) << "event " << i;
                ASSERT_EQ(rig.canvas.GetDesign().Selection().at(e->selectOrder), e.get()) << "event " << i;
            }
        }
        ASSERT_EQ(ordered, rig.canvas.GetDesign().Selection().size()) << "event " << i;
        if (rig.canvas.DragMode() == kDragResize) ++resizing;
        // A held handle must point at an element that is still in the design.
        if (rig.canvas.DragMode() == kDragResize && rig.canvas.drag.Handle().element != nullptr) {
            bool live = false;
            for (const auto& [id, e] : rig.canvas.GetDesign().Elements())
                live = live || e.get() == rig.canvas.drag.Handle().element;
            ASSERT_TRUE(live) << "event " << i << ": the resize holds a freed element";
        }
        // Keep the design small.
        if (rig.canvas.GetDesign().Elements().size() > 40) {
            rig.canvas.SelectAll();
            rig.canvas.DeleteSelected();
        }
    }
    // A final save must still succeed on whatever design the run left behind.
    Saved(rig.canvas);
    EXPECT_GT(resizing, 200) << "the run should spend many events in resize drags";
}
