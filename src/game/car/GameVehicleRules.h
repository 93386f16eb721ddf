#pragma once

#include "engine/vehicle/VehicleRules.h"

namespace dg {

// The game's additions to the vehicle model, read from the game-wide state every physics step: off-road drag
// and sound, downforce, NOS refill, the turbo sound, the garage flag and the drift friction.
class GameVehicleRules : public VehicleRules {
  public:
    void OnPhysicsStep(VehicleController& vehicle, float dt) override;
    void OnApplyWheelSettings(VehicleController& vehicle, WheelCollider& wheel, const WheelStartValues& start,
                              const WheelStartValues& previous) override;
    bool GroundEffectsEnabled(const VehicleController& vehicle) const override;
};

}  // namespace dg
