/*
 * Computes a car's upgraded figures from its stock figures and levels, and holds the small
 * formulas for drag, downforce, NOS, turbo sound and drift friction. WithUpgrades comes first; its
 * Figures then feed NormalizedBars for display or SetupFor for the vehicle. Nothing here keeps
 * state, so each result depends on the arguments alone.
 */
#include "game/car/PerformanceModel.h"

#include <algorithm>

namespace dg::performance {

Figures WithUpgrades(const StockFigures& stock, const Levels& l) {
    Figures f;
    f.maxSpeedConstant = 200.0f;
    f.engineTorque = stock.torque;
    f.maxSpeed = stock.topSpeed;
    f.gearDelay = stock.gearDelay;
    f.steerHelper = stock.handling;
    f.offroadAbility = stock.offroadAbility;

    const float E = static_cast<float>(l.engine), T = static_cast<float>(l.transmission);
    const float U = static_cast<float>(l.turbo), R = static_cast<float>(l.tire);
    const float S = static_cast<float>(l.suspension);
    // Upgrades add to the stock value, and engine and turbo stack: engine 5 with turbo 3 adds 500
    // + 120 = 620 torque and 50 + 18 = 68 km/h.
    f.engineTorque += E * 100.0f;
    f.maxSpeed += E * 10.0f;
    f.gearDelay -= T / 30.0f;
    f.maxSpeed += T;
    f.transmissionBarMultiplier = T * 0.02f;
    f.turbo = U / 14.0f;
    f.engineTorque += U * 40.0f;
    f.maxSpeed += U * 6.0f;
    f.steerHelper += S / 30.0f + R / 20.0f;
    f.offroadAbility += S / 20.0f + R / 30.0f;
    return f;
}

Bars NormalizedBars(const Figures& f) {
    // A top speed of 330 gives (330 - 130) / 400 = 0.5. The bars are not clamped here.
    return {(f.maxSpeed - 130.0f) / 400.0f, f.steerHelper / 1.5f + f.transmissionBarMultiplier,
            (f.offroadAbility - 0.8f) * 0.25f};
}

std::string_view DrivelineForTransmission(int t) {
    if (t < 2) return "FWD";
    if (t < 10) return "RWD";
    return "AWD";
}

VehicleSetup SetupFor(const Figures& f, const Levels& l, bool updateEnginePitch, float enginePitch) {
    VehicleSetup s;
    s.engineTorque = f.engineTorque;
    s.maxSpeed = f.maxSpeed;
    s.gearShiftingDelay = f.gearDelay;
    s.brakeTorque = 5000.0f;
    s.useTurbo = l.turbo > 0;
    s.maxEngineSoundVolume = 1.0f;
    s.setEnginePitch = updateEnginePitch;
    s.maxEngineSoundPitch = enginePitch;
    return s;
}

// The floor of 0.1 on the ability limits the added drag to twice the strength: (1 / 5) / 0.1 = 2.
float OffroadDrag(float defaultDrag, float strength, float offroadAbility) {
    // An ability of 0 would make the drag infinite; the weakest car still moves.
    return defaultDrag + (strength / 5.0f) / std::max(offroadAbility, 0.1f);
}

float OffroadVolume(float speedKmh, float strength) {
    return std::clamp(speedKmh / 50.0f, 0.0f, 1.0f) * strength;
}

Vec3 DownforceLocal(float gravityY) {
    return {0.0f, kDownforcePerGravity * gravityY, 0.0f};
}

float RefilledNos(float nos, float consumption, float dt, float boostInput, float maxTank) {
    // An amount already above maxTank is returned as it is, not cut down to the tank size.
    if (boostInput >= 1.1f || nos >= maxTank) return nos;
    return std::min(maxTank, nos + consumption / 50.0f * dt);
}

// Level 1 ignores the engine speed; from level 2 the result is 0 up to and including 4000 rpm.
int TurboSound(int turboLevel, float engineRpm) {
    if (turboLevel == 1) return 1;
    if (turboLevel >= 2 && engineRpm > 4000.0f) return 2;
    return 0;
}

WheelFrictionCurve DriftForwardCurve(const WheelFrictionCurve& own) {
    return {0.25f, 1.0f, 0.8f, 0.5f, own.stiffness};
}

WheelFrictionCurve DriftSidewaysCurve(const WheelFrictionCurve& own) {
    return {0.4f, 1.0f, 0.5f, 0.75f, own.stiffness};
}

float DriftForceAppPointDistance(float own) {
    return std::clamp(own, 0.1f, 1.0f);
}

}  // namespace dg::performance
