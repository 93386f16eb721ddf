#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace dg {

// Layer rules shared by every scene, and queries on the active scene's world.
class Physics {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // The collision matrix: colliders on two layers meet unless the pair is ignored.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool LayersCollide(int layerA, int layerB);
    // Restores the matrix to "everything meets" (tests, a new run).
    static void ResetLayerCollisions();

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                             uint32_t layerMask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace dg
