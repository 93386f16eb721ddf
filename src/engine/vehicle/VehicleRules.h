#pragma once

#include "engine/physics/WheelFrictionCurve.h"

namespace dg {

class VehicleController;
class WheelCollider;

// A wheel's behaviour values as it started; re-applying the wheel settings starts from these.
struct WheelStartValues {
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    float forceAppPointDistance = 0.0f;
};

// How a game extends the vehicle model: extra work in each physics step and its own say on the wheels'
// behaviour. Installed once with VehicleController::SetRules.
class VehicleRules {
public:
    virtual ~VehicleRules() = default;
    // Inside every physics step of every vehicle, after the controller set its wheels' torques.
    virtual void OnPhysicsStep(VehicleController& /*vehicle*/, float /*dt*/) {}
    // After the wheel got its start values back (at start and whenever the settings are re-applied).
    virtual void OnApplyWheelSettings(VehicleController& /*vehicle*/, WheelCollider& /*wheel*/,
                                      const WheelStartValues& /*start*/) {}
    // False while the wheels must not touch anything (a car shown in a menu).
    virtual bool WheelContactEnabled(const VehicleController& /*vehicle*/) const { return true; }
};

}  // namespace dg
