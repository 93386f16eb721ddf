#include <gtest/gtest.h>

#include <string>

#include "GlFixture.h"
#include "engine/traffic/TrafficSystem.h"
#include "game/core/TheManager.h"

namespace dg::test {
namespace {

bool LampLit(const Color& c) {
    return c.r > 0.85f && c.g > 0.75f;
}
bool TailLampLit(const Color& c) {
    return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f;
}

// The busy junction of the grid city, at noon and at night: traffic fills it by day, and at night its
// head lamps and tail lamps are what the player sees of the cars.
TEST_F(GlTest, ABusyJunctionAtNoonAndAtNight) {
    struct Moment {
        float hour;
        const char* name;
    };
    float dayLuma = 0.0f;
    for (const Moment m : {Moment{12.0f, "traffic-junction-noon"}, Moment{22.0f, "traffic-junction-night"}}) {
        TheManager::theGameHour = m.hour;
        engine.Load("TrafficGrid");
        engine.Seconds(25.0f);
        Frames(2);
        const Picture p = Grab();
        Keep(p, m.name);
        const TrafficSystem* traffic = TrafficSystem::current();
        ASSERT_NE(traffic, nullptr);
        EXPECT_GE(traffic->activeCars(), 20) << m.name;
        const float luma = p.BandLuma(0.3f, 1.0f);
        if (m.hour == 12.0f) {
            dayLuma = luma;
            EXPECT_LT(Share(p, 0.0f, 0.0f, 1.0f, 0.7f, TailLampLit), 0.05f) << "no lamp glare by day";
        } else {
            EXPECT_LT(luma, dayLuma * 0.5f) << "night is dark";
            EXPECT_GT(Share(p, 0.0f, 0.0f, 1.0f, 0.7f, LampLit), 0.00002f) << "head lamps at night";
            EXPECT_GT(Share(p, 0.0f, 0.0f, 1.0f, 0.7f, TailLampLit), 0.0001f) << "tail lamps at night";
        }
    }
    TheManager::theGameHour = 0.0f;
}

}  // namespace
}  // namespace dg::test
