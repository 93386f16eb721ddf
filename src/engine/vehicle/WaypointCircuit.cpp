/*
 * Turns waypoints into a closed loop that can be sampled by distance. CachePositionsAndDistances
 * copies the positions and adds up the leg lengths; the route lookups read only those copies.
 * Distances follow the straight legs even when the route is smoothed, so a metre of distance is
 * not exactly a metre of curve.
 */
#include "engine/vehicle/WaypointCircuit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace dg {

void WaypointCircuit::Awake() {
    CachePositionsAndDistances();
}

void WaypointCircuit::CachePositionsAndDistances() {
    points_.clear();
    distances_.clear();
    if (!waypoints.empty()) {
        for (const auto& w : waypoints)
            if (w) points_.push_back(w->position());
    } else {
        for (Transform* c : transform().children())
            points_.push_back(c->position());
    }
    length_ = 0.0f;
    for (size_t i = 0; i < points_.size(); ++i) {
        distances_.push_back(length_);
        length_ += glm::length(points_[(i + 1) % points_.size()] - points_[i]);
    }
    // The extra entry gives the closing leg an end: legs of 10, 20 and 15 m store 0, 10, 30, 45.
    distances_.push_back(length_);
}

Vec3 WaypointCircuit::GetRoutePosition(float distance) const {
    const size_t n = points_.size();
    if (n == 0) return transform().position();
    if (n == 1 || length_ <= 0.0f) return points_[0];
    float d = std::fmod(distance, length_);
    // fmod keeps the sign, so -5 on a 45 m route becomes 40.
    if (d < 0.0f) d += length_;
    const size_t i =
        static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), d) - distances_.begin()) -
        1;
    // Rounding in the wrap can leave d equal to length_, which makes i equal n; the clamp keeps it
    // on the closing leg.
    const size_t k = std::min(i, n - 1);
    const float leg = distances_[k + 1] - distances_[k];
    const float t = leg > 0.0f ? (d - distances_[k]) / leg : 0.0f;
    const Vec3& p1 = points_[k];
    const Vec3& p2 = points_[(k + 1) % n];
    if (!smoothRoute || n < 3) return p1 + (p2 - p1) * t;
    const Vec3& p0 = points_[(k + n - 1) % n];
    const Vec3& p3 = points_[(k + 2) % n];
    // Catmull-Rom through p1 and p2.
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float distance) const {
    const Vec3 a = GetRoutePosition(distance);
    const Vec3 b = GetRoutePosition(distance + 0.1f);
    const Vec3 d = b - a;
    const float len = glm::length(d);
    return {a, len > 1e-6f ? d / len : Vec3(0, 0, 1)};
}

}  // namespace dg
