/*
 * Drives catalogue cars through fixed physics steps and checks how they slide, coast, sprint, hit
 * a wall and work their camera, flames, tyre marks and smoke. SetUp builds a car through the
 * shared base; a test then sets inputs on `car`, moves time on with Steps and reads speed, slip or
 * effect state back. Launch and DriveAtWall place the car but leave its inputs alone, so an input
 * set before them also acts during their settling steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayCarFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkidTrail.h"
#include "engine/vehicle/TyreEffects.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CrashSparks.h"
#include "game/car/FirstRun.h"
#include "game/car/NosFlames.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Each catalogue car in turn.
class DrivingFeelTest : public DrivingFeelTestBase, public ::testing::TestWithParam<std::string> {
  protected:
    // A fatal failure inside Build makes GoogleTest skip the test body, so the bodies use `car`
    // and `body` without checking them.
    void SetUp() override { Build(GetParam()); }
};

// The first car of the game, the hatchback.
class HatchbackTest : public DrivingFeelTestBase, public ::testing::Test {
  protected:
    void SetUp() override { Build("010"); }
};

std::vector<std::string> CatalogueIds() {
    // GoogleTest calls this while registering the tests, before a fixture exists, so the catalogue
    // gets an engine of its own that lasts for this call. The ids are copied out as strings and
    // outlive it.
    test::TestEngine t;
    std::vector<std::string> ids;
    for (const auto& c : CarCatalogue::Entries())
        ids.push_back(c->carID);
    return ids;
}

TEST_P(DrivingFeelTest, InDriftModeAHandbrakeKickThenGasAndCounterSteerHoldsTheSlide) {
    SetDriftMode(true);
    // The helper watches 250 steps of 0.02 s and returns the longest unbroken spell, so 3 s means
    // 150 steps in a row within the limits. One step outside them starts the count again.
    EXPECT_GE(HeldSlideSeconds(*this), 3.0f) << "seconds of slide between 15° and 45° above 35 km/h";
}

TEST_P(DrivingFeelTest, FullLockOffTheThrottleCornersWithoutBraking) {
    SetDriftMode(false);
    Launch(42.0f);
    const float v0 = Speed();
    car->steerInput = 1.0f;
    Steps(25);
    // 25 steps last half a second, so the limit allows a loss of under 1.5 m/s out of about 11.7
    // m/s. Speed is the length of the whole velocity, so a mere change of direction is no loss.
    const float decel = (v0 - Speed()) / (25 * kStep);
    EXPECT_LT(decel, 3.0f) << "m/s² lost";
    EXPECT_GT(decel, 0.0f);
}

TEST_P(DrivingFeelTest, ACoastingCarRollsOn) {
    SetDriftMode(false);
    Launch(80.0f);
    const float v0 = Speed();
    Steps(50);
    // 50 steps make one second, so the loss in m/s is itself the deceleration: from 22.2 m/s the
    // car may lose between 0.3 and 1.5.
    const float decel = (v0 - Speed()) / (50 * kStep);
    EXPECT_GE(decel, 0.3f) << "m/s²";
    EXPECT_LE(decel, 1.5f) << "m/s²";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DrivingFeelTest, ::testing::ValuesIn(CatalogueIds()),
                         [](const auto& p) { return "Car" + p.param; });

}  // namespace
}  // namespace dg

namespace dg {
namespace {

// Seconds from a standstill to 100 km/h with the gas held, with or without NOS.
float ZeroToHundred(DrivingFeelTestBase& f, bool nos) {
    // Launch zeroes the velocity and wheel spin again after its settling steps, so a second run
    // starts almost from rest though the gas of the first is still held.
    f.Launch(0.0f);
    // Filled after Launch, so what the settling steps burn does not shorten the timed run.
    f.car->NoS = 100.0f;
    f.car->gasInput = 1.0f;
    f.car->boostInput = nos ? 2.0f : 1.0f;
    for (int i = 1; i <= 1500; ++i) {
        f.Steps(1);
        if (f.Speed() * 3.6f >= 100.0f) return static_cast<float>(i) * kStep;
    }
    // 1500 steps make 30 s. A car that never reaches 100 km/h returns this ceiling, which fails
    // both the 25 s limit and the ratio of the sprint test.
    return 30.0f;
}

// Every car of the game drives all four wheels. The hatchback's body, wheels and engine driving only
// its rear wheels stand for a rear-driven car: in grip mode, with the stability and traction aids
// switched off as a drifter would, a hand that feathers the gas holds its slide.
TEST_F(HatchbackTest, InGripModeDrivenByItsRearWheelsItHoldsASlideWithSkill) {
    SetDriftMode(false);
    car->wheelDrive = WheelDrive::RWD;
    car->ESP = false;
    car->TCS = false;
    // The second argument lets the helper lift the gas: at a steady 40° of slip it gives 1 - 6 ·
    // 0.06 = 0.64, and it never goes below 0.4.
    EXPECT_GE(HeldSlideSeconds(*this, true), 3.0f) << "seconds of slide between 15° and 45° above 35 km/h";
}

TEST_F(HatchbackTest, NosCutsTheSprintToAHundredByAQuarter) {
    const float plain = ZeroToHundred(*this, false);
    const float boosted = ZeroToHundred(*this, true);
    std::printf("0-100 km/h: %.2f s without NOS, %.2f s with\n", plain, boosted);
    EXPECT_LT(plain, 25.0f);
    EXPECT_LE(boosted, plain * 0.75f);
}

}  // namespace
}  // namespace dg

namespace dg {
namespace {

struct WallHit {
    const char* name;
    float angleToWall;  // degrees between the motion and the wall's face
};

class WallHitTest : public DrivingFeelTestBase, public ::testing::TestWithParam<WallHit> {
  protected:
    void SetUp() override { Build("010"); }
};

TEST_P(WallHitTest, AHitAtNinetyKeepsTheCarMovingOrBouncesItBack) {
    const float angle = GetParam().angleToWall * kDeg2Rad;
    const float v = 90.0f / 3.6f;
    DriveAtWall(GetParam().angleToWall, 90.0f);
    // Read after the settling steps of DriveAtWall, so only hits of the run itself count. The 40
    // steps last 0.8 s, about 20 m at 25 m/s, and the wall is some 10 m away.
    const int crashes = car->crashCount;
    Steps(40);
    ASSERT_GT(car->crashCount, crashes) << "the car met the wall";
    const CrashSparks* sparks = car->GetComponent<CrashSparks>();
    ASSERT_TRUE(sparks);
    EXPECT_GE(sparks->bursts, 1);
    ASSERT_TRUE(sparks->sparks());
    EXPECT_NEAR(sparks->sparks()->transform().position().z, -119.5f, 1.5f) << "sparks fly where the car hit";
    const Vec3 after = body->velocity();
    EXPECT_GT(body->transform().position().z, -119.5f) << "never through the wall";
    if (GetParam().angleToWall < 60.0f) {
        // At 30° the speed along the wall is 25 · cos 30° = 21.7 m/s, of which about 15.2 must
        // remain. The wall faces +z, so a z speed above -1 means the car hardly presses into it
        // any more.
        EXPECT_GT(after.x, 0.7f * v * std::cos(angle)) << "slides on along the wall";
        EXPECT_GT(after.z, -1.0f);
    } else {
        EXPECT_GT(after.z, 1.0f) << "bounced back";
        // With 25 m/s at the start, the rebound must lie between 1 and 6.25 m/s.
        EXPECT_LT(after.z, 0.25f * v) << "but only a little";
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, WallHitTest,
                         ::testing::Values(WallHit{"Glancing", 30.0f}, WallHit{"HeadOn", 90.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace dg

namespace dg {
namespace {

TEST_F(HatchbackTest, TheViewWidensWhileBoostingAndJoltsAtAHit) {
    VehicleCamera* camera = TheManager::drivo_camera.Get();
    ASSERT_TRUE(camera);
    Launch(60.0f);
    car->gasInput = 1.0f;
    Steps(50);
    // Taken with the gas already held, so NOS is the one input that changes between the two
    // readings.
    const float plain = camera->fieldOfView;
    car->NoS = 100.0f;
    car->boostInput = 2.0f;
    Steps(25);
    EXPECT_GT(camera->fieldOfView, plain + 8.0f) << "degrees wider with NOS";
    const NosFlames* flames = car->GetComponent<NosFlames>();
    ASSERT_TRUE(flames);
    EXPECT_TRUE(flames->burning());
    std::vector<ParticleSystem*> systems;
    car->gameObject().GetComponentsInChildren(systems, true);
    int flameParticles = 0;
    for (const ParticleSystem* p : systems)
        if (p->gameObject().name() == "NosFlame") flameParticles += p->particleCount();
    EXPECT_GT(flameParticles, 0) << "flames at the exhaust";
    car->boostInput = 1.0f;
    Steps(150);
    EXPECT_LT(camera->fieldOfView, plain + 9.0f) << "and back after it";

    EXPECT_FLOAT_EQ(camera->impactAmount(), 0.0f);
    // Raising the count and setting the speed by hand stands for a crash without a wall. Both are
    // set before the step, so the camera meets them together.
    car->crashCount += 1;
    car->lastCrashSpeed = 20.0f;
    Steps(1);
    const float jolt = camera->impactAmount();
    EXPECT_GT(jolt, 0.1f);
    Steps(50);
    EXPECT_LT(camera->impactAmount(), jolt * 0.1f) << "the jolt dies away";
}

}  // namespace
}  // namespace dg

namespace dg {
namespace {

TEST_F(HatchbackTest, ASlideLeavesMarksAndSmokeAndRollingLeavesNone) {
    const TyreEffects* tyres = car->GetComponent<TyreEffects>();
    ASSERT_TRUE(tyres);
    ASSERT_TRUE(tyres->trail());
    Launch(60.0f);
    Steps(50);
    EXPECT_EQ(tyres->trail()->markCount(), 0) << "straight rolling marks nothing";
    SetDriftMode(true);
    car->steerInput = 1.0f;
    car->gasInput = 1.0f;
    car->handbrakeInput = 1.0f;
    Steps(25);
    car->handbrakeInput = 0.0f;
    Steps(25);
    EXPECT_GT(tyres->trail()->markCount(), 10);
    // Either of the two wheels may be the one sliding at this moment, so one is enough, and the
    // smoke is summed over both.
    EXPECT_TRUE(tyres->sliding(2) || tyres->sliding(3));
    ASSERT_TRUE(tyres->smoke(2));
    EXPECT_GT(tyres->smoke(2)->particleCount() + tyres->smoke(3)->particleCount(), 0);
}

}  // namespace
}  // namespace dg
