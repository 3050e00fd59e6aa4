/*
 * Checks how the three colour buttons load stored values and switch between the automatic entry
 * and a plain colour. The automatic entry reports -1 while it shows its own colour, and a button
 * without an entry treats -1 as an ordinary value.
 */
#include <gtest/gtest.h>

#include "designer/dialogs/ColourChoice.h"

using dialogs::ColourChoice;

TEST(ColourChoice, AutomaticEntryReportsMinusOneWhateverItShows) {
    struct Case {
        const char* name;
        ColourChoice button;
        int32_t stored;
        bool automatic;
        int32_t shown;
        int32_t value;
    } cases[] = {
        {"line, black", ColourChoice::LineColour(), 0, false, 0, 0},
        {"line, none", ColourChoice::LineColour(), -1, true, 0, -1},
        {"fill, none", ColourChoice::FillColour(), -1, true, -1, -1},
        {"fill, red", ColourChoice::FillColour(), 0x0000FF, false, 0x0000FF, 0x0000FF},
        {"border, none", ColourChoice::PlainColour(), -1, false, -1, -1}, // no entry to fall back on
    };
    for (Case& c : cases) {
        c.button.Load(c.stored);
        EXPECT_EQ(c.button.IsAutomatic(), c.automatic) << c.name;
        EXPECT_EQ(c.button.ShownColour(), c.shown) << c.name;
        EXPECT_EQ(c.button.Value(), c.value) << c.name;
    }
}

TEST(ColourChoice, ChoosingEntries) {
    ColourChoice line = ColourChoice::LineColour();
    line.Load(0);
    // After choosing the entry, the shown colour stays 0 while Value switches to -1.
    line.ChooseAutomatic(); // "默认" shows black and reports -1
    EXPECT_EQ(line.ShownColour(), 0);
    EXPECT_EQ(line.Value(), -1);
    line.ChooseColour(0x00FF00);
    EXPECT_FALSE(line.IsAutomatic());
    EXPECT_EQ(line.Value(), 0x00FF00);
    ASSERT_TRUE(line.Automatic().has_value());
    EXPECT_EQ(line.Automatic()->label, L"默认");

    ColourChoice border = ColourChoice::PlainColour();
    border.Load(0x123456);
    // ChooseAutomatic is a no-op here, so the loaded colour survives.
    border.ChooseAutomatic(); // a button without the entry ignores it
    EXPECT_EQ(border.Value(), 0x123456);
    EXPECT_EQ(ColourChoice::FillColour().Automatic()->label, L"无");
}
