#pragma once

#include <vector>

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

    ~WaypointProgressTracker() override;

    void Reset();
    Vec3 progressPoint() const { return progressPoint_; }
    // Where the object really is along the route: the progress plus how far it is past that point (negative
    // before it, as on a grid behind the start line).
    float AlongRoute() const;
    // Metres right of the route (negative: left).
    float LateralOffset() const;
    // m/s, smoothed over about a second.
    float speed() const { return speed_; }
    // Every enabled tracker, so that a driver can see the others on its circuit.
    static const std::vector<WaypointProgressTracker*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void Unlist();

    Vec3 progressPoint_{0.0f};
    Vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;
};

}  // namespace dg
