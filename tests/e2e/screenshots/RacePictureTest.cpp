#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "game/race/UiManager.h"

namespace dg::test {
namespace {

bool Red(const Color& c) {
    return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f;
}
bool Green(const Color& c) {
    return c.g > 0.7f && c.r < 0.4f && c.b < 0.5f;
}
bool Orange(const Color& c) {
    return c.r > 0.85f && c.g > 0.3f && c.g < 0.6f && c.b < 0.25f;
}

// The grid from the chase camera: the lamp board over the track lit red while the cars are held, green once
// they go; mid-race the HUD's speedometer with its revolution bar lit, the lamps left behind.
TEST_F(GlTest, TheRaceGridWithItsLampsAndTheHudMidRace) {
    engine.Load("Race");
    GameObject* o = GameObject::Find("RaceManager");
    ASSERT_NE(o, nullptr);
    auto* race = o->GetComponent<UiManager>();
    ASSERT_NE(race, nullptr);
    race->playerAutopilot = true;
    // The lamp board sits over the track ahead of the grid, in the upper middle of the view.
    const float x0 = 0.46f, x1 = 0.62f, y0 = 0.64f, y1 = 0.76f;
    engine.Seconds(6.0f);
    Frames(2);
    const Picture red = Grab();
    Keep(red, "race-grid-red");
    EXPECT_FALSE(race->running);
    EXPECT_GT(Share(red, x0, y0, x1, y1, Red), 0.02f);
    EXPECT_LT(Share(red, x0, y0, x1, y1, Green), 0.002f);
    engine.Seconds(5.5f);
    Frames(2);
    const Picture green = Grab();
    Keep(green, "race-grid-green");
    EXPECT_TRUE(race->running);
    EXPECT_GT(Share(green, x0, y0, x1, y1, Green), 0.02f);
    EXPECT_LT(Share(green, x0, y0, x1, y1, Red), 0.002f);
    // The revolution bar runs along the bottom of the speedometer, bottom right.
    const float bx0 = 0.74f, bx1 = 0.96f, by0 = 0.02f, by1 = 0.06f;
    engine.Seconds(20.0f);
    Frames(2);
    const Picture mid = Grab();
    Keep(mid, "race-hud-mid-race");
    EXPECT_GT(Share(mid, bx0, by0, bx1, by1, Orange), 0.2f);
    EXPECT_GT(Share(mid, 0.74f, 0.1f, 0.96f, 0.2f, [](const Color& c) { return c.r < 0.2f && c.g < 0.2f; }),
              0.3f)
        << "the speedometer's panel";
    EXPECT_LT(Share(mid, x0, y0, x1, y1, Green), 0.002f) << "the start lamps are behind the car by now";
}

}  // namespace
}  // namespace dg::test
