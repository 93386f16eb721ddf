#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class Transform;

// A closed route through waypoints (its listed transforms, or else its children in order), measured in
// metres.
class WaypointCircuit : public Component {
  public:
    struct RoutePoint {
        Vec3 position{0.0f};
        Vec3 direction{0.0f, 0.0f, 1.0f};
    };

    std::vector<Ref<Transform>> waypoints;
    // Curves through the waypoints instead of straight legs.
    bool smoothRoute = true;

    float Length() const { return length_; }
    // The point `distance` metres along the route (wrapping every lap) and the route's direction there.
    RoutePoint GetRoutePoint(float distance) const;
    Vec3 GetRoutePosition(float distance) const;
    // Re-reads the waypoints' positions (after moving them).
    void CachePositionsAndDistances();
    int pointCount() const { return static_cast<int>(points_.size()); }

    void Awake() override;

  private:
    std::vector<Vec3> points_;
    std::vector<float> distances_;  // distance of each point from the first, one extra for the closing leg
    float length_ = 0.0f;
};

}  // namespace dg
