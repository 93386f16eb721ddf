#include "game/race/RegisterRaceTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/WheelEffect.h"
#include "game/race/CarControl.h"
#include "game/race/CarEngine.h"

namespace dg {

void RegisterRaceTypes() {
    TypeBuilder<CarEngine>("CarEngine")
        .Field("_suspensionRange", &CarEngine::_suspensionRange)
        .Field("_suspensionDamper", &CarEngine::_suspensionDamper)
        .Field("_suspensionTarget", &CarEngine::_suspensionTarget)
        .Field("_suspensionSpringFront", &CarEngine::_suspensionSpringFront)
        .Field("_suspensionSpringRear", &CarEngine::_suspensionSpringRear)
        .Field("_slipfactor", &CarEngine::_slipfactor)
        .Field("_FRWheel", &CarEngine::_FRWheel)
        .Field("_FLWheel", &CarEngine::_FLWheel)
        .Field("_RRWheel", &CarEngine::_RRWheel)
        .Field("_RLWheel", &CarEngine::_RLWheel)
        .Field("_wheelCollider_Fr", &CarEngine::_wheelCollider_Fr)
        .Field("_wheelCollider_Fl", &CarEngine::_wheelCollider_Fl)
        .Field("_wheelCollider_Rr", &CarEngine::_wheelCollider_Rr)
        .Field("_wheelCollider_Rl", &CarEngine::_wheelCollider_Rl)
        .Field("_wheelEffects_Fr", &CarEngine::_wheelEffects_Fr)
        .Field("_wheelEffects_Fl", &CarEngine::_wheelEffects_Fl)
        .Field("_wheelEffects_Rr", &CarEngine::_wheelEffects_Rr)
        .Field("_wheelEffects_Rl", &CarEngine::_wheelEffects_Rl)
        .Field("_maximumTurn", &CarEngine::_maximumTurn)
        .Field("_minimumTurn", &CarEngine::_minimumTurn)
        .Field("_tractionControl", &CarEngine::_tractionControl)
        .Field("_tractionControlStep", &CarEngine::_tractionControlStep)
        .Field("_tractionControlSlip", &CarEngine::_tractionControlSlip)
        .Field("_engineTorqueCurve", &CarEngine::_engineTorqueCurve)
        .Field("_transmissionEfficiency", &CarEngine::_transmissionEfficiency)
        .Field("_gearRatios", &CarEngine::_gearRatios)
        .Field("_autoRPMChangeUp", &CarEngine::_autoRPMChangeUp)
        .Field("_autoRPMChangeDown", &CarEngine::_autoRPMChangeDown)
        .Field("_diffRatio", &CarEngine::_diffRatio)
        .Field("_frontalArea", &CarEngine::_frontalArea)
        .Field("_sideAreaMultiplier", &CarEngine::_sideAreaMultiplier)
        .Field("_coefDrag", &CarEngine::_coefDrag)
        .Field("_coefRollingResistance", &CarEngine::_coefRollingResistance)
        .Field("_coefEngineBraking", &CarEngine::_coefEngineBraking)
        .Field("_brakeTorque", &CarEngine::_brakeTorque)
        .Field("SpeedNeedle", &CarEngine::SpeedNeedle)
        .Field("RpmNeedle", &CarEngine::RpmNeedle)
        .Field("SpeedNeedleRotateRange", &CarEngine::SpeedNeedleRotateRange)
        .Field("RpmNeedleRotateRange", &CarEngine::RpmNeedleRotateRange)
        .Field("_NeedleSmoothing", &CarEngine::_NeedleSmoothing)
        .Field("steeringWheel", &CarEngine::steeringWheel)
        .Field("brakeEffects", &CarEngine::brakeEffects)
        .Field("reverseEffect", &CarEngine::reverseEffect)
        .Field("interiorActive", &CarEngine::interiorActive)
        .Field("speedType", &CarEngine::speedType)
        .Field("_centerOfMass", &CarEngine::_centerOfMass)
        .Field("_topSpeed", &CarEngine::_topSpeed)
        .Field("_start", &CarEngine::_start)
        .Field("_isPlayer", &CarEngine::_isPlayer)
        .Field("_canDrive", &CarEngine::_canDrive)
        .Operation("GetInput", &CarEngine::GetInput)
        .Operation("SetSidewaysStiffnessOverride", &CarEngine::SetSidewaysStiffnessOverride)
        .Operation("CapSpeed", &CarEngine::CapSpeed)
        .Operation("GetCurrentKPH", &CarEngine::GetCurrentKPH)
        .Operation("GetCurrentMPH", &CarEngine::GetCurrentMPH)
        .Operation("GetCurrentRPM", &CarEngine::GetCurrentRPM)
        .Operation("GetCurrentGear", &CarEngine::GetCurrentGear);
    TypeBuilder<CarControl>("CarControl").Field("car", &CarControl::car);
}

}  // namespace dg
