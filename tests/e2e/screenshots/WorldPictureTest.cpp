#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/sky/SkyController.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/play/Tarvik.h"

namespace dg::test {
namespace {

// The share of the picture's upper part (the buildings above the street) lit like a window at night:
// warm light, well above the night-time walls.
float LitWindowShare(const Picture& p) {
    int lit = 0, all = 0;
    for (int y = p.height / 2; y < p.height * 9 / 10; ++y)
        for (int x = p.width / 5; x < p.width * 4 / 5; ++x) {
            const Color c = p.At(x, y);
            ++all;
            lit += c.r > 0.45f && c.g > 0.35f && c.b < c.r - 0.12f;
        }
    return static_cast<float>(lit) / static_cast<float>(all);
}

// The city street where the car starts, at noon and at night, as the player sees it.
TEST_F(GlTest, TheCityStreetByDayAndItsLitWindowsAtNight) {
    MainGarageFlow::autoAdvance = false;
    engine.Load("Freeroam");
    Tarvik* world = Tarvik::current.Get();
    ASSERT_NE(world, nullptr);
    world->todSky->SetHour(12.0f);
    Frames(30);
    const Picture noon = Grab();
    Keep(noon, "world-city-noon");
    world->todSky->SetHour(22.0f);
    Frames(5);
    const Picture night = Grab();
    Keep(night, "world-city-night");
    MainGarageFlow::autoAdvance = true;

    const Color sky = noon.BandColor(0.0f, 0.15f);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "a blue sky at noon";
    EXPECT_LT(night.BandLuma(0.0f, 0.15f), 0.15f) << "a dark sky at night";
    EXPECT_LT(LitWindowShare(noon), 0.01f) << "no window glows by day";
    EXPECT_GT(LitWindowShare(night), 0.02f) << "the city's windows light up at night";
}

}  // namespace
}  // namespace dg::test
