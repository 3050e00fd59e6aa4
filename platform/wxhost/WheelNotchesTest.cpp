/*
 * Tests WheelNotches::Add by feeding each case's rotations to a fresh accumulator and comparing
 * the deltas it hands on. WheelWord is checked separately on signed deltas.
 */
#include "platform/wxhost/WheelNotches.h"

#include <gtest/gtest.h>

#include <vector>

namespace wxhost {
namespace {

TEST(WheelNotches, HandsOnWholeNotchesOnly) {
    struct Case {
        const char* what;
        int unitsPerNotch;
        std::vector<int> rotations;
        std::vector<int> deltas;
    };
    // Two cases traced: 200 gives one notch with 80 pending, and 80 + 40 makes another. In the
    // turn-back case, -40 against 100 pending resets it, then -40 - 80 = -120 makes one notch
    // back.
    const Case cases[] = {
        {"one notch each way", 120, {120, -120}, {120, -120}},
        {"several notches at once", 120, {360, -240}, {360, -240}},
        {"fractions add up", 120, {40, 40, 40, 40}, {0, 0, 120, 0}},
        {"a remainder is kept", 120, {200, 40}, {120, 120}},
        {"a turn back drops the pending part", 120, {100, -40, -80}, {0, 0, -120}},
        {"zero is dropped", 120, {0}, {0}},
        {"other notch sizes count as one notch", 1, {1, -3}, {120, -360}},
        {"no notch size gives nothing", 0, {120}, {0}},
        {"at most what 16 bits hold", 120, {120 * 1000, -120 * 1000}, {120 * 273, -120 * 273}},
    };
    for (const Case& c : cases) {
        // Made anew per case, so no pending part carries over into the next case.
        WheelNotches wheel;
        std::vector<int> deltas;
        for (int rotation : c.rotations) deltas.push_back(wheel.Add(rotation, c.unitsPerNotch));
        EXPECT_EQ(deltas, c.deltas) << c.what;
    }
}

TEST(WheelNotches, WordCarriesTheSignInBit15) {
    EXPECT_EQ(WheelWord(120), 120);
    // Two's complement in 16 bits: 0x10000 - 120 = 0xFF88.
    EXPECT_EQ(WheelWord(-120), 0xFF88);
    EXPECT_EQ(WheelWord(-240), 0xFF10);
    EXPECT_EQ(WheelWord(120 * 273), 32760);
    // 0x10000 - 32760 = 0x8008, with bit 15 set for the negative sign.
    EXPECT_EQ(WheelWord(-120 * 273), 0x8008);
}

} // namespace
} // namespace wxhost
