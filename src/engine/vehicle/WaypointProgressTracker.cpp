#include "engine/vehicle/WaypointProgressTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/WaypointCircuit.h"

namespace dg {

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

void WaypointProgressTracker::Update() {
    WaypointCircuit* c = circuit.Get();
    if (!c || c->Length() <= 0.0f) return;
    const float dt = Time::deltaTime();
    const Vec3 pos = transform().position();
    if (dt > 0.0f) speed_ = Lerp(speed_, glm::length(pos - lastPosition_) / dt, Clamp01(dt));
    lastPosition_ = pos;
    if (Transform* t = target.Get()) {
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
        _progressDistance += std::max(glm::length(delta) * 0.5f, 0.05f);
    }
}

}  // namespace dg
