#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

// Sets the rigid body's centre of mass from data (a car's sits low, between the axles), instead of the
// one worked out from its colliders' volumes.
class CenterOfMass : public Component {
  public:
    Vec3 center{0.0f};
    void Awake() override;
    static void Reflect();
};

}  // namespace dg
