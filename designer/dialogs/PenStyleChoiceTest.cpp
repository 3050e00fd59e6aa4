/*
 * Checks that stored styles clamp to the list, that typing or an out-of-list choice in the
 * pen-style input leaves no selection, and that the runs and geometry drawn for each style match
 * fixed pixel spans.
 */
#include <gtest/gtest.h>

#include <vector>

#include "designer/dialogs/EditorInputs.h"
#include "designer/dialogs/PenStyleChoice.h"

using dialogs::PixelRun;

TEST(PenStyleChoice, StoredStyleSelectsAnEntryWithinTheList) {
    struct Case {
        int32_t stored;
        int selection;
    } cases[] = {{0, 0}, {3, 3}, {4, 4}, {7, 4}, {9, 4}, {-3, 0}, {-1, 0}, {INT32_MAX, 4}, {INT32_MIN, 0}};
    for (const Case& c : cases) EXPECT_EQ(dialogs::PenStyleSelection(c.stored), c.selection) << c.stored;
    EXPECT_STREQ(dialogs::kPenStyleTexts[4], L"双点虚线");
    EXPECT_STREQ(dialogs::kPenStyleTexts[0], L"实线");
}

TEST(PenStyleChoice, TypingIntoTheFieldLeavesNoEntrySelected) {
    dialogs::PenStyleInput input;
    // Loading 9 clamps to entry 4. Typed text then reads -1, and selecting 5, past the list, also
    // reads -1.
    input.Load(9);
    EXPECT_EQ(input.Read(), 4);
    input.TextTyped();
    EXPECT_EQ(input.Read(), -1);
    input.Select(2);
    EXPECT_EQ(input.Read(), 2);
    input.Select(5);
    EXPECT_EQ(input.Read(), -1);
}

TEST(PenStyleChoice, ItemsDrawTwoLinesOfTheirStyleAcrossTheMiddle) {
    dialogs::PenStyleItemLines lines = dialogs::PenStyleItemGeometry(0, 16, 120, 32);
    EXPECT_EQ(lines.y, 24);
    EXPECT_EQ(lines.from, 2);
    EXPECT_EQ(lines.to, 118);
    EXPECT_EQ(dialogs::PenStyleItemGeometry(0, 0, 120, 15).y, 7);

    struct Case {
        int32_t style;
        std::vector<PixelRun> runs;
    } cases[] = {
        {0, {{2, 40}}},
        {9, {{2, 40}}},
        {1, {{2, 20}, {26, 40}}},
        {2, {{2, 5}, {8, 11}, {14, 17}, {20, 23}, {26, 29}, {32, 35}, {38, 40}}},
        {3, {{2, 11}, {17, 20}, {26, 35}}},
        {4, {{2, 11}, {14, 17}, {20, 23}, {26, 35}, {38, 40}}},
    };
    for (const Case& c : cases) EXPECT_EQ(dialogs::PenStyleRuns(c.style, 2, 40), c.runs) << c.style;
    // An empty span (from equals to) draws no runs.
    EXPECT_TRUE(dialogs::PenStyleRuns(1, 5, 5).empty());
}
