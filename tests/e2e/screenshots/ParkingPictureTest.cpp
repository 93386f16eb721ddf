#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/parking/ParkingManager.h"

namespace dg::test {
namespace {

bool Gold(const Color& c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f;
}

// Level 5 from its camera: the white bay ahead of the car between parked cars; then a park with one hit
// and the result panel with two gold stars.
TEST_F(GlTest, AParkingLevelFromItsCameraAndItsResultWithStars) {
    Prefs::SetInt("LevelID", 6);
    Prefs::SetInt("LevelIDSelected", 4);
    engine.Load("ParkingLevel");
    Frames(40);
    const Picture level = Grab();
    Keep(level, "parking-level");
    // The bay shows as a bright patch in the middle of the view, above the car.
    EXPECT_GT(
        Share(level, 0.48f, 0.68f, 0.52f, 0.72f, [](const Color& c) { return c.r > 0.75f && c.g > 0.75f; }),
        0.3f);
    EXPECT_LT(Share(level, 0.37f, 0.55f, 0.63f, 0.66f, Gold), 0.05f) << "no stars before the result";

    GameObject* o = GameObject::Find("ParkingManager");
    ASSERT_NE(o, nullptr);
    auto* m = o->GetComponent<ParkingManager>();
    m->CarHit();
    m->t0 = m->t1 = m->t2 = m->t3 = m->tFront = m->tBack = true;
    Frames(260);
    ASSERT_TRUE(m->FinisheD);
    const Picture result = Grab();
    Keep(result, "parking-result");
    // Two gold stars left of the centre, the third slot dim.
    EXPECT_GT(Share(result, 0.37f, 0.55f, 0.54f, 0.66f, Gold), 0.1f);
    EXPECT_LT(Share(result, 0.56f, 0.55f, 0.62f, 0.66f, Gold), 0.02f);
}

}  // namespace
}  // namespace dg::test
