/*
 * Reads curves and gradients from JSON and checks their values at, between and beyond the keys.
 */
#include "platform/animation/Curve.h"

#include <gtest/gtest.h>

#include "platform/animation/Gradient.h"
#include "support/Content.h"

namespace tallowby::test {
namespace {

TEST(CurveTest, EverySpellingOfKeysGivesItsValues) {
    // Bare values spread evenly over 0 to 1. Without a named ease a pair is smoothed: 3 * 0.25^2 -
    // 2 * 0.25^3 = 0.15625. Of two keys at one time, the later wins.
    const struct {
        const char* keys;
        float time;
        float expected;
    } cases[] = {
        {"3", 0.7f, 3},
        {"[0, 2, 0]", 0.5f, 2},
        {"[0, 1]", 0.25f, 0.15625f},
        {"[[1, 4], [2, 8]]", -1, 4},
        {"[[1, 4], [2, 8]]", 9, 8},
        {R"([[0, 0], [2, 8, "inQuad"]])", 1, 2},
        {"[[0, 0], [1, 0], [1, 5], [2, 5]]", 1, 5},
    };
    for (const auto& [keys, time, expected] : cases)
        EXPECT_FLOAT_EQ(ReadJson<Curve>(keys).Evaluate(time), expected) << keys;
    // No keys, times that fall, a key without a value, an unknown ease and a value that is no
    // number.
    for (const char* faulty : {"[]", "[[1, 0], [0, 1]]", "[[0]]", R"([[0, 1, "wobbly"]])", R"(["a"])"})
        EXPECT_THROW(ReadJson<Curve>(faulty), DataError) << faulty;
}

TEST(CurveTest, RisingKeysArePassedWithoutStoppingOrOvershooting) {
    // The steep ends around a nearly level middle would tempt a smooth curve to overshoot and dip
    // back.
    const Curve curve{{0, 0}, {0.1f, 5}, {0.9f, 5.5f}, {1, 9}};
    for (int i = 0; i < 100; ++i)
        ASSERT_LT(curve.Evaluate(float(i) / 100), curve.Evaluate(float(i + 1) / 100)) << i;
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsItsEnds) {
    const auto gradient = ReadJson<Gradient>(R"([[0.5, "#ff0000"], [1, "#0000ff00"]])");
    EXPECT_EQ(gradient.Evaluate(0), Color(1, 0, 0, 1));
    // Halfway between the keys alpha blends too, from 1 to 0.
    EXPECT_EQ(gradient.Evaluate(0.75f), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(gradient.Evaluate(2), Color(0, 0, 1, 0));
}

} // namespace
} // namespace tallowby::test
