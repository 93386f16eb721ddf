#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg::test {

// The proving ground with one fixed step per frame, so a frame is a physics step.
class DrivingFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        VehicleController::automaticGear = true;
        proving::BuildGround();
        te.Frames(1, kStep);
    }
    void Steps(int n) { te.Frames(n, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / kStep))); }
    Vec3 Pos(const proving::TestCar& car) const { return car.root->transform().position(); }

    TestEngine te;
};

}  // namespace dg::test
