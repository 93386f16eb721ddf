#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class Transform;
class WaypointCircuit;

// Follows a circuit as its object drives along it: the distance driven along the route (growing over laps)
// and a target point a little ahead for a driver to aim at.
class WaypointProgressTracker : public Component {
  public:
    Ref<WaypointCircuit> circuit;
    Ref<Transform> target;
    float lookAheadForTargetOffset = 5.0f;
    float lookAheadForTargetFactor = 0.1f;
    float lookAheadForSpeedOffset = 10.0f;
    float lookAheadForSpeedFactor = 0.2f;

    // Metres along the circuit; set back to 0 with Reset.
    float _progressDistance = 0.0f;
    // The place in a race, set by the race.
    int _startPosition = 0;

    void Reset();
    Vec3 progressPoint() const { return progressPoint_; }

    void Start() override;
    void Update() override;

  private:
    Vec3 progressPoint_{0.0f};
    Vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;
};

}  // namespace dg
