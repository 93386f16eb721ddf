// Steering, sliding, energy and robustness checks of the vehicle on the proving ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/vehicle/DrivingFixture.h"
#include "engine/vehicle/Measure.h"

namespace dg::test {
namespace {

using proving::SpawnTestCar;
using proving::TestCar;
using proving::TestCarOptions;

// Keeps the car near a speed with the pedals.
void Cruise(VehicleController& vc, float wanted) {
    // The controller's speed is in km/h, while the wanted speed is in m/s.
    const float v = vc.speed / 3.6f;
    // The pedal is proportional to the shortfall: 0.5 m/s too slow gives 0.4, and 1.25 m/s or more
    // gives full gas. Above the wanted speed the car only coasts, so it settles near the target
    // rather than exactly on it.
    vc.gasInput = std::clamp((wanted - v) * 0.8f, 0.0f, 1.0f);
    vc.brakeInput = 0.0f;
}

// In ideal steering geometry the turning centre lies on the line of the rear axle, so this is the
// point whose radius the wheel angle predicts.
Vec3 RearAxle(const TestCar& car) {
    return car.root->transform().TransformPoint(Vec3(0.0f, 0.0f, -0.5f * proving::kWheelbase));
}

struct CircleCase {
    // Steering input, where 1 is the most used here; the speed below is in m/s.
    float steer;
    float speed;
};

class SteadyCircle : public DrivingFixture, public ::testing::WithParamInterface<CircleCase> {};

// These checks measure the engine's vehicle model alone: no game links into them to add its rules.
TEST_F(DrivingFixture, RunsOnTheEnginesOwnRules) {
    EXPECT_EQ(VehicleController::rules(), nullptr);
}

TEST_P(SteadyCircle, RadiusMatchesTheGeometricRadius) {
    const CircleCase c = GetParam();
    TestCar car = SpawnTestCar(Vec3(0, 0, 0), 0.0f);
    VehicleController& vc = *car.controller;
    // Zeroed because the expected radius comes from the wheel angle and the car's dimensions
    // alone.
    vc.steerHelper = 0.0f;
    Seconds(1.0f);
    vc.steerInput = c.steer;
    // Twelve seconds to reach a steady circle before the wheel angles are read.
    for (int i = 0; i < 600; ++i) {
        Cruise(vc, c.speed);
        Steps(1);
    }
    // Geometric radius of the rear axle's centre from the inner front wheel's angle (Ackermann).
    const float inner = std::max(std::fabs(car.wheels[0]->steerAngle), std::fabs(car.wheels[1]->steerAngle));
    // The inner wheel has the larger angle, hence the maximum of the two. Wheelbase over tangent
    // is the distance from the turning centre to the inner wheels, and half the track leads on to
    // the middle of the axle. With a 2.5 m wheelbase, a 1.5 m track and 45 degrees it would be 2.5
    // + 0.75 = 3.25 m.
    const float geometric = proving::kWheelbase / std::tan(inner * kDeg2Rad) + 0.5f * proving::kTrack;
    // Sample a full turn and fit the circle's centre as the mean point.
    std::vector<Vec2> pts;
    // Circumference over speed is the time of one turn, and over kStep its number of steps; a
    // fifth more makes sure the turn closes. A 5 m radius at 2 m/s takes 15.7 s, or 785 steps, and
    // so gives 942 samples.
    const int samples = static_cast<int>(2.0f * kPi * geometric / c.speed / kStep * 1.2f);
    for (int i = 0; i < samples; ++i) {
        Cruise(vc, c.speed);
        Steps(1);
        const Vec3 p = RearAxle(car);
        pts.emplace_back(p.x, p.z);
    }
    // Kasa fit: x² + z² + D x + E z + F = 0, by normal equations.
    double sxx = 0, sxz = 0, szz = 0, sx = 0, sz = 0, sxr = 0, szr = 0, sr = 0;
    // The sums hold cubes of coordinates and are subtracted from each other in the determinants,
    // so they are kept in double.
    const double n = static_cast<double>(pts.size());
    for (const Vec2& p : pts) {
        const double x = p.x, z = p.y, r = x * x + z * z;
        sxx += x * x;
        sxz += x * z;
        szz += z * z;
        sx += x;
        sz += z;
        sxr += x * r;
        szr += z * r;
        sr += r;
    }
    // Rows and columns stand for D, E and F in that order.
    const double a[3][3] = {{sxx, sxz, sx}, {sxz, szz, sz}, {sx, sz, n}};
    const double b[3] = {-sxr, -szr, -sr};
    auto det3 = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    double sol[3];
    const double d = det3(a);
    // Cramer's rule: unknown k is the determinant with column k replaced by b, over the plain
    // determinant. That one is zero only when the points lie on a line, which a turning car's do
    // not.
    for (int k = 0; k < 3; ++k) {
        double m[3][3];
        for (int r = 0; r < 3; ++r)
            for (int q = 0; q < 3; ++q)
                m[r][q] = q == k ? b[r] : a[r][q];
        sol[k] = det3(m) / d;
    }
    // Completing the square puts the centre at (-D/2, -E/2), with radius² = cx² + cz² - F. A
    // circle of radius 2 about (3, 0) has D = -6, E = 0 and F = 5, which gives back 3 and sqrt(9 -
    // 5) = 2.
    const double cx = -sol[0] / 2, cz = -sol[1] / 2;
    const double radius = std::sqrt(cx * cx + cz * cz - sol[2]);
    Measure("circle steer %.2f speed %.1f radius %.3f geometric %.3f error %.2f%%\n", c.steer, c.speed,
            radius, geometric, 100.0 * (radius - geometric) / geometric);
    EXPECT_NEAR(radius, geometric, 0.02 * geometric);
}

INSTANTIATE_TEST_SUITE_P(LowSpeed, SteadyCircle,
                         ::testing::Values(CircleCase{0.3f, 3.0f}, CircleCase{0.6f, 3.0f},
                                           CircleCase{1.0f, 2.0f}));

// A turn at 15 m/s: steering hard, with or without the handbrake.
struct TurnResult {
    // The largest sideways slip, without sign, of either rear wheel at any step of the turn.
    float rearSlip = 0.0f;
    bool drifted = false;
};

// The engine is passed in by the caller because the fixture's members are protected and a free
// function cannot reach them. Both tests share this routine, so their turns differ in the
// handbrake alone.
TurnResult HardTurn(DrivingFixture& f, TestEngine& te, bool handbrake) {
    (void)f;
    TestCar car = SpawnTestCar(Vec3(40, 0, -90), 0.0f);
    VehicleController& vc = *car.controller;
    te.Frames(50, 0.02f);
    const float v = 15.0f;
    car.body->SetVelocity(Vec3(0, 0, v));
    for (auto& w : car.wheels)
        w->SetAngularVelocity(v / proving::kWheelRadius);
    te.Frames(5, 0.02f);
    TurnResult r;
    vc.steerInput = 1.0f;
    vc.handbrakeInput = handbrake ? 1.0f : 0.0f;
    for (int i = 0; i < 75; ++i) {
        vc.gasInput = 0.3f;
        te.Frames(1, 0.02f);
        // Wheels 2 and 3 are the rear pair; 0 and 1 steer.
        for (int k = 2; k < 4; ++k)
            r.rearSlip =
                std::max(r.rearSlip, std::fabs(car.wheels[static_cast<size_t>(k)]->groundHit().sidewaysSlip));
        // Once raised it stays set, so a drift that ends before the 1.5 s are over still counts.
        r.drifted = r.drifted || vc.drifting;
    }
    return r;
}

TEST_F(DrivingFixture, HandbrakeTurnSlidesTheRearAndRaisesTheDriftingFlag) {
    const TurnResult with = HardTurn(*this, te, true);
    Measure("handbrake turn rear slip %.3f drifted %d\n", with.rearSlip, with.drifted);
    EXPECT_GT(with.rearSlip, 0.35f);
    EXPECT_TRUE(with.drifted);
}

TEST_F(DrivingFixture, TheSameTurnWithoutHandbrakeDoesNotDrift) {
    const TurnResult without = HardTurn(*this, te, false);
    Measure("plain turn rear slip %.3f drifted %d\n", without.rearSlip, without.drifted);
    EXPECT_LT(without.rearSlip, 0.35f);
    EXPECT_FALSE(without.drifted);
}

// Mechanical energy of the car: body motion, height, wheel spin and the springs' stored energy.
double Energy(const TestCar& car) {
    const RigidBody& rb = *car.body;
    const double m = rb.mass;
    const Vec3 v = rb.velocity();
    const Quat q = rb.transform().rotation();
    // The inertia tensor is given along the body's own axes, so the spin is turned into that frame
    // before the two are multiplied.
    const Vec3 wl = glm::inverse(q) * rb.angularVelocity();
    const Vec3 I = rb.inertiaTensor();
    double e = 0.5 * m * glm::dot(v, v) + 0.5 * (I.x * wl.x * wl.x + I.y * wl.y * wl.y + I.z * wl.z * wl.z) +
               m * 9.81 * rb.worldCenterOfMass().y;
    for (const auto& w : car.wheels) {
        e += 0.5 * w->inertia() * w->angularVelocity() * w->angularVelocity();
        // Spring force max(0, P + k (x − x_t)) integrated from full extension.
        const double k = w->suspensionSpring.spring;
        const double xt = w->suspensionSpring.targetPosition * w->suspensionDistance;
        // The compression at which the spring force reaches zero. With 300 kg on the wheel, a
        // spring of 30000 N/m and a target of 0.1 m, x0 = 0.1 - 2943 / 30000 = 0.0019 m.
        const double x0 = std::max(0.0, xt - w->sprungMass() * 9.81 / k);
        const double x = w->compression();
        // Below x0 the force is held at zero and nothing is stored. In the same example, a wheel
        // at 0.1 m holds 0.5 * 30000 * 0.0981² = 144 J.
        if (x > x0) e += 0.5 * k * (x - x0) * (x - x0);
        e += 0.5 * w->mass * 0.0;  // wheel masses ride with the body
    }
    return e;
}

TEST_F(DrivingFixture, ADropNeverGainsEnergy) {
    TestCarOptions o;
    o.withController = false;
    TestCar car = SpawnTestCar(Vec3(20, 1.0f, 20), 0.0f, o);
    Steps(1);
    const double e0 = Energy(car);
    double worst = -1e9;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        // The highest gain at any step is kept, so a short burst of energy fails even if the
        // dampers take it out again later.
        worst = std::max(worst, Energy(car) - e0);
    }
    Measure("drop energy gain %.3f J of %.1f J\n", worst, e0 - 1200 * 9.81 * (proving::kRestHeight + 0.1));
    // 20 J would lift the 1200 kg car by only 1.7 mm.
    EXPECT_LT(worst, 20.0);
    EXPECT_LT(glm::length(car.body->velocity()), 0.01f);
}

TEST_F(DrivingFixture, ARunOverBumpsNeverGainsEnergy) {
    TestCarOptions o;
    o.withController = false;
    TestCar car = SpawnTestCar(proving::kBumpsStart + Vec3(0, 0, -15), 0.0f, o);
    Seconds(1.0f);
    const float v = 10.0f;
    car.body->SetVelocity(Vec3(0, 0, v));
    for (auto& w : car.wheels)
        w->SetAngularVelocity(v / proving::kWheelRadius);
    Steps(1);
    // Taken after the launch, so that the speed given to the car by hand does not count as a gain.
    double reference = Energy(car);
    double worst = -1e9;
    float minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        const double e = Energy(car);
        worst = std::max(worst, e - reference);
        minY = std::min(minY, Pos(car).y);
        maxY = std::max(maxY, Pos(car).y);
    }
    Measure("bumps energy gain %.3f J (kinetic %.0f J), heave %.3f m, end z %.1f\n", worst,
            0.5 * 1200 * v * v, maxY - minY, Pos(car).z);
    EXPECT_GT(Pos(car).z, proving::kBumpsStart.z + 20.0f);  // it did run over the bumps
    // Shows that the bumps really moved the body; otherwise the energy check would prove little.
    EXPECT_GT(maxY - minY, 0.02f);
    EXPECT_LT(worst, 20.0);
}

TEST_F(DrivingFixture, AFiveSecondFrameKeepsEverythingFiniteAndTheCarOutOfTheWall) {
    // Starts 12 m from the wall's centre on its +z side, turned by 180 degrees to face it.
    TestCar car = SpawnTestCar(proving::kWallCenter - Vec3(0, 2, -12), 180.0f);
    VehicleController& vc = *car.controller;
    Seconds(1.0f);
    const float v = 45.0f;
    // The velocity is negative because the car faces -z, but the wheel spin stays positive: it is
    // rolling forwards.
    car.body->SetVelocity(Vec3(0, 0, -v));
    for (auto& w : car.wheels)
        w->SetAngularVelocity(v / proving::kWheelRadius);
    vc.gasInput = 1.0f;
    vc.steerInput = 0.3f;
    // At 45 m/s a five-second frame would carry the car 225 m if nothing stopped it, far beyond
    // the wall.
    te.Frames(1, 5.0f);
    for (int i = 0; i < 60; ++i)
        te.Frames(1, i % 10 == 0 ? 5.0f : 1.0f / 60.0f);
    auto finite = [](const Vec3& x) {
        return std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.z);
    };
    EXPECT_TRUE(finite(Pos(car)));
    EXPECT_TRUE(finite(car.body->velocity()));
    EXPECT_TRUE(finite(car.body->angularVelocity()));
    EXPECT_TRUE(std::isfinite(vc.engineRPM) && std::isfinite(vc.speed));
    for (auto& w : car.wheels)
        EXPECT_TRUE(std::isfinite(w->angularVelocity()) && std::isfinite(w->compression()));
    // The wall's near face is at z = wallZ + 0.5; the car's body is 2.1 m long from its centre.
    EXPECT_GT(Pos(car).z, proving::kWallCenter.z + 0.5f) << "the car went through the wall";
    // Proves that the car did reach the wall, so the position check above was not passed by a car
    // that stopped short.
    EXPECT_GT(vc.crashCount, 0);
}

}  // namespace
}  // namespace dg::test
