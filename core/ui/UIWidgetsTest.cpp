// The widgets: the numeric up-down's keys, arrows and caret, skins by state, the check
// box, the radio group and the label.

#include <memory>

#include <gtest/gtest.h>

#include "core/ui/SkinDrawing.h"
#include "core/ui/UIDrawing.h"
#include "core/ui/UIImage.h"
#include "core/ui/UILabel.h"
#include "core/ui/UIManager.h"
#include "core/ui/UINumericUpDown.h"
#include "core/ui/UIRadioGroup.h"
#include "core/ui/testing/UITestSupport.h"
#include "platform/graphics/RecordingBackend.h"

namespace korvex {
namespace {

using uitest::FakeHostWindow;
namespace vk = host::vk;

// Records every value the up-down reports, in order, so a case can compare the whole sequence of
// notifications.
struct ValueLog : OnValueChangedListener {
    void OnValueChanged(UIControl*, int value) override { heard.push_back(value); }
    std::vector<int> heard;
};

// A 200 x 100 window with an up-down at (10, 10) and a plain control to press elsewhere.
struct UpDownScreen {
    // The up-down has its default 78 x 30 size, so it covers (10,10) to (88,40). The other control
    // spans (120,0) to (170,50), so (130, 20) lands on it.
    UpDownScreen() : manager(&window) {
        root.SetSize(200, 100);
        root.focusable = false;
        manager.root = &root;
        upDown = root.AddChild(std::make_unique<UINumericUpDown>(&manager));
        upDown->x = upDown->y = 10;
        upDown->valueListener = &log;
        other = root.AddChild(std::make_unique<UIControl>(&manager));
        other->x = 120;
        other->SetSize(50, 50);
    }
    void Press(POINT pt) {
        manager.OnMouseDown(pt);
        manager.OnMouseUp(pt);
    }
    // The point (15, 20) is 5 pixels into the control, left of the up arrow, which starts 32
    // pixels in (window x 42).
    void FocusUpDown() { Press({15, 20}); } // on the number, away from the arrows

    FakeHostWindow window;
    UIManager manager;
    UIControl root{&manager};
    UINumericUpDown* upDown;
    UIControl* other;
    ValueLog log;
};

// First case, maximum 10 from 1: '0' makes 10; '5' would make 105 and is refused; Backspace gives
// 1; Backspace again erases (-1). The listener hears 10, 1 and 0, because an erased field is
// reported as the clamped minimum.
TEST(UINumericUpDown, TypedDigitsBackspaceAndLeavingTheField) {
    struct Case {
        const char* name;
        int maximum, value;
        std::vector<int> keys;
        std::vector<int> values; // after each key
        std::vector<int> heard;
        int afterLeaving;
    };
    // In the last case, 214748364 followed by 8 would be 2147483648, one past the int range, so it
    // is refused without overflow. A 7 gives exactly 2147483647, and any further digit is refused.
    const Case cases[] = {
        {"maximum 10: a digit too many, then erased",
         10,
         1,
         {'0', '5', vk::kBack, vk::kBack},
         {10, 10, 1, -1},
         {10, 1, 0},
         0},
        {"maximum 1000: up to the maximum, then refused",
         1000,
         1,
         {'0', '0', '0', '7'},
         {10, 100, 1000, 1000},
         {10, 100, 1000},
         1000},
        {"a digit that would pass the maximum", 1000, 150, {'5'}, {150}, {}, 150},
        {"numpad digits", 100, 1, {vk::kNumpad0 + 2}, {12}, {12}, 12},
        {"Backspace on an erased field", 100, 5, {vk::kBack, vk::kBack}, {-1, -1}, {0}, 0},
        {"typing into an erased field", 100, 5, {vk::kBack, '7'}, {-1, 7}, {0, 7}, 7},
        {"other keys are taken and change nothing", 100, 3, {'A', vk::kLeft, vk::kDelete}, {3, 3, 3}, {}, 3},
        {"a maximum at the int range",
         2147483647,
         214748364,
         {'8', '7', '1'},
         {214748364, 2147483647, 2147483647},
         {2147483647},
         2147483647},
    };
    // Each case builds a fresh screen, so the focus, the log and the caret start from nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpDownScreen s;
        s.upDown->maximum = c.maximum;
        s.upDown->value = c.value;
        s.FocusUpDown();
        ASSERT_TRUE(s.upDown->focused);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // While the up-down has the focus, every key is reported as taken, including 'A', Left
            // and Delete, which leave the value alone.
            EXPECT_TRUE(s.manager.OnKeyDown(c.keys[i], 0));
            EXPECT_EQ(s.upDown->value, c.values[i]) << "key " << i;
        }
        EXPECT_EQ(s.log.heard, c.heard);
        // The press on the other control moves the focus away. An erased field becomes the minimum
        // 0 at that point, and the listener is not told.
        s.Press({130, 20});
        EXPECT_FALSE(s.upDown->focused);
        EXPECT_EQ(s.upDown->value, c.afterLeaving);
        EXPECT_EQ(s.log.heard, c.heard) << "leaving tells no listener";
    }
}

// Enter ends the editing: the field stops taking keys until it is pressed again.
TEST(UINumericUpDown, EnterGivesTheKeysBackUntilThePressThatFollows) {
    UpDownScreen s;
    s.upDown->value = 3;
    s.FocusUpDown();
    // Return is taken, but afterwards the manager gets false for every key, so the keys go
    // elsewhere.
    EXPECT_TRUE(s.manager.OnKeyDown(vk::kReturn, 0));
    EXPECT_FALSE(s.upDown->focused);
    EXPECT_FALSE(s.manager.OnKeyDown('4', 0));
    EXPECT_FALSE(s.manager.OnKeyDown(vk::kDelete, 0));
    EXPECT_EQ(s.upDown->value, 3);
    // The next press on the number refocuses it. Typing resumes from the kept 3, so '4' makes 34.
    s.FocusUpDown();
    EXPECT_TRUE(s.upDown->focused);
    EXPECT_TRUE(s.manager.OnKeyDown('4', 0));
    EXPECT_EQ(s.upDown->value, 34);
    EXPECT_EQ(s.log.heard, std::vector<int>{34});
}

TEST(UINumericUpDown, KeysAreIgnoredWithoutTheFocus) {
    UpDownScreen s;
    // The focus is on the other control, so the up-down refuses the key and keeps its initial
    // value 1.
    s.Press({130, 20});
    EXPECT_FALSE(s.manager.OnKeyDown('4', 0));
    EXPECT_EQ(s.upDown->value, 1);
}

// In window x, the up arrow spans 42 to 65 and the down arrow spans 65 to 88. So 45 hits up, 70
// hits down and 20 hits the number.
TEST(UINumericUpDown, ArrowsStepOnReleaseWithinTheBounds) {
    struct Case {
        const char* name;
        int value;
        POINT press, release; // window points; the up-down's corner is (10, 10)
        uint32_t skinWhilePressed;
        int after;
        std::vector<int> heard;
    };
    // The step happens on release even when the release lands at (190, 90), outside the control.
    // At a bound, the at-maximum or at-minimum skin outranks the pressed one. An erased field
    // lands on the minimum 0 rather than 1, and that 0 is reported.
    const Case cases[] = {
        {"up", 5, {45, 20}, {45, 20}, skin::kUpDownUpPressed, 6, {6}},
        {"down", 5, {70, 20}, {70, 20}, skin::kUpDownDownPressed, 4, {4}},
        {"up, released far away", 5, {45, 20}, {190, 90}, skin::kUpDownUpPressed, 6, {6}},
        {"up at the maximum", 10, {45, 20}, {45, 20}, skin::kUpDownAtMaximum, 10, {}},
        {"down at the minimum", 0, {70, 20}, {70, 20}, skin::kUpDownAtMinimum, 0, {}},
        {"on the number", 5, {20, 20}, {20, 20}, skin::kUpDownNormal, 5, {}},
        {"up from an erased field", -1, {45, 20}, {45, 20}, skin::kUpDownAtMinimum, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpDownScreen s;
        s.upDown->maximum = 10;
        s.upDown->value = c.value;
        s.manager.OnMouseDown(c.press);
        EXPECT_EQ(s.upDown->GetSkin(), c.skinWhilePressed);
        s.manager.OnMouseUp(c.release);
        EXPECT_EQ(s.upDown->value, c.after);
        // Every release clears the pressed arrow, whether or not it stepped.
        EXPECT_EQ(s.upDown->pressedArrow, 0);
        EXPECT_EQ(s.log.heard, c.heard);
    }
}

TEST(UINumericUpDown, SkinFollowsTheState) {
    UpDownScreen s;
    s.upDown->maximum = 10;
    s.upDown->value = 5;
    EXPECT_EQ(s.upDown->GetSkin(), skin::kUpDownNormal);
    // The disabled skin wins over the normal one. GetValue still reads 5 while the control is
    // disabled.
    s.upDown->SetEnabled(false);
    EXPECT_EQ(s.upDown->GetSkin(), skin::kUpDownDisabled);
    EXPECT_EQ(s.upDown->GetValue(), 5);
    s.upDown->value = -1;
    EXPECT_EQ(s.upDown->GetValue(), 0) << "an erased field reads as the minimum";
}

// The caret blinks with the host's ticks only: more than 500 ms apart, across the wrap.
TEST(UINumericUpDown, CaretBlinksOnlyWithTimerTicks) {
    UpDownScreen s;
    s.FocusUpDown();
    // The caret starts at tick 0 and hidden. 400 is too close; 501 shows it; 900 is 399 later;
    // 1002 is 501 later and hides it; 0xFFFFFFF0 is far ahead and shows it. Then 0x1E0 is 496
    // ahead across the unsigned wrap and keeps it shown, while 0x1E5 is 501 ahead and hides it.
    const std::pair<uint32_t, bool> ticks[] = {{400, false},        {501, true},         {900, true},
                                               {1002, false},       {0xFFFFFFF0u, true}, {0x000001E0u, true},
                                               {0x000001E5u, false}};
    for (auto [tick, visible] : ticks) {
        s.manager.OnTimer(1, tick);
        EXPECT_EQ(s.upDown->caretVisible, visible) << tick;
    }
    // With no timer ticks, focusing alone leaves the caret hidden.
    UpDownScreen quiet;
    quiet.FocusUpDown();
    EXPECT_FALSE(quiet.upDown->caretVisible);
}

// A number wider than the field keeps its last 24 pixels in view, the caret right after.
TEST(UINumericUpDown, LongNumberShowsItsRightEnd) {
    UpDownScreen s;
    s.upDown->maximum = 1000000;
    s.upDown->value = 123456;
    s.upDown->focused = true;
    s.upDown->caretVisible = true;
    gfx::RecordingGraphics g;
    // The root rect starts at (10, 10), the control's position in the window.
    const RECT rect = s.upDown->GetRootRect();
    s.upDown->DrawContent(g.graphics(), &rect);
    const SIZE extent = UIFont(s.upDown->font).GetTextExtent(g.graphics(), L"123456");
    ASSERT_GT(extent.cx, 24);
    const int y = 10 + (30 - extent.cy) / 2;
    std::vector<gfx::DrawRecord> images;
    std::vector<gfx::DrawRecord> fills;
    for (const gfx::DrawRecord& r : g.Calls()) (r.op == "DrawImage" ? images : fills).push_back(r);
    ASSERT_EQ(images.size(), 3u); // state skin, focus skin, the number's right end
    // The state skin covers the whole 78 x 30 control from the skin's own origin.
    EXPECT_EQ(images[0].values, (std::vector<float>{10, 10, 78, 30, 0, 0, 78, 30}));
    // The number is drawn 4 pixels in, at x 14, and centred vertically. Only a 24-pixel slice is
    // shown, taken from source x extent.cx - 24, which is the text's right end.
    EXPECT_EQ(images[2].values,
              (std::vector<float>{14, float(y), 24, float(extent.cy), float(extent.cx - 24), 0, 24, float(extent.cy)}));
    ASSERT_FALSE(fills.empty());
    // The caret is the last fill: 1 pixel wide at 14 + 24, just after the visible digits, as tall
    // as the text.
    EXPECT_EQ(fills.back().values, (std::vector<float>{14 + 24, float(y), 1, float(extent.cy)})) << "the caret";
}

TEST(UIImage, StateBitmapFallsBackByState) {
    struct Case {
        const char* name;
        std::map<int, uint32_t> skins;
        int state;
        uint32_t expected;
    };
    // The state bits here are 2, 4, 8 and 16. An exact entry wins, even one of 0. Otherwise only
    // the highest of 16, 8 and 4 that is set is tried, and if its entry is missing or 0, the 0
    // entry is used, or 0 when that is missing too. So 16|8 without 16 gives normal, not checked.
    const Case cases[] = {
        {"pressed and hovered: the pressed skin", {{0, 1}, {4, 4}}, 4 | 2, 4},
        {"hovered alone: the normal skin", {{0, 1}, {4, 4}}, 2, 1},
        {"an exact entry wins", {{0, 1}, {4, 4}, {6, 6}}, 6, 6},
        {"an exact entry of 0 is kept", {{0, 1}, {2, 0}}, 2, 0},
        {"disabled and checked: the disabled skin", {{0, 1}, {8, 8}, {16, 16}}, 16 | 8, 16},
        {"disabled without its skin: normal, not checked", {{0, 1}, {8, 8}}, 16 | 8, 1},
        {"checked and pressed: the checked skin", {{0, 1}, {4, 4}, {8, 8}}, 8 | 4, 8},
        {"a fallback entry of 0 counts as missing", {{0, 1}, {16, 0}}, 16 | 2, 1},
        {"checked hides pressed", {{0, 1}, {4, 4}}, 8 | 4, 1},
        {"nothing at all", {}, 0, 0},
        {"no normal skin", {{4, 4}}, 2, 0},
    };
    UIManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIImage image(&manager);
        image.stateBitmaps = c.skins;
        image.stateFlags = c.state;
        EXPECT_EQ(image.GetStateBitmap(), c.expected);
    }
}

TEST(UIImage, SetEnabledSetsTheDisabledStateAndRepaints) {
    FakeHostWindow window;
    UIManager manager(&window);
    UIImage image(&manager);
    image.stateFlags = kImageChecked;
    // Disabling adds the disabled flag and keeps checked; enabling removes only that flag. The
    // window records the repaint.
    image.SetEnabled(false);
    EXPECT_EQ(image.stateFlags, kImageChecked | kImageDisabled);
    EXPECT_FALSE(image.enabled);
    image.SetEnabled(true);
    EXPECT_EQ(image.stateFlags, kImageChecked);
    EXPECT_FALSE(window.invalidated.empty());
}

TEST(UIImageButton, TracksHoverAndPress) {
    FakeHostWindow window;
    UIManager manager(&window);
    UIControl root(&manager);
    manager.root = &root;
    auto* button = root.AddChild(std::make_unique<UIImageButton>(&manager));
    button->SetSize(20, 20);
    // A move over the button sets hover and the press adds pressed. After the release, a move away
    // clears both, leaving 0.
    manager.OnMouseMove(POINT{5, 5});
    EXPECT_EQ(button->stateFlags, kImageHover);
    manager.OnMouseDown(POINT{5, 5});
    EXPECT_EQ(button->stateFlags, kImageHover | kImagePressed);
    manager.OnMouseUp(POINT{5, 5});
    manager.OnMouseMove(POINT{50, 50});
    EXPECT_EQ(button->stateFlags, 0);
}

// Logs both kinds of notification so one object can serve a check box and a radio group.
struct CheckLog : OnCheckChangedListener, OnCheckIndexChangedListener {
    void OnCheckChanged(UIControl*, bool checked) override { checks.push_back(checked); }
    void OnCheckIndexChanged(UIControl*, int index) override { indexes.push_back(index); }
    std::vector<bool> checks;
    std::vector<int> indexes;
};

TEST(UICheckBox, TogglesOncePerPressAndNeverShowsPressed) {
    UIManager manager;
    UIControl root(&manager);
    manager.root = &root;
    auto* box = root.AddChild(std::make_unique<UICheckBox>(&manager));
    box->SetSize(13, 13);
    box->stateBitmaps = {{0, skin::kCheckBoxNormal}, {kImageChecked, skin::kCheckBoxChecked}};
    CheckLog log;
    box->checkListener = &log;
    std::vector<uint32_t> skinsWhileDown;
    // The skin read between down and up already shows the new check state, so the toggle happens
    // no later than the press. Three presses give true, false, true and leave the box checked.
    for (int i = 0; i < 3; ++i) {
        manager.OnMouseDown(POINT{5, 5});
        skinsWhileDown.push_back(box->GetStateBitmap());
        manager.OnMouseUp(POINT{5, 5});
    }
    EXPECT_EQ(log.checks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(skinsWhileDown,
              (std::vector<uint32_t>{skin::kCheckBoxChecked, skin::kCheckBoxNormal, skin::kCheckBoxChecked}));
    EXPECT_TRUE(box->IsChecked());
}

// Radio buttons among a group's children are counted in order; pressing one checks it and
// unchecks the rest; pressing the checked one changes nothing.
TEST(UIRadioGroup, KeepsOneButtonCheckedAndTellsTheIndex) {
    UIManager manager;
    UIControl root(&manager);
    root.SetSize(300, 100);
    manager.root = &root;
    auto* group = root.AddChild(std::make_unique<UIRadioGroup>(&manager));
    group->SetSize(200, 20);
    CheckLog log;
    group->indexListener = &log;
    std::vector<UIRadioButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        // The label is 0 x 0, so it catches no press. Being no radio button, it is not counted,
        // and the buttons keep indexes 0, 1 and 2.
        if (i == 1) group->AddChild(std::make_unique<UILabel>(&manager))->SetSize(0, 0); // not a button
        auto* button = group->AddChild(std::make_unique<UIRadioButton>(&manager));
        button->x = 50 * i;
        button->SetSize(20, 20);
        buttons.push_back(button);
    }
    ASSERT_EQ(group->buttons, buttons);
    auto press = [&manager](int x) {
        manager.OnMouseDown(POINT{x, 5});
        manager.OnMouseUp(POINT{x, 5});
    };
    auto checked = [&buttons] {
        std::vector<bool> states;
        states.reserve(buttons.size());
        for (auto* b : buttons) states.push_back(b->IsChecked());
        return states;
    };
    // Buttons sit at x 0, 50 and 100, each 20 wide, so x 105 hits index 2 and x 5 hits index 0.
    // The second press on index 2 adds nothing to the logged indexes.
    press(105);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    press(105);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    press(5);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log.indexes, (std::vector<int>{2, 0}));
    EXPECT_EQ(group->checkedIndex, 0);
    EXPECT_EQ(group->checkedButton, buttons[0]);

    // RemoveAllChildren resets the index and the pointer, empties buttons, and removes the label
    // too.
    group->RemoveAllChildren();
    EXPECT_EQ(group->checkedIndex, -1);
    EXPECT_EQ(group->checkedButton, nullptr);
    EXPECT_TRUE(group->buttons.empty());
    EXPECT_EQ(group->GetChildCount(), 0);
}

TEST(UILabel, SetTextRepaintsOnlyOnAChange) {
    FakeHostWindow window;
    UIManager manager(&window);
    UILabel label(&manager);
    label.SetText(L"数量");
    label.SetText(L"数量");
    // The first text and the change to empty (nullptr becomes "") each repaint once; repeating the
    // same text does not. That makes 2 repaints.
    label.SetText(nullptr);
    EXPECT_EQ(window.invalidated.size(), 2u);
    EXPECT_EQ(label.text, L"");
}

TEST(UILabel, AlignsTheTextByItsFlags) {
    struct Case {
        int flags;
        char horizontal; // l, r, c
        char vertical;   // t, b, m
    };
    // Right wins over Centre and Bottom wins over Middle. A bare Centre or Middle flag centres on
    // its own axis.
    const Case cases[] = {{0, 'l', 't'},
                          {kLabelAlignRight, 'r', 't'},
                          {kLabelAlignCentre, 'c', 't'},
                          {kLabelAlignRight | kLabelAlignCentre, 'r', 't'},
                          {kLabelAlignBottom, 'l', 'b'},
                          {kLabelAlignMiddle | kLabelAlignCentre, 'c', 'm'},
                          {kLabelAlignBottom | kLabelAlignMiddle, 'l', 'b'}};
    UIManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        UILabel label(&manager);
        label.text = L"份数 12";
        label.textColor = RGB(10, 20, 30);
        label.alignFlags = c.flags;
        gfx::RecordingGraphics g;
        const RECT rect{10, 20, 210, 70};
        label.DrawContent(g.graphics(), &rect);
        const UIFont font(label.font);
        ASSERT_TRUE(font.IsAvailable());
        const SIZE extent = font.GetTextExtent(g.graphics(), label.text);
        const int cell = font.Metric().tmHeight;
        // Horizontal placement uses the text extent within the 200-pixel width. Vertical placement
        // uses the font's cell height within the 50-pixel height, so 'm' gives 20 + (50 - cell) /
        // 2.
        const int x = c.horizontal == 'l' ? 10 : c.horizontal == 'r' ? 210 - extent.cx : 10 + (200 - extent.cx) / 2;
        const int y = c.vertical == 't' ? 20 : c.vertical == 'b' ? 70 - cell : 20 + (50 - cell) / 2;
        const std::vector<gfx::DrawRecord> calls = g.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, "DrawString");
        EXPECT_EQ(calls[0].values[0], x);
        EXPECT_EQ(calls[0].values[1], y);
        EXPECT_EQ(calls[0].color, gfx::Color(10, 20, 30));
    }
}

} // namespace
} // namespace korvex
