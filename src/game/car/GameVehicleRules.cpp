/*
 * Applies the game's own rules on top of the vehicle model, using TheManager's state. Each physics
 * step refills NOS and sets the turbo sound first, then, outside the garage, handles slide
 * assistance, rough ground and downforce. Drift friction is applied separately, when the wheel
 * settings are.
 */
#include "game/car/GameVehicleRules.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/PerformanceModel.h"
#include "game/core/TheManager.h"

namespace dg {

namespace {
constexpr float kDriftModeAssist = 1.0f;
constexpr float kGripModeAssist = 0.35f;
constexpr float kSteerSlipLimit = 0.75f;
}  // namespace

void GameVehicleRules::OnPhysicsStep(VehicleController& v, float dt) {
    // Comes before the garage check, so the tank and the turbo sound are kept up to date there
    // too.
    v.NoS = performance::RefilledNos(v.NoS, v.NoSConsumption, dt, v.boostInput, TheManager::maxNosTank);
    v.turboSound = performance::TurboSound(TheManager::currentTurboLevel, v.engineRPM);
    // In the garage the car only stands: no rough ground, no downforce.
    if (TheManager::menu) return;
    // Drift mode makes a held slide easy; grip mode still helps a little, so a slide takes skill, not luck.
    v.driftAssist = TheManager::driftMode ? kDriftModeAssist : kGripModeAssist;
    v.steerSlipLimit = kSteerSlipLimit;
    RigidBody* rb = v.rigid();
    if (!rb) return;

    // Sand counts as rough ground even when the off-road strength is zero.
    const bool rough = v.offroadStrength > 0.0f || v.onSand;
    AudioSource* sound = TheManager::offroadAudioSource.Get();
    if (rough) {
        // Drag is set from the default on each step, not added to the last value, so it cannot
        // build up.
        rb->drag = performance::OffroadDrag(TheManager::defaultRigidDrag, v.offroadStrength,
                                            TheManager::currentOffroadAbility);
        v.offroadSoundVolume = performance::OffroadVolume(v.speed, v.offroadStrength);
        if (sound) {
            // The object is woken before Play, because leaving rough ground deactivates it.
            if (!sound->gameObject().activeSelf()) sound->gameObject().SetActive(true);
            sound->volume = v.offroadSoundVolume;
            if (!sound->isPlaying()) sound->Play();
        }
        if (TheManager::skidMat) TheManager::skidMat->SetColor(Color(1.0f, 0.5f, 0.0f, 0.0f));
    } else {
        // Puts back what the rough branch changed: drag, sound and skid colour.
        rb->drag = TheManager::defaultRigidDrag;
        v.offroadSoundVolume = 0.0f;
        if (sound && sound->gameObject().activeSelf()) sound->gameObject().SetActive(false);
        if (TheManager::skidMat) TheManager::skidMat->SetColor(Color::Black());
    }

    // Gravity comes from the vehicle's physics world, so without one there is no downforce.
    if (!TheManager::dontApplyDownforce && v.world())
        rb->AddRelativeForce(performance::DownforceLocal(v.world()->gravity().y));
}

void GameVehicleRules::OnApplyWheelSettings(VehicleController&, WheelCollider& wheel, const WheelStartValues&,
                                            const WheelStartValues& previous) {
    // Off, the wheel keeps the start values just given back.
    if (!TheManager::driftMode) return;
    // The drift values are derived from the previous settings; the start values parameter is not
    // used.
    wheel.forwardFriction = performance::DriftForwardCurve(previous.forwardFriction);
    wheel.sidewaysFriction = performance::DriftSidewaysCurve(previous.sidewaysFriction);
    wheel.forceAppPointDistance = performance::DriftForceAppPointDistance(previous.forceAppPointDistance);
}

bool GameVehicleRules::GroundEffectsEnabled(const VehicleController&) const {
    // Ground effects follow the same garage flag that cuts the physics step short.
    return !TheManager::menu;
}

}  // namespace dg
