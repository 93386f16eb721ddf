/*
 * Keeps one process-wide table of layer pairs that ignore each other, and forwards gravity and
 * spatial queries to the active scene's world. PhysicsWorld's pair filter reads the table through
 * LayersCollide, so a rule outlives the scene that set it until it is changed or reset. The
 * forwarding calls go through PhysicsWorld::Active, so they need a current engine.
 */
#include "engine/physics/Physics.h"

#include <array>

namespace dg {

namespace {
// Bit b of entry a is set when layers a and b ignore each other.
std::array<uint32_t, Physics::kLayerCount> gIgnored{};
// Keeps array indices and shift counts within 0 to 31.
bool ValidLayer(int l) {
    return l >= 0 && l < Physics::kLayerCount;
}
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both halves are written so argument order doesn't matter: layers 3 and 5 set bit 5 of
        // entry 3 and bit 3 of entry 5.
        gIgnored[static_cast<size_t>(a)] |= 1u << b;
        gIgnored[static_cast<size_t>(b)] |= 1u << a;
    } else {
        gIgnored[static_cast<size_t>(a)] &= ~(1u << b);
        gIgnored[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A layer out of range is never ignored, so LayersCollide returns true for it.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (gIgnored[static_cast<size_t>(a)] >> b) & 1u;
}

bool Physics::LayersCollide(int a, int b) {
    return !GetIgnoreLayerCollision(a, b);
}

void Physics::ResetLayerCollisions() {
    gIgnored.fill(0);
}

Vec3 Physics::gravity() {
    return PhysicsWorld::Active().gravity();
}
void Physics::SetGravity(const Vec3& g) {
    PhysicsWorld::Active().SetGravity(g);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Active().Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                         RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
    return PhysicsWorld::Active().SphereCast(origin, radius, direction, maxDistance, hit, layerMask,
                                             triggers);
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                           QueryTriggers triggers) {
    return PhysicsWorld::Active().OverlapSphere(center, radius, out, layerMask, triggers);
}

}  // namespace dg
