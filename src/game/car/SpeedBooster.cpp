/*
 * Pushes along the body's own z axis, and skips unset references.
 */
#include "game/car/SpeedBooster.h"

#include "engine/physics/RigidBody.h"

namespace dg {

void SpeedBooster::FixedUpdate() {
    if (RigidBody* rb = carRigidbody.Get()) rb->AddRelativeForce(Vec3(0.0f, 0.0f, kThrust));
}

}  // namespace dg
