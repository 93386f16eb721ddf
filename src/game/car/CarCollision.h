#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class GameObject;
class RigidBody;
class VehicleController;

// What the play scene's controller hears from the airborne watcher.
class CarFlightListener {
  public:
    virtual ~CarFlightListener() = default;
    // The car stands on all four wheels again (a car reset or restart is over).
    virtual void OnCarLanded() = 0;
    // No wheel touches the ground any more; `point` is where the car left it.
    virtual void OnCarTookOff(const Vec3& point) = 0;
};

// The airborne watcher on the player's car: it is airborne from the first physics step with no wheel on the
// ground until the first step with all four wheels on it.
class CarCollision : public Component {
  public:
    // The play scene's controller (a component that is a CarFlightListener).
    Ref<Component> menuController;
    Ref<GameObject> boosterObject;
    bool grounded = false;
    bool firstTimeGrounded = false;
    bool touched = false;
    Ref<VehicleController> drivoController;
    Ref<GameObject> g;
    int i = 0;
    Ref<GameObject> pointBoxRigidbody;
    Ref<GameObject> antiBoxRigidbody;

    // Where the last take-off happened, and how many take-offs and landings were seen.
    Vec3 jumpedPoint{0.0f};
    int takeOffs = 0;
    int landings = 0;

    void Start() override;
    void FixedUpdate() override;

  private:
    Ref<RigidBody> body_;
};

}  // namespace dg
