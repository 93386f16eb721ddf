/*
 * Tests the sky at two levels: EvaluateSky as a plain function from hour to sky state, and
 * SkyController, which keeps an hour, advances it and applies the state to a light and the render
 * settings. The fixture puts the light and the controller on one object and runs a frame before
 * each test. Tests of the applied result set the hour and then run another frame, while the day
 * and night queries answer straight after SetHour.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/sky/SkyController.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// sunDirection is the way the light travels, so it is negated to point towards the sun. At night
// it describes the moon's light instead, which is why its y stays negative while the sun's
// elevation is below -55.
TEST(SkyModel, TheSunRisesInTheEastStandsHighAtNoonAndSetsInTheWest) {
    const SkyState dawn = EvaluateSky(6.5f), noon = EvaluateSky(12.0f), dusk = EvaluateSky(17.5f),
                   night = EvaluateSky(0.0f);
    EXPECT_GT(noon.sunElevation, 55.0f);
    EXPECT_LT(night.sunElevation, -55.0f);
    EXPECT_GT(dawn.sunElevation, 0.0f);
    EXPECT_GT(-dawn.sunDirection.x, 0.5f) << "towards the sun is east (+X) in the morning";
    EXPECT_LT(-dusk.sunDirection.x, -0.5f) << "and west in the evening";
    EXPECT_LT(noon.sunDirection.y, -0.8f) << "noon light comes down from high";
    EXPECT_LT(night.sunDirection.y, 0.0f) << "the moon also shines down";
    EXPECT_GT(noon.sunIntensity, 5.0f * night.sunIntensity);
    EXPECT_GT(noon.ambient.g, 3.0f * night.ambient.g);
    EXPECT_FLOAT_EQ(noon.stars, 0.0f);
    EXPECT_GT(night.stars, 0.9f);
    EXPECT_GT(noon.skyTop.b, night.skyTop.b * 3.0f);
    // Low sun is warm.
    EXPECT_GT(EvaluateSky(6.5f).sunColor.r - EvaluateSky(6.5f).sunColor.b, noon.sunColor.r - noon.sunColor.b);
}

TEST(SkyModel, HoursWrapIntoADay) {
    EXPECT_FLOAT_EQ(WrapHour(25.0f), 1.0f);
    EXPECT_FLOAT_EQ(WrapHour(-1.0f), 23.0f);
    EXPECT_FLOAT_EQ(WrapHour(24.0f), 0.0f);
    EXPECT_EQ(EvaluateSky(36.0f).sunElevation, EvaluateSky(12.0f).sunElevation);
}

class SkyControllerTest : public ::testing::Test {
  protected:
    test::TestEngine t;
    Light* sun = nullptr;
    SkyController* sky = nullptr;
    // Members are initialized before this body runs, so the engine is already up when the object
    // is created.
    SkyControllerTest() {
        GameObject* o = GameObject::Create("Sky");
        sun = o->AddComponent<Light>();
        sky = o->AddComponent<SkyController>();
        t.Frames(1);
    }
};

TEST_F(SkyControllerTest, ReportsDayNightAndTheTwilightBetween) {
    struct Case {
        float hour;
        bool day, night, dawn, dusk;
    };
    // Each border hour belongs to the phase it begins: day from 7 to just before 17, dusk until
    // 18.75, night until 5.25, then dawn. The borders are exact in a float, so they can be tested
    // directly, and exactly one flag is set per row.
    const Case cases[] = {
        {12.0f, true, false, false, false},  {7.0f, true, false, false, false},
        {16.99f, true, false, false, false}, {17.0f, false, false, false, true},
        {18.5f, false, false, false, true},  {18.74f, false, false, false, true},
        {18.75f, false, true, false, false}, {0.0f, false, true, false, false},
        {5.24f, false, true, false, false},  {5.25f, false, false, true, false},
        {6.9f, false, false, true, false},
    };
    for (const Case& c : cases) {
        sky->SetHour(c.hour);
        EXPECT_EQ(sky->IsDay(), c.day) << c.hour;
        EXPECT_EQ(sky->IsNight(), c.night) << c.hour;
        EXPECT_EQ(sky->IsDawn(), c.dawn) << c.hour;
        EXPECT_EQ(sky->IsDusk(), c.dusk) << c.hour;
    }
}

// How bright the sky and the scene's ambient light look together.
float Brightness(const SkyState& s) {
    // Weights the channels by how bright they look, green most. They add up to 1, so white gives
    // 1.
    auto luma = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    return (luma(s.skyTop) + luma(s.skyHorizon) + luma(s.ambient)) / 3.0f;
}

// Evening, quarter by quarter: the light fades without a jump from late afternoon until well after
// sunset, and the night's lamps come on in the afterglow (dark, not yet black); dawn mirrors it.
TEST_F(SkyControllerTest, EveningDarkensStepByStepAndTheLampsComeOnInTheAfterglow) {
    struct Case {
        float from, to, step;
    };
    // The second run goes backwards from 7 to 3, so the morning also appears as fading light and
    // the same checks serve both.
    const Case cases[] = {{16.0f, 21.0f, 0.25f}, {7.0f, 3.0f, -0.25f}};
    const float noon = Brightness(EvaluateSky(12.0f)), midnight = Brightness(EvaluateSky(0.0f));
    // The limits below are fractions of this span, so they do not depend on the absolute
    // brightness of the palette.
    const float range = noon - midnight;
    for (const Case& c : cases) {
        float lampsOnAt = -1.0f, lastSeenDark = 0.0f;
        float previous = Brightness(EvaluateSky(c.from));
        int dimmingQuarters = 0;
        // The end test depends on the direction of the step. Quarters are exact in a float, so the
        // loop lands on its last hour: 20 steps in the evening, 16 in the morning.
        for (float h = c.from + c.step; c.step > 0 ? h <= c.to : h >= c.to; h += c.step) {
            const float b = Brightness(EvaluateSky(h));
            EXPECT_LE(b, previous + 1e-4f) << h << ": the light only fades";
            EXPECT_LT(previous - b, 0.2f * range) << h << ": no sudden drop";
            // Adds 1 for a quarter that loses more than one percent of the span; eight of them
            // make two hours.
            dimmingQuarters += previous - b > 0.01f * range;
            previous = b;
            sky->SetHour(h);
            // Catches the first night hour met: 18.75 in the evening, and 5.0 going backwards, as
            // 5.25 still counts as dawn.
            if (sky->IsNight() && lampsOnAt < 0.0f) {
                lampsOnAt = h;
                // The share of daylight left at that moment: 0 is as dark as midnight, 1 as bright
                // as noon.
                lastSeenDark = (b - midnight) / range;
            }
        }
        EXPECT_GE(dimmingQuarters, 8) << c.from << ": the fall from day to night takes two hours or more";
        ASSERT_GE(lampsOnAt, 0.0f) << c.from;
        EXPECT_GT(lastSeenDark, 0.03f) << lampsOnAt << ": the lamps come on before the sky is black";
        EXPECT_LT(lastSeenDark, 0.35f) << lampsOnAt << ": and not in daylight";
    }
}

TEST_F(SkyControllerTest, TheHourAdvancesInGameTimeAndWraps) {
    sky->SetHour(23.5f);
    sky->hoursPerSecond = 1.0f;
    // One second at one hour per second takes 23.5 to 24.5, which wraps to 0.5.
    t.Seconds(1.0f);
    EXPECT_NEAR(sky->hour, 0.5f, 0.02f);
    Time::SetTimeScale(0.0f);
    t.Seconds(1.0f);
    // The scale is set by a static call and not on the fixture, so it is put back here.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(sky->hour, 0.5f, 0.02f) << "a paused game keeps the hour";
}

TEST_F(SkyControllerTest, DrivesTheSunAndTheScenesLight) {
    sky->SetHour(12.0f);
    t.Frames(1);
    const Vec3 expected = glm::normalize(sky->state().sunDirection);
    // Both vectors have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(sun->transform().forward(), expected), 1.0f, 1e-4f)
        << "the light shines the sun's way";
    // Noon values are copied out first, because the later frame overwrites the same settings and
    // light.
    const float noonAmbient = RenderSettings::Active().ambientLight.g;
    const float noonIntensity = sun->intensity;
    EXPECT_EQ(RenderSettings::Active().sun.Get(), sun);
    sky->SetHour(23.0f);
    t.Frames(1);
    EXPECT_LT(RenderSettings::Active().ambientLight.g, noonAmbient * 0.5f);
    EXPECT_LT(sun->intensity, noonIntensity * 0.3f);
    EXPECT_GT(RenderSettings::Active().starsIntensity, 0.5f);
}

TEST_F(SkyControllerTest, TheCurrentSkyIsTheEnabledOne) {
    EXPECT_EQ(SkyController::current(), sky);
    // With its one controller disabled, the scene has no current sky, so callers must be ready for
    // null.
    sky->SetEnabled(false);
    EXPECT_EQ(SkyController::current(), nullptr);
}

}  // namespace
}  // namespace dg
