#pragma once

#include "engine/physics/Collider.h"

namespace dg {

// A capsule along one local axis (0 x, 1 y, 2 z); the height includes both caps.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
};

}  // namespace dg
