#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace dg::performance {

// The six upgrade levels of a car (0 … 20 each). The chassis level changes no figure.
struct Levels {
    int engine = 0;
    int transmission = 0;
    int turbo = 0;
    int tire = 0;
    int suspension = 0;
    int chassis = 0;
};

struct StockFigures {
    float torque = 0.0f;
    float topSpeed = 0.0f;  // km/h
    float handling = 0.0f;
    float gearDelay = 0.0f;  // s
    float offroadAbility = 0.0f;
};

// The figures after the upgrades, in the order they are applied.
struct Figures {
    float maxSpeedConstant = 200.0f;
    float engineTorque = 0.0f;
    float maxSpeed = 0.0f;
    float gearDelay = 0.0f;
    float transmissionBarMultiplier = 0.0f;
    float turbo = 0.0f;
    float steerHelper = 0.0f;
    float offroadAbility = 0.0f;
};

Figures WithUpgrades(const StockFigures& stock, const Levels& levels);

// The garage's three bars.
struct Bars {
    float torque = 0.0f;  // driven by the top speed
    float handling = 0.0f;
    float offroad = 0.0f;
};
Bars NormalizedBars(const Figures& f);

// "FWD" below transmission level 2, "RWD" for 2 … 9, "AWD" from 10.
std::string_view DrivelineForTransmission(int transmissionLevel);

// What a play build writes into the vehicle controller.
struct VehicleSetup {
    float engineTorque = 0.0f;
    float maxSpeed = 0.0f;
    float gearShiftingDelay = 0.0f;
    float brakeTorque = 5000.0f;
    bool useTurbo = false;
    float maxEngineSoundVolume = 1.0f;
    bool setEnginePitch = false;
    float maxEngineSoundPitch = 0.0f;
};
// `enginePitch`, when the car updates its pitch by engine level, is its table's entry for the engine level.
VehicleSetup SetupFor(const Figures& f, const Levels& levels, bool updateEnginePitch, float enginePitch);

// --- the game's rules inside the vehicle model ---
inline constexpr float kDownforcePerGravity = 600.0f;
// Rigid-body drag on rough ground of strength v; a better off-road ability suffers less.
float OffroadDrag(float defaultDrag, float strength, float offroadAbility);
float OffroadVolume(float speedKmh, float strength);
// The downforce in the car's own axes for a world gravity whose vertical part is gravityY (negative).
Vec3 DownforceLocal(float gravityY);
// The NOS amount after dt seconds of refilling while the button is not held.
float RefilledNos(float nos, float consumption, float dt, float boostInput, float maxTank);
// 0 no turbo sound, 1 the small turbo (level 1), 2 the big one (level 2 or more above 4000 rpm).
int TurboSound(int turboLevel, float engineRpm);

// Drift friction: the curves the drift flag switches to (stiffness kept from the wheel's own curve).
WheelFrictionCurve DriftForwardCurve(const WheelFrictionCurve& own);
WheelFrictionCurve DriftSidewaysCurve(const WheelFrictionCurve& own);
float DriftForceAppPointDistance(float own);

}  // namespace dg::performance
