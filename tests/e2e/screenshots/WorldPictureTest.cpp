#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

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

// Evening in the city street, as the player sees it: the sky darkens hour by hour with a warm horizon at
// sunset, and the windows light up while the sky still holds its afterglow, not after it has gone black.
TEST_F(GlTest, TheCityStreetAtDuskLightsUpInTheAfterglow) {
    MainGarageFlow::autoAdvance = false;
    engine.Load("Freeroam");
    Tarvik* world = Tarvik::current.Get();
    ASSERT_NE(world, nullptr);
    struct Look {
        float hour;
        float skyLuma;
        Color horizon;
        float litWindows;
    };
    Frames(30);  // the start fade
    Look looks[] = {
        {12.0f, 0, {}, 0}, {17.5f, 0, {}, 0}, {18.5f, 0, {}, 0}, {19.0f, 0, {}, 0}, {20.0f, 0, {}, 0}};
    for (Look& l : looks) {
        world->todSky->SetHour(l.hour);
        Frames(5);
        const Picture p = Grab();
        Keep(p, "world-city-" + std::to_string(static_cast<int>(l.hour * 100.0f)));
        // The sky over the end of the street, between the buildings.
        l.skyLuma = p.MeanLuma({p.width * 0.5f, p.height * 0.8f}, p.height / 40);
        l.horizon = p.BandColor(0.2f, 0.3f);
        l.litWindows = LitWindowShare(p);
        std::printf("%.2f h: sky %.3f, horizon %.2f %.2f %.2f, lit windows %.3f\n", l.hour, l.skyLuma,
                    l.horizon.r, l.horizon.g, l.horizon.b, l.litWindows);
    }
    MainGarageFlow::autoAdvance = true;

    for (size_t i = 1; i < std::size(looks); ++i)
        EXPECT_LT(looks[i].skyLuma, looks[i - 1].skyLuma)
            << looks[i].hour << ": darker than " << looks[i - 1].hour;
    const Look &sunset = looks[1], &beforeLamps = looks[2], &lampsOn = looks[3], &night = looks[4];
    EXPECT_GT(sunset.horizon.r, sunset.horizon.b + 0.05f) << "a warm horizon at sunset";
    // (Other warm things in view, such as the navigation arrow, count the same at both hours.)
    EXPECT_GT(lampsOn.litWindows, beforeLamps.litWindows + 0.02f)
        << "the windows light up between half past six and seven";
    EXPECT_GT(lampsOn.skyLuma, night.skyLuma * 1.3f) << "while the sky is not yet black";
}

}  // namespace
}  // namespace dg::test
