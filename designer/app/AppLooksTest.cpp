// The look table: which ids the menu offers, what the others draw as, and that every text
// of every look stays readable on what it is drawn on.

#include <gtest/gtest.h>

#include <set>

#include "designer/app/AppLooks.h"

namespace app {
namespace {

TEST(AppLooks, MenuOffersTenNamedLooksAndTheOtherIdsDrawAsTheDefault) {
    std::vector<int> ids;
    std::set<std::wstring> names;
    for (const AppLook& look : AppLooks()) {
        ids.push_back(look.id);
        EXPECT_TRUE(names.insert(look.name).second) << "name used twice: " << look.id;
        EXPECT_EQ(&LookFor(look.id), &look);
    }
    EXPECT_EQ(ids, (std::vector<int>{205, 206, 207, 208, 209, 210, 215, 216, 217, 218}));
    EXPECT_EQ(LookFor(kDefaultLook).id, 215);
    for (int id : {211, 212, 213, 214, 219, 0, 300}) EXPECT_EQ(LookFor(id).id, kDefaultLook) << id;
}

// Guideline values: black on white 21:1, #767676 on white just above 4.5:1, #777777 just
// below; and a colour against itself 1:1.
TEST(AppLooks, ContrastRatioAgreesWithTheGuidelinesValues) {
    const struct {
        uint32_t a, b;
        double ratio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0x767676, 0xFFFFFF, 4.54},
        {0x777777, 0xFFFFFF, 4.48}, {0x3468B0, 0x3468B0, 1.0},  {0xFF0000, 0xFFFFFF, 4.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
    EXPECT_NEAR(RelativeLuminance(0xFFFFFF), 1.0, 1e-9);
    EXPECT_NEAR(RelativeLuminance(0x000000), 0.0, 1e-9);
}

TEST(AppLooks, EveryTextOfEveryLookHasContrastOfAtLeastFourAndAHalf) {
    for (const AppLook& look : AppLooks())
        for (const TextOnGround& t : TextColours(look.palette))
            EXPECT_GE(ContrastRatio(t.text, t.ground), 4.5) << look.id << " " << t.what;
}

// Dark looks turn the pictures' dark greys light, so the drawings stay visible on their
// toolbars; light looks keep the pictures as drawn.
TEST(AppLooks, DarkToolbarsTakeLightPictures) {
    for (const AppLook& look : AppLooks()) {
        const bool darkToolbar = RelativeLuminance(look.palette.toolbar) < 0.2;
        EXPECT_EQ(look.palette.lightPictures, darkToolbar) << look.id;
    }
}

TEST(AppLooks, LightenGreysTurnsGreysAndKeepsColoursAndOpacity) {
    const struct {
        uint8_t in[4];
        uint8_t out[4];
    } cases[] = {
        {{46, 52, 54, 255}, {254, 248, 246, 255}},    // the drawings' dark grey
        {{46, 52, 54, 90}, {254, 248, 246, 90}},      // its antialiased edge
        {{182, 182, 182, 255}, {118, 118, 118, 255}}, // a disabled picture's grey
        {{20, 20, 20, 255}, {255, 255, 255, 255}},    // black stays within range
        {{53, 132, 228, 255}, {53, 132, 228, 255}},   // the accent blue
        {{0, 0, 0, 0}, {255, 255, 255, 0}},           // transparent stays transparent
        {{200, 40, 40, 255}, {200, 40, 40, 255}},     // red
    };
    for (const auto& c : cases) {
        uint8_t pixel[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        LightenGreys(pixel, 1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel[i], c.out[i]) << int(c.in[0]) << "," << int(c.in[1]) << " " << i;
    }
}

} // namespace
} // namespace app
