#pragma once

#include <array>

#include "engine/math/Math.h"

namespace dg {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    Vec3 point{0.0f};
    // Points away from the other collider, toward this one.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float separation = 0.0f;
};

// A contact as seen from one of its two colliders. Valid only during the callback that receives it.
struct Collision {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;      // the other one
    GameObject* gameObject = nullptr;  // the other collider's object
    RigidBody* rigidbody = nullptr;    // the other collider's body; null for static ground
    // This body's velocity minus the other's, as they met (before the contact was resolved).
    Vec3 relativeVelocity{0.0f};
    // Total impulse the contact gave this collider in the step (N s).
    Vec3 impulse{0.0f};
    static constexpr int kMaxContacts = 4;
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;
};

}  // namespace dg
