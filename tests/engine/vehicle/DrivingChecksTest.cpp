// Physical checks of the wheels and the vehicle on the proving ground, measured from positions over time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/vehicle/DrivingFixture.h"
#include "engine/vehicle/Measure.h"

namespace dg::test {
namespace {

using proving::SpawnTestCar;
using proving::TestCar;
using proving::TestCarOptions;

// Leaves out the controller, for tests that write motor and brake torque straight to the wheels.
TestCarOptions NoController() {
    TestCarOptions o;
    o.withController = false;
    return o;
}

// The torque is per wheel, so the whole car brakes with four times this value.
void SetBrakes(TestCar& car, float torque) {
    for (auto& w : car.wheels)
        w->brakeTorque = torque;
}

struct SlopeCase {
    // An index into the proving ground's slopes, not an angle; the angle appears only in the name.
    int slope;
    float yaw;
    const char* name;
};

class ParkedOnSlope : public DrivingFixture, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ParkedOnSlope, BrakedCarMovesLessThanAMillimetreInTenSeconds) {
    const SlopeCase c = GetParam();
    TestCar car =
        SpawnTestCar(proving::SlopeCenter(c.slope), c.yaw, NoController(), proving::SlopeNormal(c.slope));
    SetBrakes(car, 3000.0f);
    Seconds(3.0f);  // settle on the springs
    const Vec3 start = Pos(car);
    float worst = 0.0f;
    // 500 steps of 0.02 s are the ten seconds. The distance is taken at every step, so a car that
    // creeps away and comes back still fails.
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        worst = std::max(worst, glm::length(Pos(car) - start));
    }
    EXPECT_LT(worst, 0.001f) << c.name;
    Measure("slope %s worst %.6f m\n", c.name, worst);
    for (auto& w : car.wheels)
        EXPECT_TRUE(w->isGrounded());
}

// The cases are named by index because GoogleTest does not allow the spaces in the descriptive
// names; those appear in the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Slopes, ParkedOnSlope,
    ::testing::Values(SlopeCase{0, 0.0f, "5 deg uphill"}, SlopeCase{1, 0.0f, "10 deg uphill"},
                      SlopeCase{2, 0.0f, "20 deg uphill"}, SlopeCase{0, 90.0f, "5 deg sideways"},
                      SlopeCase{1, 90.0f, "10 deg sideways"}, SlopeCase{2, 90.0f, "20 deg sideways"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(DrivingFixture, StandingOnFlatGroundTheHeightWobblesLessThanAMillimetre) {
    TestCar car = SpawnTestCar(Vec3(0, 0, 30), 0.0f, NoController());
    Seconds(3.0f);
    // Starting values far outside the possible heights, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        lo = std::min(lo, Pos(car).y);
        hi = std::max(hi, Pos(car).y);
    }
    EXPECT_LT(hi - lo, 0.001f);
    Measure("wobble %.6f m comp %.4f\n", hi - lo, car.wheels[0]->compression());
    // Preloaded springs: the car rests at its target compression.
    EXPECT_NEAR(car.wheels[0]->compression(), 0.5f * proving::kSuspensionDistance, 0.01f);
}

// Acceleration from second differences of positions a second apart (exact for constant acceleration).
float AccelerationFrom(float x0, float x1, float x2, float dt) {
    // Positions 0, 1 and 4 m taken 1 s apart give (4 - 2 + 0) / 1 = 2 m/s². A constant starting
    // speed cancels out, so the car need not start from rest.
    return (x2 - 2.0f * x1 + x0) / (dt * dt);
}

TEST_F(DrivingFixture, WheelTorqueAcceleratesAsNewtonSays) {
    TestCarOptions o = NoController();
    // The expected value below has no term for wheel damping, so damping must be zero for the two
    // to agree.
    o.wheelDampingRate = 0.0f;
    TestCar car = SpawnTestCar(Vec3(0, 0, -60), 0.0f, o);
    Seconds(2.0f);
    const float torquePerWheel = 300.0f;
    for (auto& w : car.wheels)
        w->motorTorque = torquePerWheel;
    // Keeps the moment when the torque steps up out of the samples.
    Seconds(0.5f);
    std::vector<float> z;
    for (int i = 0; i < 3; ++i) {
        z.push_back(Pos(car).z);
        Seconds(1.0f);
    }
    const float measured = AccelerationFrom(z[0], z[1], z[2], 1.0f);
    const float r = proving::kWheelRadius;
    // The inertia of a solid disc, half the mass times the radius squared.
    const float wheelInertia = 0.5f * proving::kWheelMass * r * r;
    // Force at the ground over effective mass. Spinning up a wheel costs as much as moving a
    // further I / r², which is half its mass, so the four add two wheel masses to the 1200 kg.
    const float expected = 4.0f * torquePerWheel / r / (1200.0f + 4.0f * wheelInertia / (r * r));
    EXPECT_NEAR(measured, expected, 0.01f * expected);
    Measure("accel %.5f expected %.5f\n", measured, expected);
}

TEST_F(DrivingFixture, BrakeTorqueStopsWithinTheDistanceItPredicts) {
    TestCarOptions o = NoController();
    o.wheelDampingRate = 0.0f;
    TestCar car = SpawnTestCar(Vec3(0, 0, -100), 0.0f, o);
    Seconds(1.0f);
    const float v0 = 20.0f;
    // Body speed and wheel spin are set together so that the wheels roll from the start; spin left
    // at zero would begin the run with a skid.
    car.body->SetVelocity(Vec3(0, 0, v0));
    for (auto& w : car.wheels)
        w->SetAngularVelocity(v0 / proving::kWheelRadius);
    Steps(1);
    const float start = Pos(car).z;
    // Read back after a step rather than taken as v0, because the prediction grows with the square
    // of the speed and must use what the car really has when the brakes go on.
    const float speed = car.body->velocity().z;
    const float brake = 600.0f;
    SetBrakes(car, brake);
    // The car has to be at rest by the end of this, since the distance is compared with a full
    // stop, v² / (2a).
    Seconds(8.0f);
    const float travelled = Pos(car).z - start;
    const float r = proving::kWheelRadius;
    const float inertia = 0.5f * proving::kWheelMass * r * r;
    const float decel = 4.0f * brake / r / (1200.0f + 4.0f * inertia / (r * r));
    const float predicted = speed * speed / (2.0f * decel);
    EXPECT_NEAR(travelled, predicted, 0.02f * predicted);
    Measure("brake %.4f predicted %.4f v0 %.3f\n", travelled, predicted, speed);
    EXPECT_LT(glm::length(car.body->velocity()), 0.01f);
}

TEST_F(DrivingFixture, LockedWheelsDecelerateAtMuG) {
    TestCar car = SpawnTestCar(Vec3(0, 0, -100), 0.0f, NoController());
    Seconds(1.0f);
    const float v0 = 25.0f;
    car.body->SetVelocity(Vec3(0, 0, v0));
    for (auto& w : car.wheels)
        w->SetAngularVelocity(v0 / proving::kWheelRadius);
    Steps(1);
    // Far more torque than the tyres can turn against, so the wheels lock.
    SetBrakes(car, 1e5f);
    // Gives the wheels time to lock before sampling. The last sample is 1.3 s after braking
    // begins; even at a friction of 1 the car would have lost only about 13 of its 25 m/s, so it
    // is still sliding.
    Seconds(0.3f);
    std::vector<float> z;
    for (int i = 0; i < 3; ++i) {
        z.push_back(Pos(car).z);
        Seconds(0.5f);
    }
    // Negated because the car is slowing, which makes the second difference negative.
    const float measured = -AccelerationFrom(z[0], z[1], z[2], 0.5f);
    // A locked wheel slides at slip 1, past the curve's asymptote.
    const float mu = car.wheels[0]->forwardFriction.Evaluate(1.0f);
    // The mass cancels out: friction is mu m g, and dividing by m leaves mu g.
    const float expected = mu * 9.81f;
    EXPECT_NEAR(measured, expected, 0.03f * expected);
    Measure("locked %.4f expected %.4f\n", measured, expected);
    EXPECT_NEAR(car.wheels[0]->groundHit().forwardSlip, 1.0f, 0.01f);
}

}  // namespace
}  // namespace dg::test
