#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/FirstRun.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

constexpr float kStep = 0.02f;
// Open flat ground of the proving ground, clear of slopes, patches and the wall.
const Vec3 kOpenGround{-200.0f, 0.6f, -220.0f};

// Each catalogue car built for play on the proving ground, one at a time.
class DrivingFeelTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        VehicleController::automaticGear = true;
        proving::BuildGround();
        start = GameObject::Create("Start");
        start->transform().SetPosition(kOpenGround);
        const auto entry = CarCatalogue::ReadEntry(GetParam());
        ASSERT_TRUE(entry);
        first_run::WriteStockChoices(entry->carID, *entry);
        Prefs::SetString(keys::kCurrentCarID, entry->carID);
        Prefs::SetInt(keys::CarOwned(entry->carID), 1);
        ASSERT_TRUE(CarAssembly::CreateCarForGamePlay(&start->transform()));
        car = TheManager::drivo_controller.Get();
        ASSERT_TRUE(car);
        body = car->gameObject().GetComponent<RigidBody>();
        car->SetEnabled(true);
        Steps(30);
    }
    void Steps(int n) { t.Frames(n, kStep); }
    float Speed() const { return glm::length(body->velocity()); }
    // Rolling straight at this speed from the open ground, wheels turning with it.
    void Launch(float kmh) {
        body->transform().SetPositionAndRotation(kOpenGround, Quat(1, 0, 0, 0));
        body->SetAngularVelocity(Vec3(0.0f));
        body->SetVelocity(Vec3(0.0f));
        Steps(60);
        const float v = kmh / 3.6f;
        body->SetVelocity(car->transform().forward() * v);
        for (int k = 0; k < 4; ++k)
            car->wheel(k)->SetAngularVelocity(v / car->wheel(k)->radius);
        Steps(2);
    }
    void SetDriftMode(bool on) {
        TheManager::driftMode = on;
        car->ApplyWheelSettings();
    }

    test::TestEngine t;
    GameObject* start = nullptr;
    VehicleController* car = nullptr;
    RigidBody* body = nullptr;
};

std::vector<std::string> CatalogueIds() {
    test::TestEngine t;
    std::vector<std::string> ids;
    for (const auto& c : CarCatalogue::Entries())
        ids.push_back(c->carID);
    return ids;
}

// A player's hands in a slide: counter-steer as the angle grows past 30°, ease off as it closes.
float CounterSteer(float slipDegrees, float rateDegrees) {
    const float side = slipDegrees > 0.0f ? 1.0f : -1.0f;
    return std::clamp(side * (0.3f + (std::fabs(slipDegrees) - 30.0f) * 0.05f + rateDegrees * 0.005f), -1.0f,
                      1.0f);
}

TEST_P(DrivingFeelTest, InDriftModeAHandbrakeKickThenGasAndCounterSteerHoldsTheSlide) {
    SetDriftMode(true);
    Launch(60.0f);
    car->steerInput = 1.0f;
    car->gasInput = 1.0f;
    car->handbrakeInput = 1.0f;
    Steps(25);
    car->handbrakeInput = 0.0f;
    int held = 0, longest = 0;
    float last = std::fabs(car->slipAngle);
    for (int i = 0; i < 250; ++i) {
        const float slip = car->slipAngle;
        car->steerInput = CounterSteer(slip, (std::fabs(slip) - last) / kStep);
        last = std::fabs(slip);
        Steps(1);
        const float a = std::fabs(car->slipAngle);
        held = (a >= 15.0f && a <= 45.0f && Speed() * 3.6f > 35.0f) ? held + 1 : 0;
        longest = std::max(longest, held);
    }
    EXPECT_GE(static_cast<float>(longest) * kStep, 3.0f)
        << "seconds of slide between 15° and 45° above 35 km/h";
}

TEST_P(DrivingFeelTest, FullLockOffTheThrottleCornersWithoutBraking) {
    SetDriftMode(false);
    Launch(42.0f);
    const float v0 = Speed();
    car->steerInput = 1.0f;
    Steps(25);
    const float decel = (v0 - Speed()) / (25 * kStep);
    EXPECT_LT(decel, 3.0f) << "m/s² lost";
    EXPECT_GT(decel, 0.0f);
}

TEST_P(DrivingFeelTest, ACoastingCarRollsOn) {
    SetDriftMode(false);
    Launch(80.0f);
    const float v0 = Speed();
    Steps(50);
    const float decel = (v0 - Speed()) / (50 * kStep);
    EXPECT_GE(decel, 0.3f) << "m/s²";
    EXPECT_LE(decel, 1.5f) << "m/s²";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DrivingFeelTest, ::testing::ValuesIn(CatalogueIds()),
                         [](const auto& p) { return "Car" + p.param; });

}  // namespace
}  // namespace dg
