/*
 * Runs a test car through physics steps of 0.02 s and checks how jumps are counted, how drift mode
 * swaps the tyre friction, and what the garage switches off. The fixture builds the ground first;
 * a case then spawns its car, steps the engine until the car has settled, and changes one
 * condition. Take-offs and landings are read from a watcher component on the car's root. The last
 * case needs no engine, as it calls a static formula directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarCollision.h"
#include "game/car/FrontLens.h"
#include "game/core/TheManager.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

class OnProvingGround : public ::testing::Test {
  protected:
    void SetUp() override {
        proving::BuildGround();
        te.Frames(1, 0.02f);
    }
    // Besides returning the car, this makes its controller the current one and points the
    // fixture's watcher at it, so the counts read later belong to the car made last.
    proving::TestCar Car(Vec3 at) {
        proving::TestCar car = proving::SpawnTestCar(at, 0.0f);
        TheManager::drivo_controller = car.controller;
        watcher = car.root->AddComponent<CarCollision>();
        return car;
    }
    TestEngine te;
    CarCollision* watcher = nullptr;
};

TEST_F(OnProvingGround, AJumpOffTheRampTakesOffAndThenLands) {
    proving::TestCar car = Car(proving::kRampStart - Vec3(0, 0, 40));
    // Fifty steps are one second, time for the car to drop onto its springs.
    te.Frames(50, 0.02f);
    ASSERT_TRUE(watcher->grounded);
    ASSERT_EQ(watcher->landings, 1);  // standing on four wheels counts as landed
    car.body->SetVelocity(Vec3(0, 0, 22));
    // The spin is speed divided by radius, so the wheels roll at the body's speed of 22 instead of
    // skidding from the first step.
    for (auto& w : car.wheels)
        w->SetAngularVelocity(22.0f / proving::kWheelRadius);
    int takeOffStep = -1, landingStep = -1;
    bool allLifted = false;
    // Stops at the landing, or after 250 steps (5 s) if there is none; an index of -1 means the
    // event has not been seen.
    for (int i = 0; i < 250 && landingStep < 0; ++i) {
        car.controller->gasInput = 0.6f;
        te.Frames(1, 0.02f);
        int grounded = 0;
        for (auto& w : car.wheels)
            grounded += w->isGrounded() ? 1 : 0;
        allLifted = allLifted || grounded == 0;
        if (takeOffStep < 0 && watcher->takeOffs == 1) takeOffStep = i;
        // The second landing is awaited, because standing on the ground at the start was already
        // the first.
        if (takeOffStep >= 0 && watcher->landings == 2) landingStep = i;
    }
    EXPECT_TRUE(allLifted);
    ASSERT_GE(takeOffStep, 0);
    EXPECT_GT(landingStep, takeOffStep);
    EXPECT_GT(watcher->jumpedPoint.y, 1.5f);  // it left from the ramp's top
    EXPECT_TRUE(watcher->grounded);
}

TEST_F(OnProvingGround, OneWheelOnTheGroundIsNoTakeOff) {
    proving::TestCar car = Car(Vec3(30, 0, 30));
    te.Frames(50, 0.02f);
    ASSERT_TRUE(watcher->grounded);
    // Held in place, three wheels stop seeing the ground; the rear right one keeps touching it.
    car.body->SetConstraints(kFreezeAll);
    // An empty layer mask makes a wheel find no ground, although the frozen car has not moved.
    for (int k = 0; k < 3; ++k)
        car.wheels[static_cast<size_t>(k)]->groundLayers = 0;
    // Two seconds pass, so a take-off that is merely reported late would be caught as well.
    te.Frames(100, 0.02f);
    EXPECT_TRUE(car.wheels[3]->isGrounded());
    EXPECT_FALSE(car.wheels[0]->isGrounded());
    EXPECT_EQ(watcher->takeOffs, 0);
    EXPECT_TRUE(watcher->grounded);
}

// A take-off needs no wheel on the ground and a landing needs all four; anything in between keeps
// the last state. Here two wheels touch for 20 steps without ending the jump.
TEST_F(OnProvingGround, LandingNeedsAllFourWheels) {
    proving::TestCar car = Car(Vec3(30, 0, -30));
    te.Frames(50, 0.02f);
    car.body->SetConstraints(kFreezeAll);
    for (auto& w : car.wheels)
        w->groundLayers = 0;
    te.Frames(2, 0.02f);
    ASSERT_EQ(watcher->takeOffs, 1);
    ASSERT_FALSE(watcher->grounded);
    car.wheels[0]->groundLayers = car.wheels[1]->groundLayers = 0xffffffffu;  // on two wheels
    te.Frames(20, 0.02f);
    EXPECT_FALSE(watcher->grounded);
    for (auto& w : car.wheels)
        w->groundLayers = 0xffffffffu;
    te.Frames(2, 0.02f);
    EXPECT_TRUE(watcher->grounded);
    // The first of the two is the car settling after it was spawned.
    EXPECT_EQ(watcher->landings, 2);
}

TEST_F(OnProvingGround, DriftFrictionAndEachWheelsOwnFrictionBack) {
    proving::TestCar car = Car(Vec3(-20, 0, 60));
    // Each wheel starts with its own friction.
    for (size_t k = 0; k < 4; ++k) {
        // The stiffness runs 1.0, 1.1, 1.2, 1.3, so friction given back to the wrong wheel would
        // show.
        car.wheels[k]->sidewaysFriction.stiffness = 1.0f + 0.1f * static_cast<float>(k);
        car.wheels[k]->forwardFriction.extremumSlip = 0.3f + 0.01f * static_cast<float>(k);
    }
    car.wheels[2]->forceAppPointDistance = 0.0f;
    te.Frames(2, 0.02f);
    TheManager::driftMode = true;
    car.controller->ApplyWheelSettings();
    for (size_t k = 0; k < 4; ++k) {
        // Drift mode replaces the first four values of the curve but keeps the wheel's own
        // stiffness: wheel 2 becomes 0.4, 1.0, 0.5, 0.75, 1.2.
        EXPECT_EQ(car.wheels[k]->sidewaysFriction,
                  (WheelFrictionCurve{0.4f, 1.0f, 0.5f, 0.75f, 1.0f + 0.1f * k}));
        EXPECT_EQ(car.wheels[k]->forwardFriction.extremumSlip, 0.25f);
    }
    EXPECT_FLOAT_EQ(car.wheels[2]->forceAppPointDistance, 0.1f);
    TheManager::driftMode = false;
    // The same call restores the wheels once the flag is off, so the values from before the drift
    // must have been kept, per wheel.
    car.controller->ApplyWheelSettings();
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(car.wheels[k]->sidewaysFriction.stiffness, 1.0f + 0.1f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(car.wheels[k]->sidewaysFriction.extremumSlip, 0.2f);
        EXPECT_FLOAT_EQ(car.wheels[k]->forwardFriction.extremumSlip, 0.3f + 0.01f * static_cast<float>(k));
    }
    EXPECT_FLOAT_EQ(car.wheels[2]->forceAppPointDistance, 0.0f);
}

TEST_F(OnProvingGround, InTheGarageNoDownforceAndNoGroundEffects) {
    proving::TestCar car = Car(proving::kOffroadCenter);
    te.Frames(30, 0.02f);
    EXPECT_GT(car.controller->offroadStrength, 0.0f);
    EXPECT_GT(car.body->drag, TheManager::defaultRigidDrag);
    // Measured while the downforce still presses on the springs.
    const float restCompression = car.wheels[0]->compression();
    TheManager::menu = true;
    te.Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(car.controller->offroadStrength, 0.0f);
    // Without the downforce the springs carry only the car's weight.
    EXPECT_LT(car.wheels[0]->compression(), restCompression - 0.01f);
    // Rules out that the spring is longer merely because the wheel has left the ground.
    EXPECT_TRUE(car.wheels[0]->isGrounded());
}

TEST(FrontLensBrightness, FadesWithTheSquareOfTheDistance) {
    // At distance 4 the loss is 16/70, which leaves about 0.771. At 9 it would be 81/70, more than
    // the whole, and the result stops at 0 instead of going negative.
    EXPECT_NEAR(FrontLens::BrightnessAt(1.0f, 4.0f, 1.0f), 1.0f - 16.0f / 70.0f, 1e-6f);
    EXPECT_FLOAT_EQ(FrontLens::BrightnessAt(1.0f, 9.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(FrontLens::BrightnessAt(1.0f, 0.0f, 0.5f), 0.5f);
}

}  // namespace
}  // namespace dg::test
