/*
 * Publishes the vehicle components under string names, so that data files and scripts can reach
 * members that C++ addresses directly. Each builder chain handles one type: Field pairs a name
 * with a data member, StaticField with a class-wide variable and Operation with a member function.
 * The pointers name members, not objects, so no car has to exist when this runs. Some entries link
 * the components to each other: an AI driver's tracker leads to a circuit, from which the driver
 * builds its racing line.
 */
#include "engine/vehicle/RegisterVehicleTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/TyreEffects.h"
#include "engine/vehicle/VehicleAIDriver.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRecovery.h"
#include "engine/vehicle/WaypointCircuit.h"
#include "engine/vehicle/WaypointProgressTracker.h"
#include "engine/vehicle/WheelCamera.h"
#include "engine/vehicle/WheelEffect.h"
#include "engine/vehicle/WheelVisual.h"

namespace dg {

// Each chain is one expression on a temporary builder that is gone at the semicolon, so a new
// member belongs before it. Renaming a C++ member stops the compile here, but a changed string
// still compiles and leaves files that use the old name behind.
void RegisterVehicleTypes() {
    // WheelVisual registers through its own static Reflect(); the types below are described from
    // outside, so the members they name must be accessible here.
    WheelVisual::Reflect();
    // automaticGear is one value shared by every car, hence StaticField. TyreEffects compares
    // speed with a threshold in km/h, so the unit of that field matters outside this class too.
    TypeBuilder<VehicleController>("VehicleController")
        .StaticField("automaticGear", &VehicleController::automaticGear)
        .Field("wheels", &VehicleController::wheels)
        .Field("chassis", &VehicleController::chassis)
        .Field("wheelDrive", &VehicleController::wheelDrive)
        .Field("gasInput", &VehicleController::gasInput)
        .Field("brakeInput", &VehicleController::brakeInput)
        .Field("steerInput", &VehicleController::steerInput)
        .Field("handbrakeInput", &VehicleController::handbrakeInput)
        .Field("boostInput", &VehicleController::boostInput)
        .Field("engineTorque", &VehicleController::engineTorque)
        .Field("maxspeed", &VehicleController::maxspeed)
        .Field("minEngineRPM", &VehicleController::minEngineRPM)
        .Field("maxEngineRPM", &VehicleController::maxEngineRPM)
        .Field("gearRatios", &VehicleController::gearRatios)
        .Field("gearShiftingDelay", &VehicleController::gearShiftingDelay)
        .Field("brakeTorque", &VehicleController::brakeTorque)
        .Field("handbrakeTorque", &VehicleController::handbrakeTorque)
        .Field("steerAngle", &VehicleController::steerAngle)
        .Field("highspeedsteerAngle", &VehicleController::highspeedsteerAngle)
        .Field("steerHelper", &VehicleController::steerHelper)
        .Field("useNOS", &VehicleController::useNOS)
        .Field("NoS", &VehicleController::NoS)
        .Field("NoSAcceleration", &VehicleController::NoSAcceleration)
        .Field("driftAssist", &VehicleController::driftAssist)
        .Field("slipAngle", &VehicleController::slipAngle)
        .Field("NoSConsumption", &VehicleController::NoSConsumption)
        .Field("useTurbo", &VehicleController::useTurbo)
        .Field("ABS", &VehicleController::ABS)
        .Field("TCS", &VehicleController::TCS)
        .Field("ESP", &VehicleController::ESP)
        .Field("downforce", &VehicleController::downforce)
        .Field("useDamage", &VehicleController::useDamage)
        .Field("minEngineSoundPitch", &VehicleController::minEngineSoundPitch)
        .Field("maxEngineSoundPitch", &VehicleController::maxEngineSoundPitch)
        .Field("maxEngineSoundVolume", &VehicleController::maxEngineSoundVolume)
        .Field("unitMultiplier", &VehicleController::unitMultiplier)
        .Field("speed", &VehicleController::speed)
        .Field("engineRPM", &VehicleController::engineRPM)
        .Field("currentGear", &VehicleController::currentGear)
        .Field("direction", &VehicleController::direction)
        .Field("drifting", &VehicleController::drifting)
        .Operation("GearChange", &VehicleController::GearChange)
        .Operation("ApplyWheelSettings", &VehicleController::ApplyWheelSettings)
        .Operation("Repair", &VehicleController::Repair);
    // CarGrounded and CarAirborne are functions to call, hence Operation; the other entries are
    // data.
    TypeBuilder<VehicleCamera>("VehicleCamera")
        .Field("playerCar", &VehicleCamera::playerCar)
        .Field("cameraMode", &VehicleCamera::cameraMode)
        .Field("TPSDistance", &VehicleCamera::TPSDistance)
        .Field("TPSHeight", &VehicleCamera::TPSHeight)
        .Field("TPSRotationDamping", &VehicleCamera::TPSRotationDamping)
        .Field("TPSMinimumFOV", &VehicleCamera::TPSMinimumFOV)
        .Field("TPSMaximumFOV", &VehicleCamera::TPSMaximumFOV)
        .Field("FPSFOV", &VehicleCamera::FPSFOV)
        .Field("useShake", &VehicleCamera::useShake)
        .Field("shakeAmount", &VehicleCamera::shakeAmount)
        .Field("boostFOV", &VehicleCamera::boostFOV)
        .Field("impactShake", &VehicleCamera::impactShake)
        .Field("fieldOfView", &VehicleCamera::fieldOfView)
        .Operation("CarGrounded", &VehicleCamera::CarGrounded)
        .Operation("CarAirborne", &VehicleCamera::CarAirborne);
    // AI drivers rebuild their racing line when Length() differs from the length they built it
    // for. An edit to the waypoints that leaves the length equal keeps the old line.
    TypeBuilder<WaypointCircuit>("WaypointCircuit")
        .Field("waypoints", &WaypointCircuit::waypoints)
        .Field("smoothRoute", &WaypointCircuit::smoothRoute)
        .Operation("CachePositionsAndDistances", &WaypointCircuit::CachePositionsAndDistances);
    // With a circuit of positive length here, an AI driver using this tracker races along it;
    // otherwise it follows its own target, if it has one. The leading underscores are part of the
    // registered names.
    TypeBuilder<WaypointProgressTracker>("WaypointProgressTracker")
        .Field("circuit", &WaypointProgressTracker::circuit)
        .Field("target", &WaypointProgressTracker::target)
        .Field("lookAheadForTargetOffset", &WaypointProgressTracker::lookAheadForTargetOffset)
        .Field("lookAheadForTargetFactor", &WaypointProgressTracker::lookAheadForTargetFactor)
        .Field("_progressDistance", &WaypointProgressTracker::_progressDistance)
        .Field("_startPosition", &WaypointProgressTracker::_startPosition)
        .Operation("Reset", &WaypointProgressTracker::Reset);
    // Settings and results stand side by side here. wantedSpeed and reversing are overwritten
    // while the car races, and passOffset is eased onward from its current value. topSpeed,
    // lineHalfWidth, lateralGrip and brakingDecel are also baked into the racing line, so a later
    // change reaches only the per-step checks until the next build.
    TypeBuilder<VehicleAIDriver>("VehicleAIDriver")
        .Field("target", &VehicleAIDriver::target)
        .Field("driving", &VehicleAIDriver::driving)
        .Field("topSpeed", &VehicleAIDriver::topSpeed)
        .Field("cautiousSpeedFactor", &VehicleAIDriver::cautiousSpeedFactor)
        .Field("cautiousMaxAngle", &VehicleAIDriver::cautiousMaxAngle)
        .Field("steerSensitivity", &VehicleAIDriver::steerSensitivity)
        .Field("accelSensitivity", &VehicleAIDriver::accelSensitivity)
        .Field("brakeSensitivity", &VehicleAIDriver::brakeSensitivity)
        .Field("lateralWanderDistance", &VehicleAIDriver::lateralWanderDistance)
        .Field("brakeCondition", &VehicleAIDriver::brakeCondition)
        .Field("tracker", &VehicleAIDriver::tracker)
        .Field("lineHalfWidth", &VehicleAIDriver::lineHalfWidth)
        .Field("lateralGrip", &VehicleAIDriver::lateralGrip)
        .Field("brakingDecel", &VehicleAIDriver::brakingDecel)
        .Field("wheelBase", &VehicleAIDriver::wheelBase)
        .Field("maxSteerAngle", &VehicleAIDriver::maxSteerAngle)
        .Field("carWidth", &VehicleAIDriver::carWidth)
        .Field("followTime", &VehicleAIDriver::followTime)
        .Field("stuckSeconds", &VehicleAIDriver::stuckSeconds)
        .Field("wantedSpeed", &VehicleAIDriver::wantedSpeed)
        .Field("passOffset", &VehicleAIDriver::passOffset)
        .Field("reversing", &VehicleAIDriver::reversing)
        .Field("reverseCount", &VehicleAIDriver::reverseCount);
    // Smoke, sound and trail are started or ended by calls from outside, unlike TyreEffects, which
    // works from its own FixedUpdate().
    TypeBuilder<WheelEffect>("WheelEffect")
        .Field("wheel", &WheelEffect::wheel)
        .Field("skidParticles", &WheelEffect::skidParticles)
        .Operation("EmitTyreSmoke", &WheelEffect::EmitTyreSmoke)
        .Operation("PlayAudio", &WheelEffect::PlayAudio)
        .Operation("StopAudio", &WheelEffect::StopAudio)
        .Operation("EndSkidTrail", &WheelEffect::EndSkidTrail);
    // Only the type and its name are given; no member is exposed.
    TypeBuilder<WheelCamera>("WheelCamera");
    // These numbers are read again every physics step, so a change counts from the next one. The
    // two materials are not listed: Start() uses them once, so C++ code sets them before that.
    TypeBuilder<TyreEffects>("TyreEffects")
        .Field("slipThreshold", &TyreEffects::slipThreshold)
        .Field("minimumSpeed", &TyreEffects::minimumSpeed)
        .Field("smokePerSecond", &TyreEffects::smokePerSecond);
    // Recover can be called by name; the other entries are data.
    TypeBuilder<VehicleRecovery>("VehicleRecovery")
        .Field("floorHeight", &VehicleRecovery::floorHeight)
        .Field("boundsMin", &VehicleRecovery::boundsMin)
        .Field("boundsMax", &VehicleRecovery::boundsMax)
        .Field("upsideDownSeconds", &VehicleRecovery::upsideDownSeconds)
        .Field("recoveries", &VehicleRecovery::recoveries)
        .Operation("Recover", &VehicleRecovery::Recover);
}

}  // namespace dg
