/*
 * Runs a four-wheel car from inside the physics step. SetDriveInput stores the clamped inputs;
 * PrePhysicsStep reads what the wheels touched and passes it through steering, engine and gears,
 * drive and brakes, and drift assist, then adds yaw help, downforce and boost before the rules
 * hook and the sound levels. The order counts: steer angles feed the stability check, engine revs
 * feed the torque, and the torque scale set by drift assist is used one step later. Wheels 0 and 1
 * are the front pair, 2 and 3 the rear, left before right.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace dg {

bool VehicleController::automaticGear = true;

namespace {
// One slot shared by all controllers, built on first use. It is empty until SetRules fills it, so
// the code here checks for null before each call.
std::shared_ptr<VehicleRules>& RulesSlot() {
    static std::shared_ptr<VehicleRules> rules;
    return rules;
}
constexpr float kMinDriftSpeed = 10.0f;  // km/h
}  // namespace

void VehicleController::SetRules(std::shared_ptr<VehicleRules> rules) {
    RulesSlot() = std::move(rules);
}
// The pointer is borrowed: SetRules may destroy the old rules, so do not keep it across such a
// call.
VehicleRules* VehicleController::rules() {
    return RulesSlot().get();
}

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    // OnDestroy clears world_, so the listener is removed here just when that call has not
    // happened.
    if (world_) world_->RemoveListener(this);
}

void VehicleController::Awake() {
    body_ = gameObject().GetComponentInParent<RigidBody>();
    if (Scene* scene = gameObject().scene()) {
        world_ = &scene->System<PhysicsWorld>();
        world_->AddListener(this, 0);
    }
    engineRPM = minEngineRPM;
}

void VehicleController::OnDestroy() {
    if (world_) world_->RemoveListener(this);
    world_ = nullptr;
}

void VehicleController::OnEnable() {}

void VehicleController::OnDisable() {
    // Routines stop with the component: a change under way is dropped.
    changingGear = false;
    // The controller stays a physics listener while disabled, and PrePhysicsStep then works with
    // zero inputs; this lets the wheels go at once.
    for (auto& w : wheels)
        if (WheelCollider* wc = w.Get()) {
            wc->motorTorque = 0.0f;
            wc->brakeTorque = 0.0f;
        }
}

void VehicleController::Start() {
    FindWheels();
    // Must follow FindWheels and come before the first ApplyWheelSettings, which goes back to
    // these values each time.
    for (size_t i = 0; i < wheels.size(); ++i)
        if (WheelCollider* wc = wheels[i].Get())
            startValues_[i] = {wc->forwardFriction, wc->sidewaysFriction, wc->forceAppPointDistance};
    started_ = true;
    ApplyWheelSettings();
}

void VehicleController::FindWheels() {
    bool any = false;
    for (auto& w : wheels)
        any = any || static_cast<bool>(w);
    // One wheel assigned by hand is enough to keep the whole set as it is.
    if (any) return;
    std::vector<WheelCollider*> found;
    gameObject().GetComponentsInChildren<WheelCollider>(found, true);
    if (found.size() < 4) return;
    // Front pair first (larger z), left before right.
    auto local = [this](WheelCollider* w) {
        // Measured in the car's own space, so the sorting does not depend on where the car stands
        // or faces.
        return transform().InverseTransformPoint(w->transform().TransformPoint(w->center));
    };
    std::sort(found.begin(), found.end(),
              [&](WheelCollider* a, WheelCollider* b) { return local(a).z > local(b).z; });
    std::sort(found.begin(), found.begin() + 2,
              [&](WheelCollider* a, WheelCollider* b) { return local(a).x < local(b).x; });
    std::sort(found.begin() + 2, found.begin() + 4,
              [&](WheelCollider* a, WheelCollider* b) { return local(a).x < local(b).x; });
    for (size_t i = 0; i < 4; ++i)
        wheels[i] = found[i];
}

void VehicleController::ApplyWheelSettings() {
    // Before Start the start values are not recorded, and applying them would wipe the wheels'
    // friction.
    if (!started_) return;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wc = wheels[i].Get();
        if (!wc) continue;
        // Taken before the reset, so the rules can compare what the wheel had with what it started
        // from. Resetting first keeps repeated calls from piling changes on each other.
        const WheelStartValues previous{wc->forwardFriction, wc->sidewaysFriction, wc->forceAppPointDistance};
        wc->forwardFriction = startValues_[i].forwardFriction;
        wc->sidewaysFriction = startValues_[i].sidewaysFriction;
        wc->forceAppPointDistance = startValues_[i].forceAppPointDistance;
        if (VehicleRules* r = rules()) r->OnApplyWheelSettings(*this, *wc, startValues_[i], previous);
    }
}

void VehicleController::Repair() {
    damage.Repair();
}

bool VehicleController::WheelGrounded(int i) const {
    if (i < 0 || i >= 4) return false;
    const WheelCollider* wc = wheels[static_cast<size_t>(i)].Get();
    return wc && wc->isGrounded();
}

void VehicleController::SetDriveInput(float steer, float accel, float footbrake, float handbrake) {
    steerInput = std::clamp(steer, -1.0f, 1.0f);
    gasInput = std::clamp(accel, 0.0f, 1.0f);
    // The footbrake comes in as -1 to 0 and is kept as 0 to 1: -0.6 becomes 0.6, and a positive
    // value counts as no braking.
    brakeInput = -std::clamp(footbrake, -1.0f, 0.0f);
    handbrakeInput = std::clamp(handbrake, 0.0f, 1.0f);
}

void VehicleController::GearChange(int gear) {
    if (!isActiveAndEnabled()) return;
    // A new request replaces the one under way and its delay starts again, so two changes cannot
    // finish one after the other.
    if (gearRoutine_) StopRoutine(gearRoutine_);
    gearRoutine_ = StartRoutine(GearChangeRoutine(gear));
}

Routine VehicleController::GearChangeRoutine(int gear) {
    // The old gear and direction stay in force during the delay, while this flag cuts the engine
    // torque. Any negative gear means reverse; a gear too high ends in the last one, so 7 in a
    // five-speed box gives index 4.
    changingGear = true;
    if (gearShiftingDelay > 0.0f) co_await WaitForSeconds{gearShiftingDelay};
    if (gear < 0) {
        direction = -1;
        currentGear = 0;
    } else {
        direction = 1;
        currentGear = std::clamp(gear, 0, std::max(totalGears() - 1, 0));
    }
    changingGear = false;
    ++gearShiftCount;
}

// Full torque up to 75% of the maximum revs, then a straight fall toward 55%, and nothing from the
// maximum on, which acts as the rev limiter. With a maximum of 7000, 5250 gives 1.0 and 6125 gives
// 0.775.
float VehicleController::TorqueCurve(float rpm) const {
    if (rpm >= maxEngineRPM) return 0.0f;
    const float x = rpm / std::max(maxEngineRPM, 1.0f);
    return 1.0f - 0.45f * std::clamp((x - 0.75f) / 0.25f, 0.0f, 1.0f);
}

// Derives the ratio at which maxspeed in the last gear meets maxEngineRPM, from the mean wheel
// radius. At 180 km/h on 0.35 m wheels the wheels turn at about 1364 rpm, so 7000 engine rpm and a
// last ratio of 1 give about 5.13. It scales the revs only; the drive torque does not use it.
float VehicleController::FinalDrive() const {
    float radius = 0.0f;
    int count = 0;
    for (auto& w : wheels)
        if (const WheelCollider* wc = w.Get()) {
            radius += wc->radius;
            ++count;
        }
    radius = count ? radius / static_cast<float>(count) : 0.35f;
    const float topRatio = gearRatios.empty() ? 1.0f : gearRatios.back();
    const float wheelRpmAtTop =
        (std::max(maxspeed, 1.0f) / 3.6f) / std::max(radius, 0.01f) * 60.0f / (2.0f * kPi);
    return maxEngineRPM / std::max(wheelRpmAtTop * topRatio, 1e-3f);
}

void VehicleController::UpdateSteering(float steer, float /*dt*/) {
    WheelCollider* fl = wheel(0);
    WheelCollider* fr = wheel(1);
    if (!fl || !fr) return;
    const float maxAngle =
        Lerp(steerAngle, highspeedsteerAngle, Clamp01(speed / std::max(highspeedsteerAngleAtspeed, 1.0f)));
    float delta = steer * maxAngle;
    RigidBody* rb = body_.Get();
    // Keeps the front wheels within the useful slip angle of the way the front axle really moves,
    // yaw included. With an extremum slip of 0.2 and a limit of 1 the margin is about 11.3
    // degrees: an axle moving 20 degrees to the right gets at least 8.7 degrees of steering, even
    // with the wheel centred. At low forward speed the direction of motion says little, so no
    // limit applies.
    if (steerSlipLimit > 0.0f && rb && isGrounded && speed > 20.0f) {
        const Vec3 axle = transform().TransformPoint(
            0.5f * (fl->transform().localPosition() + fr->transform().localPosition()));
        const Vec3 local = transform().InverseTransformDirection(
            rb->velocity() + glm::cross(rb->angularVelocity(), axle - rb->worldCenterOfMass()));
        if (local.z > 3.0f) {
            const float going = std::atan2(local.x, local.z) * kRad2Deg;
            const float peak =
                std::atan(std::max(fl->sidewaysFriction.extremumSlip, 0.01f)) * kRad2Deg * steerSlipLimit;
            delta = std::clamp(delta, going - peak, going + peak);
        }
    }
    // Near zero the tangent below would vanish and the turning radius would grow without bound.
    if (std::fabs(delta) < 1e-4f) {
        fl->steerAngle = fr->steerAngle = 0.0f;
        return;
    }
    // Ackermann: both front wheels point around the same centre on the rear axle's line.
    const Vec3 pfl = transform().InverseTransformPoint(fl->transform().TransformPoint(fl->center));
    const Vec3 pfr = transform().InverseTransformPoint(fr->transform().TransformPoint(fr->center));
    float wheelbase = 2.6f;
    if (WheelCollider* rl = wheel(2)) {
        const Vec3 prl = transform().InverseTransformPoint(rl->transform().TransformPoint(rl->center));
        wheelbase = std::max(0.5f, pfl.z - prl.z);
    }
    const float track = std::fabs(pfr.x - pfl.x);
    // The radius is that of the middle of the axle; each wheel is half a track nearer or farther.
    // With a wheelbase of 2.6, a track of 1.5 and 20 degrees, it is 7.14 m, giving about 22.1
    // degrees inside and 18.2 outside. The 0.1 floor covers turns whose centre would fall inside
    // the track.
    const float radius = wheelbase / std::tan(std::fabs(delta) * kDeg2Rad);
    const float inner = std::atan(wheelbase / std::max(radius - 0.5f * track, 0.1f)) * kRad2Deg;
    const float outer = std::atan(wheelbase / (radius + 0.5f * track)) * kRad2Deg;
    const float sign = delta > 0.0f ? 1.0f : -1.0f;
    // Turning right, the right wheel is the inner one.
    fr->steerAngle = sign * (delta > 0.0f ? inner : outer);
    fl->steerAngle = sign * (delta > 0.0f ? outer : inner);
}

void VehicleController::UpdateEngineAndGears(float dt, float forwardSpeed) {
    const bool drive = isActiveAndEnabled();
    const float gas = drive ? Clamp01(gasInput) : 0.0f;
    const float brake = drive ? Clamp01(brakeInput) : 0.0f;
    // Reverse and forward swap only near standstill, with one pedal well down and the other
    // released. Skipping this during a change keeps each step from restarting the shift delay.
    if (drive && automaticGear && !changingGear) {
        if (direction == 1 && forwardSpeed < 1.0f && brake > 0.5f && gas < 0.1f)
            GearChange(-1);
        else if (direction == -1 && forwardSpeed > -1.0f && gas > 0.5f && brake < 0.1f)
            GearChange(0);
    }
    float omega = 0.0f;
    int driven = 0;
    for (size_t i = 0; i < 4; ++i) {
        const bool front = i < 2;
        // Comparing the two flags picks the front wheels for FWD and the rear ones otherwise.
        const bool isDriven = wheelDrive == WheelDrive::AWD || (front == (wheelDrive == WheelDrive::FWD));
        if (const WheelCollider* wc = wheels[i].Get(); wc && isDriven) {
            omega += std::fabs(wc->angularVelocity());
            ++driven;
        }
    }
    omega = driven ? omega / static_cast<float>(driven) : 0.0f;
    const float ratio = direction == -1
                            ? reverseRatio
                            : (gearRatios.empty() ? 1.0f : gearRatios[static_cast<size_t>(currentGear)]);
    const float throttle = direction == -1 && automaticGear ? brake : gas;
    float target = omega * 60.0f / (2.0f * kPi) * ratio * FinalDrive();
    // With the drive cut the revs sag to 70% or follow the pedal. For an idle of 1000 and a
    // maximum of 7000, full throttle holds at least 2800 during a change and 3850 when pulling
    // away.
    if (!drive || changingGear) {
        target = std::max(target * 0.7f, minEngineRPM + throttle * 0.3f * (maxEngineRPM - minEngineRPM));
        if (!drive) target = minEngineRPM;
    } else if (currentGear == 0 || direction == -1) {
        // The clutch slips at pull-away.
        target = std::max(target, minEngineRPM + throttle * (0.55f * maxEngineRPM - minEngineRPM));
    }
    // The 2% above the maximum lets the smoothed revs really reach it; easing toward the maximum
    // itself would only come close, and the torque would not cut out.
    target = std::clamp(target, minEngineRPM, maxEngineRPM * 1.02f);
    engineRPM = Lerp(engineRPM, target, Clamp01(dt * 10.0f));

    // Shifting up needs some gas and forward motion, so wheels spinning on the spot do not run
    // through the gears.
    if (drive && automaticGear && !changingGear && direction == 1 && totalGears() > 0) {
        if (engineRPM > gearShiftUpRPM && currentGear < totalGears() - 1 && gas > 0.05f &&
            forwardSpeed > 1.0f)
            GearChange(currentGear + 1);
        else if (engineRPM < gearShiftDownRPM && currentGear > 0)
            GearChange(currentGear - 1);
    }
}

void VehicleController::ApplyDriveAndBrakes(float dt, float /*forwardSpeed*/, float gas, float brake,
                                            float handbrake) {
    // In automatic reverse the pedals trade places: the brake drives the car backwards and the gas
    // slows it.
    const bool reverseAuto = direction == -1 && automaticGear;
    const float throttle = reverseAuto ? brake : gas;
    const float pedalBrake = reverseAuto ? gas : brake;
    const float ratio = direction == -1
                            ? reverseRatio
                            : (gearRatios.empty() ? 1.0f : gearRatios[static_cast<size_t>(currentGear)]);
    float torque = engineTorque * ratio * TorqueCurve(engineRPM) * throttle;
    if (direction == 1 && speed >= maxspeed) torque = 0.0f;
    if (direction == -1 && speed >= 40.0f) torque = 0.0f;
    if (changingGear || !isActiveAndEnabled()) torque = 0.0f;
    // This is the scale from the previous step, because ApplyDriftAssist runs after this method.
    torque *= slideTorqueScale_;
    // Boost stops once NoS is down to 5, so the store is not used to the last drop. The flag is
    // also read later in the step for the push on the body.
    boosting =
        useNOS && boostInput > 1.1f && NoS > 5.0f && gas > 0.5f && direction == 1 && isActiveAndEnabled();
    if (boosting) {
        torque *= NoSTorqueMultiplier;
        NoS = std::max(0.0f, NoS - NoSConsumption * dt);
    }
    if (useTurbo) {
        // The turbo needs half a second from nothing to full and then adds 30% torque.
        turboBoost =
            MoveTowards(turboBoost, gas * Clamp01(engineRPM / std::max(maxEngineRPM, 1.0f)), dt * 2.0f);
        torque *= 1.0f + 0.3f * turboBoost;
    } else {
        turboBoost = 0.0f;
    }

    // Stability: against over-rotation brake the outer front wheel; against under-rotation take engine torque
    // away (braking a rear wheel there would cost the rear its grip). The wanted yaw rate is what the
    // steering asks for, limited by what the tyres can give at this speed.
    int espWheel = -1;
    float espTorque = 0.0f;
    RigidBody* rb = body_.Get();
    // A driver who asked for drifting gets no stability brake against it.
    if (ESP && driftAssist < 0.5f && rb && isGrounded && speed > 20.0f) {
        const float v = speed / 3.6f;
        const float yaw = glm::dot(rb->angularVelocity(), transform().up());
        const WheelCollider* fl = wheel(0);
        const WheelCollider* rl = wheel(2);
        const float wheelbase =
            (fl && rl) ? std::max(0.5f, transform().InverseTransformPoint(fl->transform().position()).z -
                                            transform().InverseTransformPoint(rl->transform().position()).z)
                       : 2.6f;
        const float steerMean = fl && wheel(1) ? 0.5f * (fl->steerAngle + wheel(1)->steerAngle) : 0.0f;
        // The cap is a cornering force of about 1 g: at 72 km/h it is 0.49 rad/s, although 10
        // degrees of steering on a 2.6 m wheelbase would ask for 1.36.
        const float limit = 9.81f / std::max(v, 1.0f);
        const float wanted = std::clamp(v * std::tan(steerMean * kDeg2Rad) / wheelbase, -limit, limit);
        const float error = yaw - wanted;
        if (std::fabs(error) > ESPThreshold) {
            if (std::fabs(yaw) > std::fabs(wanted)) {
                // Positive yaw turns right, which makes the left front wheel the outer one. An
                // error of 0.4 rad/s brakes it with a fifth of brakeTorque.
                espWheel = yaw > 0.0f ? 0 : 1;
                espTorque = std::min(1.0f, std::fabs(error)) * brakeTorque * 0.5f;
            } else {
                torque *= 0.5f;
            }
        }
    }

    // Counts fitted wheels only, so an empty slot does not swallow a share of the torque.
    int drivenCount = 0;
    for (size_t i = 0; i < 4; ++i) {
        const bool front = i < 2;
        if (wheels[i] && (wheelDrive == WheelDrive::AWD || (front == (wheelDrive == WheelDrive::FWD))))
            ++drivenCount;
    }
    for (size_t i = 0; i < 4; ++i) {
        WheelCollider* wc = wheels[i].Get();
        if (!wc) continue;
        const bool front = i < 2;
        const bool driven = wheelDrive == WheelDrive::AWD || (front == (wheelDrive == WheelDrive::FWD));
        WheelHit hit;
        const bool grounded = wc->GetGroundHit(hit);
        // A slipping driven wheel loses its torque within a sixth of a second and regains it in a
        // third, so the cut bites faster than it lets go.
        if (TCS && driftAssist < 0.5f && grounded && driven && hit.forwardSlip < -TCSThreshold)
            tractionScale_[i] = std::max(0.0f, tractionScale_[i] - 6.0f * dt);
        else
            tractionScale_[i] = std::min(1.0f, tractionScale_[i] + 3.0f * dt);
        const float scale = TCS ? tractionScale_[i] : 1.0f;
        wc->motorTorque = driven && drivenCount ? torque / static_cast<float>(drivenCount) *
                                                      static_cast<float>(direction) * scale
                                                : 0.0f;

        float b = pedalBrake * brakeTorque;
        // Multiplying by the direction lets the same test find a locking wheel when reversing.
        if (ABS && b > 0.0f && grounded && hit.forwardSlip * static_cast<float>(direction) > ABSThreshold)
            b = 0.0f;
        // Stability and handbrake torque come after the ABS release, so ABS cannot cancel them;
        // taking the maximum means they never weaken the foot brake.
        if (static_cast<int>(i) == espWheel) b = std::max(b, espTorque);
        if (!front && handbrake > 0.0f) {
            b = std::max(b, handbrake * handbrakeTorque);
            // The handbrake holds the rear wheels: no engine torque fights it there.
            wc->motorTorque *= 1.0f - handbrake;
        }
        wc->brakeTorque = b;
    }
}

// Needs a body: PrePhysicsStep has already returned when there is none. It runs with the assist at
// zero too, since it also updates slipAngle and puts the torque and grip scales back to 1.
void VehicleController::ApplyDriftAssist(float gas, float steer, float handbrake) {
    RigidBody* rb = body_.Get();
    const Vec3 up = transform().up();
    Vec3 v = rb->velocity();
    v -= up * glm::dot(v, up);
    Vec3 f = transform().forward();
    f -= up * glm::dot(f, up);
    const float planar = glm::length(v);
    float rearLoose = 0.0f;
    bool sliding = false;
    if (planar >= 1.0f && glm::length(f) >= 1e-3f) {
        v /= planar;
        f = glm::normalize(f);
        // Positive when the car moves to the right of its nose, that is, when the tail hangs out
        // in a left turn.
        slipAngle = std::atan2(glm::dot(glm::cross(f, v), up), glm::dot(f, v)) / kDeg2Rad;
    } else {
        slipAngle = 0.0f;
    }
    const float assist = Clamp01(driftAssist);
    const float slip = std::fabs(slipAngle);
    const bool able = assist > 0.0f && groundedWheels >= 3 && direction == 1 && isActiveAndEnabled();
    // A slide starts above 6 degrees but lasts down to 2, so it does not flicker on and off near
    // the limit. Beyond 120 degrees the car is going backwards and gets no help. A positive
    // slideEntrySpeed_ marks a slide under way.
    if (able && speed > 15.0f && slip > (slideEntrySpeed_ > 0.0f ? 2.0f : 6.0f) && slip < 120.0f) {
        sliding = true;
        if (slideEntrySpeed_ <= 0.0f) slideEntrySpeed_ = planar;
        // Fades the help in from 2 to 12 degrees; 7 degrees gives half.
        const float share = Clamp01((slip - 2.0f) / 10.0f);
        // A driver on the gas keeps the slide going: the rear spins and loses side grip, and the speed the
        // sliding tyres scrub away comes back along the motion, up to the speed the slide began with.
        rearLoose = assist * gas * share * 0.3f;
        const float deficit = std::max(0.0f, std::min(slideEntrySpeed_, maxspeed / 3.6f) - planar);
        // A slide begun at 20 m/s and now at 19 gets 5 m/s² before the assist, gas and share
        // factors.
        const float accel = std::min(8.0f, 2.0f + deficit * 3.0f) * assist * gas * share;
        if (deficit > 0.0f) rb->AddForce(v * (rb->mass * accel));

        // The slide follows the wheel: straight ahead holds it near the hold angle, counter-steer closes it,
        // steering into the turn opens it, and a spin is caught. The yaw is led toward the rate that moves
        // the slip angle there.
        const float side = slipAngle > 0.0f ? 1.0f : -1.0f;
        // Into the turn is positive whichever way the car slides. With a hold angle of 30 degrees,
        // a straight wheel aims for 21, full steering into the turn for 36 and full counter-steer
        // for 6.
        const float into = std::clamp(-steer * side, -1.0f, 1.0f);
        const float target = side * driftHoldAngle * std::clamp(0.7f + 0.5f * into, 0.15f, 1.2f);
        const float yaw = glm::dot(rb->angularVelocity(), up);
        float pathRate = 0.0f;  // turn rate of the motion, rad/s, positive turning right
        // After a near stop lastMotion_ is zero, and no turn rate can be taken from it.
        if (glm::length(lastMotion_) > 0.5f) {
            const float turned =
                std::atan2(glm::dot(glm::cross(lastMotion_, v), up), glm::dot(lastMotion_, v));
            pathRate = turned / std::max(Time::fixedDeltaTime(), 1e-4f);
        }
        // The slip angle changes by the path's turn rate minus the car's yaw, so this yaw closes
        // the gap at 2.5 times its size per second. On a straight path, slip 10 and target 21 give
        // about -0.48 rad/s: the nose turns further left and the slide opens.
        const float wantedYaw = pathRate - 2.5f * (target - slipAngle) * kDeg2Rad;
        const float alpha = std::clamp(5.0f * (wantedYaw - yaw), -8.0f, 8.0f) * assist;
        rb->AddTorque(up * (alpha * rb->inertiaTensor().y));
    } else if (able && handbrake > 0.0f && std::fabs(steer) > 0.1f && speed > 20.0f) {
        // A handbrake pull with the wheel turned swings the tail out, whatever the engine pulls at the front.
        rb->AddTorque(up * (steer * handbrake * assist * 3.0f * rb->inertiaTensor().y));
    }
    // v has unit length here, so the next step compares directions, not speeds.
    lastMotion_ = planar >= 1.0f ? v : Vec3(0.0f);
    if (!sliding) slideEntrySpeed_ = 0.0f;
    // In a held slide the gas keeps the slide going, not the speed rising: the engine gives what holds the
    // speed the slide began with.
    slideTorqueScale_ = 1.0f;
    // Going 1.5 m/s faster than at the start of the slide halves the torque at full assist; the
    // floor is 15%.
    if (sliding)
        slideTorqueScale_ =
            Lerp(1.0f, std::clamp(1.0f - (planar - slideEntrySpeed_) / 3.0f, 0.15f, 1.0f), assist);
    // Written every step, so the rear tyres get their full side grip back as soon as the slide
    // ends.
    for (int i = 2; i < 4; ++i)
        if (WheelCollider* wc = wheel(i)) wc->sideGripScale = 1.0f - rearLoose;
}

void VehicleController::UpdateSounds(float dt, float gas) {
    engineSoundPitch =
        Lerp(minEngineSoundPitch, maxEngineSoundPitch,
             Clamp01((engineRPM - minEngineRPM) / std::max(maxEngineRPM - minEngineRPM, 1.0f)));
    // Louder on the gas and louder up the revs; a hard crash (at full volume) stands out over it.
    const float revs = Clamp01((engineRPM - minEngineRPM) / std::max(maxEngineRPM - minEngineRPM, 1.0f));
    engineSoundVolume = (0.2f + 0.3f * gas + 0.25f * revs) * maxEngineSoundVolume;
    float skid = 0.0f;
    for (auto& w : wheels) {
        const WheelCollider* wc = w.Get();
        if (!wc || !wc->isGrounded()) continue;
        const WheelHit& h = wc->groundHit();
        // The wheel that slips most sets the level: silent up to a combined slip of 0.4, full at
        // 1.4.
        skid = std::max(skid, Clamp01(std::hypot(h.forwardSlip, h.sidewaysSlip) - 0.4f));
    }
    // The screech comes in fast and fades slowly, so a slide sounds like one slide, not bursts.
    const float skidTarget = groundEffects ? skid : 0.0f;
    skidVolume = MoveTowards(skidVolume, skidTarget, dt * (skidTarget > skidVolume ? 8.0f : 2.0f));
    turboSoundVolume = useTurbo ? turboBoost : 0.0f;
    // Needs the gas to fall from above 0.7 to below 0.2 between two steps; a slow lift does not
    // count. lastGas_ must therefore be updated after the test.
    if (useTurbo && lastGas_ > 0.7f && gas < 0.2f && engineRPM > 4000.0f) ++turboBlowOffCount;
    lastGas_ = gas;
}

void VehicleController::PrePhysicsStep(float dt) {
    RigidBody* rb = body_.Get();
    if (!rb || !rb->inWorld() || !gameObject().activeInHierarchy()) return;
    if (!started_) return;
    // With no rules set, ground effects are on.
    groundEffects = !rules() || rules()->GroundEffectsEnabled(*this);

    const Vec3 v = rb->velocity();
    const Vec3 fwd = transform().forward();
    const float forwardSpeed = glm::dot(v, fwd);
    speed = glm::length(v) * 3.6f;

    // A disabled controller still measures speed and ground contact, but all its inputs count as
    // zero.
    const bool drive = isActiveAndEnabled();
    const float gas = drive ? Clamp01(gasInput) : 0.0f;
    const float brake = drive ? Clamp01(brakeInput) : 0.0f;
    const float steer = drive ? std::clamp(steerInput, -1.0f, 1.0f) : 0.0f;
    const float handbrake = drive ? Clamp01(handbrakeInput) : 0.0f;

    // What the wheels met in the last step.
    groundedWheels = 0;
    offroadStrength = 0.0f;
    onSand = false;
    for (auto& w : wheels) {
        const WheelCollider* wc = w.Get();
        if (!wc || !wc->isGrounded()) continue;
        ++groundedWheels;
        // The wheel still counts as grounded without ground effects; just the surface is ignored.
        if (!groundEffects) continue;
        if (const Collider* c = wc->groundHit().collider) {
            if (c->material.ground == GroundKind::OffRoad)
                offroadStrength = std::max(offroadStrength, c->material.offroadStrength);
            if (c->material.ground == GroundKind::Sand) {
                onSand = true;
                offroadStrength = std::max(offroadStrength, c->material.offroadStrength);
            }
        }
    }
    isGrounded = groundedWheels > 0;
    bool sliding = false;
    // Only the rear wheels decide, so a front end washing wide is not a drift.
    for (int i = 2; i < 4; ++i) {
        const WheelCollider* wc = wheel(i);
        if (wc && wc->isGrounded() && std::fabs(wc->groundHit().sidewaysSlip) > driftingSlipThreshold)
            sliding = true;
    }
    drifting = sliding && speed > kMinDriftSpeed;

    UpdateSteering(steer, dt);
    UpdateEngineAndGears(dt, forwardSpeed);
    ApplyDriveAndBrakes(dt, forwardSpeed, gas, brake, handbrake);
    ApplyDriftAssist(gas, steer, handbrake);

    const Vec3 up = transform().up();
    // Turns the velocity along with the nose: with a helper of 0.5, a 2 degree turn of the car
    // bends its path by 1 degree. A heading going from 359 to 1 is unwrapped to 2, and a jump of
    // 10 degrees or more, as when the car is set down elsewhere, is ignored. Losing a wheel's
    // contact drops the stored yaw so that a stale one is not used on landing.
    if (steerHelper > 0.0f && groundedWheels == 4) {
        const float yaw = transform().eulerAngles().y;
        if (hadYaw_) {
            float d = yaw - lastYaw_;
            if (d > 180.0f) d -= 360.0f;
            if (d < -180.0f) d += 360.0f;
            if (std::fabs(d) < 10.0f) rb->SetVelocity(glm::angleAxis(d * steerHelper * kDeg2Rad, up) * v);
        }
        lastYaw_ = yaw;
        hadYaw_ = true;
    } else {
        hadYaw_ = false;
    }
    // Grows with the square of the speed: three times as fast presses nine times as hard.
    if (downforce > 0.0f) rb->AddForce(-up * downforce * glm::dot(v, v));
    if (boosting && groundedWheels >= 2 && speed < maxspeed) {
        Vec3 push = fwd - up * glm::dot(fwd, up);
        // Scaling by mass makes NoSAcceleration the same for light and heavy cars.
        if (glm::length(push) > 1e-3f) rb->AddForce(glm::normalize(push) * (rb->mass * NoSAcceleration));
    }

    // Runs after the controller has set its wheels and forces, so the rules have the last word in
    // the step.
    if (VehicleRules* r = rules()) r->OnPhysicsStep(*this, dt);
    UpdateSounds(dt, gas);
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
    if (collision.contactCount == 0) return;
    const ContactPoint& c = collision.contacts[0];
    // Only the speed into the surface counts: scraping along a wall at 20 m/s while moving 3 m/s
    // into it is a hit of 3. Anything under 1 is ignored.
    const float impact = std::fabs(glm::dot(collision.relativeVelocity, c.normal));
    if (impact < 1.0f) return;
    // VehicleCamera compares this counter with the last value it saw and then reads
    // lastCrashSpeed.
    ++crashCount;
    lastCrashSpeed = impact;
    lastCrashPoint = c.point;
    lastCrashNormal = c.normal;
    // The damage works in the car's own space, so the point and normal are converted first.
    if (useDamage)
        damage.Impact(transform().InverseTransformPoint(c.point),
                      transform().InverseTransformDirection(c.normal), impact);
}

}  // namespace dg
