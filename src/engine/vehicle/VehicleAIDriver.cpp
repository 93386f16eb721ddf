/*
 * Drives a car without a player, deciding steering and throttle once per physics step and handing
 * them to the DriveInputReceiver on the same object. With a usable circuit it races: a prebuilt
 * line gives the base path and speed, traffic shifts the path sideways and may lower the speed,
 * and the bends ahead cap it again for the shifted path. Without one it chases a target transform
 * and slows by the chosen brake condition. Contacts reported through NoteContact() let the racing
 * branch tell a blocked car from one that merely stands still.
 */
#include "engine/vehicle/VehicleAIDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/DriveInputReceiver.h"
#include "engine/vehicle/WaypointCircuit.h"
#include "engine/vehicle/WaypointProgressTracker.h"

namespace dg {
namespace {

constexpr float kKmh = 3.6f;

// Brings a distance on a loop into -length/2 up to length/2, so cars on both sides of the start
// line compare properly: on 1000 m, 990 becomes -10. Needs a positive length.
float WrapGap(float gap, float length) {
    gap = std::fmod(gap, length);
    if (gap < -0.5f * length) gap += length;
    if (gap >= 0.5f * length) gap -= length;
    return gap;
}

}  // namespace

void VehicleAIDriver::Awake() {
    body_ = gameObject().GetComponentInParent<RigidBody>();
    // A phase for the sine waves in FollowTarget(), so that drivers do not wander in step.
    randomPerlin_ = Random::value() * 100.0f;
}

void VehicleAIDriver::Start() {
    BuildLine();
}

void VehicleAIDriver::BuildLine() {
    const WaypointProgressTracker* t = tracker.Get();
    const WaypointCircuit* c = t ? t->circuit.Get() : nullptr;
    if (!c || c->Length() <= 0.0f) return;
    RacingLine::Settings s;
    s.halfWidth = lineHalfWidth;
    s.lateralGrip = lateralGrip;
    s.braking = brakingDecel;
    s.topSpeed = topSpeed / kKmh;
    line_.Build(*c, s);
    // Race() compares this with the circuit's length to see whether the line is out of date.
    lineBuiltFor_ = c->Length();
}

void VehicleAIDriver::NoteContact(const Collision& c) {
    // Touching something other than the ground: a wall or another car.
    for (int i = 0; i < c.contactCount; ++i)
        if (std::fabs(c.contacts[static_cast<size_t>(i)].normal.y) < 0.7f) {
            // A normal with |y| under 0.7 belongs to a surface more than about 45 degrees from
            // level. Only the time is kept; Race() uses it when the car stops making progress.
            blockedAt_ = Time::time();
            return;
        }
}

void VehicleAIDriver::FixedUpdate() {
    auto* receiver = gameObject().GetComponent<DriveInputReceiver>();
    if (!receiver) return;
    RigidBody* rb = body_.Get();
    WaypointProgressTracker* tr = tracker.Get();
    Transform* t = target.Get();
    if (!driving || !rb || (!tr && !t)) {
        steer = 0.0f;
        accel = 0.0f;
        // With nothing to drive by, full footbrake and handbrake hold the car.
        receiver->SetDriveInput(0.0f, 0.0f, -1.0f, 1.0f);
        return;
    }
    if (tr && tr->circuit && tr->circuit->Length() > 0.0f)
        Race(*receiver, *tr, *rb);
    else if (t)
        FollowTarget(*receiver, *t, *rb);
}

// Finds the highest speed from which every bend within braking distance can still be met, with the
// car `offset` metres off its line. The prebuilt speeds hold only on the line itself, so a passing
// car needs this second look.
float VehicleAIDriver::SpeedForBendsAhead(float along, float offset, float speed) const {
    const float top = topSpeed / kKmh;
    const float b = std::max(brakingDecel, 0.5f);
    const float grip = std::max(lateralGrip, 0.5f);
    const float w = std::max(lineHalfWidth, 0.0f);
    // Braking distance plus 20 m: at 20 m/s and 6 m/s² that is 33 + 20 = 53 m.
    const float horizon = speed * speed / (2.0f * b) + 20.0f;
    float best = top;
    for (float d = 0.0f; d <= horizon; d += 4.0f) {
        const float k = line_.CurvatureAt(along + d);
        const float onLine = line_.OffsetAt(along + d);
        // The shift that is left after the track edge limits it. In a right bend of curvature
        // 0.04, 5 m to the right gives 0.04 / 0.8 = 0.05, so the radius drops from 25 m to 20 m.
        const float extra = std::clamp(onLine + offset, -w, w) - onLine;
        // Off the line toward the inside of a bend the radius is smaller.
        const float kEff = std::fabs(k / std::max(0.3f, 1.0f - k * extra));
        const float there = kEff > 1e-5f ? std::sqrt(grip / kEff) : top;
        // Speed now that brakes down to `there` over d metres: 13.4 m/s allowed 30 m ahead, at 6
        // m/s², permits about 23 m/s here.
        best = std::min(best, std::sqrt(there * there + 2.0f * b * d));
    }
    return best;
}

// Returns the sideways shift from the racing line that traffic calls for, 0 for none, and lowers
// `desired` where a car must be followed. Any car may lower the speed, but only the nearest
// relevant one sets the shift.
float VehicleAIDriver::Traffic(const WaypointProgressTracker& self, float along, float lateral, float speed,
                               float& desired) const {
    const WaypointCircuit* circuit = self.circuit.Get();
    const float length = circuit->Length();
    const float w = std::max(lineHalfWidth, 0.0f);
    const Vec3 fwd = transform().forward();
    // What this car would do on an empty track: worth passing anything slower.
    const float free = desired;
    float want = 0.0f;
    float nearest = 1e9f;
    constexpr float kCarLength = 4.5f;
    for (const WaypointProgressTracker* other : WaypointProgressTracker::All()) {
        if (other == &self || other->circuit.Get() != circuit || !other->isActiveAndEnabled()) continue;
        const float gap = WrapGap(other->AlongRoute() - along, length);
        // Looks one car length back and farther ahead with speed: 60 m at 20 m/s.
        if (gap < -kCarLength || gap > 10.0f + 2.5f * std::max(speed, 0.0f)) continue;
        const float theirs = other->LateralOffset();
        const RigidBody* body = other->gameObject().GetComponentInParent<RigidBody>();
        const float theirSpeed = body ? glm::dot(body->velocity(), fwd) : other->speed();
        const float lineThere = std::clamp(line_.OffsetAt(along + std::max(gap, 0.0f)), -w, w);
        // Either side of it, where this car fits.
        const float left = theirs - carWidth * 1.2f, right = theirs + carWidth * 1.2f;
        const bool leftFits = left >= -w, rightFits = right <= w;
        if (gap > kCarLength) {
            // Ahead: in the way where this car is heading, or on its line?
            const float mine = std::clamp(lineThere + passOffset, -w, w);
            const bool inTheWay = std::fabs(theirs - mine) < carWidth;
            // Still true once this car has pulled out, which keeps the pass going until the other
            // car is off the line or no longer ahead.
            const bool onTheLine = std::fabs(theirs - lineThere) < carWidth;
            if (inTheWay) {
                // Keep a gap that grows with its speed, closing it no faster than the gap allows.
                const float keep = 6.0f + followTime * std::max(theirSpeed, 0.0f);
                // At 15 m/s with a followTime of 1 s, keep is 21 m; a gap of 15 m then asks for 12
                // m/s, so the gap opens again.
                desired = std::min(desired, std::max(0.0f, theirSpeed + (gap - keep) * 0.5f));
            }
            // Tests `free`, since `desired` may just have been cut to the other car's pace, which
            // would call off the pass.
            if (!(inTheWay || onTheLine) || free <= theirSpeed + 0.5f || gap >= nearest) continue;
            if (!leftFits && !rightFits) continue;
            // Out to the side with room, the side this car is already on when both have it.
            const float side =
                leftFits && rightFits ? (mine <= theirs ? left : right) : (leftFits ? left : right);
            nearest = gap;
            want = side - lineThere;
        } else if (std::fabs(theirs - lateral) < carWidth * 1.5f) {
            // Alongside: hold this car's side of it, a car's width away.
            const float side = lateral <= theirs ? (leftFits ? left : theirs - carWidth)
                                                 : (rightFits ? right : theirs + carWidth);
            // Overlapping sideways, the car behind gives way by going 1 m/s slower; gap > 0 keeps
            // the one in front from doing the same.
            if (std::fabs(theirs - lateral) < carWidth * 0.8f && gap > 0.0f)
                desired = std::min(desired, std::max(0.0f, theirSpeed - 1.0f));
            if (std::fabs(gap) < nearest) {
                nearest = std::fabs(gap);
                want = std::clamp(side, -w, w) - lineThere;
            }
        }
    }
    return want;
}

void VehicleAIDriver::Race(DriveInputReceiver& receiver, WaypointProgressTracker& tr, RigidBody& rb) {
    const WaypointCircuit& circuit = *tr.circuit;
    if (line_.empty() || lineBuiltFor_ != circuit.Length()) BuildLine();
    const float now = Time::time();
    const float dt = Time::fixedDeltaTime();
    const Vec3 fwd = transform().forward();
    const float speed = glm::dot(rb.velocity(), fwd);
    const float along = tr.AlongRoute();
    const float lateral = tr.LateralOffset();
    const float w = std::max(lineHalfWidth, 0.0f);

    // The order matters: Traffic() takes this as the empty-track speed, and the bend check needs
    // the passOffset that traffic leads to.
    float desired = std::min(topSpeed / kKmh, line_.SpeedAt(along));
    const float want = Traffic(tr, along, lateral, speed, desired);
    // Moves out at 2.5 m/s and back at 1.2 m/s, so a 3 m shift takes 1.2 s out and 2.5 s back
    // without a jerk in the steering.
    passOffset = MoveTowards(passOffset, want, (want != 0.0f ? 2.5f : 1.2f) * dt);
    desired = std::min(desired, SpeedForBendsAhead(along, passOffset, speed));
    wantedSpeed = desired * kKmh;

    // Pure pursuit of a point on the line ahead, farther ahead at speed.
    const float lookAhead = std::clamp(5.0f + 0.6f * std::fabs(speed), 8.0f, 40.0f);
    const auto rp = circuit.GetRoutePoint(along + lookAhead);
    const Vec3 right(rp.direction.z, 0.0f, -rp.direction.x);
    const float aimOffset = std::clamp(line_.OffsetAt(along + lookAhead) + passOffset, -w, w);
    const Vec3 local = transform().InverseTransformPoint(rp.position + right * aimOffset);
    const float reach = std::max(std::sqrt(local.x * local.x + local.z * local.z), 1.0f);
    const float bearing = std::atan2(local.x, local.z);
    // The wheel angle whose arc passes through the aim point: wheelbase 2.6 m, bearing 10 degrees
    // and reach 17 m give about 3 degrees.
    const float wheel = std::atan(2.0f * wheelBase * std::sin(bearing) / reach) * kRad2Deg;
    const float pursue = std::clamp(wheel / std::max(maxSteerAngle, 1.0f), -1.0f, 1.0f);

    // Stuck against something: back out, then go on.
    if (along > bestAlong_ + 1.5f || speed > 3.0f) {
        // Only ground beyond the best so far counts as progress at low speed, so rocking to and
        // fro does not restart the stuck timer.
        bestAlong_ = std::max(bestAlong_, along);
        movedOnAt_ = now;
    }
    // The recent contact is required so that a car merely standing still does not back up.
    if (now >= reverseUntil_ && now - movedOnAt_ > stuckSeconds && now - blockedAt_ < 0.5f) {
        reverseUntil_ = now + 2.5f;
        ++reverseCount;
    }
    reversing = now < reverseUntil_;
    if (reversing) {
        // Holding the timer here gives the car a full stuckSeconds to get going before it may
        // reverse again.
        movedOnAt_ = now;
        // Mirrored, because in reverse the nose swings the opposite way for the same wheel angle.
        steer = -pursue;
        accel = -1.0f;
    } else {
        steer = pursue;
        const float error = (desired - speed) * kKmh;
        accel = error >= 0.0f ? std::min(1.0f, error * accelSensitivity)
                              : std::max(-1.0f, error * brakeSensitivity);
    }
    receiver.SetDriveInput(steer, accel, accel, 0.0f);
}

void VehicleAIDriver::FollowTarget(DriveInputReceiver& receiver, Transform& t, RigidBody& rb) {
    const Vec3 fwd = transform().forward();
    // In km/h here, unlike Race(), and never negative, so the steering below checks the direction
    // of travel separately.
    const float speed = glm::length(rb.velocity()) * kKmh;
    float desired = topSpeed;
    const float time = Time::time();
    switch (brakeCondition) {
        case BrakeCondition::TargetDirectionDifference: {
            const float approach = std::acos(std::clamp(glm::dot(t.forward(), fwd), -1.0f, 1.0f)) * kRad2Deg;
            const float spin = glm::length(rb.angularVelocity()) * cautiousAngularVelocityFactor;
            // The angle to the target's heading or the scaled spin, whichever is larger: 25 of 50
            // degrees gives 0.5, halfway from topSpeed to the cautious speed.
            const float caution = Clamp01(std::max(spin, approach) / cautiousMaxAngle);
            desired = Lerp(topSpeed, topSpeed * cautiousSpeedFactor, caution);
            break;
        }
        case BrakeCondition::TargetDistance: {
            const float dist = glm::length(t.position() - transform().position());
            const float spin = glm::length(rb.angularVelocity()) * cautiousAngularVelocityFactor;
            const float caution = std::max(Clamp01((cautiousMaxDistance - dist) / cautiousMaxDistance),
                                           Clamp01(spin / cautiousMaxAngle));
            desired = Lerp(topSpeed, topSpeed * cautiousSpeedFactor, caution);
            break;
        }
        case BrakeCondition::NeverBrake:
            break;
    }
    wantedSpeed = desired;
    // A slow sideways wander around the target.
    const Vec3 right = transform().right();
    const float wander = std::sin(time * lateralWanderSpeed + randomPerlin_) * lateralWanderDistance;
    const Vec3 aim = t.position() + right * wander;
    const float sens = desired < speed ? brakeSensitivity : accelSensitivity;
    accel = std::clamp((desired - speed) * sens, -1.0f, 1.0f);
    // Varies the pedal without raising it: an amount of 0.1 scales it between 0.8 and 1.
    accel *=
        (1.0f - accelWanderAmount) + std::sin(time * accelWanderSpeed + randomPerlin_) * accelWanderAmount;
    const Vec3 local = transform().InverseTransformPoint(aim);
    const float angle = std::atan2(local.x, local.z) * kRad2Deg;
    steer = std::clamp(angle * steerSensitivity, -1.0f, 1.0f) *
            (glm::dot(rb.velocity(), fwd) < 0.0f ? -1.0f : 1.0f);
    // Measured to the wandering aim point. This step's input still goes out; the next step finds
    // driving off and applies the brakes.
    if (stopWhenTargetReached && glm::length(local) < reachTargetThreshold) driving = false;
    receiver.SetDriveInput(steer, accel, accel, 0.0f);
}

}  // namespace dg
