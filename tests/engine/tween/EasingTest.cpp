/*
 * Pins the easing curves to known values and checks rules shared by groups of them: 0 maps to 0, 1
 * maps to 1, and in-out curves mirror about their middle. Curves are looked up by name through
 * EaseFromName, whose result can be empty, and then sampled with Evaluate.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace dg {
namespace {

struct Point {
    const char* curve;
    float t;
    float expected;
};

// Values worked out by hand from the curves' definitions.
TEST(Easing, NamedCurvesGiveTheirValues) {
    // Worked examples: easeOutCubic at 0.2 is 1 - 0.8³ = 0.488, and easeOutExpo at 0.5 is 1 - 2^-5
    // = 0.96875.
    const Point points[] = {
        {"linear", 0.3f, 0.3f},
        {"easeInQuad", 0.5f, 0.25f},
        {"easeInQuad", 0.1f, 0.01f},
        {"easeOutQuad", 0.5f, 0.75f},
        {"easeInOutQuad", 0.25f, 0.125f},
        {"easeInOutQuad", 0.75f, 0.875f},
        {"easeInOutQuad", 0.5f, 0.5f},
        {"easeOutCubic", 0.5f, 0.875f},
        {"easeOutCubic", 0.2f, 0.488f},
        {"easeInOutCubic", 0.25f, 0.0625f},
        {"easeInOutCubic", 0.75f, 0.9375f},
        {"easeInOutCubic", 0.5f, 0.5f},
        {"easeInCubic", 0.5f, 0.125f},
        {"easeOutExpo", 0.5f, 0.96875f},
        {"easeInOutSine", 0.5f, 0.5f},
        {"easeOutBounce", 1.0f, 1.0f},
    };
    for (const Point& p : points) {
        auto e = EaseFromName(p.curve);
        // ASSERT ends the test here on an unknown name, because the next line dereferences the
        // result.
        ASSERT_TRUE(e) << p.curve;
        EXPECT_NEAR(Evaluate(*e, p.t), p.expected, 1e-5f) << p.curve << " at " << p.t;
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enumerators running from 0 to Count without gaps.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    }
}

TEST(Easing, InOutCurvesAreSymmetric) {
    for (const char* name :
         {"easeInOutQuad", "easeInOutCubic", "easeInOutQuart", "easeInOutSine", "easeInOutExpo"}) {
        const Ease e = *EaseFromName(name);
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-5f) << name << " at " << t;
    }
}

TEST(Easing, UnknownNamesAreRefusedAndDefaultIsACurve) {
    EXPECT_FALSE(EaseFromName("easeInOutCubicc"));
    // Names are case-sensitive.
    EXPECT_FALSE(EaseFromName("EaseInQuad"));
    EXPECT_FALSE(EaseFromName(""));
    EXPECT_EQ(EaseFromName("default"), kDefaultEase);
}

}  // namespace
}  // namespace dg
