/*
 * Measures how far an object has come along a circuit and keeps a target ahead of it. Start makes
 * a target if none is set and calls Reset; Update then smooths the speed, places the target and
 * moves _progressDistance forward. AlongRoute and LateralOffset work from that distance without
 * changing it. Enabled trackers share one list, which holds plain pointers.
 */
#include "engine/vehicle/WaypointProgressTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/WaypointCircuit.h"

namespace dg {
namespace {

std::vector<WaypointProgressTracker*>& Listed() {
    static std::vector<WaypointProgressTracker*> all;
    return all;
}

}  // namespace

const std::vector<WaypointProgressTracker*>& WaypointProgressTracker::All() {
    return Listed();
}

WaypointProgressTracker::~WaypointProgressTracker() {
    // Leaves no dangling pointer in the shared list, even if OnDisable did not run first.
    Unlist();
}

void WaypointProgressTracker::Unlist() {
    auto& all = Listed();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void WaypointProgressTracker::OnEnable() {
    auto& all = Listed();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void WaypointProgressTracker::OnDisable() {
    Unlist();
}

void WaypointProgressTracker::Start() {
    if (!target) target = &GameObject::Create(gameObject().name() + " Waypoint Target")->transform();
    Reset();
}

void WaypointProgressTracker::Reset() {
    _progressDistance = 0.0f;
    lastPosition_ = transform().position();
    if (WaypointCircuit* c = circuit.Get()) {
        progressPoint_ = c->GetRoutePosition(0.0f);
        if (Transform* t = target.Get()) t->SetPosition(progressPoint_);
    }
}

float WaypointProgressTracker::AlongRoute() const {
    const WaypointCircuit* c = circuit.Get();
    if (!c || c->Length() <= 0.0f) return _progressDistance;
    const auto p = c->GetRoutePoint(_progressDistance);
    return _progressDistance + glm::dot(transform().position() - p.position, p.direction);
}

float WaypointProgressTracker::LateralOffset() const {
    const WaypointCircuit* c = circuit.Get();
    if (!c || c->Length() <= 0.0f) return 0.0f;
    // Samples the route level with the object, not at the progress point, which may lag behind or
    // lie ahead.
    const auto p = c->GetRoutePoint(AlongRoute());
    // The direction turned a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0). Height plays
    // no part in the offset.
    const Vec3 right(p.direction.z, 0.0f, -p.direction.x);
    const float len = glm::length(right);
    return len > 1e-6f ? glm::dot(transform().position() - p.position, right) / len : 0.0f;
}

void WaypointProgressTracker::Update() {
    WaypointCircuit* c = circuit.Get();
    if (!c || c->Length() <= 0.0f) return;
    const float dt = Time::deltaTime();
    const Vec3 pos = transform().position();
    // A 0.02 s frame closes 2% of the gap to the measured speed; a zero dt would divide by zero.
    if (dt > 0.0f) speed_ = Lerp(speed_, glm::length(pos - lastPosition_) / dt, Clamp01(dt));
    lastPosition_ = pos;
    if (Transform* t = target.Get()) {
        // With the default values, 20 m/s puts the target 5 + 0.1 * 20 = 7 m past the progress
        // point.
        const auto aim = c->GetRoutePoint(_progressDistance + lookAheadForTargetOffset +
                                          lookAheadForTargetFactor * speed_);
        t->SetPositionAndRotation(aim.position, glm::quatLookAtLH(aim.direction, Vec3(0, 1, 0)));
    }
    // Move the progress point along the route while the object is past it.
    for (int guard = 0; guard < 64; ++guard) {
        const auto p = c->GetRoutePoint(_progressDistance);
        progressPoint_ = p.position;
        const Vec3 delta = p.position - pos;
        if (glm::dot(delta, p.direction) >= 0.0f) break;
        // Half the gap approaches the object without a big overshoot, and the 0.05 m minimum keeps
        // the steps from shrinking away. Progress never moves backward here.
        _progressDistance += std::max(glm::length(delta) * 0.5f, 0.05f);
    }
}

}  // namespace dg
