#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class WheelCollider;

// Puts its object where a wheel collider's wheel is: suspension travel, steering, camber and spin. The
// rim and tyre models hang under it.
class WheelVisual : public Component {
  public:
    Ref<WheelCollider> wheel;
    void LateUpdate() override;
    static void Reflect();
};

}  // namespace dg
