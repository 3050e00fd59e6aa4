/*
 * Pins the rotation spin's behaviour: which typed texts ReadPosition adopts, that a button's
 * SetPosition overrides earlier typing, that arrows stop at the range edges, and which characters
 * the edit lets through.
 */
#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "designer/dialogs/RotationSpin.h"

using dialogs::RotationSpin;

// Every case starts at 45, so an expected 45 means the text was refused and the last valid
// position kept; "+30" fails because only a minus sign is accepted, and full-width digits fail
// because only ASCII digits count.
TEST(RotationSpin, TypedNumberCountsOnlyWhenWholeAndInRange) {
    struct Case {
        const wchar_t* typed;
        int32_t position;
    } cases[] = {
        {L"90", 90},
        {L"400", 45},
        {L"360", 360},
        {L"-360", -360},
        {L"-361", 45},
        {L"", 45},
        {L"9a", 45},
        {L"1.5", 45},
        {L" 30 ", 30},
        {L"+30", 45},
        {L"-", 45},
        {L"0", 0},
        {L"99999999999999999999", 45},
        {L"１２", 45},
    };
    for (const Case& c : cases) {
        RotationSpin spin;
        spin.SetPosition(45);
        spin.SetText(c.typed);
        EXPECT_EQ(spin.ReadPosition(), c.position) << korvex::WideToUtf8(c.typed);
    }
}

TEST(RotationSpin, ButtonsWinOverAnEarlierTypedNumberAndAnglesAreNotFolded) {
    RotationSpin spin;
    spin.SetPosition(270);
    EXPECT_EQ(spin.Text(), L"270");
    spin.SetText(L"400");
    spin.SetPosition(90); // the 90° button
    EXPECT_EQ(spin.ReadPosition(), 90);

    spin.SetText(L"-90");
    EXPECT_EQ(spin.ReadPosition(), -90);
}

TEST(RotationSpin, ArrowsStepFromTheEditWithinTheRange) {
    RotationSpin spin;
    spin.SetPosition(10);
    spin.SetText(L"359");
    spin.Step(1);
    EXPECT_EQ(spin.Position(), 360);
    spin.Step(1);
    EXPECT_EQ(spin.Position(), 360);
    EXPECT_EQ(spin.Text(), L"360");
    // ReadPosition keeps 360 for the text "abc", so Step(-1) yields 359 and SetPosition rewrites
    // the text to match.
    spin.SetText(L"abc"); // not a number: the last valid position steps
    spin.Step(-1);
    EXPECT_EQ(spin.Text(), L"359");
}

TEST(RotationSpin, EditTakesDigitsAndEditingKeysOnly) {
    for (wchar_t c : {L'0', L'9', wchar_t(8), wchar_t(22)}) EXPECT_TRUE(dialogs::RotationAcceptsChar(c)) << int(c);
    for (wchar_t c : {L'-', L'.', L'a', L' ', L'９'}) EXPECT_FALSE(dialogs::RotationAcceptsChar(c)) << int(c);
}
