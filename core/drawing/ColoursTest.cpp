#include "core/drawing/Colours.h"

#include <gtest/gtest.h>

using namespace korvex;

// Stored colours keep red in the low byte; the top byte never reaches the drawing.
TEST(OpaqueColour, TakesTheThreeLowBytesAsBlueGreenRed) {
    struct Case {
        int32_t stored;
        uint32_t argb;
    } cases[] = {
        {0x000000, 0xFF000000u},
        {0x0000FF, 0xFFFF0000u},
        {0x00FF00, 0xFF00FF00u},
        {0xFF0000, 0xFF0000FFu},
        {0x123456, 0xFF563412u},
        {-1, 0xFFFFFFFFu},                    // none: white where it is drawn
        {0x01123456, 0xFF563412u},            // top byte set
        {int32_t(0x80FFFFFFu), 0xFFFFFFFFu},
        {INT32_MIN, 0xFF000000u},
    };
    for (const Case& c : cases) EXPECT_EQ(OpaqueColour(c.stored).GetValue(), c.argb) << std::hex << c.stored;
}
