/*
 * Checks that a car carried somewhere it cannot drive is put back once, for the right reason, on
 * ground it has already covered. Each case first drives the car along +z so that the recovery
 * component has places to return to, then moves it below the floor, out of bounds or onto its
 * roof. The final position is held between the start and the point where the drive ended. A
 * separate test checks that a car on its roof is not recovered too soon.
 */
#include <gtest/gtest.h>

#include "DrivingFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleRecovery.h"

namespace dg::test {
namespace {

using proving::SpawnTestCar;
using proving::TestCar;

struct LostCase {
    const char* name;
    Vec3 moveTo;
    Vec3 eulerDegrees;
    // How long to wait for the recovery: 0.1 s is enough for a bad position, while lying on the
    // roof has to last for a while first.
    float seconds;
    VehicleRecovery::Reason reason;
};

class VehicleRecoveryTest : public DrivingFixture, public ::testing::WithParamInterface<LostCase> {};

// The car drives, then is carried somewhere it cannot drive: it comes back, upright and at rest, to ground
// it stood on.
TEST_P(VehicleRecoveryTest, ALostCarComesBackUprightOnGroundItStoodOn) {
    const LostCase& c = GetParam();
    TestCar car = SpawnTestCar(Vec3(-60, 0, -60), 0.0f);
    VehicleRecovery* rec = car.root->AddComponent<VehicleRecovery>();
    car.controller->gasInput = 0.4f;
    Seconds(3.0f);
    car.controller->gasInput = 0.0f;
    // The furthest point of the drive, and so the limit for where the car may be put down.
    const Vec3 driven = Pos(car);
    ASSERT_GT(glm::length(driven - Vec3(-60, 0, -60)), 5.0f) << "the car drove off";
    car.root->transform().SetPositionAndRotation(c.moveTo, QuatFromEuler(c.eulerDegrees));
    car.body->SetVelocity(Vec3(0.0f));
    Seconds(c.seconds);
    EXPECT_EQ(rec->recoveries, 1);
    EXPECT_EQ(rec->lastReason, c.reason);
    // Time to settle after the recovery, and for a second, unwanted one to show up in the count.
    Seconds(1.0f);
    const Vec3 p = Pos(car);
    EXPECT_LT(p.y, 1.5f) << "back on the ground";
    EXPECT_GT(p.y, -0.5f);
    EXPECT_LT(p.z, driven.z + 0.5f) << "put down where it had been, not ahead of it";
    EXPECT_GE(p.z, -60.5f);
    EXPECT_GT(glm::dot(car.root->transform().up(), Vec3(0, 1, 0)), 0.95f);
    EXPECT_LT(glm::length(car.body->velocity()), 0.5f);
    EXPECT_EQ(rec->recoveries, 1) << "once";
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleRecoveryTest,
                         ::testing::Values(LostCase{"BelowTheFloor", Vec3(-60, -80, -60), Vec3(0), 0.1f,
                                                    VehicleRecovery::Reason::BelowFloor},
                                           LostCase{"OutOfBounds", Vec3(7000, 5, -60), Vec3(0), 0.1f,
                                                    VehicleRecovery::Reason::OutOfBounds},
                                           LostCase{"OnItsRoof", Vec3(-40, 1.2f, -60), Vec3(0, 0, 180), 4.5f,
                                                    VehicleRecovery::Reason::UpsideDown}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrivingFixture, ACarOnItsRoofIsLeftAloneForTheFirstSeconds) {
    TestCar car = SpawnTestCar(Vec3(-60, 0, -60), 0.0f);
    VehicleRecovery* rec = car.root->AddComponent<VehicleRecovery>();
    Seconds(1.0f);
    car.root->transform().SetPositionAndRotation(Vec3(-40, 1.2f, -60), QuatFromEuler(Vec3(0, 0, 180)));
    // Shorter than the 4.5 s that the roof case above allows for a recovery.
    Seconds(2.0f);
    EXPECT_EQ(rec->recoveries, 0) << "a player may still roll it back";
}

}  // namespace
}  // namespace dg::test
