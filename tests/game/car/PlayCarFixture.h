#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/FirstRun.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg {

constexpr float kStep = 0.02f;
// Open flat ground of the proving ground, clear of slopes, patches and the wall.
const Vec3 kOpenGround{-200.0f, 0.6f, -220.0f};

// A catalogue car built for play on the proving ground.
class DrivingFeelTestBase {
  public:
    void Build(const std::string& carID) {
        VehicleController::automaticGear = true;
        proving::BuildGround();
        start = GameObject::Create("Start");
        start->transform().SetPosition(kOpenGround);
        const auto entry = CarCatalogue::ReadEntry(carID);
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
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            t.Frames(1, kStep);
            if (eachStep) eachStep();
        }
    }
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
    // Rolling at this speed towards the proving ground's wall (its face looks +z at z = -119.5, 40 m wide
    // about x = 0) and along it (+x), at `angleToWall` degrees to its face, meeting it 8 m ahead.
    void DriveAtWall(float angleToWall, float kmh) {
        const float angle = angleToWall * kDeg2Rad;
        const Vec3 dir(std::cos(angle), 0.0f, -std::sin(angle));
        const Vec3 meet(-6.0f, 0.0f, -119.5f);
        const Vec3 from = meet - dir * 8.0f + Vec3(0.0f, kOpenGround.y, 0.0f) + Vec3(0, 0, 1.2f);
        body->transform().SetPositionAndRotation(from,
                                                 glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0, 1, 0)));
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
        Steps(60);
        const float v = kmh / 3.6f;
        body->SetVelocity(car->transform().forward() * v);
        for (int k = 0; k < 4; ++k)
            car->wheel(k)->SetAngularVelocity(v / car->wheel(k)->radius);
    }
    void SetDriftMode(bool on) {
        TheManager::driftMode = on;
        car->ApplyWheelSettings();
    }

    test::TestEngine t;
    // Called after every step (a test that listens mixes the step's sound here).
    std::function<void()> eachStep;
    GameObject* start = nullptr;
    VehicleController* car = nullptr;
    RigidBody* body = nullptr;
};

// A player's hands in a slide: counter-steer as the angle grows past 30°, ease off as it closes.
inline float CounterSteer(float slipDegrees, float rateDegrees) {
    const float side = slipDegrees > 0.0f ? 1.0f : -1.0f;
    return std::clamp(side * (0.3f + (std::fabs(slipDegrees) - 30.0f) * 0.05f + rateDegrees * 0.005f), -1.0f,
                      1.0f);
}

// From 60 km/h: half a second of handbrake with gas and full lock, then gas and counter-steer. The
// longest spell (seconds) the body slides between 15° and 45° above 35 km/h.
inline float HeldSlideSeconds(DrivingFeelTestBase& f, bool feathersTheGas = false) {
    f.Launch(60.0f);
    VehicleController* car = f.car;
    car->steerInput = 1.0f;
    car->gasInput = 1.0f;
    car->handbrakeInput = 1.0f;
    f.Steps(25);
    car->handbrakeInput = 0.0f;
    int held = 0, longest = 0;
    float last = std::fabs(car->slipAngle);
    for (int i = 0; i < 250; ++i) {
        const float slip = car->slipAngle;
        const float rate = (std::fabs(slip) - last) / kStep;
        car->steerInput = CounterSteer(slip, rate);
        // Feathering: a lift as the angle grows past 34° or opens fast, full gas otherwise.
        if (feathersTheGas)
            car->gasInput = std::clamp(
                1.0f - (std::fabs(slip) - 34.0f) * 0.06f - std::max(rate, 0.0f) * 0.004f, 0.4f, 1.0f);
        last = std::fabs(slip);
        f.Steps(1);
        const float a = std::fabs(car->slipAngle);
        held = (a >= 15.0f && a <= 45.0f && f.Speed() * 3.6f > 35.0f) ? held + 1 : 0;
        longest = std::max(longest, held);
    }
    return static_cast<float>(longest) * kStep;
}

}  // namespace dg
