#include <gtest/gtest.h>

#include <string>

#include "engine/traffic/SpawnRules.h"

namespace dg::test {
namespace {

// A camera at the origin looking along +z (the engine's forward; the device's -z), 60° high, 16:9.
Mat4 ViewAlongZ() {
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 400.0f) * view;
}

struct Place {
    const char* name;
    Vec3 point;
    Vec3 heading;
    bool allowed;
};

class SpawnRulesCase : public ::testing::TestWithParam<Place> {};

TEST_P(SpawnRulesCase, RingViewAndFront) {
    const Place c = GetParam();
    SpawnRules rules;  // ring 60 … 180 m, the front kept clear to 120 m
    EXPECT_EQ(SpawnAllowed(rules, c.point, Vec3(0.0f), c.heading, true, ViewAlongZ()), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnRulesCase,
    ::testing::Values(Place{"BehindInTheRing", Vec3(0, 0, -100), Vec3(0.0f), true},
                      Place{"AheadInView", Vec3(0, 0, 100), Vec3(0.0f), false},
                      Place{"BesideOutOfView", Vec3(100, 0, 0), Vec3(0.0f), true},
                      // Outside the view's right edge, about 160 m away, where the car's 3 m sphere and
                      // the margin of 0.12 m per metre of distance make 22 m: 20.8 m outside it still
                      // reaches in, 23.5 m outside it does not.
                      Place{"GrazingTheEdge", Vec3(127.3f, 0, 95), Vec3(0.0f), false},
                      Place{"ClearOfTheEdge", Vec3(131.2f, 0, 95), Vec3(0.0f), true},
                      Place{"TooNearBehind", Vec3(0, 0, -39), Vec3(0.0f), false},
                      Place{"TooFar", Vec3(0, 0, -190), Vec3(0.0f), false},
                      // Out of view to the side, but where the player is driving, within the clear front.
                      Place{"AheadOfTheMotion", Vec3(100, 0, 0), Vec3(1, 0, 0), false},
                      Place{"BeyondTheClearFront", Vec3(150, 0, 0), Vec3(1, 0, 0), true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SpawnRules, TheHardMinimumHoldsWhateverTheRingSays) {
    SpawnRules rules;
    rules.ringMin = 5.0f;
    EXPECT_FALSE(SpawnAllowed(rules, Vec3(0, 0, -30), Vec3(0.0f), Vec3(0.0f), false, Mat4(1.0f)));
    EXPECT_TRUE(SpawnAllowed(rules, Vec3(0, 0, -45), Vec3(0.0f), Vec3(0.0f), false, Mat4(1.0f)));
}

}  // namespace
}  // namespace dg::test
