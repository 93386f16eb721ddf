#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

// A platform that moves back and forth for ever between its local position and that plus moveDistance,
// each way movingTime × 1.5 s, eased in and out (cubic).
class PlatformMover : public Component {
  public:
    Vec3 moveDistance{0.0f};
    float movingTime = 1.0f;
    void Start() override;
    void FixedUpdate() override;
    static void Reflect();

  private:
    Vec3 origin_{0.0f};
    float elapsed_ = 0.0f;
};

// A hammer that swings for ever to rotateZ degrees about its z axis and back, 3 s each way, eased in and
// out (quadratic).
class HammerMover : public Component {
  public:
    float rotateZ = 0.0f;
    void Start() override;
    void FixedUpdate() override;
    static void Reflect();

  private:
    Quat origin_{1.0f, 0.0f, 0.0f, 0.0f};
    float elapsed_ = 0.0f;
};

}  // namespace dg
