/*
 * Turns driver input into steering, motor torque and brake torque, and derives revs, gear and tyre
 * effects from how the wheels respond. GetInput stores the pedals and steers at once; FixedUpdate
 * turns the stored throttle into forces. The order inside FixedUpdate matters: motor torque uses
 * the revs and gear left by the step before, then CalculateRPM refreshes the revs and slip that
 * Gear and the traction control read. Start has to fill the wheel arrays before any of this can
 * reach a wheel. Update only runs down the timer that softens the throttle after an upshift.
 */
#include "game/race/CarEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/WheelEffect.h"

namespace dg {

namespace {
// Zero counts as positive, so a released throttle agrees with forward motion and opposes backward
// motion in the comparisons below.
float SignOf(float x) {
    return x >= 0.0f ? 1.0f : -1.0f;
}
}  // namespace

// Narrows the player's steering angle as speed rises. With a maximum of 30, speed 20 gives 30 / 20
// * 10 = 15 degrees, while speed 5 gives 60, which is over 30 and falls back to the maximum. Other
// drivers, and a car at rest, get the full angle, which also avoids dividing by zero.
float CarEngine::SteerLimit(int maximumTurn, float currentSpeed, bool isPlayer) {
    const float max = static_cast<float>(maximumTurn);
    if (!isPlayer || !(currentSpeed > 0.0f)) return max;
    const float turn = max / currentSpeed * 10.0f;
    return turn > 30.0f ? max : turn;
}

// Multiplying v by |v| squares the speed but keeps its sign, so each component opposes its own
// motion. With the default coefficients k is about 0.301, so 20 m/s forward gives about -120 N;
// sideways and vertical motion meet three times that.
Vec3 CarEngine::DragLocal(const Vec3& v, float coefDrag, float frontalArea, float sideAreaMultiplier) {
    const float k = coefDrag * 0.5f * frontalArea * 1.2041f;
    const float side = k * sideAreaMultiplier;
    return {-v.x * std::fabs(v.x) * side, -v.y * std::fabs(v.y) * side, -v.z * std::fabs(v.z) * k};
}

float CarEngine::RollingResistance(float forwardSpeed, float coefRollingResistance, float mass) {
    // Below this threshold, about 0.098 m/s for a coefficient of 0.01, the force is dropped. A
    // constant force would otherwise push a nearly stopped car back and forth across zero.
    if (std::fabs(forwardSpeed) < coefRollingResistance * 9.81f) return 0.0f;
    return -SignOf(forwardSpeed) * coefRollingResistance * 9.81f * mass;
}

// Brakes only when the throttle's sign opposes the motion. At 10 m/s forward with throttle -1,
// brake torque 1000, coefficient 0.54 and 3000 rpm, the result is 1000 + 0.54 * 50 = 1027. Near
// standstill it is zero, so a car can pull away in reverse.
float CarEngine::WheelBrakeTorque(float throttle, float forwardSpeed, float brakeTorque,
                                  float coefEngineBraking, float rpm) {
    if (std::fabs(forwardSpeed) < 0.01f) return 0.0f;
    if (SignOf(throttle) != SignOf(forwardSpeed))
        return brakeTorque * std::fabs(throttle) + coefEngineBraking * rpm / 60.0f;
    return 0.0f;
}

// Finds the first key at or above rpm and blends from the key before it, so the keys must be in
// ascending rpm order. With the default curve, 2000 rpm lies 0.4 of the way from 1000 to 3500 and
// gives 340. Outside the keys the end values hold, and an empty curve gives no torque.
float CarEngine::TorqueAt(float rpm) const {
    const auto& k = _engineTorqueCurve;
    if (k.empty()) return 0.0f;
    if (rpm <= k.front().x) return k.front().y;
    for (size_t i = 1; i < k.size(); ++i)
        if (rpm <= k[i].x) {
            const float t = (rpm - k[i - 1].x) / std::max(k[i].x - k[i - 1].x, 1e-6f);
            return Lerp(k[i - 1].y, k[i].y, t);
        }
    return k.back().y;
}

// Uses the length of the whole velocity, so it is never negative and includes sideways and
// vertical motion, unlike GetCurrentMPS.
float CarEngine::CurrentSpeed() const {
    const RigidBody* rb = _rigidbody.Get();
    return rb ? glm::length(rb->velocity()) * kSpeedFactor : 0.0f;
}

// Projects the velocity on the car's forward axis: negative in reverse, and near zero in a pure
// sideways slide.
float CarEngine::GetCurrentMPS() const {
    const RigidBody* rb = _rigidbody.Get();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

float CarEngine::GetCurrentMPH() const {
    return GetCurrentMPS() * kSpeedFactor;
}
float CarEngine::GetCurrentKPH() const {
    return GetCurrentMPS() * kKphFactor;
}
float CarEngine::GetCurrentRPM() const {
    // While the drive model is switched off no revs are calculated, so the reading follows the
    // pedal instead: half throttle shows 2250.
    return _start ? _rpm : std::max(_controllerThrottle, 0.0f) * 4500.0f;
}

void CarEngine::Awake() {
    // Cached here because Start needs the body for the centre of mass and FixedUpdate does nothing
    // without it.
    _rigidbody = GetComponent<RigidBody>();
}

void CarEngine::Start() {
    // All three arrays share one order, front pair first. Loops elsewhere depend on it by testing
    // i < 2 for the front and i >= 2 for the rear.
    _wheelMeshes = {_FRWheel, _FLWheel, _RRWheel, _RLWheel};
    _wheelColliers = {_wheelCollider_Fr, _wheelCollider_Fl, _wheelCollider_Rr, _wheelCollider_Rl};
    _wheelEffects = {_wheelEffects_Fr, _wheelEffects_Fl, _wheelEffects_Rr, _wheelEffects_Rl};
    if (Transform* n = SpeedNeedle.Get()) SpeedEulers = n->localEulerAngles();
    if (Transform* n = RpmNeedle.Get()) RpmdEulers = n->localEulerAngles();
    if (GameObject* b = brakeEffects.Get()) b->SetActive(false);
    if (GameObject* r = reverseEffect.Get()) r->SetActive(false);
    _tractionScale = 1.0f;
    if (Transform* c = _centerOfMass.Get())
        if (RigidBody* rb = _rigidbody.Get()) rb->SetCenterOfMass(c->localPosition());
    // These assignments replace whatever the curves held before Start, and must come before
    // SetUpWheels, which copies two of them to the wheels.
    _sidewaysWFC = {0.11f, 1.0f, 2.5f, 0.55f, 0.75f};
    _forwardsWFC = {0.4f, 1.0f, 0.8f, 0.55f, 1.0f};
    // Friction scales the forward stiffness from this stored base every step.
    _cachedForwardsStiffness = _forwardsWFC.stiffness;
    _brakeWFC = {1.1f, 1.5f, 2.0f, 0.65f, 1.0f};
    _hand_brakeWFC = {0.4f, 1.0f, 0.8f, 0.55f, 0.2f};
    _handbrakeFWFC = {1.0f, 1.0f, 2.0f, 0.5f, 2.5f};
    SetUpWheels();
    CapSpeed();
}

// Applies the suspension and starting friction once. Friction replaces both friction curves on
// every driven step, but the suspension values are not written again here, so later changes to
// those fields have no effect.
void CarEngine::SetUpWheels() {
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider* w = _wheelColliers[i].Get();
        if (!w) continue;
        w->suspensionDistance = _suspensionRange;
        w->suspensionSpring = {i < 2 ? _suspensionSpringFront : _suspensionSpringRear, _suspensionDamper,
                               _suspensionTarget};
        w->mass = 150.0f;
        w->wheelDampingRate = 1.25f;
        w->forceAppPointDistance = 0.0f;
        w->sidewaysFriction = _sidewaysWFC;
        w->forwardFriction = _forwardsWFC;
    }
}

// Takes one set of driver inputs: moves the wheel meshes, stores the pedals, steers the front
// wheels and updates lights, steering wheel and tyre effects. No motor or brake torque is set
// here.
void CarEngine::GetInput(float steering, float accel, float footbrake, float handbrake) {
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider* w = _wheelColliers[i].Get();
        Transform* mesh = _wheelMeshes[i].Get();
        if (!w || !mesh) continue;
        Vec3 p;
        Quat q;
        // The collider moves with suspension, steering and spin, so the visible wheel copies its
        // pose. A wheel lacking either collider or mesh is skipped.
        w->GetWorldPose(p, q);
        mesh->SetPositionAndRotation(p, q);
    }
    _controllerThrottle = accel;
    // Only the negative half of the axis counts as braking: -0.7 becomes 0.7 and any positive
    // value becomes 0. The result drives the brake light, while the braking torque comes from the
    // throttle's sign in ApplyBrakes.
    BrakeInput = -std::clamp(footbrake, -1.0f, 0.0f);
    // A held hand brake switches the hand-brake tyre behaviour on.
    _handbrake = std::clamp(handbrake, 0.0f, 1.0f) > 0.5f;

    const float turn = SteerLimit(_maximumTurn, CurrentSpeed(), _isPlayer);
    _steer = std::clamp(steering, -1.0f, 1.0f) * turn;
    for (size_t i = 0; i < 2; ++i)
        if (WheelCollider* w = _wheelColliers[i].Get()) w->steerAngle = _steer;

    const WheelCollider* fr = _wheelColliers[0].Get();
    const float frRpm = fr ? fr->rpm() : 0.0f;
    // The front right wheel's direction picks the light: pulling back while it rolls forward or
    // stands shows the brake light, and rolling backward shows the reverse light. A missing wheel
    // reads as 0 rpm.
    if (GameObject* b = brakeEffects.Get()) b->SetActive(BrakeInput != 0.0f && frRpm > -0.01f);
    if (GameObject* r = reverseEffect.Get()) r->SetActive(frRpm < -0.01f);

    if (interiorActive == 1)
        if (Transform* sw = steeringWheel.Get()) {
            const Vec3 e = sw->localEulerAngles();
            // The cockpit wheel turns from the raw input, not the speed-limited angle, so it still
            // reaches 30 * 1.5 = 45 degrees at full lock when the road wheels barely turn.
            const Quat target =
                QuatFromEuler(Vec3(e.x, e.y, std::clamp(steering, -1.0f, 1.0f) * _maximumTurn * 1.5f));
            sw->SetLocalRotation(glm::slerp(sw->localRotation(), target, Clamp01(Time::deltaTime() * 2.5f)));
        }

    // Only one tyre may start the skid sound at a time. The flag is not cleared when the sounding
    // wheel stops in the loop below, so another slipping wheel can take over at the next call at
    // the earliest.
    bool anyPlaying = false;
    for (const auto& e : _wheelEffects)
        if (e && e->PlayingAudio) anyPlaying = true;
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider* w = _wheelColliers[i].Get();
        WheelEffect* fx = _wheelEffects[i].Get();
        if (!w || !fx) continue;
        WheelHit hit;
        // A wheel off the ground has no hit and counts as not slipping, which ends its trail and
        // sound.
        const bool slipping = w->GetGroundHit(hit) && (std::fabs(hit.forwardSlip) >= _slipfactor ||
                                                       std::fabs(hit.sidewaysSlip) >= _slipfactor);
        if (slipping) {
            fx->EmitTyreSmoke();
            if (!anyPlaying) {
                fx->PlayAudio();
                anyPlaying = true;
            }
        } else {
            if (fx->PlayingAudio) fx->StopAudio();
            fx->EndSkidTrail();
        }
    }
}

void CarEngine::Update() {
    // Runs below zero between shifts; FixedUpdate clamps it, so that does no harm.
    _gearChange -= Time::deltaTime();
}

void CarEngine::FixedUpdate() {
    RigidBody* rb = _rigidbody.Get();
    if (!rb) return;
    const Vec3 v = transform().InverseTransformDirection(rb->velocity());
    // Mixes the pedal with the previous throttle while the shift timer runs. An upshift leaves
    // throttle 0 and timer 0.5, so a full pedal first comes back as 0.5 and then climbs; once the
    // timer is spent the pedal passes straight through.
    _throttle = Lerp(_controllerThrottle, _throttle, Clamp01(_gearChange));
    if (_start) {
        Friction(v);
        Resistance(v);
        MotorTorque();
        ApplyBrakes(v);
        CalculateRPM();
        Gear();
        // Uses the slip just measured to scale the torque of the next step. At 0.05 per step, full
        // torque takes 20 slipping steps to fade to nothing and as many to return.
        if (_tractionControl) {
            if (std::fabs(_forwardSlip) > _tractionControlSlip)
                _tractionScale = std::max(_tractionScale - _tractionControlStep, 0.0f);
            else
                _tractionScale = std::min(_tractionScale + _tractionControlStep, 1.0f);
        }
        Revs = _rpm / 5000.0f;
    }
    if (interiorActive == 1) Needles();
}

// Rebuilds every wheel's friction from the current gear, throttle direction and hand brake, so
// nothing written to the curves elsewhere outlasts a step.
void CarEngine::Friction(const Vec3& v) {
    const float c = _cachedForwardsStiffness;
    WheelFrictionCurve sideways = _sidewaysWFC;
    sideways.stiffness =
        _sidewaysStiffnessOverride != -1.0f ? _sidewaysStiffnessOverride : _slipfactor * 2.5f;
    WheelFrictionCurve braking = _brakeWFC;
    braking.stiffness = _slipfactor * 2.5f;
    WheelFrictionCurve forward = _forwardsWFC;
    // Forward grip rises with the gear: with a base of 1, gear 0 gives 0.25 + 0.75 / 6 = 0.375 and
    // gear 5 gives the full 1.
    forward.stiffness = Lerp(0.25f * c, c, Clamp01(static_cast<float>(_currentGear + 1) / 6.0f));
    const bool against = SignOf(_throttle) != SignOf(v.z);
    for (auto& ref : _wheelColliers) {
        WheelCollider* w = ref.Get();
        if (!w) continue;
        w->sidewaysFriction = sideways;
        w->forwardFriction = against ? braking : forward;
        if (_handbrake) {
            w->sidewaysFriction = _hand_brakeWFC;
            w->brakeTorque = 10000.0f;
        }
    }
    // The override lasts for one step, so a surface that wants to keep it has to set it again each
    // step.
    _sidewaysStiffnessOverride = -1.0f;
}

// Relies on FixedUpdate having checked the rigid body, which is used here without a test. Drag is
// worked out in the car's own axes and must be turned to world space before it is applied.
void CarEngine::Resistance(const Vec3& v) {
    RigidBody* rb = _rigidbody.Get();
    rb->AddForce(transform().TransformDirection(DragLocal(v, _coefDrag, _frontalArea, _sideAreaMultiplier)));
    if (_canDrive)
        rb->AddForce(transform().forward() * RollingResistance(v.z, _coefRollingResistance, rb->mass));
    if (_addOffRoadForce) {
        // Each unit of _offRoadHit adds 5000 of backward force, and the random upward push that
        // shakes the car has a limit growing with it too.
        rb->AddForce(-transform().forward() * (static_cast<float>(_offRoadHit) * 5000.0f));
        rb->AddForce(Vec3(0, static_cast<float>(Random::Range(0, _offRoadHit * 8000 + 1)), 0));
    }
    if (_addSlipForce) rb->AddForce(Vec3(0, static_cast<float>(Random::Range(0, 6001)), 0));
    // Both flags are requests for a single step; the bumps stop unless they are raised again.
    _addOffRoadForce = false;
    _addSlipForce = false;
}

void CarEngine::MotorTorque() {
    const float ratio = _gearRatios.empty()
                            ? 1.0f
                            : _gearRatios[static_cast<size_t>(
                                  std::clamp(_currentGear, 0, static_cast<int>(_gearRatios.size()) - 1))];
    // Clamping the revs lets a standing car pull: at 0 rpm the curve is read at 1000. In first
    // gear at full throttle that is 300 * 2.3 * 3.42 * 0.7, about 1652, and every wheel gets the
    // whole amount rather than a share. A negative throttle makes it reverse torque.
    const float torque = TorqueAt(std::clamp(std::fabs(_rpm), 1000.0f, 5500.0f)) * _throttle *
                         (_tractionControl ? _tractionScale : 1.0f) * ratio * _diffRatio *
                         _transmissionEfficiency;
    lastMotorTorque_ = torque;
    for (auto& ref : _wheelColliers)
        if (WheelCollider* w = ref.Get()) w->motorTorque = torque;
    const WheelCollider* fr = _wheelColliers[0].Get();
    if (GameObject* r = reverseEffect.Get()) r->SetActive(fr && fr->rpm() < -0.01f);
}

// Has to run after Friction because it overwrites the brake torque on all wheels, leaving the
// front ones with the pedal value alone under the hand brake. Writing zero is also what releases
// the brakes.
void CarEngine::ApplyBrakes(const Vec3& v) {
    const float b = WheelBrakeTorque(_throttle, v.z, _brakeTorque, _coefEngineBraking, _rpm);
    for (size_t i = 0; i < 4; ++i)
        if (WheelCollider* w = _wheelColliers[i].Get())
            // The hand brake holds the rear wheels on top of the pedal.
            w->brakeTorque = (_handbrake && i >= 2) ? std::max(b, 10000.0f) : b;
}

// Works the revs back from the rear left wheel through gear and differential: 500 wheel rpm in
// first gear is 500 * 2.3 * 3.42 = 3933. A wheel turning backward gives negative revs.
void CarEngine::CalculateRPM() {
    const WheelCollider* rl = _wheelColliers[3].Get();
    const float ratio = _gearRatios.empty()
                            ? 1.0f
                            : _gearRatios[static_cast<size_t>(
                                  std::clamp(_currentGear, 0, static_cast<int>(_gearRatios.size()) - 1))];
    _rpm = (rl ? rl->rpm() : 0.0f) * ratio * _diffRatio;
    _isSlipping = false;
    // The scan ends at the first slipping wheel, and wheels in the air are passed over, so a slip
    // value can remain from an earlier step. Forward slip comes from the front pair only, sideways
    // slip from the rear pair only.
    for (size_t i = 0; i < 4 && !_isSlipping; ++i) {
        const WheelCollider* w = _wheelColliers[i].Get();
        WheelHit hit;
        if (!w || !w->GetGroundHit(hit)) continue;
        if (i < 2) {
            _forwardSlip = hit.forwardSlip;
            _isSlipping = std::fabs(_forwardSlip) > 0.3f;
        } else {
            _sidewaysSlip = hit.sidewaysSlip;
            _isSlipping = std::fabs(_sidewaysSlip) > 0.15f;
        }
    }
}

void CarEngine::Gear() {
    // Reversing gives a negative speed and so also lands here, which keeps the car in the lowest
    // gear.
    if (GetCurrentMPH() < 5.0f) {
        _currentGear = 0;
        return;
    }
    // With fewer than six ratios the top gear shrinks to match, and with none it is -1, which
    // blocks every upshift.
    const int top = std::min(5, static_cast<int>(_gearRatios.size()) - 1);
    if (_currentGear >= 1 && _rpm < _autoRPMChangeDown) {
        --_currentGear;
        _gearChange = 0.0f;
    }
    // Shifting from gear 0 at 4600 rpm lands near 4600 * 1.78 / 2.3 = 3560, well above the
    // downshift limit, so the box does not hunt. The cut throttle and half-second timer imitate
    // the clutch; a downshift clears the timer instead.
    if (_currentGear <= 4 && _currentGear < top && _rpm > _autoRPMChangeUp) {
        ++_currentGear;
        _gearChange = 0.5f;
        _throttle = 0.0f;
    }
}

// Moves each needle a fraction of the way to its target per call, changing only z; x and y are
// drawn to the angles saved in Start. The rev needle follows at half the rate.
void CarEngine::Needles() {
    const float dt = Time::deltaTime();
    if (Transform* n = SpeedNeedle.Get()) {
        const float speed = speedTypeMPH ? GetCurrentMPH() : GetCurrentKPH();
        const float z = Lerp(SpeedNeedleRotateRange.x, SpeedNeedleRotateRange.y, speed / 400.0f);
        const Vec3 e = n->localEulerAngles();
        n->SetLocalEulerAngles(
            glm::mix(e, Vec3(SpeedEulers.x, SpeedEulers.y, z), Clamp01(dt * _NeedleSmoothing)));
    }
    if (Transform* n = RpmNeedle.Get()) {
        const float z =
            Lerp(RpmNeedleRotateRange.x, RpmNeedleRotateRange.y, GetCurrentRPM() * 0.5f / 4500.0f);
        const Vec3 e = n->localEulerAngles();
        n->SetLocalEulerAngles(
            glm::mix(e, Vec3(RpmdEulers.x, RpmdEulers.y, z), Clamp01(dt * _NeedleSmoothing * 0.5f)));
    }
}

}  // namespace dg
