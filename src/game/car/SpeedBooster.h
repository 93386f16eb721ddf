#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class RigidBody;

// Pushes a body forward with a constant thrust every physics step.
class SpeedBooster : public Component {
  public:
    static constexpr float kThrust = 50000.0f;
    Ref<RigidBody> carRigidbody;
    void FixedUpdate() override;
};

}  // namespace dg
