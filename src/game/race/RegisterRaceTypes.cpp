/*
 * Describes the race's components to the engine's type system and adds the track strip to the mesh
 * generators. Each TypeBuilder chain pairs strings with member pointers: Field for data, Operation
 * for methods. The compiler checks the pointers but not the strings, so a renamed member needs a
 * decision about its string as well. The components meet at run time in UiManager, which holds the
 * cars, switches the cameras and calls several of the CarEngine methods listed here.
 */
#include "game/race/RegisterRaceTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetField.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "engine/vehicle/WheelEffect.h"
#include "game/race/CarControl.h"
#include "game/race/CarEngine.h"
#include "game/race/RaceCameras.h"
#include "game/race/UiManager.h"
#include "game/race/geometry/TrackStripMesh.h"

namespace dg {

// The string is the registered name and stands apart from the C++ identifier, although the two are
// spelled alike throughout. Odd spellings such as IniciaStartGird, targetOffSet and
// _virtualSensitivy are therefore part of the names: correcting a string changes what the member
// is registered as, whatever happens to the member itself.
void RegisterRaceTypes() {
    // Some of these fields are also written by UiManager during a race, so a value set beforehand
    // may not last. Its Awake clears _start on the first four cars of its list and the end of the
    // countdown sets it. Its ShowCamera sets interiorActive to 1 or 0 on car 0, and its autopilot
    // clears _isPlayer there. It reads speedType each frame to choose between mph and Km/h.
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
    // The car is the single registered link. UiManager finds this component on the player's car
    // and disables it when the autopilot takes over.
    TypeBuilder<CarControl>("CarControl").Field("car", &CarControl::car);

    // Only part of the class is registered. The text labels, the gear sprite, the revolution
    // slider, the dashboard and the result columns are left out, as is carControl, which Awake
    // fills from the cars. Setting finalMenu has a side effect: Awake then skips BuildRaceHud. A
    // value given to running is lost, since Awake resets it, while waitTime, leadIn, totalLaps and
    // stuckSeconds are settings the race reads and leaves alone. The place is an operation because
    // its value is private and has only a getter.
    TypeBuilder<UiManager>("UiManager")
        .Field("car", &UiManager::car)
        .Field("cameras", &UiManager::cameras)
        .Field("dollyCam", &UiManager::dollyCam)
        .Field("finalCam", &UiManager::finalCam)
        .Field("finalMenu", &UiManager::finalMenu)
        .Field("startLights", &UiManager::startLights)
        .Field("rendStartLight", &UiManager::rendStartLight)
        .Field("lightTextureR", &UiManager::lightTextureR)
        .Field("lightTextureG", &UiManager::lightTextureG)
        .Field("waitTime", &UiManager::waitTime)
        .Field("leadIn", &UiManager::leadIn)
        .Field("running", &UiManager::running)
        .Field("speedometer", &UiManager::speedometer)
        .Field("interiorLow", &UiManager::interiorLow)
        .Field("interiorHi", &UiManager::interiorHi)
        .Field("lap", &UiManager::lap)
        .Field("totalLaps", &UiManager::totalLaps)
        .Field("currentActiveCam", &UiManager::currentActiveCam)
        .Field("playerAutopilot", &UiManager::playerAutopilot)
        .Field("finishedCars", &UiManager::finishedCars)
        .Field("raceTime", &UiManager::raceTime)
        .Field("raceOver", &UiManager::raceOver)
        .Field("stuckSeconds", &UiManager::stuckSeconds)
        .Field("recoveries", &UiManager::recoveries)
        .Operation("IniciaStartGird", &UiManager::IniciaStartGird)
        .Operation("NextCamera", &UiManager::NextCamera)
        .Operation("StartWait", &UiManager::StartWait)
        .Operation("SceneLoad", &UiManager::SceneLoad)
        .Operation("Quit", &UiManager::Quit)
        .Operation("place", &UiManager::place);
    // While the object in UiManager's dollyCam is active, UiManager::Start leaves the grid
    // sequence to the dolly's hand-over, so the lamps wait for that call to IniciaStartGird.
    TypeBuilder<StartingGridDollyCam>("StartingGridDollyCam")
        .Field("target", &StartingGridDollyCam::target)
        .Field("camManager", &StartingGridDollyCam::camManager)
        .Field("speed", &StartingGridDollyCam::speed)
        .Field("stopDistance", &StartingGridDollyCam::stopDistance)
        .Field("lookDistance", &StartingGridDollyCam::lookDistance)
        .Field("lookAtTarget", &StartingGridDollyCam::lookAtTarget)
        .Field("targetOffSet", &StartingGridDollyCam::targetOffSet)
        .Operation("ResetCamera", &StartingGridDollyCam::ResetCamera);
    // UiManager shows and hides its cameras as plain game objects, so this class and the two after
    // it can change without touching the switching code.
    TypeBuilder<StaticCam>("StaticCam")
        .Field("target", &StaticCam::target)
        .Field("TrackTarget", &StaticCam::TrackTarget);
    // The type plays no part in choosing the interior read-outs: UiManager::ShowCamera goes by the
    // object's name, "Driver Camera".
    TypeBuilder<DriverCam>("DriverCam")
        .Field("_car", &DriverCam::_car)
        .Field("_target", &DriverCam::_target)
        .Field("_rotationalDamping", &DriverCam::_rotationalDamping)
        .Field("_virtualSensitivy", &DriverCam::_virtualSensitivy)
        .Field("_cam", &DriverCam::_cam)
        .Field("_defaultFOV", &DriverCam::_defaultFOV);
    // Registered with fields alone, like the two cameras before it, so none of its methods can be
    // reached by a registered name.
    TypeBuilder<Camera_Flyby>("Camera_Flyby")
        .Field("cameraSensitivity", &Camera_Flyby::cameraSensitivity)
        .Field("climbSpeed", &Camera_Flyby::climbSpeed)
        .Field("normalMoveSpeed", &Camera_Flyby::normalMoveSpeed)
        .Field("slowMoveFactor", &Camera_Flyby::slowMoveFactor)
        .Field("fastMoveFactor", &Camera_Flyby::fastMoveFactor)
        .Field("rotationX", &Camera_Flyby::rotationX)
        .Field("rotationY", &Camera_Flyby::rotationY);
    // The generator reads its own parameters by name, so none are listed here. All but "points"
    // have defaults in GenerateTrackStrip; fewer than three points make it throw a ContentError.
    MeshGenerators::Register("trackStrip", GenerateTrackStrip);
}

}  // namespace dg
