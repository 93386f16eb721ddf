#pragma once

#include <gtest/gtest.h>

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

}  // namespace dg
