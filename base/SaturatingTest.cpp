/*
 * Checks the int32 saturating helpers against fixed cases: the two-term add in both orders,
 * narrowing from int64, and the clamp-once total beside the stepwise sum.
 */
#include "base/Saturating.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvex;

TEST(Saturating, AddStopsAtTheLimits) {
    struct Case {
        int32_t a;
        int32_t b;
        int32_t sum;
    } cases[] = {
        {2, 3, 5},
        {-7, 3, -4},
        {INT32_MAX, 0, INT32_MAX},
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MAX - 1, 1, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},
        {INT32_MIN, INT32_MIN, INT32_MIN},
        {INT32_MIN, INT32_MAX, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        // Both orders are checked so that saturation at either limit does not depend on which
        // operand is the large one.
        EXPECT_EQ(SaturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
    }
}

TEST(Saturating, NarrowsToTheNearestInt32) {
    struct Case {
        int64_t in;
        int32_t out;
    } cases[] = {
        {0, 0},
        {-5, -5},
        {int64_t(INT32_MAX), INT32_MAX},
        {int64_t(INT32_MAX) + 1, INT32_MAX},
        {int64_t(INT32_MIN), INT32_MIN},
        {int64_t(INT32_MIN) - 1, INT32_MIN},
        {INT64_MAX, INT32_MAX},
        {INT64_MIN, INT32_MIN},
    };
    // The int64 extremes show the clamp happens before the narrowing cast and not after it.
    for (const Case& c : cases) EXPECT_EQ(Saturate(c.in), c.out) << c.in;
}

// The two sums agree until a partial sum passes a limit: then the clamped total still
// counts every term, while the stepwise sum carries on from the limit.
TEST(Saturating, TotalsClampOnceOrAtEveryStep) {
    struct Case {
        std::vector<int32_t> values;
        int32_t clamped;
        int32_t stepwise;
    } cases[] = {
        {{}, 0, 0},
        {{10, 20, -5}, 25, 25},
        {{INT32_MAX, INT32_MAX}, INT32_MAX, INT32_MAX},
        {{INT32_MIN, -1}, INT32_MIN, INT32_MIN},
        {{INT32_MAX, 1, -10}, INT32_MAX - 9, INT32_MAX - 10},
        {{INT32_MIN, -1, 10}, INT32_MIN + 9, INT32_MIN + 10},
        {{INT32_MAX, INT32_MAX, INT32_MIN}, INT32_MAX - 1, -1},
    };
    // Example: {INT32_MAX, INT32_MAX, INT32_MIN} totals 2·(2^31−1) − 2^31 = INT32_MAX − 1 exactly,
    // while the stepwise sum stops at INT32_MAX after two terms and then adding INT32_MIN leaves
    // −1.
    for (const Case& c : cases) {
        EXPECT_EQ(ClampedTotal(c.values), c.clamped) << ::testing::PrintToString(c.values);
        EXPECT_EQ(StepwiseSaturatedSum(c.values), c.stepwise) << ::testing::PrintToString(c.values);
    }
}
