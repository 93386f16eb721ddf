/*
 * Pins the arithmetic that turns stock figures and upgrade levels into driving figures, garage
 * bars, drag, NOS refill and drift friction. WithUpgrades adds the levels to the stock figures and
 * SetupFor turns the result into settings for the vehicle; these tests pass plain numbers and need
 * no engine. The PerformanceState tests run the same sums through CarPerformance, with levels from
 * Prefs and figures in TheManager, and hold an engine for that.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarPerformance.h"
#include "game/car/PerformanceModel.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

using performance::Levels;
using performance::StockFigures;

TEST(PerformanceModel, WorkedExampleOfTheUpgrades) {
    // The first three levels are engine 5, transmission 6 and turbo 3. Each transmission level
    // takes a thirtieth of a second off the gear delay, 0.4 - 6 / 30 = 0.2, and the turbo figure
    // is its level over 14.
    const auto f = performance::WithUpgrades({400.0f, 180.0f, 0.5f, 0.4f, 1.0f}, Levels{5, 6, 3, 0, 0, 0});
    EXPECT_FLOAT_EQ(f.engineTorque, 1020.0f);
    EXPECT_FLOAT_EQ(f.maxSpeed, 254.0f);
    EXPECT_NEAR(f.gearDelay, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(f.transmissionBarMultiplier, 0.12f);
    EXPECT_FLOAT_EQ(f.turbo, 3.0f / 14.0f);
    EXPECT_FLOAT_EQ(f.maxSpeedConstant, 200.0f);
}

TEST(PerformanceModel, SteeringAndOffroadFromTyresAndSuspension) {
    // The fourth level, 6, counts in twentieths for steering and in thirtieths off road, and the
    // fifth, 9, the other way round. That makes 0.5 + 0.3 + 0.3 = 1.1 and 1 + 0.45 + 0.2 = 1.65.
    // The sixth, 20, must change neither.
    const auto f = performance::WithUpgrades({0, 0, 0.5f, 0, 1.0f}, Levels{0, 0, 0, 6, 9, 20});
    EXPECT_FLOAT_EQ(f.steerHelper, 0.5f + 9.0f / 30.0f + 6.0f / 20.0f);
    EXPECT_FLOAT_EQ(f.offroadAbility, 1.0f + 9.0f / 20.0f + 6.0f / 30.0f);
}

TEST(PerformanceModel, AllLevelsZeroDriveWithTheStockFigures) {
    const StockFigures stock{400.0f, 180.0f, 0.5f, 0.4f, 1.0f};
    const auto f = performance::WithUpgrades(stock, Levels{});
    const auto s = performance::SetupFor(f, Levels{}, false, 0.0f);
    EXPECT_FLOAT_EQ(s.engineTorque, 400.0f);
    EXPECT_FLOAT_EQ(s.maxSpeed, 180.0f);
    EXPECT_FLOAT_EQ(s.gearShiftingDelay, 0.4f);
    EXPECT_FLOAT_EQ(s.brakeTorque, 5000.0f);
    EXPECT_FALSE(s.useTurbo);
    // The same figures with a turbo level of 1 switch the turbo on, so the level decides and not
    // the figures.
    EXPECT_TRUE(performance::SetupFor(f, Levels{0, 0, 1, 0, 0, 0}, false, 0.0f).useTurbo);
}

TEST(PerformanceModel, GearDelayMayGoNegativeAndIsKept) {
    const auto f = performance::WithUpgrades({0, 0, 0, 0.2f, 0}, Levels{0, 20, 0, 0, 0, 0});
    // 0.2 - 20 / 30 is about -0.467, and neither function may clamp it to zero.
    EXPECT_NEAR(f.gearDelay, 0.2f - 20.0f / 30.0f, 1e-6f);
    EXPECT_LT(performance::SetupFor(f, Levels{}, false, 0).gearShiftingDelay, 0.0f);
}

TEST(PerformanceModel, DrivelineLabels) {
    struct Case {
        int level;
        const char* label;
    };
    // The levels stand on both sides of each switch: 1 to 2 leaves FWD, and 9 to 10 leaves RWD.
    for (const Case c :
         {Case{0, "FWD"}, Case{1, "FWD"}, Case{2, "RWD"}, Case{9, "RWD"}, Case{10, "AWD"}, Case{20, "AWD"}})
        EXPECT_EQ(performance::DrivelineForTransmission(c.level), c.label) << c.level;
}

TEST(PerformanceModel, GarageBars) {
    performance::Figures f;
    f.maxSpeed = 254.0f;
    f.steerHelper = 0.75f;
    f.transmissionBarMultiplier = 0.12f;
    f.offroadAbility = 1.6f;
    const auto b = performance::NormalizedBars(f);
    // The torque bar is filled from top speed, 124 / 400 = 0.31; the torque figure itself is left
    // unset here. The handling bar adds the transmission's 0.12 to a steering share of 0.5.
    EXPECT_FLOAT_EQ(b.torque, (254.0f - 130.0f) / 400.0f);
    EXPECT_FLOAT_EQ(b.handling, 0.5f + 0.12f);
    EXPECT_FLOAT_EQ(b.offroad, 0.8f * 0.25f);
}

TEST(PerformanceModel, GameRulesOfTheVehicleModel) {
    EXPECT_FLOAT_EQ(performance::OffroadDrag(0.1f, 2.0f, 0.5f), 0.1f + 0.4f / 0.5f);
    // A better off-road ability suffers less on the same ground.
    EXPECT_LT(performance::OffroadDrag(0.1f, 2.0f, 2.0f), performance::OffroadDrag(0.1f, 2.0f, 1.0f));
    // The drag divides by the ability, as in 0.4 / 0.5 above, so an ability of 0 needs a guard to
    // stay finite.
    EXPECT_TRUE(std::isfinite(performance::OffroadDrag(0.1f, 2.0f, 0.0f)));
    EXPECT_FLOAT_EQ(performance::OffroadVolume(25.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(performance::OffroadVolume(100.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(performance::DownforceLocal(-9.81f).y, -5886.0f);
    // Refill: consumption / 50 per second, never while the button is held, never past the tank.
    EXPECT_FLOAT_EQ(performance::RefilledNos(50.0f, 25.0f, 2.0f, 1.0f, 100.0f), 51.0f);
    // The rate of 25 / 50 over 2 s adds 1, but a boost input of 1.51 counts as held and adds
    // nothing. From 99.9 the same refill would reach 100.9, so the tank's 100 caps it.
    EXPECT_FLOAT_EQ(performance::RefilledNos(50.0f, 25.0f, 2.0f, 1.51f, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(performance::RefilledNos(99.9f, 25.0f, 2.0f, 1.0f, 100.0f), 100.0f);
    EXPECT_EQ(performance::TurboSound(0, 6000.0f), 0);
    EXPECT_EQ(performance::TurboSound(1, 1000.0f), 1);
    EXPECT_EQ(performance::TurboSound(2, 3999.0f), 0);
    EXPECT_EQ(performance::TurboSound(3, 4500.0f), 2);
}

TEST(PerformanceModel, DriftCurvesKeepTheWheelsStiffness) {
    // The first four numbers give way to fixed drift values, while the last, the stiffness of 1.7,
    // must come through both curves.
    const WheelFrictionCurve own{0.3f, 1.2f, 0.9f, 0.6f, 1.7f};
    const auto fwd = performance::DriftForwardCurve(own);
    const auto side = performance::DriftSidewaysCurve(own);
    EXPECT_EQ(fwd, (WheelFrictionCurve{0.25f, 1.0f, 0.8f, 0.5f, 1.7f}));
    EXPECT_EQ(side, (WheelFrictionCurve{0.4f, 1.0f, 0.5f, 0.75f, 1.7f}));
    // The distance is kept between 0.1 and 1: 0 is raised, 0.5 passes and 3 is cut.
    EXPECT_FLOAT_EQ(performance::DriftForceAppPointDistance(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(performance::DriftForceAppPointDistance(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(performance::DriftForceAppPointDistance(3.0f), 1.0f);
}

class PerformanceState : public ::testing::Test {
  protected:
    TestEngine te;
};

TEST_F(PerformanceState, UpgradesAddToTheFiguresTheStockReadLeft) {
    TheManager::currentCarID = "010";
    Prefs::SetInt(keys::PerCar("010", keys::kCurrentEngineLevel), 5);
    Prefs::SetInt(keys::PerCar("010", keys::kCurrentTransmissionLevel), 6);
    Prefs::SetInt(keys::PerCar("010", keys::kCurrentTurboLevel), 3);
    // GetPerformanceValues reads these fields and writes the upgraded figures back into them, so
    // they must hold the stock numbers when it is called.
    TheManager::engineTorqueToSet = 400.0f;
    TheManager::maxSpeedToSet = 180.0f;
    TheManager::gearDelayToSet = 0.4f;
    CarPerformance::GetPerformanceValues();
    EXPECT_FLOAT_EQ(TheManager::engineTorqueToSet, 1020.0f);
    EXPECT_FLOAT_EQ(TheManager::maxSpeedToSet, 254.0f);
    EXPECT_NEAR(TheManager::gearDelayToSet, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(TheManager::maxSpeed, 200.0f);
    EXPECT_EQ(CarPerformance::defaultDrivelineTransmission(), "RWD");
}

TEST_F(PerformanceState, GearShiftingChoiceAndVehicleOperations) {
    EXPECT_EQ(CarPerformance::currentGearShiftingType(), 0);
    Prefs::SetInt(keys::PerPlayer(keys::kCurrentGearShiftingType), 1);
    EXPECT_EQ(CarPerformance::currentGearShiftingType(), 1);

    GameObject* car = GameObject::Create("Car");
    auto* vc = car->AddComponent<VehicleController>();
    // The refill and the repair take no car as an argument and work on the controller held here,
    // so it must be set first.
    TheManager::drivo_controller = vc;
    vc->NoS = 12.0f;
    CarPerformance::RefillNOSTank();
    EXPECT_FLOAT_EQ(vc->NoS, 100.0f);
    // A hit of 10 above the durability has to leave a dent; without one the repair below would
    // prove nothing.
    ASSERT_TRUE(vc->damage.Impact(Vec3(0, 0, 2), Vec3(0, 0, -1), vc->damage.durability + 10.0f));
    EXPECT_EQ(vc->damage.dentCount(), 1);
    CarPerformance::RepairCarBody();
    EXPECT_EQ(vc->damage.dentCount(), 0);
}

}  // namespace
}  // namespace dg::test
