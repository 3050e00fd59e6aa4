#include "base/Angles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvex;

TEST(Angles, ReduceWithinOneTurn) {
    struct Case {
        int32_t degrees;
        int32_t signedTurn;
        int32_t fromZero;
    } cases[] = {
        {0, 0, 0},
        {90, 90, 90},
        {359, 359, 359},
        {360, 0, 0},
        {370, 10, 10},
        {-1, -1, 359},
        {-90, -90, 270},
        {-360, 0, 0},
        {-370, -10, 350},
        {-720, 0, 0},
        {INT32_MAX, 127, 127},  // 2147483647 = 5965232 x 360 + 127
        {INT32_MIN, -128, 232}, // -2147483648 = -5965232 x 360 - 128
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReduceAngle(c.degrees), c.signedTurn) << c.degrees;
        EXPECT_EQ(ReduceAngleNonNegative(c.degrees), c.fromZero) << c.degrees;
    }
}

// Whatever the angle, both results lie within one turn and differ from it by whole turns;
// the signed one keeps the angle's sign, so it can always be negated.
TEST(Angles, ReducedAnglesPointTheSameWay) {
    std::vector<int32_t> angles = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 359};
    for (int32_t d = -1085; d <= 1085; d += 7) angles.push_back(d);
    for (int32_t degrees : angles) {
        const int32_t sign = ReduceAngle(degrees);
        const int32_t positive = ReduceAngleNonNegative(degrees);
        EXPECT_EQ((int64_t(degrees) - sign) % 360, 0) << degrees;
        EXPECT_EQ((int64_t(degrees) - positive) % 360, 0) << degrees;
        EXPECT_GT(sign, -360) << degrees;
        EXPECT_LT(sign, 360) << degrees;
        EXPECT_TRUE(sign == 0 || (sign < 0) == (degrees < 0)) << degrees;
        EXPECT_GE(positive, 0) << degrees;
        EXPECT_LT(positive, 360) << degrees;
    }
}
