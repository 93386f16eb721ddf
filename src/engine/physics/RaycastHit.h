/*
 * Result of a ray or sphere cast; triangleIndex is -1 until a cast sets it.
 */
#pragma once

#include "engine/math/Math.h"

namespace dg {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;
    int triangleIndex = -1;
};

}  // namespace dg
