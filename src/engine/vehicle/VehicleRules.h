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
    // After the wheel got its start values back (at start and whenever the settings are re-applied);
    // `previous` holds what the wheel had just before.
    virtual void OnApplyWheelSettings(VehicleController& /*vehicle*/, WheelCollider& /*wheel*/,
                                      const WheelStartValues& /*start*/,
                                      const WheelStartValues& /*previous*/) {}
    // False while the wheels' ground effects (skids, smoke, off-road contact) are off, as for a car shown in
    // a menu; the suspension still carries the car.
    virtual bool GroundEffectsEnabled(const VehicleController& /*vehicle*/) const { return true; }
};

}  // namespace dg
