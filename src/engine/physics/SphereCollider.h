/*
 * A collider with a radius, whose built Bullet shape is owned by the caller.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace dg {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
};

}  // namespace dg
