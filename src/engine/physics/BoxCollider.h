/*
 * A collider that builds its shape from a size per axis.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace dg {

class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
};

}  // namespace dg
