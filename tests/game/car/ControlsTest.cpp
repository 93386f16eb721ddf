/*
 * Presses the driving controls as a finger or a key would and checks what they write to the
 * vehicle controller and to the shared flags in TheManager. The fixture makes a car without
 * wheels, registers it as the current one and adds the flare groups. Brake, handbrake and boost
 * act as soon as OnPress is called, while gas, arrows and steering wheel move over time, so those
 * cases have to run frames before they look. The expected values follow from rate times elapsed
 * time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/controls/DesktopDriveKeys.h"
#include "game/car/controls/PedalButtons.h"
#include "game/car/controls/SteeringControls.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// A car with a vehicle controller (no wheels needed for the inputs) and the lens-flare groups.
struct ControlsTest : ::testing::Test {
    ControlsTest() {
        GameObject* carObject = GameObject::Create("Car");
        carObject->AddComponent<RigidBody>();
        car = carObject->AddComponent<VehicleController>();
        // The controls are never handed the car by the test, so it has to be registered here
        // before one is pressed.
        TheManager::drivo_controller = car;
        brakeFlares = GameObject::Create("brakelights", &carObject->transform());
        reverseFlares = GameObject::Create("reverselights", &carObject->transform());
        // Both groups start switched off, so a group found active later was lit by a control.
        brakeFlares->SetActive(false);
        reverseFlares->SetActive(false);
        TheManager::brakeLensFlares = brakeFlares;
        TheManager::reverseLensFlares = reverseFlares;
        t.Frames(1);
    }
    test::TestEngine t;
    VehicleController* car = nullptr;
    GameObject* brakeFlares = nullptr;
    GameObject* reverseFlares = nullptr;

    template <class T>
    T* Control(const char* name) {
        // The control sits alone on a new object, and the returned pointer is not for the caller
        // to delete.
        return GameObject::Create(name)->AddComponent<T>();
    }
};

// Gas rises by 8 a second (0.05 s gives 0.4, and 0.125 s gives 1) and falls by 10 a second (0.04 s
// takes it from 1 to 0.6). It stops at both ends, although the frames run on a little longer.
TEST_F(ControlsTest, GasRampsUpAndDown) {
    auto* gas = Control<GasButton>("Gas");
    gas->OnPress(true);
    t.Frames(3, 1.0f / 60.0f);  // 0.05 s
    EXPECT_NEAR(car->gasInput, 0.4f, 1e-4f);
    t.Frames(6, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f) << "full gas after 0.125 s";
    gas->OnPress(false);
    t.Frames(4, 1.0f / 100.0f);  // 0.04 s
    EXPECT_NEAR(car->gasInput, 0.6f, 1e-4f);
    t.Frames(6, 1.0f / 100.0f);
    EXPECT_NEAR(car->gasInput, 0.0f, 1e-6f) << "none 0.1 s after release";
}

TEST_F(ControlsTest, BrakeLightsAndFlaresFollowTheDirection) {
    auto* brake = Control<BrakeButton>("Brake");
    brake->OnPress(true);
    EXPECT_FLOAT_EQ(car->brakeInput, 1.0f);
    EXPECT_TRUE(brakeFlares->activeSelf());
    EXPECT_FALSE(reverseFlares->activeSelf());
    brake->OnPress(false);
    EXPECT_FALSE(brakeFlares->activeSelf());
    // The direction is read at the moment of the press, so it is changed between two presses.
    car->direction = -1;
    brake->OnPress(true);
    EXPECT_TRUE(reverseFlares->activeSelf()) << "reversing shows only the reverse flares";
    EXPECT_FALSE(brakeFlares->activeSelf());
}

TEST_F(ControlsTest, HandbrakeDriftFlag) {
    auto* hb = Control<HandBrakeButton>("HandBrake");
    hb->OnPress(true);
    EXPECT_TRUE(TheManager::driftMode);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
    // Set by hand, as this car has no wheels and cannot really drift.
    car->drifting = true;
    hb->OnPress(false);
    EXPECT_TRUE(TheManager::driftMode) << "released mid-drift: the flag stays until the drift is scored";
    EXPECT_FLOAT_EQ(car->handbrakeInput, 0.0f);
    car->drifting = false;
    // The flag is still set from the press before; a release with no drift going on is what clears
    // it.
    hb->OnPress(true);
    hb->OnPress(false);
    EXPECT_FALSE(TheManager::driftMode);

    // In a drift-extreme run only the input and the sprite change.
    TheManager::driftExtremeMode = true;
    // Set directly, since in this run the button neither sets nor clears the flag.
    TheManager::driftMode = true;
    hb->OnPress(true);
    hb->OnPress(false);
    EXPECT_TRUE(TheManager::driftMode);
    EXPECT_FALSE(brakeFlares->activeSelf());
}

TEST_F(ControlsTest, NosNeedsAFullEnoughTankAndGas) {
    auto* nos = Control<NOSButton>("NOS");
    struct Case {
        float tank, gas;
        bool boosting;
    } cases[] = {{10.0f, 1.0f, false}, {10.5f, 1.0f, true}, {50.0f, 0.5f, false}, {50.0f, 0.6f, true}};
    for (const auto& c : cases) {
        car->NoS = c.tank;
        car->gasInput = c.gas;
        nos->OnPress(true);
        // The boost input goes up on any press, even when the boost is refused; only the boosting
        // flag tells the two apart.
        EXPECT_FLOAT_EQ(car->boostInput, 1.51f);
        EXPECT_EQ(TheManager::boosting, c.boosting) << c.tank << " " << c.gas;
        nos->OnPress(false);
        EXPECT_FLOAT_EQ(car->boostInput, 1.0f);
        EXPECT_FALSE(TheManager::boosting);
    }
}

TEST_F(ControlsTest, ArrowsRampBySensitivityAndFallByGravity) {
    auto* left = Control<ArrowsControlButton>("Left");
    left->left = true;
    auto* right = Control<ArrowsControlButton>("Right");
    right->right = true;
    ArrowsControlButton::sensitivity = 2.0f;
    // These are static and shared by all arrow buttons, so values left by another test would
    // otherwise shift the ramp.
    ArrowsControlButton::leftInput = ArrowsControlButton::rightInput = 0.0f;
    right->OnPress(true);
    t.Frames(15);  // 0.25 s at 2 per second
    EXPECT_NEAR(car->steerInput, 0.5f, 1e-3f);
    right->OnPress(false);
    // The fall has its own rate: 0.1 s at 5 per second takes away exactly the 0.5 gained above,
    // whatever the sensitivity.
    t.Frames(6);  // 0.1 s at 5 per second
    EXPECT_NEAR(car->steerInput, 0.0f, 1e-3f);
    left->OnPress(true);
    // One second at 2 per second would reach 2, but the input stops at full lock; the left button
    // counts as negative.
    t.Frames(60);
    EXPECT_FLOAT_EQ(car->steerInput, -1.0f);
}

TEST_F(ControlsTest, SteeringWheelStepsDeadZoneAndLimits) {
    auto* wheel = Control<SteeringWheel_Tarvik>("Wheel");
    wheel->maxAngle = 300.0f;
    struct Case {
        float angle, input;
    } cases[] = {{150.0f, 0.5f}, {300.0f, 1.0f}, {-300.0f, -1.0f},
                 {1.5f, 0.0f},   {4.5f, 0.02f},  {-151.5f, -0.5f}};
    for (const auto& c : cases) {
        wheel->wheelAngle = c.angle;
        EXPECT_FLOAT_EQ(wheel->GetInput(), c.input) << c.angle;
    }
    // A drag around the centre turns it; a touch near the centre does not.
    wheel->wheelAngle = 0.0f;
    wheel->wheelCenter = Vec2(100, 100);
    wheel->isHold = true;
    wheel->wheelTempAngle = 0.0f;
    // The offset (3, 2) is about 3.6 pixels long, less than 5.
    wheel->touchPos = Vec2(103, 102);  // inside the 5-pixel dead zone
    t.Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
    // The wheel turns by the change from this remembered touch angle, so it goes back to 0 before
    // a drag is measured.
    wheel->wheelTempAngle = 0.0f;
    wheel->touchPos = Vec2(200, 100);  // a quarter turn clockwise
    t.Frames(1);
    EXPECT_NEAR(wheel->wheelAngle, 90.0f, 1e-3f);
    wheel->wheelAngle = 299.0f;
    wheel->wheelTempAngle = 0.0f;
    // The touch is still a quarter turn from the remembered 0, so the wheel would go to 389
    // without the limit.
    t.Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 300.0f) << "never past full lock";
    // Let go: it springs back by wheelFreeSpeed a frame.
    wheel->isHold = false;
    wheel->wheelAngle = 25.0f;
    t.Frames(1);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 15.0f);
    // At 10 a frame the wheel goes from 15 to 5 and then to 0, not past it to -5.
    t.Frames(2);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
}

TEST_F(ControlsTest, SensitivityFormulas) {
    struct Case {
        float stored, arrows, wheel, tilt;
    } cases[] = {
        {0.0f, 2.0f, 300.0f, 0.8f}, {-0.5f, 0.5f, 1200.0f, 0.05f}, {0.5f, 3.5f, 300.0f / 1.75f, 1.55f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(control_sensitivity::ArrowSensitivity(c.stored), c.arrows);
        EXPECT_FLOAT_EQ(control_sensitivity::SteeringWheelMaxAngle(c.stored), c.wheel);
        EXPECT_FLOAT_EQ(control_sensitivity::TiltSensitivity(c.stored), c.tilt);
    }
}

TEST_F(ControlsTest, KeyboardPressesTheOnScreenControls) {
    auto* keys = GameObject::Create("Keys")->AddComponent<DesktopDriveKeys>();
    auto* gas = Control<GasButton>("Gas");
    auto* hb = Control<HandBrakeButton>("HandBrake");
    keys->gas = gas;
    keys->handbrake = hb;
    Input::SetKey(Key::W, true);
    Input::SetKey(Key::Space, true);
    // Ten frames are about 0.167 s, longer than the 0.125 s that full gas takes and the 0.1 s it
    // needs to fall back.
    t.Frames(10);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
    EXPECT_TRUE(TheManager::driftMode);
    Input::SetKey(Key::W, false);
    Input::SetKey(Key::Space, false);
    t.Frames(10);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 0.0f);
    // A hidden control is not pressed by its key.
    gas->gameObject().SetActive(false);
    Input::SetKey(Key::W, true);
    t.Frames(5);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);
    // Key states are static and W is still down here, so without the reset it would stay pressed
    // for the next test.
    Input::Reset();
}

}  // namespace
}  // namespace dg
