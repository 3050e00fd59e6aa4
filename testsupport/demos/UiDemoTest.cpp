/*
 * Drives the demo screen through its manager with no window. After SetSize lays the tree out at
 * 520 x 300, one test checks docked sizes and that no widget overlaps another or leaves the area;
 * the other clicks and types at points inside controls and compares the listeners' event log.
 * Points come from GetRootRect, so SetSize must run before any click.
 */
#include "testsupport/demos/UiDemo.h"

#include <gtest/gtest.h>

#include "platform/host/HostWindow.h"

namespace uidemo {
namespace {

using korvex::POINT;
using korvex::RECT;

// Turns an offset within a control into manager coordinates, using the control's root-space
// rectangle from the last layout.
POINT Inside(const korvex::UIControl* control, int dx, int dy) {
    const RECT r = control->GetRootRect();
    return POINT{r.left + dx, r.top + dy};
}

// A press and release at one point with no move between, which counts as one click.
void Click(UiDemo& demo, POINT pt) {
    demo.manager().OnMouseDown(pt);
    demo.manager().OnMouseUp(pt);
}

// Strict comparisons make right and bottom exclusive, so rectangles that only share an edge do not
// overlap.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(UiDemo, DockLayoutGivesEveryWidgetItsOwnPlace) {
    UiDemo demo(nullptr);
    demo.manager().SetSize(520, 300);

    const RECT spin = demo.upDown->GetRootRect();
    EXPECT_EQ(spin.right - spin.left, 78);
    EXPECT_EQ(spin.bottom - spin.top, 30);
    const RECT box = demo.checkBox->GetRootRect();
    // The check box's skin is 21 x 21, as the print preview places it.
    EXPECT_EQ(box.right - box.left, 21);
    EXPECT_EQ(box.bottom - box.top, 21);
    std::vector<RECT> placed = {spin, box, demo.status->GetRootRect()};
    for (const auto* button : demo.buttons) placed.push_back(button->GetRootRect());
    // Each pair is checked once; the streamed indices name the pair that failed.
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_GE(placed[i].left, 0);
        EXPECT_GE(placed[i].top, 0);
        EXPECT_LE(placed[i].right, 520);
        EXPECT_LE(placed[i].bottom, 300);
        for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " " << j;
    }
    // Buttons stacked with one pixel of margin on each side.
    EXPECT_EQ(demo.buttons[1]->GetRootRect().top, demo.buttons[0]->GetRootRect().bottom + 2);
}

TEST(UiDemo, ListenersHearTypingArrowsTheBoxAndTheButtons) {
    UiDemo demo(nullptr);
    demo.manager().SetSize(520, 300);

    Click(demo, Inside(demo.upDown, 10, 15)); // focus the field
    for (int key : {'0', '0', '5'}) demo.manager().OnKeyDown(key, 0);
    Click(demo, Inside(demo.upDown, 40, 15)); // up arrow
    Click(demo, Inside(demo.upDown, 65, 15)); // down arrow
    Click(demo, Inside(demo.upDown, 65, 15));
    Click(demo, Inside(demo.checkBox, 6, 6));
    Click(demo, Inside(demo.buttons[2], 20, 10));

    // 1005 exceeds the maximum of 1000, so the 5 is refused.
    const std::vector<std::string> expected = {"value 10", "value 100", "value 101", "value 100",
                                               "value 99", "check 1",   "click 3"};
    // Each accepted digit is appended (10, then 100), the up arrow adds one (101) and each down
    // arrow takes one (100, 99).
    EXPECT_EQ(demo.events(), expected);
    EXPECT_EQ(demo.upDown->GetValue(), 99);
    EXPECT_TRUE(demo.checkBox->IsChecked());
    EXPECT_NE(demo.status->text.find(L"99"), std::wstring::npos);
}

} // namespace
} // namespace uidemo
