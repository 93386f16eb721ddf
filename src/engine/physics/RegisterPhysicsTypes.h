#pragma once

namespace dg {

// Registers the physics component types (rigid body, colliders, wheel collider) for data files and scripts.
void RegisterPhysicsTypes();

}  // namespace dg
