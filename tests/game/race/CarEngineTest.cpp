/*
 * Checks the race car's driving rules in two layers. The CarEngineRules tests call static
 * functions with plain numbers and need no scene. The RaceCar tests put a CarEngine on a
 * proving-ground car, let it settle, then feed it input and advance frames of 0.02 s before
 * reading wheels, gear and torque. Input has to be given before the frame that should act on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/race/CarEngine.h"
#include "scenarios/ProvingGround.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

TEST(CarEngineRules, SpeedDependentSteering) {
    struct Case {
        float speed;
        bool player;
        float limit;
    };
    // The player's limits fit 30 * 10 / speed, capped at 30: 20 gives 15, 100 gives 3, and 5 would
    // give 60 but stays at 30. Standing still must give full lock, and other cars keep 30 at any
    // speed.
    for (const Case c : {Case{20.0f, true, 15.0f}, Case{20.0f, false, 30.0f}, Case{100.0f, true, 3.0f},
                         Case{100.0f, false, 30.0f}, Case{5.0f, true, 30.0f}, Case{0.0f, true, 30.0f}})
        EXPECT_FLOAT_EQ(CarEngine::SteerLimit(30, c.speed, c.player), c.limit) << c.speed << " " << c.player;
}

TEST(CarEngineRules, RollingResistanceVanishesBelowItsThreshold) {
    // The threshold lies between these two speeds, where 0.01 * 9.81 = 0.0981 falls. Above it the
    // force is a constant 117.72 against the motion, however fast the car goes.
    EXPECT_FLOAT_EQ(CarEngine::RollingResistance(0.098f, 0.01f, 1200.0f), 0.0f);
    EXPECT_FLOAT_EQ(CarEngine::RollingResistance(0.0982f, 0.01f, 1200.0f), -0.01f * 9.81f * 1200.0f);
    EXPECT_FLOAT_EQ(CarEngine::RollingResistance(-3.0f, 0.01f, 1200.0f), 0.01f * 9.81f * 1200.0f);
}

TEST(CarEngineRules, DragGrowsWithTheSquareAndTheSidesDragMore) {
    const Vec3 d = CarEngine::DragLocal(Vec3(1.0f, -2.0f, 10.0f), 0.25f, 2.0f, 3.0f);
    const float k = 0.25f * 0.5f * 2.0f * 1.2041f;
    EXPECT_FLOAT_EQ(d.z, -100.0f * k);
    EXPECT_FLOAT_EQ(d.x, -1.0f * k * 3.0f);
    // Squaring loses the sign, so this case makes sure that drag on a negative speed comes out
    // positive.
    EXPECT_FLOAT_EQ(d.y, 4.0f * k * 3.0f);
}

TEST(CarEngineRules, BrakingAgainstTheMotion) {
    // Throttle against the motion gives the full 1000 plus a share from the revolutions: 0.54 *
    // 3000 / 60 = 27, so 1027. The last case has no throttle, so the 1000 drops out and only 5.4
    // remains.
    EXPECT_FLOAT_EQ(CarEngine::WheelBrakeTorque(-1.0f, 5.0f, 1000.0f, 0.54f, 3000.0f),
                    1000.0f + 0.54f * 3000.0f / 60.0f);
    EXPECT_FLOAT_EQ(CarEngine::WheelBrakeTorque(1.0f, 5.0f, 1000.0f, 0.54f, 3000.0f), 0.0f);
    // At 0.005 the car counts as standing, so reverse throttle does not brake it.
    EXPECT_FLOAT_EQ(CarEngine::WheelBrakeTorque(-1.0f, 0.005f, 1000.0f, 0.54f, 3000.0f), 0.0f);
    // No throttle counts as forward: rolling back with it brakes.
    EXPECT_FLOAT_EQ(CarEngine::WheelBrakeTorque(0.0f, -2.0f, 1000.0f, 0.54f, 600.0f), 0.54f * 600.0f / 60.0f);
}

class RaceCar : public ::testing::Test {
  protected:
    void SetUp() override {
        proving::BuildGround();
        proving::TestCarOptions o;
        o.withController = false;
        car = proving::SpawnTestCar(Vec3(-20, 0, -60), 0.0f, o);
        engine = car.root->AddComponent<CarEngine>();
        // The kit's wheels come in the order front left, front right, rear left, rear right, and
        // are assigned before any frame runs.
        engine->_wheelCollider_Fr = car.wheels[1];
        engine->_wheelCollider_Fl = car.wheels[0];
        engine->_wheelCollider_Rr = car.wheels[3];
        engine->_wheelCollider_Rl = car.wheels[2];
        // The kit's short suspension travel: the wheels sit higher in the body.
        const float drop = proving::kRestHeight - (proving::kWheelRadius + 0.5f * engine->_suspensionRange);
        for (auto& w : car.wheels) {
            Vec3 p = w->transform().localPosition();
            w->transform().SetLocalPosition(Vec3(p.x, -drop, p.z));
        }
        // 1.2 s for the car to settle on its springs before a test starts.
        te.Frames(60, 0.02f);
    }
    void Step(float steer, float accel) {
        engine->GetInput(steer, accel, accel, 0.0f);
        te.Frames(1, 0.02f);
    }
    TestEngine te;
    proving::TestCar car;
    CarEngine* engine = nullptr;
};

TEST_F(RaceCar, StartSetsUpTheWheelsAndTheCurves) {
    EXPECT_FLOAT_EQ(car.wheels[0]->suspensionDistance, 0.025f);
    EXPECT_FLOAT_EQ(car.wheels[0]->suspensionSpring.spring, 9250.0f);
    EXPECT_FLOAT_EQ(car.wheels[3]->suspensionSpring.spring, 2250.0f);
    EXPECT_FLOAT_EQ(car.wheels[2]->mass, 150.0f);
    EXPECT_FLOAT_EQ(car.wheels[2]->wheelDampingRate, 1.25f);
    EXPECT_EQ(engine->_brakeWFC, (WheelFrictionCurve{1.1f, 1.5f, 2.0f, 0.65f, 1.0f}));
    EXPECT_FLOAT_EQ(engine->_cachedForwardsStiffness, 1.0f);
}

TEST_F(RaceCar, AtRestTheGearIsZeroAndNothingBrakes) {
    for (int i = 0; i < 20; ++i)
        Step(0.0f, 0.0f);
    EXPECT_EQ(engine->GetCurrentGear(), 0);
    for (auto& w : car.wheels)
        EXPECT_FLOAT_EQ(w->brakeTorque, 0.0f);
}

TEST_F(RaceCar, FullBackwardStickWhileRollingForwardBrakesEveryWheel) {
    car.body->SetVelocity(Vec3(0, 0, 12));
    // The wheels get the spin that matches 12 m/s, so they roll without slipping when the braking
    // starts.
    for (auto& w : car.wheels)
        w->SetAngularVelocity(12.0f / proving::kWheelRadius);
    Step(0.0f, 0.0f);
    engine->GetInput(0.0f, -1.0f, -1.0f, 0.0f);
    // Read before the frame, because the expected torque uses the revolutions the step started
    // with.
    const float rpm = engine->_rpm;
    te.Frames(1, 0.02f);
    for (auto& w : car.wheels) {
        EXPECT_FLOAT_EQ(w->brakeTorque, 1000.0f + 0.54f * rpm / 60.0f);
        EXPECT_FLOAT_EQ(w->forwardFriction.extremumSlip, 1.1f);
        EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 2.5f);
    }
    EXPECT_FLOAT_EQ(engine->BrakeInput, 1.0f);
}

TEST_F(RaceCar, SpeedReadingsUseTheKitsFactors) {
    car.body->SetVelocity(Vec3(0, 0, 10));
    // The kit's own factors, not the usual 3.6 and 2.237; the steering test below relies on the
    // second one.
    EXPECT_FLOAT_EQ(engine->GetCurrentKPH(), engine->GetCurrentMPS() * 4.6f);
    EXPECT_FLOAT_EQ(engine->GetCurrentMPH(), engine->GetCurrentMPS() * 3.2369363f);
    EXPECT_NEAR(engine->CurrentSpeed(), 10.0f * 3.2369363f, 1e-3f);
}

TEST_F(RaceCar, AfterAnUpShiftTheTorqueHalvesAndRecoversWithinHalfASecond) {
    const float pedal = 0.3f;  // gentle enough that the tyres do not spin up
    int shiftStep = -1;
    // Up to 500 steps, or 10 s, for the gear index to go from 0 to 1.
    for (int i = 0; i < 500 && shiftStep < 0; ++i) {
        Step(0.0f, pedal);
        if (engine->GetCurrentGear() == 1) shiftStep = i;
    }
    ASSERT_GE(shiftStep, 0) << "never shifted up";
    // The share of the driver's torque the motor gave, at the gear and revolutions the step started with.
    auto stepShare = [&] {
        const float rpm = engine->_rpm;
        const int gear = engine->GetCurrentGear();
        Step(0.0f, pedal);
        // The torque curve is read between 1000 and 5500 revolutions, so the expected value needs
        // the same clamp.
        const float full = engine->TorqueAt(std::clamp(std::fabs(rpm), 1000.0f, 5500.0f)) * pedal *
                           engine->_gearRatios[static_cast<size_t>(gear)] * engine->_diffRatio *
                           engine->_transmissionEfficiency;
        return engine->lastMotorTorque() / full;
    };
    EXPECT_NEAR(stepShare(), 0.5f, 0.03f);
    float last = 0.0f;
    // 25 steps of 0.02 s are the half second in which the torque has to recover.
    for (int i = 0; i < 25; ++i)
        last = stepShare();
    EXPECT_NEAR(last, 1.0f, 0.01f);
}

TEST_F(RaceCar, APlayerCarSteersLessAtSpeed) {
    engine->_isPlayer = true;
    // About 6.18 m/s, which the engine reads as 20, the speed at which the rule test expects a
    // limit of 15.
    car.body->SetVelocity(Vec3(0, 0, 20.0f / 3.2369363f));
    engine->GetInput(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(car.wheels[0]->steerAngle, 15.0f, 0.05f);
    engine->_isPlayer = false;
    engine->GetInput(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(car.wheels[1]->steerAngle, 30.0f);
}

}  // namespace
}  // namespace dg::test
